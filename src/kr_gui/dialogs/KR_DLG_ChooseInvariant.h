// The node-set browser: a modeless dialog that reads a node-set file (".inv", ".res") for the
// net of a document, lists its sets, colours the chosen set, or the union or intersection of
// several, on the net, lets the user step through them, edit a set's attributes and write the
// file back. It owns its node vector system and its colourizer; the net is not owned.
#pragma once
#include <wx/dialog.h>

#include <list>
#include <map>
#include <memory>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_NodeVector.h"

class wxCheckBox;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxRadioBox;
class wxUpdateUIEvent;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_NodeVectorSystem;
class KR_NodeColourizer;

class KR_DLG_ChooseInvariant : public wxDialog, public KR_Error, public KR_DS_Visitor {
 public:
  KR_DLG_ChooseInvariant(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle);
  // Does not restore colours.
  ~KR_DLG_ChooseInvariant() override;

  // Asks for a file and loads it; true when a file was read. A cancelled or failed load leaves
  // the list empty.
  bool LoadInvariantFile();
  // Loads the file without asking.
  bool LoadInvariantFile(const wxString& p_sPath);
  // Makes the colourizer forget the colours it saved, so that the present colouring stays.
  void DiscardColours();
  void SetTitlePrefix(const wxString& p_sPrefix);
  wxString GetTitlePrefix() const { return m_sTitlePrefix; }
  // While loading, lists the set; afterwards, colours it.
  bool Visit(KR_DS_NodeVector* p_pcVector) override;
  void UpdateList();
  void OnChoosingInvariant();
  void RefreshColour();

  KR_DS_NodeVectorSystem* GetNodeVectorSystem() const { return m_pcNvs.get(); }
  KR_NodeColourizer* GetColourizer() const { return m_pcColourizer.get(); }
  wxListBox* GetListBox() const { return m_pcListBox; }
  const wxString& GetFilename() const { return m_sFilename; }
  bool IsModified() const { return m_bModified; }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnFirst(wxCommandEvent& p_cEvent);
  void OnNext(wxCommandEvent& p_cEvent);
  void OnPrev(wxCommandEvent& p_cEvent);
  void OnLast(wxCommandEvent& p_cEvent);
  void OnColour(wxColourPickerEvent& p_cEvent);
  void OnUpdateUI(wxUpdateUIEvent& p_cEvent);
  void OnKlick(wxCommandEvent& p_cEvent);
  void OnDoubleKlick(wxCommandEvent& p_cEvent);

 private:
  void InitGUI();
  // Empties the sets, the entries, the index map and the list box.
  void ClearEntries();
  // The set shown by the list entry; null when there is none.
  KR_DS_NodeVector* VectorAt(int p_nIndex);
  // Colours the union or intersection of the selected sets.
  void ColourSelection(const wxArrayInt& p_aiSelections);
  // Shows the colouring on the document's views and marks it modified.
  void NetChanged();
  // Selects exactly that entry and colours it.
  void ChooseOnly(int p_nIndex);

  wxString m_sIntersection;
  wxString m_sUnion;
  std::unique_ptr<KR_NodeColourizer> m_pcColourizer;
  bool m_bColouring = false;
  bool m_bModified = false;
  wxString m_sFilename;
  wxListBox* m_pcListBox = nullptr;
  wxArrayString m_asEntries;
  wxCheckBox* m_pcGradientCheckBox = nullptr;
  wxCheckBox* m_pcKeepCheckBox = nullptr;
  wxCheckBox* m_pcSelectCheckBox = nullptr;
  wxColourPickerCtrl* m_pcColourPicker = nullptr;
  std::map<long, long> m_pmIndexToId;
  wxArrayInt m_aiSelections;
  wxRadioBox* m_pcColourizeRadioBox = nullptr;
  wxString m_sTitle;
  wxString m_sTitlePrefix;
  KR_DS_Graph* m_pcGraph;
  std::list<KR_DS_Node*> m_plNodes;
  std::unique_ptr<KR_DS_NodeVectorSystem> m_pcNvs;

  wxDECLARE_CLASS(KR_DLG_ChooseInvariant);
  wxDECLARE_EVENT_TABLE();
};
