#!/usr/bin/env bash
# Builds the fuzz target of the unfolding file reader with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, and runs it for a bounded time. Not part of the test suite.
# Usage: bench/ds/fuzz.sh [seconds, default 60]
# Findings land in build-fuzz/ufd/ (crash-*, leak-*, timeout-*); replay one with
# build-fuzz/ufd/fuzz_ufd <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz/ufd"

"$root/scripts/setup" --clang
source "$root/bench/support/fuzz_build.sh"

# The reader and what it needs of the model floor: the natural order of the keys and the node
# class names.
sources=(src/kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFileReader.cpp src/kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.cpp
  src/zelk_util/zelk/misc/Alphanum.cpp src/kr_core/kr_defines.cpp)
fuzz_build "$out" bench/ds/fuzz_ufd.cpp fuzz_ufd "${sources[@]}"

# Well-formed starting points: a small unfolding of every kind of block, and an older file.
mkdir -p "$out/seeds"
printf '%s' '\beginnet{n}

\place 
\name{p} 
\color{1}\nodetype{Place}\colorset{N}\isolated{0}\init{2}\init{0}
\color{a \{b\}}\nodetype{Place}\colorset{N}\isolated{1}\init{1}

\place 
\name{c} 
\color{x}\nodetype{Place, Continuous}\colorset{E}\isolated{0}\init{1e-07}

\transition 
\name{t} 
\binding{1}\nodetype{Transition}\animationname{t(x=1)}\function{MassAction(2)}
\inputarc 
\coloredplacename{p}\placecolor{1}\arctypedc{Place}\arctypespecial{Edge}\multiplicity{2}
\outputarc 
\coloredplacename{c}\placecolor{x}\arctypedc{Place, Continuous}\arctypespecial{Read Edge}\multiplicity{0.5}\multiplicitytext{p_1\\2}

\transition 
\name{u} 
\binding{a_b}\nodetype{Immediate Transition}\animationname{u}\function{1}

\endnet
' >"$out/seeds/small.ufd"
printf '%s' '\beginnet{old}
\transition \name{t} \binding{1}\nodetype{Transition, Continuous}\animationname{t}\function{1}
\inputarc \coloredplacename{c}\placecolor{1}\arctypedc{Place, Continuous}\arctypespecial{Edge}\multiplicity{2.500000}
\endnet
' >"$out/seeds/older.ufd"

mkdir -p "$out/corpus"
echo "== fuzz_ufd for ${seconds}s"
cd "$out"
ASAN_OPTIONS=detect_leaks=1 ./fuzz_ufd -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -timeout=20 \
  -print_final_stats=1 "$out/corpus" "$out/seeds"
