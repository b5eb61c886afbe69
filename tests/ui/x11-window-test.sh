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

source "$(dirname "$0")/../support/x11-session.sh" 1280x1024 xdotool xwininfo xprop import compare

program_pid=
window=
# What each chart panel draws, one line whenever it changes (see chart/TChart.h).
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

start_program() { # arguments of the program
    "$program" "$@" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=$(wait_window '^Form1$')
    # The frame is corrected once the window manager has framed the window.
    sleep 1
}

# Waits for the program to end and checks its exit code.
expect_exit_zero() {
    local how=$1 code
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$program_pid" 2>/dev/null && fail "$how did not end the program"
    set +e
    wait "$program_pid"
    code=$?
    set -e
    [[ $code -eq 0 ]] || fail "$how ended the program with exit code $code"
    echo "ok: $how ends the program with exit code 0"
}

# The frame: the client's place and size widened by the frame extents of the window manager.
frame_geometry() {
    local x y width height left right top bottom
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$window" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$window" | awk '/Height:/ {print $2}')
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed 's/.*= //; s/,//g')
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# A screenshot of the window with its frame.
shoot_window() {
    local x y width height
    read -r x y width height < <(frame_geometry)
    import -window root -crop "${width}x${height}+$x+$y" +repage "$output/$1"
}

# The number of the program's other windows on the screen: menus and dialogs.
other_windows() {
    xdotool search --onlyvisible --class junction-cv 2>/dev/null | grep -cv "^$window\$" || true
}

wait_for_other_windows() { # count
    for _ in $(seq 50); do [[ $(other_windows) -eq $1 ]] && return 0; sleep 0.1; done
    fail "the program shows $(other_windows) other windows, not $1"
}

# The last line the panel wrote about what it draws, and one of its fields (x, y, plot, view).
chart_view() {
    grep "junctioncv.chart.view: $1 " "$work/program.log" | tail -1 | grep . ||
        fail "$1 wrote no line about what it draws"
}
view_field() { chart_view "$1" | sed -n "s/.* $2=\([^ ]*\).*/\1/p"; }
range_width() { awk -F, '{ print $2 - $1 }' <<<"$1"; }
range_low() { cut -d, -f1 <<<"$1"; }
holds() { awk "BEGIN { exit !($1) }"; } # an awk condition on numbers

# The client controls lie 184 pixels above Chart1 (layout units are pixels at scale 1).
controls_origin() {
    local panel
    panel=$(view_field Chart1 panel)
    echo "$(cut -d, -f1 <<<"$panel") $(($(cut -d, -f2 <<<"$panel") - 184))"
}

shoot_field() { # picture left top width height, in the client controls
    local x y
    read -r x y < <(controls_origin)
    xdotool mousemove 0 0
    sleep 0.3
    import -window root -crop "${4}x${5}+$((x + $2))+$((y + $3))" +repage "$work/$1.png"
}

# A field that the program wrote must look as it does after Home (its text from the first
# character), not as after End; the text is too wide for the field, so the two differ.
expect_field_from_start() { # name left top width height
    local name=$1 x y
    read -r x y < <(controls_origin)
    shoot_field "$name-written" "${@:2}"
    for key in End Home; do
        xdotool mousemove $((x + $2 + $4 / 2)) $((y + $3 + $5 / 2)) click 1
        xdotool key "$key" Tab
        shoot_field "$name-$key" "${@:2}"
    done
    compare -metric AE "$work/$name-written.png" "$work/$name-Home.png" null: 2>/dev/null ||
        fail "$name does not show its text from the first character"
    if compare -metric AE "$work/$name-written.png" "$work/$name-End.png" null: 2>/dev/null; then
        fail "$name shows the same from its first and its last character"
    fi
    echo "ok: $name shows its text from the first character"
}

# A gesture of the real mouse on Chart1 between two points of its plot area, given as fractions
# of its width and height.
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
    sleep 0.5
}

client_click() { # x y relative to the client area
    local x y
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

# 1. Place, size, caption and icon; the first example typed through the tab order; both commands.
start_program
[[ "$(xdotool getwindowname "$window")" == Form1 ]] || fail "the caption is not Form1"
geometry=$(frame_geometry)
[[ "$geometry" == "227 184 830 477" ]] || fail "frame at $geometry, not 227 184 830 477"
echo "ok: the frame lies at 227,184 with 830 x 477"
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "the window has no 32 x 32 icon"
import -window root "$output/window-start.png"
xdotool windowactivate --sync "$window"
xdotool type --delay 20 '1'
for text in 16 11.9 0.8 1; do
    xdotool key Tab
    xdotool type --delay 20 "$text"
done
xdotool key Tab space Tab space # Button1, C-V特性, then Button2, 1/C・C-V特性
sleep 1
shoot_window window-after-commands.png

# 2. The fields show what the program writes from the first character: 0.105042016806723 in
# Edit8, then 16.0000 in Edit4 after Open of the example file.
expect_field_from_start Edit8 376 144 73 24
printf '1\r\n11.9\r\n0.8\r\n16\r\n1\r\n' >"$work/example.txt"
xdotool key ctrl+o
wait_for_other_windows 1
sleep 0.5
xdotool type --delay 10 "$work/example.txt"
xdotool key Return
wait_for_other_windows 0
sleep 1
expect_field_from_start Edit4 296 0 49 24

# 3. The mouse on Chart1: zoom, a right click opens the menu at the release and Esc closes it,
# the next left drag zooms again, a right drag scrolls without a menu, up-left undoes. The focus
# goes from Edit2 on to Button1 first, so that no field shows a selection in the screenshot.
xdotool key Tab Tab Tab
[[ $(view_field Chart1 view) == automatic ]] || fail "Chart1 does not start in the automatic view"
automatic=$(view_field Chart1 x)
left_drag 0.2 0.2 0.7 0.8
zoomed=$(view_field Chart1 x)
[[ $(view_field Chart1 view) == user ]] || fail "a left drag down-right did not zoom"
holds "$(range_width "$zoomed") < 0.6 * $(range_width "$automatic")" ||
    fail "the zoom shows x $zoomed of $automatic"
echo "ok: a left drag zooms to x $zoomed"

read -r x y < <(plot_point 0.3 0.3)
xdotool mousemove "$x" "$y" mousedown 3
sleep 0.5
[[ $(other_windows) -eq 0 ]] || fail "the menu opened at the press of the right button"
xdotool mouseup 3
wait_for_other_windows 1
sleep 0.3
shoot_window window-context-menu.png
xdotool key Escape
wait_for_other_windows 0
[[ $(view_field Chart1 x) == "$zoomed" ]] || fail "the right click changed the view"
echo "ok: a right click opens the menu at the release, Esc closes it"

left_drag 0.2 0.2 0.6 0.6
zoomed_again=$(view_field Chart1 x)
holds "$(range_width "$zoomed_again") < 0.6 * $(range_width "$zoomed")" ||
    fail "after the menu a left drag shows x $zoomed_again, not a zoom into x $zoomed"
echo "ok: after the menu a left drag zooms again, to x $zoomed_again"

plot_width=$(view_field Chart1 plot | cut -d, -f3)
read -r x y < <(plot_point 0.5 0.5)
xdotool mousemove "$x" "$y" mousedown 3 mousemove $((x + 20)) "$y" mousemove $((x + 40)) "$y"
sleep 0.3
xdotool mouseup 3
sleep 0.5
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
[[ $(view_field Chart1 view) == automatic && $(view_field Chart1 x) == "$automatic" ]] ||
    fail "a left drag up-left did not return to the automatic view"
echo "ok: a left drag up-left returns to the automatic view"
echo "ok: screenshots in $output"
xdotool windowactivate --sync "$window" key alt+F4
expect_exit_zero "Alt+F4"

# 4. Started as a desktop launcher may start it, with Qt's own option and a file name: the
# window opens all the same, and one line names the file. The window manager's close request
# (the close box and the system menu's Close send it) ends it.
start_program -platform xcb "$work/example.txt"
[[ "$(grep '^junction-cv' "$work/program.log")" == "junction-cv: ignored: $work/example.txt" ]] ||
    fail "the arguments gave: $(cat "$work/program.log")"
echo "ok: -platform xcb and a file name open the window"
wmctrl -c Form1
expect_exit_zero "the window manager's close request"

# 5. The menu: ファイル, then its last item 終了.
start_program
client_click 25 10
popup=
for _ in $(seq 50); do
    popup=$(xdotool search --onlyvisible --class junction-cv 2>/dev/null | grep -v "^$window\$" |
        head -1 || true)
    [[ -n "$popup" ]] && break
    sleep 0.1
done
[[ -n "$popup" ]] || fail "the File menu did not open"
popup_x=$(xwininfo -id "$popup" | awk '/Absolute upper-left X/ {print $4}')
popup_y=$(xwininfo -id "$popup" | awk '/Absolute upper-left Y/ {print $4}')
popup_height=$(xwininfo -id "$popup" | awk '/Height:/ {print $2}')
import -window root "$output/window-file-menu.png"
xdotool mousemove $((popup_x + 20)) $((popup_y + popup_height * 5 / 6)) click 1
expect_exit_zero "the menu item 終了"

# 6. Scaled by Qt, the frame stays at its place while it fits the screen there, moves just
# enough when it does not, and takes the screen's top-left corner, scrolling its controls, when
# it is larger than the screen (device pixels, within a pixel or two of rounding).
for case in "1.5 35 276 1245 716" "2 0 0 1280 954"; do
    read -r scale expected_x expected_y expected_width expected_height <<<"$case"
    QT_SCALE_FACTOR=$scale start_program
    read -r x y width height < <(frame_geometry)
    for pair in "$x $expected_x" "$y $expected_y" "$width $expected_width" \
        "$height $expected_height"; do
        read -r actual expected <<<"$pair"
        ((actual - expected <= 2 && expected - actual <= 2)) ||
            fail "at scale $scale the frame lies at $x,$y with $width x $height"
    done
    ((x >= 0 && y >= 0 && x + width <= 1280 && y + height <= 1024)) ||
        fail "at scale $scale the frame $x,$y $width x $height leaves the screen"
    shoot_window "window-scale-$scale.png"
    echo "ok: at scale $scale the frame lies at $x,$y with $width x $height"
    wmctrl -c Form1
    expect_exit_zero "the close request at scale $scale"
done
