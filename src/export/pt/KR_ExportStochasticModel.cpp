/*
 * Holds what the stochastic model exports share between the option page and the writing of their
 * text. The ordering object takes the user's choices from the dialog and later answers the place
 * order through Prepare. A derived export calls Prepare first, since Preplaces and Pattern read
 * the printed names it makes, and LeaveOut before it asks LeftOut.
 */
#include "export/pt/KR_ExportStochasticModel.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "leftout/KR_ArcsLeftOut.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"

KR_ExportStochasticModel::KR_ExportStochasticModel(const wxString& p_sTool)
    : KR_ExportPT({KR_DS_SPN_CLASS}), m_cOrdering(p_sTool) {}

bool KR_ExportStochasticModel::AddToDialog(KR_DLG_ExportProperties* p_pcDialog, const KR_ExportContext& p_rContext) {
  return m_cOrdering.AddToDialog(p_pcDialog, p_rContext);
}

bool KR_ExportStochasticModel::OnDialogOk() { return m_cOrdering.OnDialogOk(); }

std::vector<long> KR_ExportStochasticModel::Prepare() {
  m_mPrintedPlaces = PrintedNames(m_mPlaceIds, wxT("place"));
  m_mPrintedTransitions = PrintedNames(m_mTransitionIds, wxT("tr"));
  const KR_PlaceOrdering::Records l_cRecords{m_mPlaceIds,     m_mTransitionIds,  m_mPlaceInArcs,
                                             m_mPlaceOutArcs, m_mTransitionInArcs, m_mTransitionOutArcs};
  return m_cOrdering.Order(l_cRecords);
}

std::vector<KR_KineticRate::Factor> KR_ExportStochasticModel::Preplaces(long p_nTransition) {
  std::vector<KR_KineticRate::Factor> l_vFactors;
  // A mass action is over the places the transition takes from or reads; an inhibitor, equal,
  // reset or modifier arc's place is no factor of it.
  for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionInArcs, p_nTransition)) {
    // An arc without an edge record counts as an ordinary one. With an ordinary arc of 2 from A, a
    // read arc of 1 on B and an inhibitor arc on C, the factors are A with 2 and B with 1.
    const wxString l_sKind = l_pcArc->m_pcEdge ? l_pcArc->m_pcEdge->GetClassName() : wxString(KR_DS_EDGE);
    if (l_sKind == KR_DS_EDGE || l_sKind == KR_DS_READ_EDGE)
      l_vFactors.push_back({m_mPrintedPlaces[l_pcArc->m_nId], l_pcArc->m_nMultiplicity});
  }
  return l_vFactors;
}

KR_KineticRate KR_ExportStochasticModel::Pattern(const KR_Transition* p_pcTransition, const wxString& p_sInstead) {
  const wxString l_sRate = KR_KineticRate::Strip(p_pcTransition->m_sFunction);
  if (KR_KineticRate::NamesPattern(l_sRate))
    KR_LOGWARNING_(KR_AT(wxT("the rate of tr ") + m_mPrintedTransitions[p_pcTransition->m_nId] +
                         wxT(" uses a rate pattern inside an expression; ") + p_sInstead));
  return KR_KineticRate::Of(l_sRate);
}

void KR_ExportStochasticModel::LeaveOut(const wxString& p_sReason,
                                        const std::function<bool(const KR_Transition*)>& p_fAlsoRefused) {
  // The set is built anew for each call, so ids of an earlier export do not remain.
  m_setLeftOut.clear();
  std::vector<wxString> l_vLeftOut;
  for (const auto& l_rTransition : m_mTransitionIds) {
    const KR_Transition* l_pcTransition = l_rTransition.second;
    const wxString l_sClass = l_pcTransition->m_pcNode ? l_pcTransition->m_pcNode->GetClassName() : wxString();
    const bool l_bTimed = l_sClass == KR_DS_IMMEDIATE_TRANS || l_sClass == KR_DS_DETERMINISTIC_TRANS ||
                          l_sClass == KR_DS_SCHEDULED_TRANS;
    // The class alone is enough to refuse; the caller's test runs only for the other transitions
    // and may be an empty function. A transition without a node has an empty class name, so only
    // that test can refuse it.
    if (!l_bTimed && !(p_fAlsoRefused && p_fAlsoRefused(l_pcTransition))) continue;
    m_setLeftOut.insert(l_rTransition.first);
    l_vLeftOut.push_back(l_pcTransition->m_sName + wxT(" (") + KR_KineticRate::Strip(l_pcTransition->m_sFunction) +
                         wxT(")"));
  }
  if (!m_setLeftOut.empty())
    KR_LOGWARNING_(p_sReason + wxT("; these transitions are left out: ") +
                   KR_ArcsLeftOut::FirstShown(l_vLeftOut, wxT(", ")));
}
