# shellcheck shell=bash
# Sourced by the tests that run the real program in a real X window. Checks that the tools are
# installed (exit 77, ctest's skip, when one is missing), starts Xvfb on a free display that the
# server picks itself (so several runs can go at once) with the openbox window manager, and
# stops them at exit. Every wait is on an event (tests/support/waiting.sh), with a bound that
# grows under the sanitizers. Leaves `work` (a fresh folder, removed at exit), `pids` (processes
# killed at exit; add the ones the test starts), `fail MESSAGE`, `wait_until`, and:
#   wait_window NAME-PATTERN    the id of a visible window of that name, once it is mapped
#   activate ID                 makes it the active window and waits until it is
#   wait_new_window ID...       the id of the program's window that became active after these
#   wait_gone NAME-PATTERN      until no visible window has that name
#   press ID XDOTOOL-ARGUMENT   one key or click, once the window has handled it
#   wait_input_handled ID       until the window has handled the input sent so far
#   wait_view PANEL FIELD COND  a field of what a chart panel draws, once it meets the condition
#   shoot FILE IMPORT-OPTION... a screenshot, once the picture has stopped changing
#   same_picture FILE FILE      two pictures are the same, pixel for pixel
#   open_analysis PROGRAM PERMITTIVITY AREA
# Usage: source x11-session.sh WIDTHxHEIGHT TOOL...

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

x11_screen=$1
shift
for tool in Xvfb openbox wmctrl xdotool xprop import compare "$@"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

quietly() { "$@" >/dev/null 2>&1; }

# Xvfb chooses its display by trying the sockets of one number after the other; two that try at
# once can take a number from each other, and a client then cannot open the display (about one
# start in thirty when twelve begin together). So the servers of every session on the machine
# start one at a time. The lock is in /tmp, which a server in another root (a fresh-machine
# check's) does not share, and openbox has still found its display closed there now and then: the
# server is then kept, so that the next one cannot take its number, and another one started.
openbox_ready() {
    quietly wmctrl -m && return 0
    kill -0 "$openbox_pid" 2>/dev/null || return 0
    seen=$(tail -1 "$work/openbox.log")
    return 1
}
# One Xvfb and openbox on it; returns 1 when openbox could not open the display.
start_desktop() {
    exec 9>>/tmp/jcv-xvfb-start.lock
    flock 9
    Xvfb -displayfd 3 -screen 0 "${x11_screen}x24" -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" 9>&- &
    pids+=($!)
    wait_until 30 "Xvfb did not start" test -s "$work/display"
    flock -u 9
    exec 9>&-
    export DISPLAY=":$(cat "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    pids+=("$openbox_pid")
    wait_until 30 "openbox did not start" openbox_ready
    kill -0 "$openbox_pid" 2>/dev/null && return 0
    local ended="openbox ended on $DISPLAY: $(tail -5 "$work/openbox.log")"
    ended+="; Xvfb: $(tail -3 "$work/xvfb.log")"
    grep -q 'Failed to open the display' "$work/openbox.log" || fail "$ended"
    echo "$ended" >&2
    return 1
}
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
for attempt in 1 2 3; do
    start_desktop && break
    ((attempt < 3)) || fail "openbox could not open the display of any of three servers"
done

visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true; }
window_shown() {
    found=$(visible_window "$1")
    [[ -n $found ]] && return 0
    if [[ -n ${program_pid:-} ]] && ! kill -0 "$program_pid" 2>/dev/null; then
        fail "the program ended while a window named $1 was awaited: $(tail -5 "$work/program.log")"
    fi
    return 1
}
wait_window() {
    local found=
    wait_until 30 "no window named $1 appeared" window_shown "$1"
    echo "$found"
}
window_hidden() { [[ -z $(visible_window "$1") ]]; }
wait_gone() { wait_until 30 "the window named $1 is still shown" window_hidden "$1"; }

is_active() {
    seen=$(xdotool getactivewindow 2>/dev/null || true)
    [[ $seen == "$1" ]]
}
activate() {
    xdotool windowactivate "$1" 2>/dev/null || true
    wait_until 30 "window $1 did not become active" is_active "$1"
}

# A window of the program other than the given ones is the active one.
new_window_active() {
    local active known
    active=$(xdotool getactivewindow 2>/dev/null) || return 1
    for known in "$@"; do [[ $active == "$known" ]] && return 1; done
    xdotool search --onlyvisible --class junction-cv 2>/dev/null | grep -qx "$active"
}
wait_new_window() {
    wait_until 30 "no new window of the program became active" new_window_active "$@"
    xdotool getactivewindow
}

# The X time of the last key or button press that the program took in the window: Qt sets it
# as it handles one. Only a change shows that a press has been handled, so the press waited for
# must be the only one the program has not yet handled (the effect of the ones before was seen).
user_time() { xprop -id "$1" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/.* = //p'; }
user_time_changed() { [[ $(user_time "$1") != "$2" ]]; }
wait_press_handled() { # window, its user time before the press
    wait_until 30 "window $1 did not handle the press" user_time_changed "$1" "$2"
}
# Sends one press (xdotool's arguments: "key End", "click 1") and waits until the window
# handled it; so several presses in a row are each handled before the next is sent.
press() { # window xdotool-argument...
    local window=$1 before
    shift
    before=$(user_time "$window")
    xdotool "$@"
    wait_press_handled "$window" "$before"
}
# Presses Shift, which no control acts on, twice, each after the program handled the one
# before: by the second the program has also done and sent out what the input before asked for
# (a menu it would open). Shift goes to the active window.
wait_input_handled() { # window
    local before
    for _ in 1 2; do
        before=$(user_time "$1")
        xdotool key shift
        wait_press_handled "$1" "$before"
    done
}

# What a chart panel draws, from the lines it writes with QT_LOGGING_RULES
# "junctioncv.chart.view.debug=true" (chart/TChart.h) in $work/program.log: the last line and one
# of its fields (panel, plot, x, y, view).
chart_view() {
    grep "junctioncv.chart.view: $1 " "$work/program.log" | tail -1 | grep . ||
        fail "$1 wrote no line about what it draws"
}
view_field() { chart_view "$1" | sed -n "s/.* $2=\([^ ]*\).*/\1/p"; }
view_meets() { # panel field awk-condition on the field's values in $1..$4
    seen=$(grep "junctioncv.chart.view: $1 " "$work/program.log" 2>/dev/null | tail -1 |
        sed -n "s/.* $2=\([^ ]*\).*/\1/p")
    [[ -n $seen ]] && awk -F, "{ exit !($3) }" <<<"$seen"
}
wait_view() {
    local seen=
    wait_until 30 "$1: $2 is not $3" view_meets "$1" "$2" "$3"
    echo "$seen"
}

# A screenshot, once the picture has stopped changing: a grab the same as one of the two before
# it. A text cursor blinks between two pictures, so a grab may differ from the one just before
# for ever, but not from both of the last two.
grab_settled() { # file import-option...
    local file=$1
    shift
    import "$@" "$file"
    if same_picture "$file" "$work/grab-1.png" || same_picture "$file" "$work/grab-2.png"; then
        return 0
    fi
    cp "$work/grab-1.png" "$work/grab-2.png"
    cp "$file" "$work/grab-1.png"
    return 1
}
same_picture() { compare -metric AE "$1" "$2" null: 2>/dev/null; }
shoot() {
    local file=$1
    shift
    import "$@" "$work/grab-1.png"
    rm -f "$work/grab-2.png" # none yet
    wait_until 30 "the picture for $file kept changing" grab_settled "$file" "$@"
}

# Starts the program in $work (its output in $work/program.log), types ε and S into the main
# window through the tab order, opens the analysis window with Ctrl+M and activates it. Sets
# `main`, `analysis` and `program_pid` (a window awaited fails at once when it has ended).
open_analysis() {
    local program
    program=$(realpath "$1")
    (cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    main=$(wait_window '^Form1$')
    activate "$main"
    for _ in 1 2; do xdotool key Tab; done # Edit1 → Edit4 → Edit2 (ε)
    xdotool type --delay 20 "$2"
    xdotool key Tab Tab
    xdotool type --delay 20 "$3"
    xdotool key ctrl+m
    analysis=$(wait_window '^測定データの解析$')
    activate "$analysis"
}
