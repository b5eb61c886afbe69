# Sourced by the tests that run the real program in a real X window. Checks that the tools are
# installed (exit 77, ctest's skip, when one is missing), starts Xvfb on a free display that the
# server picks itself (so several runs can go at once) with the openbox window manager, and
# stops them at exit. Leaves `work` (a fresh folder, removed at exit), `pids` (processes killed
# at exit; add the ones the test starts), `fail MESSAGE`, `wait_window NAME-PATTERN` and
# `open_analysis PROGRAM PERMITTIVITY AREA`.
# Usage: source x11-session.sh WIDTHxHEIGHT TOOL...

x11_screen=$1
shift
for tool in Xvfb openbox wmctrl "$@"; do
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

Xvfb -displayfd 3 -screen 0 "${x11_screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

# Prints the id of the first visible window whose name matches, once it has appeared (10 s at
# most) and had half a second to draw.
wait_window() {
    local found=
    for _ in $(seq 100); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [[ -n "$found" ]] && break
        sleep 0.1
    done
    [[ -n "$found" ]] || fail "no window named $1 appeared"
    sleep 0.5
    echo "$found"
}

# Starts the program (its output in $work/program.log), types ε and S into the main window
# through the tab order, opens the analysis window with Ctrl+M and activates it. Sets `main`,
# `analysis` and `program_pid`.
open_analysis() {
    "$1" >"$work/program.log" 2>&1 &
    program_pid=$!
    pids+=($program_pid)
    main=$(wait_window '^Form1$')
    xdotool windowactivate --sync "$main"
    sleep 0.5
    for _ in 1 2; do xdotool key Tab; done # Edit1 → Edit4 → Edit2 (ε)
    xdotool type --delay 20 "$2"
    xdotool key Tab Tab
    xdotool type --delay 20 "$3"
    xdotool key ctrl+m
    analysis=$(wait_window '^測定データの解析$')
    xdotool windowactivate --sync "$analysis"
}
