#!/usr/bin/env bash
# Every fuzz script builds its targets and runs them for a moment: a script whose list of sources
# has fallen behind the code fails here, not on the day someone wants to fuzz.
set -uo pipefail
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
