// The Boolean expression of a drawn fault tree below its top event. The reader walks the graph
// from the top event down, expands gate after gate into a flat list of tokens, writes the
// exclusive-or, voting and condition gates as AND, OR and negation, and then pushes every
// negation down onto the literals. The resulting expression table is what every fault-tree
// analysis works on.
//
// Tokens of the finished table: "(" and ")"; "AND" and "OR" between the operands of one gate;
// "X1" + ID for an event that occurs and "X0" + ID for one that does not. Before the negations
// are resolved, a literal is "X" + ID and "NEG" stands before a literal or a bracketed group.
//
// A tree the expansion cannot write (a cycle below the top event, a node with several inputs
// that is no AND, OR, XOR, M-OF-N or COND gate, or an expansion beyond the token limit) is
// refused: both tables stay empty and the error text names the node. So is a drawing with a
// fault anywhere (StructureFaults): a cycle of gates or a gate without input. Events and gates
// that do not lead to the top event (BesideTheTree) are no fault: the analyses leave them out.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

class KR_DS_Graph;
class KR_DS_Node;

class KR_DS_FTreeLogicalExpressionReader {
 public:
  // One token: finished text, or a node that is still to be expanded.
  struct lNode {
    lNode(bool p_bFinal, const wxString& p_sText, KR_DS_Node* p_pcNode)
        : m_bFinal(p_bFinal), m_sText(p_sText), m_pcNode(p_pcNode) {}
    bool m_bFinal;
    wxString m_sText;
    KR_DS_Node* m_pcNode;
  };
  using TokenList = std::map<long, lNode*>;
  using ExpressionTable = std::map<long, wxString>;
  using NodeList = std::vector<KR_DS_Node*>;

  // The most tokens an expansion may produce; a larger tree is refused with a message.
  static const long ms_nTokenLimit;

  KR_DS_FTreeLogicalExpressionReader() = default;
  KR_DS_FTreeLogicalExpressionReader(const KR_DS_FTreeLogicalExpressionReader&) = delete;
  KR_DS_FTreeLogicalExpressionReader& operator=(const KR_DS_FTreeLogicalExpressionReader&) =
      delete;

  // Starts the token list with the unexpanded input of the top event in brackets; a top event
  // without input leaves the list empty.
  bool FindTopEvent(KR_DS_Node* p_pcTop);
  // The fully expanded token list below the top event; empty and an error text set when the
  // tree is refused.
  TokenList FindLogicalExpression(KR_DS_Node* p_pcTop);
  // The expression table of the current token list, without negations.
  ExpressionTable DoDeMorgan();

  TokenList DoReplaceXORGates(KR_DS_Node* p_pcGate);
  TokenList DoReplaceMOfNGates(KR_DS_Node* p_pcGate);
  TokenList DoReplaceCONDGates(KR_DS_Node* p_pcGate);
  // The bracketed conjunction of the nodes.
  TokenList DoCombineEventsWithGate(const NodeList& p_lNodes);
  // De Morgan's rule over the span from the negation (1-based position p_nNeg) up to the token
  // before its closing bracket (0-based position p_nClose).
  static ExpressionTable DoReplaceNodesByDeMorgan(const ExpressionTable& p_mTable, long p_nNeg,
                                                  long p_nClose);

  const TokenList& GetTokenList() const { return m_mTokens; }
  const ExpressionTable& GetExpressionTable() const { return m_mTable; }
  // Empty unless the last expansion refused the tree.
  const wxString& GetError() const { return m_sError; }

  // The inputs of a node: the sources of its incoming edges, in their order.
  static NodeList Inputs(KR_DS_Node* p_pcNode);
  // The literal "X" + ID of an event.
  static wxString Literal(KR_DS_Node* p_pcNode);
  // Whether the node is a basic or undeveloped event (a leaf of the expression).
  static bool IsLeaf(KR_DS_Node* p_pcNode);
  // How messages name a node: its name, or its class and identifier.
  static wxString Describe(KR_DS_Node* p_pcNode);
  // The faults of the drawing that keep it from being analysed, one sentence each naming the
  // nodes: every cycle of gates and events and every gate (AND, OR, NEG, XOR, M-OF-N, COND)
  // without input, wherever it lies. Empty for a sound drawing.
  static std::vector<wxString> StructureFaults(KR_DS_Graph* p_pcGraph);
  // In a drawing with a top event, the events and gates from which no path leads to it (a
  // logical copy of a leaf that leads there counts for all copies), in class order: spare
  // parts that the analyses leave out. Empty without a top event and in a drawing with coarse
  // events, whose subnets are not followed.
  static std::vector<KR_DS_Node*> BesideTheTree(KR_DS_Graph* p_pcGraph);
  // The warning that names such a node.
  static wxString BesideTheTreeWarning(KR_DS_Node* p_pcNode);

 private:
  lNode* Make(bool p_bFinal, const wxString& p_sText, KR_DS_Node* p_pcNode);
  static void Append(TokenList& p_mList, lNode* p_pcToken);
  // Appends the node as an operand: its literal, or its unexpanded group in brackets.
  void AppendOperand(TokenList& p_mList, KR_DS_Node* p_pcNode);
  // Refuses a cycle or a node with several inputs that no gate combines; true when the tree
  // below the node can be expanded.
  bool CheckTree(KR_DS_Node* p_pcRoot);
  bool Refuse(const wxString& p_sText);

  std::vector<std::unique_ptr<lNode>> m_vOwned;
  TokenList m_mTokens;
  ExpressionTable m_mTable;
  wxString m_sError;
};
