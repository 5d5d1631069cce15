/*
 * Turns a net view's interaction menu commands into events for the application-wide interaction
 * manager, or into modal dialogs that work on that manager. The handlers that Bind installs
 * capture only the view pointer and look up manager and document anew on each call, so nothing is
 * remembered between commands. Triggers run through SubmitSelection or SubmitGeneral, which wrap
 * elements in a KR_IA_Event and return the manager's answer. Without a manager or a document, the
 * triggers and the undo do nothing.
 */
#include "kr_gui/mdi/KR_MDI_ViewInteraction.h"

#include <memory>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/interaction/KR_DLG_IAConfigure.h"
#include "kr_gui/dialogs/interaction/KR_DLG_IARegCmdList.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

void KR_MDI_ViewInteraction::Bind(KR_MDI_View* p_pcView) {
  p_pcView->Bind(wxEVT_MENU, [p_pcView](wxCommandEvent&) { SubmitGeneral(p_pcView); },
                 KR_ID_TRIGGER_GENERAL);
  p_pcView->Bind(wxEVT_MENU,
                 [p_pcView](wxCommandEvent&) { SubmitSelection(p_pcView, KR_IA_EVENT_SINGLE); },
                 KR_ID_TRIGGER_SINGLE);
  p_pcView->Bind(wxEVT_MENU,
                 [p_pcView](wxCommandEvent&) { SubmitSelection(p_pcView, KR_IA_EVENT_MAKRO); },
                 KR_ID_TRIGGER_MAKRO);
  // Undoes with force what the last event did in this net.
  p_pcView->Bind(
      wxEVT_MENU,
      [p_pcView](wxCommandEvent&) {
        KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
        if (l_pcManager && p_pcView->GetNetDocument())
          l_pcManager->UndoLastSubmit(p_pcView->GetNetDocument()->GetGraph(), true);
      },
      KR_ID_UNDO_ACTION);
  p_pcView->Bind(
      wxEVT_MENU,
      [p_pcView](wxCommandEvent&) {
        KR_DLG_IAConfigure l_cDialog(p_pcView->GetChildframe(), KR_IA_Manager::GetApplicationManager());
        l_cDialog.ShowModal();
      },
      KR_ID_IA_CONFIGURE);
  p_pcView->Bind(
      wxEVT_MENU,
      [p_pcView](wxCommandEvent&) {
        KR_DLG_IARegCmdList l_cDialog(p_pcView->GetChildframe(), KR_IA_Manager::GetApplicationManager());
        l_cDialog.ShowModal();
      },
      KR_ID_IA_COMMANDS);
  // The two ids are the first and last of an inclusive range, so one handler serves every id
  // between them; a trigger id moved outside that range would lose its rule. Without a manager or
  // document Enable is not called, and the handler sets no state.
  p_pcView->Bind(
      wxEVT_UPDATE_UI,
      [p_pcView](wxUpdateUIEvent& p_cEvent) {
        KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
        KR_MDI_Doc* l_pcDoc = p_pcView->GetNetDocument();
        if (l_pcManager && l_pcDoc) p_cEvent.Enable(l_pcManager->IAModeEnabled(l_pcDoc->GetGraph(), nullptr));
      },
      KR_ID_TRIGGER_GENERAL, KR_ID_TRIGGER_MAKRO);
}

bool KR_MDI_ViewInteraction::SubmitSelection(KR_MDI_View* p_pcView, KR_IA_EVENT_T p_eType) {
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  if (!l_pcManager || !p_pcView || !p_pcView->GetNetDocument()) return false;
  std::list<KR_Data*> l_lSelected;
  p_pcView->FindSelectedElements(l_lSelected);
  // An empty selection is submitted too. The event gets the address of a local list, which lives
  // until SubmitEvent has returned.
  return l_pcManager->SubmitEvent(new KR_IA_Event(&l_lSelected, p_eType));
}

bool KR_MDI_ViewInteraction::SubmitGeneral(KR_MDI_View* p_pcView) {
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  KR_MDI_Doc* l_pcDoc = p_pcView ? p_pcView->GetNetDocument() : nullptr;
  if (!l_pcManager || !l_pcDoc || !l_pcDoc->GetGraph()) return false;
  // A node of a class of its own, outside the net's lists, only carries the net into the event.
  std::unique_ptr<KR_DS_Nodeclass> l_pcClass(new KR_DS_Nodeclass(l_pcDoc->GetGraph(), wxEmptyString));
  // Declared after its class, so it is destroyed first, while the class still exists. Both last
  // until SubmitEvent has returned.
  std::unique_ptr<KR_DS_Node> l_pcPlaceholder(new KR_DS_Node(l_pcClass.get(), 0));
  std::list<KR_Data*> l_lElements{l_pcPlaceholder.get()};
  return l_pcManager->SubmitEvent(new KR_IA_Event(&l_lElements, KR_IA_EVENT_GENERAL));
}
