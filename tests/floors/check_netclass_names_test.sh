#!/usr/bin/env bash
# scripts/check-netclass-names on small trees: a class-name constant or literal outside the
# class definitions, flag rows, registration and name constants fails the check with its file
# and line, and so does a name literal in another case where it is compared, a part of a class
# name tested or compared with a piece cut out anywhere, and an element class's name taken apart
# anywhere, also through a local that holds it; those places, the node and edge classes' own
# readings of their names and comments pass; code beside a comment fails, and so do the forms
# that span lines or statements (a name kept in a constant, a piece in a local, a regular
# expression, a comparison split over lines). With a second argument, the real tree is checked
# too.
set -uo pipefail
check=$1
source "$(dirname "$0")/tree_checks.sh"
tree() {
  mkdir -p "$tmp/$1/src/kr_core" "$tmp/$1/src/kr_ds/netclasses" "$tmp/$1/src/kr_gui/mdi"
  printf '%s\n' 'const wxString KR_DS_PN_CLASS = wxT("Petri Net");' \
    'const wxString KR_DS_SPN_CLASS = wxT("Stochastic Petri Net");' \
    'const wxString KR_DS_COLPN_CLASS = wxT("Colored Petri Net");' \
    'const wxString KR_DS_COLSPN_CLASS = wxT("Colored Stochastic Petri Net");' \
    'const wxString KR_DS_COARSE_PLACE = wxT("Coarse Place");' \
    'const wxString KR_DS_CONTINUOUS_PLACE = wxT("Place, Continuous");' \
    'const wxString KR_DS_DISCRETE_TRANS = wxT("Transition");' \
    'const wxString KR_DS_EDGE = wxT("Edge");' >"$tmp/$1/src/kr_core/kr_defines.cpp"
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

# Parts of class names, and code beside comments: one tree each, "<exit code>|<line of
# src/kr_gui/mdi/C.cpp>"; a failing run names the line.
cases=(
  '1|if (l_sNetclass.Contains(wxT("Colored"))) return;'
  '1|if (l_sKind.Contains(wxT("Colored"))) return;'
  '1|return l_sName.StartsWith(wxT("Stochastic"));'
  '1|bool l_b = p_pcGraph->GetNetclass()->GetName().StartsWith(wxT("Colored "));'
  '1|if (p_sNetclass.Lower().Find("stochastic") != wxNOT_FOUND) return;'
  '1|/* plain nets only */ if (l_sNetclass == KR_DS_PN_CLASS) return;'
  '1| * the end of a comment */ bool l_b = l_sName == wxT("Petri Net");'
  '1|if (l_sNet == KR_DS_PN_CLASS) Draw();  // plain nets'
  '1|wxString l_s = wxT("http://host/") + KR_DS_PN_CLASS;'
  '1|if (l_pcNode->GetClassName().Contains(wxT("Continuous"))) return;'
  '1|return p_pcNode->GetClassName() . StartsWith(KR_DS_PARAM) ? 1 : 0;'
  '0|if (KR_DS_Nodeclass::KindOf(l_pcNode) == KR_DS_NodeKind::Place) return;'
  '0|if (l_sName.Contains(wxT("Main"))) return;'
  '0|if (l_sNetclass.Find(wxT("::")) != wxNOT_FOUND) return;'
  '0|Draw();  // a "Petri Net" draws its arcs first, KR_DS_PN_CLASS too'
  '0|Draw(); /* KR_DS_COLSPN_CLASS */ Fill();'
  '0| * A Colored Stochastic Petri Net: KR_DS_COLSPN_CLASS, wxT("Petri Net").'
)
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  tree "part$n"
  printf '%s\n' "${c#*|}" >"$tmp/part$n/src/kr_gui/mdi/C.cpp"
  if [ "${c%%|*}" = 0 ]; then
    expect "part$n" 0 "no net class is told by its name"
  else
    expect "part$n" 1 "src/kr_gui/mdi/C.cpp:1:${c#*|}"
  fi
done

# A part of a class name counts in the graphics, the formats and the model's own code as in the
# windows, and so does an element class's name taken apart, through a local too; only the node
# and edge classes read their own names: "<exit code>|<file>|<line>".
cases=(
  '1|src/kr_gr/G.cpp|if (l_sKind.Contains(wxT("Colored"))) Fill();'
  '1|src/export/pt/E.cpp|bool l_b = l_sName.StartsWith(wxT("Stochastic"));'
  '1|src/import/sbml/I.cpp|if (l_sKind.Find(wxT("Petri")) != wxNOT_FOUND) return;'
  '1|src/kr_ds/tools/D.cpp|if (l_sKind.Contains(wxT("Colored"))) return;'
  '1|src/kr_ds/simulation/S.cpp|if (p_sNetclass.Lower() == wxT("stochastic petri net")) return;'
  '1|src/kr_core/K.cpp|bool l_b = l_sNet.IsSameAs(wxT("colored petri net"), false);'
  '1|src/kr_ds/tools/D.cpp|if (wxT("colored petri net") != l_sNet.Lower()) return;'
  '1|src/kr_ds/tools/D.cpp|if (l_sNet.Left(7) == wxT("Colored")) Fill();'
  '1|src/kr_ds/tools/D.cpp|if (l_sNet.BeforeFirst(wxT(" ")).IsSameAs(wxT("Colored"), false)) Fill();'
  '1|src/kr_ds/tools/D.cpp|return l_sNet.StartsWith(wxT("Col"));'
  '1|src/kr_ds/tools/D.cpp|if (l_pcSource->GetClassName().Contains(wxT("Transition"))) return;'
  '1|src/kr_core/P.cpp|if (l_bColoured && l_sNode.Contains(wxT("Place"))) Fill();'
  '1|src/kr_ds/attributes/A.cpp|if (!l_pcClass->GetName().Contains(wxT("Transition"))) continue;'
  '1|src/kr_gui/dialogs/C.cpp|if (m_sSourceClass.Contains(wxT("Edge"))) Convert();'
  '1|src/kr_core/V.cpp|if (l_sClass.Contains(wxT("Coarse"))) continue;'
  '1|src/kr_core/X.cpp|return l_pcPlaceClass->GetName().Contains(wxT("Continuous")) ? 1 : 0;'
  '0|src/kr_ds/KR_DS_Nodeclass.cpp|if (p_sClass.Contains(wxT("Place"))) return KR_DS_NodeKind::Place;'
  '0|src/kr_ds/KR_DS_Edgeclass.cpp|bool KR_DS_Edgeclass::IsArc() const { return GetName().Contains(wxT("Edge")); }'
  '0|src/kr_gui/mdi/M.cpp|                   "reachability graph"),'
  '0|src/kr_ds/tools/D.cpp|if (l_sOutputType == wxT("Colored")) Fill();'
  '0|src/kr_ds/tools/D.cpp|if (l_sFunction.Contains(wxT("ImmediateFiring("))) return;'
  '0|src/kr_ds/tools/D.cpp|if (l_sText.StartsWith(wxT("Co")) || l_sText.Contains(wxT("olo"))) return;'
  '0|src/kr_ds/tools/D.cpp|if (l_sText.Mid(1) == wxT("X0") || l_sText.Left(2).IsSameAs(wxT("p_"))) return;'
)
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  tree "floor$n"
  rest=${c#*|}
  file=${rest%%|*}
  mkdir -p "$(dirname "$tmp/floor$n/$file")"
  printf '%s\n' "${rest#*|}" >"$tmp/floor$n/$file"
  if [ "${c%%|*}" = 0 ]; then
    expect "floor$n" 0 "no net class is told by its name"
  else
    expect "floor$n" 1 "$file:1:${rest#*|}"
  fi
done

# Forms that span more than one line or one statement: a class name kept under a name in another
# case (a constant, a macro, in another file) and compared, a comparison or a part test split
# over lines, a piece of a name kept in a local and tested, a regular expression made of a name.
# "<exit code>|<file: text with \n>|..." and, refused, the file and line that must be named.
cases=(
  '1|src/kr_gui/mdi/K.h:static const wxString s_sColoured = wxT("colored petri net");\n|src/kr_gui/mdi/C.cpp:if (l_sNet.Lower() == s_sColoured) return;\n|src/kr_gui/mdi/C.cpp:1:'
  '1|src/kr_core/K.h:#define KIND_NAME "stochastic petri net"\n|src/kr_ds/tools/D.cpp:int f() {\n  return l_sNet.CmpNoCase(KIND_NAME);\n}\n|src/kr_ds/tools/D.cpp:2:'
  '1|src/kr_ds/tools/D.cpp:const wxString s_sKind(wxT("PETRI NET"));\nbool f() { return s_sKind.IsSameAs(l_sNet, false); }\n|src/kr_ds/tools/D.cpp:2:'
  '1|src/kr_gui/mdi/C.cpp:if (l_sNet.Lower() ==\n    wxT("colored petri net")) return;\n|src/kr_gui/mdi/C.cpp:1:'
  '1|src/kr_gui/mdi/C.cpp:if (l_sNet.IsSameAs(\n        "stochastic petri net", false))\n  return;\n|src/kr_gui/mdi/C.cpp:1:'
  '1|src/export/pt/E.cpp:bool l_b =\n    l_sName.StartsWith(\n        wxT("Stochastic"));\n|src/export/pt/E.cpp:2:'
  '1|src/kr_gr/G.cpp:if (l_sNet.Left(7)\n    == wxT("Colored")) Fill();\n|src/kr_gr/G.cpp:1:'
  '1|src/kr_gui/mdi/C.cpp:wxString l_sPiece = wxT("Colored");\nif (l_sNet.Contains(l_sPiece)) return;\n|src/kr_gui/mdi/C.cpp:2:'
  '1|src/kr_ds/tools/D.cpp:const wxString l_sStart(wxT("Stoch"));\nreturn l_sNet.Left(5) == l_sStart;\n|src/kr_ds/tools/D.cpp:2:'
  '1|src/kr_core/P.cpp:wxString l_sKind = wxT("Place");\nif (l_sNode.Find(l_sKind) != wxNOT_FOUND) Fill();\n|src/kr_core/P.cpp:2:'
  '1|src/kr_gui/mdi/C.cpp:wxRegEx l_cColoured(wxT("^Colored .* Net$"));\n|src/kr_gui/mdi/C.cpp:1:'
  '1|src/kr_gui/mdi/C.cpp:wxRegEx l_cRe;\nl_cRe.Compile(wxT("Petri"), wxRE_ICASE);\n|src/kr_gui/mdi/C.cpp:2:'
  '1|src/import/sbml/I.cpp:static const std::regex s_cKind("stochastic", std::regex::icase);\n|src/import/sbml/I.cpp:1:'
  '0|src/kr_gui/mdi/C.cpp:wxString l_sTitle = wxT("colored petri net");\nSetTitle(l_sTitle);\n'
  '0|src/kr_gui/mdi/C.cpp:wxString l_sPiece = wxT("Main");\nif (l_sName.Contains(l_sPiece)) return;\n'
  '0|src/kr_gui/mdi/C.cpp:wxString l_sPiece = wxT("Colored");\nLog(l_sPiece);\n'
  '0|src/kr_gui/mdi/C.cpp:wxRegEx l_cNumber(wxT("^[0-9]+(\\\\.[0-9]*)?$"));\nwxRegEx l_cWord(wxT("\\\\w+"));\n'
  '0|src/kr_gui/mdi/C.cpp:/* if (l_sNet.Lower() ==\n   wxT("colored petri net")) */\nDraw();\n'
)
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  tree "spans$n"
  code=${c%%|*}
  rest=${c#*|}
  wanted=""
  while [ -n "$rest" ]; do
    item=${rest%%|*}
    if [ "$item" = "$rest" ]; then rest=""; else rest=${rest#*|}; fi
    file=${item%%:*}
    if [ "${item#*:}" != "${item#*:*:}" ] && [ -z "$rest" ] && [ "$code" = 1 ]; then wanted=$item; continue; fi
    mkdir -p "$(dirname "$tmp/spans$n/$file")"
    printf "${item#*:}" >"$tmp/spans$n/$file"
  done
  if [ "$code" = 0 ]; then
    expect "spans$n" 0 "no net class is told by its name"
  else
    expect "spans$n" 1 "$wanted"
  fi
done

status=$((failures > 0))
if [ $# -ge 2 ]; then "$check" "$2" || status=1; fi
exit $status
