/*
 * Applies a firing to a place of a modulo net in one go. DecrementMark turns each candidate
 * transition's arcs into a demand, reads the modulus from the net and lets KR_DS_ModuloMarking
 * work out the new marking from all demands together. The arc's class name decides its role
 * throughout: "Edge" moves tokens, while "Undirected Edge" only enters the modulo sum.
 */
#include "kr_ds/animators/KR_DS_ModNetPlaceAnimator.h"

#include <typeinfo>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"

namespace {
const wxChar* const g_pchUndirected = wxT("Undirected Edge");
}

KR_DS_Animator* KR_DS_ModNetPlaceAnimator::Clone(KR_Data* p_pcParent,
                                                 KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_ModNetPlaceAnimator(m_sAttributeName, p_pcAnimation,
                                       static_cast<KR_DS_Node*>(p_pcParent));
}

// Any arc but an "Edge" weighs 0 here, so callers of the virtual method see no token flow on
// undirected arcs.
int64_t KR_DS_ModNetPlaceAnimator::SumEdge(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge || p_pcEdge->GetClassName() != wxT("Edge")) return 0;
  return KR_DS_PlaceAnimator::SumEdge(p_pcEdge);
}

bool KR_DS_ModNetPlaceAnimator::DescribeArc(KR_DS_Edge* p_pcArc, ArcSource& p_rcSource) {
  // A null arc leaves p_rcSource untouched.
  if (!p_pcArc) return false;
  if (p_pcArc->GetClassName() == wxT("Edge"))
    p_rcSource = {KR_DS_ArcKind::Edge, WeightsOf(p_pcArc).m_pcPlain};
  else
    p_rcSource = {KR_DS_ArcKind::Other, nullptr};
  return true;
}

bool KR_DS_ModNetPlaceAnimator::GetModulus(int64_t& p_rnModulus) {
  KR_DS_Graph* l_pcGraph = m_pcAnimation ? m_pcAnimation->GetGraph() : nullptr;
  KR_DS_Nodeclass* l_pcClass = l_pcGraph ? l_pcGraph->GetNodeclass(wxT("Modulo")) : nullptr;
  // Only the first "Modulo" node of the net is read; further ones have no effect.
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return false;
  KR_DS_Attribute* l_pcValue = l_pcClass->GetElements()->front()->GetAttribute(wxT("Modulo"));
  long l_nModulus = 0;
  if (!l_pcValue || !l_pcValue->GetValueString().ToLong(&l_nModulus, 10)) return false;
  // A modulus of 0 or below is still handed back with true: this method checks that there is a
  // number, not its range. On false the caller's variable keeps its value.
  p_rnModulus = l_nModulus;
  return true;
}

bool KR_DS_ModNetPlaceAnimator::DecrementMark() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  std::vector<KR_DS_ModuloDemand> l_vDemands;
  for (auto& l_rcEntry : m_mCandidates) {
    // One demand per transition, with the undirected weights listed singly and the ordinary ones
    // summed. Two ordinary arcs of weights 2 and 3 on a transition with multiplicity 2 give 5 * 2
    // = 10; the undirected weights are not multiplied.
    KR_DS_ModuloDemand l_cDemand{{}, 0};
    for (KR_DS_Edge* l_pcArc : l_rcEntry.second.m_pcArcs->m_lArcs) {
      if (!l_pcArc) continue;
      const wxString l_sClass = l_pcArc->GetClassName();
      // The base class's SumEdge is named explicitly below, because this class's own override
      // would return 0 for an undirected arc.
      if (l_sClass == g_pchUndirected) {
        // An undirected arc without a weight has nothing to add.
        if (l_pcArc->GetFirstAttributeByType(KR_ATTRIBUTE_MULTIPLICITY))
          l_cDemand.m_vUndirected.push_back(KR_DS_PlaceAnimator::SumEdge(l_pcArc));
      } else if (l_sClass == wxT("Edge")) {
        const int64_t l_nWeight = SumEdge(l_pcArc);
        if (l_nWeight < 0 ||
            __builtin_add_overflow(l_cDemand.m_nOrdinary, l_nWeight, &l_cDemand.m_nOrdinary))
          l_cDemand.m_nOrdinary = -1;
      }
    }
    // Ordinary arcs take their weight once for every concurrent firing.
    if (l_cDemand.m_nOrdinary > 0 &&
        __builtin_mul_overflow(l_cDemand.m_nOrdinary, int64_t(l_rcEntry.first->GetMultiplicity()),
                               &l_cDemand.m_nOrdinary))
      l_cDemand.m_nOrdinary = -1;
    l_vDemands.push_back(l_cDemand);
  }
  int64_t l_nModulus = 0;
  const bool l_bSet = GetModulus(l_nModulus);
  // Starts as the present marking, which is also passed on separately as the value all demands are
  // weighed against.
  int64_t l_nResult = GetMarking();
  KR_DS_ModuloNotice l_eNotice = KR_DS_ModuloNotice::None;
  const bool l_bWeighed =
      KR_DS_ModuloMarking(l_vDemands, GetMarking(), l_bSet, l_nModulus, l_nResult, l_eNotice);
  KR_CHECK_BOOL(l_bWeighed, (void)0);
  // When the weighing fails the marking stays as it was, yet the method still returns true.
  if (l_bWeighed) SetMarking(static_cast<long>(l_nResult));
  if (m_pcAnimation && l_eNotice == KR_DS_ModuloNotice::NotPositive)
    m_pcAnimation->QueueNotice(wxT("The Modulo Value must be greater zero"), wxT("Error"),
                               wxOK | wxICON_ERROR);
  if (m_pcAnimation && l_eNotice == KR_DS_ModuloNotice::Unset)
    m_pcAnimation->QueueNotice(wxT("The Modulo Value must be set: all undireted edges are ignored"),
                               wxT("Error"), wxOK | wxICON_ERROR);
  return true;
}

// Holds for exactly this class: an object of a derived class gets false unless it overrides the
// method itself.
bool KR_DS_ModNetPlaceAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_ModNetPlaceAnimator); }
