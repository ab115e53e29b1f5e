#!/usr/bin/env bash
# Runs the real viewer on a private X server and checks how it starts and ends.
#   smoke_test.sh CASE PROGRAM SCREENSHOT_DIR
# CASE is one of
#   companion      companion.dat is there: the main window comes up; closing it ends the program
#   report-ok      it is missing: the error report comes first; OK brings up the main window
#   report-cancel  it is missing: Cancel on the report ends the program with no window shown
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=x_session.sh
source "$(dirname "$0")/x_session.sh"
xs_arguments "CASE PROGRAM SCREENSHOT_DIR" "$@"

# The report is captioned with the application's display name, which the main
# window bears too, not with the executable's name.
REPORT_TITLE="Record Viewer"
COMPANION_RECORD_SIZE=24

expect_clean_exit() {
    xs_wait_exit 10
    ((XS_APP_STATUS == 0)) || xs_fail "the program ended with exit code $XS_APP_STATUS, not 0"
}

expect_shown() {  # the titles of every window shown so far, one a line
    xs_shown_windows
    [[ $XS_SHOWN == "$1" ]] || xs_fail "expected these windows to have been shown: [$1]; they were: [$XS_SHOWN]"
}

close_main_window() {
    xs_close_window "$XS_WINDOW"
    expect_clean_exit
}

xs_begin "$SCREENSHOT_DIR"
WORK=$XS_TMP/work
mkdir "$WORK"

case $CASE in
companion)
    head -c $((3 * COMPANION_RECORD_SIZE)) /dev/zero >"$WORK/companion.dat"
    xs_start_app "$WORK" "$PROGRAM"
    xs_wait_window "$MAIN_TITLE"
    # No error report: the companion file is there.
    expect_shown "$MAIN_TITLE"
    xs_screenshot smoke-companion-main-window
    close_main_window
    ;;
report-ok)
    xs_start_app "$WORK" "$PROGRAM"
    xs_wait_window "$REPORT_TITLE"
    # The main window waits for the answer.
    expect_shown "$REPORT_TITLE"
    xs_screenshot smoke-missing-companion-report
    # Return presses the report's default button, OK.
    xs_key "$XS_WINDOW" Return
    xs_wait_window "$MAIN_TITLE"
    expect_shown "$REPORT_TITLE"$'\n'"$MAIN_TITLE"
    xs_screenshot smoke-missing-companion-after-ok
    close_main_window
    ;;
report-cancel)
    xs_start_app "$WORK" "$PROGRAM"
    xs_wait_window "$REPORT_TITLE"
    xs_screenshot smoke-missing-companion-cancel
    # Escape presses the report's escape button, Cancel.
    xs_key "$XS_WINDOW" Escape
    expect_clean_exit
    # Not even for a moment: a window that came and went is in the list too.
    expect_shown "$REPORT_TITLE"
    ;;
*)
    xs_fail "unknown case $CASE"
    ;;
esac
echo "PASS: $CASE"
