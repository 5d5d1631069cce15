/*
 * Loads a coloured stochastic net by leaving the steps shared with other loaders to
 * KR_DS_ColUnfoldedLoad and adding only its own class codes and whole-number marking. LoadPlaces
 * and LoadTransitions both rebuild the name tables first, so neither relies on the other having
 * run, and the counts they announce come from those same tables.
 */
#include "kr_ds/simulation/KR_DS_ColStNetLoader.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/simulation/KR_DS_ColUnfoldedLoad.h"

int KR_DS_ColStNetLoader::TransitionType(const wxString& p_sNodeClass) {
  if (p_sNodeClass == KR_DS_STOCHASTIC_TRANS) return 1;
  if (p_sNodeClass == KR_DS_CONTINUOUS_TRANS) return 2;
  if (p_sNodeClass == KR_DS_DETERMINISTIC_TRANS) return 3;
  if (p_sNodeClass == KR_DS_SCHEDULED_TRANS) return 4;
  if (p_sNodeClass == KR_DS_IMMEDIATE_TRANS) return 5;
  return 0;
}

void KR_DS_ColStNetLoader::LoadNetInformation() {
  KR_DS_ColUnfoldedLoad::Names(m_pcUnfolding, m_asPlaceNames, m_mPlaces, m_asTransitionNames, m_mTransitions);
}

void KR_DS_ColStNetLoader::LoadParameters() {
  KR_DS_ColUnfoldedLoad::LoadParameters(m_pcGraph, m_pcTarget, &m_mParameters);
}

void KR_DS_ColStNetLoader::LoadPlaces() {
  LoadNetInformation();
  m_anInitialMarking.clear();
  KR_CHECK_POINTER(m_pcUnfolding, return);
  m_pcTarget->SetPlaceCount(static_cast<unsigned long>(m_asPlaceNames.size()));
  m_pcTarget->SetPlaceNames(m_asPlaceNames);
  std::vector<bool> l_abFixed(m_asPlaceNames.size(), false);
  KR_DS_ColUnfoldedLoad::FixedFlags(m_pcUnfolding, false, l_abFixed);
  // FixedFlags may lengthen the vector for a position beyond the names. Cutting it back keeps one
  // flag per place: 3 names give 3 flags.
  l_abFixed.resize(m_asPlaceNames.size(), false);
  m_pcTarget->SetFixedPlaces(l_abFixed);
  // Without an active marking set the vector stays empty from the clear above, and it is the empty
  // vector that the target receives.
  if (const std::vector<long>* l_panMarking = m_pcUnfolding->GetCurColStMarking()) m_anInitialMarking = *l_panMarking;
  m_pcTarget->SetInitialMarking(m_anInitialMarking);
}

void KR_DS_ColStNetLoader::LoadTransitions() {
  LoadNetInformation();
  KR_CHECK_POINTER(m_pcUnfolding, return);
  KR_DS_ColUnfoldedLoad::Transitions(m_pcUnfolding, m_asTransitionNames, m_pcTarget,
                                     [](const wxString& p_sClass) { return TransitionType(p_sClass); });
}

void KR_DS_ColStNetLoader::LoadConnections() {
  m_bComplete = true;
  KR_DS_ColUnfoldedLoad::Connections(m_pcUnfolding, m_pcTarget);
}
