#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Quirinel-Projekt
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs tests/atspi/check.py against the built applet in an X server (Xvfb) and a D-Bus session
# of their own, with Qt's accessibility bridge on.
#
#   bash tests/atspi/run.sh build/app/quirinel [--keys auto|require|skip]
#
# Exit status 77 (skipped) when Xvfb, xdotool, dbus-run-session or pyatspi is missing; install
# them with: bash scripts/setup.sh test
set -euo pipefail

applet=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)

# Debian's pyatspi belongs to the system's Python, whatever python3 comes first on the path.
python=/usr/bin/python3
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v dbus-run-session >/dev/null || missing+=(dbus)
"$python" -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
[ -e /usr/share/dbus-1/services/org.a11y.Bus.service ] || missing+=(at-spi2-core)
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: missing ${missing[*]} (bash scripts/setup.sh test installs them)"
    exit 77
fi

# Xvfb picks a free display and writes its number to the pipe.
displayfd=$(mktemp -u)
mkfifo "$displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfd" &
xvfb=$!
# The learning path's progress goes to settings of this run's own, never the user's.
config=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$displayfd" "$config"' EXIT
read -r -t 20 display <"$displayfd"

export DISPLAY=":$display"
export XDG_CONFIG_HOME="$config"
export QT_QPA_PLATFORM=xcb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- "$python" "$here/check.py" "$@" "$applet"
