// The modeless "Search nodes" dialog of one open net: finds nodes of a class by name (text or
// expression, exact, inverted) or ID, or every node and edge whose values contain a constant,
// and steps through the hits (First, Next, Prev, All), opening the subnet of each hit,
// selecting it and scrolling it to the middle of its view. The scan is KR_DS_NodeSearch.
#pragma once
#include <wx/dialog.h>

#include <memory>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/tools/KR_DS_NodeSearch.h"

class KR_DS_Graph;
class KR_Graphic;
class KR_MDI_View;
class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxSpinCtrl;
class wxTextCtrl;

class KR_DLG_SearchId : public wxDialog, public KR_Error {
 public:
  enum {
    ID_KIND = 12185,
    ID_FIRST = 12186,
    ID_NEXT = 12187,
    ID_PREV = 12188,
    ID_ALL = 12189,
  };
  // The graph is not owned; the dialog always searches this net.
  KR_DLG_SearchId(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle);
  ~KR_DLG_SearchId() override;

  void SetTitlePrefix(const wxString& p_sPrefix);
  const wxString& GetTitlePrefix() const { return m_sTitlePrefix; }

  // Brings the current hit into view (only selects it with p_bSelectOnly); false without one.
  bool ShowFound(bool p_bSelectOnly);
  // Whether the graphic still belongs to an element of the net.
  bool IsLive(KR_Graphic* p_pcGraphic) const;
  // The hits so far and the index of the current one (== size past the last).
  const std::vector<KR_Graphic*>& GetHits() const { return m_vHits; }
  size_t GetCurrent() const { return m_nCurrent; }
  // The view that shows the graphic's net; null when none is open.
  KR_MDI_View* FindView(unsigned p_nNet) const;

  wxRadioBox* GetKindBox() const { return m_pcKindBox; }
  wxRadioBox* GetClassBox() const { return m_pcClassBox; }
  wxTextCtrl* GetTextEntry() const { return m_pcText; }
  wxSpinCtrl* GetIdEntry() const { return m_pcId; }
  wxCheckBox* GetExactBox() const { return m_pcExact; }
  wxCheckBox* GetInvertBox() const { return m_pcInvert; }
  wxButton* GetNextButton() const { return m_pcNext; }
  wxButton* GetPrevButton() const { return m_pcPrev; }

  void OnChangedSelect(wxCommandEvent& p_cEvent);
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnFind(wxCommandEvent& p_cEvent);
  void OnNext(wxCommandEvent& p_cEvent);
  void OnPrev(wxCommandEvent& p_cEvent);
  void OnAll(wxCommandEvent& p_cEvent);

 private:
  // Starts the scan with the criteria now shown; false (and a message) when it cannot.
  bool StartSearch();
  bool FindNext();
  void ClearHits(bool p_bDeselect);
  // Drops the hits whose elements were deleted since they were found (the dialog stays open
  // while the net is edited), keeping the current one in place.
  void PruneHits();
  void EnableSteps(bool p_bNext, bool p_bPrev);
  void NotFound();

  wxRadioBox* m_pcClassBox = nullptr;
  wxRadioBox* m_pcKindBox = nullptr;
  wxSpinCtrl* m_pcId = nullptr;
  wxTextCtrl* m_pcText = nullptr;
  wxCheckBox* m_pcExact = nullptr;
  wxCheckBox* m_pcInvert = nullptr;
  wxButton* m_pcNext = nullptr;
  wxButton* m_pcPrev = nullptr;
  wxString m_sBaseTitle;
  wxString m_sTitlePrefix;
  wxString m_sKind;  // the kind of the last First or All
  KR_DS_Graph* m_pcGraph;
  KR_DS_NodeSearch m_cSearch;
  std::vector<KR_Graphic*> m_vHits;
  size_t m_nCurrent = 0;

  wxDECLARE_EVENT_TABLE();
};
