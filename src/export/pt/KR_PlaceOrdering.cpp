/*
 * Lets the user choose the order in which an export writes its places and puts the place ids into
 * that order. AddToDialog builds the page, OnDialogOk copies its controls into the members, and
 * Check tests the chosen files against the net's place names. A checked ordering file is kept as
 * names in m_vFileOrder, which Order later matches to the exporter's records, so the file itself
 * is not read again. The two weight heuristics run in NoackRun, which picks one place per round
 * and reweighs the rest.
 */
#include "export/pt/KR_PlaceOrdering.h"

#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <set>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {

void Notify(const wxString& p_sText) { KR_MESSAGEBOX(p_sText, wxT("Notification"), wxOK | wxICON_INFORMATION); }

// The lines of a text file that are not empty, in file order; none when it cannot be read.
std::vector<wxString> NonEmptyLines(const wxString& p_sFile) {
  // An unreadable file gives the same empty list as an empty one, so in a net with places the
  // count checks of the callers refuse it. A line of blanks only is not empty and is kept.
  std::vector<wxString> l_vLines;
  wxTextFile l_cFile;
  if (!wxFileExists(p_sFile) || !l_cFile.Open(p_sFile)) {
    KR_LOGWARNING_(KR_AT(wxT("cannot read the file ") + p_sFile));
    return l_vLines;
  }
  for (size_t i = 0; i < l_cFile.GetLineCount(); ++i)
    if (!l_cFile[i].IsEmpty()) l_vLines.push_back(l_cFile[i]);
  return l_vLines;
}

std::vector<wxString> Fields(const wxString& p_sLine) {
  std::vector<wxString> l_vFields;
  // In this mode runs of separators count as one and no empty field comes out: "  p1 \t 3" gives
  // "p1" and "3", a line of blanks gives nothing.
  wxStringTokenizer l_cTokens(p_sLine, wxT(" \t\r\n"), wxTOKEN_STRTOK);
  while (l_cTokens.HasMoreTokens()) l_vFields.push_back(l_cTokens.GetNextToken());
  return l_vFields;
}

wxString Ordinal(unsigned p_nLine) {
  const wxChar* l_pchSuffix = p_nLine == 1 ? wxT("st") : p_nLine == 2 ? wxT("nd") : p_nLine == 3 ? wxT("rd") : wxT("th");
  return wxString::Format(wxT("%u%s"), p_nLine, l_pchSuffix);
}

size_t CountOf(const std::map<long, KR_ExportPT::KR_DiscrArcList*>& p_rMap, long p_nId) {
  return KR_ExportPT::ArcsOf(p_rMap, p_nId).size();
}

// The working data of one run of a weight heuristic.
class NoackRun {
 public:
  // Every transition record gets a zero counter, so a key in m_mPre also marks an id as a
  // transition; Sizes relies on this. The records are held by reference and must outlive the run.
  NoackRun(const KR_PlaceOrdering::Records& p_rNet, bool p_bSecond) : m_rNet(p_rNet), m_bSecond(p_bSecond) {
    for (const auto& l_rPlace : p_rNet.m_rPlaces) m_vPlaces.push_back(l_rPlace.first);
    for (const auto& l_rTransition : p_rNet.m_rTransitions) m_mPre[l_rTransition.first] = m_mPost[l_rTransition.first] = 0.0f;
  }

  // Greedy choice, filling the slots from the back. Take place 1 -> transition -> place 2 in the
  // second variant: place 1 weighs (0+1)/1 + 0.2/1 = 1.2 and place 2 weighs 0.1 + 0.1 = 0.2, so
  // place 1 is chosen first and the result is 2, 1.
  std::vector<long> Order() {
    const size_t l_nCount = m_vPlaces.size();
    std::vector<long> l_vSlots(l_nCount);
    std::vector<bool> l_vAssigned(l_nCount, false);
    for (size_t i = 0; i < l_nCount; ++i) {
      // Weights are computed anew in each round because every Assign changes the counters they
      // rest on. Places already assigned stay at 0, which FindIdxOfMax never takes as a maximum.
      std::vector<float> l_vWeights(l_nCount, 0.0f);
      for (size_t j = 0; j < l_nCount; ++j)
        if (!l_vAssigned[j]) l_vWeights[j] = Weight(m_vPlaces[j]);
      const size_t l_nChosen = KR_PlaceOrdering::FindIdxOfMax(l_vWeights, l_vAssigned);
      // The first place chosen ends last.
      l_vSlots[l_nCount - 1 - i] = m_vPlaces[l_nChosen];
      l_vAssigned[l_nChosen] = true;
      Assign(m_vPlaces[l_nChosen]);
    }
    return l_vSlots;
  }

 private:
  // The counts of the transition's pre- and post-places; false for a far end that is no
  // transition record.
  bool Sizes(long p_nTransition, size_t* p_pnPre, size_t* p_pnPost) const {
    // On false the two counts are not written, so a caller must test the result before it uses
    // them.
    if (!m_mPre.count(p_nTransition)) return false;
    *p_pnPre = CountOf(m_rNet.m_rTransitionIn, p_nTransition);
    *p_pnPost = CountOf(m_rNet.m_rTransitionOut, p_nTransition);
    return true;
  }

  // Adds in double and rounds to float once. The last bits can differ from a sum in float, and
  // FindIdxOfMax compares weights exactly, so changing the arithmetic can change the order.
  static float AddDouble(float p_fW, double p_dTerm) { return float(double(p_fW) + p_dTerm); }

  // The weight is a sum of terms over the neighbouring transitions divided by k, the number of
  // arcs counted. Below, a and b are the transition's numbers of pre- and post-place arcs; the
  // terms grow with the share of them already placed.
  float Weight(long p_nPlace) const {
    float w = 0.0f;
    int k = 0;
    size_t a = 0, b = 0;
    // Arcs from the place's pre-transitions.
    for (const KR_DiscrArc* l_pcArc : KR_ExportPT::ArcsOf(m_rNet.m_rPlaceIn, p_nPlace)) {
      if (!Sizes(l_pcArc->m_nId, &a, &b)) continue;
      const float l_fPre = m_mPre.at(l_pcArc->m_nId), l_fPost = m_mPost.at(l_pcArc->m_nId);
      // The variants differ for a transition without pre-places. With a = 0, b = 2 and nothing
      // placed, the first skips the arc, while the second adds 0.1 / 2 = 0.05 and counts it.
      if (!m_bSecond) {
        if (a == 0 || b == 0) continue;
        w = l_fPre != 0.0f ? w + l_fPre / float(a) : AddDouble(w, 0.1 / double(a));
        w += 2.0f * l_fPost / float(b);
        ++k;
      } else {
        if (a == 0 && b == 0) continue;
        if (a > 0) w = AddDouble(w, l_fPre != 0.0f ? double(l_fPre) / double(a) : 0.1 / double(a));
        if (b > 0) {
          w = AddDouble(w, l_fPost != 0.0f ? double(2.0f * l_fPost) / double(b) : 0.1 / double(b));
          ++k;
        }
      }
    }
    // Arcs to the place's post-transitions.
    for (const KR_DiscrArc* l_pcArc : KR_ExportPT::ArcsOf(m_rNet.m_rPlaceOut, p_nPlace)) {
      // Sizes must come first in this condition, since a and b hold this arc's values only after
      // it succeeds. The zero tests keep the divisions below defined.
      if (!Sizes(l_pcArc->m_nId, &a, &b) || a == 0 || b == 0) continue;
      const float l_fPre = m_mPre.at(l_pcArc->m_nId), l_fPost = m_mPost.at(l_pcArc->m_nId);
      // The added 1 treats the place being weighed as if it were already placed. With a = 2, b =
      // 1, one pre-place and no post-place placed, the arc adds (1+1)/2 + 0.2/1 = 1.2.
      w += (l_fPre + 1.0f) / float(a);
      w = l_fPost != 0.0f ? w + 2.0f * l_fPost / float(b) : AddDouble(w, 0.2 / double(b));
      ++k;
    }
    // Without a counted arc this is not a number, which is never chosen.
    return w / float(k);
  }

  // The place is a pre-place of the transitions its arcs lead to and a post-place of those its
  // arcs come from, hence the crossed names. The count tests keep operator[] from adding ids that
  // Sizes would then take for transitions.
  void Assign(long p_nPlace) {
    for (const KR_DiscrArc* l_pcArc : KR_ExportPT::ArcsOf(m_rNet.m_rPlaceOut, p_nPlace))
      if (m_mPre.count(l_pcArc->m_nId)) m_mPre[l_pcArc->m_nId] += 1.0f;
    for (const KR_DiscrArc* l_pcArc : KR_ExportPT::ArcsOf(m_rNet.m_rPlaceIn, p_nPlace))
      if (m_mPost.count(l_pcArc->m_nId)) m_mPost[l_pcArc->m_nId] += 1.0f;
  }

  const KR_PlaceOrdering::Records& m_rNet;
  const bool m_bSecond;
  std::vector<long> m_vPlaces;
  // Per transition: how many of its pre- and of its post-places are placed.
  std::map<long, float> m_mPre, m_mPost;
};

}  // namespace

KR_PlaceOrdering::KR_PlaceOrdering(const wxString& p_sTitle) : m_sTitle(p_sTitle) {}

bool KR_PlaceOrdering::AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) {
  m_pcGraph = p_rContext.m_pcGraph;
  // The controls of an earlier page are forgotten before anything can return. OnDialogOk reads an
  // empty button list and null pickers as "no page" and then keeps the values set through the
  // setters.
  m_vButtons.clear();
  m_pcBoundednessPicker = m_pcOrderingPicker = nullptr;
  KR_WDG_NotebookPage* l_pcPage = p_pcDialog ? p_pcDialog->AddPage(m_sTitle) : nullptr;
  if (!l_pcPage) return true;
  // A path can also be typed into the text control, so the file's existence is tested again when
  // it is read.
  const long l_nPickerStyle = wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL;
  auto* l_pcBounds = new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxT("Boundedness Information"));
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(l_pcBounds->GetStaticBox(), wxID_ANY, wxT("Filename:")), 0, wxALL | wxEXPAND, 5);
  m_pcBoundednessPicker = new wxFilePickerCtrl(l_pcBounds->GetStaticBox(), wxID_ANY, wxEmptyString, wxT("Browse"),
                                               wxT("Text files(*.txt)|*.txt"), wxDefaultPosition, wxDefaultSize,
                                               l_nPickerStyle);
  KR_WDG_WindowFit::WidenPathField(m_pcBoundednessPicker);
  l_pcRow->Add(m_pcBoundednessPicker, 1, wxALL | wxEXPAND, 5);
  l_pcBounds->Add(l_pcRow, 0, wxALL | wxEXPAND, 5);
  l_pcPage->AddControl(l_pcBounds, 0, wxALL | wxEXPAND, 5);

  auto* l_pcOrdering = new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxT("Ordering"));
  wxWindow* l_pcBox = l_pcOrdering->GetStaticBox();
  auto* l_pcColumn = new wxBoxSizer(wxVERTICAL);
  // The labels must stand in the order of Choice, because OnDialogOk turns a button's index
  // straight into the enum value.
  const wxChar* const l_apLabels[] = {wxT("&Plain"), wxT("&Reverse"), wxT("&Random"), wxT("&Noack1"), wxT("&Noack2")};
  for (const wxChar* l_pchLabel : l_apLabels) {
    // Only the first button opens a group; the later ones, "From file" included, join it and
    // exclude each other.
    m_vButtons.push_back(new wxRadioButton(l_pcBox, wxID_ANY, l_pchLabel, wxDefaultPosition, wxDefaultSize,
                                           m_vButtons.empty() ? wxRB_GROUP : 0));
    l_pcColumn->Add(m_vButtons.back(), 0, wxALL | wxEXPAND, 5);
  }
  l_pcOrdering->Add(l_pcColumn, 0, wxALL | wxEXPAND, 5);
  auto* l_pcFileRow = new wxBoxSizer(wxHORIZONTAL);
  // Pushed last, so that its index 5 equals FROM_FILE. It stands outside the loop because it
  // shares its row with the file picker.
  m_vButtons.push_back(new wxRadioButton(l_pcBox, wxID_ANY, wxT("&From file")));
  l_pcFileRow->Add(m_vButtons.back(), 0, wxALL | wxEXPAND, 5);
  m_pcOrderingPicker = new wxFilePickerCtrl(l_pcBox, wxID_ANY, wxEmptyString, wxT("Browse"), wxT("Text files(*.txt)|*.txt"),
                                            wxDefaultPosition, wxDefaultSize, l_nPickerStyle);
  KR_WDG_WindowFit::WidenPathField(m_pcOrderingPicker);
  l_pcFileRow->Add(m_pcOrderingPicker, 1, wxALL | wxEXPAND, 5);
  l_pcOrdering->Add(l_pcFileRow, 0, wxALL | wxEXPAND, 5);
  m_vButtons[NOACK2]->SetValue(true);
  l_pcPage->AddControl(l_pcOrdering, 0, wxALL | wxEXPAND, 5);
  return true;
}

bool KR_PlaceOrdering::OnDialogOk() {
  if (!m_vButtons.empty()) {
    // PLAIN holds if no button is set.
    m_eChoice = PLAIN;
    for (size_t i = 0; i < m_vButtons.size(); ++i)
      if (m_vButtons[i]->GetValue()) {
        m_eChoice = Choice(i);
        break;
      }
  }
  if (m_pcBoundednessPicker) m_sBoundednessFile = m_pcBoundednessPicker->GetPath();
  if (m_pcOrderingPicker) m_sOrderingFile = m_pcOrderingPicker->GetPath();
  // The graph is the one remembered by AddToDialog, so it must still exist when the page is
  // confirmed.
  return Check(m_pcGraph);
}

bool KR_PlaceOrdering::Check(KR_DS_Graph* p_pcGraph) {
  if (m_eChoice == FROM_FILE && m_sOrderingFile.IsEmpty()) {
    Notify(wxT("Please select a file"));
    return false;
  }
  const std::vector<wxString> l_vPlaces = PlaceNames(p_pcGraph);
  if (!m_sBoundednessFile.IsEmpty() && !ReadBoundedness(l_vPlaces)) return false;
  if (m_eChoice == FROM_FILE) {
    // The file is read into a local list, so a refused one leaves the earlier m_vFileOrder as it
    // was.
    std::vector<wxString> l_vOrder;
    if (!FromFile(l_vOrder, l_vPlaces)) return false;
    m_vFileOrder = l_vOrder;
  }
  return true;
}

// A null graph or a missing place class gives an empty list. A place without a name attribute
// still adds an empty name, so the size stays the number of places, which the file checks compare.
std::vector<wxString> KR_PlaceOrdering::PlaceNames(KR_DS_Graph* p_pcGraph) {
  std::vector<wxString> l_vNames;
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE) : nullptr;
  if (!l_pcClass) return l_vNames;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    auto* l_pcName = static_cast<KR_DS_NameAttribute*>(l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME));
    l_vNames.push_back(l_pcName ? l_pcName->GetValue() : wxString());
  }
  return l_vNames;
}

// Falls back to the record's name when the record has no node or the node has no name attribute.
wxString KR_PlaceOrdering::NetName(const KR_Place* p_pcPlace) {
  auto* l_pcName = p_pcPlace->m_pcNode
                       ? static_cast<KR_DS_NameAttribute*>(p_pcPlace->m_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME))
                       : nullptr;
  return l_pcName ? l_pcName->GetValue() : p_pcPlace->m_sName;
}

// Each line must hold exactly a name and a bound, as in "p1 3". Names and bounds are pushed in
// pairs, so the two vectors stay parallel, which GetMax needs.
bool KR_PlaceOrdering::ReadBoundedness(const std::vector<wxString>& p_vPlaces) {
  m_vBoundedNames.clear();
  m_vBounds.clear();
  const std::vector<wxString> l_vLines = NonEmptyLines(m_sBoundednessFile);
  unsigned l_nLine = 0;
  for (const wxString& l_sLine : l_vLines) {
    ++l_nLine;
    const std::vector<wxString> l_vFields = Fields(l_sLine);
    if (l_vFields.size() != 2) {
      Notify(wxT("The inputed file is not legal, please reinput."));
      return false;
    }
    wxLongLong_t l_nBound = 0;
    // Text after the digits, as in "3x" or "1.5", fails here. A negative number parses and gets
    // its own message below; 0 is accepted.
    if (!l_vFields[1].ToLongLong(&l_nBound, 10)) {
      Notify(wxT("There are illegal characters in the ") + Ordinal(l_nLine) + wxT(" line. Please modify it"));
      return false;
    }
    if (l_nBound < 0) {
      Notify(wxT("The maximum value in the ") + Ordinal(l_nLine) + wxT(" line should not be less than zero. Please modify it"));
      return false;
    }
    m_vBoundedNames.push_back(l_vFields[0]);
    m_vBounds.push_back(l_vFields[1]);
  }
  // For distinct place names, equal counts and every name found together mean a one-to-one match;
  // the order of the lines does not matter.
  bool l_bAll = p_vPlaces.size() == m_vBoundedNames.size();
  for (size_t i = 0; l_bAll && i < p_vPlaces.size(); ++i)
    l_bAll = std::find(m_vBoundedNames.begin(), m_vBoundedNames.end(), p_vPlaces[i]) != m_vBoundedNames.end();
  if (!l_bAll) {
    Notify(wxT("The places from the file are wrong"));
    return false;
  }
  return true;
}

// Only the first field of a line is used, so "p1 3" names p1. A line of blanks gives an empty name
// and still counts towards the size. After a failure p_rList holds the names read.
bool KR_PlaceOrdering::FromFile(std::vector<wxString>& p_rList, const std::vector<wxString>& p_vPlaces) {
  p_rList.clear();
  for (const wxString& l_sLine : NonEmptyLines(m_sOrderingFile)) {
    const std::vector<wxString> l_vFields = Fields(l_sLine);
    p_rList.push_back(l_vFields.empty() ? wxString() : l_vFields.front());
  }
  if (p_rList.size() != p_vPlaces.size()) {
    Notify(wxT("The places from the file are wrong"));
    return false;
  }
  for (const wxString& l_sPlace : p_vPlaces)
    if (std::find(p_rList.begin(), p_rList.end(), l_sPlace) == p_rList.end()) {
      Notify(wxT("The place of ") + l_sPlace + wxT(" is not found in the file. Please modify it"));
      return false;
    }
  return true;
}

wxString KR_PlaceOrdering::GetMax(const wxString& p_sName) const {
  // If the file names a place twice, its first line decides.
  auto l_it = std::find(m_vBoundedNames.begin(), m_vBoundedNames.end(), p_sName);
  return l_it == m_vBoundedNames.end() ? wxString() : m_vBounds[l_it - m_vBoundedNames.begin()];
}

// The strict comparison keeps the first of equal weights, and a weight that is not a number never
// passes it: 0, 0.2, 0.2 gives position 1.
size_t KR_PlaceOrdering::FindIdxOfMax(const std::vector<float>& p_vWeights, const std::vector<bool>& p_vAssigned) {
  size_t l_nBest = 0;
  float l_fMax = 0.0f;
  for (size_t i = 0; i < p_vWeights.size(); ++i)
    if (p_vWeights[i] > l_fMax) {
      l_nBest = i;
      l_fMax = p_vWeights[i];
    }
  // Position 0 with a maximum above 0 is a real winner; only with the maximum still 0 is the first
  // unassigned position searched. If all are assigned, or the lists are empty, the result is 0.
  if (l_nBest == 0 && l_fMax == 0.0f)
    for (size_t i = 0; i < p_vAssigned.size(); ++i)
      if (!p_vAssigned[i]) return i;
  return l_nBest;
}

std::vector<long> KR_PlaceOrdering::Noack(const Records& p_rNet, bool p_bSecond) {
  return NoackRun(p_rNet, p_bSecond).Order();
}

std::vector<long> KR_PlaceOrdering::Order(const Records& p_rNet) {
  // The map is sorted by id, so this is the ascending order that PLAIN returns and that the other
  // choices rearrange or replace.
  std::vector<long> l_vIds;
  for (const auto& l_rPlace : p_rNet.m_rPlaces) l_vIds.push_back(l_rPlace.first);
  switch (m_eChoice) {
    case PLAIN:
      break;
    case REVERSE:
      std::reverse(l_vIds.begin(), l_vIds.end());
      break;
    case RANDOM:
      // The generator's state carries on from call to call, so repeating an order needs SetSeed
      // before each call.
      std::shuffle(l_vIds.begin(), l_vIds.end(), m_cRandom);
      break;
    case NOACK1:
    case NOACK2:
      l_vIds = Noack(p_rNet, m_eChoice == NOACK2);
      break;
    case FROM_FILE: {
      // Each name of the file takes the first place of that name not taken yet.
      std::vector<long> l_vOrdered;
      // Lets places that share a name be matched one by one: for places 3 and 7, both named p, two
      // lines "p" give 3, then 7.
      std::set<long> l_setTaken;
      for (const wxString& l_sName : m_vFileOrder)
        for (const auto& l_rPlace : p_rNet.m_rPlaces)
          if (!l_setTaken.count(l_rPlace.first) && NetName(l_rPlace.second) == l_sName) {
            l_vOrdered.push_back(l_rPlace.first);
            l_setTaken.insert(l_rPlace.first);
            break;
          }
      // Both counts are needed. A name without a place adds no id, so names a, b, c against places
      // a, b give two ids for two places, and only the file's count of 3 shows the mismatch. In
      // that case l_vIds keeps its ascending order.
      if (l_vOrdered.size() == l_vIds.size() && m_vFileOrder.size() == l_vIds.size())
        l_vIds = l_vOrdered;
      else
        KR_LOGWARNING_(KR_AT(wxT("the place ordering file ") + m_sOrderingFile +
                             wxT(" does not name the places of this net; they are written in the plain order")));
      break;
    }
  }
  return l_vIds;
}
