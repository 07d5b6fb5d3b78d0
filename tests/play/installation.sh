# Sourced by the runners: a game's copy of the sample installation, which a test may change as a player would.
#
#     copy_installation SAMPLE_DIR DESTINATION
#
# The archives are only ever read, and make up nearly all of it: the copy has hard links to them where the two folders
# share a file system, so that eight games at a time take a few megabytes each, not the whole sample. Removing one
# from the copy leaves the sample's own. (The program refuses an archive that a symbolic link takes out of its
# installation.)
copy_installation() {
    local from to=$2 entry
    from=$(realpath "$1")
    mkdir -p "$to/data"
    for entry in "$from"/* "$from"/.[!.]*; do
        [ -e "$entry" ] || continue
        [ "$entry" = "$from/data" ] || cp -r "$entry" "$to/"
    done
    for entry in "$from"/data/*; do
        if [ -f "$entry" ] && [[ "$entry" == *.bif ]] && ln "$entry" "$to/data/" 2>/dev/null; then continue; fi
        cp -r "$entry" "$to/data/"
    done
}
