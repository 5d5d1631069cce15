/*
 * Writes a discrete or continuous net as METATOOL's reaction text, with transitions as enzymes and
 * places as metabolites, after the user has sorted both kinds on a dialog page. AddToDialog builds
 * the page, refills the record maps and presorts the metabolites. A single pair of list boxes
 * serves both kinds: the radio handlers park the names of the kind that leaves in string arrays,
 * and OnDialogOk takes over the pair still showing. DoWrite depends on those arrays and maps; it
 * settles the printed names, finds the reactions without sides, then writes four name sections and
 * the reactions. The flag m_bContinuous chooses between two parallel sets of maps throughout.
 */
#include "export/sbml/KR_ExportMETATOOL.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>
#include <set>

#include "leftout/KR_ArcsLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {

// The handlers are bound on the control objects themselves, so no code here finds a control by
// these numbers.
enum {
  ID_RADIO_METABOLITE = 12261,
  ID_RADIO_ENZYME = 12262,
  ID_TO_RIGHT = 12263,
  ID_TO_LEFT = 12264,
  ID_LEFT_LIST = 12267,
  ID_RIGHT_LIST = 12268,
};

// The names of the records of one kind, in ascending id.
template <class RECORD>
std::vector<wxString> NamesOf(const std::map<long, RECORD*>& p_rIds) {
  std::vector<wxString> l_vNames;
  for (const auto& l_rEntry : p_rIds) l_vNames.push_back(l_rEntry.second->m_sName);
  return l_vNames;
}

// A stoichiometric coefficient as written before its metabolite: nothing for 1, else the
// shortest text that reads back as the number.
wxString Coefficient(double p_dValue) {
  // The trailing blank belongs to the number, so the caller joins coefficient and name directly:
  // weight 1 before A gives "A", weight 2 gives "2 A".
  return p_dValue == 1 ? wxString() : KR_DS_ColUnfoldFile::RealText(p_dValue) + wxT(" ");
}

// The two overloads let the FarPlaces template serve both arc records: the whole multiplicity of a
// discrete arc is widened to double, that of a continuous arc is taken as it is.
double Weight(const KR_DiscrArc* p_pcArc) { return double(p_pcArc->m_nMultiplicity); }
double Weight(const KR_ContArc* p_pcArc) { return p_pcArc->m_dMultiplicity; }

// The edge class of an arc record; a record without its edge is an ordinary arc.
template <class ARC>
wxString KindOf(const ARC* p_pcArc) {
  return p_pcArc->m_pcEdge ? p_pcArc->m_pcEdge->GetClassName() : wxString(KR_DS_EDGE);
}

// The places at the far ends of one arc list with their arcs' weights, in the list's order;
// only ordinary arcs: a stoichiometric coefficient is an amount taken or made. A read,
// inhibitor, equal or modifier arc tests or steers the reaction without using its place up,
// and a reset arc takes what there is, no amount; none of them has a coefficient, and
// p_fLeftOut (when given) is told of each with its place's record.
template <class ARC, class PLACE>
std::vector<KR_ExportMETATOOL::Term> FarPlaces(const std::map<long, std::list<ARC*>*>& p_rArcs, long p_nId,
                                               const std::map<long, PLACE*>& p_rPlaces,
                                               const std::function<void(const wxString&, const PLACE*)>& p_fLeftOut) {
  std::vector<KR_ExportMETATOOL::Term> l_vTerms;
  auto l_it = p_rArcs.find(p_nId);
  // A transition without an entry, or with a null list, has no terms; callers read the empty
  // result as an empty side of the reaction.
  if (l_it == p_rArcs.end() || !l_it->second) return l_vTerms;
  for (const ARC* l_pcArc : *l_it->second) {
    auto l_itPlace = p_rPlaces.find(l_pcArc->m_nId);
    // An arc whose far end is not among the places given is passed over without telling
    // p_fLeftOut, which needs a place record to name.
    if (l_itPlace == p_rPlaces.end()) continue;
    const wxString l_sKind = KindOf(l_pcArc);
    if (l_sKind != KR_DS_EDGE) {
      if (p_fLeftOut) p_fLeftOut(l_sKind, l_itPlace->second);
      continue;
    }
    // Terms are not merged: two ordinary arcs of weights 1 and 2 from the same place A stay two
    // terms and print as "A + 2 A". The id is kept beside the name because the printed names are
    // stored by id.
    l_vTerms.push_back({l_pcArc->m_nId, l_itPlace->second->m_sName, Weight(l_pcArc)});
  }
  return l_vTerms;
}

// The printed name of a record named in a list of the page, found through its kind's names.
template <class RECORD>
wxString PrintedOf(const wxString& p_sName, const std::map<wxString, RECORD*>& p_rNames,
                   const std::map<long, wxString>& p_rPrinted) {
  // The lists of the page carry names only while the printed names are keyed by id, so the way
  // goes from name to record to id to printed name. If either lookup finds nothing, the name is
  // normalized on the spot, so that a word is still written for it.
  auto l_itRecord = p_rNames.find(p_sName);
  if (l_itRecord != p_rNames.end()) {
    auto l_itPrinted = p_rPrinted.find(l_itRecord->second->m_nId);
    if (l_itPrinted != p_rPrinted.end()) return l_itPrinted->second;
  }
  return KR_ExportPT::NormalizeString(p_sName);
}

}  // namespace

KR_ExportMETATOOL::KR_ExportMETATOOL()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS, KR_DS_SPN_CLASS}) {}

// For derived exporters: p_bContinuous must fit the net classes handed over, since it decides
// whether the continuous or the discrete maps are read everywhere else.
KR_ExportMETATOOL::KR_ExportMETATOOL(std::vector<wxString> p_vClasses, bool p_bContinuous)
    : KR_ExportPT(std::move(p_vClasses)), m_bContinuous(p_bContinuous) {}

KR_ExportContPed2METATOOL::KR_ExportContPed2METATOOL()
    : KR_ExportMETATOOL({KR_DS_CONTINUOUSPED_CLASS}, true) {}

std::vector<wxString> KR_ExportMETATOOL::TransitionNames() const {
  return m_bContinuous ? NamesOf(m_mContTransitionIds) : NamesOf(m_mTransitionIds);
}

std::vector<wxString> KR_ExportMETATOOL::PlaceNames() const {
  return m_bContinuous ? NamesOf(m_mContPlaceIds) : NamesOf(m_mPlaceIds);
}

// Gives one side of a reaction, the substrates for p_bInput and the products otherwise. With a
// null p_pcLeftOut the callback stays empty and FarPlaces drops the other arcs silently;
// FindLeftOut alone passes a collector, so classifying and writing, which walk the same arcs
// again, do not report them a second time.
std::vector<KR_ExportMETATOOL::Term> KR_ExportMETATOOL::ArcTerms(long p_nTransition, bool p_bInput,
                                                                 KR_ArcsLeftOut* p_pcLeftOut) const {
  // An arc left out is named as running from its place to the reaction, or back.
  const wxString l_sReaction = TransitionName(p_nTransition);
  // Uses p_pcLeftOut unchecked, so it may be wrapped into a callback only where that pointer is
  // set, as both branches below do.
  auto l_fNote = [p_pcLeftOut, p_bInput, &l_sReaction](const wxString& p_sKind, const wxString& p_sPlace) {
    if (p_bInput)
      p_pcLeftOut->AddArc(p_sKind, p_sPlace, l_sReaction);
    else
      p_pcLeftOut->AddArc(p_sKind, l_sReaction, p_sPlace);
  };
  if (m_bContinuous) {
    std::function<void(const wxString&, const KR_ContPlace*)> l_fLeftOut;
    if (p_pcLeftOut)
      l_fLeftOut = [&](const wxString& p_sKind, const KR_ContPlace* p_pcPlace) { l_fNote(p_sKind, p_pcPlace->m_sName); };
    return FarPlaces(p_bInput ? m_mContTransitionInArcs : m_mContTransitionOutArcs, p_nTransition, m_mContPlaceIds,
                     l_fLeftOut);
  }
  std::function<void(const wxString&, const KR_Place*)> l_fLeftOut;
  if (p_pcLeftOut)
    l_fLeftOut = [&](const wxString& p_sKind, const KR_Place* p_pcPlace) { l_fNote(p_sKind, p_pcPlace->m_sName); };
  return FarPlaces(p_bInput ? m_mTransitionInArcs : m_mTransitionOutArcs, p_nTransition, m_mPlaceIds, l_fLeftOut);
}

// An id without a record gives an empty name.
wxString KR_ExportMETATOOL::TransitionName(long p_nTransition) const {
  if (m_bContinuous) {
    auto l_it = m_mContTransitionIds.find(p_nTransition);
    return l_it == m_mContTransitionIds.end() ? wxString() : l_it->second->m_sName;
  }
  auto l_it = m_mTransitionIds.find(p_nTransition);
  return l_it == m_mTransitionIds.end() ? wxString() : l_it->second->m_sName;
}

// Fills m_setNoSide, which WriteSection and WriteCAT consult, and gives one warning for the whole
// net; the export goes on after it. A transition whose one arc is a read arc is reported twice
// over: the arc is noted by ArcTerms, and the reaction is left out because no term remains.
void KR_ExportMETATOOL::FindLeftOut() {
  KR_ArcsLeftOut l_cLeftOut;
  l_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  m_setNoSide.clear();
  for (long l_nId : TransitionIds()) {
    // Both sides are fetched before either is tested. Joined in one condition, a reaction with
    // substrates would skip its output arcs, and those left out there would never be named.
    const bool l_bSubstrates = !ArcTerms(l_nId, true, &l_cLeftOut).empty();
    const bool l_bProducts = !ArcTerms(l_nId, false, &l_cLeftOut).empty();
    if (l_bSubstrates || l_bProducts) continue;
    m_setNoSide.insert(TransitionName(l_nId));
    l_cLeftOut.Add(wxT("the reaction ") + TransitionName(l_nId) +
                   wxT(" is left out: it has no substrate and no product"));
  }
  if (!l_cLeftOut.IsEmpty())
    KR_LOGWARNING_(l_cLeftOut.Text(wxT("METATOOL's reactions have substrates and products only, no read, "
                                       "inhibitor, equal, reset or modifier arcs and no reaction without both")));
}

// Ascending ids, from the map's order; this is also the order of the reactions in the file.
std::vector<long> KR_ExportMETATOOL::TransitionIds() const {
  std::vector<long> l_vIds;
  if (m_bContinuous)
    for (const auto& l_rEntry : m_mContTransitionIds) l_vIds.push_back(l_rEntry.first);
  else
    for (const auto& l_rEntry : m_mTransitionIds) l_vIds.push_back(l_rEntry.first);
  return l_vIds;
}

// Sorts the places by their ordinary arcs: taken by some reaction and made by some reaction is
// internal, only one of the two is external. For the reactions A = B and B = C, B is internal
// while A and C are external. A place with neither, such as one that is only read, goes into
// neither list and so does not start out in a metabolite section. The comparison is by name.
void KR_ExportMETATOOL::ClassifyMetabolites(wxArrayString* p_pasInternal, wxArrayString* p_pasExternal) const {
  std::set<wxString> l_setSubstrates, l_setProducts;
  for (long l_nId : TransitionIds()) {
    for (const Term& l_rTerm : ArcTerms(l_nId, true)) l_setSubstrates.insert(l_rTerm.m_sPlace);
    for (const Term& l_rTerm : ArcTerms(l_nId, false)) l_setProducts.insert(l_rTerm.m_sPlace);
  }
  p_pasInternal->Clear();
  p_pasExternal->Clear();
  for (const wxString& l_sName : PlaceNames()) {
    const bool l_bUsed = l_setSubstrates.count(l_sName) > 0, l_bMade = l_setProducts.count(l_sName) > 0;
    if (l_bUsed && l_bMade)
      p_pasInternal->Add(l_sName);
    else if (l_bUsed || l_bMade)
      p_pasExternal->Add(l_sName);
  }
}

bool KR_ExportMETATOOL::AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) {
  m_pcDialog = p_pcDialog;
  // The controls of an earlier page went with its dialog, so the pointers are dropped before
  // anything can use them. Without a page they stay null, which the list code tests for.
  m_pcRadioEnzyme = m_pcRadioMetabolite = nullptr;
  m_pcLeftList = m_pcRightList = nullptr;
  m_pcLeftCaption = m_pcRightCaption = nullptr;
  m_bMetaboliteView = false;
  KR_WDG_NotebookPage* l_pcPage = p_pcDialog ? p_pcDialog->AddPage(wxT("MetaTool")) : nullptr;
  if (l_pcPage) {
    auto* l_pcKind =
        new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxT("Please select the type of classification elements "));
    wxWindow* l_pcKindBox = l_pcKind->GetStaticBox();
    auto* l_pcButtons = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP opens the group, so this button and the Metabolite button created next exclude
    // each other.
    m_pcRadioEnzyme = new wxRadioButton(l_pcKindBox, ID_RADIO_ENZYME, wxT("&Enzyme"), wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
    m_pcRadioMetabolite = new wxRadioButton(l_pcKindBox, ID_RADIO_METABOLITE, wxT("&Metabolite"));
    l_pcButtons->Add(m_pcRadioEnzyme, 0, wxALL | wxEXPAND, 5);
    l_pcButtons->Add(m_pcRadioMetabolite, 0, wxALL | wxEXPAND, 5);
    l_pcKind->Add(l_pcButtons, 0, wxALL | wxEXPAND, 5);
    l_pcPage->AddControl(l_pcKind, 0, wxALL | wxEXPAND, 5);

    auto* l_pcClassification = new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxT("Classification"));
    wxWindow* l_pcBox = l_pcClassification->GetStaticBox();
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
    m_pcLeftCaption = new wxStaticText(l_pcBox, wxID_ANY, wxT("Irreversible Enzyme"));
    // Both lists allow several selected rows, which Move counts on when it asks for the
    // selections.
    m_pcLeftList = new wxListBox(l_pcBox, ID_LEFT_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    l_pcLeft->Add(m_pcLeftCaption, 0, wxALL | wxEXPAND, 5);
    l_pcLeft->Add(m_pcLeftList, 1, wxALL | wxEXPAND, 5);
    auto* l_pcMiddle = new wxBoxSizer(wxVERTICAL);
    auto* l_pcToRight = new wxButton(l_pcBox, ID_TO_RIGHT, wxT(">>"));
    auto* l_pcToLeft = new wxButton(l_pcBox, ID_TO_LEFT, wxT("<<"));
    l_pcMiddle->Add(new wxStaticText(l_pcBox, wxID_ANY, wxEmptyString), 0, wxALL, 10);
    l_pcMiddle->Add(l_pcToRight, 0, wxALL, 5);
    l_pcMiddle->Add(l_pcToLeft, 0, wxALL, 5);
    auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
    m_pcRightCaption = new wxStaticText(l_pcBox, wxID_ANY, wxT("Reversible Enzyme"));
    m_pcRightList = new wxListBox(l_pcBox, ID_RIGHT_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_EXTENDED);
    l_pcRight->Add(m_pcRightCaption, 0, wxALL | wxEXPAND, 5);
    l_pcRight->Add(m_pcRightList, 1, wxALL | wxEXPAND, 5);
    for (wxBoxSizer* l_pcColumn : {l_pcLeft, l_pcMiddle, l_pcRight}) l_pcRow->Add(l_pcColumn, 1, wxALL | wxEXPAND, 5);
    l_pcClassification->Add(l_pcRow, 0, wxALL | wxEXPAND, 5);
    l_pcPage->AddControl(l_pcClassification, 0, wxALL | wxEXPAND, 5);
    // The page scrolls; the dialog opens wide enough to show both lists whole.
    if (wxSizer* l_pcPageSizer = l_pcPage->GetSizer()) {
      // The margins are added before the lower bounds apply: a minimum of 350 by 280 becomes 380
      // by 330 and opens at 400 by 330.
      const wxSize l_cMin = l_pcPageSizer->GetMinSize();
      p_pcDialog->SetNotebookSize(std::max(l_cMin.x + 30, 400), std::max(l_cMin.y + 50, 300));
    }

    // The page's controls live in the dialog; the routine outlives it, so the handlers are
    // bound on the controls and go with them.
    m_pcRadioEnzyme->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& p_cEvent) { OnRadioTransition(p_cEvent); });
    m_pcRadioMetabolite->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& p_cEvent) { OnRadioPlace(p_cEvent); });
    l_pcToRight->Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { Ontopleftright(p_cEvent); });
    l_pcToLeft->Bind(wxEVT_BUTTON, [this](wxCommandEvent& p_cEvent) { Ontoprightleft(p_cEvent); });
    m_pcLeftList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& p_cEvent) { OnInSelection(p_cEvent); });
    m_pcRightList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& p_cEvent) { OnOutSelection(p_cEvent); });
  }

  m_cContext = p_rContext;
  m_graph = p_rContext.m_pcGraph;
  // Records of a page whose dialog was cancelled would count as duplicates.
  ClearMaps();
  m_asReversibleEnzymes.Clear();
  m_asIrreversibleEnzymes.Clear();
  m_asInternalMetabolites.Clear();
  m_asExternalMetabolites.Clear();
  // The order is fixed: the maps are emptied, the nodes read, then the arcs, and only then can the
  // places be classified and the names listed. On failure the page already stands in the dialog,
  // with empty lists.
  if (!m_graph || !InitNodes()) return false;
  InitArcMaps();
  // Until the user sorts them, the metabolites stand as the net has them.
  ClassifyMetabolites(&m_asInternalMetabolites, &m_asExternalMetabolites);
  if (m_pcLeftList) m_pcLeftList->Clear();
  if (m_pcRightList) m_pcRightList->Clear();
  LoadReaction();
  return true;
}

// Adds to what the list holds, so the callers clear it first.
void KR_ExportMETATOOL::Fill(wxListBox* p_pcList, const wxArrayString& p_asNames) {
  if (!p_asNames.IsEmpty()) p_pcList->Append(p_asNames);
}

// Every transition starts on the left, as irreversible. The right list is not touched here; both
// callers have emptied it already.
void KR_ExportMETATOOL::LoadReaction() {
  if (!m_pcLeftList) return;
  wxArrayString l_asNames;
  for (const wxString& l_sName : TransitionNames()) l_asNames.Add(l_sName);
  m_pcLeftList->Clear();
  Fill(m_pcLeftList, l_asNames);
}

// Classifies afresh from the net, external on the left and internal on the right, and ignores any
// sorting kept in the arrays.
void KR_ExportMETATOOL::LoadPlace() {
  if (!m_pcLeftList || !m_pcRightList) return;
  wxArrayString l_asInternal, l_asExternal;
  ClassifyMetabolites(&l_asInternal, &l_asExternal);
  m_pcLeftList->Clear();
  m_pcRightList->Clear();
  Fill(m_pcLeftList, l_asExternal);
  Fill(m_pcRightList, l_asInternal);
}

void KR_ExportMETATOOL::OnRadioTransition(wxCommandEvent&) {
  // Does nothing if enzymes are already showing; going on would store their names as metabolites.
  if (!m_bMetaboliteView || !m_pcLeftList) return;
  m_bMetaboliteView = false;
  m_pcLeftCaption->SetLabel(wxT("Irreversible Enzyme"));
  m_pcRightCaption->SetLabel(wxT("Reversible Enzyme"));
  // The lists are saved before they are cleared, as they hold the only copy of what the user moved
  // since the last switch.
  m_asInternalMetabolites = m_pcRightList->GetStrings();
  m_asExternalMetabolites = m_pcLeftList->GetStrings();
  m_pcLeftList->Clear();
  m_pcRightList->Clear();
  // Nothing parked means there is no sorting to restore, so the names come from the net.
  if (m_asReversibleEnzymes.IsEmpty() && m_asIrreversibleEnzymes.IsEmpty()) {
    LoadReaction();
    return;
  }
  Fill(m_pcRightList, m_asReversibleEnzymes);
  Fill(m_pcLeftList, m_asIrreversibleEnzymes);
}

void KR_ExportMETATOOL::OnRadioPlace(wxCommandEvent&) {
  // Mirror of OnRadioTransition: enzymes are parked, reversible from the right and irreversible
  // from the left, then the metabolites take their place.
  if (m_bMetaboliteView || !m_pcLeftList) return;
  m_bMetaboliteView = true;
  m_pcLeftCaption->SetLabel(wxT("External Metabolite"));
  m_pcRightCaption->SetLabel(wxT("Internal Metabolite"));
  m_asReversibleEnzymes = m_pcRightList->GetStrings();
  m_asIrreversibleEnzymes = m_pcLeftList->GetStrings();
  m_pcLeftList->Clear();
  m_pcRightList->Clear();
  if (m_asInternalMetabolites.IsEmpty() && m_asExternalMetabolites.IsEmpty()) {
    LoadPlace();
    return;
  }
  Fill(m_pcRightList, m_asInternalMetabolites);
  Fill(m_pcLeftList, m_asExternalMetabolites);
}

void KR_ExportMETATOOL::Move(wxListBox* p_pcFrom, wxListBox* p_pcTo) {
  if (!p_pcFrom || !p_pcTo) return;
  wxArrayInt l_anSelected;
  if (p_pcFrom->GetSelections(l_anSelected) <= 0) return;
  // Ascending order keeps the moved names in their sequence and prepares the deletion below.
  l_anSelected.Sort([](int* p_pnA, int* p_pnB) { return *p_pnA - *p_pnB; });
  for (int l_nIndex : l_anSelected) p_pcTo->Append(p_pcFrom->GetString(unsigned(l_nIndex)));
  // Deletes from the highest index down, so the remaining indices stay valid. With rows 1 and 3 of
  // A B C D E selected, 3 (D) goes first, then 1 (B); the other way round, D would have moved up
  // to 2 and index 3 would remove E.
  for (size_t l_n = l_anSelected.size(); l_n-- > 0;) p_pcFrom->Delete(unsigned(l_anSelected[l_n]));
}

void KR_ExportMETATOOL::Ontopleftright(wxCommandEvent&) { Move(m_pcLeftList, m_pcRightList); }

void KR_ExportMETATOOL::Ontoprightleft(wxCommandEvent&) { Move(m_pcRightList, m_pcLeftList); }

void KR_ExportMETATOOL::OnInSelection(wxCommandEvent&) {}

void KR_ExportMETATOOL::OnOutSelection(wxCommandEvent&) {}

// False when the dialog's validation or data transfer fails. Only the visible pair is read: the
// other kind was parked at the last switch, or, for metabolites never shown, still stands as
// AddToDialog classified it.
bool KR_ExportMETATOOL::OnDialogOk() {
  if (m_pcDialog && (!m_pcDialog->Validate() || !m_pcDialog->TransferDataFromWindow())) return false;
  if (!m_pcLeftList || !m_pcRightList) return true;
  if (!m_bMetaboliteView) {
    m_asReversibleEnzymes = m_pcRightList->GetStrings();
    m_asIrreversibleEnzymes = m_pcLeftList->GetStrings();
  } else {
    m_asInternalMetabolites = m_pcRightList->GetStrings();
    m_asExternalMetabolites = m_pcLeftList->GetStrings();
  }
  return true;
}

// The heading is written even for an empty list. The reversible enzymes R1 and R2 give "-ENZREV"
// on its own line, then "R1 R2 " with a blank after each name. The check against m_setNoSide is
// for enzymes only, so a place sharing its name with a reaction left out is still listed.
void KR_ExportMETATOOL::WriteSection(const wxString& p_sHeading, const wxArrayString& p_asNames, bool p_bEnzymes) {
  wxString l_sText = wxT("\n\n") + p_sHeading + wxT("\n");
  // A reaction left out of the reactions is no enzyme of the file either.
  for (const wxString& l_sName : p_asNames)
    if (!p_bEnzymes || !m_setNoSide.count(l_sName)) l_sText << PrintedName(l_sName, p_bEnzymes) << wxT(" ");
  m_file.Write(l_sText);
}

wxString KR_ExportMETATOOL::PrintedName(const wxString& p_sName, bool p_bEnzyme) const {
  if (m_bContinuous)
    return p_bEnzyme ? PrintedOf(p_sName, m_mContTransitionNames, m_mPrintedTransitions)
                     : PrintedOf(p_sName, m_mContPlaceNames, m_mPrintedPlaces);
  return p_bEnzyme ? PrintedOf(p_sName, m_mTransitionNames, m_mPrintedTransitions)
                   : PrintedOf(p_sName, m_mPlaceNames, m_mPrintedPlaces);
}

void KR_ExportMETATOOL::WriteENZREV() { WriteSection(wxT("-ENZREV"), m_asReversibleEnzymes, true); }
void KR_ExportMETATOOL::WriteENZIRREV() { WriteSection(wxT("-ENZIRREV"), m_asIrreversibleEnzymes, true); }
void KR_ExportMETATOOL::WriteMETINT() { WriteSection(wxT("-METINT"), m_asInternalMetabolites, false); }
void KR_ExportMETATOOL::WriteMETEXT() { WriteSection(wxT("-METEXT"), m_asExternalMetabolites, false); }

// One line per reaction, ended by " .": R1 taking 2 of A and 1 of B and making C reads "R1 : 2 A +
// B = C .".
void KR_ExportMETATOOL::WriteCAT() {
  m_file.Write(wxT("\n\n-CAT\n"));
  // Both sides are always written, an empty one too: the reader takes a reaction as substrates,
  // "=", products.
  auto l_fSide = [this](long p_nId, bool p_bInput) {
    wxString l_sSide;
    for (const Term& l_rTerm : ArcTerms(p_nId, p_bInput)) {
      if (!l_sSide.IsEmpty()) l_sSide << wxT(" + ");
      auto l_itPrinted = m_mPrintedPlaces.find(l_rTerm.m_nPlace);
      l_sSide << Coefficient(l_rTerm.m_dCoefficient)
              << (l_itPrinted != m_mPrintedPlaces.end() ? l_itPrinted->second : NormalizeString(l_rTerm.m_sPlace));
    }
    return l_sSide;
  };
  for (long l_nId : TransitionIds()) {
    // The same set thins the enzyme sections, so a reaction missing here is not announced there.
    if (m_setNoSide.count(TransitionName(l_nId))) continue;
    auto l_itPrinted = m_mPrintedTransitions.find(l_nId);
    const wxString l_sName = l_itPrinted != m_mPrintedTransitions.end() ? l_itPrinted->second : wxString();
    m_file.Write(l_sName + wxT(" : ") + l_fSide(l_nId, true) + wxT(" = ") + l_fSide(l_nId, false) + wxT(" .\n"));
  }
}

bool KR_ExportMETATOOL::DoWrite() {
  // Names are words of the file's own: a letter or "_" first, then letters, digits and "_";
  // anything else would split a name in two or end the reaction.
  if (m_bContinuous) {
    m_mPrintedTransitions = PrintedNames(m_mContTransitionIds, wxT("Transition"));
    m_mPrintedPlaces = PrintedNames(m_mContPlaceIds, wxT("Place"));
  } else {
    m_mPrintedTransitions = PrintedNames(m_mTransitionIds, wxT("Transition"));
    m_mPrintedPlaces = PrintedNames(m_mPlaceIds, wxT("Place"));
  }
  // Must come before the sections: they and the reactions skip what it collects in m_setNoSide.
  FindLeftOut();
  m_file.Write(wxT("#\n"));
  m_file.Write(wxT("# Created by ") + KR_APP_LONG_NAME + wxT("\n"));
  m_file.Write(m_bContinuous ? wxT("#\n") : wxT("# \n"));
  m_file.Write(wxT("\n"));
  WriteENZREV();
  WriteENZIRREV();
  WriteMETINT();
  WriteMETEXT();
  WriteCAT();
  // The section writers return nothing, so failure is asked for once, after the last of them.
  return !IsError();
}
