# Shared build environment: ccache outside the checkout, hits across clones in other folders.
root=${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# Precompiled headers are never taken from the cache: a header made in another folder could
# carry that folder's view of its files, and the compiler then reads a header twice.
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
export KORVEL_TESTDATA=${KORVEL_TESTDATA:-$root/tests/data/outside}
