// "List of Registered Commands": the names of every interaction command the manager knows,
// for all pairs of net classes, sorted.
#pragma once
#include <wx/dialog.h>

class KR_IA_Manager;
class wxListBox;

class KR_DLG_IARegCmdList : public wxDialog {
 public:
  KR_DLG_IARegCmdList(wxWindow* p_pcParent, KR_IA_Manager* p_pcManager);

  wxListBox* GetList() const { return m_pcList; }

 private:
  KR_IA_Manager* m_pcManager;
  wxListBox* m_pcList = nullptr;

  wxDECLARE_CLASS(KR_DLG_IARegCmdList);
};
