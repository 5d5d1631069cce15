// The interaction command that hides the processed elements' graphics in the target net.
#pragma once
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/interaction/KR_IA_Command_Edit.h"

class KR_IA_Command_Hide : public KR_IA_Command_Edit {
 public:
  KR_IA_Command_Hide() : KR_IA_Command_Hide(wxT("Command: Hide <Default Name>"), false, false) {}
  KR_IA_Command_Hide(const wxString& p_sName, bool p_bConfigurable, bool p_bCanUndo)
      : KR_IA_Command_Edit(KR_IA_CMD_HIDE, KR_CMD_Edit::KR_EDIT_HIDE, p_sName, p_bConfigurable,
                           p_bCanUndo) {}

  KR_IA_Command* Copy(bool p_bBind) override {
    return CopyBase(new KR_IA_Command_Hide(GetName(), GetConfigurable(), CanUndo()), p_bBind);
  }
};
