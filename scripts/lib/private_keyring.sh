# Sourced: starts gnome-keyring's secret service, unlocked, on the current
# D-Bus session, with a throwaway keyring home so it never touches the user's
# own keyrings. Nothing ever asks for a password.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
export HOME_KEYRING=$(mktemp -d)
export XDG_DATA_HOME=$HOME_KEYRING/data
mkdir -p "$XDG_DATA_HOME/keyrings"
eval "$(printf 'kp-test' | gnome-keyring-daemon --unlock --components=secrets)"
eval "$(gnome-keyring-daemon --start --components=secrets)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
