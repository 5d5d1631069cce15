/*
 * Manages the two heap objects a transition owns: a time event that is there from construction on,
 * so the copy constructor dereferences it unchecked, and a function tree that starts null.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimTransition.h"

#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"

KR_DS_StSimTransition::KR_DS_StSimTransition() : m_pcTimeEvent(new KR_DS_StSimTimeEvent) {}

// Leaving the tree null keeps two destructors from freeing the same nodes. A new field has to be
// added to this list, or copies get its default.
KR_DS_StSimTransition::KR_DS_StSimTransition(const KR_DS_StSimTransition& p_cOther)
    : m_nPosition(p_cOther.m_nPosition),
      m_bNoStandardPrePlace(p_cOther.m_bNoStandardPrePlace),
      m_anManipulatedPlacePos(p_cOther.m_anManipulatedPlacePos),
      m_anDelta(p_cOther.m_anDelta),
      m_abReset(p_cOther.m_abReset),
      m_anBasedPlacePos(p_cOther.m_anBasedPlacePos),
      m_anLowerBound(p_cOther.m_anLowerBound),
      m_anUpperBound(p_cOther.m_anUpperBound),
      m_anToUpdateTransitionPos(p_cOther.m_anToUpdateTransitionPos),
      m_eHazardFunctionType(p_cOther.m_eHazardFunctionType),
      m_pcTimeEvent(new KR_DS_StSimTimeEvent(*p_cOther.m_pcTimeEvent)) {}

KR_DS_StSimTransition::~KR_DS_StSimTransition() {
  if (m_pcFunctionTree) FreeTree(m_pcFunctionTree);
  delete m_pcTimeEvent;
}

void KR_DS_StSimTransition::FreeTree(_KR_DS_StParserNode* p_pcNode) { KR_DS_StParser::FreeTree(p_pcNode); }
