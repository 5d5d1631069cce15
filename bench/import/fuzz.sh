#!/usr/bin/env bash
# Builds the fuzz target of the PED import with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it for a bounded time. Not part of the test suite.
# The import is compiled for the fuzzer; the model it builds into comes from the program's
# library of the build folder (KORVEL_BUILD_DIR, default build/), made first when missing.
# Usage: bench/import/fuzz.sh [seconds, default 60]
# Findings land in build-fuzz/ped/ (crash-*, leak-*, timeout-*); replay one with
# build-fuzz/ped/fuzz_ped <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz/ped"
build=${KORVEL_BUILD_DIR:-$root/build}

"$root/scripts/setup" --clang
source "$root/bench/support/fuzz_build.sh"
# The library as the sources stand (nothing to do after a build).
source "$root/scripts/env.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
fi
cmake --build "$build" --target korvel >/dev/null

mkdir -p "$out"
read -r -a wxflags <<<"$(wx-config --cxxflags)"
read -r -a wxlibs <<<"$(wx-config --libs std,xml)"
cxxflags=(-std=c++17 "${fuzz_opt[@]}" -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
  -DNDEBUG "${wxflags[@]}" -I"$root/src" -I"$root/src/zelk_util")
for include in steering/include platform/ogl/include platform/chart/include platform/sound/include platform/krsim/include; do
  cxxflags+=(-I"$root/src/$include")
done
clang++ "${cxxflags[@]}" "$root/bench/import/fuzz_ped.cpp" "$root/src/import/drawing/KR_ImportPED.cpp" \
  -L"$build/src" -Wl,-rpath,"$build/src" -lkorvel "${wxlibs[@]}" -pthread -o "$out/fuzz_ped"

# Starting points: a small net of every kind of block, and a number that a plain place takes
# first and a logic place of the same name then.
mkdir -p "$out/seeds"
printf '%s' '# PED V4.3 petri net
P { 1
  p "p1" 0 2 0 [x] 0
  "a comment"
  M 0 I 1 N 0 100 100 120 90 120 110
}
T { 2
  t "t1" 0 0 [x] 0 0
  M 0 I 1 N 0 200 100 220 90 220 110 0
}
A { 3
  a 1 0 [x] 0 0
  M 0 I 1 N 0 P 1 I 1 N 0 T 2 I 1 N 0 0 0 0 0 1 1
}
C { 4
  N 0 300 300
  "    a note"
}
' >"$out/seeds/small.ped"
printf '%s' '# PED V4.3 petri net
P { 1
  p "shared" 0 1 0 [x] 1
}
P { 2
  p "shared" 0 1 0 [x] 0
}
P { 2
  p "shared" 0 1 0 [x] 1
}
' >"$out/seeds/logic.ped"

# The toolkit needs a display; without one, a private X server.
xvfb_pid=""
cleanup() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 30 display_number <"$fifo" || { echo "fuzz: the X server did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=":$display_number"
fi
export NO_AT_BRIDGE=1

mkdir -p "$out/corpus"
echo "== fuzz_ped for ${seconds}s"
cd "$out"
# What the toolkit keeps until the end is no leak of the import's: leaks are not looked for.
ASAN_OPTIONS=detect_leaks=0 ./fuzz_ped -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 -timeout=20 \
  -print_final_stats=1 "$out/corpus" "$out/seeds"
