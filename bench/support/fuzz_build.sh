# Sourced by the fuzz scripts: builds one libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer against wxBase. KORVEL_FUZZ_OPT replaces the debugging and
# optimisation options (default "-g -O1"): fuzz_opt holds them, here and for the scripts that
# compile on their own.
# fuzz_build OUT TARGET_SOURCE BINARY SOURCE... compiles the sources (relative to $root) in
# parallel into OUT/obj and links TARGET_SOURCE with them into OUT/BINARY.
read -r -a fuzz_opt <<<"${KORVEL_FUZZ_OPT:--g -O1}"

fuzz_build() {
  local out=$1 target=$2 binary=$3
  shift 3
  mkdir -p "$out/obj"
  local wxflags wxlibs
  read -r -a wxflags <<<"$(wx-config --cxxflags base)"
  read -r -a wxlibs <<<"$(wx-config --libs base)"
  local cxxflags=(-std=c++17 "${fuzz_opt[@]}" -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined "${wxflags[@]}" -I"$root/src" -I"$root/src/zelk_util")
  local objects=() source object
  for source in "$@"; do
    object="$out/obj/${source//\//_}.o"
    clang++ "${cxxflags[@]}" -c "$root/$source" -o "$object" &
    objects+=("$object")
  done
  wait
  clang++ "${cxxflags[@]}" -fsanitize=fuzzer "$root/$target" "${objects[@]}" "${wxlibs[@]}" -pthread -o "$out/$binary"
}
