/*
 * Turns closing a subnet window into hiding it, so that the document and view remain for the next
 * ShowSubnet; the base view closes only once the document's close flag is set.
 */
#include "kr_gui/mdi/KR_MDI_CoarseView.h"

#include "kr_core/KR_Core.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_CoarseView, KR_MDI_View);

bool KR_MDI_CoarseView::OnClose(bool p_bDeleteWindow) {
  if (KR_Core::Instance() && KR_Core::Instance()->GetAnimRunning()) return false;
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
  if (l_pcDoc && l_pcDoc->GetClose()) return KR_MDI_View::OnClose(p_bDeleteWindow);
  KR_GUI_Childframe* l_pcFrame = GetChildframe();
  if (!l_pcDoc || !l_pcFrame) return false;
  if (GetCanvas()) GetCanvas()->SelectAll(false);
  if (l_pcFrame->IsMaximized()) l_pcFrame->Restore();
  l_pcFrame->Show(false);
  if (KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe()) l_pcMainframe->ActivateNext();
  // False tells the toolkit that the view did not close, so it is kept.
  return false;
}
