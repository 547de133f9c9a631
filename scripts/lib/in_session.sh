#!/usr/bin/env bash
# Runs a command inside the current (private) D-Bus session with an unlocked
# gnome-keyring and an Xvfb display. Called by scripts/test through dbus-run-session.
set -euo pipefail
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
# A throwaway keyring home so the test keyring never touches the user's own.
export HOME_KEYRING=$(mktemp -d)
export XDG_DATA_HOME=$HOME_KEYRING/data
mkdir -p "$XDG_DATA_HOME/keyrings"
eval "$(printf 'kp-test' | gnome-keyring-daemon --unlock --components=secrets)"
eval "$(gnome-keyring-daemon --start --components=secrets)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
