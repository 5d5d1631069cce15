#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed program and steering
# server: every library they need is found (ldd), the server listens, and the program starts on
# an X display (Xvfb when none is set) and stays up until it is ended.
# Arguments: the cmake program and the build folder.
set -euo pipefail
cmake=$1
build=$2
prefix=$(mktemp -d)
home=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$prefix" "$home"
}
trap cleanup EXIT
fail() { echo "install test: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
for f in bin/Korvel bin/korvel_steering_server lib/libkorvel.so lib/libKRSA_SteeringAPI.so; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
# Nothing installed may point back into the build.
for f in bin/Korvel bin/korvel_steering_server lib/libkorvel.so lib/libKRSA_SteeringAPI.so; do
  if readelf -d "$prefix/$f" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then fail "$f looks for libraries in the build"; fi
done
for f in bin/Korvel bin/korvel_steering_server; do
  out=$(ldd "$prefix/$f")
  if grep -q "not found" <<<"$out"; then fail "$f misses libraries: $(grep 'not found' <<<"$out" | tr -s ' \t' ' ')"; fi
  for lib in libkorvel.so libKRSA_SteeringAPI.so; do
    if [ "$f" = bin/korvel_steering_server ] && [ "$lib" = libkorvel.so ]; then continue; fi
    grep -q "$lib => $prefix/bin/../lib/$lib" <<<"$out" || fail "$f does not take $lib from the prefix: $out"
  done
done

# The installed server listens.
out_file="$home/server.out"
"$prefix/bin/korvel_steering_server" --port 0 >"$out_file" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q "^listening on" "$out_file" && break; sleep 0.1; done
grep -q "^listening on 127.0.0.1:" "$out_file" || fail "the installed server does not listen: $(cat "$out_file")"

# The installed program starts, with a home of its own for its configuration.
run_x=()
if [ -z "${DISPLAY:-}" ]; then run_x=(xvfb-run -a); fi
export HOME="$home" XDG_CONFIG_HOME="$home/.config" NO_AT_BRIDGE=1
"${run_x[@]}" "$prefix/bin/Korvel" >"$home/korvel.out" 2>&1 &
korvel=$!
pids+=($korvel)
sleep 3
kill -0 "$korvel" 2>/dev/null || { wait "$korvel" || true; fail "the installed program ended at once: $(cat "$home/korvel.out")"; }
echo "install test: installed into $prefix; the program and the server run"
