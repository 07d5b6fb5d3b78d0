#!/usr/bin/env bash
# Plays NAME.lua in the real program: in a copy of the sample game, with a fresh home folder, and headless unless the
# environment names drivers.
#
#     run.sh PROGRAM SAMPLE_DIR NAME
#
# The program is started once for each "-- start: ARGUMENTS" line of the script, or once if it has none. The starts
# share the two folders. $VANTGARD_LAUNCHER goes before the program; $PLAY_KEEP keeps the folders afterwards.
# A line "-- plain start: ARGUMENTS" starts it in its place as a player does, without the automation hook and with
# nothing of the tests' in its environment; its installation's own "luaAuto.cfg" (lib/plain_start.cfg) ends it once it
# has started. A script with a line "-- stays in its folders" fails when anything outside the game's two folders is
# there after its starts that was not there before them.
# A script with a "-- display" line gets an X server of its own: see lib/display.lua. A script with a "-- leaves its
# home" line leaves the home folder, once it has passed, in $PLAY_HOMES/NAME (by default play_homes/NAME beside the
# program), for a game of several machines that goes on from it: see run_together.sh.
# A script with a line "-- override: FILE..." plays with those files of the installation's play_override folder in
# the copy's override folder, where they take the place of the archives' own: data that only it should meet, such as
# a table that would start the weather or hand out equipment in every other test (sample/README.md lists them).
# A script with a line "-- keeps its output" finds what each hooked start wrote to its output in $PLAY_OUTPUT/start-N.log,
# a folder of its own outside the game's, where it may keep notes of its own from one start to the next.
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
script=$here/$3.lua
source "$here/installation.sh"

work=$(mktemp -d)
trap '[ -n "${PLAY_KEEP:-}" ] && echo "Kept $work" || rm -rf "$work"' EXIT
copy_installation "$2" "$work/install"
mkdir "$work/home"
cd "$work/install"
for file in $(sed -n 's/^-- override: *//p' "$script"); do
    mkdir -p override
    cp "play_override/$file" override/
done

# The player's folder begins as the sample's first start leaves it: a saved game, and the options.
game_name=$(sed -n 's/^engine_name *= *"\(.*\)"/\1/p' engine.lua)
writable="$work/home/.local/share/$game_name"
mkdir -p "$writable"
[ -n "$(ls -A "$writable")" ] || cp -r first_start/. "$writable"

# Chance runs from a seed of its own, so that a run plays out alike each time; $PLAY_SEED names another.
export PLAY_SEED=${PLAY_SEED:-1}
export HOME=$work/home LANG=en_US.UTF-8 CUCUMBER_TEST_ROOT=$here/lib PLAY_SCRIPT=$script PLAY_PASSED=$work/passed
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

display=()
if grep -qx -- '-- display' "$script"; then
    export SDL_VIDEODRIVER=x11 PLAY_SCREEN=$work
    display=("$here/with_display.sh" "$work")
fi

# What an earlier playing left goes at once, so that nothing goes on from a game that has since failed.
left=
if grep -qx -- '-- leaves its home' "$script"; then
    left=${PLAY_HOMES:-$(dirname "$program")/play_homes}/$3
    rm -rf "$left"
fi

# Everything beside the game's two folders, but for what this runner writes there itself.
outside_the_game() {
    find "$work" -mindepth 1 \( -path "$work/install" -o -path "$writable" -o -path "$PLAY_PASSED" -o -path "$work/output" \) -prune -o -print |
        sort
}
output=
if grep -qx -- '-- keeps its output' "$script"; then
    output=$work/output
    mkdir "$output"
    export PLAY_OUTPUT=$output
fi
stays=
if grep -qx -- '-- stays in its folders' "$script"; then
    stays=yes before=$(outside_the_game)
fi

mapfile -t starts < <(sed -n -e 's/^-- start: */hooked /p' -e 's/^-- plain start: */plain /p' "$script")
[ ${#starts[@]} -gt 0 ] || starts=("hooked ")

for i in "${!starts[@]}"; do
    export PLAY_START=$((i + 1))
    eval "arguments=(${starts[i]#* })"
    rm -f "$PLAY_PASSED"
    status=0
    if [ "${starts[i]%% *}" = plain ]; then
        cp "$here/lib/plain_start.cfg" luaAuto.cfg
        said=$(env -u CUCUMBER_TEST_ROOT -u PLAY_SCRIPT -u PLAY_PASSED -u PLAY_START -u PLAY_SEED \
            timeout --kill-after=10 "${PLAY_TIMEOUT:-300}" "${display[@]}" ${VANTGARD_LAUNCHER:-} "$program" \
            --exitonerror "${arguments[@]}" 2>&1) || status=$?
        rm luaAuto.cfg
        echo "$said" >&2
        if [ $status = 0 ] && ! grep -q "A plain start has started" <<<"$said"; then
            echo "$3: the plain start $PLAY_START ended before it had started" >&2
            exit 1
        fi
    else
        hooked=(timeout --kill-after=10 "${PLAY_TIMEOUT:-300}" "${display[@]}" ${VANTGARD_LAUNCHER:-} "$program"
            --exitonerror --set "Program Options" Cucumber 1 --set "Program Options" "Maximum Frame Rate" 90
            "${arguments[@]}")
        if [ -n "$output" ]; then
            "${hooked[@]}" 2>&1 | tee "$output/start-$PLAY_START.log" >&2 || status=$?
        else
            "${hooked[@]}" || status=$?
        fi
    fi
    if [ $status != 0 ]; then
        echo "$3: start $PLAY_START ended with status $status" >&2
        exit 1
    fi
    if [ "${starts[i]%% *}" != plain ] && [ ! -f "$PLAY_PASSED" ]; then
        echo "$3: start $PLAY_START ended before the script did" >&2
        exit 1
    fi
done
if [ -n "$stays" ] && [ "$before" != "$(outside_the_game)" ]; then
    echo "$3: made outside the game's two folders:" >&2
    diff <(echo "$before") <(outside_the_game) | sed -n 's/^> /    /p' >&2
    exit 1
fi
if [ -n "$left" ]; then
    mkdir -p "$(dirname "$left")"
    cp -r "$work/home" "$left"
fi
echo "$3: passed"
