#!/usr/bin/env bash
# Start-up through scripts/run against the program started directly: the time from the start of
# the command to the main window mapped on the screen, in interleaved pairs (direct, then
# scripts/run), on a private X server without a window manager. Prints each pair and the median
# of the ratios scripts/run / direct. The build must be complete (scripts/test or scripts/run
# once); a run that has to build first is no start-up and is not what this measures.
# Usage: bench/start/run_start.sh [pairs] [net file]   (default: 6 pairs, no net)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
pairs=${1:-6}
net=${2:-}
program="$root/build/src/Korvel"
[ -x "$program" ] || { echo "run_start: $program is not built" >&2; exit 1; }
command -v xwininfo >/dev/null || { echo "run_start: xwininfo (x11-utils) is missing" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fifo="$tmp/display"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 30 display_number <"$fifo" || { echo "run_start: the X server did not start" >&2; exit 1; }
export DISPLAY=":$display_number" NO_AT_BRIDGE=1
# Both starts share one private home, so that the options file is the same for both.
export HOME="$tmp/home"
mkdir -p "$HOME"
args=()
[ -n "$net" ] && args+=("$net")

now() { date +%s.%N; }
# Seconds from the start of the command until a top-level window named "Korvel ..." is viewable.
time_to_window() {
  local start pid id="" seconds
  start=$(now)
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 6000); do
    id=$(xwininfo -root -children 2>/dev/null | awk '/"Korvel[^"]*"/ { print $1; exit }')
    if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; then break; fi
    id=""
    sleep 0.005
  done
  seconds=$(echo "$(now) - $start" | bc -l)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The program's own children (the log window's, if any) go with it.
  [ -n "$id" ] || { echo "run_start: no main window within 30 s" >&2; exit 1; }
  printf '%.3f\n' "$seconds"
}

# One start of each first, not counted: the files are in the page cache afterwards for both.
time_to_window "$program" "${args[@]}" >/dev/null
time_to_window "$root/scripts/run" "${args[@]}" >/dev/null
ratios=()
for i in $(seq 1 "$pairs"); do
  direct=$(time_to_window "$program" "${args[@]}")
  run=$(time_to_window "$root/scripts/run" "${args[@]}")
  ratio=$(echo "$run / $direct" | bc -l)
  ratios+=("$ratio")
  printf 'pair %d: direct %.3f s, scripts/run %.3f s, ratio %.2f\n' "$i" "$direct" "$run" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END {
  m = (NR % 2) ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
  printf "median ratio scripts/run / direct: %.2f (min %.2f, max %.2f, %d pairs)\n", m, r[1], r[NR], NR }'
