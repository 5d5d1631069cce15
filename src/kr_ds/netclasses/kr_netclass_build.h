// Small steps shared by the net classes' CreateGraph: adding an attribute to an element class's
// prototype together with its property-dialog widget and its global-settings flag.
#pragma once
#include "kr_core/KR_Core.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogGraphic.h"

// Adds the attribute to the prototype of the class; registers the widget (when given) for the
// attribute and sets the global-show flag. The attribute, or null when the class refused it
// (the attribute and the widget are then deleted).
template <class CLASS>
KR_DS_Attribute* KR_AddClassAttribute(CLASS* p_pcClass, KR_DS_Attribute* p_pcAttr,
                                      KR_WDG_DialogBase* p_pcWidget, bool p_bGlobal) {
  KR_DS_Attribute* l_pcAdded = p_pcClass ? p_pcClass->AddAttribute(p_pcAttr) : nullptr;
  if (!l_pcAdded) {
    delete p_pcAttr;
    delete p_pcWidget;
    return nullptr;
  }
  if (p_pcWidget && !KR_Core::Instance()->RegisterDialogWidget(l_pcAdded, p_pcWidget))
    delete p_pcWidget;
  if (p_bGlobal) l_pcAdded->SetGlobalShow(true);
  return l_pcAdded;
}

// Adds a label or symbol of the attribute's value, built from the attribute and the extra
// constructor arguments, at the given offset from its element; hidden unless p_bShow.
// Nothing happens without an attribute.
template <class GRAPHIC, class... ARGS>
KR_Graphic* KR_AddAttributeGraphic(KR_DS_Attribute* p_pcAttr, double p_nX, double p_nY,
                                   bool p_bShow, ARGS... p_args) {
  if (!p_pcAttr) return nullptr;
  KR_Graphic* l_pcGraphic = p_pcAttr->AddGraphic(new GRAPHIC(p_pcAttr, p_args...));
  if (!l_pcGraphic) return nullptr;
  l_pcGraphic->SetOffsetX(p_nX);
  l_pcGraphic->SetOffsetY(p_nY);
  l_pcGraphic->SetShow(p_bShow);
  return l_pcGraphic;
}

// Registers the class's graphic editor on the page "Graphic"; a refused widget is deleted.
inline void KR_AddGraphicWidget(KR_ElementClass* p_pcClass) {
  auto* l_pcWidget = new KR_WDG_DialogGraphic(wxT("Graphic"));
  if (!p_pcClass || !p_pcClass->RegisterGraphicWidget(l_pcWidget)) delete l_pcWidget;
}
