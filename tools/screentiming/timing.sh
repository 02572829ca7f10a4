# Helpers to time the program on a display from outside: source this, then for each step
#   gw_start TIMEOUT_MS QUIET_MS; t0=$(now); xdotool ...; gw_result $t0
# prints the ms from t0 to the last change of at least 200 pixels, and every change as ms(pixels).
# Send keys to the window that has the focus (xdotool key ...): "windowactivate --sync" on a window
# that is already active waits about 15 s for an activation that never comes, and counts it.
TIMING_DIR=${TIMING_DIR:-/tmp/screentiming}
GRABWATCH=${GRABWATCH:-$TIMING_DIR/grabwatch}
mkdir -p "$TIMING_DIR"
[ -x "$GRABWATCH" ] || cc -O2 -o "$GRABWATCH" "$(dirname "${BASH_SOURCE[0]}")/grabwatch.c" -lX11
now() { date +%s%3N; }
gw_start() { "$GRABWATCH" "$1" "$2" "${3:-200}" > "$TIMING_DIR/gw.log" & GW=$!; sleep 0.4; }
gw_result() {
    wait $GW
    awk -v t0="$1" -v m="${2:-200}" '/^change/ { if ($3 >= m) last = $2; s = s sprintf(" %d(%d)", $2 - t0, $3) }
        END { if (last == "") printf "no change  [changes:%s]\n", s; else printf "%d ms  [changes:%s]\n", last - t0, s }' "$TIMING_DIR/gw.log"
}
# pennox on FILE with its own HOME, the trace lines stamped with wall-clock ms in trace.log
launch() {
    ( HOME=$2 PENNOX_HOME=$2 PENNOX_TODAY=${PENNOX_TODAY:-2026-12-30} PENNOX_TRACE=1 "${PENNOX:-build/bin/pennox}" "$1" 2>"$TIMING_DIR/pennox.err" |
        while IFS= read -r l; do echo "$(date +%s%3N) $l"; done > "$TIMING_DIR/trace.log" ) &
}
