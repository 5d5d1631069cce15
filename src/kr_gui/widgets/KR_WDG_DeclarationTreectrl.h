// The declarations tree of a net: the graph makes its upper levels ("Declarations", "Color
// Sets" and the declaration classes); the entries below them are the declarations themselves,
// each with its definition as tooltip. A double click on a group opens the dialog that edits it.
#pragma once
#include <functional>
#include <map>

#include "kr_gui/widgets/KR_WDG_Treectrl.h"

class KR_Type;
class KR_DS_ColListAttribute;
class KR_DS_Graph;

class KR_WDG_DeclarationTreectrl : public KR_WDG_Treectrl {
 public:
  KR_WDG_DeclarationTreectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                             const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle);

  // Rebuilds the entries of an uncoloured net from the tree's graph (the active document's
  // when it has none): under the first group its constants ("name : values"), under the
  // second its functions. A constant or function lacking one of the attributes listed is left
  // out. On a coloured net it rebuilds the coloured entries instead.
  void UpdateOtherTree();
  // Rebuilds the entries of a coloured net from its declaration tables (colour sets,
  // constants, functions, variables) and paints every place in the place colour of its colour
  // set, white where the set is not shown in colour.
  void UpdateColorSetTree();
  // A leaf under the parent with the label and an item data naming the element (not owned).
  wxTreeItemId AppendFileItem(wxTreeItemId p_cParent, const wxString& p_sLabel, KR_Type* p_pcElement);
  // The tooltip of the entry with that label; empty when it has none.
  wxString GetToolTipOf(const wxString& p_sLabel) const;

  void OnDoubleClick(wxTreeEvent& p_cEvent);
  void OnToolTip(wxTreeEvent& p_cEvent);

 private:
  // The group item at that position under the root, or an invalid id.
  wxTreeItemId GroupAt(size_t p_nPosition) const;
  // The child of the parent with that label, or an invalid id.
  wxTreeItemId ChildLabelled(wxTreeItemId p_cParent, const wxString& p_sLabel) const;
  // Replaces the entries of the group by one per row of the table (label and tooltip made
  // from the row); nothing when the group or the table is missing.
  void FillGroup(wxTreeItemId p_cGroup, KR_DS_ColListAttribute* p_pcTable,
                 const std::function<std::pair<wxString, wxString>(KR_DS_ColListAttribute*, unsigned)>& p_fEntry);
  void ColourPlaces(KR_DS_Graph* p_pcGraph, const std::map<wxString, wxString>& p_mColours);
  void UpdateUncolouredTree();
  std::map<wxString, wxString> m_mToolTips;
};
