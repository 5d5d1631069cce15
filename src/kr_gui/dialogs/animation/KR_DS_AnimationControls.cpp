// The parts of the animations that build windows: their rows in the options dialog and in the
// control window. They live on the window floor because they need the window classes; the
// animations themselves stay in the model.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/animation/KR_DLG_ExportDetails.h"
#include "kr_gui/dialogs/KR_DLG_ImportDetails.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingOverview.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/dialogs/animation/KR_GameControls.h"

wxRadioBox* KR_AddSteppingBox(wxWindow* p_pcParent, wxSizer* p_pcSizer, KR_ANIM_STEP_T p_nMode) {
  const wxString l_asModes[] = {wxT("Maximum"), wxT("Intermediate"), wxT("Single")};
  auto* l_pcBox = new wxRadioBox(p_pcParent, wxID_ANY, wxT("Stepping"), wxDefaultPosition,
                                 wxDefaultSize, 3, l_asModes, 1, wxRA_SPECIFY_ROWS);
  // The stepping modes count from 1 and the box from 0: mode 1 shows as Maximum, mode 3 as Single.
  // Whoever reads the box back has to add 1, and the labels must stay in the order of the mode
  // values.
  l_pcBox->SetSelection(static_cast<int>(p_nMode) - 1);
  p_pcSizer->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
  return l_pcBox;
}

wxRadioBox* KR_AddBindingDialogueBox(wxWindow* p_pcParent, wxSizer* p_pcSizer, int p_nMode) {
  const wxString l_asModes[] = {wxT("Never"), wxT("More than one binding"), wxT("Always")};
  auto* l_pcBox = new wxRadioBox(p_pcParent, wxID_ANY, wxT("Show binding dialogue"), wxDefaultPosition,
                                 wxDefaultSize, 3, l_asModes, 1, wxRA_SPECIFY_ROWS);
  // Here the mode is the index itself, 0 to 2, with no shift as in the stepping box.
  l_pcBox->SetSelection(p_nMode);
  p_pcSizer->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
  return l_pcBox;
}

// Returns the choice empty; the caller keeps it and fills it. The button is not returned, so the
// caller has to handle it through its id p_nButton. p_nProportion is the row's share of the spare
// space in p_pcBox.
wxChoice* KR_AddSetsRow(wxWindow* p_pcWindow, wxSizer* p_pcBox, const wxString& p_sLabel, int p_nChoice,
                        int p_nButton, int p_nProportion, const wxString& p_sName) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, p_sLabel), 1, wxEXPAND | wxALL, 5);
  auto* l_pcChoice = new wxChoice(p_pcWindow, p_nChoice, wxDefaultPosition, wxSize(100, -1), 0, nullptr, 0,
                                  wxDefaultValidator, p_sName);
  l_pcRow->Add(l_pcChoice, 0, wxALL, 5);
  l_pcRow->Add(new wxButton(p_pcWindow, p_nButton, wxT("Modify")), 0, wxALL, 5);
  p_pcBox->Add(l_pcRow, p_nProportion, wxEXPAND);
  return l_pcChoice;
}

wxCheckBox* KR_AddKeepMarkingRows(wxWindow* p_pcParent, wxSizer* p_pcSizer) {
  p_pcSizer->Add(new wxStaticLine(p_pcParent, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(new wxButton(p_pcParent, KR_ID_PED_KEEP_MARKING, wxT("Keep Marking")), 1,
                 wxEXPAND | wxALL, 5);
  auto* l_pcBox =
      new wxCheckBox(p_pcParent, KR_ID_PED_KEEP_ON_CLOSE, wxT("Always keep marking when closing."));
  // The tick starts from the shared animation options; nothing is written back here. The caller
  // keeps the returned box to read it later.
  l_pcBox->SetValue(KR_GPR_Animation::Instance()->GetKeepMarking());
  p_pcSizer->Add(l_pcBox, 0, wxALL, 5);
  return l_pcBox;
}

// Validators tie the text fields to m_sRefreshText and m_sDurationText: wxWidgets copies the
// strings into the fields when the dialog opens, and back when the dialog transfers its data. A
// validator holds the bare pointer to its string, so the animation must outlive the dialog.
// m_nRefresh and m_nDuration are not changed by this.
bool KR_DS_Animation::AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  if (!p_pcDialog || !p_pcSizer) return false;
  // The strings have to be filled before the dialog is shown, since the validators overwrite the
  // fields with them; that is why the controls can start with an empty value.
  m_sRefreshText = wxString::Format(wxT("%d"), static_cast<int>(m_nRefresh));
  m_sDurationText = wxString::Format(wxT("%d"), static_cast<int>(m_nDuration));
  auto l_fRow = [p_pcDialog, p_pcSizer](const wxString& p_sLabel, wxString* p_psText) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(p_pcDialog, wxID_ANY, p_sLabel), 0, wxALL, 2);
    l_pcRow->Add(new wxTextCtrl(p_pcDialog, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, 0, wxTextValidator(wxFILTER_NUMERIC, p_psText)),
                 1, wxALL, 2);
    p_pcSizer->Add(l_pcRow, 0, wxEXPAND | wxALL, 5);
  };
  l_fRow(wxT("Refresh (ms)"), &m_sRefreshText);
  l_fRow(wxT("Duration (ms)"), &m_sDurationText);
  return true;
}

bool KR_DS_Animation::AddToControl(KR_DLG_Animation*, wxSizer*) { return true; }

void KR_DS_PedAnimation::OnImport(wxCommandEvent&) {
  // At most one import frame per game: an earlier one is destroyed, with whatever was entered in
  // it, before the new one opens.
  if (wxWindow* l_pcOld = m_pcImportFrame.get()) l_pcOld->Destroy();
  auto* l_pcFrame = new Import(this, wxT("Import Details"));
  m_pcImportFrame = l_pcFrame;
  l_pcFrame->Show(true);
}

// Each press opens a frame of its own; the frames hold the game weakly.
void KR_DS_PedAnimation::OnExport(wxCommandEvent&) {
  (new Export(wxT("Export Details"), this))->Show(true);
}

void KR_DS_PedAnimation::OnStoppedItself() {
  // A game that was never added to a control window has no buttons to reset.
  if (m_pcControlWindow) m_pcControlWindow->ResetPlayButtons();
}

bool KR_DS_PedAnimation::AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  // The base refuses a null dialog or sizer, so the rows below can rely on both. Its timer rows
  // come first.
  if (!KR_DS_Animation::AddToDialog(p_pcDialog, p_pcSizer)) return false;
  m_pcSteppingBox = KR_AddSteppingBox(p_pcDialog, p_pcSizer, m_nStepping);
  m_pcAutoConcurrencyBox =
      new wxCheckBox(p_pcDialog, KR_ID_PED_AUTO_CONCURRENCY, wxT("Enable Auto-concurrency."));
  m_pcAutoConcurrencyBox->SetValue(m_bAutoConcurrency);
  p_pcSizer->Add(m_pcAutoConcurrencyBox, 0, wxALL, 5);
  return true;
}

// Builds the rows, fills them, binds the handlers and then pushes the game onto the window's
// handler chain. The buttons are children of the window, so their events climb to that chain and
// reach the game there; before the push the bindings below do not see them.
bool KR_DS_PedAnimation::AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) {
  if (!p_pcWindow || !p_pcSizer) return false;
  m_pcControlWindow = p_pcWindow;
  m_pcKeepMarkingBox = KR_AddKeepMarkingRows(p_pcWindow, p_pcSizer);
  auto* l_pcFiles = new wxBoxSizer(wxHORIZONTAL);
  l_pcFiles->Add(new wxButton(p_pcWindow, KR_ID_PED_EXPORT, wxT("Export")), 1, wxEXPAND | wxALL, 5);
  l_pcFiles->Add(new wxButton(p_pcWindow, KR_ID_PED_IMPORT, wxT("Import")), 1, wxEXPAND | wxALL, 5);
  p_pcSizer->Add(l_pcFiles, 0, wxEXPAND);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  auto* l_pcCounter = new wxBoxSizer(wxHORIZONTAL);
  l_pcCounter->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxT("Step Counter")), 1,
                   wxEXPAND | wxALL, 5);
  m_pcStepCounterValue =
      new wxStaticText(p_pcWindow, wxID_ANY, wxString::Format(wxT("%ld"), m_nStepCounter));
  l_pcCounter->Add(m_pcStepCounterValue, 1, wxEXPAND | wxALL, 5);
  p_pcSizer->Add(l_pcCounter, 0, wxEXPAND);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  auto* l_pcSets = new wxGridBagSizer(5, 5);
  l_pcSets->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxT("Marking overview:")),
                wxGBPosition(0, 0), wxGBSpan(1, 2));
  l_pcSets->Add(new wxButton(p_pcWindow, KR_ID_PED_MARKING_SETS, wxT("Modify")),
                wxGBPosition(0, 2));
  // Without a graph, or in a net without a constants class, this is null and the grid keeps its
  // marking row alone.
  KR_DS_Metadataclass* l_pcConstants =
      GetGraph() ? GetGraph()->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (l_pcConstants && !l_pcConstants->GetElements()->empty()) {
    LoadGroups();
    for (size_t l_nGroup = 0; l_nGroup < m_asConstantGroups.size(); ++l_nGroup) {
      // Row 0 holds the marking overview, so group 0 goes to row 1, group 1 to row 2 and so on.
      const int l_nRow = static_cast<int>(l_nGroup) + 1;
      l_pcSets->Add(new wxStaticText(p_pcWindow, wxID_ANY, m_asConstantGroups[l_nGroup] + wxT(":")),
                    wxGBPosition(l_nRow, 0));
      // The choices share one id; the group name, given as the window name, is what tells them
      // apart in a handler.
      auto* l_pcChoice = new wxChoice(p_pcWindow, KR_ID_PED_CONSTANT_CHOICE, wxDefaultPosition,
                                      wxSize(100, -1), 0, nullptr, 0, wxDefaultValidator,
                                      m_asConstantGroups[l_nGroup]);
      l_pcSets->Add(l_pcChoice, wxGBPosition(l_nRow, 1), wxDefaultSpan, wxEXPAND);
      m_vConstantChoices.push_back(l_pcChoice);
      l_pcSets->Add(new wxButton(p_pcWindow, KR_ID_PED_CONSTANT_SETS, wxT("Modify")),
                    wxGBPosition(l_nRow, 2));
    }
  }
  // Column 1 exists even without constant rows, since the marking label spans columns 0 and 1.
  l_pcSets->AddGrowableCol(1);
  p_pcSizer->Add(l_pcSets, 1, wxEXPAND | wxALL, 5);
  // Has to come after the loop, when m_vConstantChoices holds the new choices.
  LoadSets();
  LoadCurrentMarking();

  Bind(wxEVT_BUTTON, &KR_DS_PedAnimation::OnSet, this, KR_ID_PED_KEEP_MARKING);
  Bind(wxEVT_BUTTON, &KR_DS_PedAnimation::OnImport, this, KR_ID_PED_IMPORT);
  Bind(wxEVT_BUTTON, &KR_DS_PedAnimation::OnExport, this, KR_ID_PED_EXPORT);
  Bind(wxEVT_CHOICE, &KR_DS_PedAnimation::OnConstantSetsChanged, this, KR_ID_PED_CONSTANT_CHOICE);
  // The editors' own OK tells every window of the net (this game among them) to look its
  // value lists up again, so the game keeps no list an editor removed.
  Bind(wxEVT_BUTTON, [p_pcWindow](wxCommandEvent&) {
    // The dialog is on the heap, so Destroy has to follow ShowModal. The result is not looked at:
    // a change arrives as KR_EVT_VALUE_SETS_CHANGED, handled below.
    auto* l_pcEditor = new KR_DLG_MarkingOverview(p_pcWindow, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE);
    l_pcEditor->ShowModal();
    l_pcEditor->Destroy();
  }, KR_ID_PED_MARKING_SETS);
  Bind(wxEVT_BUTTON, [p_pcWindow](wxCommandEvent&) {
    auto* l_pcEditor = new KR_DLG_NewConstantDefinition(p_pcWindow, wxT("Constant Definition"), wxDEFAULT_DIALOG_STYLE);
    l_pcEditor->ShowModal();
    l_pcEditor->Destroy();
  }, KR_ID_PED_CONSTANT_SETS);
  // The client data is the graph whose sets changed; an event for another net leaves this game's
  // lists alone. Skip lets the event go on to the handlers behind this one, which would otherwise
  // miss it.
  Bind(KR_EVT_VALUE_SETS_CHANGED, [this](wxCommandEvent& p_cEvent) {
    if (p_cEvent.GetClientData() == GetGraph()) LoadSets();
    p_cEvent.Skip();
  });
  for (int l_nId : std::initializer_list<int>{KR_ID_PED_KEEP_MARKING, KR_ID_PED_KEEP_ON_CLOSE,
                                              KR_ID_PED_IMPORT, KR_ID_PED_EXPORT,
                                              KR_ID_PED_CONSTANT_CHOICE, KR_ID_PED_CONSTANT_SETS,
                                              KR_ID_PED_MARKING_SETS})
    Bind(wxEVT_UPDATE_UI, &KR_DS_PedAnimation::OnUpdateUI, this, l_nId);
  // From here the game sees the window's events first, and those it does not handle go on to the
  // window. wxWidgets requires a pushed handler to be popped before the window is destroyed.
  p_pcWindow->PushEventHandler(this);
  p_pcWindow->EnableBackStepping(true);
  return true;
}
