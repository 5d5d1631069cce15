/*
 * Lets the user pick the places or transitions whose curves a view shows, and writes the pick back
 * into the view's attributes. Names start in full lists per node kind and output type, are copied
 * into pools of names still on offer, and move between the pool behind the left list box and the
 * right list box. The buttons change pool and right list and mostly end in LoadData, which redraws
 * the left list from the pool and applies the regular expression. Saving first turns the right
 * list into position records and then stores these as rows of CurveInfo, so that order must hold.
 */
#include "kr_gui/dialogs/simulation/KR_DLG_PlacesSelection.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/kr_ds_types.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/simulation/KR_DS_OutputType.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"

wxIMPLEMENT_CLASS(KR_DLG_PlacesSelection, wxDialog);
wxIMPLEMENT_CLASS(KR_DLG_DPlacesSelection, KR_DLG_PlacesSelection);

namespace {

// The output types in the order of the type box's buttons.
const KR_DS_OutputType kOutputTypes[] = {KR_DS_OutputType::Unfolded, KR_DS_OutputType::Colored,
                                         KR_DS_OutputType::Auxiliary};

// Finds the radio button of an output type by its index in kOutputTypes, so that array and the
// labels given to the type box must keep the same order. A type that is not in the array falls
// back to button 0.
int ButtonOf(KR_DS_OutputType p_eType) {
  for (int l_n = 0; l_n < 3; ++l_n)
    if (kOutputTypes[l_n] == p_eType) return l_n;
  return 0;
}

// Every sort of the dialog is case-sensitive character order.
void SortNames(wxArrayString& p_asNames) { std::sort(p_asNames.begin(), p_asNames.end()); }

void Fill(wxListBox* p_pcList, const wxArrayString& p_asNames) {
  p_pcList->Clear();
  if (!p_asNames.IsEmpty()) p_pcList->Append(p_asNames);
}

}  // namespace

// Each entry calls the virtual operation, so a subclass's override runs.
wxBEGIN_EVENT_TABLE(KR_DLG_PlacesSelection, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_PlacesSelection::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_PlacesSelection::OnDlgCancel)
  EVT_BUTTON(1, KR_DLG_PlacesSelection::OnLeftToRight)
  EVT_BUTTON(2, KR_DLG_PlacesSelection::OnRightToLeft)
  EVT_BUTTON(3, KR_DLG_PlacesSelection::OnLeftToRightAll)
  EVT_BUTTON(4, KR_DLG_PlacesSelection::OnRightToLeftAll)
  EVT_TEXT(12, KR_DLG_PlacesSelection::OnRegexSelection)
  EVT_CHECKBOX(13, KR_DLG_PlacesSelection::OnRegexSelection)
  EVT_BUTTON(8, KR_DLG_PlacesSelection::OnEditAuxVariable)
  EVT_CHOICE(7, KR_DLG_PlacesSelection::OnColPlaceSel)
  EVT_RADIOBOX(9, KR_DLG_PlacesSelection::OnChangedPlaceTransition)
  EVT_RADIOBOX(10, KR_DLG_PlacesSelection::OnChangedOutType)
wxEND_EVENT_TABLE()

KR_DLG_PlacesSelection::KR_DLG_PlacesSelection(KR_DS_Metadata* p_pcView, wxWindow* p_pcParent,
                                               const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_PlacesSelection(p_pcView, p_pcParent, p_sTitle, p_nStyle, false) {}

// Both public classes end here; the flag must be set before SetCommonLayout1 runs, because the
// layout reads it for labels and alignment. The kind, the type and the net are read first for the
// same reason: they decide which controls exist.
KR_DLG_PlacesSelection::KR_DLG_PlacesSelection(KR_DS_Metadata* p_pcView, wxWindow* p_pcParent,
                                               const wxString& p_sTitle, long p_nStyle, bool p_bDirectLayout)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 600),
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcView(p_pcView),
      m_bDirectLayout(p_bDirectLayout) {
  if (m_pcView) {
    if (KR_DS_Attribute* l_pcKind = m_pcView->GetAttribute(wxT("Nodeclass"))) m_sNodeType = l_pcKind->GetValueString();
    // A text of no output type is taken as auxiliary variables, which the type box shows for it.
    if (KR_DS_Attribute* l_pcType = m_pcView->GetAttribute(wxT("OutputType")))
      m_eOutputType = KR_DS_OutputTypeOr(l_pcType->GetValueString(), KR_DS_OutputType::Auxiliary);
    // The view's own net, never the one last activated: dialogs are opened from modeless
    // windows, and another net may be current by then.
    if (KR_DS_Metadataclass* l_pcClass = m_pcView->GetMetadataclass()) m_pcGraph = l_pcClass->GetParentGraph();
  }
  // Whatever is not exactly "Transition", including a missing view or attribute, counts as
  // "Place", so later code has just two kinds to tell apart.
  if (m_sNodeType != wxT("Transition")) m_sNodeType = wxT("Place");
  SetCommonLayout1();
  // Without a net the list boxes and text fields were never created, and the three steps below
  // would use null pointers.
  if (!m_pcGraph) return;
  // The order matters: Initialize fills the pools, InitilizeFromMetaData takes the already
  // selected names out of them, and LoadData shows what remains. Loading earlier would offer
  // selected names a second time.
  KR_DLG_PlacesSelection::Initialize();
  KR_DLG_PlacesSelection::InitilizeFromMetaData();
  KR_DLG_PlacesSelection::LoadData();
  Layout();
}

KR_DLG_DPlacesSelection::KR_DLG_DPlacesSelection(KR_DS_Metadata* p_pcView, wxWindow* p_pcParent,
                                                 const wxString& p_sTitle, long p_nStyle)
    : KR_DLG_PlacesSelection(p_pcView, p_pcParent, p_sTitle, p_nStyle, true) {}

// Decides whether the type box and the advanced controls are built and whether OutputType is
// stored. The callers here leave early when there is no net, so the graph is set by the time this
// is asked.
bool KR_DLG_PlacesSelection::IsColoredNet() const {
  return KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored;
}

// Fixes the order in which node classes are numbered. Initialize counts positions and SaveMetaData
// collects colours in this same order; a change would shift the position of every later class, and
// rows already saved in a view would then name other nodes.
const std::vector<wxString>& KR_DLG_PlacesSelection::PositionOrder(const wxString& p_sNodeType) {
  static const std::vector<wxString> s_asPlaces{KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE};
  static const std::vector<wxString> s_asTransitions{KR_DS_DISCRETE_TRANS, KR_DS_IMMEDIATE_TRANS,
                                                     KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS,
                                                     KR_DS_CONTINUOUS_TRANS};
  return p_sNodeType == wxT("Transition") ? s_asTransitions : s_asPlaces;
}

// Gives the full list by reference, so Initialize can fill it in place. A pair of kind and type
// nobody has filled yields a new empty list, not an error. Moving names left or right changes the
// pools and leaves these lists whole.
wxArrayString& KR_DLG_PlacesSelection::NameList(const wxString& p_sNodeType, KR_DS_OutputType p_eOutputType) {
  return m_mNameLists[PoolKey(p_sNodeType, p_eOutputType)];
}

// Builds the controls by hand. The numeric ids given here are what the event table matches, so an
// id changed in one place must be changed in the other.
void KR_DLG_PlacesSelection::SetCommonLayout1() {
  m_pcMainSizer = new wxBoxSizer(wxVERTICAL);
  if (!m_pcGraph) {
    // Without a net there is nothing to choose from: only the buttons, and Save writes nothing.
    auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
    l_pcButtons->Add(new wxButton(this, wxID_CANCEL, wxT("Cancel")), 1, wxALL, 5);
    m_pcMainSizer->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(m_pcMainSizer);
    return;
  }
  // For a net that is not coloured, m_pcOutputTypeRadioBox and m_pcAdvancedChoice stay null, which
  // is why the handlers test the type box before using it.
  const bool l_bColored = IsColoredNet();
  auto* l_pcUpper = new wxBoxSizer(wxHORIZONTAL);

  auto* l_pcProperties = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Properties:"));
  auto* l_pcNameRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcNameRow->Add(new wxStaticText(this, wxID_ANY, wxT("Name:")), 0, wxALL, 5);
  m_pcNameTextCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
  l_pcNameRow->Add(m_pcNameTextCtrl, 1, wxALL, 5);
  l_pcProperties->Add(l_pcNameRow, 0, 0, 0);

  auto* l_pcKindRow = new wxBoxSizer(wxHORIZONTAL);
  const wxString l_asKinds[] = {wxT("Place"), wxT("Transition")};
  m_pcPlaceTransitionRadioBox = new wxRadioBox(this, 9, wxT("Observers"), wxDefaultPosition, wxDefaultSize, 2,
                                               l_asKinds, 2, wxRA_SPECIFY_ROWS);
  // Button 0 is Place and button 1 is Transition; OnChangedPlaceTransition reads the selection
  // back by the same numbers.
  m_pcPlaceTransitionRadioBox->SetSelection(m_sNodeType == wxT("Place") ? 0 : 1);
  l_pcKindRow->Add(m_pcPlaceTransitionRadioBox, 1, wxEXPAND | wxALL, 5);
  l_pcProperties->Add(l_pcKindRow, 0, wxEXPAND, 0);

  auto* l_pcColourBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("Colour"));
  m_pcNodeColour = new wxCheckBox(this, 14, wxT("Use node colour"));
  l_pcColourBox->Add(m_pcNodeColour, 1, wxEXPAND | wxALL, 5);
  l_pcProperties->Add(l_pcColourBox, 0, wxEXPAND, 0);
  auto* l_pcInvertBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("RegEx"));
  m_pcRegExInvert = new wxCheckBox(this, 13, wxT("Invert"));
  l_pcInvertBox->Add(m_pcRegExInvert, 1, wxEXPAND | wxALL, 5);
  l_pcProperties->Add(l_pcInvertBox, 0, wxEXPAND, 0);

  if (l_bColored) {
    auto* l_pcTypeRow = new wxBoxSizer(wxHORIZONTAL);
    // The direct variant changes the caption of the first button only. The type behind it is still
    // kOutputTypes[0], and the text saved in the view comes from KR_DS_OutputTypeText, not from
    // this caption.
    const wxString l_asTypes[] = {m_bDirectLayout ? wxString(wxT("UnColored")) : KR_DS_OutputTypeText(kOutputTypes[0]),
                                  KR_DS_OutputTypeText(kOutputTypes[1]), KR_DS_OutputTypeText(kOutputTypes[2])};
    m_pcOutputTypeRadioBox = new wxRadioBox(this, 10, wxT("OutType"), wxDefaultPosition, wxDefaultSize, 3,
                                            l_asTypes, 3, wxRA_SPECIFY_ROWS);
    // Button 2 is the auxiliary type, offered for places only. OnChangedPlaceTransition applies
    // the same rule when the kind changes.
    if (m_sNodeType == wxT("Transition")) m_pcOutputTypeRadioBox->Enable(2, false);
    m_pcOutputTypeRadioBox->SetSelection(ButtonOf(m_eOutputType));
    l_pcTypeRow->Add(m_pcOutputTypeRadioBox, 1, wxEXPAND | wxALL, 5);
    l_pcProperties->Add(l_pcTypeRow, 0, wxEXPAND, 0);
    auto* l_pcAuxRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcAuxRow->Add(new wxButton(this, 8, wxT("Edit Auxilary")), 0, wxEXPAND | wxALL, 5);
    l_pcProperties->Add(l_pcAuxRow, 0, wxEXPAND, 0);
  }
  l_pcUpper->Add(l_pcProperties, 0, wxEXPAND | wxALL, 5);

  auto* l_pcSelection = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Selection:"));
  auto* l_pcPatternRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcPatternBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("RegEx"));
  m_pcRegexInputText = new wxTextCtrl(this, 12, wxEmptyString);
  l_pcPatternBox->Add(m_pcRegexInputText, 1, wxEXPAND | wxALL, 5);
  l_pcPatternRow->Add(l_pcPatternBox, 1, wxEXPAND | wxALL, 5);
  l_pcSelection->Add(l_pcPatternRow, 1, wxEXPAND | wxLEFT, 5);

  auto* l_pcListsRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcOverall = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
  m_pcOverallBox = l_pcOverall->GetStaticBox();
  auto* l_pcLeftHolder = new wxBoxSizer(wxVERTICAL);
  // Extended selection lets several rows be marked at once, so the move handlers work on an array
  // of rows.
  m_pcLeftList = new wxListBox(this, 0, wxDefaultPosition, wxSize(150, 400), 0, nullptr, wxLB_EXTENDED);
  l_pcLeftHolder->Add(m_pcLeftList, 1, wxEXPAND | wxALL, 5);
  l_pcOverall->Add(l_pcLeftHolder, 1, wxEXPAND | wxALL, 0);
  l_pcListsRow->Add(l_pcOverall, 1, wxEXPAND | wxALL, 5);

  auto* l_pcMiddle = new wxBoxSizer(wxVERTICAL);
  auto* l_pcButtons = new wxBoxSizer(wxVERTICAL);
  // The direct variant centres its buttons; in a column only the horizontal centring means anything.
  const int l_nCentre = m_bDirectLayout ? wxALIGN_CENTER_HORIZONTAL : 0;
  l_pcButtons->Add(new wxButton(this, 1, wxT(">")), 0, wxTOP | l_nCentre, 25);
  for (const auto& l_button : {std::make_pair(2, wxT("<")), std::make_pair(3, wxT(">>")), std::make_pair(4, wxT("<<"))})
    l_pcButtons->Add(new wxButton(this, l_button.first, l_button.second), 0, wxALL | l_nCentre, 5);
  if (l_bColored) {
    auto* l_pcAdvanced = new wxBoxSizer(wxVERTICAL);
    l_pcAdvanced->Add(new wxStaticText(this, wxID_ANY, wxEmptyString), 1, wxEXPAND | wxALL, 5);
    l_pcAdvanced->Add(new wxStaticText(this, wxID_ANY, wxT("Advanced:")), 1, wxEXPAND | wxALL, 5);
    m_pcAdvancedChoice = new wxChoice(this, 7, wxDefaultPosition, wxSize(100, -1));
    m_pcAdvancedChoice->Append(wxEmptyString);
    l_pcAdvanced->Add(m_pcAdvancedChoice, 0, wxALL | l_nCentre, 5);
    l_pcButtons->Add(l_pcAdvanced, 0, wxEXPAND, 0);
  }
  l_pcMiddle->Add(l_pcButtons, 1, wxEXPAND, 0);
  l_pcListsRow->Add(l_pcMiddle, 0, 0, 0);

  auto* l_pcSelected = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
  m_pcSelectedBox = l_pcSelected->GetStaticBox();
  auto* l_pcRightHolder = new wxBoxSizer(wxVERTICAL);
  m_pcRightList = new wxListBox(this, 5, wxDefaultPosition, wxSize(150, 400), 0, nullptr, wxLB_EXTENDED);
  l_pcRightHolder->Add(m_pcRightList, 1, wxEXPAND | wxALL, 5);
  l_pcSelected->Add(l_pcRightHolder, 1, wxEXPAND | wxALL, 0);
  l_pcListsRow->Add(l_pcSelected, 1, wxEXPAND | wxALL, 5);
  // The lists take seven parts of the spare height and the pattern row above them takes one.
  l_pcSelection->Add(l_pcListsRow, 7, wxEXPAND | wxALL, 5);
  l_pcUpper->Add(l_pcSelection, 1, wxEXPAND | wxALL, 5);
  m_pcMainSizer->Add(l_pcUpper, 1, wxEXPAND | wxALL, 5);

  auto* l_pcLower = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcDialogButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcDialogButtons->Add(new wxButton(this, wxID_OK, wxT("Save")), 1, wxALL, 5);
  l_pcDialogButtons->Add(new wxButton(this, wxID_CANCEL, wxT("Cancel")), 1, wxALL, 5);
  l_pcLower->Add(l_pcDialogButtons, 0, 0, 0);
  m_pcMainSizer->Add(l_pcLower, 0, wxEXPAND | wxALL, 5);
  SetBoxLabels();
  SetSizerAndFit(m_pcMainSizer);
}

// The label is the kind plus an "s", giving for instance "The overall Places". It has to be called
// again whenever m_sNodeType changes; the tests cover the layout without a net, which has no
// boxes.
void KR_DLG_PlacesSelection::SetBoxLabels() {
  if (m_pcOverallBox) m_pcOverallBox->SetLabel(wxT("The overall ") + m_sNodeType + wxT("s"));
  if (m_pcSelectedBox) m_pcSelectedBox->SetLabel(wxT("The selected ") + m_sNodeType + wxT("s"));
}

// Reads the nodes of both kinds, not just the shown one, so switching between places and
// transitions needs no further look at the net.
void KR_DLG_PlacesSelection::Initialize() {
  for (const wxString& l_sKind : {wxString(wxT("Place")), wxString(wxT("Transition"))}) {
    wxArrayString& l_asNames = NameList(l_sKind, KR_DS_OutputType::Unfolded);
    std::map<wxString, long>& l_mPositions = l_sKind == wxT("Place") ? m_mPlacePositions : m_mTransitionPositions;
    l_asNames.Clear();
    // The count runs on across the classes of a kind and restarts for the next kind. With three
    // continuous and two discrete places the continuous ones get 0 to 2 and the discrete ones 3
    // and 4. A class the net lacks takes no numbers.
    long l_nPosition = 0;
    for (const wxString& l_sClass : PositionOrder(l_sKind)) {
      KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass);
      if (!l_pcClass) continue;
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
        KR_DS_Attribute* l_pcName = l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
        // A node without a name attribute is still added, under an empty name, and uses up a
        // position, so the numbers of the nodes after it stay right.
        const wxString l_sName = l_pcName ? l_pcName->GetValueString() : wxString();
        l_asNames.Add(l_sName);
        // There is one entry per name: if two nodes share a name, the position of the later one is
        // kept.
        l_mPositions[l_sName] = l_nPosition++;
      }
    }
    // The pools are copies, so names can be taken out of them while the full lists stay available
    // for a reset.
    for (KR_DS_OutputType l_eType : {KR_DS_OutputType::Unfolded, KR_DS_OutputType::Auxiliary})
      m_mPools[PoolKey(l_sKind, l_eType)] = NameList(l_sKind, l_eType);
  }
}

// The return value says whether the pattern can be used at all; the verdict on the name goes
// through the pointer, which is left untouched on false. A match anywhere in the name counts, so
// "a" matches "cat". With Invert off that gives true != false, chosen; with Invert on, true !=
// true, not chosen.
bool KR_DLG_PlacesSelection::Chosen(const wxString& p_sName, bool* p_pbChosen) {
  const wxString l_sPattern = m_pcRegexInputText ? m_pcRegexInputText->GetValue() : wxString();
  if (l_sPattern.IsEmpty()) return false;
  wxRegEx l_cRegEx;
  {
    // A half-typed pattern is normal while the user types; it simply selects nothing yet.
    wxLogNull l_cQuiet;
    if (!l_cRegEx.Compile(l_sPattern, wxRE_DEFAULT)) return false;
  }
  *p_pbChosen = l_cRegEx.Matches(p_sName) != m_pcRegExInvert->GetValue();
  return true;
}

// Restores the selection from one of two sources. A stored pattern wins and is applied to the
// net's present names, so nodes added since the last save are picked up; only without a pattern
// are the saved CurveInfo rows read.
void KR_DLG_PlacesSelection::InitilizeFromMetaData() {
  m_pcPlaceTransitionRadioBox->SetSelection(m_sNodeType == wxT("Place") ? 0 : 1);
  SetBoxLabels();
  auto l_fnValue = [this](const wxChar* p_sKey) {
    KR_DS_Attribute* l_pcAttribute = m_pcView->GetAttribute(p_sKey);
    return l_pcAttribute ? l_pcAttribute->GetValueString() : wxString();
  };
  m_pcNameTextCtrl->ChangeValue(l_fnValue(wxT("Name")));
  m_pcNodeColour->SetValue(l_fnValue(wxT("NodeColour")) == wxT("1"));
  // ChangeValue sends no text event, whereas SetValue would run OnRegexSelection while the lists
  // are still half set up.
  m_pcRegexInputText->ChangeValue(l_fnValue(wxT("RegEx")));
  m_pcRegExInvert->SetValue(l_fnValue(wxT("RegExInvert")) == wxT("1"));
  m_pcRightList->Clear();
  if (!m_pcRegexInputText->GetValue().IsEmpty()) {
    const wxString l_sKey = PoolKey(m_eOutputType);
    wxArrayString l_asChosen;
    for (const wxString& l_sName : NameList(m_sNodeType, m_eOutputType)) {
      bool l_bChosen = false;
      // Whether the pattern compiles does not depend on the name, so this can only leave on the
      // first name, before anything was taken from a pool. The right list then stays empty.
      if (!Chosen(l_sName, &l_bChosen)) return;
      if (!l_bChosen) continue;
      l_asChosen.Add(l_sName);
      auto l_it = m_mPools.find(l_sKey);
      if (l_it != m_mPools.end() && l_it->second.Index(l_sName, true) != wxNOT_FOUND)
        l_it->second.RemoveAt(size_t(l_it->second.Index(l_sName, true)));
    }
    SortNames(l_asChosen);
    Fill(m_pcRightList, l_asChosen);
    return;
  }
  auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(m_pcView->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurves) return;
  for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow) {
    // Column 6 holds the name, column 0 the position and column 1 the output type, the layout
    // SaveMetaData writes.
    const wxString l_sName = l_pcCurves->GetCell(l_nRow, 6);
    m_pcRightList->Append(l_sName);
    long l_nPosition = 0;
    KR_DS_OutputType l_eType = KR_DS_OutputType::Unfolded;
    // The parsed position only shows that the row is readable. Its value is not used, since
    // GetSelResults looks positions up again by name when saving.
    if (!l_pcCurves->GetCell(l_nRow, 0).ToLong(&l_nPosition, 10) ||
        !KR_DS_OutputTypeFromText(l_pcCurves->GetCell(l_nRow, 1), &l_eType))
      continue;
    // The pool is that of the row's own type, which can differ from the type now shown.
    auto l_it = m_mPools.find(PoolKey(l_eType));
    if (l_it != m_mPools.end() && l_it->second.Index(l_sName, true) != wxNOT_FOUND)
      l_it->second.RemoveAt(size_t(l_it->second.Index(l_sName, true)));
  }
}

// The pool is the truth and the left list only a view of it, so a handler changes the pool first
// and then calls this. While a usable pattern is set, it also overrides moves made by hand: a
// matching name moved to the left goes straight back to the right.
void KR_DLG_PlacesSelection::LoadData() {
  if (!m_pcLeftList) return;
  Fill(m_pcLeftList, m_mPools[PoolKey(m_eOutputType)]);
  NodesThroughRegEx();
}

// Sorts the names of both lists anew by the pattern: chosen ones to the right, the others to the
// left. Names are gathered in two arrays and the boxes refilled only at the end, so the loops
// never walk a list that is changing.
void KR_DLG_PlacesSelection::NodesThroughRegEx() {
  if (!m_pcLeftList) return;
  bool l_bChosen = false;
  // An empty or broken pattern leaves both lists as they are.
  if (!Chosen(wxEmptyString, &l_bChosen)) return;
  wxArrayString l_asSelected, l_asRemaining;
  for (const wxString& l_sName : m_pcLeftList->GetStrings()) {
    Chosen(l_sName, &l_bChosen);
    if (l_bChosen) {
      l_asSelected.Add(l_sName);
      // The pool must lose the name together with the list box, or the next LoadData would offer
      // it again.
      RemovefromCurLBInStrings(l_sName);
    } else {
      l_asRemaining.Add(l_sName);
    }
  }
  // Names already selected are tested too, so a pattern that is narrowed while typing gives back
  // what it no longer matches. They follow the remaining left names and are not sorted in.
  for (const wxString& l_sName : m_pcRightList->GetStrings()) {
    Chosen(l_sName, &l_bChosen);
    if (l_bChosen) {
      l_asSelected.Add(l_sName);
    } else {
      l_asRemaining.Add(l_sName);
      AddtoCurLBInStrings(l_sName);
    }
  }
  SortNames(l_asSelected);
  Fill(m_pcLeftList, l_asRemaining);
  Fill(m_pcRightList, l_asSelected);
}

void KR_DLG_PlacesSelection::OnRegexSelection(wxCommandEvent&) { NodesThroughRegEx(); }

// With a, b and c on the left, rows 0 and 2 marked and b2 on the right, the right list becomes a,
// b2, c and the pool keeps b. The left box is not touched inside the loop, so the row numbers stay
// valid until LoadData redraws it.
void KR_DLG_PlacesSelection::OnLeftToRight(wxCommandEvent&) {
  wxArrayString l_asNames = m_pcRightList->GetStrings();
  wxArrayInt l_anRows;
  m_pcLeftList->GetSelections(l_anRows);
  std::sort(l_anRows.begin(), l_anRows.end());
  for (int l_nRow : l_anRows) {
    const wxString l_sName = m_pcLeftList->GetString(l_nRow);
    l_asNames.Add(l_sName);
    RemovefromCurLBInStrings(l_sName);
  }
  SortNames(l_asNames);
  Fill(m_pcRightList, l_asNames);
  LoadData();
}

void KR_DLG_PlacesSelection::OnRightToLeft(wxCommandEvent&) {
  wxArrayInt l_anRows;
  m_pcRightList->GetSelections(l_anRows);
  std::sort(l_anRows.begin(), l_anRows.end());
  // Rows are deleted from the bottom up, because a deletion moves the later rows up. For rows 1
  // and 3, deleting 1 first would leave the old row 3 at row 2.
  for (auto l_it = l_anRows.rbegin(); l_it != l_anRows.rend(); ++l_it) {
    const wxString l_sName = m_pcRightList->GetString(*l_it);
    m_pcRightList->Delete(*l_it);
    AddtoCurLBInStrings(l_sName);
  }
  LoadData();
}

// Empties only the pool of the type now shown. LoadData is not called, so the pattern is not
// applied and names it does not match stay on the right until the next reload.
void KR_DLG_PlacesSelection::OnLeftToRightAll(wxCommandEvent&) {
  wxArrayString l_asNames = m_pcRightList->GetStrings();
  for (const wxString& l_sName : m_pcLeftList->GetStrings()) l_asNames.Add(l_sName);
  SortNames(l_asNames);
  Fill(m_pcRightList, l_asNames);
  auto l_it = m_mPools.find(PoolKey(m_eOutputType));
  if (l_it != m_mPools.end()) l_it->second.Clear();
  m_pcLeftList->Clear();
}

// Resets every pool from the full lists instead of moving names one by one, which also brings back
// their original order. Selected names can stem from several output types, so all of them are
// reset. With a usable pattern, LoadData then selects the matching names again.
void KR_DLG_PlacesSelection::OnRightToLeftAll(wxCommandEvent&) {
  for (const wxChar* l_sKind : {wxT("Place"), wxT("Transition")})
    for (KR_DS_OutputType l_eType : kOutputTypes) m_mPools[PoolKey(l_sKind, l_eType)] = NameList(l_sKind, l_eType);
  m_pcRightList->Clear();
  LoadData();
}

// Takes out one exact, case-sensitive match per call, so of two equal names one remains. A name or
// pool that is not there is passed over silently.
void KR_DLG_PlacesSelection::RemovefromCurLBInStrings(wxString p_sName) {
  auto l_it = m_mPools.find(PoolKey(m_eOutputType));
  if (l_it == m_mPools.end()) return;
  const int l_nIndex = l_it->second.Index(p_sName, true);
  if (l_nIndex != wxNOT_FOUND) l_it->second.RemoveAt(size_t(l_nIndex));
}

// The name is appended to the unfolded pool whatever type is shown, so with another type on
// display it turns up in the left list once the user switches back.
void KR_DLG_PlacesSelection::AddtoCurLBInStrings(wxString p_sName) {
  // Only the net's own nodes go back to a pool, the pool of their instances.
  const bool l_bOwn = m_sNodeType == wxT("Place")
                          ? m_mPlacePositions.count(p_sName) > 0
                          : m_eOutputType == KR_DS_OutputType::Unfolded && m_mTransitionPositions.count(p_sName) > 0;
  if (!l_bOwn) return;
  auto l_it = m_mPools.find(PoolKey(KR_DS_OutputType::Unfolded));
  if (l_it != m_mPools.end()) l_it->second.Add(p_sName);
}

// The kind must be set first, since the lists and labels below are chosen by it. A view stores a
// single node kind, so the selection made for the old kind is dropped and the pools start full
// again.
void KR_DLG_PlacesSelection::OnChangedPlaceTransition(wxCommandEvent&) {
  m_sNodeType = m_pcPlaceTransitionRadioBox->GetSelection() != 0 ? wxT("Transition") : wxT("Place");
  for (KR_DS_OutputType l_eType : {KR_DS_OutputType::Unfolded, KR_DS_OutputType::Auxiliary})
    m_mPools[PoolKey(l_eType)] = NameList(m_sNodeType, l_eType);
  if (m_pcOutputTypeRadioBox) m_pcOutputTypeRadioBox->Enable(2, m_sNodeType == wxT("Place"));
  m_pcRightList->Clear();
  SetBoxLabels();
  LoadData();
}

void KR_DLG_PlacesSelection::OnChangedOutType(wxCommandEvent&) {
  if (!m_pcOutputTypeRadioBox) return;
  // The shown names are kept under the old type before m_eOutputType changes; done afterwards,
  // they would overwrite the pool of the new type. The right list is left alone, so a selection
  // can span types.
  m_mPools[PoolKey(m_eOutputType)] = m_pcLeftList->GetStrings();
  const int l_nSelection = m_pcOutputTypeRadioBox->GetSelection();
  // A radio box without a selection reports -1, which is mapped to the first type instead of
  // indexing outside the array.
  m_eOutputType = kOutputTypes[l_nSelection >= 0 && l_nSelection < 3 ? l_nSelection : 0];
  LoadData();
}

// Turns the right list into records for SaveMetaData, replacing those of an earlier call. The type
// comes from where the name is found, not from the type now shown.
void KR_DLG_PlacesSelection::GetSelResults() {
  m_aSelectionRecords.clear();
  if (!m_pcRightList) return;
  const std::map<wxString, long>& l_mPositions =
      m_sNodeType == wxT("Place") ? m_mPlacePositions : m_mTransitionPositions;
  const wxArrayString& l_asAux = NameList(m_sNodeType, KR_DS_OutputType::Auxiliary);
  for (const wxString& l_sName : m_pcRightList->GetStrings()) {
    const int l_nAux = l_asAux.Index(l_sName, true);
    // Auxiliary variables are tried first, so a name that is both is recorded as auxiliary. The
    // position is then the index in the auxiliary list, not a node position.
    if (l_nAux != wxNOT_FOUND) {
      m_aSelectionRecords.push_back({long(l_nAux), KR_DS_OutputType::Auxiliary, l_sName});
      continue;
    }
    auto l_it = l_mPositions.find(l_sName);
    if (l_it == l_mPositions.end()) {
      // A renamed or deleted node: position 0 would silently plot another node's results.
      KR_LOGWARNING_(KR_AT(wxT("The ") + m_sNodeType + wxT(" \"") + l_sName +
                           wxT("\" is no longer in the net; its curve is dropped")));
      continue;
    }
    m_aSelectionRecords.push_back({l_it->second, KR_DS_OutputType::Unfolded, l_sName});
  }
}

// Appends exactly one entry per node, an empty one when node colours are off. Skipping nodes would
// shift the later entries and give curves the colours of other nodes.
void KR_DLG_PlacesSelection::LoadNodeColours(const wxString& p_sNodeClassName, std::vector<wxString>& p_asColours) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sNodeClassName) : nullptr;
  if (!l_pcClass) return;
  const bool l_bNodeColour = m_pcNodeColour->GetValue();
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
    p_asColours.push_back(l_bNodeColour ? KR_DLG_Simulation::GetNodeColourText(l_pcNode) : wxString());
}

// Relies on GetSelResults having filled m_aSelectionRecords just before. Attributes the view does
// not have are skipped, and the output type is written for coloured nets only.
void KR_DLG_PlacesSelection::SaveMetaData() {
  if (!m_pcGraph || !m_pcView) return;
  auto l_fnSet = [this](const wxChar* p_sKey, const wxString& p_sValue) {
    if (KR_DS_Attribute* l_pcAttribute = m_pcView->GetAttribute(p_sKey)) l_pcAttribute->SetValueString(p_sValue, true);
  };
  l_fnSet(wxT("Nodeclass"), m_sNodeType);
  l_fnSet(wxT("Name"), m_pcNameTextCtrl->GetValue());
  l_fnSet(wxT("RegEx"), m_pcRegexInputText->GetValue());
  l_fnSet(wxT("RegExInvert"), m_pcRegExInvert->GetValue() ? wxT("1") : wxT("0"));
  l_fnSet(wxT("NodeColour"), m_pcNodeColour->GetValue() ? wxT("1") : wxT("0"));
  const bool l_bColored = IsColoredNet();
  if (l_bColored) l_fnSet(wxT("OutputType"), KR_DS_OutputTypeText(m_eOutputType));
  auto* l_pcCurves = dynamic_cast<KR_DS_ColListAttribute*>(m_pcView->GetAttribute(wxT("CurveInfo")));
  if (!l_pcCurves) return;
  // The rows are rebuilt from nothing, so cells 2, 4 and 5 of former rows are not carried over but
  // start again at 1, -1 and -1.
  l_pcCurves->Clear();
  // Colours in position order, so entry p is the node at position p.
  std::vector<wxString> l_asColours;
  for (const wxString& l_sClass : PositionOrder(m_sNodeType)) LoadNodeColours(l_sClass, l_asColours);
  for (size_t l_n = 0; l_n < m_aSelectionRecords.size(); ++l_n) {
    const KR_ColPN_Position_OutputType& l_record = m_aSelectionRecords[l_n];
    // The range is tested before the entry is read, and an empty entry means that no node colour
    // is wanted.
    const bool l_bNodeEntry = l_record.m_nPosition >= 0 && size_t(l_record.m_nPosition) < l_asColours.size() &&
                              !l_asColours[size_t(l_record.m_nPosition)].IsEmpty();
    const bool l_bUseNode =
        l_bNodeEntry && l_record.m_eOutputType == (l_bColored ? KR_DS_OutputType::Colored : KR_DS_OutputType::Unfolded);
    // The fallback colour follows the row number, so a curve's colour can change when the
    // selection before it grows or shrinks.
    const wxString l_sColour = l_bUseNode ? l_asColours[size_t(l_record.m_nPosition)]
                                          : KR_DLG_Simulation::GetColourString(unsigned(l_n));
    const unsigned l_nRow = l_pcCurves->AppendEmptyRow();
    const wxString l_asCells[] = {wxString::Format(wxT("%ld"), l_record.m_nPosition),
                                  KR_DS_OutputTypeText(l_record.m_eOutputType),
                                  wxT("1"), l_sColour, wxT("-1"), wxT("-1"), l_record.m_sName};
    for (unsigned l_nCol = 0; l_nCol < 7; ++l_nCol) l_pcCurves->SetCell(l_nRow, l_nCol, l_asCells[l_nCol]);
  }
}

// If validation or transfer fails, the dialog stays open and nothing is written. The view is
// changed here and not while names are moved.
void KR_DLG_PlacesSelection::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  GetSelResults();
  SaveMetaData();
  // EndModal is allowed only for a dialog shown with ShowModal. A modeless one gets its return
  // code set and is hidden, not destroyed, so its owner can still read the result.
  if (IsModal()) {
    EndModal(wxID_OK);
    return;
  }
  SetReturnCode(wxID_OK);
  Hide();
}

// Needs no undo, because the moves changed only the dialog's own pools and list boxes.
void KR_DLG_PlacesSelection::OnDlgCancel(wxCommandEvent&) {
  if (IsModal()) {
    EndModal(wxID_CANCEL);
    return;
  }
  SetReturnCode(wxID_CANCEL);
  Hide();
}
