#!/usr/bin/env bash
# Builds the fuzz targets of the colour-set definition parsers and of the coloured inscription
# language (parse, check, evaluate) with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time. Not part of the test suite.
# Usage: bench/colpn/fuzz.sh [seconds per target, default 60]
# Findings land in build-fuzz/colpn/ (crash-*, leak-*, timeout-*, oom-*); replay one with
# build-fuzz/colpn/fuzz_definitions <file> (or fuzz_expressions), or with the
# colpn_fuzz_definitions_replay / colpn_fuzz_expressions_replay programs that scripts/bench builds.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz/colpn"

"$root/scripts/setup" --clang
source "$root/bench/support/fuzz_build.sh"
mkdir -p "$out/obj"

# Only the parsers, colour sets, the registry and place multisets, and what they stand on; FuzzStubs.cpp stands in for the log, the message box
# and the net.
sources=(declarations/KR_CPN_ErrorSink.cpp declarations/KR_CPN_ColorSet.cpp declarations/KR_CPN_ColorSetClass.cpp binding/KR_CPN_ColorProcessing.cpp
  binding/KR_CPN_ColorProcessingTexts.cpp binding/KR_CPN_ColorProcessingDecompose.cpp declarations/KR_CPN_PlaceMultiSet.cpp
  declarations/KR_CPN_ParseNode.cpp declarations/KR_CPN_NodeFactory.cpp declarations/KR_CPN_Parse_Context.cpp declarations/KR_CPN_Driver.cpp
  declarations/KR_CPN_NodeCheck.cpp declarations/KR_CPN_NodeVariable.cpp declarations/KR_CPN_NodeEvaluate.cpp declarations/KR_CPN_NodeFunction.cpp
  declarations/KR_CPN_NodeColour.cpp declarations/KR_CPN_NodeBuiltin.cpp declarations/KR_CPN_ColorList.cpp)
# The grammar and the scanner of the inscription language, generated as the build does.
gen="$out/gen"
mkdir -p "$gen"
bison -Wall -Wno-conflicts-sr -Wno-conflicts-rr --defines="$gen/KR_CPN_Grammar.hpp" -o "$gen/KR_CPN_Grammar.cpp" \
  "$root/src/kr_ds/extensions/colpn/declarations/KR_CPN_Grammar.yy"
flex -o "$gen/KR_CPN_Scanner.cpp" "$root/src/kr_ds/extensions/colpn/declarations/KR_CPN_Scanner.ll"
read -r -a wxflags <<<"$(wx-config --cxxflags)"
read -r -a wxlibs <<<"$(wx-config --libs base)"
# A limit of 20,000 colours per set keeps the many texts that reach the limit from slowing the
# search; the limit is enforced the same way at any size.
cxxflags=(-std=c++17 "${fuzz_opt[@]}" -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
  -DKR_CPN_MAX_COLORS=20000 -fno-sanitize-recover=undefined "${wxflags[@]}" -I"$root/src" -I"$gen")

objects=()
for source in "${sources[@]}"; do
  object="$out/obj/$(basename "${source%.cpp}").o"
  clang++ "${cxxflags[@]}" -c "$root/src/kr_ds/extensions/colpn/$source" -o "$object" &
  objects+=("$object")
done
for generated in KR_CPN_Grammar KR_CPN_Scanner; do
  clang++ "${cxxflags[@]}" -Wno-unused-function -c "$gen/$generated.cpp" -o "$out/obj/$generated.o" &
  objects+=("$out/obj/$generated.o")
done
clang++ "${cxxflags[@]}" -c "$root/bench/colpn/FuzzStubs.cpp" -o "$out/obj/FuzzStubs.o" &
objects+=("$out/obj/FuzzStubs.o")
wait
for target in definitions expressions; do
  clang++ "${cxxflags[@]}" -fsanitize=fuzzer "$root/bench/colpn/fuzz_$target.cpp" "${objects[@]}" \
    "${wxlibs[@]}" -pthread -o "$out/fuzz_$target"
done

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

# Starting points of the inscription language: one text per line.
expression_seeds="$out/seeds_expressions"
mkdir -p "$expression_seeds"
n=0
while IFS= read -r text; do
  printf "%s" "$text" >"$expression_seeds/seed$((n++))"
done <<'SEEDS'
3`a ++ 2`a ++ 1`b
[x>1] 2`a ++ e
x+1`a
(x,a) ++ 2`(1,b)
f(x)*2 = N & !(e = a)
x/(x-3) % 2 ^ 3
"s"+"s"
x:1:2; y[1] @z -w +v
(Q+1)*2`a ++ Q[((1,a))]`b ++ 2`a
SEEDS

cd "$out"
for target in definitions expressions; do
  corpus="$out/corpus"
  if [ "$target" = expressions ]; then corpus="$out/corpus_expressions"; fi
  mkdir -p "$corpus"
  target_seeds="$seeds"
  if [ "$target" = expressions ]; then target_seeds="$expression_seeds"; fi
  echo "== fuzz_$target for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 "./fuzz_$target" -max_total_time="$seconds" -max_len=4096 \
    -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 "$corpus" "$target_seeds"
done
