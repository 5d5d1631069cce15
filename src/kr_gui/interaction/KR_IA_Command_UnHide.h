// The interaction command that reveals the processed elements' graphics in the target net.
#pragma once
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/interaction/KR_IA_Command_Edit.h"

class KR_IA_Command_UnHide : public KR_IA_Command_Edit {
 public:
  // By default the command is neither configurable nor undoable.
  KR_IA_Command_UnHide() : KR_IA_Command_UnHide(wxT("Command: UnHide <Default Name>"), false, false) {}
  KR_IA_Command_UnHide(const wxString& p_sName, bool p_bConfigurable, bool p_bCanUndo)
      : KR_IA_Command_Edit(KR_IA_CMD_UNHIDE, KR_CMD_Edit::KR_EDIT_UNHIDE, p_sName, p_bConfigurable,
                           p_bCanUndo) {}

  // Only name and flags are passed on. An edit command held by the base class stays with this
  // object, so the copy has nothing to undo before its own Do.
  KR_IA_Command* Copy(bool p_bBind) override {
    return CopyBase(new KR_IA_Command_UnHide(GetName(), GetConfigurable(), CanUndo()), p_bBind);
  }
};
