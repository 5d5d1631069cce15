/*
 * Places and constants are tied to the grammar by index: loading numbers them, registers each name
 * with its number in the clientContinuous tables, and the leaves of a parsed tree carry those
 * numbers back. Loading therefore has to come before parsing, and a marking has to follow the same
 * numbering. Evaluation and printing are separate recursive walks over one tree: EvalNode computes
 * from either a marking or a raw array, Expand builds text together with its binding level. The
 * printing walk takes the pre-places from members, so ReplacePatternInTransitionFormula collects
 * them before it prints.
 */
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_ContinuousGrammar.h"
#include "kr_ds/formulas/KR_DS_FormulaEval.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"

using kr_formula::NameOf;
using kr_formula::Narrow;

namespace {

// The order is what counts: Expand compares these values with < and <=, so an operator that binds
// tighter needs the larger number.
enum Level { SUM = 1, PRODUCT = 2, POWER = 3, ATOM = 4 };

wxString Bracketed(const wxString& p_sText, bool p_bBracket) {
  return p_bBracket ? wxT("(") + p_sText + wxT(")") : p_sText;
}

// Serves the log lines for nodes that could not be handled, so an out_of_range raised while
// printing such a node becomes a word instead of escaping from the error path.
wxString Printed(const rfdag::RFDAG& p_cNode) {
  try {
    return wxString(p_cNode.toString().c_str(), wxConvLibc);
  } catch (const std::out_of_range&) {
    return wxT("error");
  }
}

}  // namespace

KR_DS_ContinuousPlaceFormula::KR_DS_ContinuousPlaceFormula(KR_DS_Graph* p_pcGraph,
                                                           const wxString& p_sFormula,
                                                           const wxString& p_sPlaceClass)
    : m_sFormula(p_sFormula), m_sPlaceClass(p_sPlaceClass), m_pcGraph(p_pcGraph) {
  // During construction this runs the version of this class; an override of Initialise in a
  // subclass is not reached from here.
  KR_DS_ContinuousPlaceFormula::Initialise();
}

bool KR_DS_ContinuousPlaceFormula::Initialise() {
  LoadPlaces();
  LoadParameters();
  return true;
}

void KR_DS_ContinuousPlaceFormula::ClearclientContinuousPlaces() { clientContinuous::ClearPlaces(); }

void KR_DS_ContinuousPlaceFormula::AddclientContinuousPlaces(const char* p_pchName, unsigned p_nIndex) {
  if (p_pchName) clientContinuous::AddPlace(p_pchName, p_nIndex);
}

void KR_DS_ContinuousPlaceFormula::LoadPlaces() {
  ClearclientContinuousPlaces();
  m_mPlace2Index.clear();
  m_asPlaceNames.clear();
  // The counter runs on through both calls, so 3 continuous and 2 discrete places get the indices
  // 0 to 2 and 3 to 4. Swapping the calls would renumber every marking.
  unsigned l_nNext = 0;
  LoadPlacesOfType(KR_DS_CONTINUOUS_PLACE, l_nNext);
  LoadPlacesOfType(KR_DS_DISCRETE_PLACE, l_nNext);
}

void KR_DS_ContinuousPlaceFormula::LoadPlacesOfType(const wxString& p_sClass, unsigned& p_rnNext) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sClass) : nullptr;
  // A net without this class leaves the counter as it was, and the next class starts at the same
  // number.
  if (!l_pcClass) return;
  // Grown before the loop because names are stored by index. Of two places with one name, both
  // keep their slot here, while the map ends with the later index.
  m_asPlaceNames.resize(p_rnNext + l_pcClass->GetElements()->size());
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = NameOf(l_pcNode);
    m_mPlace2Index[l_sName] = p_rnNext;
    m_asPlaceNames[p_rnNext] = l_sName;
    clientContinuous::AddPlace(Narrow(l_sName), p_rnNext);
    ++p_rnNext;
  }
}

void KR_DS_ContinuousPlaceFormula::LoadParameters() {
  // Emptied even for a net without constants, which must not read another net's names.
  clientContinuous::ClearParameters();
  m_mParameter2Index.clear();
  m_adParameterValues.clear();
  m_asParameterNames.clear();
  KR_DS_Metadataclass* l_pcClass =
      m_pcGraph ? m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (!l_pcClass) return;
  // A constant stays at 0.0 when it has no ValueList, when its active list lies outside the rows,
  // or when the cell is not a number. It still uses up an index, which keeps values, names and the
  // grammar's numbers aligned.
  m_adParameterValues.assign(l_pcClass->GetElements()->size(), 0.0);
  m_asParameterNames.assign(l_pcClass->GetElements()->size(), wxString());
  unsigned i = 0;
  for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements()) {
    const wxString l_sName = NameOf(l_pcConstant);
    m_mParameter2Index[l_sName] = i;
    m_asParameterNames[i] = l_sName;
    clientContinuous::AddParameter(Narrow(l_sName), i);
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
    if (l_pcList && l_pcList->GetActiveList() < l_pcList->GetRowCount()) {
      double l_dValue = 0.0;
      // ToCDouble expects "." as decimal point whatever the locale, and the table is written only
      // when the whole text converts.
      if (l_pcList->GetActiveCellValue(1).ToCDouble(&l_dValue)) m_adParameterValues[i] = l_dValue;
    }
    ++i;
  }
}

bool KR_DS_ContinuousPlaceFormula::ParseText(bool p_bSetNames) {
  std::ostringstream l_cErrors;
  // The grammar gets a fresh tree, so nothing of a formula parsed earlier remains in it.
  m_cTree = rfdag::RFDAG();
  const bool l_bParsed = clientContinuous::ParseExpression(Narrow(m_sFormula), m_cTree, l_cErrors);
  m_sParseError.clear();
  if (l_bParsed) {
    if (p_bSetNames) SetNames(m_cTree);
    return true;
  }
  KR_LOGERROR_(KR_AT(wxT("Parsing formula: ") + m_sFormula));
  wxString l_sLines = wxString::FromUTF8(l_cErrors.str().c_str());
  // FromUTF8 returns an empty string for bytes that are not valid UTF-8; this second conversion
  // keeps the grammar's message in that case.
  if (l_sLines.empty()) l_sLines = wxString::FromAscii(l_cErrors.str().c_str());
  KR_LOGERROR_(KR_AT(l_sLines));
  m_sParseError = l_sLines.Strip(wxString::both);
  // A failure that came without any message still gets a text, so ParseError() is empty only after
  // a text that did parse or before the first parse.
  if (m_sParseError.IsEmpty()) m_sParseError = wxT("the text is not a formula to its end");
  return false;
}

bool KR_DS_ContinuousPlaceFormula::Parse() { return ParseText(true); }

bool KR_DS_ContinuousPlaceFormula::ParseforColCPN() { return ParseText(false); }

// Fills only names that are still empty, and leaves them empty when the index lies beyond the
// table. Inner nodes are not named, just walked through.
void KR_DS_ContinuousPlaceFormula::SetNames(rfdag::RFDAG& p_rNode) {
  switch (p_rNode.type) {
    case rfdag::IDENT:
    case rfdag::PLACE:
      if (p_rNode.name.empty() && p_rNode.index < m_asPlaceNames.size())
        p_rNode.name = Narrow(m_asPlaceNames[p_rNode.index]);
      return;
    case rfdag::PARAMETER:
      if (p_rNode.name.empty() && p_rNode.index < m_asParameterNames.size())
        p_rNode.name = Narrow(m_asParameterNames[p_rNode.index]);
      return;
    default:
      for (rfdag::RFDAG& l_rChild : p_rNode.children) SetNames(l_rChild);
  }
}

double KR_DS_ContinuousPlaceFormula::Evaluate(const std::vector<double>* p_pdMarking) {
  // Only the pointer is kept, so the vector must outlive every later Evaluate(tree) that relies on
  // it.
  m_pdMarking = p_pdMarking;
  return Eval(m_cTree);
}

double KR_DS_ContinuousPlaceFormula::Evaluate(const rfdag::RFDAG* p_pcTree) {
  return p_pcTree ? Eval(*p_pcTree) : 0.0;
}

double KR_DS_ContinuousPlaceFormula::EvaluateA(const rfdag::RFDAG* p_pcTree) {
  // Tested once before the walk, which gives one log line per call. EvalA called directly has no
  // such test and reads each place as 0 without the array.
  if (!m_pdPlaceValues) {
    KR_LOGERROR_(KR_AT(wxT("Evaluating a formula without place values.")));
    return 0.0;
  }
  return p_pcTree ? EvalA(*p_pcTree) : 0.0;
}

double KR_DS_ContinuousPlaceFormula::Evaluate(const rfdag::RFDAG* p_pcTree,
                                              const std::vector<double>* p_pdMarking) {
  // Stored before the call below, which reads it, and still in force for later calls that pass a
  // tree alone.
  m_pdMarking = p_pdMarking;
  return Evaluate(p_pcTree);
}

double KR_DS_ContinuousPlaceFormula::Eval(const rfdag::RFDAG& p_cNode) { return EvalNode(p_cNode, false); }

double KR_DS_ContinuousPlaceFormula::EvalA(const rfdag::RFDAG& p_cNode) { return EvalNode(p_cNode, true); }

double KR_DS_ContinuousPlaceFormula::EvalNode(const rfdag::RFDAG& p_cNode, bool p_bRaw) {
  // Operands are evaluated with the same flag as their parent, so one walk never mixes the marking
  // with the raw array.
  auto l_fEval = [this, p_bRaw](const rfdag::RFDAG& c) { return EvalNode(c, p_bRaw); };
  double a = 0.0;
  switch (p_cNode.type) {
    case rfdag::NUMBER: return p_cNode.value;
    case rfdag::IDENT:
    case rfdag::PLACE:
      // The raw array carries no length: whoever sets it must supply an entry for each place index
      // the tree can hold.
      if (p_bRaw) return m_pdPlaceValues ? m_pdPlaceValues[p_cNode.index] : 0.0;
      if (!m_pdMarking || p_cNode.index >= m_pdMarking->size()) {
        KR_LOGERROR_(KR_AT(wxString::Format(wxT("Place index %u lies beyond the marking."), p_cNode.index)));
        return 0.0;
      }
      return (*m_pdMarking)[p_cNode.index];
    case rfdag::PARAMETER:
      return p_cNode.index < m_adParameterValues.size() ? m_adParameterValues[p_cNode.index] : 0.0;
    case rfdag::UMINUS: return -l_fEval(p_cNode.children.at(0));
    case rfdag::BRACKET: return l_fEval(p_cNode.children.at(0));
    // The first operand is the bound for the second. With 2 and 1, INHIBIT gives 1 and READ gives
    // 0; with 2 and 2, INHIBIT gives 0 and READ gives 1.
    case rfdag::INHIBIT: a = l_fEval(p_cNode.children.at(0)); return a > l_fEval(p_cNode.children.at(1)) ? 1.0 : 0.0;
    case rfdag::READ: a = l_fEval(p_cNode.children.at(0)); return l_fEval(p_cNode.children.at(1)) < a ? 0.0 : 1.0;
    case rfdag::EQUAL: a = l_fEval(p_cNode.children.at(0)); return a == l_fEval(p_cNode.children.at(1)) ? 1.0 : 0.0;
    default: break;
  }
  // The remaining operators are left to the shared helper, which calls back into this walk for its
  // operands. When it returns false, the node counts as 0 and is logged.
  if (kr_formula::EvalOperator(p_cNode, l_fEval, &a)) return a;
  KR_LOGERROR_(KR_AT(wxT("Error while evaluating ") + Printed(p_cNode)));
  return 0.0;
}

wxString KR_DS_ContinuousPlaceFormula::FormatNumber(double p_dValue) {
  char l_achText[64];
  // A NaN never equals itself, so the read-back test below could not end early for it.
  if (!std::isfinite(p_dValue)) {
    std::snprintf(l_achText, sizeof l_achText, "%g", p_dValue);
    return wxString::FromAscii(l_achText);
  }
  // 0.5 is settled at 6 digits. 1234567 prints as 1.23457e+06 there, which reads back as 1234570,
  // so it takes the round with 7 digits. 17 digits identify any IEEE double, hence the upper
  // limit.
  for (int l_nDigits = 6; l_nDigits <= 17; ++l_nDigits) {
    std::snprintf(l_achText, sizeof l_achText, "%.*g", l_nDigits, p_dValue);
    if (std::strtod(l_achText, nullptr) == p_dValue) break;
  }
  return wxString::FromAscii(l_achText);
}

wxString KR_DS_ContinuousPlaceFormula::PrintedAs(const wxString& p_sName) const {
  return kr_formula::PrintedName(m_pmPrinted, p_sName);
}

wxString KR_DS_ContinuousPlaceFormula::EliminatePattern(const rfdag::RFDAG& p_cNode,
                                                        const bool& p_bPlaceSuffix) {
  // The level matters only to an enclosing operator; the whole text has none, so it is dropped.
  int l_nLevel = ATOM;
  return Expand(p_cNode, p_bPlaceSuffix, &l_nLevel);
}

wxString KR_DS_ContinuousPlaceFormula::Expand(const rfdag::RFDAG& p_cNode, bool p_bSuffix,
                                              int* p_pnLevel) {
  *p_pnLevel = ATOM;
  int l_nA = ATOM, l_nB = ATOM;
  auto A = [&]() { return Expand(p_cNode.children.at(0), p_bSuffix, &l_nA); };
  auto B = [&]() { return Expand(p_cNode.children.at(1), p_bSuffix, &l_nB); };
  // An operand on the left keeps its place when it binds at least as tightly as the operator;
  // on the right it must bind more tightly, since every chain groups to the left.
  auto l_fInfix = [&](const wxChar* p_pchSign, int p_nLevel) {
    // Both operands are expanded into variables first, because l_nA and l_nB hold their levels
    // only after these calls and the order in which arguments are evaluated is not fixed.
    const wxString a = A();
    const wxString b = B();
    *p_pnLevel = p_nLevel;
    // A difference of a and b-c prints as a-(b-c), since SUM <= SUM on the right; the difference
    // of a-b and c prints as a-b-c, since SUM < SUM is false on the left.
    return Bracketed(a, l_nA < p_nLevel) + p_pchSign + Bracketed(b, l_nB <= p_nLevel);
  };
  auto l_fFunction = [&](const wxChar* p_pchName) { return wxString(p_pchName) + A() + wxT(")"); };
  // The product of the pre-places with their weights.
  auto l_fProduct = [this]() {
    // Place A with weight 2 and place B with weight 1 give A^2*B. The weight is compared as text,
    // and only the exact text "1" is left out.
    wxString P;
    for (const wxString& l_sPlace : m_asPrePlaces) {
      if (!P.empty()) P += wxT("*");
      P += l_sPlace;
      const wxString& l_sWeight = m_mPreWeights[l_sPlace];
      if (l_sWeight != wxT("1")) P += wxT("^") + l_sWeight;
    }
    return P;
  };
  switch (p_cNode.type) {
    case rfdag::NUMBER: return FormatNumber(p_cNode.value);
    case rfdag::IDENT:
    case rfdag::PLACE: {
      // The name comes from the table by index, not from the leaf, so a tree that ParseforColCPN
      // left unnamed prints as well.
      const wxString l_sName =
          p_cNode.index < m_asPlaceNames.size() ? PrintedAs(m_asPlaceNames[p_cNode.index]) : wxString();
      return p_bSuffix ? l_sName + wxT(".t") : l_sName;
    }
    case rfdag::PARAMETER:
      return p_cNode.index < m_asParameterNames.size() ? PrintedAs(m_asParameterNames[p_cNode.index]) : wxString();
    case rfdag::PLUS: return l_fInfix(wxT("+"), SUM);
    case rfdag::MINUS: return l_fInfix(wxT("-"), SUM);
    case rfdag::TIMES: return l_fInfix(wxT("*"), PRODUCT);
    case rfdag::DIVIDE: return l_fInfix(wxT("/"), PRODUCT);
    case rfdag::POW: return l_fInfix(wxT("^"), POWER);
    // Brackets from the source text are kept, and as the level stays ATOM no second pair is put
    // around them.
    case rfdag::BRACKET: return wxT("(") + A() + wxT(")");
    case rfdag::UMINUS: return wxT("-(") + A() + wxT(")");
    case rfdag::MASSACTION: {
      const wxString a = A();
      if (m_asPrePlaces.empty()) {
        *p_pnLevel = l_nA;
        // With no pre-places only the operand is left. It passes on its own level, so a sum is
        // still bracketed when it stands inside a product.
        return a;
      }
      *p_pnLevel = PRODUCT;
      // An operand a+b with the pre-places A of weight 2 and B of weight 1 gives (a+b)*A^2*B.
      return Bracketed(a, l_nA < PRODUCT) + wxT("*") + l_fProduct();
    }
    case rfdag::MICHAELISMENTEN: {
      const wxString a = A();
      const wxString b = B();
      *p_pnLevel = PRODUCT;
      if (m_asPrePlaces.empty()) return Bracketed(a, l_nA < PRODUCT) + wxT("/") + Bracketed(b, l_nB <= PRODUCT);
      const wxString P = l_fProduct();
      // Operands V and K with one pre-place A of weight 2 give (V*A^2)/(A^2+K). The outermost
      // operator is the division, hence the level PRODUCT: as right operand of another product the
      // text gets brackets.
      return wxT("(") + Bracketed(a, l_nA < PRODUCT) + wxT("*") + P + wxT(")/(") + P + wxT("+") +
             Bracketed(b, l_nB <= SUM) + wxT(")");
    }
    case rfdag::SQR: return l_fFunction(wxT("sqr("));
    case rfdag::SQRT: return l_fFunction(wxT("sqrt("));
    case rfdag::SIN: return l_fFunction(wxT("sin("));
    case rfdag::ASIN: return l_fFunction(wxT("asin("));
    case rfdag::ABS: return l_fFunction(wxT("fabs("));
    case rfdag::CEIL: return l_fFunction(wxT("ceil("));
    case rfdag::FLOOR: return l_fFunction(wxT("floor("));
    case rfdag::COS: return l_fFunction(wxT("cos("));
    case rfdag::ACOS: return l_fFunction(wxT("acos("));
    case rfdag::TAN: return l_fFunction(wxT("tan("));
    case rfdag::ATAN: return l_fFunction(wxT("atan("));
    case rfdag::LOG: return l_fFunction(wxT("log("));
    case rfdag::LOG10: return l_fFunction(wxT("log10("));
    default:
      KR_LOGERROR_(KR_AT(wxT("Transforming the formula") + Printed(p_cNode)));
      return wxT("0");
  }
}

wxString KR_DS_ContinuousPlaceFormula::ReplacePatternInTransitionFormula(KR_DS_Node* p_pcTransition,
                                                                        const bool& p_bPlaceSuffix) {
  // The list belongs to one transition and is rebuilt on each call. The weights are not emptied,
  // but they are looked up only by names in this list, each written anew below.
  m_asPrePlaces.clear();
  if (p_pcTransition) {
    for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
      const wxString l_sClass = l_pcEdge->GetEdgeclass() ? l_pcEdge->GetEdgeclass()->GetName() : wxString();
      // Arcs of other classes add no factor to the expanded patterns.
      if (l_sClass != KR_DS_EDGE && l_sClass != KR_DS_READ_EDGE) continue;
      auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
      if (!l_pcSource) continue;
      wxString l_sName = PrintedAs(NameOf(l_pcSource));
      // The suffix becomes part of the name before it is stored, because the product looks up each
      // weight by the very text it prints.
      if (p_bPlaceSuffix) l_sName += wxT(".t");
      m_asPrePlaces.push_back(l_sName);
      KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity"));
      m_mPreWeights[l_sName] = l_pcWeight ? l_pcWeight->GetValueString() : wxString(wxT("1"));
    }
  }
  // Parsed on each call, since SetODEString changes the text and leaves the old tree in place.
  m_bRead = Parse();
  if (!m_bRead) {
    KR_LOGERROR_(KR_AT(wxT("Error in the transition's Formula: ") + NameOf(p_pcTransition)));
    return wxT("0");
  }
  return EliminatePattern(m_cTree, p_bPlaceSuffix);
}

wxString KR_DS_ContinuousPlaceFormula::ReplacePatternInTransitionFormula(long) { return wxString(); }
