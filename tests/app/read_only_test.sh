#!/usr/bin/env bash
# Runs the real viewer under strace through a whole session and checks that it
# leaves the data file and the companion file as they were.
#   read_only_test.sh PROGRAM MAKE_SAMPLE_FILES SCREENSHOT_DIR
# The session: start, open the data file through the file dialog, load it, walk
# through its records in file order and in the ordered view, close the window.
# While the file is loaded, the viewer holds both files for reading only.
# Afterwards no call in the trace may have asked to open either file for
# writing, creating, truncating or appending, or to change it any other way,
# and both files keep their bytes, inode, modification and change times.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
xs_arguments "PROGRAM MAKE_SAMPLE_FILES SCREENSHOT_DIR" "$@"

DATA_RECORD_SIZE=39

xs_begin "$SCREENSHOT_DIR"
# The walk is checked through the accessibility tree.
xs_start_accessibility
WORK=$XS_TMP/work
DATA_FILE=$WORK/sample.rec
COMPANION_FILE=$WORK/companion.dat
TRACE=$XS_TMP/session.strace

[[ -x $PROGRAM ]] || xs_fail "no executable program at $PROGRAM"
STRACE=$(command -v strace) || xs_fail "strace is not installed"
"$MAKE_SAMPLE_FILES" "$WORK" >/dev/null || xs_fail "could not write the sample files"
# A time well in the past, to the nanosecond: any write would move it to now.
touch -m -d '2001-02-03 04:05:06.123456789' "$DATA_FILE" "$COMPANION_FILE"
# The change time can't be set back by any program, so a change that restores
# the bytes and the modification time still shows; a file replaced through a
# rename has another inode.
fingerprint() {  # FILE
    printf '%s %s\n' "$(stat -c 'size %s inode %i modified %.9Y changed %.9Z' "$1")" \
        "$(sha256sum <"$1" | cut -d' ' -f1)"
}
declare -A BEFORE
for file in "$DATA_FILE" "$COMPANION_FILE"; do
    BEFORE[$file]=$(fingerprint "$file")
done

# %file and %desc take in every call that names a file or uses a descriptor;
# -y shows the file behind each descriptor, so writes through one are seen too.
# LeakSanitizer can't work under a tracer and would fail every sanitized run;
# the leak checks are the other tests' business. With -o, strace would shrug
# off the harness's stop and leave the program running; -I2 has it pass the
# stop on.
xs_start_app "$WORK" "$STRACE" -f -y -I2 -o "$TRACE" -e trace=%file,%desc \
    -E "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$PROGRAM"
xs_wait_window "$MAIN_TITLE"
MAIN=$XS_WINDOW
# The program is strace's only child.
VIEWER_PID=$(cat "/proc/$XS_APP_PID/task/$XS_APP_PID/children")
VIEWER_PID=${VIEWER_PID%% *}
[[ -n $VIEWER_PID ]] || xs_fail "strace started no program"
XS_WINDOW_PID=$VIEWER_PID

# Each step waits until the window shows what the step must have brought, so
# that keys gone astray can't leave a walk that proves nothing.
SHOT=0
shows() {  # STEP NAME=VALUE...
    local step=$1
    shift
    echo "after $step:"
    xs_expect "$@"
    SHOT=$((SHOT + 1))
    xs_screenshot "$(printf 'read-only-%02d-%s' "$SHOT" "$step")"
}

enter_record_number() {  # TEXT
    xs_click_control "Record number"
    xs_key "$MAIN" ctrl+a
    xs_type "$MAIN" "$1"
}

# The trace shows only the opens it names, and the fingerprints only what was
# written: a descriptor got some other way, open for writing but not yet
# written through, would pass both. So while the viewer runs, each descriptor
# it holds on either file, found by inode and not by name, must be open for
# reading only, and each file must be held by one at least.
expect_held_for_reading_only() {
    local file want fd flags held
    for file in "$DATA_FILE" "$COMPANION_FILE"; do
        want=$(stat -c '%d:%i' "$file")
        held=0
        for fd in /proc/"$VIEWER_PID"/fd/*; do
            [[ $(stat -L -c '%d:%i' "$fd" 2>/dev/null) == "$want" ]] || continue
            # Octal, the access mode in the lowest two bits (0: reading only); a
            # descriptor closed meanwhile has none.
            flags=$(awk '$1 == "flags:" { print $2 }' "/proc/$VIEWER_PID/fdinfo/${fd##*/}" 2>/dev/null) || continue
            [[ -n $flags ]] || continue
            held=$((held + 1))
            (((8#$flags & 3) == 0)) || xs_fail "$file is open for writing through descriptor ${fd##*/} (flags $flags)"
        done
        ((held > 0)) || xs_fail "the viewer holds no descriptor on $file"
    done
    echo "PASS: the viewer holds both files for reading only"
}

RECORDS=$(($(stat -c %s "$DATA_FILE") / DATA_RECORD_SIZE))
shows started "Data file=" "Load data file=disabled"

# Open…, then the full path into the dialog's file name field, which has the focus.
xs_key "$MAIN" alt+o
xs_wait_window "$DIALOG_TITLE"
xs_type "$XS_WINDOW" "$DATA_FILE"
shows path-typed "File name:=$DATA_FILE"
xs_key "$XS_WINDOW" Return
shows file-chosen "Data file=$DATA_FILE" "Load data file=enabled"

xs_key "$MAIN" alt+l
shows loaded "Record count=$RECORDS" "Record number=1" "Ordered view=unchecked"
expect_held_for_reading_only
xs_key "$MAIN" alt+n
shows next "Record number=2"
xs_key "$MAIN" alt+n
shows next-again "Record number=3"
xs_key "$MAIN" alt+p
shows previous "Record number=2"
enter_record_number 9
shows record-9 "Record number=9" "Record position=9"
enter_record_number 200
shows record-200 "Record number=200" "Record position=200"

xs_key "$MAIN" alt+r
shows ordered-view "Ordered view=checked" "Record number=200"
xs_key "$MAIN" alt+n
shows ordered-next "Record number=201"
xs_key "$MAIN" alt+p
shows ordered-previous "Record number=200"
enter_record_number "$RECORDS"
shows ordered-last "Record number=$RECORDS"
xs_key "$MAIN" alt+n
shows ordered-next-at-last "Record number=$RECORDS"
enter_record_number 1
shows ordered-first "Record number=1"

xs_key "$MAIN" alt+r
shows file-order-again "Ordered view=unchecked"
xs_key "$MAIN" alt+n
shows file-order-next "Record number=2"

xs_close_window "$MAIN"
xs_wait_exit 60
((XS_APP_STATUS == 0)) || xs_fail "the program ended with exit code $XS_APP_STATUS, not 0"

status=0
"$XS_PYTHON" "$XS_HERE/strace_audit.py" "$TRACE" "$WORK" "$DATA_FILE" "$COMPANION_FILE" || status=1
for file in "${!BEFORE[@]}"; do
    after=$(fingerprint "$file")
    if [[ $after != "${BEFORE[$file]}" ]]; then
        echo "FAIL: $file changed: before [${BEFORE[$file]}], after [$after]"
        status=1
    fi
done
((status == 0)) || xs_fail "the session changed, or asked to change, the files it only reads"
echo "PASS: neither file was opened for a change, and both are as they were"
