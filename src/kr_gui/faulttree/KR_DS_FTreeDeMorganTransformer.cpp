/*
 * Turns the source tree into a token list whose negations stand at the literals, lets the base
 * class cut it into numbered groups, and draws a gate for each group that holds an operator. A
 * drawn gate is kept in m_mPartTrees under "Y" and its group number, the name by which later
 * groups refer to it, so inner groups have to come first. The last group's gate goes under the new
 * top event. Literals become events whose values are read from the source graph, while the new
 * graph is searched for events to use again.
 */
#include "kr_gui/faulttree/KR_DS_FTreeDeMorganTransformer.h"

#include <wx/msgdlg.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {
const wxChar* const kCaption = wxT("Application of de Morgan");
}  // namespace

void KR_DS_FTreeDeMorganTransformer::TransformGraph() {
  if (IsApplicable()) {
    CreateGraph();
    return;
  }
  KR_MESSAGEBOX(wxT("There are no elements in the fault tree with which one can apply the de "
                    "Morgan-rules. "),
                kCaption, wxOK | wxICON_INFORMATION);
}

bool KR_DS_FTreeDeMorganTransformer::IsApplicable() {
  KR_DS_Nodeclass* l_pcClass = m_pcSource ? m_pcSource->GetNodeclass(wxT("NEG")) : nullptr;
  if (!l_pcClass) return false;
  // Edges run from input to gate, so the target edges of a NEG lead to its inputs. NEG over NEG
  // over AND still qualifies, because the lower NEG is visited too and has the AND as input; NEG
  // over NEG over a basic event does not.
  for (KR_DS_Node* l_pcNeg : *l_pcClass->GetElements())
    for (KR_DS_Edge* l_pcEdge : *l_pcNeg->GetTargetEdges()) {
      auto* l_pcInput = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
      if (!l_pcInput) continue;
      const wxString l_sClass = l_pcInput->GetClassName();
      if (l_sClass != wxT("Basic Event") && l_sClass != wxT("Undeveloped Event") &&
          l_sClass != wxT("NEG"))
        return true;
    }
  return false;
}

bool KR_DS_FTreeDeMorganTransformer::CreateGraph() {
  KR_DS_Nodeclass* l_pcTops = m_pcSource ? m_pcSource->GetNodeclass(wxT("Top Event")) : nullptr;
  if (!l_pcTops || l_pcTops->GetElements()->empty()) return false;
  // Only the first top event is rewritten.
  KR_DS_Node* l_pcOldTop = l_pcTops->GetElements()->front();

  KR_DS_FTreeLogicalExpressionReader l_cReader;
  // The expression has to be built before DoDeMorgan can rewrite it, and the error is read in
  // between so that a broken expression goes no further.
  l_cReader.FindLogicalExpression(l_pcOldTop);
  if (!l_cReader.GetError().IsEmpty()) {
    // A tree the expression can not be written for (a cycle, a gate it can not read).
    KR_MESSAGEBOX(l_cReader.GetError(), kCaption, wxOK | wxICON_ERROR);
    return false;
  }
  CreateForm(l_cReader.DoDeMorgan());
  // Tested before the document is created, so a tree without gates leaves no empty document
  // behind.
  if (m_mGroups.empty()) {
    KR_MESSAGEBOX(wxT("The expression of the top event holds no gate to rewrite."), kCaption,
                  wxOK | wxICON_INFORMATION);
    return false;
  }

  // The graph is stored in the builder because HasDuplicateNode searches it there; without it no
  // event would be found again.
  m_cBuilder.m_pcGraph = m_cBuilder.CreateDocument();
  if (!m_cBuilder.m_pcGraph) return false;
  for (const auto& l_rGroup : m_mGroups) {
    // The first operator token gives the gate's class and ends the search, so "X1A OR X1B OR X1C",
    // with two OR tokens, still gives one gate.
    for (const wxString& l_sItem : l_rGroup.second)
      if (l_sItem == wxT("OR") || l_sItem == wxT("AND")) {
        CreatePartTree(wxString::Format(wxT("Y%ld"), l_rGroup.first), l_rGroup.second, l_sItem);
        break;
      }
  }
  KR_DS_Node* l_pcTop = CreateNode(wxT("Top Event")).first;
  m_cBuilder.CopyAttributes(l_pcOldTop, l_pcTop);
  // The last group stands for the whole expression: if its number is 3, the gate named "Y3" is
  // joined to the top event.
  auto l_itWhole = m_mPartTrees.find(wxString::Format(wxT("Y%ld"), m_mGroups.rbegin()->first));
  if (l_itWhole != m_mPartTrees.end()) m_cBuilder.drawEdge(l_pcTop, l_itWhole->second);
  m_cBuilder.DoVisualization();
  return true;
}

void KR_DS_FTreeDeMorganTransformer::CreatePartTree(const wxString& p_sName,
                                                    const TokenSequence& p_lItems,
                                                    const wxString& p_sOperator) {
  KR_DS_Node* l_pcGate = CreateNode(p_sOperator).first;
  std::vector<Operand> l_vOperands;
  for (const wxString& l_sItem : p_lItems) {
    // The test for X comes first because an identifier may itself contain a Y: "X1Y7" is the event
    // "Y7", not a group. Operator tokens contain neither letter and pass through both tests.
    if (l_sItem.Contains(wxT("X"))) {
      const Operand l_cOperand = CreateNode(l_sItem);
      if (l_cOperand.first) l_vOperands.push_back(l_cOperand);
    } else if (l_sItem.Contains(wxT("Y"))) {
      auto l_it = m_mPartTrees.find(l_sItem);
      // A group's gate has no particular drawing to start from; with null the edge leaves from its
      // first graphic.
      if (l_it != m_mPartTrees.end()) l_vOperands.emplace_back(l_it->second, nullptr);
    }
  }
  for (const Operand& l_rOperand : l_vOperands)
    m_cBuilder.drawEdge(l_pcGate, l_rOperand.first, l_rOperand.second);
  if (l_pcGate) m_mPartTrees.emplace(p_sName, l_pcGate);
}

KR_DS_Node* KR_DS_FTreeDeMorganTransformer::SourceEvent(const wxString& p_sId) {
  KR_DS_Nodeclass* l_pcClass = m_pcSource ? m_pcSource->GetNodeclass(wxT("Basic Event")) : nullptr;
  if (!l_pcClass) return nullptr;
  for (KR_DS_Node* l_pcEvent : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcId = l_pcEvent->GetAttribute(wxT("ID"));
    if (l_pcId && l_pcId->GetValueString() == p_sId) return l_pcEvent;
  }
  return nullptr;
}

KR_DS_FTreeDeMorganTransformer::Operand KR_DS_FTreeDeMorganTransformer::CreateNode(
    const wxString& p_sText) {
  if (p_sText == wxT("AND") || p_sText == wxT("OR") || p_sText == wxT("Top Event"))
    return {m_cBuilder.NewNode(p_sText), nullptr};
  // A literal needs at least three characters: X, the digit for its sign, and one character of
  // identifier. "X0B7" is the negated event "B7".
  if (!p_sText.Contains(wxT("X")) || p_sText.Length() < 3) return {nullptr, nullptr};

  const wxString l_sId = p_sText.Mid(2);
  KR_DS_Node* l_pcExisting = HasDuplicateNode(l_sId);
  KR_DS_Node* l_pcSource = SourceEvent(l_sId);
  if (!l_pcSource) return {l_pcExisting, nullptr};
  KR_GUI_Canvas* l_pcCanvas = m_cBuilder.GetCanvas();
  KR_DS_Node* l_pcEvent = l_pcExisting;
  KR_Graphic* l_pcGraphic = nullptr;
  if (!l_pcEvent) {
    // The copied ID is what lets HasDuplicateNode find this event for the next literal with the
    // same identifier. The literals X1A, X1A, X0A thus give one event with three drawings, the
    // third of them under a NEG.
    l_pcEvent = m_cBuilder.NewNode(wxT("Basic Event"));
    if (!l_pcEvent) return {nullptr, nullptr};
    // Values first; whether the event is shared is decided by the new tree: used once so far,
    // it is not, whatever it was in the source.
    m_cBuilder.CopyAttributes(l_pcSource, l_pcEvent);
    if (KR_DS_Attribute* l_pcLogic = l_pcEvent->GetAttribute(wxT("Logic")))
      l_pcLogic->SetValueString(wxT("0"), false);
    l_pcEvent->SetLogical(false);
    l_pcGraphic = l_pcEvent->GetGraphics()->front();
  } else {
    // One more use: a further drawing of the same event, which is now a logical node.
    l_pcGraphic = l_pcCanvas ? l_pcEvent->NewGraphicInSubnet(l_pcCanvas->GetNetnumber()) : nullptr;
    if (l_pcGraphic) l_pcGraphic->AddToCanvas(l_pcCanvas, 10, 10, 0);
    // Done at the second use; from the third use on the mark is already set.
    if (!l_pcEvent->GetLogical()) {
      if (KR_DS_Attribute* l_pcLogic = l_pcEvent->GetAttribute(wxT("Logic")))
        l_pcLogic->SetValueString(wxT("1"), true);
      l_pcEvent->SetLogical(true);
    }
  }
  // The graphic of this very use is handed back, so that the gate's edge leaves from it and not
  // from the event's first drawing.
  if (!p_sText.StartsWith(wxT("X0"))) return {l_pcEvent, l_pcGraphic};
  // Each negated use gets a NEG of its own, and the caller joins that NEG to the gate in place of
  // the event.
  KR_DS_Node* l_pcNeg = m_cBuilder.NewNode(wxT("NEG"));
  if (!l_pcNeg) return {nullptr, nullptr};
  m_cBuilder.drawEdge(l_pcNeg, l_pcEvent, l_pcGraphic);
  return {l_pcNeg, nullptr};
}

KR_DS_Node* KR_DS_FTreeDeMorganTransformer::HasDuplicateNode(const wxString& p_sId) {
  KR_DS_Graph* l_pcGraph = m_cBuilder.m_pcGraph;
  KR_DS_Nodeclass* l_pcClass = l_pcGraph ? l_pcGraph->GetNodeclass(wxT("Basic Event")) : nullptr;
  if (!l_pcClass) return nullptr;
  for (KR_DS_Node* l_pcEvent : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcId = l_pcEvent->GetAttribute(wxT("ID"));
    if (l_pcId && l_pcId->GetValueString() == p_sId) return l_pcEvent;
  }
  return nullptr;
}
