/*
 * Turns the drawn graph below a top event into a flat Boolean expression in two stages that must
 * run in this order. FindLogicalExpression checks the drawing, seeds the list through FindTopEvent
 * and replaces unexpanded tokens pass after pass until none is left. DoDeMorgan then gives the
 * literals their polarity and resolves negated groups into the expression table. Both stages share
 * m_mTokens and m_mTable, while m_vOwned owns the tokens the lists point to; a refusal empties
 * both tables and leaves its text in m_sError.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

// 1 << 22 is 4,194,304 tokens. The growing list is tested against it after each expanded gate, and
// DoReplaceMOfNGates tests its own list as well.
const long KR_DS_FTreeLogicalExpressionReader::ms_nTokenLimit = 1L << 22;

namespace {

bool IsClass(KR_DS_Node* p_pcNode, const wxChar* p_pchClass) {
  return p_pcNode->GetClassName() == p_pchClass;
}

wxString ValueOf(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_pchAttribute);
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

// The gates that combine several inputs.
bool CombinesInputs(KR_DS_Node* p_pcNode) {
  return IsClass(p_pcNode, wxT("AND")) || IsClass(p_pcNode, wxT("OR")) ||
         IsClass(p_pcNode, wxT("XOR")) || IsClass(p_pcNode, wxT("M-OF-N")) ||
         IsClass(p_pcNode, wxT("COND"));
}

// NEG is a gate but combines nothing: StructureFaults demands an input of it, while CheckTree
// refuses it with two or more.
bool IsGate(KR_DS_Node* p_pcNode) { return CombinesInputs(p_pcNode) || IsClass(p_pcNode, wxT("NEG")); }

// The nodes a fault tree's expression is made of.
bool IsTreeNode(KR_DS_Node* p_pcNode) {
  return IsGate(p_pcNode) || IsClass(p_pcNode, wxT("Top Event")) || IsClass(p_pcNode, wxT("Intermediate Event")) ||
         IsClass(p_pcNode, wxT("Basic Event")) || IsClass(p_pcNode, wxT("Undeveloped Event"));
}

// The inputs of a node that its expression reads: a condition's parameter is no operand.
KR_DS_FTreeLogicalExpressionReader::NodeList Operands(KR_DS_Node* p_pcNode) {
  // Unlike Inputs this drops sources of other classes, so a COND gate whose one input is its
  // parameter has no operand and StructureFaults reports it as a gate without input.
  KR_DS_FTreeLogicalExpressionReader::NodeList l_lOperands;
  for (KR_DS_Node* l_pcInput : KR_DS_FTreeLogicalExpressionReader::Inputs(p_pcNode))
    if (IsTreeNode(l_pcInput)) l_lOperands.push_back(l_pcInput);
  return l_lOperands;
}

wxString Names(const std::vector<KR_DS_Node*>& p_vNodes) {
  wxString l_sNames;
  for (KR_DS_Node* l_pcNode : p_vNodes)
    l_sNames << (l_sNames.IsEmpty() ? wxT("") : wxT(", ")) << KR_DS_FTreeLogicalExpressionReader::Describe(l_pcNode);
  return l_sNames;
}

}  // namespace

namespace {

// The nodes a fault tree's expression is made of, in class order; whether the drawing holds
// coarse events.
std::vector<KR_DS_Node*> TreeNodes(KR_DS_Graph* p_pcGraph, bool* p_pbCoarse) {
  std::vector<KR_DS_Node*> l_vNodes;
  *p_pbCoarse = false;
  if (!p_pcGraph) return l_vNodes;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (IsTreeNode(l_pcNode)) l_vNodes.push_back(l_pcNode);
      if (IsClass(l_pcNode, wxT("Coarse Event"))) *p_pbCoarse = true;
    }
  return l_vNodes;
}

}  // namespace

std::vector<wxString> KR_DS_FTreeLogicalExpressionReader::StructureFaults(KR_DS_Graph* p_pcGraph) {
  std::vector<wxString> l_vFaults;
  bool l_bCoarse = false;
  const std::vector<KR_DS_Node*> l_vNodes = TreeNodes(p_pcGraph, &l_bCoarse);
  // Cycles: the strongly connected components along the operands (Tarjan's numbering) with
  // more than one node, or one node that is its own operand.
  std::map<KR_DS_Node*, long> l_mIndex, l_mLow;
  std::set<KR_DS_Node*> l_sOnStack;
  std::vector<KR_DS_Node*> l_vStack;
  long l_nNext = 0;
  std::function<void(KR_DS_Node*)> l_fVisit = [&](KR_DS_Node* p_pcNode) {
    // Index is the order of the first visit; low drops below it when an operand leads back to a
    // node still on the stack.
    l_mIndex[p_pcNode] = l_mLow[p_pcNode] = l_nNext++;
    l_vStack.push_back(p_pcNode);
    l_sOnStack.insert(p_pcNode);
    bool l_bSelf = false;
    for (KR_DS_Node* l_pcInput : Operands(p_pcNode)) {
      if (l_pcInput == p_pcNode) l_bSelf = true;
      if (!l_mIndex.count(l_pcInput)) {
        l_fVisit(l_pcInput);
        l_mLow[p_pcNode] = std::min(l_mLow[p_pcNode], l_mLow[l_pcInput]);
      } else if (l_sOnStack.count(l_pcInput)) {
        // An operand that has left the stack belongs to a component already closed; taking its
        // index would join components that form no cycle.
        l_mLow[p_pcNode] = std::min(l_mLow[p_pcNode], l_mIndex[l_pcInput]);
      }
    }
    // Low still equal to index marks the first visited node of a component, whose members are the
    // node and all above it on the stack. When A and B are operands of each other, A has index 0
    // and low 0, B has 1 and 0: B returns here and A pops both.
    if (l_mLow[p_pcNode] != l_mIndex[p_pcNode]) return;
    std::vector<KR_DS_Node*> l_vComponent;
    KR_DS_Node* l_pcMember = nullptr;
    do {
      l_pcMember = l_vStack.back();
      l_vStack.pop_back();
      l_sOnStack.erase(l_pcMember);
      l_vComponent.push_back(l_pcMember);
    } while (l_pcMember != p_pcNode);
    if (l_vComponent.size() > 1 || l_bSelf) {
      std::reverse(l_vComponent.begin(), l_vComponent.end());
      l_vFaults.push_back(wxT("The nodes ") + Names(l_vComponent) +
                          wxT(" form a cycle; the fault tree can not be analysed."));
    }
  };
  for (KR_DS_Node* l_pcNode : l_vNodes)
    if (!l_mIndex.count(l_pcNode)) l_fVisit(l_pcNode);

  for (KR_DS_Node* l_pcNode : l_vNodes)
    if (IsGate(l_pcNode) && Operands(l_pcNode).empty())
      l_vFaults.push_back(wxT("The gate ") + Describe(l_pcNode) + wxT(" has no input; the fault tree can not be analysed."));
  return l_vFaults;
}

std::vector<KR_DS_Node*> KR_DS_FTreeLogicalExpressionReader::BesideTheTree(KR_DS_Graph* p_pcGraph) {
  std::vector<KR_DS_Node*> l_vBeside;
  bool l_bCoarse = false;
  const std::vector<KR_DS_Node*> l_vNodes = TreeNodes(p_pcGraph, &l_bCoarse);
  // A coarse event's subnet is not followed: nothing is known to lie beside the tree.
  if (l_bCoarse) return l_vBeside;
  // What leads to a top event: the nodes reached from the top events along the operands.
  std::set<KR_DS_Node*> l_sLeading;
  std::vector<KR_DS_Node*> l_vOpen;
  for (KR_DS_Node* l_pcNode : l_vNodes)
    if (IsClass(l_pcNode, wxT("Top Event")) && l_sLeading.insert(l_pcNode).second) l_vOpen.push_back(l_pcNode);
  if (l_sLeading.empty()) return l_vBeside;
  while (!l_vOpen.empty()) {
    KR_DS_Node* l_pcNode = l_vOpen.back();
    l_vOpen.pop_back();
    for (KR_DS_Node* l_pcInput : Operands(l_pcNode))
      if (l_sLeading.insert(l_pcInput).second) l_vOpen.push_back(l_pcInput);
  }
  // The logical copies of an event share its identifier: one of them leading there is enough.
  std::set<wxString> l_sLeadingLeaves;
  // The key joins class and literal, for example Basic EventX3, so a basic and an undeveloped
  // event with the same identifier stay apart.
  for (KR_DS_Node* l_pcNode : l_sLeading)
    if (IsLeaf(l_pcNode)) l_sLeadingLeaves.insert(l_pcNode->GetClassName() + Literal(l_pcNode));
  for (KR_DS_Node* l_pcNode : l_vNodes)
    if (!l_sLeading.count(l_pcNode) && !(IsLeaf(l_pcNode) && l_sLeadingLeaves.count(l_pcNode->GetClassName() + Literal(l_pcNode))))
      l_vBeside.push_back(l_pcNode);
  return l_vBeside;
}

wxString KR_DS_FTreeLogicalExpressionReader::BesideTheTreeWarning(KR_DS_Node* p_pcNode) {
  return wxT("The event ") + Describe(p_pcNode) +
         wxT(" does not lead to the top event; the analyses leave it out.");
}

KR_DS_FTreeLogicalExpressionReader::NodeList KR_DS_FTreeLogicalExpressionReader::Inputs(
    KR_DS_Node* p_pcNode) {
  // Operands follow the order of the edges, and a node joined by two edges appears twice. The
  // element type is tested before the cast because an edge's source is a KR_Data that need not be
  // a node.
  NodeList l_lInputs;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges()) {
    KR_Data* l_pcSource = l_pcEdge ? l_pcEdge->GetSource() : nullptr;
    if (l_pcSource && l_pcSource->GetElementType() == KR_ELEMENT_NODE)
      l_lInputs.push_back(static_cast<KR_DS_Node*>(l_pcSource));
  }
  return l_lInputs;
}

bool KR_DS_FTreeLogicalExpressionReader::IsLeaf(KR_DS_Node* p_pcNode) {
  return IsClass(p_pcNode, wxT("Basic Event")) || IsClass(p_pcNode, wxT("Undeveloped Event"));
}

// DoDeMorgan later puts the polarity between the X and the identifier: identifier 5 gives X5, then
// X15 or X05. Copies with one identifier share a literal.
wxString KR_DS_FTreeLogicalExpressionReader::Literal(KR_DS_Node* p_pcNode) {
  return wxT("X") + ValueOf(p_pcNode, wxT("ID"));
}

wxString KR_DS_FTreeLogicalExpressionReader::Describe(KR_DS_Node* p_pcNode) {
  const wxString l_sName = ValueOf(p_pcNode, wxT("Name"));
  if (!l_sName.IsEmpty()) return wxT("\"") + l_sName + wxT("\"");
  const wxString l_sId = ValueOf(p_pcNode, wxT("ID"));
  if (l_sId.IsEmpty() || l_sId == wxT("0")) return p_pcNode->GetClassName();
  return p_pcNode->GetClassName() + wxT(" ") + l_sId;
}

KR_DS_FTreeLogicalExpressionReader::lNode* KR_DS_FTreeLogicalExpressionReader::Make(
    bool p_bFinal, const wxString& p_sText, KR_DS_Node* p_pcNode) {
  // Token lists hold plain pointers into m_vOwned, so a returned list is usable as long as the
  // reader lives. Each token is allocated on its own and does not move when the vector grows.
  m_vOwned.push_back(std::make_unique<lNode>(p_bFinal, p_sText, p_pcNode));
  return m_vOwned.back().get();
}

void KR_DS_FTreeLogicalExpressionReader::Append(TokenList& p_mList, lNode* p_pcToken) {
  const long l_nKey = p_mList.empty() ? 0 : p_mList.rbegin()->first + 1;
  p_mList.emplace(l_nKey, p_pcToken);
}

bool KR_DS_FTreeLogicalExpressionReader::Refuse(const wxString& p_sText) {
  m_sError = p_sText;
  m_mTokens.clear();
  m_mTable.clear();
  KR_LOGERROR_(p_sText);
  return false;
}

// Reads the first input of the top event; further ones do not enter the expression. False is
// returned just for a null node, an event without input gives true.
bool KR_DS_FTreeLogicalExpressionReader::FindTopEvent(KR_DS_Node* p_pcTop) {
  m_mTokens.clear();
  if (!p_pcTop) return false;
  const NodeList l_lInputs = Inputs(p_pcTop);
  if (l_lInputs.empty()) return true;
  KR_DS_Node* l_pcInput = l_lInputs.front();
  Append(m_mTokens, Make(true, wxT("("), l_pcInput));
  // An event straight below the top event is its literal.
  if (IsLeaf(l_pcInput))
    Append(m_mTokens, Make(true, Literal(l_pcInput), l_pcInput));
  else
    Append(m_mTokens, Make(false, l_pcInput->GetClassName(), l_pcInput));
  Append(m_mTokens, Make(true, wxT(")"), l_pcInput));
  return true;
}

bool KR_DS_FTreeLogicalExpressionReader::CheckTree(KR_DS_Node* p_pcRoot) {
  // Depth first with the nodes on the current path marked; a node reached again while it is on
  // the path closes a cycle.
  std::set<KR_DS_Node*> l_sOnPath, l_sDone;
  std::vector<std::pair<KR_DS_Node*, size_t>> l_vStack;
  std::vector<NodeList> l_vInputs;
  auto l_fEnter = [&](KR_DS_Node* p_pcNode) -> bool {
    // The inputs are read once and kept beside the path: l_vStack and l_vInputs grow and shrink
    // together. A COND gate's parameter is left out because the expansion leaves it out too.
    NodeList l_lInputs;
    if (!IsLeaf(p_pcNode)) {
      for (KR_DS_Node* l_pcInput : Inputs(p_pcNode))
        if (!(IsClass(p_pcNode, wxT("COND")) && IsClass(l_pcInput, wxT("COND-Parameter"))))
          l_lInputs.push_back(l_pcInput);
      if (Inputs(p_pcNode).size() > 1 && !CombinesInputs(p_pcNode))
        return Refuse(wxString::Format(
            wxT("The node %s has several inputs but is no AND, OR, XOR, M-OF-N or COND gate; "
                "the fault tree can not be analysed."),
            Describe(p_pcNode)));
    }
    l_sOnPath.insert(p_pcNode);
    l_vStack.emplace_back(p_pcNode, 0);
    l_vInputs.push_back(std::move(l_lInputs));
    return true;
  };
  if (!l_fEnter(p_pcRoot)) return false;
  while (!l_vStack.empty()) {
    // Both references are last used before l_fEnter, which may reallocate the vectors; nothing may
    // read them after that call.
    auto& l_rTop = l_vStack.back();
    const NodeList& l_lInputs = l_vInputs.back();
    if (l_rTop.second == l_lInputs.size()) {
      // A finished node moves from the path to the done set, so a subtree shared by several gates
      // is walked once and is not mistaken for a cycle.
      l_sOnPath.erase(l_rTop.first);
      l_sDone.insert(l_rTop.first);
      l_vStack.pop_back();
      l_vInputs.pop_back();
      continue;
    }
    KR_DS_Node* l_pcNext = l_lInputs[l_rTop.second++];
    if (l_sOnPath.count(l_pcNext))
      return Refuse(wxString::Format(
          wxT("The node %s lies on a cycle below the top event; the fault tree can not be "
              "analysed."),
          Describe(l_pcNext)));
    if (!l_sDone.count(l_pcNext) && !l_fEnter(l_pcNext)) return false;
  }
  return true;
}

// A pass copies the finished tokens and swaps each open one for its expansion, whose inputs above
// the leaves are the open tokens of the next pass. For an AND over leaf 1 and an OR of leaves 2
// and 3, ( AND ) becomes ( ( X1 AND OR ) ) with OR still open, then ( ( X1 AND ( X2 OR X3 ) ) ).
KR_DS_FTreeLogicalExpressionReader::TokenList
KR_DS_FTreeLogicalExpressionReader::FindLogicalExpression(KR_DS_Node* p_pcTop) {
  m_sError.clear();
  m_mTable.clear();
  // A drawing with a fault is refused whole, with the first fault Check Net names; parts that
  // lie beside the tree are no fault, the expression never reaches them.
  const std::vector<wxString> l_vFaults =
      StructureFaults(p_pcTop && p_pcTop->GetNodeclass() ? p_pcTop->GetNodeclass()->GetParentGraph() : nullptr);
  if (!l_vFaults.empty()) {
    Refuse(l_vFaults.front());
    return m_mTokens;
  }
  FindTopEvent(p_pcTop);
  if (m_mTokens.empty()) return m_mTokens;
  // The loop below ends only on a tree without cycles: events with one input each, joined in a
  // ring, would replace one another without growing, so the token limit would not stop them.
  if (!CheckTree(m_mTokens.begin()->second->m_pcNode)) return m_mTokens;
  long l_nExpanded = 1;
  while (l_nExpanded > 0) {
    l_nExpanded = 0;
    TokenList l_mNew;
    for (const auto& l_rEntry : m_mTokens) {
      lNode* l_pcToken = l_rEntry.second;
      if (l_pcToken->m_bFinal) {
        Append(l_mNew, l_pcToken);
        continue;
      }
      ++l_nExpanded;
      KR_DS_Node* l_pcGate = l_pcToken->m_pcNode;
      const bool l_bXor = IsClass(l_pcGate, wxT("XOR"));
      const bool l_bVote = IsClass(l_pcGate, wxT("M-OF-N"));
      if (l_bXor || l_bVote || IsClass(l_pcGate, wxT("COND"))) {
        const TokenList l_mPart = l_bXor    ? DoReplaceXORGates(l_pcGate)
                                  : l_bVote ? DoReplaceMOfNGates(l_pcGate)
                                            : DoReplaceCONDGates(l_pcGate);
        // The parts are joined by AND or OR and the gate may itself be an operand, hence the
        // brackets. A voting gate whose M is invalid leaves an empty pair.
        Append(l_mNew, Make(true, wxT("("), l_pcGate));
        for (const auto& l_rPart : l_mPart) Append(l_mNew, l_rPart.second);
        Append(l_mNew, Make(true, wxT(")"), l_pcGate));
      } else {
        const NodeList l_lInputs = Inputs(l_pcGate);
        const bool l_bNeg = IsClass(l_pcGate, wxT("NEG"));
        // A node with one input needs no brackets: its input takes its place, after a NEG if the
        // node is a negation.
        const bool l_bGroup = l_lInputs.size() > 1;
        if (l_bGroup) Append(l_mNew, Make(true, wxT("("), l_pcGate));
        for (size_t l_n = 0; l_n < l_lInputs.size(); ++l_n) {
          KR_DS_Node* l_pcInput = l_lInputs[l_n];
          if (IsLeaf(l_pcInput)) {
            if (l_bNeg) Append(l_mNew, Make(true, wxT("NEG"), l_pcGate));
            Append(l_mNew, Make(true, Literal(l_pcInput), l_pcInput));
          } else if (l_bNeg) {
            // The brackets mark how far the negation reaches; DoDeMorgan finds the end of the
            // group by counting them.
            Append(l_mNew, Make(true, wxT("NEG"), l_pcGate));
            Append(l_mNew, Make(true, wxT("("), l_pcGate));
            Append(l_mNew, Make(false, l_pcInput->GetClassName(), l_pcInput));
            Append(l_mNew, Make(true, wxT(")"), l_pcGate));
          } else {
            Append(l_mNew, Make(false, l_pcInput->GetClassName(), l_pcInput));
          }
          if (l_bGroup && l_n + 1 < l_lInputs.size())
            Append(l_mNew, Make(true, l_pcGate->GetClassName(), l_pcGate));
        }
        if (l_bGroup) Append(l_mNew, Make(true, wxT(")"), l_pcGate));
      }
      if (static_cast<long>(l_mNew.size()) > ms_nTokenLimit) {
        // The refusal empties the list this loop walks, so the return has to follow at once.
        Refuse(wxString::Format(
            wxT("The expression below the node %s grows beyond %ld tokens; the fault tree can "
                "not be analysed."),
            Describe(l_pcGate), ms_nTokenLimit));
        return m_mTokens;
      }
    }
    m_mTokens.swap(l_mNew);
  }
  return m_mTokens;
}

void KR_DS_FTreeLogicalExpressionReader::AppendOperand(TokenList& p_mList, KR_DS_Node* p_pcNode) {
  if (IsLeaf(p_pcNode)) {
    Append(p_mList, Make(true, Literal(p_pcNode), p_pcNode));
    return;
  }
  Append(p_mList, Make(true, wxT("("), p_pcNode));
  Append(p_mList, Make(false, p_pcNode->GetClassName(), p_pcNode));
  Append(p_mList, Make(true, wxT(")"), p_pcNode));
}

// True when exactly one input occurs: each input gets a group with itself and the negation of the
// others. Inputs 1 and 2 give ( X1 AND NEG X2 ) OR ( X2 AND NEG X1 ). With n inputs that makes n
// times n operands, so wide gates grow quickly.
KR_DS_FTreeLogicalExpressionReader::TokenList
KR_DS_FTreeLogicalExpressionReader::DoReplaceXORGates(KR_DS_Node* p_pcGate) {
  TokenList l_mList;
  const NodeList l_lInputs = Inputs(p_pcGate);
  for (size_t l_n = 0; l_n < l_lInputs.size(); ++l_n) {
    KR_DS_Node* l_pcInput = l_lInputs[l_n];
    if (l_n > 0) Append(l_mList, Make(true, wxT("OR"), l_pcInput));
    Append(l_mList, Make(true, wxT("("), nullptr));
    AppendOperand(l_mList, l_pcInput);
    // The other inputs by position: an event drawn twice into one gate counts twice.
    for (size_t l_nOther = 0; l_nOther < l_lInputs.size(); ++l_nOther) {
      if (l_nOther == l_n) continue;
      KR_DS_Node* l_pcOther = l_lInputs[l_nOther];
      Append(l_mList, Make(true, wxT("AND"), l_pcOther));
      Append(l_mList, Make(true, wxT("NEG"), l_pcOther));
      AppendOperand(l_mList, l_pcOther);
    }
    Append(l_mList, Make(true, wxT(")"), nullptr));
  }
  return l_mList;
}

// Writes OR between the conjunctions of M inputs: 2 of 3 gives ( X1 AND X2 ) OR ( X1 AND X3 ) OR (
// X2 AND X3 ). An M that is no number, is below 1 or exceeds the number of inputs gives an empty
// list.
KR_DS_FTreeLogicalExpressionReader::TokenList
KR_DS_FTreeLogicalExpressionReader::DoReplaceMOfNGates(KR_DS_Node* p_pcGate) {
  TokenList l_mList;
  const NodeList l_lInputs = Inputs(p_pcGate);
  long l_nM = 0;
  if (!ValueOf(p_pcGate, wxT("M")).ToLong(&l_nM) || l_nM < 1 ||
      static_cast<size_t>(l_nM) > l_lInputs.size())
    return l_mList;
  // The M-element subsets of the input positions in lexicographic order.
  const size_t l_nSize = static_cast<size_t>(l_nM);
  std::vector<size_t> l_vPick(l_nSize);
  for (size_t l_n = 0; l_n < l_nSize; ++l_n) l_vPick[l_n] = l_n;
  bool l_bFirst = true;
  for (;;) {
    NodeList l_lCombination;
    for (size_t l_nAt : l_vPick) l_lCombination.push_back(l_lInputs[l_nAt]);
    if (!l_bFirst) Append(l_mList, Make(true, wxT("OR"), p_pcGate));
    l_bFirst = false;
    for (const auto& l_rPart : DoCombineEventsWithGate(l_lCombination))
      Append(l_mList, l_rPart.second);
    // The number of combinations can explode. The part written so far is enough, as
    // FindLogicalExpression copies it, finds the limit passed and refuses the tree.
    if (static_cast<long>(l_mList.size()) > ms_nTokenLimit) return l_mList;
    // Finds the last position that can still move up; position i ends at N - M + i. For 2 of 3,
    // the pick 0,2 has its second position at its end, so the first goes to 1 and the second
    // restarts after it, giving 1,2. Then both are at their ends and l_nAt falls to 0.
    size_t l_nAt = l_nSize;
    while (l_nAt > 0 && l_vPick[l_nAt - 1] == l_lInputs.size() - l_nSize + l_nAt - 1) --l_nAt;
    if (l_nAt == 0) break;
    ++l_vPick[l_nAt - 1];
    for (size_t l_n = l_nAt; l_n < l_nSize; ++l_n) l_vPick[l_n] = l_vPick[l_n - 1] + 1;
  }
  return l_mList;
}

KR_DS_FTreeLogicalExpressionReader::TokenList
KR_DS_FTreeLogicalExpressionReader::DoReplaceCONDGates(KR_DS_Node* p_pcGate) {
  NodeList l_lInputs;
  for (KR_DS_Node* l_pcInput : Inputs(p_pcGate))
    if (!IsClass(l_pcInput, wxT("COND-Parameter"))) l_lInputs.push_back(l_pcInput);
  return DoCombineEventsWithGate(l_lInputs);
}

KR_DS_FTreeLogicalExpressionReader::TokenList
KR_DS_FTreeLogicalExpressionReader::DoCombineEventsWithGate(const NodeList& p_lNodes) {
  TokenList l_mList;
  Append(l_mList, Make(true, wxT("("), nullptr));
  for (size_t l_n = 0; l_n < p_lNodes.size(); ++l_n) {
    if (l_n > 0) Append(l_mList, Make(true, wxT("AND"), p_lNodes[l_n]));
    AppendOperand(l_mList, p_lNodes[l_n]);
  }
  Append(l_mList, Make(true, wxT(")"), nullptr));
  return l_mList;
}

// Call it once after an expansion: the tokens are rewritten in place, and a second call would put
// another polarity digit into the literals. An empty token list gives an empty table.
KR_DS_FTreeLogicalExpressionReader::ExpressionTable KR_DS_FTreeLogicalExpressionReader::DoDeMorgan() {
  // Literals take their polarity; a negation directly before a literal is used up by it.
  ExpressionTable l_mTable;
  long l_nCount = 0;
  wxString l_sPrevious;
  for (auto l_it = m_mTokens.begin(); l_it != m_mTokens.end(); ++l_it) {
    ++l_nCount;
    lNode* l_pcToken = l_it->second;
    const wxString l_sText = l_pcToken->m_sText;
    if (l_sText == wxT("NEG")) {
      // A NEG before a literal is not written, which leaves a gap in the keys: ( NEG X5 ) gives
      // key 1 for the bracket, 3 for X05 and 4 for the closing bracket. The walks below therefore
      // count positions and do not use the keys.
      auto l_itNext = std::next(l_it);
      if (l_itNext == m_mTokens.end() || !l_itNext->second->m_sText.Contains(wxT("X")))
        l_mTable[l_nCount] = l_sText;
    } else if (l_sText.Contains(wxT("X"))) {
      // Of the finished tokens the literals alone contain an X, as exclusive-or gates have been
      // written out by now. Just the first X is replaced, so one inside an identifier stays.
      wxString l_sLiteral = l_sText;
      l_sLiteral.Replace(wxT("X"), l_sPrevious == wxT("NEG") ? wxT("X0") : wxT("X1"), false);
      l_pcToken->m_sText = l_sLiteral;
      l_mTable[l_nCount] = l_sLiteral;
    } else {
      l_mTable[l_nCount] = l_sText;
    }
    l_sPrevious = l_sText;
  }
  // Negations of groups, innermost first: each resolved group starts the walk again.
  bool l_bChanged = true;
  while (l_bChanged) {
    l_bChanged = false;
    long l_nPos = 0, l_nOpen = 0, l_nClose = 0, l_nNeg = -1;
    for (const auto& l_rEntry : l_mTable) {
      const wxString& l_sText = l_rEntry.second;
      if (l_sText == wxT("NEG")) {
        // Counting restarts at each NEG, so the first group to balance belongs to the last NEG
        // read and holds no other negation. Resolving it removes that NEG, so the walks come to an
        // end.
        l_nOpen = l_nClose = 0;
        l_nNeg = l_nPos;
      } else if (l_sText == wxT("(")) {
        ++l_nOpen;
      } else if (l_sText == wxT(")")) {
        ++l_nClose;
        if (l_nNeg >= 0 && l_nOpen == l_nClose) {
          // This replaces the table the loop is walking, hence the break right after.
          l_mTable = DoReplaceNodesByDeMorgan(l_mTable, l_nNeg + 1, l_nPos);
          l_bChanged = true;
          break;
        }
      }
      ++l_nPos;
    }
  }
  m_mTable = l_mTable;
  return m_mTable;
}

// Within the span AND and OR change places, polarities flip and the NEG is dropped; the rest is
// copied, and keys are numbered anew from 1. In ( NEG ( X11 OR X12 ) ) the NEG is at 0-based
// position 1 and its closing bracket at 6, so p_nNeg is 2, p_nClose is 6 and the result is ( ( X01
// AND X02 ) ).
KR_DS_FTreeLogicalExpressionReader::ExpressionTable
KR_DS_FTreeLogicalExpressionReader::DoReplaceNodesByDeMorgan(const ExpressionTable& p_mTable,
                                                             long p_nNeg, long p_nClose) {
  ExpressionTable l_mNew;
  long l_nPos = 0, l_nKey = 0;
  for (const auto& l_rEntry : p_mTable) {
    const wxString& l_sText = l_rEntry.second;
    const long l_nAt = l_nPos++;
    if (!(p_nNeg <= l_nAt + 1 && l_nAt < p_nClose)) {
      l_mNew[++l_nKey] = l_sText;
      continue;
    }
    if (l_sText == wxT("NEG")) continue;
    ++l_nKey;
    // Mid(2) cuts off the X and the polarity: X115, event 15 occurring, becomes X015.
    if (l_sText.StartsWith(wxT("X0")))
      l_mNew[l_nKey] = wxT("X1") + l_sText.Mid(2);
    else if (l_sText.StartsWith(wxT("X1")))
      l_mNew[l_nKey] = wxT("X0") + l_sText.Mid(2);
    else if (l_sText == wxT("AND"))
      l_mNew[l_nKey] = wxT("OR");
    else if (l_sText == wxT("OR"))
      l_mNew[l_nKey] = wxT("AND");
    else if (l_sText == wxT("(") || l_sText == wxT(")"))
      l_mNew[l_nKey] = l_sText;
  }
  return l_mNew;
}
