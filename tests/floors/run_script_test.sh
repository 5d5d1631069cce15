#!/usr/bin/env bash
# scripts/run on a checkout of its own whose program only writes down where it runs and what it
# was given: started from another folder with a relative name, the program runs in that folder
# and gets the name as typed; once set up, a start builds what changed without set-up or
# configuration, a start with nothing changed (also after scripts/test) starts at once, and a
# changed set-up or a failed build takes the whole way again.
set -uo pipefail
run=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

clone="$tmp/clone with space"
mkdir -p "$clone/scripts" "$tmp/nets"
cp "$run" "$clone/scripts/run"
cp "$(dirname "$run")/env.sh" "$clone/scripts/env.sh"
# The set-up only says that it ran.
printf '#!/usr/bin/env bash\ntouch "%s/setup-ran"\n' "$tmp" >"$clone/scripts/setup"
chmod +x "$clone/scripts/setup"
cat >"$clone/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(stand_in NONE)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/src/Korvel
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/program.sh ${CMAKE_BINARY_DIR}/src/Korvel
  DEPENDS ${CMAKE_SOURCE_DIR}/program.sh)
add_custom_target(Korvel ALL DEPENDS ${CMAKE_BINARY_DIR}/src/Korvel)
EOF
program() {  # program <tag>: the stand-in writes its tag, its folder and its arguments
  printf '#!/usr/bin/env bash\n{ echo %s; pwd; printf "%%s\\n" "$@"; } >"%s/started"\n' "$1" "$tmp" \
    >"$clone/program.sh"
  chmod +x "$clone/program.sh"
}
start() {  # start <name...>: scripts/run from the folder of the nets, with a display named
  rm -f "$tmp/setup-ran" "$tmp/started"
  (cd "$tmp/nets" && DISPLAY=:99 "$clone/scripts/run" "$@" >"$tmp/out" 2>&1) || {
    fail "scripts/run ended with an error:"
    cat "$tmp/out"
  }
}
expect_started() {  # expect_started <tag> <arguments...>
  local want
  want=$(printf '%s\n' "$1" "$tmp/nets" "${@:2}")
  [ "$(cat "$tmp/started" 2>/dev/null)" = "$want" ] ||
    fail "the program was started as '$(cat "$tmp/started" 2>/dev/null)', wanted '$want'"
}

program first
start mine.pn "sub dir/other.pn"
[ -e "$tmp/setup-ran" ] || fail "a first start did not run the set-up"
expect_started first mine.pn "sub dir/other.pn"

start mine.pn
[ -e "$tmp/setup-ran" ] && fail "a start with a complete build ran the set-up"
expect_started first mine.pn

sleep 1  # later time stamps than the build's
program second
start mine.pn
[ -e "$tmp/setup-ran" ] && fail "a changed source ran the set-up"
expect_started second mine.pn

# A changed set-up runs again (it may install what the build now needs).
touch "$clone/scripts/setup"
start mine.pn
[ -e "$tmp/setup-ran" ] || fail "a changed set-up did not run"
expect_started second mine.pn

# A build that fails the short way (here: ninja's file is broken) is set up and configured anew.
echo "this is no ninja file" >"$clone/build/build.ninja"
start mine.pn
[ -e "$tmp/setup-ran" ] || fail "a failed build did not take the whole way"
expect_started second mine.pn

# A build that scripts/test completed leaves the marks scripts/run trusts: the next start sets
# nothing up and does not even ask ninja (a stand-in in front of the real one says if it is).
grep -q 'touch "$build/.setup-done" "$build/.program-built"' "$(dirname "$run")/test" ||
  fail "scripts/test does not leave the marks of a complete build"
mkdir -p "$tmp/bin"
printf '#!/usr/bin/env bash\ntouch "%s/ninja-ran"\nexec "%s" "$@"\n' "$tmp" "$(command -v ninja)" >"$tmp/bin/ninja"
chmod +x "$tmp/bin/ninja"
sleep 1
touch "$clone/build/.setup-done" "$clone/build/.program-built"
# The tests then make build folders of their own beside it (the fuzz scripts' build-fuzz/).
sleep 1
mkdir -p "$clone/build-fuzz/colpn"
rm -f "$tmp/ninja-ran"
PATH="$tmp/bin:$PATH" start mine.pn
[ -e "$tmp/setup-ran" ] && fail "a start after a complete build of scripts/test ran the set-up"
[ -e "$tmp/ninja-ran" ] && fail "a start after a complete build asked ninja"
expect_started second mine.pn
# A changed source is built as before.
sleep 1
program third
rm -f "$tmp/ninja-ran"
PATH="$tmp/bin:$PATH" start mine.pn
[ -e "$tmp/ninja-ran" ] || fail "a changed source did not ask ninja"
expect_started third mine.pn

# Without a display nothing is started, and the user is told how to give one.
rm -f "$tmp/started"
(cd "$tmp/nets" && env -u DISPLAY -u WAYLAND_DISPLAY "$clone/scripts/run" mine.pn >"$tmp/out" 2>&1)
rc=$?
[ "$rc" -eq 1 ] || fail "without a display scripts/run ended with $rc"
grep -q "xvfb-run -a scripts/run" "$tmp/out" || fail "without a display: $(cat "$tmp/out")"
[ -e "$tmp/started" ] && fail "the program was started without a display"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "scripts/run: every case as expected"
