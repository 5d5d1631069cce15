// The declarations tree of a net: the graph makes its upper levels ("Declarations", "Color
// Sets" and the declaration classes); the entries below them are the declarations themselves.
#pragma once
#include "kr_gui/widgets/KR_WDG_Treectrl.h"

class KR_WDG_DeclarationTreectrl : public KR_WDG_Treectrl {
 public:
  KR_WDG_DeclarationTreectrl(KR_GUI_DevbarContainer* p_pcParent, wxWindowID p_nId,
                             const wxPoint& p_cPos, const wxSize& p_cSize, long p_nStyle)
      : KR_WDG_Treectrl(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle) {}
};
