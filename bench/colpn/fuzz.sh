#!/usr/bin/env bash
# Builds the fuzz target of the colour-set definition parsers with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs it for a bounded time. Not part of
# the test suite.
# Usage: bench/colpn/fuzz.sh [seconds, default 60]
# Findings land in build-fuzz/colpn/ (crash-*, leak-*, timeout-*, oom-*); replay one with
# build-fuzz/colpn/fuzz_definitions <file>, or with the colpn_fuzz_definitions_replay program
# that scripts/bench builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz/colpn"

"$root/scripts/setup" --clang
mkdir -p "$out/obj"

# Only the parsers, colour sets, the registry and place multisets, and what they stand on; FuzzStubs.cpp stands in for the log, the message box
# and the net.
sources=(KR_CPN_ErrorSink.cpp KR_CPN_ColorSet.cpp KR_CPN_ColorSetClass.cpp KR_CPN_ColorProcessing.cpp
  KR_CPN_ColorProcessingTexts.cpp KR_CPN_ColorProcessingDecompose.cpp KR_CPN_PlaceMultiSet.cpp)
read -r -a wxflags <<<"$(wx-config --cxxflags)"
read -r -a wxlibs <<<"$(wx-config --libs base)"
# A limit of 20,000 colours per set keeps the many texts that reach the limit from slowing the
# search; the limit is enforced the same way at any size.
cxxflags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
  -DKR_CPN_MAX_COLORS=20000 -fno-sanitize-recover=undefined "${wxflags[@]}" -I"$root/src")

objects=()
for source in "${sources[@]}"; do
  object="$out/obj/${source%.cpp}.o"
  clang++ "${cxxflags[@]}" -c "$root/src/kr_ds/extensions/colpn/$source" -o "$object" &
  objects+=("$object")
done
clang++ "${cxxflags[@]}" -c "$root/bench/colpn/FuzzStubs.cpp" -o "$out/obj/FuzzStubs.o" &
objects+=("$out/obj/FuzzStubs.o")
wait
clang++ "${cxxflags[@]}" -fsanitize=fuzzer "$root/bench/colpn/fuzz_definitions.cpp" "${objects[@]}" \
  "${wxlibs[@]}" -pthread -o "$out/fuzz_definitions"

# Starting points: the first byte chooses the parser (see fuzz_definitions.cpp).
seeds="$out/seeds"
mkdir -p "$seeds"
n=0
while IFS='|' read -r kind text; do
  printf "\\x$(printf %02x "$kind")%s" "$text" >"$seeds/seed$((n++))"
done <<'SEEDS'
0|1-5,3
0|1-N,8
0|N -6
1|[a,b][1-3]
1|a8-b1
1|01-03
1|x,_8-_6-a1
2|red, green,blue
3|Idx[1-N]
4|A, B ,C
5|x, y z,,w
6|Place_1 _p
7|false , true
8|[1-3] [7]
10|[1,2][3-N]
11|1-3 {x>1}
12|3, 10 ,7
13|1 - N
14|a, b c
15|a1 - a5
16|(1,a),2|P,1
17|1-3|[a,b][1-2]|2|(1,a1)
17|5,1|x|5|((1,x),x,1)
SEEDS

corpus="$out/corpus"
mkdir -p "$corpus"
echo "== fuzz_definitions for ${seconds}s"
cd "$out"
ASAN_OPTIONS=detect_leaks=1 ./fuzz_definitions -max_total_time="$seconds" -max_len=4096 \
  -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$corpus" "$seeds"
