// The "Animation" page of the preferences dialog; it needs windows, so it lives on this floor.
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <climits>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {
// These two ids must match the ones in the dialog's event table; a differing id would leave the
// radio box or the button without effect.
constexpr int kAnalysisTypeId = 12236;
constexpr int kBrowseId = 12257;

// The page's rows: each label on the left, centred beside its own control on the right.
struct LabelledColumns {
  wxWindow* parent;
  // Owned by the page's sizer once AddColumns has added it. Copies of this struct point to the
  // same sizer, so rows added through a copy land on the page.
  wxFlexGridSizer* rows;

  // Adds exactly two items, which fill one row of the two-column grid; a single item more or less
  // would shift all later rows.
  void Add(const wxChar* p_pchLabel, wxWindow* p_pcControl) {
    rows->Add(new wxStaticText(parent, wxID_ANY, p_pchLabel), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    rows->Add(p_pcControl, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
  }
  wxSpinCtrl* AddSpin(const wxChar* p_pchLabel, int p_nId, int p_nMin, int p_nMax, int p_nValue) {
    auto* l_pcSpin = new wxSpinCtrl(parent, p_nId, wxString::Format(wxT("%d"), p_nValue),
                                    wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, p_nMin,
                                    p_nMax, p_nValue);
    Add(p_pchLabel, l_pcSpin);
    return l_pcSpin;
  }
};

LabelledColumns AddColumns(wxWindow* p_pcParent, wxSizer* p_pcSizer) {
  // Two columns, with 4 pixels between rows and none between columns.
  LabelledColumns l_cColumns{p_pcParent, new wxFlexGridSizer(2, 4, 0)};
  p_pcSizer->Add(l_cColumns.rows, 0, wxALL, 5);
  return l_cColumns;
}

// A stored choice outside the box's items shows the first item.
int Clamped(int p_nSelection, unsigned p_nCount) {
  // Falls back to the first item, not the nearest: with three items, both -1 and 3 give 0. The
  // sign is tested before the cast to unsigned.
  return p_nSelection >= 0 && unsigned(p_nSelection) < p_nCount ? p_nSelection : 0;
}
}  // namespace

// Builds one of three bodies (token game, continuous or a plain notice), then adds the fault tree
// and music boxes where the class calls for them. A null page returns false before any member is
// touched.
bool KR_GPR_Animation::AddToDialogPage(const wxString& p_sNetclass,
                                       KR_WDG_NotebookPage* p_pcPage) {
  if (!p_pcPage) return false;
  // Cleared first because a page creates only some of the controls. OnDialogOk, OnKlick and
  // OnUpdateSound take a null pointer to mean that the control is not on the current page.
  m_pcRefreshCtrl = m_pcDurationCtrl = m_pcHistoryCtrl = nullptr;
  m_pcRoundSizeCtrl = m_pcRoundsCtrl = m_pcRefreshFrequCtrl = nullptr;
  m_pcSteppingCtrl = m_pcAnalysisCtrl = m_pcSystemCtrl = nullptr;
  m_pcToleranceCtrl = m_pcSoundPathCtrl = nullptr;
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(0, 20);
  const bool l_bFaultTree = IsFaultTreeClass(p_sNetclass);
  // Coloured nets that do not simulate show the token game's settings too, though they keep
  // none of them.
  const KR_DS_NetclassTraits l_cFlags = KR_DS_NetclassTraits::ForNameIgnoringCase(p_sNetclass);
  if (IsTokenGameClass(p_sNetclass) || l_bFaultTree ||
      (l_cFlags.m_bColored && !l_cFlags.Simulates())) {
    LabelledColumns l_cColumns = AddColumns(p_pcPage, l_pcSizer);
    // The lower limit of 1 rules out a zero interval, from which OnDialogOk derives the shortest
    // step duration.
    m_pcRefreshCtrl = l_cColumns.AddSpin(wxT("Refresh Frequency (ms): "), 0, 1, INT_MAX,
                                         GetRefresh(p_sNetclass));
    m_pcDurationCtrl = l_cColumns.AddSpin(wxT("Step Duration (ms): "), 1, 1, INT_MAX,
                                          GetDuration(p_sNetclass));
    m_pcHistoryCtrl = l_cColumns.AddSpin(wxT("Size of Step History: "), 3, 0, 10,
                                         GetHistorySize(p_sNetclass));
    const wxString l_asStepping[] = {wxT("Maximum"), wxT("Intermediate"), wxT("Single")};
    m_pcSteppingCtrl = new wxRadioBox(p_pcPage, 2, wxT("Stepping"), wxDefaultPosition,
                                      wxDefaultSize, 3, l_asStepping, 1, wxRA_SPECIFY_ROWS);
    // Stepping is stored from 1 and the box counts from 0: a stored 3 selects "Single", while a
    // stored 0 becomes -1 and shows "Maximum". OnDialogOk adds the 1 back.
    m_pcSteppingCtrl->SetSelection(Clamped(GetStepping(p_sNetclass) - 1, 3));
    l_pcSizer->Add(m_pcSteppingCtrl.get(), 0, wxALL, 10);
  } else if (IsContinuousClass(p_sNetclass)) {
    LabelledColumns l_cColumns = AddColumns(p_pcPage, l_pcSizer);
    m_pcRoundSizeCtrl = l_cColumns.AddSpin(wxT("Step Size (ms): "), 4, 1, INT_MAX,
                                           GetRoundSize(p_sNetclass));
    m_pcRoundsCtrl =
        l_cColumns.AddSpin(wxT("Round Number: "), 5, 1, INT_MAX, GetRounds(p_sNetclass));
    m_pcToleranceCtrl =
        new wxTextCtrl(p_pcPage, 6, wxString::Format(wxT("%f"), GetTolerance(p_sNetclass)));
    l_cColumns.Add(wxT("Rel. Tolerance: "), m_pcToleranceCtrl.get());
    m_pcRefreshFrequCtrl = l_cColumns.AddSpin(wxT("Simulation Speed (ms): "), 7, 0, 10,
                                              GetRefreshFrequ(p_sNetclass));
  } else {
    l_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY,
                                    wxT("No editable animation preferences for this class.")),
                   0, wxALL, 5);
  }
  // Comes on top of the token game controls, since fault tree classes also took the first branch
  // above.
  if (l_bFaultTree) {
    auto* l_pcBox = new wxStaticBoxSizer(
        new wxStaticBox(p_pcPage, wxID_ANY, wxT("FaultTree - Analysis")), wxVERTICAL);
    const wxString l_asTypes[] = {wxT("qualitative"), wxT("quantitative")};
    m_pcAnalysisCtrl = new wxRadioBox(p_pcPage, kAnalysisTypeId, wxT("Type"), wxDefaultPosition,
                                      wxDefaultSize, 2, l_asTypes, 1, wxRA_SPECIFY_ROWS);
    m_pcAnalysisCtrl->SetSelection(Clamped(GetAnalysisType(p_sNetclass), 2));
    l_pcBox->Add(m_pcAnalysisCtrl.get(), 0, wxEXPAND | wxALL, 5);
    const wxString l_asSystems[] = {wxT("repairablew"), wxT("irreparable")};
    m_pcSystemCtrl = new wxRadioBox(p_pcPage, wxID_ANY, wxT("System"), wxDefaultPosition,
                                    wxDefaultSize, 2, l_asSystems, 1, wxRA_SPECIFY_COLS);
    m_pcSystemCtrl->SetSelection(Clamped(GetSystemType(p_sNetclass), 2));
    // The system choice counts for quantitative analysis only: a stored type of 1 enables the box,
    // 0 greys it out. OnKlick keeps this rule when the user changes the type.
    m_pcSystemCtrl->Enable(GetAnalysisType(p_sNetclass) > 0);
    l_pcBox->Add(m_pcSystemCtrl.get(), 0, wxEXPAND | wxALL, 5);
    l_pcSizer->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
  }
  if (IsMusicClass(p_sNetclass)) {
    auto* l_pcBox = new wxStaticBoxSizer(
        new wxStaticBox(p_pcPage, wxID_ANY, wxT("Sound Library Path")), wxHORIZONTAL);
    m_pcSoundPathCtrl = new wxTextCtrl(p_pcPage, 8, GetSoundPath(p_sNetclass), wxDefaultPosition,
                                       wxSize(220, 22));
    l_pcBox->Add(m_pcSoundPathCtrl.get(), 0, wxLEFT, 5);
    // The click travels up to the dialog, which calls OnUpdateSound.
    l_pcBox->Add(new wxButton(p_pcPage, kBrowseId, wxT("Browse")), 0, wxLEFT | wxRIGHT, 5);
    l_pcSizer->Add(l_pcBox, 0, wxALL, 5);
  }
  return p_pcPage->AddControl(l_pcSizer, 0, wxEXPAND, 0);
}

// Stores the page's values under the given class, which must be the one the page was built for.
// Each branch asks for its controls as well as the class, so a page never built changes nothing.
// Coloured classes that do not simulate match neither branch, and the result is true even then.
bool KR_GPR_Animation::OnDialogOk(const wxString& p_sNetclass) {
  const bool l_bFaultTree = IsFaultTreeClass(p_sNetclass);
  if ((IsTokenGameClass(p_sNetclass) || l_bFaultTree) && m_pcRefreshCtrl && m_pcDurationCtrl &&
      m_pcHistoryCtrl) {
    // A step lasts at least four refresh intervals (kept within int for huge intervals).
    int l_nRefresh = m_pcRefreshCtrl->GetValue();
    SetRefresh(p_sNetclass, l_nRefresh);
    // With a refresh of 100 ms, an entered duration of 250 becomes 400. The product is formed as
    // long long, since a refresh of 1,000,000,000 gives 4,000,000,000, beyond a 32-bit int; the
    // next line caps it at INT_MAX.
    long long l_nDuration = std::max<long long>(m_pcDurationCtrl->GetValue(), 4LL * l_nRefresh);
    SetDuration(p_sNetclass, int(std::min<long long>(l_nDuration, INT_MAX)));
    // Fault tree classes show the stepping box too, but their choice is not stored.
    if (!l_bFaultTree && m_pcSteppingCtrl)
      SetStepping(p_sNetclass, m_pcSteppingCtrl->GetSelection() + 1);
    SetHistorySize(p_sNetclass, m_pcHistoryCtrl->GetValue());
    if (l_bFaultTree && m_pcAnalysisCtrl && m_pcSystemCtrl) {
      // The plain box indices are stored, 0 or 1, and the system type is taken even while its box
      // is greyed out.
      SetAnalysisType(p_sNetclass, m_pcAnalysisCtrl->GetSelection());
      SetSystemType(p_sNetclass, m_pcSystemCtrl->GetSelection());
    }
    if (IsMusicClass(p_sNetclass) && m_pcSoundPathCtrl)
      SetSoundPath(p_sNetclass, m_pcSoundPathCtrl->GetValue());
  } else if (IsContinuousClass(p_sNetclass) && m_pcRoundSizeCtrl && m_pcRoundsCtrl &&
             m_pcToleranceCtrl && m_pcRefreshFrequCtrl) {
    SetRoundSize(p_sNetclass, m_pcRoundSizeCtrl->GetValue());
    SetRounds(p_sNetclass, m_pcRoundsCtrl->GetValue());
    double l_nTolerance = 0;
    // ToCDouble expects a point as decimal separator and fails on any trailing text. Entries such
    // as "abc", "0" or "-1" leave the stored tolerance as it was, without a message.
    if (m_pcToleranceCtrl->GetValue().ToCDouble(&l_nTolerance) && l_nTolerance > 0)
      SetTolerance(p_sNetclass, l_nTolerance);
    SetRefreshFrequ(p_sNetclass, m_pcRefreshFrequCtrl->GetValue());
  }
  return true;
}

bool KR_GPR_Animation::OnKlick(const wxString& p_sNetclass) {
  // Index 1 is "quantitative". Only the enabled state changes here; both selections are stored
  // later by OnDialogOk.
  if (IsFaultTreeClass(p_sNetclass) && m_pcAnalysisCtrl && m_pcSystemCtrl)
    m_pcSystemCtrl->Enable(m_pcAnalysisCtrl->GetSelection() == 1);
  return true;
}

void KR_GPR_Animation::OnUpdateSound() {
  // The field exists only on the page of a music class.
  if (!m_pcSoundPathCtrl) return;
  wxString l_sFolder = wxDirSelector(wxT("Choose a folder"), m_pcSoundPathCtrl->GetValue());
  // wxDirSelector returns an empty string on cancel, and the old path then stays. A chosen folder
  // goes into the text field only and is stored when the page is applied.
  if (!l_sFolder.empty()) m_pcSoundPathCtrl->SetValue(l_sFolder);
}
