/*
 * Supplies the pens, brushes and fonts that graphics share, and runs the property dialog for a
 * graphic. Pens, brushes and fonts are looked up in the toolkit's lists, so callers get shared
 * objects they must not delete. The logic brush is the one piece of changeable state: once set, it
 * replaces the grey default.
 */
#include "kr_gr/KR_GR_Tools.h"

#include <map>
#include <utility>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

namespace {
const wxBrush* g_pcLogicBrush = nullptr;
}

const wxPen* KR_GR_BorderPen() {
  return wxThePenList->FindOrCreatePen(wxColour(64, 64, 255), 1, wxPENSTYLE_SOLID);
}

const wxBrush* KR_GR_BorderBrush() {
  return wxTheBrushList->FindOrCreateBrush(wxColour(64, 64, 255), wxBRUSHSTYLE_SOLID);
}

wxFont* KR_GR_Font(int p_nPointSize, bool p_bBold) {
  // The fonts belong to the toolkit's font list, which outlives every graphic.
  static std::map<std::pair<int, bool>, wxFont*> s_mFonts;
  // The slot is taken by reference: an unseen pair of size and weight starts out null, is filled
  // once, and later calls get the same pointer.
  wxFont*& l_pcFont = s_mFonts[std::make_pair(p_nPointSize, p_bBold)];
  if (!l_pcFont)
    l_pcFont = wxTheFontList->FindOrCreateFont(p_nPointSize, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                               p_bBold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL,
                                               false, wxEmptyString, wxFONTENCODING_DEFAULT);
  return l_pcFont;
}

const wxBrush* KR_GR_LogicBrush() {
  if (g_pcLogicBrush) return g_pcLogicBrush;
  return wxTheBrushList->FindOrCreateBrush(wxColour(192, 192, 192), wxBRUSHSTYLE_SOLID);
}

// Just the pointer is kept, so the brush must stay alive while it is set. Null brings back the
// light grey.
void KR_GR_SetLogicBrush(const wxBrush* p_pcBrush) { g_pcLogicBrush = p_pcBrush; }

bool KR_GR_EdgeSpline(const wxString& p_sNetclass) {
  return KR_GPR_Elements::Instance()->GetEdgeSpline(p_sNetclass);
}

bool KR_GR_EditProperties(KR_Graphic* p_pcGraphic, const wxString& p_sNothing) {
  if (!p_pcGraphic) return false;
  KR_DialogAttributeMap l_mPages;
  p_pcGraphic->CollectDialogAttributes(&l_mPages);
  bool l_bChanged = false;
  // A false answer means there was nothing to edit, not that the user cancelled. A cancelled
  // dialog comes through the first branch with l_bChanged still false, so the document is not
  // marked modified.
  if (KR_UserServices::Get()->EditProperties(p_pcGraphic, &l_mPages, &l_bChanged)) {
    // A Cancel, also after refused OKs, leaves the net as it was.
    if (l_bChanged)
      if (auto* l_pcCanvas = KR_GR_Canvas::OfShape(p_pcGraphic->GetPrimitive())) l_pcCanvas->Modify(true);
  } else {
    KR_LOGDEBUG_(p_sNothing);
    KR_Core::Instance()->GetDialogGraphics()->clear();
  }
  // The update runs on each of these paths, after a cancel too, and its result is the answer.
  if (KR_Data* l_pcElement = p_pcGraphic->GetParent()) return l_pcElement->Update(true);
  return p_pcGraphic->Update(true);
}
