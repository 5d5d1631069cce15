#!/usr/bin/env bash
# scripts/check-floors on small trees: a window header (kr_gui, or a toolkit piece in kr_toolkit)
# included from the model floor fails the check with its file and line, whatever the include's
# spelling and through however many other headers, the platform layers' among them; the window
# floor may include it.
# A header of the exports or imports included from the model floor fails too, and so does any
# window header included from a format or from a toolkit piece the formats share with the
# windows, the path read as the compiler reads it (its "." and ".." steps folded, beside the
# including file or under src); the windows' side of exporting and importing lives with the
# windows, and a header of the exports or imports whose body lies there fails too. The unfolding
# holder's header is included by its own folder and the creators that run a holder; a reader of
# the unfolded net, or any header outside that folder, reaching it fails, directly or through
# other headers, and so does a reader reaching what an engine that numbers straight keeps. An
# import reaching a header of the exports fails, and so does an export reaching one of the
# imports, or the folder below both (src/leftout) reaching either.
set -uo pipefail
check=$1
source "$(dirname "$0")/tree_checks.sh"
tree() {
  mkdir -p "$tmp/$1/src/kr_core" "$tmp/$1/src/kr_ds/netclasses" "$tmp/$1/src/kr_gr" "$tmp/$1/src/kr_gui" \
    "$tmp/$1/src/export/pt" "$tmp/$1/src/export/smart" "$tmp/$1/src/import/andl"
}

tree clean
printf '#include "kr_core/KR_Core.h"\n' >"$tmp/clean/src/kr_ds/A.cpp"
printf '#include "kr_gui/windows/KR_GUI_Canvas.h"\n' >"$tmp/clean/src/kr_gui/B.cpp"
printf '// #include "kr_gui/x.h" is only a comment here\n' >"$tmp/clean/src/kr_gr/C.h"
expect clean 0 "includes no window header"

tree quoted
printf '#include <vector>\n\n#include "kr_gui/mdi/KR_MDI_Doc.h"\n' >"$tmp/quoted/src/kr_ds/netclasses/N.cpp"
expect quoted 1 "src/kr_ds/netclasses/N.cpp:3:#include \"kr_gui/mdi/KR_MDI_Doc.h\""

tree angled
printf '#pragma once\n  #  include <kr_gui/KR_GUI_MenuIds.h>\n' >"$tmp/angled/src/kr_core/H.h"
expect angled 1 "src/kr_core/H.h:2:"

tree graphics
printf '#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"\n' >"$tmp/graphics/src/kr_gr/T.cpp"
expect graphics 1 "src/kr_gr/T.cpp:1:"

tree parent
printf '#include "kr_ds/KR_DS_Graph.h"\n#include "../kr_gui/mdi/KR_MDI_Doc.h"\n' >"$tmp/parent/src/kr_ds/P.cpp"
expect parent 1 "src/kr_ds/P.cpp:2:#include \"../kr_gui/mdi/KR_MDI_Doc.h\""

tree here
printf '#include "./kr_gui/KR_GUI_MenuIds.h"\n' >"$tmp/here/src/kr_gr/D.h"
expect here 1 "src/kr_gr/D.h:1:"

tree deeper
printf '#include "../../kr_gui/windows/KR_GUI_Canvas.h"\n' >"$tmp/deeper/src/kr_ds/netclasses/Q.cpp"
expect deeper 1 "src/kr_ds/netclasses/Q.cpp:1:"

# The toolkit pieces the windows and the formats share stand on the window floor too.
tree toolkit
printf '#include "kr_toolkit/KR_WDG_NotebookPage.h"\n' >"$tmp/toolkit/src/kr_gr/K.cpp"
expect toolkit 1 "src/kr_gr/K.cpp:1:#include \"kr_toolkit/KR_WDG_NotebookPage.h\""

tree modelexport
printf '#include "kr_ds/KR_DS_Graph.h"\n#include "export/pt/KR_ExportINA.h"\n' >"$tmp/modelexport/src/kr_ds/E.cpp"
expect modelexport 1 "src/kr_ds/E.cpp:2:#include \"export/pt/KR_ExportINA.h\""

tree modelimport
printf '#pragma once\n#include <../import/KR_ImportManager.h>\n' >"$tmp/modelimport/src/kr_gr/I.h"
expect modelimport 1 "src/kr_gr/I.h:2:"

tree formatexport
printf '#include "export/KR_ExportPT.h"\n#include "kr_gui/mdi/KR_MDI_Doc.h"\n' >"$tmp/formatexport/src/export/pt/KR_ExportNew.cpp"
expect formatexport 1 "src/export/pt/KR_ExportNew.cpp:2:#include \"kr_gui/mdi/KR_MDI_Doc.h\""

tree formatimport
printf '#include "../kr_gui/windows/KR_GUI_Canvas.h"\n' >"$tmp/formatimport/src/import/andl/KR_ImportNew.cpp"
expect formatimport 1 "src/import/andl/KR_ImportNew.cpp:1:"

# The fault-tree import builds through an interface of its own; the windows' fault-tree creator
# stays with the import manager's glue.
tree formatdnf
mkdir -p "$tmp/formatdnf/src/import/dnf"
printf '#pragma once\n#include "kr_gui/faulttree/KR_DS_FTreeCreater.h"\n' >"$tmp/formatdnf/src/import/dnf/KR_ImportFTree_DNF.h"
expect formatdnf 1 "src/import/dnf/KR_ImportFTree_DNF.h:2:"

# The windows' side of exporting and importing lives with the windows; the option pages take
# the toolkit pieces they share with the windows from src/kr_toolkit, which includes only the
# toolkit.
tree formats
mkdir -p "$tmp/formats/src/kr_gui/formats" "$tmp/formats/src/kr_toolkit"
printf '#include "kr_gui/mdi/KR_MDI_Doc.h"\n#include "export/KR_ExportManager.h"\n' \
  >"$tmp/formats/src/kr_gui/formats/KR_ExportManager.cpp"
printf '#include "../mdi/KR_MDI_Doc.h"\n' >"$tmp/formats/src/kr_gui/formats/KR_ImportManager.cpp"
printf '#include "kr_toolkit/KR_WDG_NotebookPage.h"\n#include "../../kr_toolkit/KR_TreeItemdata.h"\n' \
  >"$tmp/formats/src/export/pt/KR_PlaceOrdering.cpp"
printf '#include "export/../export/KR_ExportPT.h"\n#include "kr_gui_old/KR_Old.h"\n' \
  >"$tmp/formats/src/export/smart/KR_DLG_SMARTNew.cpp"
printf '#pragma once\n#include <wx/scrolwin.h>\n#include "KR_WDG_Notebook.h"\n// #include "kr_gui/x.h" once\n' \
  >"$tmp/formats/src/kr_toolkit/KR_WDG_NotebookPage.h"
printf '#include "kr_toolkit/KR_WDG_Notebook.h"\n' >"$tmp/formats/src/kr_gui/M.cpp"
expect formats 0 "the formats and the toolkit pieces they share with the windows include no window header"

# Refused, however the path is spelled: a window header in a format (the managers' glue at its
# old place, an option page or dialog taking a widget's header, a path that reaches the windows
# through other folders or beside the including file), or in a toolkit piece.
cases=(
  'src/export/KR_ExportManager.cpp|#include "kr_gui/mdi/KR_MDI_Doc.h"'
  'src/import/KR_ImportManager.cpp|#include "kr_gui/mdi/KR_MDI_Doc.h"'
  'src/import/KR_DS_NetCreater.cpp|#include "kr_gui/windows/KR_GUI_Canvas.h"'
  'src/import/KR_ImportDocument.cpp|#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"'
  'src/export/pt/KR_PlaceOrdering.cpp|#include "kr_gui/widgets/KR_WDG_NotebookPage.h"'
  'src/export/smart/KR_DLG_SMARTNew.cpp|#include <kr_gui/widgets/KR_WDG_Notebook.h>'
  'src/export/sbml/KR_ExportSBMLBase.cpp|#include "kr_gui/widgets/../windows/KR_GUI_Mainframe.h"'
  'src/export/sbml/KR_ExportSBMLBase.cpp|#include "export/../kr_gui/KR_GUI_MenuIds.h"'
  'src/export/sbml/KR_ExportSBMLBase.cpp|  #  include "kr_toolkit/../kr_gui/mdi/KR_MDI_Doc.h"'
  'src/export/pt/KR_ExportPage.cpp|#include "../kr_gui/mdi/KR_MDI_Doc.h"'
  'src/export/pt/KR_ExportPage.cpp|#include "./../kr_gui/mdi/KR_MDI_Doc.h"'
  'src/export/pt/KR_ExportPage.cpp|#include "../../kr_gui/mdi/KR_MDI_Doc.h"'
  'src/export/KR_ExportPage.cpp|#include "../kr_gui/mdi/KR_MDI_Doc.h"'
  'src/import/andl/KR_DLG_ImportNew.h|#include "../../kr_gui/dialogs/KR_DLG_ImportDetails.h"'
  'src/import/andl/KR_DLG_ImportNew.h|#include "../sbml/../../kr_gui/KR_GUI_MenuIds.h"'
  'src/kr_toolkit/KR_WDG_NotebookPage.h|#include "kr_gui/windows/KR_GUI_Canvas.h"'
  'src/kr_toolkit/KR_WDG_NotebookPage.h|#include "../kr_gui/mdi/KR_MDI_Doc.h"'
  'src/kr_toolkit/KR_WDG_Deeper.h|#include "kr_gui/KR_GUI_MenuIds.h"'
)
n=0
for c in "${cases[@]}"; do
  n=$((n + 1))
  tree "page$n"
  mkdir -p "$tmp/page$n/src/kr_toolkit" "$tmp/page$n/src/kr_gui/mdi"
  printf '#pragma once\n#include "KR_WDG_Deeper.h"\n' >"$tmp/page$n/src/kr_toolkit/KR_WDG_NotebookPage.h"
  printf '#pragma once\n' >"$tmp/page$n/src/kr_toolkit/KR_WDG_Deeper.h"
  printf '#pragma once\n' >"$tmp/page$n/src/kr_gui/mdi/KR_MDI_Doc.h"
  printf '#include "kr_toolkit/KR_WDG_NotebookPage.h"\n' >"$tmp/page$n/src/export/pt/KR_ExportPage.cpp"
  file=${c%%|*}
  mkdir -p "$(dirname "$tmp/page$n/$file")"
  lines=0
  [ -f "$tmp/page$n/$file" ] && lines=$(wc -l <"$tmp/page$n/$file")
  printf '#pragma once\n%s\n' "${c#*|}" >>"$tmp/page$n/$file"
  expect "page$n" 1 "$file:$((lines + 2)):${c#*|}"
done

# Every rule reads an include as the compiler does: the path folded, a quoted include beside the
# including file first and then along the include directories (src, the utility library, the
# steering library, the platform layers' include folders), an angled one along the include
# directories only; and every rule follows chains of includes, through the platform layers'
# headers too. "<file>|<include line>|<a header made first: path|its include line>", refused.
resolved=(
  'src/kr_ds/KR_DS_Graph.cpp|#include "kr_ds/../kr_gui/windows/KR_GUI_Canvas.h"|'
  'src/kr_ds/KR_DS_Graph.h|#include "kr_ds/../kr_gui/windows/KR_GUI_Canvas.h"|'
  'src/kr_ds/KR_DS_Graph.h|#include "kr_ds/../export/pt/KR_ExportINA.h"|'
  'src/kr_gr/KR_Graphic.cpp|#include <../kr_gui/mdi/KR_MDI_Doc.h>|'
  'src/kr_ds/A.cpp|#include <kr_gui/KR_GUI_MenuIds.h>|src/kr_ds/kr_gui/KR_GUI_MenuIds.h|#pragma once'
  'src/kr_gr/KR_Graphic.cpp|#include "ogl/ogl.h"|src/platform/ogl/include/ogl/ogl.h|#include "kr_gui/KR_GUI_MenuIds.h"'
  'src/kr_core/KR_Sound.cpp|#include <sound/player.h>|src/platform/sound/include/sound/player.h|#include "../../../../kr_gui/KR_GUI_MenuIds.h"'
  'src/kr_ds/B.cpp|#include "kr_ds/KR_DS_Graph.h"|src/kr_ds/KR_DS_Graph.h|#include "../kr_toolkit/KR_WDG_Notebook.h"'
  'src/kr_gr/C.cpp|#include "kr_ds/KR_DS_Graph.h"|src/kr_ds/KR_DS_Graph.h|#include "export/KR_ExportPT.h"'
  'src/export/pt/E.cpp|#include "kr_ds/KR_DS_Graph.h"|src/kr_ds/KR_DS_Graph.h|#include "kr_ds/../kr_gui/windows/KR_GUI_Canvas.h"'
  'src/import/andl/I.cpp|#include "../KR_ImportDocument.h"|src/import/KR_ImportDocument.h|#include "ogl/../../../../kr_gui/mdi/KR_MDI_Doc.h"'
  'src/kr_toolkit/KR_WDG_Page.h|#include <chart/chart.h>|src/platform/chart/include/chart/chart.h|#include <kr_gui/windows/KR_GUI_Canvas.h>'
)
n=0
for c in "${resolved[@]}"; do
  n=$((n + 1))
  tree "resolved$n"
  IFS='|' read -r file line header header_line <<<"$c"
  mkdir -p "$tmp/resolved$n/src/kr_gui/windows" "$tmp/resolved$n/src/kr_gui/mdi" "$tmp/resolved$n/src/export/pt"
  printf '#pragma once\n' >"$tmp/resolved$n/src/kr_gui/windows/KR_GUI_Canvas.h"
  printf '#pragma once\n' >"$tmp/resolved$n/src/kr_gui/mdi/KR_MDI_Doc.h"
  printf '#pragma once\n' >"$tmp/resolved$n/src/kr_gui/KR_GUI_MenuIds.h"
  if [ -n "$header" ]; then
    mkdir -p "$(dirname "$tmp/resolved$n/$header")"
    printf '#pragma once\n%s\n' "$header_line" >"$tmp/resolved$n/$header"
  fi
  mkdir -p "$(dirname "$tmp/resolved$n/$file")"
  printf '#include <vector>\n%s\n' "$line" >"$tmp/resolved$n/$file"
  expect "resolved$n" 1 "$file:2:$line"
done
# Found beside the including file, a quoted include is that file and no other; a header the
# model includes that reaches only the model passes.
tree besides
mkdir -p "$tmp/besides/src/kr_ds/kr_gui" "$tmp/besides/src/kr_gui" "$tmp/besides/src/platform/ogl/include/ogl"
printf '#pragma once\n' >"$tmp/besides/src/kr_ds/kr_gui/KR_GUI_MenuIds.h"
printf '#pragma once\n' >"$tmp/besides/src/kr_gui/KR_GUI_MenuIds.h"
printf '#include "kr_gui/KR_GUI_MenuIds.h"\n#include "ogl/ogl.h"\n' >"$tmp/besides/src/kr_ds/A.cpp"
printf '#pragma once\n#include <wx/dc.h>\n#include "../../../../kr_ds/kr_gui/KR_GUI_MenuIds.h"\n' \
  >"$tmp/besides/src/platform/ogl/include/ogl/ogl.h"
expect besides 0 "includes no window header"

# A header of the exports or imports whose body lies on the window floor fails: a source of its
# base name there, a member of a class it defines or a function it declares defined there (as the
# import headers and the export context stood before the imports took a context). A header
# whose body lies beside it, a window header with its body beside it, the windows calling into a
# format, implementing its interface or declaring its function again, and a body among the
# toolkit pieces pass. "<header>|<its text>|<window source>|<its text>|<what the output holds>",
# refused; the texts as printf's %b reads them.
bodies=(
  'src/import/KR_ImportDocument.h|#pragma once\nstruct KR_ImportDocument {\n  void Discard();\n};\n|src/kr_gui/formats/KR_ImportDocument.cpp|#include "import/KR_ImportDocument.h"\n|src/import/KR_ImportDocument.h: its body is src/kr_gui/formats/KR_ImportDocument.cpp'
  'src/import/KR_DS_NetCreater.h|#pragma once\nclass KR_DS_NetCreater {\n public:\n  void SetModified();\n};\n|src/kr_gui/formats/KR_NetBuilding.cpp|#include "import/KR_DS_NetCreater.h"\n\nvoid KR_DS_NetCreater::SetModified() {\n  m_pcDoc->Modify(true);\n}\n|src/kr_gui/formats/KR_NetBuilding.cpp:3:void KR_DS_NetCreater::SetModified() {'
  'src/export/KR_ExportContext.h|#pragma once\nclass KR_MDI_Doc;\nstruct KR_ExportContext {\n  KR_ExportContext(KR_MDI_Doc* p_pcDoc);\n};\n|src/kr_gui/formats/KR_ExportManager.cpp|#include "export/KR_ExportContext.h"\n\nKR_ExportContext::KR_ExportContext(KR_MDI_Doc* p_pcDoc)\n    : m_pcDoc(p_pcDoc) {}\n|src/kr_gui/formats/KR_ExportManager.cpp:3:KR_ExportContext::KR_ExportContext('
  'src/import/dnf/KR_ImportFTreeBuilder.h|#pragma once\n#include <memory>\nclass KR_ImportFTreeBuilder {\n public:\n  virtual ~KR_ImportFTreeBuilder() = default;\n};\nstd::unique_ptr<KR_ImportFTreeBuilder> KR_NewFTreeDocumentBuilder();\n|src/kr_gui/formats/KR_ImportManager.cpp|namespace {\nclass Builder : public KR_ImportFTreeBuilder {};\n}  // namespace\n\nstd::unique_ptr<KR_ImportFTreeBuilder> KR_NewFTreeDocumentBuilder() {\n  return std::make_unique<Builder>();\n}\n|src/kr_gui/formats/KR_ImportManager.cpp:5:std::unique_ptr<KR_ImportFTreeBuilder> KR_NewFTreeDocumentBuilder() {'
  'src/import/andl/KR_ImportNetText.h|#pragma once\nclass KR_ImportNetText {\n  class Builder;\n};\n|src/kr_gui/formats/KR_TextGlue.cpp|void KR_ImportNetText::Builder::Finish(int p_nCount,\n                                         bool p_bLater) {\n}\n|src/kr_gui/formats/KR_TextGlue.cpp:1:void KR_ImportNetText::Builder::Finish('
  'src/export/KR_ExportPT.h|#pragma once\nclass KR_ExportPT {\n  static const unsigned MAX_ROWS;\n};\n|src/kr_gui/formats/KR_Rows.cpp|const unsigned KR_ExportPT::MAX_ROWS = 64;\n|src/kr_gui/formats/KR_Rows.cpp:1:const unsigned KR_ExportPT::MAX_ROWS = 64;'
  'src/import/csv/KR_ImportCSV.h|#pragma once\nclass KR_ImportCSV final : public KR_ImportRoutine {\n public:\n  ~KR_ImportCSV() override;\n};\n|src/kr_gui/KR_Glue.cpp|KR_ImportCSV::~KR_ImportCSV() {}\n|src/kr_gui/KR_Glue.cpp:1:KR_ImportCSV::~KR_ImportCSV() {}'
  'src/export/pt/KR_ExportNew.hpp|#pragma once\n|src/kr_gui/dialogs/KR_ExportNew.cc|int g_nUnused;\n|src/export/pt/KR_ExportNew.hpp: its body is src/kr_gui/dialogs/KR_ExportNew.cc'
)
n=0
for c in "${bodies[@]}"; do
  n=$((n + 1))
  tree "body$n"
  IFS='|' read -r header header_text source source_text wanted <<<"$c"
  mkdir -p "$(dirname "$tmp/body$n/$header")" "$(dirname "$tmp/body$n/$source")"
  printf '%b' "$header_text" >"$tmp/body$n/$header"
  printf '%b' "$source_text" >"$tmp/body$n/$source"
  expect "body$n" 1 "$wanted"
done
tree besidebodies
mkdir -p "$tmp/besidebodies/src/import/dnf" "$tmp/besidebodies/src/import/drawing" \
  "$tmp/besidebodies/src/kr_gui/formats" "$tmp/besidebodies/src/kr_toolkit"
printf '#pragma once\n#include "import/KR_ImportContext.h"\nclass KR_DS_NetCreater {\n public:\n  void SetModified();\n};\n' \
  >"$tmp/besidebodies/src/import/KR_DS_NetCreater.h"
printf '#pragma once\nstruct KR_ImportContext {\n  int m_nNet = 0;\n};\nclass KR_ImportManager;\n' \
  >"$tmp/besidebodies/src/import/KR_ImportContext.h"
printf '#include "import/KR_DS_NetCreater.h"\n\nvoid KR_DS_NetCreater::SetModified() {}\n' \
  >"$tmp/besidebodies/src/import/KR_DS_NetCreater.cpp"
printf '#pragma once\nclass KR_ImportTINA {\n public:\n  static long ToLong(const wxString& p_sText);\n};\n' \
  >"$tmp/besidebodies/src/import/drawing/KR_ImportTINA.h"
printf '#include "import/drawing/KR_ImportTINA.h"\n\nlong KR_ImportTINA::ToLong(const wxString& p_sText) { return 0; }\n' \
  >"$tmp/besidebodies/src/import/drawing/KR_ImportTINA.cpp"
printf '#pragma once\nclass KR_ImportFTreeBuilder {\n public:\n  virtual int NewNode() = 0;\n};\nint KR_FTreeSteps(int p_nDepth);\n' \
  >"$tmp/besidebodies/src/import/dnf/KR_ImportFTreeBuilder.h"
printf '#include "import/dnf/KR_ImportFTreeBuilder.h"\n\nint KR_FTreeSteps(int p_nDepth) { return p_nDepth; }\n' \
  >"$tmp/besidebodies/src/import/dnf/KR_ImportFTreeBuilder.cpp"
printf '#pragma once\nstruct KR_ImportDocument {\n  void Discard();\n};\n' \
  >"$tmp/besidebodies/src/kr_gui/formats/KR_ImportDocument.h"
printf '#include "kr_gui/formats/KR_ImportDocument.h"\n\nvoid KR_ImportDocument::Discard() {}\n' \
  >"$tmp/besidebodies/src/kr_gui/formats/KR_ImportDocument.cpp"
printf '%b' '#include "import/KR_ImportContext.h"\n#include "import/drawing/KR_ImportTINA.h"\n\n' \
  '// KR_ImportTINA::ToLong(the text) { is what the windows call\n' \
  'const long g_nAt = KR_ImportTINA::ToLong(wxT("4"));\n' \
  'int KR_FTreeSteps(\n    int p_nDepth);\n\n' \
  'class FTreeDocumentBuilder : public KR_ImportFTreeBuilder {\n public:\n  int NewNode() override { return 1; }\n};\n\n' \
  'KR_ImportContext KR_ImportManager::Context() {\n  const long l_n = KR_ImportTINA::ToLong(wxT("3"));\n  return KR_ImportContext();\n}\n' \
  >"$tmp/besidebodies/src/kr_gui/formats/KR_ImportManager.cpp"
printf '#pragma once\nclass KR_ExportPages {\n public:\n  void AddPage();\n};\n' >"$tmp/besidebodies/src/export/KR_ExportPages.h"
printf '#include "export/KR_ExportPages.h"\n\nvoid KR_ExportPages::AddPage() {}\n' >"$tmp/besidebodies/src/kr_toolkit/KR_ExportPages.cpp"
expect besidebodies 0 "include no window header"

# The unfolding holder: its folder and a creator include its header; a reader (a loader, a
# simulation's header, a dialog that only reads) fails with its file and line, however it spells
# the path.
unfolding=src/kr_ds/extensions/colpn/unfolding
holder='kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h'
tree holders
mkdir -p "$tmp/holders/$unfolding" "$tmp/holders/src/export/sbml" "$tmp/holders/src/kr_gui/mdi"
printf '#include "%s"\n' "$holder" >"$tmp/holders/$unfolding/KR_DS_ColPN_UnfoldingRun.cpp"
printf '#pragma once\n#include "KR_DS_ColPN_Unfolding.h"\n' >"$tmp/holders/$unfolding/KR_DS_ColPN_ExportUnfolding.h"
printf '#include "%s"\n' "$holder" >"$tmp/holders/src/export/sbml/KR_ExportColPN2SBML.cpp"
printf '#include "%s"\n' "$holder" >"$tmp/holders/src/kr_gui/mdi/KR_MDI_SimulationDialogs.cpp"
printf '#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"\n' >"$tmp/holders/src/kr_ds/Reader.cpp"
expect holders 0 "only the unfolding's engines and creators include the holder's header"
readers=(
  "src/kr_ds/simulation/KR_DS_ColStNetLoader.cpp|#include \"$holder\""
  "src/kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h|#include \"$holder\""
  "src/kr_gui/dialogs/simulation/KR_DLG_ColPlacesSelection.cpp|#include <$holder>"
  "src/export/sbml/KR_ExportColPN2SBML.h|#include \"../../$holder\""
)
n=0
for c in "${readers[@]}"; do
  n=$((n + 1))
  tree "reader$n"
  file=${c%%|*}
  mkdir -p "$(dirname "$tmp/reader$n/$file")"
  printf '#pragma once\n%s\n' "${c#*|}" >"$tmp/reader$n/$file"
  expect "reader$n" 1 "$file:2:"
done

# Through other headers: a reader that reaches the holder's header through a header of the
# holder's folder, or through one of its own folder beside it, fails with its own include line;
# the holder's folder, a creator reaching it through a header, and a reader of the record alone
# pass. What an engine that numbers straight keeps is for the engines.
chain() {  # chain <tree>: the holder's folder with its headers, which the rows build on
  tree "$1"
  mkdir -p "$tmp/$1/$unfolding" "$tmp/$1/src/export/coloured" "$tmp/$1/src/kr_gui/dialogs"
  printf '#pragma once\n#include "kr_ds/KR_CountedText.h"\n' >"$tmp/$1/$unfolding/KR_CPN_UnfoldedNet.h"
  printf '#pragma once\n#include "KR_CPN_UnfoldedNet.h"\n' >"$tmp/$1/$unfolding/KR_DS_UnfoldedNet.h"
  printf '#pragma once\n#include "KR_DS_UnfoldedNet.h"\n' >"$tmp/$1/$unfolding/KR_DS_ColPN_Unfolding.h"
  printf '#pragma once\n#include "KR_CPN_UnfoldedNet.h"\n' >"$tmp/$1/$unfolding/KR_CPN_StraightRecords.h"
  printf '#pragma once\n#include <vector>\n#include "%s"\n' "$holder" >"$tmp/$1/$unfolding/KR_DS_ColPN_UnfoldThread.h"
  printf '#pragma once\n#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"\n' \
    >"$tmp/$1/$unfolding/KR_DS_ColPN_ExportUnfolding.h"
  printf '#include "KR_DS_ColPN_ExportUnfolding.h"\n#include "KR_CPN_StraightRecords.h"\n' \
    >"$tmp/$1/$unfolding/KR_DS_ColPN_UnfoldingRun.cpp"
}
chain passes
printf '#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"\n' \
  >"$tmp/passes/src/export/coloured/KR_ExportColUnfolded.cpp"
mkdir -p "$tmp/passes/src/kr_core/tools"
printf '#include "kr_ds/extensions/colpn/unfolding/KR_CPN_StraightRecords.h"\n#include "%s"\n' "$holder" \
  >"$tmp/passes/src/kr_core/tools/KR_NetUnfolder.cpp"
printf '#pragma once\n#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"\n' \
  >"$tmp/passes/src/export/coloured/KR_ExportColReader.h"
printf '#include "KR_ExportColReader.h"\n' >"$tmp/passes/src/export/coloured/KR_ExportColReader.cpp"
expect passes 0 "only the unfolding's engines and creators include the holder's header"
reached=(
  "src/kr_gui/dialogs/KR_DLG_ColWorkers.cpp|#include \"kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h\"|"
  "src/export/coloured/KR_ExportColWriter.cpp|#include \"../../kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h\"|"
  "src/export/KR_ExportNew.cpp|#include \"export/coloured/KR_ExportColWriter.h\"|src/export/coloured/KR_ExportColWriter.h"
  "src/export/coloured/KR_ExportColPage.cpp|#include \"KR_ExportColWriter.h\"|src/export/coloured/KR_ExportColWriter.h"
  "src/kr_ds/extensions/colpn/simulation/KR_DS_ColSim.cpp|#include <kr_ds/extensions/colpn/unfolding/KR_CPN_StraightRecords.h>|"
)
n=0
for c in "${reached[@]}"; do
  n=$((n + 1))
  chain "reached$n"
  IFS='|' read -r file line via <<<"$c"
  if [ -n "$via" ]; then
    printf '#pragma once\n#include "../../kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"\n' >"$tmp/reached$n/$via"
  fi
  mkdir -p "$(dirname "$tmp/reached$n/$file")"
  printf '#include <vector>\n%s\n' "$line" >"$tmp/reached$n/$file"
  expect "reached$n" 1 "$file:2:"
done

# The imports and the exports stand side by side: neither includes the other's headers, directly
# or through another header, and the words for what both leave out lie below both, in
# src/leftout, which includes neither. Both may include it.
tree sides
mkdir -p "$tmp/sides/src/leftout"
printf '#pragma once\n#include "kr_ds/KR_DS_Graph.h"\n' >"$tmp/sides/src/leftout/KR_ArcsLeftOut.h"
printf '#pragma once\n#include "KR_ArcsLeftOut.h"\n' >"$tmp/sides/src/leftout/KR_ImportLeftOut.h"
printf '#include "leftout/KR_ImportLeftOut.h"\n' >"$tmp/sides/src/import/andl/KR_ImportANDL.cpp"
printf '#include "../../leftout/KR_ArcsLeftOut.h"\n' >"$tmp/sides/src/export/pt/KR_ExportAPNN.cpp"
expect sides 0 "the imports and the exports include none of each other's headers"
sides=(
  'src/import/andl/KR_ImportNew.cpp|#include "export/KR_ArcsLeftOut.h"|an import includes a header of the exports'
  'src/import/andl/KR_ImportNew.h|#include "../../export/pt/KR_ExportAPNN.h"|an import includes a header of the exports'
  'src/import/KR_ImportNew.cpp|#include "import/../export/KR_ExportPT.h"|an import includes a header of the exports'
  'src/export/pt/KR_ExportNew.cpp|#include "import/KR_ImportLeftOut.h"|an export includes a header of the imports'
  'src/leftout/KR_New.cpp|#include "export/KR_ScriptNames.h"|the words for what the formats leave out include'
  'src/leftout/KR_New.h|#include "../import/andl/KR_ImportANDL.h"|the words for what the formats leave out include'
  'src/leftout/KR_New.cpp|#include "kr_gui/mdi/KR_MDI_Doc.h"|includes a window header'
  'src/kr_ds/KR_New.cpp|#include "leftout/KR_ArcsLeftOut.h"|the model floor includes headers of the exports or imports'
)
n=0
for c in "${sides[@]}"; do
  n=$((n + 1))
  tree "side$n"
  mkdir -p "$tmp/side$n/src/leftout"
  IFS='|' read -r file line why <<<"$c"
  mkdir -p "$(dirname "$tmp/side$n/$file")"
  printf '#include <vector>\n%s\n' "$line" >"$tmp/side$n/$file"
  expect "side$n" 1 "$why"
  expect "side$n" 1 "$file:2:$line"
done
# Through another header: an import that includes a leftout header which reaches an export.
tree sidechain
mkdir -p "$tmp/sidechain/src/leftout"
printf '#pragma once\n#include "export/KR_ExportPT.h"\n' >"$tmp/sidechain/src/leftout/KR_ArcsLeftOut.h"
printf '#include "leftout/KR_ArcsLeftOut.h"\n' >"$tmp/sidechain/src/import/andl/KR_ImportANDL.cpp"
expect sidechain 1 "src/import/andl/KR_ImportANDL.cpp:1:#include \"leftout/KR_ArcsLeftOut.h\"  (reaches src/export/KR_ExportPT.h through src/leftout/KR_ArcsLeftOut.h)"

exit $((failures > 0))
