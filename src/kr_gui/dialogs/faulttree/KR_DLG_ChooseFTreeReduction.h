// "Possible Reductions": lists the candidate reductions of one search, one line each ("number:
// text"), colours the nodes of the line being looked at in a colour the user picks, lets the
// user delete lines, and applies the remaining ones with "&Start" through the reduction
// transformer. A candidate whose nodes an earlier one removed is skipped and named afterwards.
// The candidates are shared with the rules dialog; the graph and the document are not owned.
// The dialog goes once it is closed or started.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <list>
#include <memory>

#include "kr_core/KR_Error.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeReductionFinder.h"

class KR_DS_Graph;
class KR_DS_Node;
class KR_FTreeNodeColourizer;
class KR_MDI_Doc;
class wxButton;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;

class KR_DLG_ChooseFTreeReduction : public wxDialog, public KR_Error {
 public:
  KR_DLG_ChooseFTreeReduction(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                              const KR_FTreeCandidates& p_mCandidates, const wxString& p_sTitle);
  // Gives coloured nodes still shown their own colours back.
  ~KR_DLG_ChooseFTreeReduction() override;

  void OnFirst(wxCommandEvent& p_cEvent);
  void OnNext(wxCommandEvent& p_cEvent);
  void OnPrev(wxCommandEvent& p_cEvent);
  void OnDelete(wxCommandEvent& p_cEvent);
  void OnColour(wxColourPickerEvent& p_cEvent);
  void OnStart(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnKlick(wxCommandEvent& p_cEvent);
  void OnUpdateUI(wxUpdateUIEvent& p_cEvent);

  // Before the user looked at a line: lists the candidate; afterwards: colours its nodes that
  // are still in the graph. False for no candidate.
  bool Visit(const std::shared_ptr<NodeList>& p_pcCandidate, long p_nNumber);
  // Colours the candidate of the first selected line.
  void OnChoosingReduction();
  // The number at the start of the line.
  long SearchID(int p_nLine) const;
  // The candidates of the lines still listed.
  void UpdateReductionList();
  // Whether a plain fault tree still lists an M-OF-N reduction.
  bool ExportToExtendedFTreeIsNeeded() const;
  // Whether every node is still one of the graph's (looked up, never followed).
  bool ExistenceOfNodes(const std::list<KR_DS_Node*>& p_lNodes) const;
  // Applies the candidates in number order.
  void DoReductions();
  void ReadReductionList();

  wxListBox* GetListBox() const { return m_pcListBox; }
  wxColourPickerCtrl* GetColourPicker() const { return m_pcColourPicker; }
  const wxArrayString& GetLines() const { return m_asLines; }
  const std::list<KR_DS_Node*>& GetColouredNodes() const { return m_lColoured; }
  const KR_FTreeCandidates& GetCandidates() const { return m_mCandidates; }

 private:
  void InitGUI();
  // Gives the coloured nodes their colours back.
  void Restore();
  void Finish();
  void Select(int p_nLine);

  KR_FTreeCandidates m_mCandidates;
  wxArrayString m_asLines;
  wxListBox* m_pcListBox = nullptr;
  wxColourPickerCtrl* m_pcColourPicker = nullptr;
  wxButton* m_pcNext = nullptr;
  wxButton* m_pcPrev = nullptr;
  wxArrayInt m_anSelection;
  bool m_bColourMode = false;
  std::list<KR_DS_Node*> m_lColoured;
  std::unique_ptr<KR_FTreeNodeColourizer> m_pcColourizer;
  KR_DS_Graph* m_pcGraph;
  KR_MDI_Doc* m_pcDoc;
};
