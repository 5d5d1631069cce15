// Lists the cut sets of the analysed fault tree during its animation, one line each, highlights
// the events of the selected one in a colour the user picks, and on OK fails those events, so
// the token game shows what their failure does. The marking of a previous OK is undone first:
// one cut set is marked at a time. Neither the cut sets nor the graph are owned.
#pragma once
#include <wx/dialog.h>

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_Node;
class KR_FTreeNodeColourizer;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;

class KR_DLG_ChooseFTreeCutSet : public wxDialog, public KR_Error {
 public:
  using CutSet = std::vector<KR_DS_Node*>;

  KR_DLG_ChooseFTreeCutSet(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                           const std::list<CutSet>* p_plCutSets, const wxString& p_sTitle);
  // Removes a highlight still shown.
  ~KR_DLG_ChooseFTreeCutSet() override;

  // Fills the list, "k: name, name, " per cut set; false without cut sets.
  bool ReadCutSets();
  // Highlights the first selected cut set in the picker's colour.
  void OnChoosingCutSet();
  // Undoes the previous marking, then fails the events of the set; false for no set.
  bool SetFailureStatus(const CutSet* p_pcCutSet);
  // Gives the marked events their statuses back; false when nothing is marked.
  bool ResetMarking();

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnColour(wxColourPickerEvent& p_cEvent);
  void OnKlick(wxCommandEvent& p_cEvent);

  wxListBox* GetListBox() const { return m_pcListBox; }
  wxColourPickerCtrl* GetColourPicker() const { return m_pcColourPicker; }
  const wxArrayString& GetLines() const { return m_asLines; }

 private:
  void InitGUI();
  // The highlight follows the selection.
  void FollowSelection();
  // Ends the modal run (or hides a dialog shown without one).
  void Finish(int p_nResult);

  std::map<long, const CutSet*> m_mIndex;
  std::map<KR_DS_Node*, long> m_mSaved;
  // The nodes in the order they were marked, so an undo runs in a fixed order.
  std::vector<KR_DS_Node*> m_vSavedOrder;
  const std::list<CutSet>* m_plCutSets;
  std::unique_ptr<KR_FTreeNodeColourizer> m_pcColourizer;
  wxListBox* m_pcListBox = nullptr;
  wxArrayString m_asLines;
  wxColourPickerCtrl* m_pcColourPicker = nullptr;
  KR_DS_Graph* m_pcGraph;
  wxArrayInt m_aiSelection;

  wxDECLARE_DYNAMIC_CLASS_NO_COPY(KR_DLG_ChooseFTreeCutSet);
  wxDECLARE_EVENT_TABLE();
  KR_DLG_ChooseFTreeCutSet() : m_plCutSets(nullptr), m_pcGraph(nullptr) {}
};
