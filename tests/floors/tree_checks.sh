# Sourced by the tests of the source checks: runs the check ($check) on small trees made below
# $tmp and counts the runs whose exit code or output differ from what is expected.
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
expect() {  # expect <name> <exit code> <text the output must hold>
  local name=$1 code=$2 text=$3 out rc
  out=$("$check" "$tmp/$name" 2>&1)
  rc=$?
  if [ "$rc" -ne "$code" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAILED $name: exit $rc (wanted $code), output:"
    echo "$out"
    failures=$((failures + 1))
  fi
}
