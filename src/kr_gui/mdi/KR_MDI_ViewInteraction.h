// The commands of a net view's Interaction submenu: the three triggers, undoing the last action
// in the view's net, and the configuration and command-list dialogs.
#pragma once
#include "kr_core/KR_UserServices.h"

class KR_MDI_View;

class KR_MDI_ViewInteraction {
 public:
  // Binds the submenu's commands and the triggers' update rule (enabled while interaction is
  // on for the view's net) to the view.
  static void Bind(KR_MDI_View* p_pcView);
  // Hands an event of that kind about the view's selected elements to the interaction manager;
  // false when there is no manager or net, or nothing was executed.
  static bool SubmitSelection(KR_MDI_View* p_pcView, KR_IA_EVENT_T p_eType);
  // A general event about the view's net itself, whatever is selected.
  static bool SubmitGeneral(KR_MDI_View* p_pcView);
};
