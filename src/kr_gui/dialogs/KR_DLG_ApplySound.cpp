/*
 * Sorts a net's transitions by whether their arcs take in more, give out more or balance, and
 * assigns each class sound files from a folder of its own. OnDlgOk first checks the folders, then
 * ApplySoundsByNetStructure classifies the transitions, appends a row to their sound tables and
 * lets ApplySounds fill that row. One class index from 0 to 2 links the labels, config keys,
 * controls and transition lists. Folders must lie inside the sound library, because the tables
 * store paths relative to it.
 */
#include "kr_gui/dialogs/KR_DLG_ApplySound.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <map>
#include <set>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Base.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_SoundFiles.h"
#include "ogl/ogl.h"

namespace {

// The order must match the SoundClass values, since the same index selects the label, the folder
// field and the list of transitions.
const wxChar* const g_asClassLabels[] = {wxT("Token consuming transitions"),
                                         wxT("Token producing transitions"),
                                         wxT("Token preserving transitions")};
// The keys follow the same class order. Renaming one makes LoadSettings miss the stored folder and
// fall back to the library root.
const wxChar* const g_asConfigKeys[] = {wxT("ConsumingPath"), wxT("ProducingPath"),
                                        wxT("PreservingPath")};

wxString SoundLibrary() { return KR_GPR_Animation::Instance()->GetSoundLibrary(); }

// Gives null when the attribute is missing or is not a column list; both callers then skip the
// transition.
KR_DS_ColListAttribute* SoundTable(KR_DS_Node* p_pcTransition) {
  KR_DS_Attribute* l_pcAttr = p_pcTransition->GetAttribute(wxT("Sound"));
  if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) return nullptr;
  return dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
}

// Accepts null and any kind of element, and returns the node only if its class is named exactly
// "Transition". The ends of an arc can therefore be passed in without checking them first.
KR_DS_Node* AsTransition(KR_Data* p_pcData) {
  if (!p_pcData || p_pcData->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcData);
  return l_pcNode && l_pcNode->GetClassName() == wxT("Transition") ? l_pcNode : nullptr;
}

const wxString g_sOutside = wxT("The directory needs to be within the Sound Library!");

}  // namespace

// Each class has its own check box and Browse button id, counted up from a first id. The handlers
// subtract that first id to get the class index, so the ids must stay consecutive.
wxBEGIN_EVENT_TABLE(KR_DLG_ApplySound, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ApplySound::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ApplySound::OnDlgCancel)
  EVT_CHECKBOX(KR_DLG_ApplySound::kFirstClassBoxId + 0, KR_DLG_ApplySound::OnNetStructureCheckBoxClicked)
  EVT_CHECKBOX(KR_DLG_ApplySound::kFirstClassBoxId + 1, KR_DLG_ApplySound::OnNetStructureCheckBoxClicked)
  EVT_CHECKBOX(KR_DLG_ApplySound::kFirstClassBoxId + 2, KR_DLG_ApplySound::OnNetStructureCheckBoxClicked)
  EVT_BUTTON(KR_DLG_ApplySound::kFirstBrowseId + 0, KR_DLG_ApplySound::OnBrowseButtonClicked)
  EVT_BUTTON(KR_DLG_ApplySound::kFirstBrowseId + 1, KR_DLG_ApplySound::OnBrowseButtonClicked)
  EVT_BUTTON(KR_DLG_ApplySound::kFirstBrowseId + 2, KR_DLG_ApplySound::OnBrowseButtonClicked)
wxEND_EVENT_TABLE()

KR_DLG_ApplySound::KR_DLG_ApplySound(const wxString&, wxWindow* p_pcParent, const wxString& p_sTitle,
                                     long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(500, 300),
               p_nStyle | wxSTAY_ON_TOP),
      m_sSoundRoot(SoundLibrary()),
      m_pcParent(p_pcParent) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  auto* l_pcMethod = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Method"));
  auto* l_pcInner = new wxBoxSizer(wxVERTICAL);
  m_pcNetStructure = new wxRadioButton(this, kNetStructureId, wxT("Net Structure"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
  m_pcNetStructure->SetValue(true);
  l_pcInner->Add(m_pcNetStructure, 0, wxLEFT | wxTOP, 15);
  auto* l_pcClasses = new wxBoxSizer(wxVERTICAL);
  for (int l_n = 0; l_n < 3; ++l_n) {
    m_apcClassBox[l_n] = new wxCheckBox(this, kFirstClassBoxId + l_n, g_asClassLabels[l_n]);
    l_pcClasses->Add(m_apcClassBox[l_n], 0, wxALL, 5);
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    m_apcPath[l_n] = new wxTextCtrl(this, kFirstPathId + l_n, wxEmptyString, wxDefaultPosition,
                                    wxSize(220, 22));
    l_pcRow->Add(m_apcPath[l_n], 0);
    m_apcBrowse[l_n] = new wxButton(this, kFirstBrowseId + l_n, wxT("Browse"));
    l_pcRow->Add(m_apcBrowse[l_n], 0, wxLEFT | wxBOTTOM, 5);
    l_pcClasses->Add(l_pcRow, 0, wxALL, 5);
  }
  l_pcInner->Add(l_pcClasses, 0, wxLEFT, 40);
  l_pcMethod->Add(l_pcInner, 0, wxALL, 10);
  m_pcSizer->Add(l_pcMethod, 0, wxALL, 10);
  // SetValue sends no check box event, so the enabling handler does not run. The fields and
  // buttons are enabled from creation, which agrees with the ticked boxes.
  for (wxCheckBox* l_pcBox : m_apcClassBox) l_pcBox->SetValue(true);

  auto* l_pcGeneral = new wxStaticBoxSizer(wxVERTICAL, this, wxT("General options"));
  // wxRB_GROUP starts a second group here; without it these buttons would join the group of "Net
  // Structure" and exclude it.
  m_pcAllElements = new wxRadioButton(this, kAllElementsId, wxT("Apply to all elements"),
                                      wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_pcSelectedOnly = new wxRadioButton(this, kSelectedOnlyId, wxT("Apply to selected elements only"));
  m_pcAllElements->SetValue(true);
  l_pcGeneral->Add(m_pcAllElements, 0, wxALL, 5);
  l_pcGeneral->Add(m_pcSelectedOnly, 0, wxALL, 5);
  m_pcSizer->Add(l_pcGeneral, 0, wxEXPAND | wxALL, 10);
  m_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  SetSizerAndFit(m_pcSizer);
  // The settings go straight into the text fields, so the fields must exist by now.
  LoadSettings();
}

void KR_DLG_ApplySound::LoadSettings() {
  std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
  for (int l_n = 0; l_n < 3; ++l_n) {
    // The library root is the default when a key has no entry.
    const wxString l_sPath = l_pcConfig->Read(g_asConfigKeys[l_n], m_sSoundRoot);
    m_apcPath[l_n]->ChangeValue(l_sPath);
    KR_LOGDEBUG_(wxString::Format(wxT("%s: %s"), g_asConfigKeys[l_n], l_sPath));
  }
}

// Stores all three folders, including those of unticked classes, so a class switched off keeps its
// folder for the next time.
void KR_DLG_ApplySound::SaveSettings() {
  std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
  for (int l_n = 0; l_n < 3; ++l_n) l_pcConfig->Write(g_asConfigKeys[l_n], m_apcPath[l_n]->GetValue());
}

// Greys out the folder field and Browse button of an unticked class. The text stays in the field,
// but OnDlgOk does not check it and no sounds are taken from it.
void KR_DLG_ApplySound::OnNetStructureCheckBoxClicked(wxCommandEvent& p_cEvent) {
  const int l_nClass = p_cEvent.GetId() - kFirstClassBoxId;
  if (l_nClass < 0 || l_nClass > 2) return;
  const bool l_bOn = m_apcClassBox[l_nClass]->GetValue();
  m_apcPath[l_nClass]->Enable(l_bOn);
  m_apcBrowse[l_nClass]->Enable(l_bOn);
}

// Returns an empty string when the user cancels, which the Browse handler takes as "leave the
// field alone".
wxString KR_DLG_ApplySound::ChooseDirectory(const wxString& p_sStart) {
  wxDirDialog l_cChooser(this, wxT("Choose a folder"), p_sStart, wxDD_DEFAULT_STYLE);
  return l_cChooser.ShowModal() == wxID_OK ? l_cChooser.GetPath() : wxString();
}

void KR_DLG_ApplySound::OnBrowseButtonClicked(wxCommandEvent& p_cEvent) {
  const int l_nClass = p_cEvent.GetId() - kFirstBrowseId;
  if (l_nClass < 0 || l_nClass > 2) return;
  const wxString l_sChosen = ChooseDirectory(m_apcPath[l_nClass]->GetValue());
  if (l_sChosen.IsEmpty()) return;
  // Whole path components: "/snd2" does not lie in "/snd".
  if (KR_WDG_SoundFiles::IsInsideFolder(SoundLibrary(), l_sChosen)) {
    m_apcPath[l_nClass]->SetValue(l_sChosen);
    return;
  }
  // The rejected folder is not written to the field, so the earlier path remains.
  KR_MESSAGEBOX(g_sOutside, wxT("Invalid directory"), wxOK | wxICON_ERROR, this);
}

void KR_DLG_ApplySound::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  // EndModal is only valid while the dialog runs modally, hence the separate branch that sets the
  // return code and hides the window.
  if (!IsModal()) {
    SetReturnCode(wxID_OK);
    Hide();
    return;
  }
  // A typed folder outside the library has no path relative to it: refuse before anything is
  // written, and keep the dialog open.
  for (int l_n = 0; l_n < 3; ++l_n) {
    // The folder of an unticked class is not used, so an outside path there does not block OK.
    if (!m_apcClassBox[l_n]->GetValue()) continue;
    if (!KR_WDG_SoundFiles::IsInsideFolder(m_sSoundRoot, m_apcPath[l_n]->GetValue())) {
      KR_MESSAGEBOX(g_sOutside, wxT("Invalid directory"), wxOK | wxICON_ERROR, this);
      return;
    }
  }
  if (ApplySoundsByNetStructure()) {
    // The sets are written straight into the net; the net has to count as changed even when
    // the property dialog that opened this one is cancelled.
    if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(TargetGraph())) l_pcDoc->Modify(true);
  }
  SaveSettings();
  EndModal(wxID_OK);
}

void KR_DLG_ApplySound::OnDlgCancel(wxCommandEvent&) {
  if (IsModal()) {
    EndModal(wxID_CANCEL);
    return;
  }
  SetReturnCode(wxID_CANCEL);
  Hide();
}

// A graph set in m_pcGraph takes precedence over the current document's. OnDlgOk and
// ApplySoundsByNetStructure both ask here, so the document marked as modified is the one whose net
// was written. Null means there is neither.
KR_DS_Graph* KR_DLG_ApplySound::TargetGraph() const {
  if (m_pcGraph) return m_pcGraph;
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
}

// Adds up arc weights per transition and compares the two sums. Only transitions touching at least
// one arc of class "Edge" with a multiplicity appear in the result, in the order in which the arcs
// first reach them; a null graph or a missing edge class gives an empty list.
std::list<KR_DLG_ApplySound::Classified> KR_DLG_ApplySound::ClassifyTransitions(KR_DS_Graph* p_pcGraph) {
  std::list<Classified> l_lResult;
  KR_DS_Edgeclass* l_pcArcs = p_pcGraph ? p_pcGraph->GetEdgeclass(wxT("Edge")) : nullptr;
  if (!l_pcArcs) return l_lResult;
  // The map is sorted by address, which can differ between runs. This list keeps the order of
  // first meeting, on which the distribution of the files depends.
  std::list<KR_DS_Node*> l_lOrder;
  // Summed in 64 bits: large weights neither wrap nor turn a class round.
  std::map<KR_DS_Node*, std::pair<long long, long long>> l_mTotals;  // consumed, produced
  for (KR_DS_Edge* l_pcArc : *l_pcArcs->GetElements()) {
    KR_DS_Attribute* l_pcAttr = l_pcArc->GetAttribute(wxT("Multiplicity"));
    if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_MULTIPLICITY) continue;
    auto* l_pcWeight = dynamic_cast<KR_DS_MultiplicityAttribute*>(l_pcAttr);
    if (!l_pcWeight) continue;
    const long long l_nWeight = l_pcWeight->GetValue(true);
    // Both ends of the arc are tried. A transition at the source produces the weight, one at the
    // target consumes it.
    for (bool l_bSource : {true, false}) {
      KR_DS_Node* l_pcTransition = AsTransition(l_bSource ? l_pcArc->GetSource() : l_pcArc->GetTarget());
      if (!l_pcTransition) continue;
      auto l_itTotals = l_mTotals.find(l_pcTransition);
      if (l_itTotals == l_mTotals.end()) {
        l_itTotals = l_mTotals.emplace(l_pcTransition, std::make_pair(0LL, 0LL)).first;
        l_lOrder.push_back(l_pcTransition);
      }
      (l_bSource ? l_itTotals->second.second : l_itTotals->second.first) += l_nWeight;
    }
  }
  for (KR_DS_Node* l_pcTransition : l_lOrder) {
    const auto& l_rTotals = l_mTotals[l_pcTransition];
    // With arcs of weight 2 and 1 coming in and one of weight 2 going out, the totals are 3
    // consumed and 2 produced, so the transition is consuming. Equal totals, including 0 and 0,
    // are preserving.
    const SoundClass l_eClass = l_rTotals.first > l_rTotals.second   ? kConsuming
                                : l_rTotals.first < l_rTotals.second ? kProducing
                                                                     : kPreserving;
    l_lResult.push_back({l_pcTransition, l_eClass});
  }
  return l_lResult;
}

// Judges canvas by canvas: some canvas must show the transition selected, and no canvas may show
// it both selected and unselected. Two shapes on one canvas with only one selected give false;
// selected on one canvas and unselected on another gives true.
bool KR_DLG_ApplySound::IsSelected(KR_DS_Node* p_pcTransition) {
  std::set<wxShapeCanvas*> l_sSelectedOn;
  std::set<wxShapeCanvas*> l_sUnselectedOn;
  for (KR_Graphic* l_pcGraphic : *p_pcTransition->GetGraphics()) {
    wxShape* l_pcShape = l_pcGraphic ? l_pcGraphic->GetPrimitive() : nullptr;
    if (!l_pcShape) continue;
    (l_pcShape->Selected() ? l_sSelectedOn : l_sUnselectedOn).insert(l_pcShape->GetCanvas());
  }
  // A transition drawn only in a subnet that is not shown is not selected either.
  if (l_sSelectedOn.empty()) return false;
  for (wxShapeCanvas* l_pcCanvas : l_sSelectedOn)
    if (l_sUnselectedOn.count(l_pcCanvas)) return false;
  return true;
}

// Works in two passes: first a new row for the transitions found, then files for the chosen ones.
// The result tells whether a row was added, not whether a sound was assigned, because the row
// alone already changes the net.
bool KR_DLG_ApplySound::ApplySoundsByNetStructure() {
  KR_DS_Graph* l_pcGraph = TargetGraph();
  if (!l_pcGraph) {
    KR_LOGWARNING_(KR_AT(wxT("No net to apply sounds to.")));
    return false;
  }
  std::list<Classified> l_lTransitions = ClassifyTransitions(l_pcGraph);
  bool l_bWritten = false;
  // Every transition met gets the new set, selected or not, so that all keep the same sets.
  for (const Classified& l_rcEntry : l_lTransitions) {
    KR_DS_ColListAttribute* l_pcTable = SoundTable(l_rcEntry.m_pcTransition);
    if (!l_pcTable) continue;
    l_bWritten = true;
    // The count is taken before appending: a table with 2 rows gets a third named "List 3". Its
    // sound cell stays empty unless ApplySounds fills it.
    const unsigned l_nRows = l_pcTable->GetRowCount();
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nNew, 0u, wxString::Format(wxT("List %u"), l_nRows + 1));
    l_pcTable->SetCell(l_nNew, 1u, wxEmptyString);
  }
  // Filtering has to follow the loop above; done earlier, unselected transitions would miss the
  // new row.
  if (m_pcSelectedOnly->GetValue())
    l_lTransitions.remove_if([](const Classified& p_rcEntry) { return !IsSelected(p_rcEntry.m_pcTransition); });
  std::array<std::list<KR_DS_Node*>, 3> l_alClasses;
  for (const Classified& l_rcEntry : l_lTransitions)
    l_alClasses[l_rcEntry.m_eClass].push_back(l_rcEntry.m_pcTransition);
  // A class whose box is unticked keeps the empty cell in its new row.
  for (int l_n = 0; l_n < 3; ++l_n)
    if (m_apcClassBox[l_n]->GetValue()) ApplySounds(l_alClasses[l_n], m_apcPath[l_n]->GetValue());
  KR_LOGDEBUG_(wxString::Format(wxT("consuming %zu"), l_alClasses[kConsuming].size()));
  KR_LOGDEBUG_(wxString::Format(wxT("producing %zu"), l_alClasses[kProducing].size()));
  KR_LOGDEBUG_(wxString::Format(wxT("preserving %zu"), l_alClasses[kPreserving].size()));
  return l_bWritten;
}

// Deals the folder's files out in turn to the transitions and writes each into the last row of the
// table, so the new row must have been appended before. Returns false without writing when the
// folder is outside the library or yields no files.
bool KR_DLG_ApplySound::ApplySounds(std::list<KR_DS_Node*>& p_rlTransitions, const wxString& p_sDirectory) {
  if (!KR_WDG_SoundFiles::IsInsideFolder(m_sSoundRoot, p_sDirectory)) {
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("The folder \"%s\" is not inside the sound library \"%s\"."),
                                          p_sDirectory, m_sSoundRoot)));
    return false;
  }
  wxString l_sMessage;
  const wxArrayString l_asFiles = KR_WDG_SoundFiles::GetSoundsInDir(p_sDirectory, l_sMessage);
  if (!l_sMessage.IsEmpty()) KR_LOGWARNING_(KR_AT(l_sMessage));
  // An empty list must stop here, since the index below is taken modulo the number of files.
  if (l_asFiles.IsEmpty()) return false;
  size_t l_nNext = 0;
  for (KR_DS_Node* l_pcTransition : p_rlTransitions) {
    const wxString& l_sFile = l_asFiles[l_nNext];
    // With 3 files and 5 transitions the indices run 0, 1, 2, 0, 1. The step comes before the
    // checks below, so a skipped transition still uses up its file.
    l_nNext = (l_nNext + 1) % l_asFiles.size();
    KR_LOGDEBUG_(wxString::Format(wxT("transition %lld"), static_cast<long long>(l_pcTransition->GetId())));
    KR_LOGDEBUG_(wxT("sound ") + l_sFile);
    KR_DS_ColListAttribute* l_pcTable = SoundTable(l_pcTransition);
    wxString l_sRelative;
    if (!l_pcTable || l_pcTable->GetRowCount() == 0 ||
        !KR_WDG_SoundFiles::RelativeToFolder(m_sSoundRoot, l_sFile, l_sRelative))
      continue;
    // Column 1 receives the path relative to the library root; column 0 holds the row's name.
    l_pcTable->SetCell(l_pcTable->GetRowCount() - 1, 1u, l_sRelative);
  }
  return true;
}

// Passes on only the name and extension, so the file's folder plays no part in the answer.
bool KR_DLG_ApplySound::IsSupportedFile(wxFileName& p_rcFile) {
  return KR_WDG_SoundFiles::IsSupportedFile(p_rcFile.GetFullName());
}
