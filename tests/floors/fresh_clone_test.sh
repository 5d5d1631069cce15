#!/usr/bin/env bash
# A fresh clone reads its own test files: the committed project is cloned into an empty folder of
# its own (nothing beside it, no KORVEL_TESTDATA), the test binary of the utility library is built
# there (the compiler cache keeps that to a few units), and its suites over the outside contest
# models pass there without a skipped test. With one listed model taken out of the clone, the
# suite that reads every model fails and names the missing file.
# Usage: fresh_clone_test.sh <source folder>
set -uo pipefail
source_dir=$1
jobs=${KORVEL_JOBS:-2}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

clone="$tmp/korvel"
git clone --quiet --no-hardlinks "$source_dir" "$clone" || fail "git clone of $source_dir"
[ ! -e "$tmp/shared" ] || fail "$tmp/shared exists beside the clone"
echo "cloned $(git -C "$clone" rev-parse --short HEAD) into $clone"

# The build environment a user's scripts/test sets up, for the clone; the test binaries then find
# the test files by their own default.
(
  unset root KORVEL_TESTDATA
  source "$clone/scripts/env.sh"
  unset KORVEL_TESTDATA
  cd "$clone" || exit 1
  timeout 300 cmake -S . -B build -G Ninja -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DKORVEL_BUILD_BENCH=OFF >"$tmp/configure.log" 2>&1 || { tail -20 "$tmp/configure.log"; exit 1; }
  timeout 600 cmake --build build --target test_zelk -j "$jobs" >"$tmp/build.log" 2>&1 || { tail -40 "$tmp/build.log"; exit 1; }
) || fail "the clone does not configure and build test_zelk"

run_suites() {
  (
    unset KORVEL_TESTDATA
    cd "$clone/build" && timeout 300 ctest --output-on-failure --timeout 240 -V -R "$1"
  ) >"$tmp/ctest.log" 2>&1
}

suites='^zelk\.(PnmlReader|UnfoldingModels)$'
run_suites "$suites" || { tail -60 "$tmp/ctest.log"; fail "the suites over the outside files fail in the clone"; }
grep -q "100% tests passed, 0 tests failed out of 2" "$tmp/ctest.log" || { tail -20 "$tmp/ctest.log"; fail "not both suites ran"; }
if grep -q "SKIPPED \]" "$tmp/ctest.log"; then
  grep "SKIPPED \]" "$tmp/ctest.log"
  fail "a test skipped in the clone"
fi

lost=Dekker-010-PT.pnml
rm "$clone/tests/data/outside/pnml/$lost"
run_suites '^zelk\.PnmlReader$' && fail "the suite passes with $lost missing"
grep -q "$clone/tests/data/outside/pnml/$lost" "$tmp/ctest.log" || { tail -30 "$tmp/ctest.log"; fail "the failure does not name $lost"; }
echo "ok"
