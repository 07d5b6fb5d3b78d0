#!/usr/bin/env bash
# Runs a command on an X server of its own, which keeps its screen in a file in FOLDER. The server picks a free display
# number itself, so that tests can run side by side.
#
#     with_display.sh FOLDER COMMAND...
set -euo pipefail

folder=$1
shift

exec 3< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -fbdir "$folder" -nolisten tcp -noreset 2>"$folder/xvfb.log")
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
read -r number <&3 || { cat "$folder/xvfb.log" >&2; exit 1; }

DISPLAY=:$number "$@"
