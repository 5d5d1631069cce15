#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"

#include <cstdlib>
#include <vector>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/simulation/KR_DS_SimulatorLoad.h"
#include "krsim/Gillespie.h"

namespace {

const wxChar* const g_pchNotAvailable = wxT("The coloured stochastic token game is not available in this version.");

// The text read as a decimal real from its start; 0 when it does not start with a number.
double LeadingReal(const wxString& p_sText) {
  const std::string l_sText = p_sText.utf8_string();
  return std::strtod(l_sText.c_str(), nullptr);
}

}  // namespace

KR_DS_ColStAnimation::KR_DS_ColStAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                                           KR_ANIM_STEP_T p_nStepping)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_nStepping(p_nStepping) {}

KR_DS_ColStAnimation::~KR_DS_ColStAnimation() = default;

KR_DS_Animation* KR_DS_ColStAnimation::Clone() {
  return new KR_DS_ColStAnimation(GetRefresh(), GetDuration(), m_nStepping);
}

bool KR_DS_ColStAnimation::Initialise(KR_DS_Graph*) {
  KR_LOGERROR_(g_pchNotAvailable);
  return false;
}

bool KR_DS_ColStAnimation::StartClickedStep(KR_DS_Animator* p_pcAnimator,
                                            KR_DIRECTION_T p_nDirection) {
  SetDirection(p_nDirection);
  m_pcSingleAnimator = p_pcAnimator;
  m_bOneShot = true;
  // The firing cycle that would run the step is not part of this version.
  KR_LOGERROR_(g_pchNotAvailable);
  return false;
}

const KR_DS_ColStAnimation::BoundTokens* KR_DS_ColStAnimation::FindBoundTokens(KR_DS_Edge* p_pcEdge) const {
  const auto l_it = m_mBoundTokens.find(p_pcEdge);
  return l_it == m_mBoundTokens.end() ? nullptr : &l_it->second;
}

KR_DS_SimulatorLoad& KR_DS_ColStAnimation::Target() {
  if (m_pcLoadTarget) return *m_pcLoadTarget;
  if (!m_pcSimulator) m_pcSimulator = std::make_unique<krsim::Gillespie>();
  if (!m_pcLibraryLoad) m_pcLibraryLoad = std::make_unique<KR_DS_LibraryLoad>(m_pcSimulator.get());
  return *m_pcLibraryLoad;
}

bool KR_DS_ColStAnimation::LoadUnfoldingInformation() {
  if (!m_pcUnfolding) {
    KR_LOGERROR_(KR_AT(wxT("There is no unfolded net to load into the simulator.")));
    return false;
  }
  LoadPlaces();
  LoadTransitions();
  LoadConnections();
  LoadParameters();
  if (m_pcLoadTarget) return true;
  if (!m_pcSimulator->Initialise(true)) {
    KR_LOGERROR_(KR_AT(wxT("The simulator does not accept the unfolded net; the animation does not start.")));
    return false;
  }
  return true;
}

void KR_DS_ColStAnimation::LoadPlaces() {
  if (!m_pcUnfolding) return;
  KR_DS_SimulatorLoad& l_rTarget = Target();
  l_rTarget.SetPlaceCount(m_pcUnfolding->m_msPlaceNames.size());
  l_rTarget.SetPlaceNames(m_pcUnfolding->m_msPlaceNames);
  const std::vector<long>* l_pvMarking = m_pcUnfolding->GetCurColStMarking();
  l_rTarget.SetInitialMarking(l_pvMarking ? *l_pvMarking : std::vector<long>());
}

void KR_DS_ColStAnimation::LoadTransitions() {
  if (!m_pcUnfolding) return;
  KR_DS_SimulatorLoad& l_rTarget = Target();
  l_rTarget.ClearTransitions();
  const std::vector<wxString>& l_rvNames = m_pcUnfolding->m_msTransitionNames;
  l_rTarget.SetTransitionCount(l_rvNames.size());
  const std::vector<wxString>* l_pvRates = m_pcUnfolding->GetCurRateFunction();
  const std::vector<wxString>& l_rvKinds = m_pcUnfolding->m_msTransNodeTypes;
  for (size_t l_n = 0; l_n < l_rvNames.size(); ++l_n) {
    // Lists of unequal length give an empty function or kind, which the simulator refuses.
    const wxString l_sRate = l_pvRates && l_n < l_pvRates->size() ? (*l_pvRates)[l_n] : wxString();
    const wxString l_sKind = l_n < l_rvKinds.size() ? l_rvKinds[l_n] : wxString();
    l_rTarget.AddTransition(l_rvNames[l_n], l_sRate, GetTransitionType(l_sKind));
  }
}

void KR_DS_ColStAnimation::LoadConnections() {
  if (!m_pcUnfolding) return;
  KR_DS_SimulatorLoad& l_rTarget = Target();
  l_rTarget.ClearPreArcs();
  l_rTarget.ClearPostArcs();
  for (const KR_CPN_ContinuousArc& l_rArc : m_pcUnfolding->m_vInputArcs)
    l_rTarget.AddPreArcConstant(static_cast<unsigned long>(l_rArc.m_nTransPos),
                                static_cast<unsigned long>(l_rArc.m_nPlacePos),
                                GetConnectionType(l_rArc.m_sArcType), LeadingReal(l_rArc.m_sMultiplicity));
  for (const KR_CPN_ContinuousArc& l_rArc : m_pcUnfolding->m_vOutputArcs)
    l_rTarget.AddPostArcConstant(static_cast<unsigned long>(l_rArc.m_nTransPos),
                                 static_cast<unsigned long>(l_rArc.m_nPlacePos),
                                 LeadingReal(l_rArc.m_sMultiplicity));
}

void KR_DS_ColStAnimation::LoadParameters() {
  if (!m_pcUnfolding) return;
  std::vector<wxString> l_vNames;
  std::vector<double> l_vValues;
  KR_DS_Graph* l_pcGraph = m_pcUnfolding->GetGraph();
  KR_DS_Nodeclass* l_pcClass = l_pcGraph ? l_pcGraph->GetNodeclass(KR_DS_PARAM) : nullptr;
  if (l_pcClass) {
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
      const wxString l_sName = l_pcName ? l_pcName->GetValueString() : wxString();
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      double l_dValue = 0.0;
      if (l_pcSets)
        l_dValue = static_cast<double>(l_pcSets->GetActiveCellValueDouble(1));
      else
        KR_LOGERROR_(KR_AT(wxT("The parameter ") + l_sName + wxT(" has no value sets; it is loaded as 0.")));
      l_vNames.push_back(l_sName);
      l_vValues.push_back(l_dValue);
    }
  }
  KR_DS_SimulatorLoad& l_rTarget = Target();
  l_rTarget.SetParameterNames(l_vNames);
  l_rTarget.SetParameterValues(l_vValues);
}

int KR_DS_ColStAnimation::GetTransitionType(const wxString& p_sNodeClass) {
  if (p_sNodeClass == KR_DS_CONTINUOUS_TRANS) return 2;
  if (p_sNodeClass == KR_DS_STOCHASTIC_TRANS) return 1;
  if (p_sNodeClass == KR_DS_DETERMINISTIC_TRANS) return 3;
  if (p_sNodeClass == KR_DS_IMMEDIATE_TRANS) return 5;
  if (p_sNodeClass == KR_DS_SCHEDULED_TRANS) return 4;
  return 0;
}

int KR_DS_ColStAnimation::GetConnectionType(const wxString& p_sEdgeClass) {
  if (p_sEdgeClass == KR_DS_EDGE) return 2;
  if (p_sEdgeClass == KR_DS_READ_EDGE) return 3;
  if (p_sEdgeClass == KR_DS_INHIBITOR_EDGE) return 5;
  if (p_sEdgeClass == KR_DS_MODIFIER_EDGE) return 6;
  if (p_sEdgeClass == KR_DS_RESET_EDGE) return 7;
  if (p_sEdgeClass == KR_DS_EQUAL_EDGE) return 4;
  KR_LOGERROR_(KR_AT(wxT("Unknown connection type,") + p_sEdgeClass));
  return 8;
}

void KR_DS_ColStAnimation::ChooseArcMulitplicity(KR_DS_Node* p_pcTransition,
                                                 const wxString& p_sBinding) {
  if (!p_pcTransition) return;
  std::vector<KR_DS_Edge*> l_vArcs(p_pcTransition->GetTargetEdges()->begin(),
                                   p_pcTransition->GetTargetEdges()->end());
  l_vArcs.insert(l_vArcs.end(), p_pcTransition->GetSourceEdges()->begin(),
                 p_pcTransition->GetSourceEdges()->end());
  for (KR_DS_Edge* l_pcArc : l_vArcs) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcArc->GetAttribute(KR_DS_CPN_INSCRIPTION));
    if (!l_pcTable) return;
    if (l_pcTable->GetRowCount() == 0) continue;
    std::vector<std::pair<wxString, wxString>> l_vKeep = {
        {l_pcTable->GetCell(0, 0), l_pcTable->GetCell(0, 1)}};
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      if (l_pcTable->GetCell(l_nRow, 0) != p_sBinding) continue;
      long l_nCount = 0;
      if (!l_pcTable->GetCell(l_nRow, 1).ToLong(&l_nCount)) return;
      for (long l_n = 1; l_n <= l_nCount; ++l_n) {
        const unsigned l_nColour = l_nRow + static_cast<unsigned>(l_n);
        l_vKeep.emplace_back(l_pcTable->GetCell(l_nColour, 0), l_pcTable->GetCell(l_nColour, 1));
      }
      break;
    }
    l_pcTable->Clear();
    for (const auto& l_rPair : l_vKeep) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nRow, 0, l_rPair.first);
      l_pcTable->SetCell(l_nRow, 1, l_rPair.second);
    }
  }
}
