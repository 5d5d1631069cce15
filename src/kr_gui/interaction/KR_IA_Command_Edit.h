// What Delete, Hide and UnHide share: one edit command over the node, metadata and edge
// graphics of the processed elements. The executed edit command is owned and undone as a
// whole; an unhide reports false, so it is never kept for undo.
#pragma once
#include "kr_gui/interaction/KR_IA_Command.h"

class KR_CMD_Edit;

class KR_IA_Command_Edit : public KR_IA_Command {
 public:
  KR_IA_Command_Edit(KR_IA_CMD_T p_eType, int p_nEditType, const wxString& p_sName,
                     bool p_bConfigurable, bool p_bCanUndo);
  ~KR_IA_Command_Edit() override;

  using KR_IA_Command::Do;
  bool Do(KR_IA_DataList* p_plElements) override;
  // The edit command's undo (false without one); the edit command is deleted.
  bool Undo() override;
  void AddToConfigDialog(wxWindow*, wxSizer*) override {}
  void OnConfigDialogOk() override {}

 private:
  int m_nEditType;
  KR_CMD_Edit* m_pcEdit = nullptr;
};
