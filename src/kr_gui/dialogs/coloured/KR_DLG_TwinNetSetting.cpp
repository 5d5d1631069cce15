/*
 * Builds a settings form, keeps the entered texts in its controls until OK, and then offers them
 * as one KR_CPN_TwinNetSettings value. The constructor decides from the title which controls
 * exist; those left out keep null pointers, which the later code reads as an empty text or an
 * unset box. OnDlgOk is the one place that copies the controls into m_cResults, so a caller should
 * read GetSettings after the dialog has ended with wxID_OK.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_TwinNetSetting.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {

// Labels and fields of one row, side by side.
void AddPair(wxWindow* p_pcParent, wxSizer* p_pcRow, const wxString& p_sLabel, wxWindow* p_pcField) {
  // The label has proportion 0 and the field 1, so extra width goes to the field alone. The field
  // must already have p_pcParent as its parent, because a sizer only places windows and does not
  // adopt them.
  p_pcRow->Add(new wxStaticText(p_pcParent, wxID_ANY, p_sLabel), 0, wxEXPAND | wxALL, 5);
  p_pcRow->Add(p_pcField, 1, wxEXPAND | wxALL, 5);
}

// Gives an empty text for a field the short form did not create, so OnDlgOk can copy both forms
// with the same lines.
wxString Text(wxTextCtrl* p_pcField) { return p_pcField ? p_pcField->GetValue() : wxString(); }

}  // namespace

wxIMPLEMENT_CLASS(KR_DLG_TwinNetSetting, wxDialog);

wxBEGIN_EVENT_TABLE(KR_DLG_TwinNetSetting, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_TwinNetSetting::OnDlgOk)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_TwinNetSetting::OnDlgClose)
  EVT_CHOICE(KR_DLG_TwinNetSetting::ID_TYPE, KR_DLG_TwinNetSetting::OnComboBoxSelected)
wxEND_EVENT_TABLE()

KR_DLG_TwinNetSetting::KR_DLG_TwinNetSetting(wxWindow* p_pcParent, const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP) {
  // Empties these seven names, so that GetSettings does not offer a name the user has not
  // confirmed.
  m_cResults = KR_CPN_TwinNetSettings();
  for (wxString* l_psText : {&m_cResults.m_sColorSetName, &m_cResults.m_sColors, &m_cResults.m_sVariableName,
                             &m_cResults.m_sFusionPlace, &m_cResults.m_sScheduledTransition,
                             &m_cResults.m_sCoarsePlace, &m_cResults.m_sParameterName})
    l_psText->clear();
  // An exact, case-sensitive match: a caller that changes one letter of this title gets the short
  // form.
  const bool l_bFull = p_sTitle == wxT("Settings for generating twin nets");
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);

  auto* l_pcDeclarations = new wxBoxSizer(wxVERTICAL);
  auto* l_pcSetRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcColorSet = new wxTextCtrl(this, ID_COLORSET, wxT("CS"));
  AddPair(this, l_pcSetRow, wxT("Set a Color Set Name:"), m_pcColorSet);
  const wxString l_asTypes[] = {wxT("int"), wxT("enum"), wxT("string"), wxT("bool")};
  m_pcType = new wxChoice(this, ID_TYPE, wxDefaultPosition, wxDefaultSize, WXSIZEOF(l_asTypes), l_asTypes);
  // Selecting from code sends no choice event, so OnComboBoxSelected does not run here; the
  // colours field below therefore starts with the matching text "a-b" itself.
  m_pcType->SetStringSelection(wxT("enum"));
  AddPair(this, l_pcSetRow, wxT("Type:"), m_pcType);
  m_pcColors = new wxTextCtrl(this, ID_COLORS, wxT("a-b"));
  AddPair(this, l_pcSetRow, wxT("Colors:"), m_pcColors);
  l_pcDeclarations->Add(l_pcSetRow, 0, wxEXPAND | wxALL, 5);
  auto* l_pcVariableRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcVariable = new wxTextCtrl(this, ID_VARIABLE, wxT("x"));
  AddPair(this, l_pcVariableRow, wxT("Set a Variable Name:"), m_pcVariable);
  l_pcDeclarations->Add(l_pcVariableRow, 0, wxEXPAND | wxALL, 5);
  l_pcTop->Add(l_pcDeclarations, 0, wxEXPAND | wxALL, 5);

  if (l_bFull) {
    // Rows of one field each, in blocks: the new nodes' names, the prefixes, the parameter and
    // the side conditions.
    struct Field {
      // The address of the member pointer, so the loop can store each new control in its member.
      wxTextCtrl** m_ppcField;
      int m_nId;
      const wxChar* m_pchLabel;
      const wxChar* m_pchValue;
    };
    // The order here is the order on screen. The parameter row is built separately below because
    // it holds two pairs.
    const std::vector<std::vector<Field>> l_vBlocks = {
        {{&m_pcFusion, ID_FUSION, wxT("Set a Name for the Fusion Place:"), wxT("Fusion")},
         {&m_pcSchedule, ID_SCHEDULE, wxT("Set a Name for the Scheduled Transition:"), wxT("Schedule")},
         {&m_pcCoarse, ID_COARSE, wxT("Set a Name for the Coarse Place:"), wxT("Exchange")}},
        {{&m_pcPlaces, ID_PLACES, wxT("Set Names for new Places:"), wxT("ExP")},
         {&m_pcTransitions, ID_TRANSITIONS, wxT("Set Names for new Transitions:"), wxT("ExT")}},
    };
    for (const std::vector<Field>& l_rvBlock : l_vBlocks) {
      auto* l_pcBlock = new wxBoxSizer(wxVERTICAL);
      for (const Field& l_rField : l_rvBlock) {
        auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
        *l_rField.m_ppcField = new wxTextCtrl(this, l_rField.m_nId, l_rField.m_pchValue);
        AddPair(this, l_pcRow, l_rField.m_pchLabel, *l_rField.m_ppcField);
        l_pcBlock->Add(l_pcRow, 0, wxEXPAND | wxALL, 5);
      }
      l_pcTop->Add(l_pcBlock, 0, wxEXPAND | wxALL, 5);
    }
    auto* l_pcParameterRow = new wxBoxSizer(wxHORIZONTAL);
    m_pcParameter = new wxTextCtrl(this, ID_PARAMETER, wxT("k"));
    AddPair(this, l_pcParameterRow, wxT("Set a parameter Name:"), m_pcParameter);
    m_pcValue = new wxTextCtrl(this, ID_VALUE, wxT("1"));
    AddPair(this, l_pcParameterRow, wxT("Value:"), m_pcValue);
    l_pcTop->Add(l_pcParameterRow, 0, wxEXPAND | wxALL, 5);
    m_pcSideConditions =
        new wxCheckBox(this, ID_SIDE_CONDITIONS, wxT("Generate side conditions for all transitions."));
    l_pcTop->Add(m_pcSideConditions, 0, wxEXPAND | wxALL, 5);
  }

  // What OK will overwrite, said before the user confirms.
  auto* l_pcNote = new wxStaticText(
      this, wxID_ANY,
      l_bFull ? wxT("OK rewrites the whole net, and this can not be undone: the simple, compound and alias ")
                wxT("color sets, the variables and the functions over those color sets declared so far are ")
                wxT("replaced by Dot, this color set and this variable; every place loses its initial marking, ")
                wxT("gets this color set and becomes logical; every arc at a transition of any kind gets the ")
                wxT("variable as its inscription; every guard is cleared and every transition keeps one rate ")
                wxT("(weight, delay) for all bindings: that of its predicate \"true\", else that of its first ")
                wxT("predicate. The exchange machinery is added below the net, folded into the coarse place.")
              : wxT("OK replaces the simple color sets and the variables declared so far by Dot, this color ")
                wxT("set and this variable; the selected places get this color set and the selected arcs the ")
                wxT("variable as their inscription. This can not be undone."));
  // Breaks the note at 420 pixels. This has to precede SetSizerAndFit, which would otherwise
  // measure the unbroken text and make the dialog as wide as that.
  l_pcNote->Wrap(420);
  l_pcTop->Add(l_pcNote, 0, wxEXPAND | wxALL, 10);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

// Null when no control has the id, as for ID_FUSION in the short form, and also when the control
// is of another kind: ID_TYPE finds a wxChoice, so the cast fails.
wxTextCtrl* KR_DLG_TwinNetSetting::GetField(int p_nId) const {
  return dynamic_cast<wxTextCtrl*>(FindWindow(p_nId));
}

void KR_DLG_TwinNetSetting::OnComboBoxSelected(wxCommandEvent&) {
  const wxString l_sType = m_pcType->GetStringSelection();
  // Anything typed before is lost: going from "enum" with "red,green" to "bool" leaves
  // "true,false".
  if (l_sType == wxT("int"))
    m_pcColors->SetValue(wxT("1-2"));
  else if (l_sType == wxT("bool"))
    m_pcColors->SetValue(wxT("true,false"));
  else if (l_sType == wxT("enum") || l_sType == wxT("string"))
    m_pcColors->SetValue(wxT("a-b"));
}

void KR_DLG_TwinNetSetting::OnDlgOk(wxCommandEvent&) {
  // A failing validator or transfer leaves the dialog open and m_cResults unchanged.
  if (!Validate() || !TransferDataFromWindow()) return;
  m_cResults.m_sColorSetName = m_pcColorSet->GetValue();
  m_cResults.m_sColorSetType = m_pcType->GetStringSelection();
  m_cResults.m_sColors = m_pcColors->GetValue();
  m_cResults.m_sVariableName = m_pcVariable->GetValue();
  m_cResults.m_sFusionPlace = Text(m_pcFusion);
  m_cResults.m_sScheduledTransition = Text(m_pcSchedule);
  m_cResults.m_sCoarsePlace = Text(m_pcCoarse);
  m_cResults.m_sPlacePrefix = Text(m_pcPlaces);
  m_cResults.m_sTransitionPrefix = Text(m_pcTransitions);
  m_cResults.m_sParameterName = Text(m_pcParameter);
  m_cResults.m_sParameterValue = Text(m_pcValue);
  // The pointer test comes first, so the short form yields false without touching a box.
  m_cResults.m_bSideConditions = m_pcSideConditions && m_pcSideConditions->GetValue();
  KR_WDG_GridModel::CloseDialog(this, wxID_OK);
}

// Leaves m_cResults alone and only hides the window; the object lives on until its owner destroys
// it.
void KR_DLG_TwinNetSetting::OnDlgClose(wxCommandEvent&) {
  SetReturnCode(wxID_CANCEL);
  Hide();
}
