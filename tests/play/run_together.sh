#!/usr/bin/env bash
# Plays a game of several machines: each a real program on this machine, in a copy of the sample game and a home
# folder of its own, driven by a script of its own, all at once.
#
#     run_together.sh PROGRAM SAMPLE_DIR NAME
#
# The folder NAME/ holds the scripts and the file "programs", with a line for each program: a name for it, its script
# in the folder, and the program's arguments if any ("host host.lua --set Multiplayer \"Player Name\" Hosta"). Its
# lines say how many machines the game is played on: a host and a client mostly, and a third that joins the host's
# game as the client does ("third third.lua ..."), where a game needs more players than two. Each program sees their
# number as $PLAY_MACHINES.
# Should the folder hold an executable "servers", it is started first, in the background, with the work folder as its
# argument; the programs start once it has written "servers.env" there (lines of NAME=VALUE, put in their
# environment), and it is stopped at the end.
#
# Should the folder hold a file "continues", the programs it names go on from the games that run.sh played before
# (see below). A script with a "-- display" line gets an X server of its own, as with run.sh. Each program sees
# $PLAY_PROGRAM (its name) and $PLAY_SHARED, a folder that all of them share, for the scripts to wait for each other
# (lib/together.lua). The game passes when every program reaches the end of its script; the
# first one to fail ends the others. $VANTGARD_LAUNCHER goes before each program; $PLAY_KEEP keeps the folders.
set -euo pipefail

# One machine: its own installation and home, as run.sh gives a single program. The runner starts itself so, once for
# each program, in a process group of its own.
if [ "${1:-}" = --machine ]; then
    work=$2 sample=$3 game=$4 program=$5 role=$6 script=$7
    here=$(dirname "$(realpath "$0")")
    source "$here/installation.sh"
    shift 7
    folder=$work/$role
    mkdir -p "$folder/home"
    copy_installation "$sample" "$folder/install"
    game_name=$(sed -n 's/^engine_name *= *"\(.*\)"/\1/p' "$folder/install/engine.lua")
    writable="$folder/home/.local/share/$game_name"
    mkdir -p "$writable"
    cp -r "$folder/install/first_start/." "$writable"
    # A program that goes on from a game that run.sh played (a line "ROLE GAME" in the folder's file "continues")
    # finds the saves of the home that play.GAME left among its multiplayer saves. No screen turns a single player's
    # save into a multiplayer one, so the folders are copied over, as a player would copy them; $PLAY_LEFT names
    # that home, for the script to compare with what it finds.
    continued=$(awk -v role="$role" '$1 == role { print $2 }' "$game/continues" 2>/dev/null || true)
    if [ -n "$continued" ]; then
        left=${PLAY_HOMES:-$(dirname "$program")/play_homes}/$continued
        if [ ! -d "$left/.local/share/$game_name/save" ]; then
            echo "$role: play.$continued has left no home in $left: play it first" >"$work/$role.log"
            exit 1
        fi
        mkdir -p "$writable/mpsave"
        cp -r "$left/.local/share/$game_name/save/." "$writable/mpsave"
        export PLAY_LEFT=$left
    fi
    cd "$folder/install"
    # Chance runs from a seed of its own, so that a run plays out alike each time; $PLAY_SEED names another.
    export PLAY_SEED=${PLAY_SEED:-1}
    export HOME=$folder/home LANG=en_US.UTF-8 CUCUMBER_TEST_ROOT=$here/lib PLAY_SCRIPT=$game/$script
    export PLAY_PASSED=$folder/passed PLAY_START=1 PLAY_PROGRAM=$role PLAY_SHARED=$work/shared
    export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
    # A script with a "-- display" line gets an X server of its own, as with run.sh.
    display=()
    if grep -qx -- '-- display' "$PLAY_SCRIPT"; then
        mkdir -p "$folder/screen"
        export SDL_VIDEODRIVER=x11 PLAY_SCREEN=$folder/screen
        display=("$here/with_display.sh" "$folder/screen")
    fi
    exec "${display[@]}" ${VANTGARD_LAUNCHER:-} "$program" --exitonerror --set "Program Options" Cucumber 1 \
        --set "Program Options" "Maximum Frame Rate" 90 "$@" >"$work/$role.log" 2>&1
fi

# The game gets a network of its own where the machine allows it, so that the fixed ports of its sessions and servers
# are its alone while other games run beside it; its loopback device is all it needs.
if [ -z "${PLAY_OWN_NETWORK:-}" ] && unshare --net true 2>/dev/null; then
    export PLAY_OWN_NETWORK=1
    exec unshare --net bash -c 'ip link set lo up && exec "$0" "$@"' "$0" "$@"
fi

program=$(realpath "$1")
sample=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
game=$here/$3
name=$3

work=$(mktemp -d)
pids=()
server=""
finish() {
    for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    [ -n "$server" ] && { kill -- "-$server" 2>/dev/null || true; }
    wait 2>/dev/null || true
    [ -n "${PLAY_KEEP:-}" ] && echo "Kept $work" || rm -rf "$work"
}
trap finish EXIT
mkdir "$work/shared"

if [ -x "$game/servers" ]; then
    setsid "$game/servers" "$work" >"$work/servers.log" 2>&1 &
    server=$!
    for _ in $(seq 600); do
        [ -f "$work/servers.env" ] && break
        kill -0 "$server" 2>/dev/null || { cat "$work/servers.log" >&2; echo "$name: the servers did not start" >&2; exit 1; }
        sleep 0.1
    done
    [ -f "$work/servers.env" ] || { echo "$name: the servers were not ready in time" >&2; exit 1; }
    set -a
    # shellcheck disable=SC1091
    . "$work/servers.env"
    set +a
fi

lines=()
while read -r line; do
    [ -z "$line" ] || [ "${line:0:1}" = "#" ] && continue
    lines+=("$line")
done <"$game/programs"
export PLAY_MACHINES=${#lines[@]}

roles=()
for line in "${lines[@]}"; do
    eval "words=($line)"
    roles+=("${words[0]}")
    setsid "$0" --machine "$work" "$sample" "$game" "$program" "${words[@]}" &
    pids+=($!)
done

# Every program ends by itself: the first that fails ends the game for all.
deadline=$((SECONDS + ${PLAY_TIMEOUT:-300}))
status=0
remaining=${#pids[@]}
declare -A done_roles=()
while [ "$remaining" -gt 0 ]; do
    for i in "${!pids[@]}"; do
        role=${roles[i]}
        [ -n "${done_roles[$role]:-}" ] && continue
        kill -0 "${pids[i]}" 2>/dev/null && continue
        wait "${pids[i]}" && code=0 || code=$?
        done_roles[$role]=1
        remaining=$((remaining - 1))
        if [ "$code" != 0 ] || [ ! -f "$work/$role/passed" ]; then
            echo "$name: $role ended with status $code before its script did" >&2
            status=1
        fi
    done
    [ "$status" = 0 ] || break
    [ $SECONDS -lt $deadline ] || { echo "$name: out of time" >&2; status=1; break; }
    sleep 0.2
done

if [ "$status" != 0 ]; then
    for role in "${roles[@]}"; do
        echo "---- $role" >&2
        tail -n 40 "$work/$role.log" >&2
    done
    exit 1
fi
echo "$name: passed"
