// The small modal dialog of the view's coarse command: which of the net's coarse node classes
// (those whose prototype holds a subnet) the new coarse node belongs to.
#pragma once
#include <wx/dialog.h>

class KR_DS_Graph;
class wxBoxSizer;
class wxRadioBox;

class KR_DLG_ChoseCoarse : public wxDialog {
 public:
  KR_DLG_ChoseCoarse(wxWindow* p_pcParent, const wxString& p_sTitle,
                     long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // Offers the coarse node classes of the graph, in the graph's order, the first chosen; false
  // (nothing added) for a null graph or when the net has no coarse node class.
  bool SetChoices(KR_DS_Graph* p_pcGraph);
  // The chosen class's name; empty until OK.
  const wxString& GetChosenClass() const { return m_sChosenClass; }
  wxRadioBox* GetChoiceBox() const { return m_pcChoiceBox; }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

 private:
  wxBoxSizer* m_pcSizer = nullptr;
  wxRadioBox* m_pcChoiceBox = nullptr;
  wxString m_sChosenClass;

  wxDECLARE_DYNAMIC_CLASS_NO_COPY(KR_DLG_ChoseCoarse);
  wxDECLARE_EVENT_TABLE();
  KR_DLG_ChoseCoarse() = default;
};
