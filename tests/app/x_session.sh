# shellcheck shell=bash disable=SC2034  # the titles, XS_WINDOW, XS_SHOWN and XS_APP_STATUS are for the sourcing script
# A private X session for driving the real viewer: source this file, then
#
#   xs_arguments "NAME..." ARG...  each ARG into the variable NAME in its place, or the usage and exit 2
#   xs_begin SCREENSHOT_DIR        Xvfb on a free display, a private session bus, a map log
#   xs_start_app DIR PROGRAM...    start the program in DIR (its current folder)
#   xs_wait_window TITLE [SECS]    wait for a shown window with exactly that title; its id in XS_WINDOW
#   xs_shown_windows               the titles of all windows shown so far, in XS_SHOWN
#   xs_key WINDOW KEY...           focus the window and type xdotool key names into it
#   xs_close_window WINDOW         close it as a window manager would (WM_DELETE_WINDOW)
#   xs_screenshot NAME             SCREENSHOT_DIR/NAME.png of the whole screen, once still
#   xs_wait_exit [SECS]            wait for the program's end; its status in XS_APP_STATUS
#   xs_fail MESSAGE                report, show the program's output, end the script with 1
#   xs_on_exit FUNCTION            run FUNCTION at the script's end, after the program has stopped
#
# and, for reading the program's windows and working them with the pointer,
#
#   xs_start_accessibility         an AT-SPI bus that the program started next will join
#   xs_expect_running WHAT         fail unless the program is still running after WHAT
#   xs_click X Y [BUTTON]          click at a point of the screen (button 1 unless told)
#   xs_type WINDOW TEXT            focus the window and type TEXT into it
#   xs_expect NAME=VALUE...        wait until the program's controls show these values
#   xs_point NAME [POSITION]       "X Y" of a control's middle, or of a track bar's thumb
#   xs_click_control NAME          click the middle of a control
# (read_window.py tells how controls are named and what their values are).
#
# Everything started here is stopped when the sourcing script exits, however it exits.
# Timeouts (seconds) may be raised for slow builds with XS_TIMEOUT. MAIN_TITLE and
# DIALOG_TITLE are the titles of the viewer's main window and of its file dialog.

XS_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's interpreter: the one that has python3-xlib.
XS_PYTHON=/usr/bin/python3
XS_TIMEOUT=${XS_TIMEOUT:-30}
XS_SCREEN=${XS_SCREEN:-1024x768x24}

MAIN_TITLE="Record Viewer"
DIALOG_TITLE="Open data file"

XS_TMP=""
XS_SHOTS=""
XS_XVFB_PID=""
XS_BUS_PID=""
XS_WATCH_PID=""
XS_APP_PID=""
XS_APP_STATUS=""
XS_WINDOW=""
XS_SHOWN=""
XS_MARKS=0
XS_ON_EXIT=()

xs_arguments() {  # "NAME..." ARG...
    local -a names values=("${@:2}")
    local i
    read -r -a names <<<"$1"
    if ((${#values[@]} != ${#names[@]})); then
        echo "usage: $0 ${names[*]}" >&2
        exit 2
    fi
    for i in "${!names[@]}"; do
        printf -v "${names[i]}" '%s' "${values[i]}"
    done
}

xs_fail() {
    echo "FAIL: $*" >&2
    if [[ -n $XS_TMP && -s $XS_TMP/app.log ]]; then
        echo "--- the program's output ---" >&2
        cat "$XS_TMP/app.log" >&2
    fi
    if [[ -n $XS_TMP && -s $XS_TMP/map.log ]]; then
        echo "--- windows shown ---" >&2
        grep '^map ' "$XS_TMP/map.log" >&2 || true
    fi
    exit 1
}

# True while PID runs: a child that has ended but is not yet reaped is a zombie,
# which kill -0 would still find.
xs__running() {
    local stat
    [[ -n $1 ]] && stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

xs__stop() {  # PID: TERM, then KILL if it lingers, then reap it
    local pid=$1 i
    [[ -n $pid ]] || return 0
    if xs__running "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        for ((i = 0; i < 30; i++)); do
            xs__running "$pid" || break
            sleep 0.1
        done
        xs__running "$pid" && kill -KILL "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null || true
}

xs__cleanup() {
    local status=$?
    xs__stop "$XS_APP_PID"
    xs__stop "$XS_WATCH_PID"
    xs__stop "$XS_BUS_PID"
    xs__stop "$XS_XVFB_PID"
    [[ -n $XS_TMP ]] && rm -rf "$XS_TMP"
    local hook
    for hook in "${XS_ON_EXIT[@]}"; do
        "$hook"
    done
    exit "$status"
}

xs_on_exit() {  # FUNCTION
    XS_ON_EXIT+=("$1")
}

xs__await() {  # PID LOG WHAT COMMAND...: retry COMMAND until it succeeds while PID runs
    local pid=$1 log=$2 what=$3 deadline=$((SECONDS + XS_TIMEOUT))
    shift 3
    until "$@"; do
        xs__running "$pid" || xs_fail "$what ended unexpectedly: $(cat "$log")"
        ((SECONDS < deadline)) || xs_fail "timed out after ${XS_TIMEOUT}s waiting for $what"
        sleep 0.1
    done
}

xs_begin() {
    XS_SHOTS=$1
    mkdir -p "$XS_SHOTS"
    XS_TMP=$(mktemp -d /tmp/x-session.XXXXXX)
    trap xs__cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM

    # -displayfd lets the server take a free display itself, so parallel sessions never race for one.
    Xvfb -displayfd 3 -screen 0 "$XS_SCREEN" -nolisten tcp 3>"$XS_TMP/display" >"$XS_TMP/xvfb.log" 2>&1 &
    XS_XVFB_PID=$!
    xs__await "$XS_XVFB_PID" "$XS_TMP/xvfb.log" Xvfb test -s "$XS_TMP/display"
    DISPLAY=":$(head -n1 "$XS_TMP/display")"
    export DISPLAY

    # Without a bus of its own, libdbus would autolaunch one that outlives the test
    # (or the program would join the desktop's bus of whoever runs the tests).
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$XS_TMP/bus" \
        --print-address=4 4>"$XS_TMP/bus.address" 2>"$XS_TMP/bus.log" &
    XS_BUS_PID=$!
    xs__await "$XS_BUS_PID" "$XS_TMP/bus.log" "the session bus" test -s "$XS_TMP/bus.address"
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$XS_TMP/bus.address")
    export DBUS_SESSION_BUS_ADDRESS

    mkdir -m 700 "$XS_TMP/runtime"
    export XDG_RUNTIME_DIR=$XS_TMP/runtime
    # Qt's file dialog keeps its history in the user's settings; a test must
    # leave the real ones alone.
    mkdir -m 700 "$XS_TMP/config"
    export XDG_CONFIG_HOME=$XS_TMP/config
    # The in-process tests run Qt headless; this program must use the X server.
    export QT_QPA_PLATFORM=xcb

    "$XS_PYTHON" "$XS_HERE/x_window.py" watch "$XS_TMP/map.log" 2>"$XS_TMP/watch.log" &
    XS_WATCH_PID=$!
    xs__await "$XS_WATCH_PID" "$XS_TMP/watch.log" "the window watcher" grep -qsx ready "$XS_TMP/map.log"
}

xs_start_app() {  # DIR PROGRAM [ARGS...]
    local dir=$1
    shift
    [[ -x $1 ]] || xs_fail "no executable program at $1"
    (cd "$dir" && exec "$@") >"$XS_TMP/app.log" 2>&1 &
    XS_APP_PID=$!
    XS_APP_STATUS=""
}

xs__title_pattern() {  # TITLE: an anchored regular expression that matches it alone
    printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\\.*^$?+(){}|/]/\\&/g')"
}

xs_wait_window() {  # TITLE [SECS]
    local title=$1 secs=${2:-$XS_TIMEOUT} deadline ids
    deadline=$((SECONDS + secs))
    XS_WINDOW=""
    while true; do
        ids=$(xdotool search --onlyvisible --name "$(xs__title_pattern "$title")" 2>/dev/null || true)
        if [[ -n $ids ]]; then
            XS_WINDOW=${ids%%$'\n'*}
            return 0
        fi
        xs__running "$XS_APP_PID" || xs_fail "the program ended before a window \"$title\" was shown"
        ((SECONDS < deadline)) || xs_fail "no window \"$title\" shown within ${secs}s"
        sleep 0.1
    done
}

xs_shown_windows() {  # the titles of every window shown so far, one a line, in XS_SHOWN
    local label="seen-$((++XS_MARKS))"
    # The log may lag behind the server: wait until it has caught up with now.
    "$XS_PYTHON" "$XS_HERE/x_window.py" mark "$label" || xs_fail "could not reach the window watcher"
    xs__await "$XS_WATCH_PID" "$XS_TMP/watch.log" "the window watcher" grep -qsx "mark $label" "$XS_TMP/map.log"
    XS_SHOWN=$(sed -n 's/^map 0x[0-9a-f]* //p' "$XS_TMP/map.log")
}

xs_key() {  # WINDOW KEY...
    local win=$1
    shift
    # There is no window manager to hand out the focus.
    timeout 5 xdotool windowfocus --sync "$win" || xs_fail "could not focus window $win"
    xdotool key --clearmodifiers "$@" || xs_fail "could not type $* into window $win"
}

xs_close_window() {  # WINDOW
    "$XS_PYTHON" "$XS_HERE/x_window.py" close "$1" || xs_fail "could not close window $1"
}

xs_screenshot() {  # NAME
    local shot=$XS_TMP/shot.png previous="" current deadline
    # A window is painted a moment after it is shown: wait until two shots agree.
    deadline=$((SECONDS + XS_TIMEOUT))
    while true; do
        import -window root "$shot" || xs_fail "could not take screenshot $1"
        current=$(identify -format '%#' "$shot")
        [[ $current == "$previous" ]] && break
        ((SECONDS < deadline)) || {
            echo "warning: the screen never kept still for screenshot $1" >&2
            break
        }
        previous=$current
        sleep 0.3
    done
    mv "$shot" "$XS_SHOTS/$1.png"
    echo "screenshot: $XS_SHOTS/$1.png"
}

xs_wait_exit() {  # [SECS]
    local secs=${1:-$XS_TIMEOUT} deadline
    deadline=$((SECONDS + secs))
    while xs__running "$XS_APP_PID"; do
        ((SECONDS < deadline)) || xs_fail "the program was still running ${secs}s later"
        sleep 0.1
    done
    XS_APP_STATUS=0
    wait "$XS_APP_PID" || XS_APP_STATUS=$?
    XS_APP_PID=""
}

XS_A11Y_PID=""

xs__a11y_registered() {
    # Asked of the bus itself: a call to the name would start a second launcher.
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

xs__return() { return "$1"; }

xs__a11y_cleanup() {
    local status=$?
    # The program goes first, so that it never sees its accessibility bus go away.
    xs__stop "$XS_APP_PID"
    XS_APP_PID=""
    xs__stop "$XS_A11Y_PID"
    # xs__cleanup takes the script's status from $?; an errexit would end this trap first.
    set +e
    xs__return "$status"
    xs__cleanup
}

xs_start_accessibility() {
    # Debian's launcher starts the accessibility bus, whose registry then starts on demand.
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$XS_TMP/a11y.log" 2>&1 &
    XS_A11Y_PID=$!
    trap xs__a11y_cleanup EXIT
    xs__await "$XS_A11Y_PID" "$XS_TMP/a11y.log" "the accessibility bus" xs__a11y_registered
    # Qt joins the bus only when asked to, or when a screen reader is running.
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

xs_expect_running() {  # WHAT
    local status=0
    xs__running "$XS_APP_PID" && return 0
    wait "$XS_APP_PID" || status=$?
    XS_APP_PID=""
    xs_fail "the program ended with exit code $status after $1"
}

xs_click() {  # X Y [BUTTON]
    # No --sync: the server carries out the move before the click all the same,
    # and --sync waits many seconds when the pointer is already there.
    xdotool mousemove "$1" "$2" click "${3:-1}" || xs_fail "could not click at $1,$2"
}

xs_type() {  # WINDOW TEXT
    timeout 5 xdotool windowfocus --sync "$1" || xs_fail "could not focus window $1"
    xdotool type --clearmodifiers --delay 20 -- "$2" || xs_fail "could not type into window $1"
}

# The process whose window is read: the started program, unless a script
# started it under a wrapper (such as strace) and names the program itself here.
XS_WINDOW_PID=""

xs__read_window() {  # COMMAND ARGS...: read_window.py on the running program
    "$XS_PYTHON" "$XS_HERE/read_window.py" --timeout "$XS_TIMEOUT" "$1" "${XS_WINDOW_PID:-$XS_APP_PID}" "${@:2}"
}

xs_expect() {  # NAME=VALUE...
    xs__read_window expect "$@" || xs_fail "the program does not show what it should (above)"
}

xs_point() {  # NAME [POSITION]
    xs__read_window point "$@" || xs_fail "could not find $1 on the screen"
}

xs_click_control() {  # NAME
    local point
    point=$(xs_point "$1") || exit 1
    # shellcheck disable=SC2086  # "X Y"
    xs_click $point
}
