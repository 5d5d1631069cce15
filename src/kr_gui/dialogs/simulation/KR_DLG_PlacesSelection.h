// The modal dialog that edits which nodes a view plots: a left list of unselected node names and
// a right list of selected ones, moved by hand or chosen by a regular expression, the node kind,
// node colours and the view's name. "Save" writes the view's attributes and replaces its curve
// rows; nothing is written before. It works on the view's own net.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <map>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"

class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxRadioBox;
class wxStaticBox;
class wxTextCtrl;
class KR_DS_Graph;
class KR_DS_Metadata;

// One selected curve: the node's position for "Unfolded" (its index in the matching name list
// otherwise), the output type and the name.
struct KR_ColPN_Position_OutputType {
  long m_nPosition;
  KR_DS_OutputType m_eOutputType;
  wxString m_sName;
};

class KR_DLG_PlacesSelection : public wxDialog, public KR_Error {
 public:
  KR_DLG_PlacesSelection(KR_DS_Metadata* p_pcView, wxWindow* p_pcParent, const wxString& p_sTitle,
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  virtual void GetSelResults();
  // Fills the left list from the pool of the node kind and output type, then applies the pattern.
  virtual void LoadData();
  virtual void OnColPlaceSel(wxCommandEvent& p_cEvent) {}
  virtual void OnEditAuxVariable(wxCommandEvent& p_cEvent) {}
  virtual void AddtoCurLBInStrings(wxString p_sName);
  virtual void RemovefromCurLBInStrings(wxString p_sName);
  // Writes the dialog's settings into the view and replaces its curve rows.
  virtual void SaveMetaData();
  // The name lists and positions of the net's nodes, and the pools.
  virtual void Initialize();
  virtual void InitilizeFromMetaData();
  virtual void OnChangedPlaceTransition(wxCommandEvent& p_cEvent);
  virtual void OnChangedOutType(wxCommandEvent& p_cEvent);

  void SetCommonLayout1();
  void NodesThroughRegEx();
  // One colour text per node of the class (empty: no node colour), for the node-colour box.
  void LoadNodeColours(const wxString& p_sNodeClassName, std::vector<wxString>& p_asColours);

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnLeftToRight(wxCommandEvent& p_cEvent);
  void OnRightToLeft(wxCommandEvent& p_cEvent);
  void OnLeftToRightAll(wxCommandEvent& p_cEvent);
  void OnRightToLeftAll(wxCommandEvent& p_cEvent);
  void OnRegexSelection(wxCommandEvent& p_cEvent);

  wxListBox* GetLeftList() const { return m_pcLeftList; }
  wxListBox* GetRightList() const { return m_pcRightList; }
  wxTextCtrl* GetPatternField() const { return m_pcRegexInputText; }
  wxTextCtrl* GetNameField() const { return m_pcNameTextCtrl; }
  wxCheckBox* GetInvertBox() const { return m_pcRegExInvert; }
  wxCheckBox* GetNodeColourBox() const { return m_pcNodeColour; }
  wxRadioBox* GetNodeKindRadio() const { return m_pcPlaceTransitionRadioBox; }
  wxRadioBox* GetOutputTypeRadio() const { return m_pcOutputTypeRadioBox; }
  const std::vector<KR_ColPN_Position_OutputType>& GetSelectionRecords() const { return m_aSelectionRecords; }

  // The node classes of a node kind in position order.
  static const std::vector<wxString>& PositionOrder(const wxString& p_sNodeType);

 protected:
  // The layout is built inside this constructor, so the direct variant's differences (the first
  // output-type label, the middle column's borders) are told by a flag, not by overrides.
  KR_DLG_PlacesSelection(KR_DS_Metadata* p_pcView, wxWindow* p_pcParent, const wxString& p_sTitle,
                         long p_nStyle, bool p_bDirectLayout);
  bool IsColoredNet() const;
  wxString PoolKey(KR_DS_OutputType p_eOutputType) const { return PoolKey(m_sNodeType, p_eOutputType); }
  static wxString PoolKey(const wxString& p_sNodeType, KR_DS_OutputType p_eOutputType) {
    return p_sNodeType + wxT(":") + KR_DS_OutputTypeText(p_eOutputType);
  }
  // The full name list of a node kind and output type.
  wxArrayString& NameList(const wxString& p_sNodeType, KR_DS_OutputType p_eOutputType);
  void SetBoxLabels();
  // The names the pattern chooses from the list; false when the pattern is empty or broken.
  bool Chosen(const wxString& p_sName, bool* p_pbChosen);

  wxListBox* m_pcRightList = nullptr;
  wxBoxSizer* m_pcMainSizer = nullptr;
  wxStaticBox* m_pcOverallBox = nullptr;
  wxStaticBox* m_pcSelectedBox = nullptr;
  wxTextCtrl* m_pcNameTextCtrl = nullptr;
  wxRadioBox* m_pcPlaceTransitionRadioBox = nullptr;
  bool m_bAuxPerRun = false;
  wxListBox* m_pcLeftList = nullptr;
  wxRadioBox* m_pcOutputTypeRadioBox = nullptr;
  wxChoice* m_pcAdvancedChoice = nullptr;
  std::map<wxString, wxArrayString> m_mPools;
  std::map<wxString, wxArrayString> m_mNameLists;
  std::map<wxString, long> m_mPlacePositions;
  std::map<wxString, long> m_mTransitionPositions;
  wxString m_sNodeType;
  KR_DS_Graph* m_pcGraph = nullptr;
  std::vector<KR_ColPN_Position_OutputType> m_aSelectionRecords;
  KR_DS_Metadata* m_pcView;
  wxTextCtrl* m_pcRegexInputText = nullptr;
  wxCheckBox* m_pcRegExInvert = nullptr;
  wxCheckBox* m_pcNodeColour = nullptr;
  KR_DS_OutputType m_eOutputType = KR_DS_OutputType::Unfolded;
  bool m_bDirectLayout = false;

 private:
  wxDECLARE_CLASS(KR_DLG_PlacesSelection);
  wxDECLARE_EVENT_TABLE();
};

// The selection dialog under the direct coloured simulation's viewer windows: the same dialog
// with "UnColored" for the first output type and its own button borders.
class KR_DLG_DPlacesSelection : public KR_DLG_PlacesSelection {
 public:
  KR_DLG_DPlacesSelection(KR_DS_Metadata* p_pcView, wxWindow* p_pcParent, const wxString& p_sTitle,
                          long p_nStyle = wxDEFAULT_DIALOG_STYLE);

 private:
  wxDECLARE_CLASS(KR_DLG_DPlacesSelection);
};
