/*
 * Fills the declarations tree of a net and, for coloured nets, paints the net's places.
 * UpdateOtherTree picks the coloured or the uncoloured rebuild from the net class of the graph;
 * both rebuilds empty the tooltip map, replace the entries below the group items and refill the
 * map. The uncoloured rebuild finds its groups by position, the coloured one by label. That map,
 * keyed by entry label, is the state shared with the tooltip methods, so an entry and its tooltip
 * must be written under the same text. While the coloured rebuild walks the set tables it also
 * collects the colours that ColourPlaces then applies.
 */
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"

#include <initializer_list>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSetting.h"
#include "kr_gui/dialogs/KR_DLG_ConstantDefinition.h"
#include "kr_gui/dialogs/KR_DLG_VariableDefinition.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FunctionDefinition.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_toolkit/KR_TreeItemdata.h"

namespace {

// Null while no document is current, so callers have to test the result before they use it.
KR_DS_Graph* ActiveGraph() {
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
}

// The texts of the element's attributes, in order; false when one of them is missing.
bool TextsOf(KR_Data* p_pcElement, std::initializer_list<const wxChar*> p_lAttributes,
             std::vector<wxString>& p_rTexts) {
  // Callers reuse one vector for many elements, hence the clearing. After a false return it may
  // still hold the texts read before the missing attribute, so index it only after a true one.
  p_rTexts.clear();
  for (const wxChar* l_pchAttribute : p_lAttributes) {
    KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(l_pchAttribute);
    if (!l_pcAttr) return false;
    p_rTexts.push_back(l_pcAttr->GetValueString());
  }
  return true;
}

// Every value of the constant's sets, each followed by ";"; false when it has no value table.
bool ValuesOf(KR_DS_Metadata* p_pcConstant, wxString& p_rValues) {
  // The cast gives null both for a missing attribute and for one of another type, so the one test
  // below covers the two cases.
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcConstant->GetAttribute(wxT("ValueList")));
  if (!l_pcList) return false;
  p_rValues.clear();
  // Column 1 holds the value. Rows with 3 and 7 there give "3;7;", while two rows of a one-column
  // table give ";;".
  for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow)
    p_rValues += (l_pcList->GetColCount() > 1 ? l_pcList->GetCell(l_nRow, 1) : wxString()) + wxT(";");
  return true;
}

}  // namespace

KR_WDG_DeclarationTreectrl::KR_WDG_DeclarationTreectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                                                       const wxPoint& p_cPos, const wxSize& p_cSize,
                                                       long p_nStyle)
    : KR_WDG_Treectrl(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle) {
  Bind(wxEVT_TREE_ITEM_ACTIVATED, &KR_WDG_DeclarationTreectrl::OnDoubleClick, this);
  Bind(wxEVT_TREE_ITEM_GETTOOLTIP, &KR_WDG_DeclarationTreectrl::OnToolTip, this);
}

wxTreeItemId KR_WDG_DeclarationTreectrl::AppendFileItem(wxTreeItemId p_cParent, const wxString& p_sLabel,
                                                        KR_Type* p_pcElement) {
  // Tested before the item data is created, because it is the tree that takes ownership of the
  // data on appending. The invalid id lets callers pass on a failed lookup.
  if (!p_cParent.IsOk()) return wxTreeItemId();
  return AppendItem(p_cParent, p_sLabel, KR_IMAGE_ITEM, KR_IMAGE_SELECTED,
                    new KR_DeclarationTreeItemdata(p_sLabel, p_pcElement));
}

wxTreeItemId KR_WDG_DeclarationTreectrl::GroupAt(size_t p_nPosition) const {
  wxTreeItemId l_cRoot = GetRootItem();
  if (!l_cRoot.IsOk()) return wxTreeItemId();
  wxTreeItemIdValue l_cCookie;
  wxTreeItemId l_cItem = GetFirstChild(l_cRoot, l_cCookie);
  // Position 1 takes the first child and steps once. Running out of children ends the loop early
  // with an invalid item, which callers must test for.
  for (size_t l_n = 0; l_n < p_nPosition && l_cItem.IsOk(); ++l_n) l_cItem = GetNextChild(l_cRoot, l_cCookie);
  return l_cItem;
}

void KR_WDG_DeclarationTreectrl::UpdateOtherTree() {
  KR_DS_Graph* l_pcOwn = GetGraph() ? GetGraph() : ActiveGraph();
  if (KR_DS_NetclassTraits::OfGraph(l_pcOwn).m_bColored) {
    UpdateColorSetTree();
    return;
  }
  UpdateUncolouredTree();
}

void KR_WDG_DeclarationTreectrl::UpdateUncolouredTree() {
  m_mToolTips.clear();
  wxTreeItemId l_cConstants = GroupAt(0);
  if (l_cConstants.IsOk()) DeleteChildren(l_cConstants);
  // The tree's own net first: a net opened or imported while another one is active must not
  // show that one's declarations.
  KR_DS_Graph* l_pcGraph = GetGraph() ? GetGraph() : ActiveGraph();
  if (!l_pcGraph) return;
  KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  // An element lacking one of the attributes listed here is left out of the tree.
  std::vector<wxString> l_vTexts;
  wxString l_sValues;
  if (l_cConstants.IsOk() && l_pcConstants)
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcConstant->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
      // The order matters: l_vTexts[0] below exists only because TextsOf succeeded for its one
      // attribute, and l_sValues is fresh only because ValuesOf did.
      if (!l_pcName || !TextsOf(l_pcConstant, {wxT("Group")}, l_vTexts) || !ValuesOf(l_pcConstant, l_sValues)) continue;
      // A constant N of group "marking" with the values 3 and 7 is labelled "N : 3;7;" and gets
      // the tooltip "marking : 3;7;".
      const wxString l_sLabel = l_pcName->GetValueString() + wxT(" : ") + l_sValues;
      // The item names no element; its tooltip is found through the label alone. Two entries with
      // equal labels therefore share the tooltip stored last.
      AppendFileItem(l_cConstants, l_sLabel, nullptr);
      m_mToolTips[l_sLabel] = l_vTexts[0] + wxT(" : ") + l_sValues;
    }
  wxTreeItemId l_cFunctions = GroupAt(1);
  if (!l_cFunctions.IsOk()) return;
  DeleteChildren(l_cFunctions);
  KR_DS_Metadataclass* l_pcFunctions = l_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  if (!l_pcFunctions) return;
  for (KR_DS_Metadata* l_pcFunction : *l_pcFunctions->GetElements()) {
    if (!TextsOf(l_pcFunction, {wxT("Name"), wxT("Parameter"), wxT("Body")}, l_vTexts)) continue;
    // Name "f", parameter "x" and body "2*x" give "f(x) = 2*x", which serves as label and tooltip
    // alike.
    const wxString l_sLabel = l_vTexts[0] + wxT("(") + l_vTexts[1] + wxT(") = ") + l_vTexts[2];
    AppendFileItem(l_cFunctions, l_sLabel, nullptr);
    m_mToolTips[l_sLabel] = l_sLabel;
  }
}

wxString KR_WDG_DeclarationTreectrl::GetToolTipOf(const wxString& p_sLabel) const {
  auto l_it = m_mToolTips.find(p_sLabel);
  return l_it == m_mToolTips.end() ? wxString() : l_it->second;
}

void KR_WDG_DeclarationTreectrl::OnToolTip(wxTreeEvent& p_cEvent) {
  // Items without an entry in the map, such as the groups, leave the event as it came.
  auto l_it = m_mToolTips.find(GetItemText(p_cEvent.GetItem()));
  if (l_it != m_mToolTips.end()) p_cEvent.SetToolTip(l_it->second);
}

// Finds the dialog by the text of the item, so the strings compared here must stay equal to the
// group labels in the tree. The labels differ from one another, so at most one dialog is created
// per call. The root only unfolds the tree.
void KR_WDG_DeclarationTreectrl::OnDoubleClick(wxTreeEvent& p_cEvent) {
  const wxTreeItemId l_cItem = p_cEvent.GetItem();
  if (!l_cItem.IsOk()) return;
  if (l_cItem == GetRootItem()) {
    ExpandAllChildren(l_cItem);
    return;
  }
  const wxString l_sLabel = GetItemText(l_cItem);
  KR_DS_Graph* l_pcGraph = ActiveGraph();
  if (!l_pcGraph || !l_pcGraph->GetNetclass()) return;
  const bool l_bColoured = KR_DS_NetclassTraits::OfGraph(l_pcGraph).m_bColored;
  // The parent group "Color Sets" opens the same page as "Simple Color Sets". The table is
  // consulted for coloured nets only.
  const std::pair<const wxChar*, int> l_aPages[] = {{wxT("Color Sets"), KR_DLG_ColorSetSetting::PAGE_SIMPLE},
                                                    {wxT("Simple Color Sets"), KR_DLG_ColorSetSetting::PAGE_SIMPLE},
                                                    {wxT("Compound Color Sets"), KR_DLG_ColorSetSetting::PAGE_COMPOUND},
                                                    {wxT("Alias Color Sets"), KR_DLG_ColorSetSetting::PAGE_ALIAS}};
  wxDialog* l_pcDialog = nullptr;
  for (const auto& l_rPage : l_aPages)
    if (l_bColoured && l_sLabel == l_rPage.first)
      l_pcDialog = new KR_DLG_ColorSetSetting(nullptr, l_rPage.second, wxT("ColorSet Definition"), wxDEFAULT_DIALOG_STYLE);
  // Both kinds of net have constants, each with its own dialog. The cast gives the two branches of
  // the conditional a common pointer type.
  if (l_sLabel == wxT("Constants"))
    l_pcDialog = l_bColoured ? static_cast<wxDialog*>(new KR_DLG_ConstantDefinition(nullptr, wxT("Constant Definition"),
                                                                                  wxDEFAULT_DIALOG_STYLE))
                             : new KR_DLG_NewConstantDefinition(nullptr, wxT("Constant Definition"), wxDEFAULT_DIALOG_STYLE);
  if (l_bColoured && l_sLabel == wxT("Variables"))
    l_pcDialog = new KR_DLG_VariableDefinition(nullptr, wxT("Variable Definition"), wxDEFAULT_DIALOG_STYLE);
  if (l_sLabel == wxT("Functions"))
    l_pcDialog = new KR_DLG_FunctionDefinition(nullptr, wxT("Function Definition"), wxDEFAULT_DIALOG_STYLE);
  // Declaration entries normally match no group label and end here.
  if (!l_pcDialog) return;
  l_pcDialog->ShowModal();
  // Top-level wxWidgets windows are released with Destroy, which lets pending events finish, and
  // not with delete.
  l_pcDialog->Destroy();
}

// Looks at direct children only and returns the first match. An invalid parent gives an invalid
// result, so lookups can be nested: without "Color Sets" the search for "Simple Color Sets" below
// it simply fails too.
wxTreeItemId KR_WDG_DeclarationTreectrl::ChildLabelled(wxTreeItemId p_cParent, const wxString& p_sLabel) const {
  if (!p_cParent.IsOk()) return wxTreeItemId();
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cItem = GetFirstChild(p_cParent, l_cCookie); l_cItem.IsOk();
       l_cItem = GetNextChild(p_cParent, l_cCookie))
    if (GetItemText(l_cItem) == p_sLabel) return l_cItem;
  return wxTreeItemId();
}

void KR_WDG_DeclarationTreectrl::FillGroup(
    wxTreeItemId p_cGroup, KR_DS_ColListAttribute* p_pcTable,
    const std::function<std::pair<wxString, wxString>(KR_DS_ColListAttribute*, unsigned)>& p_fEntry) {
  if (!p_cGroup.IsOk()) return;
  // The old entries go before the table is tested, so a group whose table is missing ends up empty
  // instead of keeping outdated entries.
  DeleteChildren(p_cGroup);
  if (!p_pcTable) return;
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
    // Called exactly once per row, in row order, and not at all when the group or the table is
    // missing. Callbacks with side effects, like the one that collects colours, depend on this.
    const std::pair<wxString, wxString> l_cEntry = p_fEntry(p_pcTable, l_nRow);
    AppendFileItem(p_cGroup, l_cEntry.first, nullptr);
    m_mToolTips[l_cEntry.first] = l_cEntry.second;
  }
}

void KR_WDG_DeclarationTreectrl::UpdateColorSetTree() {
  m_mToolTips.clear();
  KR_DS_Graph* l_pcGraph = GetGraph() ? GetGraph() : ActiveGraph();
  if (!l_pcGraph) return;
  // The groups are found by their labels, so a tree that lacks one (or was laid out for another
  // kind of net) never hands out an invalid item.
  const wxTreeItemId l_cRoot = GetRootItem();
  if (!l_cRoot.IsOk()) return;
  const wxTreeItemId l_cSets = ChildLabelled(l_cRoot, wxT("Color Sets"));
  // Colour set name to colour text, filled by the row callback below as the set groups are built.
  // A set group absent from the tree thus contributes no colours.
  std::map<wxString, wxString> l_mColours;
  // Reads a column the table may not have as empty text, so a table with fewer columns yields
  // shorter entries and no access past its end.
  auto l_fCell = [](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, unsigned p_nCol) {
    return p_nCol < p_pcTable->GetColCount() ? p_pcTable->GetCell(p_nRow, p_nCol) : wxString();
  };
  // Simple and compound sets record their place colour when shown.
  const struct {
    const wxChar* m_pchGroup;
    const wxString* m_psClass;
    const wxChar* m_pchTable;
    // Column numbers within the table. For simple sets the tooltip comes from column 2, and the
    // colour in column 3 counts only if column 4 holds "1". Column 0 is the set's name, so m_nShow
    // can use 0 to say that there is no such flag, as for alias sets.
    unsigned m_nTip, m_nColour, m_nShow;
  } l_aSets[] = {{wxT("Simple Color Sets"), &KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"), 2, 3, 4},
                 {wxT("Compound Color Sets"), &KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"), 2, 4, 5},
                 {wxT("Alias Color Sets"), &KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList"), 1, 0, 0}};
  for (const auto& l_rSets : l_aSets)
    FillGroup(ChildLabelled(l_cSets, l_rSets.m_pchGroup),
              l_pcGraph->GetFirstTable(*l_rSets.m_psClass, l_rSets.m_pchTable),
              [&](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow) {
                const wxString l_sName = l_fCell(p_pcTable, p_nRow, 0);
                if (l_rSets.m_nShow && l_fCell(p_pcTable, p_nRow, l_rSets.m_nShow) == wxT("1"))
                  l_mColours[l_sName] = l_fCell(p_pcTable, p_nRow, l_rSets.m_nColour);
                return std::make_pair(l_sName, l_fCell(p_pcTable, p_nRow, l_rSets.m_nTip));
              });
  FillGroup(ChildLabelled(l_cRoot, wxT("Constants")),
            l_pcGraph->GetFirstTable(KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList")),
            [&](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow) {
              // A row "N", "int", "5" gives the label "N:5" and the tooltip "int:5".
              const wxString l_sValue = l_fCell(p_pcTable, p_nRow, 2);
              return std::make_pair(l_fCell(p_pcTable, p_nRow, 0) + wxT(":") + l_sValue,
                                    l_fCell(p_pcTable, p_nRow, 1) + wxT(":") + l_sValue);
            });
  FillGroup(ChildLabelled(l_cRoot, wxT("Functions")),
            l_pcGraph->GetFirstTable(KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList")),
            [&](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow) {
              // A row "bool", "f", "int x", "x > 0" is labelled "f" with the tooltip "bool f( int
              // x) : x > 0".
              const wxString l_sName = l_fCell(p_pcTable, p_nRow, 1);
              return std::make_pair(l_sName, l_fCell(p_pcTable, p_nRow, 0) + wxT(" ") + l_sName + wxT("( ") +
                                                 l_fCell(p_pcTable, p_nRow, 2) + wxT(") : ") +
                                                 l_fCell(p_pcTable, p_nRow, 3));
            });
  FillGroup(ChildLabelled(l_cRoot, wxT("Variables")),
            l_pcGraph->GetFirstTable(KR_DS_CPN_VARIABLECLASS, wxT("VariableList")),
            [&](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow) {
              return std::make_pair(l_fCell(p_pcTable, p_nRow, 0), l_fCell(p_pcTable, p_nRow, 1));
            });
  // A net without alias sets colours nothing.
  if (l_pcGraph->GetFirstTable(KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList")))
    ColourPlaces(l_pcGraph, l_mColours);
}

void KR_WDG_DeclarationTreectrl::ColourPlaces(KR_DS_Graph* p_pcGraph, const std::map<wxString, wxString>& p_mColours) {
  // Hybrid nets colour their discrete places; continuous nets have only continuous ones.
  KR_DS_Nodeclass* l_pcPlaces = p_pcGraph->GetNodeclass(wxT("Place"));
  if (!l_pcPlaces) l_pcPlaces = p_pcGraph->GetNodeclass(wxT("Place, Continuous"));
  if (!l_pcPlaces) return;
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
    KR_DS_Attribute* l_pcSet = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
    // A place without the attribute keeps the brush it has.
    if (!l_pcSet) continue;
    // A set that is unknown or was not flagged as shown is missing from the map and falls back to
    // white, which also resets places painted by an earlier call.
    auto l_it = p_mColours.find(l_pcSet->GetValueString());
    wxColour l_cColour(l_it == p_mColours.end() ? wxString(wxT("WHITE")) : l_it->second);
    // The colour is text from a table and may not parse; white then stands in for it.
    if (!l_cColour.IsOk()) l_cColour = *wxWHITE;
    for (KR_Graphic* l_pcGraphic : *l_pcPlace->GetGraphics()) {
      const wxBrush* l_pcOld = l_pcGraphic->GetBrush();
      // Only the colour changes: the style of the old brush, a hatching for example, is carried
      // over. The brush list owns the brushes it hands out, so nothing is deleted here.
      l_pcGraphic->SetBrush(
          wxTheBrushList->FindOrCreateBrush(l_cColour, l_pcOld ? l_pcOld->GetStyle() : wxBRUSHSTYLE_SOLID));
      l_pcGraphic->SetBrushSet(true);
      l_pcGraphic->Update(true);
    }
  }
}
