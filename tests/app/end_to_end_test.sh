#!/usr/bin/env bash
# A person's whole road through the real viewer on a private X server: the file
# dialog, the load, a typed record number, the step buttons, the wheel, the
# track bar, the ordered view, and closing the window. Each step is followed by
# a screenshot and a check that the program still runs; what the window shows
# is read back through the accessibility tree and held against the walk files.
#   end_to_end_test.sh PROGRAM MAKE_WALK_FILES SCREENSHOT_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
xs_arguments "PROGRAM MAKE_WALK_FILES SCREENSHOT_DIR" "$@"

# What each record of the walk files shows (see make_walk_files.cpp), display by
# display in the order of DISPLAYS; "-" for a hidden display. Index 0 is unused:
# records are numbered from 1.
DISPLAYS=("Key" "Value 1" "Value 2" "Scaled 1" "Integer 1" "Integer 2" "Scaled 2" "Scaled 3" "Scaled 4"
    "Companion value" "Companion extra 1" "Companion extra 2" "Companion extra 3")
RECORD_TEXTS=(
    ""
    "1001| 0.50000000000|-123.25000000000|    1.500|        -32768|             0| 12.340| -0.500|  0.060|     1.500|      0.13|-|      2.50"
    "1002|-0.00000000000| 1.000000E+300|-|-|-| -0.010|-|-|-|-|-|-"
    "1003|           NaN|          +Inf|-|-|-|  0.000|-|-|no companion|-|-|-"
    "18446744073709551615|12345.67890123460| 0.00000000000|  -32.768|-|-|327.670|-|-|    -0.000|-|      0.01| 123456.70"
    "0|10.00000000000|333333333333333.00000000000|-|         32767|            -1|-327.680|-327.680|  1.000|-|-|-|-"
    "1006|-1.000000E+250| 6.25000000000|    0.999|             1|        -32768|  6.250|-|-|     3.142|-|      1.00|-"
)
# The file record that the ordered view shows at each position.
ORDERED_RECORD=("" 3 5 6 1 4 2)

STEP=0

after() {  # STEP_NAME: what follows every step
    xs_expect_running "$1"
    ((++STEP))
    xs_screenshot "$(printf 'end-to-end-%02d-%s' "$STEP" "$1")"
}

# RECORD: the NAME=VALUE pairs of every display for that record of the file, in WANTED.
record_displays() {
    local texts i
    IFS='|' read -r -a texts <<<"${RECORD_TEXTS[$1]}"
    ((${#texts[@]} == ${#DISPLAYS[@]})) || xs_fail "the table of record $1 has ${#texts[@]} texts"
    WANTED=()
    for i in "${!DISPLAYS[@]}"; do
        [[ ${texts[i]} == - ]] && texts[i]="(hidden)"
        WANTED+=("${DISPLAYS[i]}=${texts[i]}")
    done
}

expect_at() {  # POSITION [FILE_RECORD]: the box, the track bar and the displays
    record_displays "${2:-$1}"
    xs_expect "Record number=$1" "Record position=$1" "${WANTED[@]}"
}

wheel_over() {  # CONTROL BUTTON [MODIFIER]: one notch (4 up, 5 down, 6 left, 7 right) with the pointer over CONTROL
    local point
    point=$(xs_point "$1") || exit 1
    # shellcheck disable=SC2086  # "X Y"
    if [[ -n ${3:-} ]]; then
        xdotool mousemove $point keydown "$3" click "$2" keyup "$3" || xs_fail "could not turn the wheel with $3 held"
    else
        xdotool mousemove $point click "$2" || xs_fail "could not turn the wheel"
    fi
}

wheel() {  # BUTTON [MODIFIER]: one notch over the record's displays
    wheel_over Record "$@"
}

# The long walk file's records show their own number as their key.
expect_long_at() {  # POSITION
    xs_expect "Record number=$1" "Record position=$1" "Key=$1"
}

thumb_point() {  # POSITION
    xs_point "Record position" "$1"
}

xs_begin "$3"
xs_start_accessibility
WORK=$XS_TMP/work
# In a folder of its own, so that the path typed into the dialog is more than a name.
DATA_FILE=$WORK/data/walk.rec
LONG_FILE=$WORK/data/long.rec
mkdir "$WORK"
"$MAKE_WALK_FILES" "$WORK/companion.dat" "$DATA_FILE" "$LONG_FILE" || xs_fail "could not write the walk files"

xs_start_app "$WORK" "$PROGRAM"
xs_wait_window "$MAIN_TITLE"
MAIN=$XS_WINDOW
xs_expect "Data file=" "Load data file=disabled" "Record count=" "Key=" "Companion value=" \
    "Record number=(hidden)" "Previous record=(hidden)" "Next record=(hidden)" "Record position=(hidden)" \
    "Ordered view=unchecked"
after started

xs_click_control "Open data file"
xs_wait_window "$DIALOG_TITLE"
DIALOG=$XS_WINDOW
after dialog-open

xs_type "$DIALOG" "$DATA_FILE"
xs_expect "File name:=$DATA_FILE"
after path-typed

xs_key "$DIALOG" Return
xs_expect "Data file=$DATA_FILE" "Load data file=enabled" "Record number=(hidden)"
after path-confirmed

xs_click_control "Load data file"
xs_expect "Record count=6" "Load data file=disabled" "Previous record=enabled" "Next record=enabled"
expect_at 1
after loaded

# Typed as a person might: the leading zeros go as soon as the track bar moves.
xs_click_control "Record number"
xs_key "$MAIN" ctrl+a 0 0 4
expect_at 4
after number-typed

xs_click_control "Next record"
expect_at 5
after next
xs_click_control "Next record"
expect_at 6
after next-to-last
xs_click_control "Next record"
expect_at 6
after next-at-last
xs_click_control "Previous record"
expect_at 5
after previous

wheel 4
expect_at 4
after wheel-up
wheel 4
wheel 4
expect_at 2
after wheel-up-twice
# Qt on X11 turns a wheel turned with Alt held into a sideways one.
wheel 4 alt
expect_at 1
after wheel-up-with-alt
wheel 4
expect_at 1
after wheel-up-at-first
wheel 5
expect_at 2
after wheel-down
wheel 5 alt
expect_at 3
after wheel-down-with-alt
# The sideways wheel steps nothing, with Alt held or not (Qt hands it over as a
# vertical turn then). Each sideways notch is followed by a vertical one the
# other way: a step of the sideways notch would show as the wrong record.
wheel 7 alt
wheel 4
expect_at 2
after sideways-right-with-alt
wheel 6 alt
wheel 5
expect_at 3
after sideways-left-with-alt
wheel 7
wheel 4
expect_at 2
after sideways-right
wheel 6
wheel 5
expect_at 3
after sideways-left

# Dragged from 3 over 4 to 5 and held there: the record of each position shows
# at once, while the button is down. Then on to 2 and let go.
read -r x3 y <<<"$(thumb_point 3)"
read -r x4 _ <<<"$(thumb_point 4)"
read -r x5 _ <<<"$(thumb_point 5)"
read -r x2 _ <<<"$(thumb_point 2)"
xdotool mousemove "$x3" "$y" mousedown 1 mousemove "$x4" "$y" || xs_fail "could not drag the thumb"
expect_at 4
after thumb-dragged
xdotool mousemove "$x5" "$y" || xs_fail "could not drag the thumb"
expect_at 5
after thumb-dragged-on
xdotool mousemove "$x2" "$y" mouseup 1 || xs_fail "could not let go of the thumb"
expect_at 2
after thumb-released

# Over the track bar the wheel steps as anywhere else: one record a notch, down for next.
wheel_over "Record position" 5
expect_at 3
after wheel-down-over-track-bar
wheel_over "Record position" 4
expect_at 2
after wheel-up-over-track-bar
wheel_over "Record position" 4 alt
expect_at 1
after wheel-up-over-track-bar-with-alt
xs_click_control "Next record"
expect_at 2
after next-from-first

xs_click_control "Ordered view"
xs_expect "Ordered view=checked"
expect_at 2 "${ORDERED_RECORD[2]}"
after ordered-view
xs_click_control "Next record"
expect_at 3 "${ORDERED_RECORD[3]}"
after ordered-next
xs_click_control "Previous record"
xs_click_control "Previous record"
expect_at 1 "${ORDERED_RECORD[1]}"
after ordered-first

# A second, longer file (in file order, the ordered view too), and an edit
# inside a number of two digits. Each number typed is written back into the
# box by the track bar; that must leave the cursor where it was, so that
# Backspace between the 1 and the 5 of 15 shows 5, and a 2 then makes 25.
xs_click_control "Open data file"
xs_wait_window "$DIALOG_TITLE"
DIALOG=$XS_WINDOW
xs_type "$DIALOG" "$LONG_FILE"
xs_expect "File name:=$LONG_FILE"
xs_key "$DIALOG" Return
xs_expect "Data file=$LONG_FILE" "Load data file=enabled" "Record number=(hidden)"
after long-file-chosen
xs_click_control "Load data file"
xs_expect "Record count=60" "Load data file=disabled"
expect_long_at 1
after long-file-loaded
xs_click_control "Record number"
xs_key "$MAIN" ctrl+a 1 5
expect_long_at 15
after long-number-typed
xs_key "$MAIN" Left BackSpace
expect_long_at 5
after digit-deleted-inside
xs_key "$MAIN" 2
expect_long_at 25
after digit-typed-inside

xs_close_window "$MAIN"
xs_wait_exit "$XS_TIMEOUT"
((XS_APP_STATUS == 0)) || xs_fail "the program ended with exit code $XS_APP_STATUS, not 0"
((++STEP))
xs_screenshot "$(printf 'end-to-end-%02d-closed' "$STEP")"
echo "PASS: end to end"
