#!/usr/bin/env bash
# Takes the README's picture of the main window, docs/main-window.png, from the
# real viewer on a private X server: started in the sample folder, sample.rec
# chosen in the file dialog and loaded, and a record on display that shows
# every field and its companion's values.
#   scripts/readme_screenshot.sh [BUILD_DIR]
# Without BUILD_DIR it builds as `./project.sh run` does, into build/. It needs
# the packages that `./project.sh test` installs.
set -euo pipefail

if (($# > 1)); then
    echo "usage: $0 [BUILD_DIR]" >&2
    exit 2
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if (($# == 1)); then
    BUILD=$(cd "$1" && pwd)
else
    BUILD=$ROOT/build
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRECVIEW_TESTS=OFF
    cmake --build "$BUILD"
fi
# shellcheck source-path=SCRIPTDIR/.. source=tests/app/x_session.sh
source "$ROOT/tests/app/x_session.sh"

PICTURE=$ROOT/docs/main-window.png
# The picture shows the data file's path: taken from a folder such as a
# reader would have, not from this machine's build folder.
SAMPLE=/home/user/samples
if [[ -e $SAMPLE ]]; then
    echo "$SAMPLE is in the way: move it aside first" >&2
    exit 1
fi
# The outermost folder this script makes; it goes again however the script
# ends, and the folders that were there before stay as they were.
MADE=$SAMPLE
while [[ ! -e $(dirname "$MADE") ]]; do
    MADE=$(dirname "$MADE")
done
remove_samples() { rm -rf "$MADE"; }

# Record 128 of the sample file (see tools/make_sample_files.cpp) has every flag set
# and an even key, which the companion file holds, with all three extras above 0.
RECORD=128

xs_begin "$BUILD/screenshots"
xs_start_accessibility
xs_on_exit remove_samples
mkdir -p "$SAMPLE"
cp "$BUILD/sample/companion.dat" "$BUILD/sample/sample.rec" "$SAMPLE/"
xs_start_app "$SAMPLE" "$BUILD/app/record-viewer"
xs_wait_window "$MAIN_TITLE"
MAIN=$XS_WINDOW

xs_click_control "Open data file"
xs_wait_window "$DIALOG_TITLE"
xs_type "$XS_WINDOW" "$SAMPLE/sample.rec"
xs_expect "File name:=$SAMPLE/sample.rec"
xs_key "$XS_WINDOW" Return
xs_expect "Load data file=enabled"

xs_click_control "Load data file"
xs_expect "Record number=1"
xs_click_control "Record number"
xs_key "$MAIN" ctrl+a
xs_type "$MAIN" "$RECORD"
displays=()
for display in "Scaled 1" "Integer 1" "Integer 2" "Scaled 3" "Scaled 4" \
    "Companion extra 1" "Companion extra 2" "Companion extra 3"; do
    displays+=("$display!=(hidden)")
done
xs_expect "Record number=$RECORD" "Record position=$RECORD" \
    "Companion value!=(hidden)" "Companion value!=no companion" "${displays[@]}"

# Without the keyboard focus the window draws no blinking cursor in the box,
# so the picture does not depend on the moment it is taken.
"$XS_PYTHON" -c 'from Xlib import X, display
d = display.Display()
d.set_input_focus(X.NONE, X.RevertToNone, X.CurrentTime)
d.sync()'
xs_screenshot readme-main-window
mkdir -p "$(dirname "$PICTURE")"
# Without the time stamps, a picture of an unchanged window is the same file.
import -window "$MAIN" -define png:exclude-chunks=date,time "$PICTURE" || xs_fail "could not take the picture"
echo "written: $PICTURE"

xs_close_window "$MAIN"
xs_wait_exit "$XS_TIMEOUT"
((XS_APP_STATUS == 0)) || xs_fail "the viewer ended with exit code $XS_APP_STATUS"
