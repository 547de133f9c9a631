#!/usr/bin/env bash
# Runs a command inside the current (private) D-Bus session with an unlocked
# gnome-keyring and an Xvfb display. Called by scripts/test through dbus-run-session.
set -euo pipefail
source "$(dirname "$0")/private_keyring.sh"
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
