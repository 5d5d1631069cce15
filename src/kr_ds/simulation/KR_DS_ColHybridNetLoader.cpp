/*
 * Loads an unfolded coloured hybrid net into a simulator, with m_sKind deciding whether places and
 * transitions keep their own kind or are all treated as continuous or stochastic. Places are
 * matched by position, the continuous ones first, and names, flags, marking and types all follow
 * that order.
 */
#include "kr_ds/simulation/KR_DS_ColHybridNetLoader.h"

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/simulation/KR_DS_ColStNetLoader.h"
#include "kr_ds/simulation/KR_DS_ColUnfoldedLoad.h"

int KR_DS_ColHybridNetLoader::TransitionType(const wxString& p_sNodeClass, const wxString& p_sKind) {
  // The kind overrides the class in one direction each: "Continuous" turns a stochastic transition
  // from 1 into 2, and "Stochastic" turns a continuous one from 2 into 1. Other classes ignore the
  // kind.
  if (p_sNodeClass == KR_DS_STOCHASTIC_TRANS) return p_sKind == wxT("Continuous") ? 2 : 1;
  if (p_sNodeClass == KR_DS_CONTINUOUS_TRANS) return p_sKind == wxT("Stochastic") ? 1 : 2;
  return KR_DS_ColStNetLoader::TransitionType(p_sNodeClass);
}

void KR_DS_ColHybridNetLoader::LoadNetInformation() {
  KR_DS_ColUnfoldedLoad::Names(m_pcUnfolding, m_asPlaceNames, m_mPlaces, m_asTransitionNames, m_mTransitions);
}

void KR_DS_ColHybridNetLoader::LoadParameters() {
  KR_DS_ColUnfoldedLoad::LoadParameters(m_pcGraph, m_pcTarget, &m_mParameters);
}

void KR_DS_ColHybridNetLoader::LoadFixedFlag() {
  // Sized by the place names, so these must be loaded first.
  std::vector<bool> l_abFixed(m_asPlaceNames.size(), false);
  KR_DS_ColUnfoldedLoad::FixedFlags(m_pcUnfolding, true, l_abFixed);
  l_abFixed.resize(m_asPlaceNames.size(), false);
  // Every simulator gets them, as for plain nets: with the "Stochastic" synchronisation a fixed
  // place would otherwise change.
  m_pcTarget->SetFixedPlaces(l_abFixed);
}

void KR_DS_ColHybridNetLoader::LoadPlaces() {
  LoadNetInformation();
  m_adMarking.clear();
  m_abKinds.clear();
  m_nContinuous = 0;
  KR_CHECK_POINTER(m_pcUnfolding, return);
  const unsigned long l_nCount = static_cast<unsigned long>(m_asPlaceNames.size());
  m_pcTarget->SetPlaceCount(l_nCount);
  m_pcTarget->SetPlaceNames(m_asPlaceNames);
  const bool l_bContinuous = m_sKind == wxT("Continuous");
  // Capped at the place count, so the continuous block never reaches past the last place.
  m_nContinuous =
      std::min<unsigned long>(l_nCount, static_cast<unsigned long>(m_pcUnfolding->m_vvdContMarkings.size()));
  // With five places, two of them continuous, the flags become true, true, false, false, false.
  // Under "Continuous" the resize fills in true instead and the count rises to five.
  m_abKinds.assign(m_nContinuous, true);
  m_abKinds.resize(l_nCount, l_bContinuous);
  if (l_bContinuous) m_nContinuous = l_nCount;
  LoadFixedFlag();
  if (const std::vector<double>* l_padMarking = m_pcUnfolding->GetCurHybPNMarking()) m_adMarking = *l_padMarking;
  // The "Stochastic" kind gets no place types, and its marking goes through WholeMarking first.
  if (m_sKind != wxT("Stochastic")) {
    m_pcTarget->SetInitialMarking(m_adMarking);
    m_pcTarget->SetPlaceTypes(m_abKinds);
    return;
  }
  m_pcTarget->SetInitialMarking(WholeMarking(m_adMarking));
}

void KR_DS_ColHybridNetLoader::LoadTransitions() {
  LoadNetInformation();
  KR_CHECK_POINTER(m_pcUnfolding, return);
  // The lambda adds the current kind to the class-only callback that the shared helper expects.
  KR_DS_ColUnfoldedLoad::Transitions(m_pcUnfolding, m_asTransitionNames, m_pcTarget,
                                     [this](const wxString& p_sClass) { return TransitionType(p_sClass, m_sKind); });
}

void KR_DS_ColHybridNetLoader::LoadConnections() {
  m_bComplete = true;
  KR_DS_ColUnfoldedLoad::Connections(m_pcUnfolding, m_pcTarget);
}
