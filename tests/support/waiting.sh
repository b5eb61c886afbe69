# shellcheck shell=bash
# Sourced by the test scripts that wait on the real program. They wait on what the program does
# (a window mapped and focused, a line in its log, a file), never for a fixed time, and give up
# only after a bound that grows with JCV_TEST_TIME_FACTOR: the sanitizer build sets it for its
# tests (tests/CMakeLists.txt), whose program runs several times slower, and a run by hand on a
# busy machine may set it too. Leaves `fail MESSAGE`, `bound SECONDS`,
# `wait_until SECONDS WHAT COMMAND...` and `run_until_painted OUT ERR COMMAND...`.

time_factor=${JCV_TEST_TIME_FACTOR:-1}
[[ $time_factor =~ ^[1-9][0-9]*$ ]] || {
    echo "FAIL: JCV_TEST_TIME_FACTOR must be a whole number, not $time_factor" >&2
    exit 1
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# The bound for a wait that takes up to SECONDS on a quiet machine.
bound() { echo $(($1 * time_factor)); }

now_ms() {
    local now=${EPOCHREALTIME/[.,]/}
    echo $((now / 1000))
}

# Runs COMMAND every tenth of a second until it succeeds; fails naming WHAT once the bound for
# SECONDS has passed, and what the command last saw when it leaves that in `seen`.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$(($(now_ms) + $(bound "$seconds") * 1000))
    seen=
    until "$@"; do
        (($(now_ms) < deadline)) || fail "$what (after $(bound "$seconds") s${seen:+; last seen: $seen})"
        sleep 0.1
    done
}

painted_or_ended() { # err pid
    if grep -q '^junctioncv.chart.view: Chart1 ' "$1"; then
        window_status=painted
        return 0
    fi
    kill -0 "$2" 2>/dev/null && return 1
    wait "$2"
    window_status="ended with status $?"
}

# Runs the command (the program, maybe behind env) in the background until its main window has
# been painted (its first chart panel then writes the line of chart/TChart.h on standard
# error), then stops it. Sets `window_status` to "painted", or to "ended with status N" when it
# ended first. Its output goes to the files OUT and ERR.
run_until_painted() {
    local out=$1 err=$2 pid
    shift 2
    : >"$out"
    : >"$err" # before the program starts: no line of an earlier run may be taken for its own
    QT_LOGGING_RULES="junctioncv.chart.view.debug=true" "$@" >>"$out" 2>>"$err" &
    pid=$!
    wait_until 30 "the program's window was not painted: $(tail -3 "$err")" \
        painted_or_ended "$err" "$pid"
    if [[ $window_status == painted ]]; then
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    fi
}
