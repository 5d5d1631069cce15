// The curve tables of the simulation dialog's views: filled from a view's regular expression,
// coloured from the palette or the nodes' brushes, and handed to a result viewer.
#include <wx/log.h>
#include <wx/regex.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/kr_ds_types.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"

// Accepts plain decimal digits only, so "", "-1", "+3" and " 3" are refused before the conversion
// is tried. The limit of nine digits keeps the largest value at 999999999, which fits an unsigned
// long even where that type has 32 bits. On a refusal by these two checks the caller's variable is
// left as it was.
bool KR_DLG_Simulation::ParsePosition(const wxString& p_sText, unsigned long* p_pnPosition) {
  if (p_sText.IsEmpty() || p_sText.length() > 9) return false;
  for (wxUniChar l_c : p_sText)
    if (l_c < '0' || l_c > '9') return false;
  return p_sText.ToULong(p_pnPosition, 10);
}

wxString KR_DLG_Simulation::GetColourString(unsigned int p_nIndex) {
  return KR_DS_ResultViewer::GetColourString(p_nIndex);
}

// White doubles as "no colour": it is returned for a null node and for a node that has no
// KR_GR_Node graphic in its own net, since the cast then gives null.
wxColour KR_DLG_Simulation::GetNodeColour(KR_DS_Node* p_pcNode) {
  if (!p_pcNode) return *wxWHITE;
  auto* l_pcGraphic = dynamic_cast<KR_GR_Node*>(p_pcNode->GetGraphicInSubnet(p_pcNode->GetNetnumber()));
  return l_pcGraphic ? l_pcGraphic->GetBrushColour() : *wxWHITE;
}

void KR_DLG_Simulation::LoadNodeColours(const wxString& p_sNodeClassName, std::vector<wxString>& p_asColours) {
  LoadNodeColours(p_sNodeClassName, p_asColours, m_pcCurrentTablePlot);
}

// Appends to the list and never clears it, so calls for two node classes can be chained. With 3
// continuous and 2 discrete places the first discrete place lands at index 3. Each node adds
// exactly one entry, an empty one if it has no colour to offer; leaving it out would shift the
// colours of the nodes after it.
void KR_DLG_Simulation::LoadNodeColours(const wxString& p_sNodeClassName, std::vector<wxString>& p_asColours,
                                        KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(m_pcGraph, return);
  KR_DS_Nodeclass* l_pcNodeclass = m_pcGraph->GetNodeclass(p_sNodeClassName);
  KR_CHECK_POINTER(l_pcNodeclass, return);
  const bool l_bNodeColour = GetViewAttributeValue(p_pcView, wxT("NodeColour")) == wxT("1");
  for (KR_DS_Node* l_pcNode : *l_pcNodeclass->GetElements())
    p_asColours.push_back(l_bNodeColour ? GetNodeColourText(l_pcNode) : wxString());
}

// Gives the HTML text of the first brush colour that is not white, looking only at graphics in the
// two states tested below. An empty text means there was none, and CreateViewerDataFromRegex then
// takes a palette colour instead.
wxString KR_DLG_Simulation::GetNodeColourText(KR_DS_Node* p_pcNode) {
  wxColour l_cColour = *wxWHITE;
  if (!p_pcNode || !p_pcNode->GetGraphics()) return wxString();
  for (KR_Graphic* l_pcGraphic : *p_pcNode->GetGraphics()) {
    if (l_cColour != *wxWHITE) break;
    const KR_GRAPHIC_STATE l_nState = l_pcGraphic->GetGraphicState();
    if (l_nState == KR_STATE_NORMAL || l_nState == KR_STATE_COARSEBORDERTOP) l_cColour = l_pcGraphic->GetBrushColour();
  }
  return l_cColour == *wxWHITE ? wxString() : l_cColour.GetAsString(wxC2S_HTML_SYNTAX);
}

// Fills an empty curve table once. False means the view lacks a needed attribute, has no
// expression or already has rows; true means the expression was dealt with, even if it selected
// nothing or did not compile. LoadViewerData ignores the result, because a table that already has
// rows is a normal case there.
bool KR_DLG_Simulation::CreateViewerDataFromRegex(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(p_pcView, return false);
  auto* l_pcCurveInfoList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo")));
  KR_CHECK_POINTER(l_pcCurveInfoList, return false);
  // Existing rows win over the expression, so a stored selection of curves is not overwritten or
  // doubled on the next load.
  if (l_pcCurveInfoList->GetRowCount() > 0) return false;
  KR_DS_Attribute* l_pcRegExAttr = p_pcView->GetAttribute(wxT("RegEx"));
  KR_CHECK_POINTER(l_pcRegExAttr, return false);
  const wxString l_sRegEx = l_pcRegExAttr->GetValueString();
  if (l_sRegEx.IsEmpty()) return false;
  const bool l_bInvert = GetViewAttributeValue(p_pcView, wxT("RegExInvert")) == wxT("1");
  KR_DS_Attribute* l_pcOutputType = p_pcView->GetAttribute(wxT("OutputType"));
  // Without the attribute the view shows instances; a text of no type selects auxiliary variables.
  const KR_DS_OutputType l_eOutputType = l_pcOutputType
                                             ? KR_DS_OutputTypeOr(l_pcOutputType->GetValueString(), KR_DS_OutputType::Auxiliary)
                                             : KR_DS_OutputType::Unfolded;
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("Nodeclass"));
  KR_CHECK_POINTER(l_pcAttribute, return false);
  const wxString l_sNodeclass = l_pcAttribute->GetValueString();

  // The colours follow the simulator's node order: continuous nodes first.
  std::vector<wxString> l_asColours;
  // For any other node class the colour list stays empty; NodeNameList then returns null as well,
  // so no rows are made.
  if (l_sNodeclass == wxT("Place")) {
    LoadNodeColours(KR_DS_CONTINUOUS_PLACE, l_asColours, p_pcView);
    LoadNodeColours(KR_DS_DISCRETE_PLACE, l_asColours, p_pcView);
  } else if (l_sNodeclass == wxT("Transition")) {
    LoadNodeColours(KR_DS_CONTINUOUS_TRANS, l_asColours, p_pcView);
    LoadNodeColours(KR_DS_DISCRETE_TRANS, l_asColours, p_pcView);
  }

  // The names as the simulator orders them now (the net may have changed since the last load).
  m_asUnfoldedPlaceNames.assign(m_asPlaceNames.begin(), m_asPlaceNames.end());
  // NodeNameList hands out these two copies for the unfolded type, so they must be refreshed
  // before it is called. They keep the order of the originals, and a position found in a copy is
  // therefore valid in m_asPlaceNames or m_asTransitionNames too.
  m_asUnfoldedTransitionNames.assign(m_asTransitionNames.begin(), m_asTransitionNames.end());
  wxRegEx l_cRegEx;
  bool l_bCompiled = false;
  {
    // Told below with the view it belongs to; the toolkit's own line would not name it.
    wxLogNull l_cQuiet;
    // wxLogNull silences logging until its block ends, so the block closes straight after the
    // compile and later messages are logged again.
    l_bCompiled = l_cRegEx.Compile(l_sRegEx, wxRE_DEFAULT);
  }
  if (!l_bCompiled) {
    // A broken expression selects nothing.
    KR_LOGERROR_(KR_AT(wxT("The regular expression \"") + l_sRegEx + wxT("\" of the view \"") +
                       GetViewAttributeValue(p_pcView, wxT("Name")) + wxT("\" does not compile; it selects no curves")));
    return true;
  }
  const wxArrayString* l_pasNames = NodeNameList(l_sNodeclass, l_eOutputType);
  if (!l_pasNames) return true;
  for (size_t l_n = 0; l_n < l_pasNames->GetCount(); ++l_n) {
    const wxString& l_sName = (*l_pasNames)[l_n];
    // Without inversion a name that does not match is skipped, with inversion one that does. The
    // match may lie anywhere in the name: "A1" also selects "A10", while "^A1$" selects just "A1".
    if (l_cRegEx.Matches(l_sName) == l_bInvert) continue;
    const unsigned l_nRow = l_pcCurveInfoList->AppendEmptyRow();
    // The palette index is the position in the full name list, not the row number. If the names
    // are A, B, C and the expression is "B|C", rows 0 and 1 get positions 1 and 2 and palette
    // colours 1 and 2, so a curve's colour does not depend on which others were selected.
    const wxString l_sColour =
        l_n < l_asColours.size() && !l_asColours[l_n].IsEmpty() ? l_asColours[l_n] : GetColourString(unsigned(l_n));
    // The cell order is a fixed layout that other methods read by number: column 0 is the
    // position, 1 the output type and 6 the name. AlignCurveRows, LoadViewerData and the CSV
    // export rely on it.
    const wxString l_asCells[] = {wxString::Format(wxT("%u"), unsigned(l_n)), KR_DS_OutputTypeText(l_eOutputType),
                                  wxT("1"), l_sColour, wxT("-1"), wxT("-1"), l_sName};
    for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol) l_pcCurveInfoList->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);
  }
  return true;
}

// The result points at a member of the dialog, so it is not to be freed and its contents change
// when that member is refilled. Null means the node class is neither "Place" nor "Transition"; any
// type other than unfolded or coloured ends at the auxiliary lists.
const wxArrayString* KR_DLG_Simulation::NodeNameList(const wxString& p_sNodeclass, KR_DS_OutputType p_eOutputType) {
  const bool l_bPlace = p_sNodeclass == wxT("Place");
  if (!l_bPlace && p_sNodeclass != wxT("Transition")) return nullptr;
  if (p_eOutputType == KR_DS_OutputType::Unfolded) return l_bPlace ? &m_asUnfoldedPlaceNames : &m_asUnfoldedTransitionNames;
  if (p_eOutputType == KR_DS_OutputType::Colored) return l_bPlace ? &m_asColoredPlaceNames : &m_asColoredTransitionNames;
  return l_bPlace ? &m_asAuxPlaceVariables : &m_asAuxTransitionVariables;
}

// An empty result tells AlignCurveRows that there is nothing to compare with, and rows of that
// type then stay as they are.
std::vector<wxString> KR_DLG_Simulation::CurveNames(const wxString& p_sNodeclass, KR_DS_OutputType p_eType) {
  // The curves of an uncoloured net are the simulator's own columns.
  if (p_eType != KR_DS_OutputType::Unfolded) return {};
  if (p_sNodeclass == wxT("Place")) return m_asPlaceNames;
  if (p_sNodeclass == wxT("Transition")) return m_asTransitionNames;
  return {};
}

// Brings position and name of each row back in step, with the name taking precedence. Given the
// names A, B, C, a row with position 1 and name "C" moves to position 2; position 1 with the
// unknown name "X" is renamed "B"; position 7 with "X" fits neither way and is left for the
// caller. It has to run before positions are used, as LoadViewerData and SelectExportCurves do.
void KR_DLG_Simulation::AlignCurveRows(KR_DS_Metadata* p_pcView) {
  auto* l_pcRows = p_pcView ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo"))) : nullptr;
  if (!l_pcRows) return;
  const wxString l_sNodeclass = GetViewAttributeValue(p_pcView, wxT("Nodeclass"));
  // Each output type's names once, at the first row that needs them.
  std::map<KR_DS_OutputType, std::map<wxString, size_t>> l_mAt;
  std::map<KR_DS_OutputType, std::vector<wxString>> l_mNames;
  for (unsigned l_nRow = 0; l_nRow < l_pcRows->GetRowCount(); ++l_nRow) {
    unsigned long l_nPosition = 0;
    KR_DS_OutputType l_eType = KR_DS_OutputType::Unfolded;
    if (!ParsePosition(l_pcRows->GetCell(l_nRow, 0), &l_nPosition) ||
        !KR_DS_OutputTypeFromText(l_pcRows->GetCell(l_nRow, 1), &l_eType))
      continue;
    // The test is for the key, not for a filled list, so a type without names is also looked up
    // just once.
    if (!l_mNames.count(l_eType)) {
      std::vector<wxString>& l_rNames = l_mNames[l_eType] = CurveNames(l_sNodeclass, l_eType);
      std::map<wxString, size_t>& l_rAt = l_mAt[l_eType];
      // emplace does not replace an entry, so a name that occurs twice stands for its first
      // position.
      for (size_t l_n = 0; l_n < l_rNames.size(); ++l_n) l_rAt.emplace(l_rNames[l_n], l_n);
    }
    const std::vector<wxString>& l_rNames = l_mNames[l_eType];
    const std::map<wxString, size_t>& l_rAt = l_mAt[l_eType];
    const wxString l_sStored = l_pcRows->GetCell(l_nRow, 6);
    const auto l_it = l_rAt.find(l_sStored);
    if (l_it != l_rAt.end()) {
      if (l_it->second == l_nPosition) continue;
      KR_LOGWARNING_(KR_AT(wxString::Format(wxT("Curve row %u of view \"%s\" names \"%s\", which is at position %zu "
                                                "here, not at %lu: the row follows its name"),
                                            l_nRow, GetViewAttributeValue(p_pcView, wxT("Name")), l_sStored,
                                            l_it->second, l_nPosition)));
      l_pcRows->SetCell(l_nRow, 0, wxString::Format(wxT("%zu"), l_it->second));
    } else if (l_nPosition < l_rNames.size()) {
      KR_LOGWARNING_(KR_AT(l_sStored + wxT("  ") + l_rNames[l_nPosition] + wxT("Name for position (") +
                           wxString::Format(wxT("%u"), l_nRow) + wxT(") is changed to ") + l_rNames[l_nPosition]));
      l_pcRows->SetCell(l_nRow, 6, l_rNames[l_nPosition]);
    }
  }
}

void KR_DLG_Simulation::LoadData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView) {
  wxArrayString l_asNames;
  LoadViewerData(p_pcViewer, p_pcView, l_asNames);
}

// Rebuilds the viewer's curves from the view's table and corrects that table on the way: stale
// rows are removed and names rewritten in the view itself. The names of the loaded curves are
// appended to p_asNames in row order. The viewer is cleared before the table is looked up, so a
// view without a table leaves it empty.
bool KR_DLG_Simulation::LoadViewerData(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView,
                                       wxArrayString& p_asNames) {
  KR_CHECK_POINTER(p_pcView, return false);
  KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(wxT("Nodeclass"));
  KR_CHECK_POINTER(l_pcAttribute, return false);
  KR_CHECK_POINTER(p_pcViewer, return false);
  const wxString l_sNodeclass = l_pcAttribute->GetValueString();
  p_pcViewer->ClearCurves();
  p_pcViewer->ClearShownCurves();
  auto* l_pcCurveInfoList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcView->GetAttribute(wxT("CurveInfo")));
  KR_CHECK_POINTER(l_pcCurveInfoList, return false);

  // The order matters: the expression may first have to create the rows, and they must be aligned
  // before the loop below trusts their positions.
  CreateViewerDataFromRegex(p_pcView);
  AlignCurveRows(p_pcView);

  const std::vector<wxString>* l_pasNames = l_sNodeclass == wxT("Place")        ? &m_asPlaceNames
                                            : l_sNodeclass == wxT("Transition") ? &m_asTransitionNames
                                                                                : nullptr;
  unsigned l_nRow = 0;
  // The index advances only past a row that is kept. Removing row 1 of three moves the old row 2
  // to index 1, where the next pass reads it; stepping on would skip it.
  while (l_nRow < l_pcCurveInfoList->GetRowCount()) {
    unsigned long l_nPosition = 0;
    const bool l_bParsed = ParsePosition(l_pcCurveInfoList->GetCell(l_nRow, 0), &l_nPosition);
    KR_DS_OutputType l_eType = KR_DS_OutputType::Unfolded;
    const bool l_bInstance = KR_DS_OutputTypeFromText(l_pcCurveInfoList->GetCell(l_nRow, 1), &l_eType) &&
                             l_eType == KR_DS_OutputType::Unfolded;
    // The null test stands before the size test because the latter dereferences the list. Rows of
    // the coloured and auxiliary types are dropped here too, since positions are looked up only in
    // the unfolded names.
    if (!l_bParsed || !l_bInstance || !l_pasNames ||
        l_nPosition >= l_pasNames->size()) {
      // One stale row (a deleted node, a hand-edited file) must not take the later curves with it.
      KR_LOGERROR_(KR_AT(wxString::Format(wxT("Invalid curve row %u (\"%s\" at position \"%s\") of view \"%s\" "
                                              "is dropped"),
                                          l_nRow, l_pcCurveInfoList->GetCell(l_nRow, 6),
                                          l_pcCurveInfoList->GetCell(l_nRow, 0),
                                          GetViewAttributeValue(p_pcView, wxT("Name")))));
      l_pcCurveInfoList->RemoveRow(l_nRow);
      continue;
    }
    const wxString& l_sName = (*l_pasNames)[l_nPosition];
    // The viewer is given a position and the address of the dialog's matrix, the same one for
    // places and transitions.
    p_pcViewer->AddCurve(l_sName, l_nPosition, &m_anResultMatrix, wxEmptyString, -1, -1);
    const wxString l_sStored = l_pcCurveInfoList->GetCell(l_nRow, 6);
    if (l_sStored != l_sName)
      KR_LOGWARNING_(KR_AT(l_sStored + wxT("  ") + l_sName + wxT("Name for position (") +
                           wxString::Format(wxT("%u"), l_nRow) + wxT(") is changed to ") + l_sName));
    l_pcCurveInfoList->SetCell(l_nRow, 6, l_sName);
    p_asNames.Add(l_sName);
    ++l_nRow;
  }
  return true;
}

// ApplyLoadedResults calls this last, once the simulator has accepted the loaded matrix.
void KR_DLG_Simulation::LoadResults() {
  UpdateXAxisValues();
  UpdateViewer(nullptr);
  RefreshExternalWindows();
}
