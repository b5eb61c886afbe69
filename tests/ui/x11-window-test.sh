#!/usr/bin/env bash
# Runs the real program in a real X window: Xvfb with the openbox window manager, so that the
# frame, the close box and Alt+F4 are real. Checks the frame's place and size, writes screenshots
# into the output folder, and checks that Alt+F4, the window manager's close request and the menu
# item 終了 each end the program with exit code 0.
# Usage: x11-window-test.sh <junction-cv> <output folder>
set -euo pipefail
program=$1
output=$2

for tool in Xvfb openbox xdotool wmctrl xwininfo xprop import; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A free display number, chosen by the server itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

program_pid=
window=
start_program() {
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -1 || true)
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    [[ -n "$window" ]] || fail "no window named Form1 appeared"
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

client_click() { # x y relative to the client area
    local x y
    x=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((x + $1)) $((y + $2)) click 1
}

# 1. Place, size, caption and icon; the first example typed through the tab order; C-V.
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
xdotool key Tab space # Button1, C-V特性
sleep 1
import -window root "$output/window-after-cv.png"
echo "ok: screenshots in $output"
xdotool windowactivate --sync "$window" key alt+F4
expect_exit_zero "Alt+F4"

# 2. The window manager's close request (the close box and the system menu's Close send it).
start_program
wmctrl -c Form1
expect_exit_zero "the window manager's close request"

# 3. The menu: ファイル, then its last item 終了.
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
