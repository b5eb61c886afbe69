#!/usr/bin/env bash
# Runs the real program in a real X window: Xvfb with the openbox window manager, so that the
# frame, the close box, the mouse and the keyboard are real. Checks the frame's place and size,
# that the fields show the texts the program writes from their first character, the mouse on a
# chart panel (zoom, right click and Esc, zoom again, right drag, undo), that Qt's -platform
# option and a file name leave the window opening, and the frame's place at Qt's scale factors
# 1.5 and 2; writes screenshots into the output folder, and checks that Alt+F4, the window
# manager's close request and the menu item 終了 each end the program with exit code 0.
# Usage: x11-window-test.sh <junction-cv> <output folder>
set -euo pipefail
program=$1
output=$2

source "$(dirname "$0")/../support/x11-session.sh" 1280x1024 xwininfo

program_pid=
window=
# What each chart panel draws, one line whenever it changes (see chart/TChart.h).
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

start_program() { # arguments of the program
    "$program" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=$(wait_window '^Form1$')
    activate "$window"
}

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Waits for the program to end and checks its exit code.
expect_exit_zero() {
    local how=$1 code
    wait_until 30 "$how did not end the program" program_ended
    set +e
    wait "$program_pid"
    code=$?
    set -e
    [[ $code -eq 0 ]] || fail "$how ended the program with exit code $code"
    echo "ok: $how ends the program with exit code 0"
}

# The frame: the client's place and size widened by the frame extents of the window manager;
# nothing until the window manager has framed the window.
frame_geometry() {
    local extents x y width height left right top bottom
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    [[ -n $extents ]] || return 1
    read -r left right top bottom <<<"$extents"
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# The frame lies within `tolerance` pixels of x y width height; the size is corrected once the
# window manager has framed the window (ui/FramePlacement.h).
frame_near() { # tolerance x y width height
    local tolerance=$1 actual expected index
    seen=$(frame_geometry) || return 1
    read -r -a actual <<<"$seen"
    expected=("${@:2}")
    for index in 0 1 2 3; do
        ((actual[index] - expected[index] <= tolerance &&
            expected[index] - actual[index] <= tolerance)) || return 1
    done
}

# A screenshot of the window with its frame.
shoot_window() {
    local x y width height
    read -r x y width height < <(frame_geometry)
    shoot "$output/$1" -window root -crop "${width}x${height}+$x+$y" +repage
}

# The number of the program's other windows on the screen: menus and dialogs.
other_windows() {
    xdotool search --onlyvisible --class junction-cv 2>/dev/null | grep -cv "^$window\$" || true
}
other_windows_are() {
    seen=$(other_windows)
    [[ $seen -eq $1 ]]
}
wait_for_other_windows() { # count
    wait_until 30 "the program does not show $1 other windows" other_windows_are "$1"
}

range_width() { awk -F, '{ print $2 - $1 }' <<<"$1"; }
range_low() { cut -d, -f1 <<<"$1"; }
holds() { awk "BEGIN { exit !($1) }"; } # an awk condition on numbers

# The client controls lie 184 pixels above Chart1 (layout units are pixels at scale 1).
controls_origin() {
    local panel
    panel=$(view_field Chart1 panel)
    echo "$(cut -d, -f1 <<<"$panel") $(($(cut -d, -f2 <<<"$panel") - 184))"
}

field_grab() { # file left top width height, in the client controls
    local x y
    read -r x y < <(controls_origin)
    shoot "$1" -window root -crop "${4}x${5}+$((x + $2))+$((y + $3))" +repage
}

# A field that the program wrote must look as it does after Home (its text from the first
# character), not as after End; the text is too wide for the field, so the two differ. Each key
# goes in with a click into the field and leaves it with Tab, each press handled before the
# next; the pictures are taken once the window has handled them all.
expect_field_from_start() { # name left top width height
    local name=$1 x y key
    read -r x y < <(controls_origin)
    xdotool mousemove 0 0
    field_grab "$work/$name-written.png" "${@:2}"
    for key in End Home; do
        xdotool mousemove $((x + $2 + $4 / 2)) $((y + $3 + $5 / 2))
        press "$window" click 1
        press "$window" key "$key"
        press "$window" key Tab
        xdotool mousemove 0 0
        wait_input_handled "$window"
        field_grab "$work/$name-$key.png" "${@:2}"
    done
    same_picture "$work/$name-written.png" "$work/$name-Home.png" ||
        fail "$name does not show its text from the first character"
    if same_picture "$work/$name-written.png" "$work/$name-End.png"; then
        fail "$name shows the same from its first and its last character"
    fi
    echo "ok: $name shows its text from the first character"
}

# A gesture of the real mouse on Chart1 between two points of its plot area, given as fractions
# of its width and height. The drag ends at its release, so the view it leaves is awaited by
# the caller.
plot_point() { # across down
    local left top width height
    IFS=, read -r left top width height <<<"$(view_field Chart1 plot)"
    awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v a="$1" -v d="$2" \
        'BEGIN { printf "%d %d\n", l + a * w, t + d * h }'
}
left_drag() { # from-across from-down to-across to-down
    local from to
    from=$(plot_point "$1" "$2")
    to=$(plot_point "$3" "$4")
    # shellcheck disable=SC2086
    xdotool mousemove $from mousedown 1 mousemove $((${from% *} + 5)) $((${from#* } + 5)) \
        mousemove $to mouseup 1
}
# Chart1's line about what it draws differs from the one given.
view_changed() {
    seen=$(chart_view Chart1)
    [[ $seen != "$1" ]]
}
wait_view_change() { wait_until 30 "Chart1 still draws: $1" view_changed "$1"; }

client_click() { # x y relative to the client area
    local x y
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

# 1. Place, size, caption and icon; the first example typed through the tab order; both commands.
start_program
[[ "$(xdotool getwindowname "$window")" == Form1 ]] || fail "the caption is not Form1"
wait_until 30 "the frame does not lie at 227,184 with 830 x 477" frame_near 0 227 184 830 477
echo "ok: the frame lies at 227,184 with 830 x 477"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"
shoot "$output/window-start.png" -window root
xdotool type --delay 20 '1'
for text in 16 11.9 0.8 1; do
    xdotool key Tab
    xdotool type --delay 20 "$text"
done
xdotool key Tab space Tab space # Button1, C-V特性, then Button2, 1/C・C-V特性
wait_view Chart1 x '$1 == 0 && $2 >= 0.75' >/dev/null
wait_view Chart2 x '$1 == 0 && $2 >= 0.75' >/dev/null
shoot_window window-after-commands.png

# 2. The fields show what the program writes from the first character: 0.105042016806723 in
# Edit8, then 16.0000 in Edit4 after Open of the example file.
expect_field_from_start Edit8 376 144 73 24
printf '1\r\n11.9\r\n0.8\r\n16\r\n1\r\n' >"$work/example.txt"
xdotool key ctrl+o
wait_new_window "$window" >/dev/null # the open dialog, its name box focused
xdotool type --delay 10 "$work/example.txt"
xdotool key Return
wait_for_other_windows 0
activate "$window"
# Open appends a second point at each bias; the panels show the same ranges again, so the
# field's new text is awaited through the window's handling of input after it.
wait_input_handled "$window"
expect_field_from_start Edit4 296 0 49 24

# 3. The mouse on Chart1: zoom, a right click opens the menu at the release and Esc closes it,
# the next left drag zooms again, a right drag scrolls without a menu, up-left undoes. The focus
# goes from Edit2 on to Button1 first, so that no field shows a selection in the screenshot.
xdotool key Tab Tab Tab
[[ $(view_field Chart1 view) == automatic ]] || fail "Chart1 does not start in the automatic view"
automatic=$(view_field Chart1 x)
before=$(chart_view Chart1)
left_drag 0.2 0.2 0.7 0.8
wait_view_change "$before"
zoomed=$(view_field Chart1 x)
[[ $(view_field Chart1 view) == user ]] || fail "a left drag down-right did not zoom"
holds "$(range_width "$zoomed") < 0.6 * $(range_width "$automatic")" ||
    fail "the zoom shows x $zoomed of $automatic"
echo "ok: a left drag zooms to x $zoomed"

read -r x y < <(plot_point 0.3 0.3)
xdotool mousemove "$x" "$y"
press "$window" mousedown 3
wait_input_handled "$window"
[[ $(other_windows) -eq 0 ]] || fail "the menu opened at the press of the right button"
xdotool mouseup 3
wait_for_other_windows 1
menu=$(xdotool search --onlyvisible --class junction-cv 2>/dev/null | grep -v "^$window\$" | head -1)
shoot "$work/menu.png" -window "$menu" # drawn, before the whole window is taken
shoot_window window-context-menu.png
xdotool key Escape
wait_for_other_windows 0
[[ $(view_field Chart1 x) == "$zoomed" ]] || fail "the right click changed the view"
echo "ok: a right click opens the menu at the release, Esc closes it"

before=$(chart_view Chart1)
left_drag 0.2 0.2 0.6 0.6
wait_view_change "$before"
zoomed_again=$(view_field Chart1 x)
holds "$(range_width "$zoomed_again") < 0.6 * $(range_width "$zoomed")" ||
    fail "after the menu a left drag shows x $zoomed_again, not a zoom into x $zoomed"
echo "ok: after the menu a left drag zooms again, to x $zoomed_again"

plot_width=$(view_field Chart1 plot | cut -d, -f3)
read -r x y < <(plot_point 0.5 0.5)
before=$(chart_view Chart1)
xdotool mousemove "$x" "$y" mousedown 3 mousemove $((x + 20)) "$y" mousemove $((x + 40)) "$y"
wait_view Chart1 x "\$1 < $(range_low "$zoomed_again") - 0.9 * 40 * $(range_width "$zoomed_again") / $plot_width" \
    >/dev/null
xdotool mouseup 3
wait_input_handled "$window"
[[ $(other_windows) -eq 0 ]] || fail "a right drag opened the menu"
scrolled=$(view_field Chart1 x)
shift_expected=$(awk -v w="$(range_width "$zoomed_again")" -v p="$plot_width" \
    'BEGIN { print 40 * w / p }')
holds "$(range_width "$scrolled") - $(range_width "$zoomed_again") < 1e-9 && \
    $(range_width "$zoomed_again") - $(range_width "$scrolled") < 1e-9" ||
    fail "the right drag changed the width of x: $scrolled from $zoomed_again"
holds "$(range_low "$zoomed_again") - $(range_low "$scrolled") > 0.9 * $shift_expected && \
    $(range_low "$zoomed_again") - $(range_low "$scrolled") < 1.1 * $shift_expected" ||
    fail "the right drag by 40 pixels moved x from $zoomed_again to $scrolled"
echo "ok: a right drag scrolls x to $scrolled without a menu"

left_drag 0.6 0.6 0.2 0.2
wait_view Chart1 view '$1 == "automatic"' >/dev/null
[[ $(view_field Chart1 x) == "$automatic" ]] ||
    fail "a left drag up-left did not return to the automatic view"
echo "ok: a left drag up-left returns to the automatic view"
echo "ok: screenshots in $output"
activate "$window"
xdotool key alt+F4
expect_exit_zero "Alt+F4"

# 4. Started with Qt's own option and an option it does not know: the window opens all the
# same, and one line names the option (files named go to the analysis window:
# tests/analysis/x11-command-line-test.sh). The window manager's close request (the close box and
# the system menu's Close send it) ends it.
start_program -platform xcb --from-launcher
[[ "$(grep '^junction-cv' "$work/program.log")" == "junction-cv: ignored: --from-launcher" ]] ||
    fail "the arguments gave: $(cat "$work/program.log")"
echo "ok: -platform xcb and an unknown option open the window"
wmctrl -c Form1
expect_exit_zero "the window manager's close request"

# 5. The menu: ファイル, then its last item 終了.
start_program
wait_until 30 "the frame does not lie at 227,184 with 830 x 477" frame_near 0 227 184 830 477
client_click 25 10
wait_for_other_windows 1
popup=$(xdotool search --onlyvisible --class junction-cv 2>/dev/null | grep -v "^$window\$" | head -1)
popup_x=$(xwininfo -id "$popup" | awk '/Absolute upper-left X/ {print $4}')
popup_y=$(xwininfo -id "$popup" | awk '/Absolute upper-left Y/ {print $4}')
popup_height=$(xwininfo -id "$popup" | awk '/Height:/ {print $2}')
shoot "$work/file-menu.png" -window "$popup"
shoot "$output/window-file-menu.png" -window root
xdotool mousemove $((popup_x + 20)) $((popup_y + popup_height * 5 / 6)) click 1
expect_exit_zero "the menu item 終了"

# 6. Scaled by Qt, the frame stays at its place while it fits the screen there, moves just
# enough when it does not, and takes the screen's top-left corner, scrolling its controls, when
# it is larger than the screen (device pixels, within a pixel or two of rounding).
for case in "1.5 35 276 1245 716" "2 0 0 1280 954"; do
    read -r scale expected_x expected_y expected_width expected_height <<<"$case"
    QT_SCALE_FACTOR=$scale start_program
    wait_until 30 "at scale $scale the frame does not lie at $expected_x,$expected_y with \
$expected_width x $expected_height" frame_near 2 "$expected_x" "$expected_y" "$expected_width" \
        "$expected_height"
    read -r x y width height < <(frame_geometry)
    ((x >= 0 && y >= 0 && x + width <= 1280 && y + height <= 1024)) ||
        fail "at scale $scale the frame $x,$y $width x $height leaves the screen"
    shoot_window "window-scale-$scale.png"
    echo "ok: at scale $scale the frame lies at $x,$y with $width x $height"
    wmctrl -c Form1
    expect_exit_zero "the close request at scale $scale"
done
