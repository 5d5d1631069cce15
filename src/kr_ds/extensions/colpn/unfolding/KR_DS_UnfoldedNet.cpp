// The reading side of the unfolded net: the names of the instances, the values of the value
// sets the user has made active, by position, and the tables derived from the numbering.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

#include <algorithm>
#include <mutex>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

wxString PositionText(long p_nPos) { return KR_CPN_IntegerText(p_nPos); }

// The positions below the count in the order of their decimal texts ("0", "1", "10", "100",
// ..., "11", ..., "2"), so that a map keyed by the texts fills from its end.
void PositionsInTextOrder(size_t p_nValue, size_t p_nCount, std::vector<size_t>& p_rvOrder) {
  if (p_nValue >= p_nCount) return;
  p_rvOrder.push_back(p_nValue);
  if (p_nValue == 0 || p_nValue > (p_nCount - 1) / 10) return;
  for (size_t l_nDigit = 0; l_nDigit < 10; ++l_nDigit) PositionsInTextOrder(p_nValue * 10 + l_nDigit, p_nCount, p_rvOrder);
}

// A table of position texts to the names by position.
void FillPositionNames(const std::vector<wxString>& p_vNames, std::map<wxString, wxString>& p_rmTable) {
  std::vector<size_t> l_vOrder;
  l_vOrder.reserve(p_vNames.size());
  for (size_t l_nFirst = 0; l_nFirst < 10; ++l_nFirst) PositionsInTextOrder(l_nFirst, p_vNames.size(), l_vOrder);
  for (size_t l_nPos : l_vOrder) p_rmTable.emplace_hint(p_rmTable.end(), PositionText(long(l_nPos)), p_vNames[l_nPos]);
}

// Each name of the table to its position; the names are unique.
void FillPositions(const std::vector<wxString>& p_vsNames, std::map<wxString, long>& p_rmPositions) {
  for (size_t l_nPos = 0; l_nPos < p_vsNames.size(); ++l_nPos) p_rmPositions.emplace(p_vsNames[l_nPos], long(l_nPos));
}

// The value of the set: a record holding one value (built from the active set alone) gives
// it whatever set is active; a set beyond the record gives the fallback.
template <typename T, typename V>
T ValueOfSet(const std::vector<V>& p_vValues, unsigned p_nSet, T p_Fallback) {
  if (p_vValues.size() == 1) return T(p_vValues.front());
  if (p_nSet < p_vValues.size()) return T(p_vValues[p_nSet]);
  return p_Fallback;
}

}  // namespace

unsigned KR_DS_UnfoldedNet::ActiveColumn(const wxString& p_sNodeClass, const wxString& p_sTable) const {
  KR_DS_ColListAttribute* l_pcTable = m_pcGraph ? m_pcGraph->GetFirstTable(p_sNodeClass, p_sTable) : nullptr;
  return l_pcTable ? l_pcTable->GetActiveColumn() : 0;
}

const std::vector<double>* KR_DS_UnfoldedNet::GetCurCPNMarking() const {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (!l_cTraits.m_bColored || !l_cTraits.Simulates(KR_DS_SIMULATION_CONTINUOUS)) return nullptr;
  const unsigned l_nSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
  m_adCPNMarking.resize(m_vvdContMarkings.size());
  for (size_t l_n = 0; l_n < m_vvdContMarkings.size(); ++l_n)
    m_adCPNMarking[l_n] = ValueOfSet(m_vvdContMarkings[l_n], l_nSet, 0.0);
  return &m_adCPNMarking;
}

std::vector<double> KR_DS_UnfoldedNet::IsolatedSums(const std::vector<wxString>& p_vsColPlaces) const {
  std::vector<double> l_vdSums(p_vsColPlaces.size(), 0.0);
  const unsigned l_nContSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
  const unsigned l_nDiscSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
  for (size_t l_n = 0; l_n < p_vsColPlaces.size(); ++l_n) {
    const auto l_itCont = m_mmUnfoldedContPlaces.find(p_vsColPlaces[l_n]);
    if (l_itCont != m_mmUnfoldedContPlaces.end())
      for (const auto& l_rInstance : l_itCont->second)
        if (l_rInstance.second.m_bIsolated) l_vdSums[l_n] += ValueOfSet(l_rInstance.second.m_adNetMarkings, l_nContSet, 0.0);
    const auto l_itDisc = m_mmUnfoldedDiscPlaces.find(p_vsColPlaces[l_n]);
    if (l_itDisc != m_mmUnfoldedDiscPlaces.end())
      for (const auto& l_rInstance : l_itDisc->second)
        if (l_rInstance.second.m_bIsolated) l_vdSums[l_n] += ValueOfSet(l_rInstance.second.m_anNetMarkings, l_nDiscSet, 0.0);
  }
  return l_vdSums;
}

const std::vector<long>* KR_DS_UnfoldedNet::GetCurColStMarking() const {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (l_cTraits.m_bColored &&
      l_cTraits.Simulates(KR_DS_SIMULATION_CONTINUOUS | KR_DS_SIMULATION_HYBRID))
    return nullptr;
  const unsigned l_nSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
  m_anColStMarking.resize(m_vvnDiscMarkings.size());
  for (size_t l_n = 0; l_n < m_vvnDiscMarkings.size(); ++l_n)
    m_anColStMarking[l_n] = ValueOfSet(m_vvnDiscMarkings[l_n], l_nSet, 0L);
  return &m_anColStMarking;
}

const std::vector<double>* KR_DS_UnfoldedNet::GetCurHybPNMarking() const {
  m_adHybPNMarking.clear();
  if (!m_vvdContMarkings.empty()) {
    const unsigned l_nSet = ActiveColumn(KR_DS_CONTINUOUS_PLACE, KR_DS_CPN_MARKINGLIST);
    for (const std::vector<double>& l_rvValues : m_vvdContMarkings)
      m_adHybPNMarking.push_back(ValueOfSet(l_rvValues, l_nSet, 0.0));
  }
  if (!m_vvnDiscMarkings.empty()) {
    const unsigned l_nSet = ActiveColumn(KR_DS_DISCRETE_PLACE, KR_DS_CPN_MARKINGLIST);
    for (const std::vector<long>& l_rvValues : m_vvnDiscMarkings)
      m_adHybPNMarking.push_back(ValueOfSet(l_rvValues, l_nSet, 0.0));
  }
  return &m_adHybPNMarking;
}

const std::vector<wxString>* KR_DS_UnfoldedNet::GetCurRateFunction() const {
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  if (!l_cTraits.m_bColored ||
      !l_cTraits.Simulates(KR_DS_SIMULATION_STOCHASTIC | KR_DS_SIMULATION_CONTINUOUS | KR_DS_SIMULATION_HYBRID))
    return nullptr;
  const std::map<wxString, unsigned> l_mSets = {
      {KR_DS_CONTINUOUS_TRANS, ActiveColumn(KR_DS_CONTINUOUS_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_STOCHASTIC_TRANS, ActiveColumn(KR_DS_STOCHASTIC_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_IMMEDIATE_TRANS, ActiveColumn(KR_DS_IMMEDIATE_TRANS, KR_DS_CPN_RATEFUNCTIONLIST)},
      {KR_DS_DETERMINISTIC_TRANS, ActiveColumn(KR_DS_DETERMINISTIC_TRANS, wxT("DelayList"))},
      {KR_DS_SCHEDULED_TRANS, ActiveColumn(KR_DS_SCHEDULED_TRANS, wxT("PeriodicList"))}};
  m_msCurRateFunctions.assign(m_vvsRateFunctions.size(), wxT("0"));
  for (size_t l_n = 0; l_n < m_vvsRateFunctions.size(); ++l_n) {
    const wxString l_sType = l_n < m_msTransNodeTypes.size() ? m_msTransNodeTypes[l_n] : wxString();
    auto l_itSet = l_mSets.find(l_sType);
    m_msCurRateFunctions[l_n] =
        ValueOfSet(m_vvsRateFunctions[l_n].Get(), l_itSet == l_mSets.end() ? 0u : l_itSet->second, wxString(wxT("0")));
  }
  return &m_msCurRateFunctions;
}

void KR_DS_UnfoldedNet::ModifyName(wxString& p_sName) {
  for (wxString::iterator l_it = p_sName.begin(); l_it != p_sName.end(); ++l_it) {
    const wxUniChar l_c = *l_it;
    if (!KR_CPN_Text::IsWordChar(l_c) && l_c != wxT(':') && l_c != wxT('.')) *l_it = wxT('_');
  }
}

wxString KR_DS_UnfoldedNet::UnfoldedPlaceName(const wxString& p_sPlace, const wxString& p_sColor) {
  // Composed in one piece: the colour's characters cleaned as ModifyName cleans them.
  const size_t l_nPlace = p_sPlace.length(), l_nColor = p_sColor.length();
  wchar_t l_achName[256];
  if (l_nPlace + 1 + l_nColor > sizeof l_achName / sizeof *l_achName) {
    wxString l_sColor = p_sColor;
    ModifyName(l_sColor);
    return p_sPlace + wxT("_") + l_sColor;
  }
  std::copy(p_sPlace.wc_str(), p_sPlace.wc_str() + l_nPlace, l_achName);
  l_achName[l_nPlace] = L'_';
  const wchar_t* const l_pchColor = p_sColor.wc_str();
  for (size_t l_n = 0; l_n < l_nColor; ++l_n) {
    const wchar_t l_ch = l_pchColor[l_n];
    const bool l_bKept = (l_ch >= L'a' && l_ch <= L'z') || (l_ch >= L'A' && l_ch <= L'Z') ||
                         (l_ch >= L'0' && l_ch <= L'9') || l_ch == L'_' || l_ch == L':' || l_ch == L'.';
    l_achName[l_nPlace + 1 + l_n] = l_bKept ? l_ch : L'_';
  }
  return wxString(l_achName, l_nPlace + 1 + l_nColor);
}

struct KR_DS_UnfoldedNet::Derivation {
  std::mutex m_cMutex;
  std::unique_ptr<DerivedTables> m_pcTables;
};

KR_DS_UnfoldedNet::KR_DS_UnfoldedNet() : m_pcDerivation(std::make_unique<Derivation>()) {}

KR_DS_UnfoldedNet::~KR_DS_UnfoldedNet() = default;

void KR_DS_UnfoldedNet::ForgetDerivedTables() {
  std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cMutex);
  m_pcDerivation->m_pcTables.reset();
}

KR_DS_UnfoldedNet::DerivedTables& KR_DS_UnfoldedNet::Derived() const {
  if (!m_pcDerivation->m_pcTables) m_pcDerivation->m_pcTables = std::make_unique<DerivedTables>();
  return *m_pcDerivation->m_pcTables;
}

template <class Table, class Make>
const Table& KR_DS_UnfoldedNet::MadeOnce(bool DerivedTables::*p_pbMade, Table DerivedTables::*p_pmTable,
                                         Make p_fMake) const {
  std::lock_guard<std::mutex> l_cLock(m_pcDerivation->m_cMutex);
  DerivedTables& l_rcTables = Derived();
  if (!(l_rcTables.*p_pbMade)) p_fMake(l_rcTables.*p_pmTable);
  l_rcTables.*p_pbMade = true;
  return l_rcTables.*p_pmTable;
}

const std::map<wxString, long>& KR_DS_UnfoldedNet::PlacePositions() const {
  return MadeOnce(&DerivedTables::m_bPlacePositions, &DerivedTables::m_mPlacePositions,
                  [this](std::map<wxString, long>& p_rmTable) { FillPositions(m_msPlaceNames, p_rmTable); });
}

const std::map<wxString, long>& KR_DS_UnfoldedNet::TransitionPositions() const {
  return MadeOnce(&DerivedTables::m_bTransitionPositions, &DerivedTables::m_mTransitionPositions,
                  [this](std::map<wxString, long>& p_rmTable) { FillPositions(m_msTransitionNames, p_rmTable); });
}

const std::map<wxString, wxString>& KR_DS_UnfoldedNet::PlacePositionNames() const {
  return MadeOnce(&DerivedTables::m_bPlaces, &DerivedTables::m_mPlacePositionNames,
                  [this](std::map<wxString, wxString>& p_rmTable) { FillPositionNames(m_msPlaceNames, p_rmTable); });
}

const std::map<wxString, wxString>& KR_DS_UnfoldedNet::TransitionPositionNames() const {
  return MadeOnce(&DerivedTables::m_bTransitions, &DerivedTables::m_mTransitionPositionNames,
                  [this](std::map<wxString, wxString>& p_rmTable) { FillPositionNames(m_msTransitionNames, p_rmTable); });
}

const std::map<wxString, wxString>& KR_DS_UnfoldedNet::AnimationPositions() const {
  return MadeOnce(&DerivedTables::m_bAnimations, &DerivedTables::m_mAnimationPositions,
                  [this](std::map<wxString, wxString>& p_rmTable) {
    // The instances with arcs in the order the numbering gives them positions.
    long l_nPos = 0;
    for (const KR_CPN_UnfoldedTransitions* l_pmTransitions :
         {&m_mmUnfoldedStochTransitions, &m_mmUnfoldedContTransitions, &m_mmUnfoldedImmTransitions,
          &m_mmUnfoldedDetTransitions, &m_mmUnfoldedSchedTransitions})
      for (const auto& l_rTransition : *l_pmTransitions)
        for (const auto& l_rInstance : l_rTransition.second) {
          const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rInstance.second;
          if (l_rcInfo.m_vInputArcs.empty() && l_rcInfo.m_vOutputArcs.empty()) continue;
          if (size_t(l_nPos) >= m_msTransitionNames.size()) break;
          p_rmTable[l_rTransition.first + wxT("_") + l_rcInfo.m_sAnimationName] = PositionText(l_nPos++);
        }
  });
}

const std::map<long, std::map<wxString, long>>& KR_DS_UnfoldedNet::InputPlacePositions() const {
  return MadeOnce(&DerivedTables::m_bInputs, &DerivedTables::m_mInputPlacePositions,
                  [this](std::map<long, std::map<wxString, long>>& p_rmTable) {
    for (size_t l_nPos = 0; l_nPos < m_msTransitionNames.size(); ++l_nPos)
      p_rmTable.emplace_hint(p_rmTable.end(), long(l_nPos), std::map<wxString, long>());
    for (const KR_CPN_ContinuousArc& l_rcArc : m_vInputArcs) {
      if (l_rcArc.m_sArcType != KR_DS_EDGE && l_rcArc.m_sArcType != KR_DS_READ_EDGE) continue;
      if (l_rcArc.m_nPlacePos < 0 || size_t(l_rcArc.m_nPlacePos) >= m_msPlaceNames.size()) continue;
      p_rmTable[l_rcArc.m_nTransPos][m_msPlaceNames[size_t(l_rcArc.m_nPlacePos)]] = l_rcArc.m_nPlacePos;
    }
  });
}
