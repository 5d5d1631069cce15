/*
 * Builds a dialog with one check box and one details button for each reduction rule, and searches
 * the fault tree for candidates of the ticked rules. The row number ties everything together: the
 * same index selects a rule's texts, its check box, its details handler and its search method. The
 * details handlers end in ShowDetails, which fills the read-only text box at the bottom. A check
 * keeps its results in a member and passes them to a new chooser, which does the further work on
 * its own.
 */
#include "kr_gui/dialogs/faulttree/KR_DLG_ReduceFTree.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeReduction.h"

namespace {

// The texts of one row. Both point to string literals, so nothing has to be freed.
struct Rule {
  const wxChar* m_pchLabel;
  const wxChar* m_pchDetails;
};

// The order is binding: the constructor's l_apfDetails, OnCheckSelection's l_apfRules and the
// numbers passed to ShowDetails all count in it. A rule moved here alone would show one text and
// run another search. For example, row 3 holds the M-OF-N texts, is searched by
// FindPossibleMOFNInputs and is explained by ShowDetails(3).
const Rule kRules[KR_DLG_ReduceFTree::RULE_COUNT] = {
    {wxT("Eliminate unneeded gates."),
     wxT("Gates will be delete if: \n\t1. They have only one input and output edge \n\t2. They are "
         "combined with another gate. ")},
    {wxT("Combine chains of identical gates to one gate. "),
     wxT("Long chains of identical gates in the form of \n\n\t(X * Y) * Z = (X * Y * Z) and\n\t(X "
         "+ Y) + Z = (X + Y + Z) \n\nwill be combine to one gate.")},
    {wxT("Eliminate duplicate negations."),
     wxT("Duplicate negations in the form of - (- X) will be\nreduce by X.\t\t\n")},
    {wxT("Combine possible part of the tree by M-OF-N-Gates."),
     wxT("The reduction rule search for combinations of gates and events\nwhich can be replaced by "
         "a M-OF-N gate.\n\nFor example a fault tree with the logical expression \n\n\t(X * Y) + (X "
         "* Z) + (Y * Z)  \n\ncan be replaced by a 2-OF-3 gate.")},
    {wxT("Relocate of multiple inputs."),
     wxT("Multiple inputs will be relocate on the basis of the\ndistributive law: \n\n    (X + Y) * "
         "(X + Z) = X + (Y * Z)\t\t\n    (X * Y) + (X * Z) = X * (Y + Z)\t\t")}};

}  // namespace

// Only the two standard identifiers are routed here. The other buttons are created with wxID_ANY
// and bound one by one in the constructor.
wxBEGIN_EVENT_TABLE(KR_DLG_ReduceFTree, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ReduceFTree::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ReduceFTree::OnDlgCancel)
wxEND_EVENT_TABLE()

KR_DLG_ReduceFTree::KR_DLG_ReduceFTree(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                                       const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxSTAY_ON_TOP),
      m_sTitle(p_sTitle),
      m_pcGraph(p_pcGraph),
      m_pcParent(p_pcParent) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Select some options"));
  auto* l_pcGrid = new wxFlexGridSizer(2, 5, 5);
  // One handler for each row, in the order of kRules; the loop below binds entry l_nRow to that
  // row's button.
  void (KR_DLG_ReduceFTree::*const l_apfDetails[RULE_COUNT])(wxCommandEvent&) = {
      &KR_DLG_ReduceFTree::OnDetailsUnneededGates, &KR_DLG_ReduceFTree::OnDetailsLongChains,
      &KR_DLG_ReduceFTree::OnDetailsNegations, &KR_DLG_ReduceFTree::OnDestailsMofNGates,
      &KR_DLG_ReduceFTree::OnDetailsMultipleInputs};
  for (int l_nRow = 0; l_nRow < RULE_COUNT; ++l_nRow) {
    m_apcRules[l_nRow] = new wxCheckBox(l_pcBox->GetStaticBox(), wxID_ANY, kRules[l_nRow].m_pchLabel);
    // Every rule starts ticked, so a check without further clicks runs all the searches.
    m_apcRules[l_nRow]->SetValue(true);
    l_pcGrid->Add(m_apcRules[l_nRow], 0, wxALIGN_CENTER_VERTICAL);
    auto* l_pcDetails = new wxButton(l_pcBox->GetStaticBox(), wxID_ANY, wxT("&Details"));
    l_pcDetails->Bind(wxEVT_BUTTON, l_apfDetails[l_nRow], this);
    l_pcGrid->Add(l_pcDetails, 0);
  }
  l_pcBox->Add(l_pcGrid, 0, wxALL, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  const struct {
    const wxChar* m_pchLabel;
    void (KR_DLG_ReduceFTree::*m_pfHandler)(wxCommandEvent&);
  } l_acButtons[] = {{wxT("&Check"), &KR_DLG_ReduceFTree::OnCheckSelection},
                     {wxT("&Deselect All"), &KR_DLG_ReduceFTree::OnDeselectAll},
                     {wxT("&Select All"), &KR_DLG_ReduceFTree::OnSelectAll}};
  for (const auto& l_rButton : l_acButtons) {
    // The buttons take identifiers of their own; only the handlers matter.
    auto* l_pcButton = new wxButton(l_pcBox->GetStaticBox(), wxID_ANY, l_rButton.m_pchLabel);
    l_pcButton->Bind(wxEVT_BUTTON, l_rButton.m_pfHandler, this);
    l_pcButtons->Add(l_pcButton, 0, wxALL, 5);
  }
  l_pcButtons->Add(new wxButton(l_pcBox->GetStaticBox(), wxID_CANCEL, wxT("&Cancel")), 0, wxALL, 5);
  l_pcBox->Add(l_pcButtons, 0, wxALIGN_CENTER);
  l_pcTop->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
  l_pcTop->Add(new wxStaticText(this, wxID_ANY, wxT("   Details:")), 0, wxLEFT | wxRIGHT, 5);
  // Starts with the member's initial blank; ShowDetails replaces the text later. The proportion of
  // 1 below gives this box the extra height when the dialog is enlarged.
  m_pcDetails = new wxTextCtrl(this, wxID_ANY, m_sDetails, wxDefaultPosition, wxSize(510, 100),
                               wxTE_MULTILINE | wxTE_READONLY);
  l_pcTop->Add(m_pcDetails, 1, wxEXPAND | wxALL, 5);
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

// All ticked searches run on one finder, so their candidates collect in one map and the chooser
// gets them as a single list.
void KR_DLG_ReduceFTree::OnCheckSelection(wxCommandEvent&) {
  KR_DS_FTreeReductionFinder l_cFinder(m_pcGraph);
  // Pointers to the search methods in the order of kRules, so that the loop can call the one that
  // belongs to each check box.
  void (KR_DS_FTreeReductionFinder::*const l_apfRules[RULE_COUNT])() = {
      &KR_DS_FTreeReductionFinder::FindUnneededGates,
      &KR_DS_FTreeReductionFinder::FindChainsOfIdenticalGates,
      &KR_DS_FTreeReductionFinder::FindUnneededNegations,
      &KR_DS_FTreeReductionFinder::FindPossibleMOFNInputs,
      &KR_DS_FTreeReductionFinder::FindMultipleInputs};
  for (int l_nRow = 0; l_nRow < RULE_COUNT; ++l_nRow)
    if (m_apcRules[l_nRow]->GetValue()) (l_cFinder.*l_apfRules[l_nRow])();
  // The finder ends with this method, so its map is taken over into the member first. A new check
  // replaces the results of the one before, even when it finds nothing.
  m_mResults = l_cFinder.GetMap();
  if (m_mResults.empty()) {
    KR_MESSAGEBOX(wxT("No possible reductions!"), wxT("Notification"), wxOK | wxICON_INFORMATION);
    return;
  }
  // The chooser is a child of this dialog's parent and not of the dialog itself, so hiding this
  // dialog does not take the chooser along. Show returns at once, so this dialog stays usable and
  // another check opens a further chooser.
  auto* l_pcChooser =
      new KR_DLG_ChooseFTreeReduction(m_pcGraph, m_pcParent, m_mResults, wxT("Possible Reductions"));
  l_pcChooser->Show();
}

void KR_DLG_ReduceFTree::TickAll(bool p_bTick) {
  for (wxCheckBox* l_pcBox : m_apcRules) l_pcBox->SetValue(p_bTick);
}

void KR_DLG_ReduceFTree::OnDeselectAll(wxCommandEvent&) { TickAll(false); }
void KR_DLG_ReduceFTree::OnSelectAll(wxCommandEvent&) { TickAll(true); }
void KR_DLG_ReduceFTree::OnDlgOk(wxCommandEvent&) { Hide(); }
// Skip passes the event on to wxDialog, whose own cancel handling closes the dialog; without it
// the button would do nothing.
void KR_DLG_ReduceFTree::OnDlgCancel(wxCommandEvent& p_cEvent) { p_cEvent.Skip(); }

// The row must lie between 0 and RULE_COUNT - 1, as it is not checked here.
void KR_DLG_ReduceFTree::ShowDetails(int p_nRow) {
  m_sDetails = kRules[p_nRow].m_pchDetails;
  m_pcDetails->SetValue(m_sDetails);
}

void KR_DLG_ReduceFTree::OnDetailsUnneededGates(wxCommandEvent&) { ShowDetails(0); }
void KR_DLG_ReduceFTree::OnDetailsLongChains(wxCommandEvent&) { ShowDetails(1); }
void KR_DLG_ReduceFTree::OnDetailsNegations(wxCommandEvent&) { ShowDetails(2); }
void KR_DLG_ReduceFTree::OnDestailsMofNGates(wxCommandEvent&) { ShowDetails(3); }
void KR_DLG_ReduceFTree::OnDetailsMultipleInputs(wxCommandEvent&) { ShowDetails(4); }
