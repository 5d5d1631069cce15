#!/usr/bin/env bash
# scripts/check-netclass-names on small trees: a class-name constant or literal outside the
# class definitions, flag rows, registration and name constants fails the check with its file
# and line; those places and comments pass. With a second argument, the real tree is checked too.
set -uo pipefail
check=$1
source "$(dirname "$0")/tree_checks.sh"
tree() {
  mkdir -p "$tmp/$1/src/kr_core" "$tmp/$1/src/kr_ds/netclasses" "$tmp/$1/src/kr_gui/mdi"
  printf 'const wxString KR_DS_PN_CLASS = wxT("Petri Net");\nconst wxString KR_DS_COLSPN_CLASS = wxT("Colored Stochastic Petri Net");\n' \
    >"$tmp/$1/src/kr_core/kr_defines.cpp"
  printf '{KR_DS_PN_CLASS, Animation},\n' >"$tmp/$1/src/kr_ds/netclasses/KR_DS_NetclassFlags.cpp"
  printf 'KR_DS_SimplePed::KR_DS_SimplePed() : KR_DS_SimplePed(KR_DS_PN_CLASS) {}\n' \
    >"$tmp/$1/src/kr_ds/netclasses/KR_DS_SimplePed.cpp"
  printf 'Make<KR_DS_SimplePed>,\n' >"$tmp/$1/src/kr_core/KR_CoreNetclasses.cpp"
}

tree clean
printf '// Unlike a "Petri Net", KR_DS_COLSPN_CLASS nets unfold.\nbool b = f.m_bColored;\nwxString s = wxT("Petri Nets");\n' \
  >"$tmp/clean/src/kr_gui/mdi/A.cpp"
expect clean 0 "no net class is told by its name"

tree constant
printf '#include "x.h"\nif (l_sName == KR_DS_COLSPN_CLASS) return;\n' >"$tmp/constant/src/kr_gui/mdi/B.cpp"
expect constant 1 "src/kr_gui/mdi/B.cpp:2:if (l_sName == KR_DS_COLSPN_CLASS) return;"

tree literal
printf 'bool l_b = l_sNet == wxT("Colored Stochastic Petri Net");\n' >"$tmp/literal/src/kr_core/R.cpp"
expect literal 1 "src/kr_core/R.cpp:1:"

status=$((failures > 0))
if [ $# -ge 2 ]; then "$check" "$2" || status=1; fi
exit $status
