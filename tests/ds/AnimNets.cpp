/*
 * Builds a net node by node, remembers the nodes by name and plays its token game by handing timer
 * events straight to the game. Nodes have to exist before the arcs that join them, and Start has
 * to come before a step is run. Marking then reads the tokens back from the graph's places, and
 * Messages gives the texts of the dialogs shown meanwhile.
 */
#include "AnimNets.h"

#include "TimerTick.h"
#include "DialogAnswers.h"

#include <wx/timer.h>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"

namespace korvel_test {

// The graph works with the net class held here. The class is declared first among the members, so
// it is destroyed after the graph.
AnimNet::AnimNet(KR_DS_Netclass* p_pcNetclass)
    : m_pcNetclass(p_pcNetclass), m_pcGraph(std::make_unique<KR_DS_Graph>(p_pcNetclass)) {}

// The game plays on the graph, so it ends while the graph still stands.
AnimNet::~AnimNet() { m_pcGame.reset(); }

KR_DS_Node* AnimNet::Place(const std::string& p_sName, long p_nMarking) {
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
  l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), true);
  l_pcPlace->GetAttribute(wxT("Marking"))
      ->SetValueString(wxString::Format(wxT("%ld"), p_nMarking), true);
  // Places and transitions share this map: a repeated name hides the earlier node from lookups,
  // though that node stays in the graph.
  m_mNodes[p_sName] = l_pcPlace;
  return l_pcPlace;
}

KR_DS_Node* AnimNet::Transition(const std::string& p_sName) {
  KR_DS_Node* l_pcTransition = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
  l_pcTransition->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), true);
  m_mNodes[p_sName] = l_pcTransition;
  return l_pcTransition;
}

KR_DS_Edge* AnimNet::Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const std::string& p_sWeight,
                         const std::string& p_sClass) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(wxString::FromUTF8(p_sClass));
  if (!l_pcClass) return nullptr;
  KR_DS_Edge* l_pcArc = l_pcClass->NewElement(1, nullptr, nullptr);
  l_pcArc->SetNodes(p_pcFrom, p_pcTo);
  // A class without a "Multiplicity" attribute yields its arc all the same, and the weight text is
  // dropped.
  if (!p_sWeight.empty())
    if (KR_DS_Attribute* l_pcWeight = l_pcArc->GetAttribute(wxT("Multiplicity")))
      l_pcWeight->SetValueString(wxString::FromUTF8(p_sWeight), true);
  return l_pcArc;
}

// Returns -1000 for an unknown name or a marking that is no long expression. The lookup by []
// leaves a null entry for an unknown name.
long AnimNet::Marking(const std::string& p_sPlace) {
  KR_DS_Node* l_pcPlace = m_mNodes[p_sPlace];
  if (!l_pcPlace) return -1000;
  KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking"));
  auto* l_pcValue = dynamic_cast<KR_DS_ValueExpression<long>*>(l_pcMarking);
  return l_pcValue ? l_pcValue->GetValue(false) : -1000;
}

KR_DS_PedAnimation* AnimNet::Start() {
  // The old game goes before a new one is asked for, so after a failed start Game() is null.
  m_pcGame.reset();
  KR_DS_Animation* l_pcAnimation = KR_Core::Instance()->GetAnimation(m_pcGraph.get());
  auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(l_pcAnimation);
  if (!l_pcGame) {
    // Reached for null too, or for an animation of another type, which nobody else would free.
    delete l_pcAnimation;
    return nullptr;
  }
  m_pcGame.reset(l_pcGame);
  return l_pcGame;
}

bool AnimNet::StepOnce(KR_DIRECTION_T p_nDirection) {
  if (!m_pcGame) return false;
  m_pcGame->SetDirection(p_nDirection);
  m_pcGame->SetSingleStep(true);
  if (!m_pcGame->StartTimer()) return false;
  return RunUntilStopped();
}

// Needs a game made by Start.
bool AnimNet::RunUntilStopped() {
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  // The bound turns a game that never stops into a false result instead of a hanging test.
  for (int l_nExpiry = 0; l_nExpiry < 100000; ++l_nExpiry) {
    if (!m_pcGame->IsTimerRunning()) return true;
    m_pcGame->OnTimer(l_cEvent);
  }
  return false;
}

std::vector<std::string> Messages() {
  std::vector<std::string> l_vTexts;
  for (const auto& l_rcShown : TakeShownDialogs()) l_vTexts.push_back(l_rcShown.message);
  return l_vTexts;
}

}  // namespace korvel_test
