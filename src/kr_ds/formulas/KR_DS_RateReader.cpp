/*
 * Turns the text of a transition's rate into a tree of KR_DS_RateNode that a writer can walk
 * without knowing the simulator's functions. Read hands the text to ReadText, which replaces names
 * the parser can't take, parses, sorts the pre-places by name and lets a Conversion walk the
 * parsed tree. There the kinetic laws and the expansions over pre-places become plain sums,
 * products and powers, using the list that AddArc merges from the transition's incoming arcs. A
 * step that fails answers false, and the first reason found travels up to the caller. If the text
 * itself does not read and a graph is known, Read tries once more with the net's declared
 * functions written out.
 */
#include "kr_ds/formulas/KR_DS_RateReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "krsim/engine/ExprCompiler.h"

using krsim::engine::ExprNode;
using krsim::engine::ExprOp;

KR_DS_RateNode KR_DS_RateNode::Number(double p_dValue) {
  // No kind is set here, so this counts on a fresh node being of kind Number.
  KR_DS_RateNode l_cNode;
  l_cNode.m_dValue = p_dValue;
  return l_cNode;
}

KR_DS_RateNode KR_DS_RateNode::Place(const std::string& p_sName) {
  KR_DS_RateNode l_cNode;
  l_cNode.m_eKind = Kind::Place;
  l_cNode.m_sName = p_sName;
  return l_cNode;
}

KR_DS_RateNode KR_DS_RateNode::Unary(ExprOp p_eOp, KR_DS_RateNode p_cOperand) {
  KR_DS_RateNode l_cNode;
  l_cNode.m_eKind = Kind::Unary;
  l_cNode.m_eOp = p_eOp;
  l_cNode.m_vArgs.push_back(std::move(p_cOperand));
  return l_cNode;
}

// The order of the operands is part of the tree: index 0 is the left one and index 1 the right
// one, which matters for Sub, Div, Pow and the comparisons.
KR_DS_RateNode KR_DS_RateNode::Binary(ExprOp p_eOp, KR_DS_RateNode p_cLeft, KR_DS_RateNode p_cRight) {
  KR_DS_RateNode l_cNode;
  l_cNode.m_eKind = Kind::Binary;
  l_cNode.m_eOp = p_eOp;
  l_cNode.m_vArgs.push_back(std::move(p_cLeft));
  l_cNode.m_vArgs.push_back(std::move(p_cRight));
  return l_cNode;
}

KR_DS_RateNode KR_DS_RateNode::Call(const std::string& p_sName, std::vector<KR_DS_RateNode> p_vArgs) {
  KR_DS_RateNode l_cNode;
  l_cNode.m_eKind = Kind::Call;
  l_cNode.m_sName = p_sName;
  l_cNode.m_vArgs = std::move(p_vArgs);
  return l_cNode;
}

// Looks at the topmost operation alone: a > b, and(a,b) and not(a) yield a truth value, while (a >
// b)*2 is a product and so a number. Calls, names and the literals made from "true" and "false"
// count as numbers.
bool KR_DS_RateNode::IsTruth() const {
  switch (m_eKind) {
    case Kind::Unary: return m_eOp == ExprOp::Not;
    case Kind::Binary:
      switch (m_eOp) {
        case ExprOp::Gt: case ExprOp::Ge: case ExprOp::Lt: case ExprOp::Le: case ExprOp::Eq: case ExprOp::Ne:
        case ExprOp::And: case ExprOp::Or: return true;
        default: return false;
      }
    default: return false;
  }
}

namespace {

std::string Lower(std::string p_sText) {
  for (char& l_ch : p_sText) l_ch = char(std::tolower(static_cast<unsigned char>(l_ch)));
  return p_sText;
}

// The point and the colon belong to a run, so ReadText takes "1.5" as one piece and does not cut
// it at the point. Letters outside ASCII end a run.
bool IsNameChar(wxUniChar p_c) {
  return (p_c >= 'a' && p_c <= 'z') || (p_c >= 'A' && p_c <= 'Z') || (p_c >= '0' && p_c <= '9') || p_c == '_' ||
         p_c == '.' || p_c == ':';
}


struct OperatorName {
  const char* m_pchName;
  ExprOp m_eOp;
};
// The function spellings of the operators, matched with exact case. gt(a,b) ends up as the same
// node as a > b, so the writers need no case for it.
const OperatorName kOperatorNames[] = {{"pow", ExprOp::Pow}, {"gt", ExprOp::Gt},   {"lt", ExprOp::Lt},
                                       {"geq", ExprOp::Ge},  {"leq", ExprOp::Le},  {"eq", ExprOp::Eq},
                                       {"neq", ExprOp::Ne},  {"and", ExprOp::And}, {"or", ExprOp::Or}};

// Refused before the other names are looked at, so that the reason says the simulator lacks them
// and not that the name is unknown.
const char* const kUnsupported[] = {"count", "Move2DGrid", "CountXY", "d", "d2"};

// Searches the arguments at any depth, but compares Name nodes alone; a call that has the name as
// its function name is no mention.
bool Mentions(const ExprNode& p_cNode, const std::string& p_sName) {
  if (p_cNode.m_eKind == ExprNode::Kind::Name && p_cNode.m_sName == p_sName) return true;
  for (const ExprNode& l_cArg : p_cNode.m_acArgs)
    if (Mentions(l_cArg, p_sName)) return true;
  return false;
}

// The conversion of one parsed rate: the scope of its pre-places and the names the text was
// given in place of names the simulator's parser does not read.
class Conversion {
 public:
  Conversion(const KR_DS_RateReader::NameKinds& p_fKinds, const std::map<std::string, std::string>& p_mStandIns,
             const std::vector<KR_DS_RateReader::PrePlace>* p_pvPrePlaces)
      : m_fKinds(p_fKinds), m_mStandIns(p_mStandIns), m_pvPrePlaces(p_pvPrePlaces) {}

  // Recurses through the parsed tree and fills p_pcOut. After false the node may be partly filled,
  // so callers drop it and pass the false on.
  bool Convert(const ExprNode& p_cNode, KR_DS_RateNode* p_pcOut) {
    switch (p_cNode.m_eKind) {
      case ExprNode::Kind::Number: *p_pcOut = KR_DS_RateNode::Number(p_cNode.m_dValue); return true;
      case ExprNode::Kind::Name: return ConvertName(p_cNode.m_sName, p_pcOut);
      case ExprNode::Kind::Unary:
      case ExprNode::Kind::Binary: {
        // The parser reads long + and * chains without nesting, but its tree holds them one
        // inside another; the writers walk that tree, so its depth is bounded here.
        struct DepthGuard {
          // The destructor counts down on each way out, so the number is the current nesting and
          // not the total of operations: two branches side by side don't add up. A sum of 2001
          // names nests 2000 additions and passes; one more name is refused.
          int& m_n;
          explicit DepthGuard(int& p_n) : m_n(++p_n) {}
          ~DepthGuard() { --m_n; }
        } l_cGuard(m_nDepth);
        if (m_nDepth > kMaxOperations)
          return Fail(wxString::Format(wxT("it is nested too deeply: more than %d operations inside one another"),
                                       kMaxOperations));
        KR_DS_RateNode l_cNode;
        l_cNode.m_eKind = p_cNode.m_eKind == ExprNode::Kind::Unary ? KR_DS_RateNode::Kind::Unary
                                                                    : KR_DS_RateNode::Kind::Binary;
        l_cNode.m_eOp = p_cNode.m_eOp;
        for (const ExprNode& l_cArg : p_cNode.m_acArgs) {
          // The child is converted in place. The recursion adds nothing to this node's own list,
          // so the pointer to its last element stays valid.
          l_cNode.m_vArgs.emplace_back();
          if (!Convert(l_cArg, &l_cNode.m_vArgs.back())) return false;
        }
        *p_pcOut = std::move(l_cNode);
        return true;
      }
      case ExprNode::Kind::Call: return ConvertCall(p_cNode, p_pcOut);
    }
    return Fail(wxT("it holds an expression the simulator does not know"));
  }

  const wxString& Reason() const { return m_sReason; }

 private:
  static constexpr int kMaxOperations = 2000;

  bool Fail(const wxString& p_sReason) {
    // The first reason stays, which is the innermost one; calls that fail further up can't cover
    // it with a vaguer text. The false result lets callers write "return Fail(...)".
    if (m_sReason.IsEmpty()) m_sReason = p_sReason;
    return false;
  }

  std::string Original(const std::string& p_sName) const {
    auto l_it = m_mStandIns.find(p_sName);
    return l_it == m_mStandIns.end() ? p_sName : l_it->second;
  }

  bool ConvertName(const std::string& p_sParsed, KR_DS_RateNode* p_pcOut) {
    const std::string l_sName = Original(p_sParsed);
    // Both meanings of _PrePlaces are settled before the net's names are asked, so inside an
    // expansion nothing in the net can shadow it.
    if (l_sName == "_PrePlaces" && m_bOne) {
      *p_pcOut = KR_DS_RateNode::Number(1);
      return true;
    }
    if (l_sName == "_PrePlaces" && !m_sBound.empty()) {
      *p_pcOut = KR_DS_RateNode::Place(m_sBound);
      return true;
    }
    // As the simulator's compiler: a constant first, then the time, then a place.
    const KR_DS_RateReader::NameKind l_eKind = m_fKinds ? m_fKinds(l_sName) : KR_DS_RateReader::NameKind::None;
    // The name is stored once here for the kinds below that carry it; the branches that yield a
    // number replace the whole node.
    p_pcOut->m_sName = l_sName;
    // The order decides clashes: a constant called "time" hides the simulation time, whereas a
    // place called "time" is itself hidden by it.
    if (l_eKind == KR_DS_RateReader::NameKind::Value) {
      p_pcOut->m_eKind = KR_DS_RateNode::Kind::Value;
      return true;
    }
    if (l_sName == "_SimTime" || l_sName == "time") {
      p_pcOut->m_eKind = KR_DS_RateNode::Kind::Time;
      return true;
    }
    if (l_sName == "_SimStart" || l_sName == "_SimEnd") {
      p_pcOut->m_eKind = l_sName == "_SimStart" ? KR_DS_RateNode::Kind::Start : KR_DS_RateNode::Kind::End;
      return true;
    }
    if (l_eKind == KR_DS_RateReader::NameKind::Place) {
      p_pcOut->m_eKind = KR_DS_RateNode::Kind::Place;
      return true;
    }
    // These spellings come after the net's names, so a place called "inf" is read as that place.
    // "oo" must match exactly; the others match in any case, as in "Inf" or "TRUE".
    const std::string l_sLower = Lower(l_sName);
    if (l_sName == "oo" || l_sLower == "inf" || l_sLower == "infinity") {
      *p_pcOut = KR_DS_RateNode::Number(std::numeric_limits<double>::infinity());
      return true;
    }
    if (l_sLower == "nan" || l_sLower == "true" || l_sLower == "false") {
      *p_pcOut = KR_DS_RateNode::Number(l_sLower == "nan" ? std::numeric_limits<double>::quiet_NaN()
                                                          : l_sLower == "true" ? 1.0 : 0.0);
      return true;
    }
    if (l_sName == "_PrePlaces") return Fail(wxT("_PrePlaces is only allowed inside Summation or Product"));
    return Fail(wxT("it reads ") + wxString::FromUTF8(l_sName) + wxT(", which is no place or constant of the net"));
  }

  bool Arguments(const ExprNode& p_cNode, size_t p_nWant, std::vector<KR_DS_RateNode>* p_pvOut) {
    // p_nWant of size_t(-1) stands for one or more arguments; any other value must match exactly.
    const size_t l_nArgs = p_cNode.m_acArgs.size();
    const std::string l_sName = Original(p_cNode.m_sName);
    if (p_nWant != size_t(-1) && l_nArgs != p_nWant)
      return Fail(wxString::FromUTF8(l_sName) + wxString::Format(wxT(" takes %zu argument%s, not %zu"), p_nWant,
                                                                 p_nWant == 1 ? wxT("") : wxT("s"), l_nArgs));
    if (p_nWant == size_t(-1) && l_nArgs == 0) return Fail(wxString::FromUTF8(l_sName) + wxT(" needs at least one argument"));
    // Sized before the loop, so the elements don't move while they are being filled.
    p_pvOut->resize(l_nArgs);
    for (size_t l_n = 0; l_n < l_nArgs; ++l_n)
      if (!Convert(p_cNode.m_acArgs[l_n], &(*p_pvOut)[l_n])) return false;
    return true;
  }

  // The weight of a pre-place as a tree; weights are read without pre-places, as the simulator
  // compiles them.
  bool Weight(const KR_DS_RateReader::PrePlace& p_rPre, KR_DS_RateNode* p_pcOut) {
    // A plain number becomes a Number node directly, which lets KineticProduct recognise a weight
    // of 1 with IsNumber and leave out the power. An empty weight counts as 1.
    double l_dValue = 0;
    const std::string l_sText = p_rPre.m_sWeight.utf8_string();
    if (l_sText.empty() || krsim::engine::ReadNumber(l_sText, l_dValue)) {
      *p_pcOut = KR_DS_RateNode::Number(l_sText.empty() ? 1.0 : l_dValue);
      return true;
    }
    ExprNode l_cRoot;
    std::string l_sError;
    if (!krsim::engine::ParseExpression(l_sText, l_cRoot, l_sError))
      return Fail(wxT("the weight of the arc from ") + p_rPre.m_sName + wxT(": ") + wxString::FromUTF8(l_sError));
    Conversion l_cWeight(m_fKinds, {}, nullptr);
    if (!l_cWeight.Convert(l_cRoot, p_pcOut))
      return Fail(wxT("the weight of the arc from ") + p_rPre.m_sName + wxT(": ") + l_cWeight.Reason());
    return true;
  }

  KR_DS_RateNode PlaceNode(const KR_DS_RateReader::PrePlace& p_rPre) {
    return KR_DS_RateNode::Place(p_rPre.m_sName.utf8_string());
  }

  // The product of the kinetic pre-places, each raised to its weight (a counted place, in a
  // mass action, by its binomial coefficient instead), after the first factor when one is
  // given; 1 without any factor.
  bool KineticProduct(const KR_DS_RateNode* p_pcFirst, bool p_bCounts, KR_DS_RateNode* p_pcOut) {
    // True while there is no factor yet, so that the first one replaces the initial 1 instead of
    // being multiplied with it. With k as first factor and the kinetic pre-places A (weight 2) and
    // B (weight 1) the result is (k*A^2)*B; without the first factor it is A^2*B.
    bool l_bEmpty = !p_pcFirst;
    KR_DS_RateNode l_cProduct = p_pcFirst ? *p_pcFirst : KR_DS_RateNode::Number(1);
    for (const KR_DS_RateReader::PrePlace& l_rPre : *m_pvPrePlaces) {
      // Places joined by neither a standard nor a read arc are in the list for Summation, Product
      // and Multiplicity, but have no part in the kinetics.
      if (!l_rPre.m_bKinetic) continue;
      KR_DS_RateNode l_cWeight;
      if (!Weight(l_rPre, &l_cWeight)) return false;
      KR_DS_RateNode l_cFactor = PlaceNode(l_rPre);
      if (p_bCounts && l_rPre.m_bCounted) {
        // binomial(A,1) is A itself, so the bare place stays as the factor. For a weight of 2 the
        // factor is binomial(A,2), where an uncounted place would give A^2.
        if (!l_cWeight.IsNumber(1)) l_cFactor = KR_DS_RateNode::Call("binomial", {std::move(l_cFactor), std::move(l_cWeight)});
      } else if (!l_cWeight.IsNumber(1)) {
        l_cFactor = KR_DS_RateNode::Binary(ExprOp::Pow, std::move(l_cFactor), std::move(l_cWeight));
      }
      l_cProduct = l_bEmpty ? std::move(l_cFactor) : KR_DS_RateNode::Binary(ExprOp::Mul, std::move(l_cProduct), std::move(l_cFactor));
      l_bEmpty = false;
    }
    *p_pcOut = std::move(l_cProduct);
    return true;
  }

  bool ConvertCall(const ExprNode& p_cNode, KR_DS_RateNode* p_pcOut) {
    const std::string l_sName = Original(p_cNode.m_sName);
    const wxString l_sShown = wxString::FromUTF8(l_sName);
    // The names are tried from special to general, and the first match wins. A firing wrapper that
    // gets here is nested in a larger text, since ReadText has already refused one that is the
    // whole text.
    if (krsim::engine::IsFiringWrapper(l_sName)) return Fail(l_sShown + wxT("(...) is only allowed as the whole text"));
    for (const char* l_pchBad : kUnsupported)
      if (l_sName == l_pchBad) return Fail(l_sShown + wxT("(...) is not supported by the simulator"));
    std::vector<KR_DS_RateNode> l_vArgs;
    static const std::vector<KR_DS_RateReader::PrePlace> s_vNone;
    const std::vector<KR_DS_RateReader::PrePlace>& l_rPre = m_pvPrePlaces ? *m_pvPrePlaces : s_vNone;
    if (l_sName == "MassAction" || l_sName == "BioMassAction") {
      if (!Arguments(p_cNode, 1, &l_vArgs)) return false;
      // An arc's weight is converted without a list of pre-places; there the law is just its
      // argument.
      if (!m_pvPrePlaces) {
        *p_pcOut = std::move(l_vArgs[0]);
        return true;
      }
      return KineticProduct(&l_vArgs[0], true, p_pcOut);
    }
    if (l_sName == "LevelInterpretation" || l_sName == "BioLevelInterpretation") {
      if (!Arguments(p_cNode, 2, &l_vArgs)) return false;
      // For arguments k and N and the kinetic pre-places A and B this builds ((k*N)*(A/N))*(B/N);
      // the arcs' weights do not enter. The arguments are copied because N is needed again for
      // each place.
      KR_DS_RateNode l_cResult = KR_DS_RateNode::Binary(ExprOp::Mul, l_vArgs[0], l_vArgs[1]);
      for (const KR_DS_RateReader::PrePlace& l_rPlace : l_rPre)
        if (l_rPlace.m_bKinetic)
          l_cResult = KR_DS_RateNode::Binary(ExprOp::Mul, std::move(l_cResult),
                                             KR_DS_RateNode::Binary(ExprOp::Div, PlaceNode(l_rPlace), l_vArgs[1]));
      *p_pcOut = std::move(l_cResult);
      return true;
    }
    if (l_sName == "MichaelisMenten") {
      if (!Arguments(p_cNode, 2, &l_vArgs)) return false;
      // With v, km and one pre-place A of weight 2 this gives (v*A^2)/(km+A^2). The product stands
      // in both halves of the fraction, so the top must take its copy before the bottom moves it
      // away. Without a kinetic pre-place the result is v/(km+1).
      KR_DS_RateNode l_cProduct;
      if (!KineticProduct(nullptr, false, &l_cProduct)) return false;
      // v*P/(km+P), with P = 1 for a transition without pre-places.
      KR_DS_RateNode l_cTop = l_cProduct.IsNumber(1) ? l_vArgs[0] : KR_DS_RateNode::Binary(ExprOp::Mul, l_vArgs[0], l_cProduct);
      *p_pcOut = KR_DS_RateNode::Binary(ExprOp::Div, std::move(l_cTop),
                                        KR_DS_RateNode::Binary(ExprOp::Add, l_vArgs[1], std::move(l_cProduct)));
      return true;
    }
    if (l_sName == "Summation" || l_sName == "Product") {
      // For a wrong number of arguments, Arguments is called for its error text alone. The single
      // argument can't be converted up front, because _PrePlaces has to be bound first.
      if (p_cNode.m_acArgs.size() != 1) return Arguments(p_cNode, 1, &l_vArgs);
      // An argument without _PrePlaces is taken once and not once per place: Summation(k) is k,
      // however many pre-places there are.
      const ExprNode& l_cArg = p_cNode.m_acArgs[0];
      // Inside another expansion _PrePlaces stands for that one's place already.
      if (!Mentions(l_cArg, "_PrePlaces") || !m_sBound.empty() || m_bOne) return Convert(l_cArg, p_pcOut);
      if (l_rPre.empty()) {
        // Without pre-places the simulator reads the argument with 1 in their place.
        Conversion l_cOne(m_fKinds, m_mStandIns, m_pvPrePlaces);
        // Set on a separate Conversion, so that _PrePlaces means 1 within this argument and keeps
        // its usual meaning in the rest of the rate. Product(_PrePlaces+1) becomes 1+1.
        l_cOne.m_bOne = true;
        if (!l_cOne.Convert(l_cArg, p_pcOut)) return Fail(l_cOne.Reason());
        return true;
      }
      const ExprOp l_eJoin = l_sName == "Summation" ? ExprOp::Add : ExprOp::Mul;
      const std::string l_sOuter = m_sBound;
      // The argument is converted anew for each pre-place, kinetic or not, and joined from the
      // left: with A and B, Summation(2*_PrePlaces) becomes 2*A+2*B. While m_sBound is set, an
      // inner Summation or Product does not expand again but reads the same place.
      for (size_t l_n = 0; l_n < l_rPre.size(); ++l_n) {
        m_sBound = l_rPre[l_n].m_sName.utf8_string();
        KR_DS_RateNode l_cTerm;
        if (!Convert(l_cArg, &l_cTerm)) return false;
        *p_pcOut = l_n == 0 ? std::move(l_cTerm) : KR_DS_RateNode::Binary(l_eJoin, std::move(*p_pcOut), std::move(l_cTerm));
      }
      m_sBound = l_sOuter;
      return true;
    }
    if (l_sName == "Multiplicity") {
      if (p_cNode.m_acArgs.size() != 1) return Arguments(p_cNode, 1, &l_vArgs);
      const ExprNode& l_cArg = p_cNode.m_acArgs[0];
      // Only a bare name can be a place; anything else leaves this empty and ends in the error
      // below. _PrePlaces is not resolved here but compared as it is written.
      const std::string l_sPlace = l_cArg.m_eKind == ExprNode::Kind::Name ? Original(l_cArg.m_sName) : std::string();
      // Pre-places come first, and for them the merged weight of AddArc is returned: two standard
      // arcs from A with weights 2 and 3 make Multiplicity(A) 5.
      for (const KR_DS_RateReader::PrePlace& l_rPlace : l_rPre)
        if (!l_sPlace.empty() && l_rPlace.m_sName.utf8_string() == l_sPlace) return Weight(l_rPlace, p_pcOut);
      if (l_sPlace.empty() || !m_fKinds || m_fKinds(l_sPlace) != KR_DS_RateReader::NameKind::Place)
        return Fail(wxT("Multiplicity needs a place"));
      *p_pcOut = KR_DS_RateNode::Number(0);  // not a pre-place: no arc, weight 0
      return true;
    }
    if (l_sName == "linlog" || l_sName == "nlinlog") {
      // linlog(x) is passed on as x itself, and nlinlog(x) becomes max(x,0).
      if (!Arguments(p_cNode, 1, &l_vArgs)) return false;
      *p_pcOut = l_sName == "linlog" ? std::move(l_vArgs[0])
                                     : KR_DS_RateNode::Call("max", {std::move(l_vArgs[0]), KR_DS_RateNode::Number(0)});
      return true;
    }
    // These functions match in any case and are stored in lower case, so Exp(x) and EXP(x) give
    // one and the same call "exp". The other names in this method need their exact spelling.
    const std::string l_sLower = Lower(l_sName);
    for (const char* l_pchName : KR_DS_RateReader::OneArgumentFunctions())
      if (l_sLower == l_pchName) {
        if (!Arguments(p_cNode, 1, &l_vArgs)) return false;
        *p_pcOut = KR_DS_RateNode::Call(l_sLower, std::move(l_vArgs));
        return true;
      }
    for (const OperatorName& l_rOperator : kOperatorNames)
      if (l_sName == l_rOperator.m_pchName) {
        if (!Arguments(p_cNode, 2, &l_vArgs)) return false;
        *p_pcOut = KR_DS_RateNode::Binary(l_rOperator.m_eOp, std::move(l_vArgs[0]), std::move(l_vArgs[1]));
        return true;
      }
    if (l_sName == "not") {
      if (!Arguments(p_cNode, 1, &l_vArgs)) return false;
      *p_pcOut = KR_DS_RateNode::Unary(ExprOp::Not, std::move(l_vArgs[0]));
      return true;
    }
    if (l_sName == "BinomialCoefficient" || l_sName == "binomial") {
      if (!Arguments(p_cNode, 2, &l_vArgs)) return false;
      *p_pcOut = KR_DS_RateNode::Call("binomial", std::move(l_vArgs));
      return true;
    }
    if (l_sName == "LigandBindingPotential") {
      if (!Arguments(p_cNode, 2, &l_vArgs)) return false;
      // For a whole a the sum of B(a, i) x^i is (1 + x)^a; for any other a it has no closed form.
      const KR_DS_RateNode& a = l_vArgs[0];
      // LigandBindingPotential(2,x) becomes (1+x)^2. The test needs a literal number: a constant
      // of the net is a Value node whatever it holds, so it takes the call below. Moving the
      // second argument leaves a, which refers to the first, untouched.
      if (a.m_eKind == KR_DS_RateNode::Kind::Number && a.m_dValue >= 0 && a.m_dValue == std::floor(a.m_dValue)) {
        *p_pcOut = KR_DS_RateNode::Binary(
            ExprOp::Pow, KR_DS_RateNode::Binary(ExprOp::Add, KR_DS_RateNode::Number(1), std::move(l_vArgs[1])), a);
        return true;
      }
      *p_pcOut = KR_DS_RateNode::Call(l_sName, std::move(l_vArgs));
      return true;
    }
    if (l_sName == "min" || l_sName == "max" || l_sName == "sum" || l_sName == "prod") {
      if (!Arguments(p_cNode, size_t(-1), &l_vArgs)) return false;
      if (l_sName == "min" || l_sName == "max") {
        *p_pcOut = KR_DS_RateNode::Call(l_sName, std::move(l_vArgs));
        return true;
      }
      const ExprOp l_eJoin = l_sName == "sum" ? ExprOp::Add : ExprOp::Mul;
      *p_pcOut = std::move(l_vArgs[0]);
      // Folds from the left, so sum(a,b,c) becomes (a+b)+c, and a single argument is returned as
      // it is. Arguments has made sure that there is at least one.
      for (size_t l_n = 1; l_n < l_vArgs.size(); ++l_n)
        *p_pcOut = KR_DS_RateNode::Binary(l_eJoin, std::move(*p_pcOut), std::move(l_vArgs[l_n]));
      return true;
    }
    // Asked last, so a table that shares its name with a built-in function is not reached; that
    // call has been converted above.
    if (m_fKinds && m_fKinds(l_sName) == KR_DS_RateReader::NameKind::Table)
      return Fail(wxT("it calls the look-up table ") + l_sShown + wxT(", which the file cannot hold"));
    return Fail(wxT("it calls ") + l_sShown + wxT(", which is no function of the rates"));
  }

  const KR_DS_RateReader::NameKinds& m_fKinds;
  const std::map<std::string, std::string>& m_mStandIns;
  const std::vector<KR_DS_RateReader::PrePlace>* m_pvPrePlaces;
  // The pre-place _PrePlaces stands for in the expansion under way; empty outside one.
  std::string m_sBound;
  // Whether _PrePlaces stands for 1 (an expansion over no pre-places).
  bool m_bOne = false;
  wxString m_sReason;
  int m_nDepth = 0;
};

}  // namespace

// The names must stay in lower case, because ConvertCall compares them with the lowered name of
// the call.
const std::vector<const char*>& KR_DS_RateReader::OneArgumentFunctions() {
  static const std::vector<const char*> s_vNames = {"abs", "acos", "asin", "atan", "ceil", "cos", "exp",
                                                    "floor", "log", "log10", "sin", "sqr", "sqrt", "tan"};
  return s_vNames;
}

// The name of the firing wrapper when the whole text is one call of it, else an empty text, which
// is also the answer for a text that doesn't parse.
wxString KR_DS_RateReader::FiringFunction(const wxString& p_sRate) {
  ExprNode l_cRoot;
  std::string l_sError;
  if (!krsim::engine::ParseExpression(p_sRate.utf8_string(), l_cRoot, l_sError) ||
      l_cRoot.m_eKind != ExprNode::Kind::Call || !krsim::engine::IsFiringWrapper(l_cRoot.m_sName))
    return wxString();
  return wxString::FromUTF8(l_cRoot.m_sName);
}

void KR_DS_RateReader::AddArc(std::vector<PrePlace>* p_pvPrePlaces, const wxString& p_sPlace, const wxString& p_sClass,
                              const wxString& p_sWeight, bool p_bCounted) {
  // One entry per place: several arcs from the same place are merged into it. The counted flag is
  // taken from the arc that creates the entry, and later arcs don't change it.
  auto l_it = std::find_if(p_pvPrePlaces->begin(), p_pvPrePlaces->end(),
                           [&](const PrePlace& p_rPre) { return p_rPre.m_sName == p_sPlace; });
  if (l_it == p_pvPrePlaces->end()) {
    p_pvPrePlaces->push_back({p_sPlace, p_sWeight, false, p_bCounted, false});
    l_it = p_pvPrePlaces->end() - 1;
  }
  PrePlace& l_rPre = *l_it;
  if (p_sClass == KR_DS_EDGE) {
    double l_dOld = 0, l_dNew = 0;
    // The first standard arc replaces a weight left by another class of arc, and further ones add
    // up: "2" and "3" become 5, while "2" and "k" become the text "(2)+(k)". The brackets keep
    // each weight whole within the sum.
    if (!l_rPre.m_bStandard)
      l_rPre.m_sWeight = p_sWeight;
    else if (l_rPre.m_sWeight.ToCDouble(&l_dOld) && p_sWeight.ToCDouble(&l_dNew))
      l_rPre.m_sWeight = KR_DS_ContinuousPlaceFormula::FormatNumber(l_dOld + l_dNew);
    else
      l_rPre.m_sWeight = wxT("(") + l_rPre.m_sWeight + wxT(")+(") + p_sWeight + wxT(")");
    l_rPre.m_bStandard = l_rPre.m_bKinetic = true;
  } else if (p_sClass == KR_DS_READ_EDGE) {
    // A standard arc's weight outranks a read arc's in either order: with a standard 2 and a read
    // 3 the weight is 2. Among read arcs alone the last one counts.
    if (!l_rPre.m_bStandard) l_rPre.m_sWeight = p_sWeight;
    l_rPre.m_bKinetic = true;
  } else if (!l_rPre.m_bKinetic) {
    // Other classes of arc set the weight only while no standard or read arc has been seen, and
    // leave the place out of the kinetics.
    l_rPre.m_sWeight = p_sWeight;
  }
}

std::vector<KR_DS_RateReader::PrePlace> KR_DS_RateReader::PrePlacesOf(KR_DS_Node* p_pcTransition) {
  std::vector<PrePlace> l_vPrePlaces;
  if (!p_pcTransition) return l_vPrePlaces;
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    // A source that is no node is passed over.
    if (!l_pcSource) continue;
    KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity"));
    // An arc without the attribute weighs 1. No place is marked as counted here, so mass actions
    // built from this list use powers, not binomial coefficients. An edge without a class falls to
    // the last case of AddArc.
    AddArc(&l_vPrePlaces, kr_formula::NameOf(l_pcSource), l_pcEdge->GetEdgeclass() ? l_pcEdge->GetEdgeclass()->GetName() : wxString(),
           l_pcWeight ? l_pcWeight->GetValueString() : wxString(wxT("1")), false);
  }
  return l_vPrePlaces;
}

KR_DS_RateReader KR_DS_RateReader::OfNet(KR_DS_Graph* p_pcGraph, NameKinds p_fKinds) {
  KR_DS_RateReader l_cReader(std::move(p_fKinds));
  // Knowing the graph is what allows Read its second attempt; a reader without one gives up after
  // the first.
  l_cReader.m_pcGraph = p_pcGraph;
  return l_cReader;
}

wxString KR_DS_RateReader::AsSimulated(KR_DS_Graph* p_pcGraph, const wxString& p_sRate) {
  // Without declared functions the written-out text means what the text means (its constants
  // but stand as their values): the function parser, which fails loudly on the rates it does
  // not read (comparisons, say), is not asked.
  KR_DS_Metadataclass* l_pcFunctions = p_pcGraph ? p_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION) : nullptr;
  if (!l_pcFunctions || l_pcFunctions->GetElements()->empty()) return p_sRate;
  return KR_DS_StNetLoader::ExpandFunction(p_pcGraph, p_sRate);
}

bool KR_DS_RateReader::Read(const wxString& p_sRate, std::vector<PrePlace> p_vPrePlaces, KR_DS_RateNode* p_pcRoot,
                            wxString* p_psReason) const {
  p_psReason->clear();
  // The list is passed as a copy, because the second attempt needs it again.
  if (ReadText(p_sRate, p_vPrePlaces, p_pcRoot, p_psReason)) return true;
  if (!m_pcGraph) return false;
  // A function the net declares is written out, as the simulation's loader writes it out; the
  // constants then stand as their values.
  const wxString l_sSimulated = AsSimulated(m_pcGraph, p_sRate);
  // The second attempt's reason is dropped: the caller keeps the first one, which speaks of the
  // text as written and not of its expansion. If the expansion changed nothing, the same text is
  // not parsed again.
  wxString l_sReason;
  return l_sSimulated != p_sRate && ReadText(l_sSimulated, std::move(p_vPrePlaces), p_pcRoot, &l_sReason);
}

bool KR_DS_RateReader::ReadText(const wxString& p_sRate, std::vector<PrePlace> p_vPrePlaces, KR_DS_RateNode* p_pcRoot,
                                wxString* p_psReason) const {
  // A name of the net that begins with a digit is no name to the simulator's parser: it is
  // given one it reads, and its own again once parsed.
  std::map<std::string, std::string> l_mStandIns;
  wxString l_sText;
  for (size_t l_n = 0; l_n < p_sRate.length();) {
    const wxUniChar l_c = p_sRate[l_n];
    // A digit starts a run only when no name character precedes it: in "x2+3ab" the 2 belongs to
    // x2 and is copied, while "3ab" is looked at as a whole.
    const bool l_bStart = l_c >= '0' && l_c <= '9' && (l_n == 0 || !IsNameChar(p_sRate[l_n - 1]));
    if (!l_bStart) {
      l_sText += l_c;
      ++l_n;
      continue;
    }
    size_t l_nEnd = l_n;
    while (l_nEnd < p_sRate.length() && IsNameChar(p_sRate[l_nEnd])) ++l_nEnd;
    const std::string l_sRun = p_sRate.Mid(l_n, l_nEnd - l_n).utf8_string();
    double l_dValue = 0;
    // Three things must hold for a swap: the run is no number, the lookup exists and the net knows
    // the name. Otherwise the run stays, so "1.5" is untouched and an unknown "3ab" is left for
    // the parser to judge.
    if (!krsim::engine::ReadNumber(l_sRun, l_dValue) && m_fKinds && m_fKinds(l_sRun) != NameKind::None) {
      std::string l_sStandIn;
      for (size_t l_nTry = l_mStandIns.size();; ++l_nTry) {
        l_sStandIn = "kr_digit_name_" + std::to_string(l_nTry) + "_";
        if (m_fKinds(l_sStandIn) == NameKind::None && !l_mStandIns.count(l_sStandIn)) break;
      }
      l_mStandIns[l_sStandIn] = l_sRun;
      l_sText += wxString::FromUTF8(l_sStandIn);
    } else {
      l_sText += p_sRate.Mid(l_n, l_nEnd - l_n);
    }
    l_n = l_nEnd;
  }
  ExprNode l_cRoot;
  std::string l_sError;
  if (!krsim::engine::ParseExpression(l_sText.utf8_string(), l_cRoot, l_sError)) {
    // The message quotes the text as the user wrote it.
    std::string l_sOwn;
    if (!l_mStandIns.empty()) krsim::engine::ParseExpression(p_sRate.utf8_string(), l_cRoot, l_sOwn);
    *p_psReason = wxString::FromUTF8(l_sOwn.empty() ? l_sError : l_sOwn);
    return false;
  }
  // A wrapper around the whole text parses well but is no rate, so it gets a reason of its own
  // here.
  if (l_cRoot.m_eKind == ExprNode::Kind::Call && krsim::engine::IsFiringWrapper(l_cRoot.m_sName)) {
    *p_psReason = wxString::FromUTF8(l_cRoot.m_sName) + wxT("(...) describes a firing, not a rate");
    return false;
  }
  // Sorting by the UTF-8 bytes of the names makes the order of factors and terms independent of
  // the order of the arcs in the graph. The list is this method's own copy, so the caller's order
  // stays.
  std::stable_sort(p_vPrePlaces.begin(), p_vPrePlaces.end(),
                   [](const PrePlace& p_a, const PrePlace& p_b) { return p_a.m_sName.utf8_string() < p_b.m_sName.utf8_string(); });
  Conversion l_cConversion(m_fKinds, l_mStandIns, &p_vPrePlaces);
  if (!l_cConversion.Convert(l_cRoot, p_pcRoot)) {
    *p_psReason = l_cConversion.Reason();
    return false;
  }
  return true;
}
