// Assigns sound files to the transitions of a music net in one go, by the net's structure:
// each transition is token consuming, producing or preserving by the weights of its plain
// arcs, and each class takes its sounds, in turn, from a folder of its own inside the sound
// library. Every transition met by an arc gets a new sound set; the folders are kept in the
// user's configuration.
#pragma once
#include <wx/dialog.h>

#include <array>
#include <list>

class KR_DS_Graph;
class KR_DS_Node;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxFileName;
class wxRadioButton;
class wxTextCtrl;

class KR_DLG_ApplySound : public wxDialog {
 public:
  // The transition classes, in the order of the dialog's rows.
  enum SoundClass { kConsuming = 0, kProducing = 1, kPreserving = 2 };
  // The dialog's own window ids.
  enum {
    kNetStructureId = 0,
    kAllElementsId = 1,
    kSelectedOnlyId = 2,
    kFirstClassBoxId = 3,
    kFirstBrowseId = 6,
    kFirstPathId = 9
  };

  // p_sName is not used. The folders come from the configuration.
  KR_DLG_ApplySound(const wxString& p_sName, wxWindow* p_pcParent, const wxString& p_sTitle,
                    long p_nStyle);

  // The net the sounds go to; without one, the current document's net.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnNetStructureCheckBoxClicked(wxCommandEvent& p_cEvent);
  void OnBrowseButtonClicked(wxCommandEvent& p_cEvent);

  // Classes the transitions and assigns the sounds of each checked class; true when it wrote
  // into the net (false without a net or without a transition met by an arc).
  bool ApplySoundsByNetStructure();
  // Writes the supported files of the folder, in turn, into the last sound set of the
  // transitions, relative to the sound library; false when the folder lies outside the library
  // or holds no supported file.
  bool ApplySounds(std::list<KR_DS_Node*>& p_rlTransitions, const wxString& p_sDirectory);
  static bool IsSupportedFile(wxFileName& p_rcFile);
  void LoadSettings();
  void SaveSettings();

  // The transitions met by plain arcs, in the order first met, and their class by the summed
  // weights of their input (consumed) and output (produced) arcs.
  struct Classified {
    KR_DS_Node* m_pcTransition;
    SoundClass m_eClass;
  };
  static std::list<Classified> ClassifyTransitions(KR_DS_Graph* p_pcGraph);
  // Whether the transition counts as selected: one of its shapes is, and none of its shapes on
  // the same canvas is not.
  static bool IsSelected(KR_DS_Node* p_pcTransition);

  wxCheckBox* GetClassBox(SoundClass p_eClass) const { return m_apcClassBox[p_eClass]; }
  wxTextCtrl* GetPathCtrl(SoundClass p_eClass) const { return m_apcPath[p_eClass]; }
  wxButton* GetBrowseButton(SoundClass p_eClass) const { return m_apcBrowse[p_eClass]; }
  wxRadioButton* GetSelectedOnly() const { return m_pcSelectedOnly; }
  const wxString& GetSoundRoot() const { return m_sSoundRoot; }

 protected:
  // The folder the user picks, starting at p_sStart; empty when cancelled. A test answers here.
  virtual wxString ChooseDirectory(const wxString& p_sStart);

 private:
  KR_DS_Graph* TargetGraph() const;

  wxString m_sSoundRoot;
  wxWindow* m_pcParent;
  KR_DS_Graph* m_pcGraph = nullptr;
  wxBoxSizer* m_pcSizer = nullptr;
  wxRadioButton* m_pcNetStructure = nullptr;
  std::array<wxCheckBox*, 3> m_apcClassBox{};
  std::array<wxButton*, 3> m_apcBrowse{};
  std::array<wxTextCtrl*, 3> m_apcPath{};
  wxRadioButton* m_pcAllElements = nullptr;
  wxRadioButton* m_pcSelectedOnly = nullptr;

  wxDECLARE_EVENT_TABLE();
};
