#!/usr/bin/env bash
# Every fuzz script builds its targets and runs them for a moment: a script whose list of sources
# has fallen behind the code fails here, not on the day someone wants to fuzz. The targets are
# built unoptimised and without debugging information: the sources and the link are what is
# checked, in about two thirds of the compiler's time.
set -uo pipefail
export KORVEL_FUZZ_OPT=${KORVEL_FUZZ_OPT:--O0}
root=$1
seconds=${2:-2}
status=0
for script in "$root"/bench/*/fuzz.sh; do
  name=${script#"$root/"}
  log=$(mktemp)
  if bash "$script" "$seconds" >"$log" 2>&1 && grep -q '^Done [0-9]* runs' "$log"; then
    echo "ok: $name"
  else
    echo "FAILED: $name (its last lines follow)"
    tail -n 20 "$log"
    status=1
  fi
  rm -f "$log"
done
exit $status
