#!/usr/bin/env bash
# Builds the fuzz target of the SMART query files with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for a bounded time. Not part of the test suite.
# Usage: bench/export/fuzz.sh [seconds, default 60]
# Findings land in build-fuzz/smart/ (crash-*, leak-*, timeout-*); replay one with
# build-fuzz/smart/fuzz_smart_queries <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz/smart"

"$root/scripts/setup" --clang
source "$root/bench/support/fuzz_build.sh"

# The two checkers, their parser and what they need of the core.
sources=(src/export/smart/KR_CTL_SMART.cpp src/export/smart/KR_IL_SMART.cpp src/export/smart/KR_SMARTQuery.cpp src/export/smart/KR_Parser.cpp)
fuzz_build "$out" bench/export/fuzz_smart_queries.cpp fuzz_smart_queries "${sources[@]}"

# Well-formed starting points: a CTL file of two statements, and an interval-logic file.
mkdir -p "$out/seeds"
printf '%s' '// reachability
EF p1 > 0 & AG (q < 3 | !p2 = 1);
A [p1 > 1 U q >= 2] -> E [p2 = 0 U p1 = 0];
' >"$out/seeds/queries.ctl"
printf '%s' '// first condition
p1 > 2 & (q = 0 | !(p2 < 1))
' >"$out/seeds/condition.il"

mkdir -p "$out/corpus"
echo "== fuzz_smart_queries for ${seconds}s"
cd "$out"
ASAN_OPTIONS=detect_leaks=1 ./fuzz_smart_queries -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
  -timeout=20 -print_final_stats=1 "$out/corpus" "$out/seeds"
