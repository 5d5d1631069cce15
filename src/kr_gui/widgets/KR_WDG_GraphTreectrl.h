// The element tree of a net: the net's element classes under "Elements", "Edges" and
// "Metadata", each item carrying the class it stands for.
#pragma once
#include "kr_gui/widgets/KR_WDG_Treectrl.h"

class KR_Type;

class KR_WDG_GraphTreectrl : public KR_WDG_Treectrl {
 public:
  KR_WDG_GraphTreectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                       const wxPoint& p_cPos = wxDefaultPosition,
                       const wxSize& p_cSize = wxDefaultSize,
                       long p_nStyle = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT)
      : KR_WDG_Treectrl(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle) {
    Bind(wxEVT_TREE_SEL_CHANGED, &KR_WDG_GraphTreectrl::OnSelChanged, this);
  }

  // An item for the element class under the parent; an unset id when the parent is unset.
  wxTreeItemId AppendFileItem(wxTreeItemId p_cParent, const wxString& p_sLabel,
                              KR_Type* p_pcClass);
  // Selects the first item of that text, or the root when there is none, without telling the
  // net window (it chose the class).
  void ShowClass(const wxString& p_sLabel);

 private:
  // A class chosen here becomes the edit element of the active net window; the root and the
  // group items choose none.
  void OnSelChanged(wxTreeEvent& p_cEvent);
  bool m_bShowing = false;
};
