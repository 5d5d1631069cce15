#!/usr/bin/env bash
# Builds the fuzz targets of the steering decoders with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time. Not part of the test suite.
# Usage: bench/steering/fuzz.sh [seconds per target, default 60]
# Findings land in build-fuzz/steering/ (crash-*, leak-*, timeout-*); replay one with
# build-fuzz/steering/fuzz_<target> <file>.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
out="$root/build-fuzz/steering"

"$root/scripts/setup" --clang
source "$root/bench/support/fuzz_build.sh"
mkdir -p "$out/obj"

# The library's sources, as its CMakeLists.txt lists them.
mapfile -t sources < <(sed -n 's|^  \([A-Za-z_/]*\.cpp\)$|\1|p' "$root/src/steering/CMakeLists.txt")
read -r -a wxflags <<<"$(wx-config --cxxflags base,net)"
read -r -a wxlibs <<<"$(wx-config --libs base,net)"
# A limit of 4 MiB per value keeps the many announced sizes near the limit from slowing the search.
cxxflags=(-std=c++17 "${fuzz_opt[@]}" -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
  -DKRSA_MAX_VALUE_SIZE=4194304
  -fno-sanitize-recover=undefined "${wxflags[@]}" -I"$root/src/steering/include")

objects=()
for source in "${sources[@]}"; do
  object="$out/obj/${source//\//_}.o"
  clang++ "${cxxflags[@]}" -c "$root/src/steering/$source" -o "$object" &
  objects+=("$object")
done
wait
for target in packed frames; do
  clang++ "${cxxflags[@]}" -fsanitize=fuzzer "$root/bench/steering/fuzz_$target.cpp" "${objects[@]}" \
    "${wxlibs[@]}" -lz -pthread -o "$out/fuzz_$target"
done

# Well-formed starting points for both targets (first byte: the class or the decoder).
python3 - "$out/seeds_packed" "$out/seeds_frames" <<'PY'
import os, struct, sys, zlib
packed, frames = sys.argv[1], sys.argv[2]
for d in (packed, frames):
    os.makedirs(d, exist_ok=True)
u32 = lambda n: struct.pack('<I', n)
u64 = lambda n: struct.pack('<Q', n)
f64 = lambda n: struct.pack('<d', n)
def text(s):
    b = s.encode()
    return u32(len(b)) + b
curve = text('c') + u32(1) + u32(7) + b'\x01' + u32(3)     # NAME, POINTS, SHOW, TYPE
arcs = u32(2) + u32(1) + u64(3) + u32(0) + u32(1) + u32(2) + f64(1.5) + u32(0) + u32(0) * 4
blanks = [text('x'), u32(1), u32(2), u64(3), u64(4), f64(5), b'\x01', u32(1) + f64(0.5),
          u32(2) + u32(1) + u32(2), u32(1) + u64(9), u32(2) + text('a') + text(''),
          u32(1) + curve, u32(1) + u64(1) + u64(2), curve, arcs, b'']
for kind, form in enumerate(blanks):
    open(os.path.join(packed, 'kind%02d' % kind), 'wb').write(bytes([kind]) + form)
def framed(value):
    if len(value) <= 100:
        return value
    stream = zlib.compress(value)
    return u64(len(stream)) + stream
seeds = {
    'value101': bytes([45]) + framed(b'v' * 101),
    'string': bytes([1]) + framed(u64(6)) + framed('h\u00e9llo'.encode()),
    'texts': bytes([2]) + u32(2) + u64(2) + struct.pack('<hh', 2, 0) + b'ab',
    'matrix': bytes([3]) + u64(2) + u64(2) + framed(f64(1) + f64(2) + f64(3) + f64(4)),
    'array': bytes([4]) + u64(20) + framed(f64(0.25) * 20),
    'record': bytes([5]) + framed(u64(len(b''.join(blanks)))) + framed(b''.join(blanks)),
    'block': bytes([6]) + u64(3) + b'abc',
}
for name, data in seeds.items():
    open(os.path.join(frames, name), 'wb').write(data)
PY

status=0
for target in packed frames; do
  corpus="$out/corpus_$target"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  (cd "$out" && ASAN_OPTIONS=detect_leaks=1 "./fuzz_$target" -max_total_time="$seconds" \
    -max_len=65536 -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 "$corpus" "$out/seeds_$target") ||
    status=1
done
exit $status
