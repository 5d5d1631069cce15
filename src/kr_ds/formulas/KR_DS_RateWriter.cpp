#include "kr_ds/formulas/KR_DS_RateWriter.h"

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
  KR_DS_RateNode l_cNode;
  l_cNode.m_dValue = p_dValue;
  return l_cNode;
}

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

namespace {

std::string Lower(std::string p_sText) {
  for (char& l_ch : p_sText) l_ch = char(std::tolower(static_cast<unsigned char>(l_ch)));
  return p_sText;
}

bool IsNameChar(wxUniChar p_c) {
  return (p_c >= 'a' && p_c <= 'z') || (p_c >= 'A' && p_c <= 'Z') || (p_c >= '0' && p_c <= '9') || p_c == '_' ||
         p_c == '.' || p_c == ':';
}

// The functions of one argument, which the simulator finds in any case.
const char* const kOneArgument[] = {"abs", "acos", "asin", "atan", "ceil", "cos",  "exp",
                                    "floor", "log", "log10", "sin", "sqr", "sqrt", "tan"};

struct OperatorName {
  const char* m_pchName;
  ExprOp m_eOp;
};
const OperatorName kOperatorNames[] = {{"pow", ExprOp::Pow}, {"gt", ExprOp::Gt},   {"lt", ExprOp::Lt},
                                       {"geq", ExprOp::Ge},  {"leq", ExprOp::Le},  {"eq", ExprOp::Eq},
                                       {"neq", ExprOp::Ne},  {"and", ExprOp::And}, {"or", ExprOp::Or}};

const char* const kUnsupported[] = {"count", "Move2DGrid", "CountXY", "d", "d2"};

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

  bool Convert(const ExprNode& p_cNode, KR_DS_RateNode* p_pcOut) {
    switch (p_cNode.m_eKind) {
      case ExprNode::Kind::Number: *p_pcOut = KR_DS_RateNode::Number(p_cNode.m_dValue); return true;
      case ExprNode::Kind::Name: return ConvertName(p_cNode.m_sName, p_pcOut);
      case ExprNode::Kind::Unary:
      case ExprNode::Kind::Binary: {
        KR_DS_RateNode l_cNode;
        l_cNode.m_eKind = p_cNode.m_eKind == ExprNode::Kind::Unary ? KR_DS_RateNode::Kind::Unary
                                                                    : KR_DS_RateNode::Kind::Binary;
        l_cNode.m_eOp = p_cNode.m_eOp;
        for (const ExprNode& l_cArg : p_cNode.m_acArgs) {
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
  bool Fail(const wxString& p_sReason) {
    if (m_sReason.IsEmpty()) m_sReason = p_sReason;
    return false;
  }

  std::string Original(const std::string& p_sName) const {
    auto l_it = m_mStandIns.find(p_sName);
    return l_it == m_mStandIns.end() ? p_sName : l_it->second;
  }

  bool ConvertName(const std::string& p_sParsed, KR_DS_RateNode* p_pcOut) {
    const std::string l_sName = Original(p_sParsed);
    if (l_sName == "_PrePlaces" && m_bOne) {
      *p_pcOut = KR_DS_RateNode::Number(1);
      return true;
    }
    if (l_sName == "_PrePlaces" && !m_sBound.empty()) {
      p_pcOut->m_eKind = KR_DS_RateNode::Kind::Place;
      p_pcOut->m_sName = m_sBound;
      return true;
    }
    // As the simulator's compiler: a constant first, then the time, then a place.
    const KR_DS_RateReader::NameKind l_eKind = m_fKinds ? m_fKinds(l_sName) : KR_DS_RateReader::NameKind::None;
    p_pcOut->m_sName = l_sName;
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
    const size_t l_nArgs = p_cNode.m_acArgs.size();
    const std::string l_sName = Original(p_cNode.m_sName);
    if (p_nWant != size_t(-1) && l_nArgs != p_nWant)
      return Fail(wxString::FromUTF8(l_sName) + wxString::Format(wxT(" takes %zu argument%s, not %zu"), p_nWant,
                                                                 p_nWant == 1 ? wxT("") : wxT("s"), l_nArgs));
    if (p_nWant == size_t(-1) && l_nArgs == 0) return Fail(wxString::FromUTF8(l_sName) + wxT(" needs at least one argument"));
    p_pvOut->resize(l_nArgs);
    for (size_t l_n = 0; l_n < l_nArgs; ++l_n)
      if (!Convert(p_cNode.m_acArgs[l_n], &(*p_pvOut)[l_n])) return false;
    return true;
  }

  // The weight of a pre-place as a tree; weights are read without pre-places, as the simulator
  // compiles them.
  bool Weight(const KR_DS_RateReader::PrePlace& p_rPre, KR_DS_RateNode* p_pcOut) {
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
    KR_DS_RateNode l_cPlace;
    l_cPlace.m_eKind = KR_DS_RateNode::Kind::Place;
    l_cPlace.m_sName = p_rPre.m_sName.utf8_string();
    return l_cPlace;
  }

  // The product of the kinetic pre-places, each raised to its weight (a counted place, in a
  // mass action, by its binomial coefficient instead), after the first factor when one is
  // given; 1 without any factor.
  bool KineticProduct(const KR_DS_RateNode* p_pcFirst, bool p_bCounts, KR_DS_RateNode* p_pcOut) {
    bool l_bEmpty = !p_pcFirst;
    KR_DS_RateNode l_cProduct = p_pcFirst ? *p_pcFirst : KR_DS_RateNode::Number(1);
    for (const KR_DS_RateReader::PrePlace& l_rPre : *m_pvPrePlaces) {
      if (!l_rPre.m_bKinetic) continue;
      KR_DS_RateNode l_cWeight;
      if (!Weight(l_rPre, &l_cWeight)) return false;
      KR_DS_RateNode l_cFactor = PlaceNode(l_rPre);
      if (p_bCounts && l_rPre.m_bCounted) {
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
    if (krsim::engine::IsFiringWrapper(l_sName)) return Fail(l_sShown + wxT("(...) is only allowed as the whole text"));
    for (const char* l_pchBad : kUnsupported)
      if (l_sName == l_pchBad) return Fail(l_sShown + wxT("(...) is not supported by the simulator"));
    std::vector<KR_DS_RateNode> l_vArgs;
    static const std::vector<KR_DS_RateReader::PrePlace> s_vNone;
    const std::vector<KR_DS_RateReader::PrePlace>& l_rPre = m_pvPrePlaces ? *m_pvPrePlaces : s_vNone;
    if (l_sName == "MassAction" || l_sName == "BioMassAction") {
      if (!Arguments(p_cNode, 1, &l_vArgs)) return false;
      if (!m_pvPrePlaces) {
        *p_pcOut = std::move(l_vArgs[0]);
        return true;
      }
      return KineticProduct(&l_vArgs[0], true, p_pcOut);
    }
    if (l_sName == "LevelInterpretation" || l_sName == "BioLevelInterpretation") {
      if (!Arguments(p_cNode, 2, &l_vArgs)) return false;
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
      KR_DS_RateNode l_cProduct;
      if (!KineticProduct(nullptr, false, &l_cProduct)) return false;
      // v*P/(km+P), with P = 1 for a transition without pre-places.
      KR_DS_RateNode l_cTop = l_cProduct.IsNumber(1) ? l_vArgs[0] : KR_DS_RateNode::Binary(ExprOp::Mul, l_vArgs[0], l_cProduct);
      *p_pcOut = KR_DS_RateNode::Binary(ExprOp::Div, std::move(l_cTop),
                                        KR_DS_RateNode::Binary(ExprOp::Add, l_vArgs[1], std::move(l_cProduct)));
      return true;
    }
    if (l_sName == "Summation" || l_sName == "Product") {
      if (p_cNode.m_acArgs.size() != 1) return Arguments(p_cNode, 1, &l_vArgs);
      const ExprNode& l_cArg = p_cNode.m_acArgs[0];
      // Inside another expansion _PrePlaces stands for that one's place already.
      if (!Mentions(l_cArg, "_PrePlaces") || !m_sBound.empty() || m_bOne) return Convert(l_cArg, p_pcOut);
      if (l_rPre.empty()) {
        // Without pre-places the simulator reads the argument with 1 in their place.
        Conversion l_cOne(m_fKinds, m_mStandIns, m_pvPrePlaces);
        l_cOne.m_bOne = true;
        if (!l_cOne.Convert(l_cArg, p_pcOut)) return Fail(l_cOne.Reason());
        return true;
      }
      const ExprOp l_eJoin = l_sName == "Summation" ? ExprOp::Add : ExprOp::Mul;
      const std::string l_sOuter = m_sBound;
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
      const std::string l_sPlace = l_cArg.m_eKind == ExprNode::Kind::Name ? Original(l_cArg.m_sName) : std::string();
      for (const KR_DS_RateReader::PrePlace& l_rPlace : l_rPre)
        if (!l_sPlace.empty() && l_rPlace.m_sName.utf8_string() == l_sPlace) return Weight(l_rPlace, p_pcOut);
      if (l_sPlace.empty() || !m_fKinds || m_fKinds(l_sPlace) != KR_DS_RateReader::NameKind::Place)
        return Fail(wxT("Multiplicity needs a place"));
      *p_pcOut = KR_DS_RateNode::Number(0);  // not a pre-place: no arc, weight 0
      return true;
    }
    if (l_sName == "linlog" || l_sName == "nlinlog") {
      if (!Arguments(p_cNode, 1, &l_vArgs)) return false;
      *p_pcOut = l_sName == "linlog" ? std::move(l_vArgs[0])
                                     : KR_DS_RateNode::Call("max", {std::move(l_vArgs[0]), KR_DS_RateNode::Number(0)});
      return true;
    }
    const std::string l_sLower = Lower(l_sName);
    for (const char* l_pchName : kOneArgument)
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
      KR_DS_RateNode l_cNot;
      l_cNot.m_eKind = KR_DS_RateNode::Kind::Unary;
      l_cNot.m_eOp = ExprOp::Not;
      l_cNot.m_vArgs = std::move(l_vArgs);
      *p_pcOut = std::move(l_cNot);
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
      for (size_t l_n = 1; l_n < l_vArgs.size(); ++l_n)
        *p_pcOut = KR_DS_RateNode::Binary(l_eJoin, std::move(*p_pcOut), std::move(l_vArgs[l_n]));
      return true;
    }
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
};

}  // namespace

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
  auto l_it = std::find_if(p_pvPrePlaces->begin(), p_pvPrePlaces->end(),
                           [&](const PrePlace& p_rPre) { return p_rPre.m_sName == p_sPlace; });
  if (l_it == p_pvPrePlaces->end()) {
    p_pvPrePlaces->push_back({p_sPlace, p_sWeight, false, p_bCounted, false});
    l_it = p_pvPrePlaces->end() - 1;
  }
  PrePlace& l_rPre = *l_it;
  if (p_sClass == KR_DS_EDGE) {
    double l_dOld = 0, l_dNew = 0;
    if (!l_rPre.m_bStandard)
      l_rPre.m_sWeight = p_sWeight;
    else if (l_rPre.m_sWeight.ToCDouble(&l_dOld) && p_sWeight.ToCDouble(&l_dNew))
      l_rPre.m_sWeight = KR_DS_ContinuousPlaceFormula::FormatNumber(l_dOld + l_dNew);
    else
      l_rPre.m_sWeight = wxT("(") + l_rPre.m_sWeight + wxT(")+(") + p_sWeight + wxT(")");
    l_rPre.m_bStandard = l_rPre.m_bKinetic = true;
  } else if (p_sClass == KR_DS_READ_EDGE) {
    if (!l_rPre.m_bStandard) l_rPre.m_sWeight = p_sWeight;
    l_rPre.m_bKinetic = true;
  } else if (!l_rPre.m_bKinetic) {
    l_rPre.m_sWeight = p_sWeight;
  }
}

std::vector<KR_DS_RateReader::PrePlace> KR_DS_RateReader::PrePlacesOf(KR_DS_Node* p_pcTransition) {
  std::vector<PrePlace> l_vPrePlaces;
  if (!p_pcTransition) return l_vPrePlaces;
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    if (!l_pcSource) continue;
    KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity"));
    AddArc(&l_vPrePlaces, kr_formula::NameOf(l_pcSource), l_pcEdge->GetEdgeclass() ? l_pcEdge->GetEdgeclass()->GetName() : wxString(),
           l_pcWeight ? l_pcWeight->GetValueString() : wxString(wxT("1")), false);
  }
  return l_vPrePlaces;
}

KR_DS_RateReader KR_DS_RateReader::OfNet(KR_DS_Graph* p_pcGraph, NameKinds p_fKinds) {
  KR_DS_RateReader l_cReader(std::move(p_fKinds));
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
  if (ReadText(p_sRate, p_vPrePlaces, p_pcRoot, p_psReason)) return true;
  if (!m_pcGraph) return false;
  // A function the net declares is written out, as the simulation's loader writes it out; the
  // constants then stand as their values.
  const wxString l_sSimulated = AsSimulated(m_pcGraph, p_sRate);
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
  if (l_cRoot.m_eKind == ExprNode::Kind::Call && krsim::engine::IsFiringWrapper(l_cRoot.m_sName)) {
    *p_psReason = wxString::FromUTF8(l_cRoot.m_sName) + wxT("(...) describes a firing, not a rate");
    return false;
  }
  std::stable_sort(p_vPrePlaces.begin(), p_vPrePlaces.end(),
                   [](const PrePlace& p_a, const PrePlace& p_b) { return p_a.m_sName.utf8_string() < p_b.m_sName.utf8_string(); });
  Conversion l_cConversion(m_fKinds, l_mStandIns, &p_vPrePlaces);
  if (!l_cConversion.Convert(l_cRoot, p_pcRoot)) {
    *p_psReason = l_cConversion.Reason();
    return false;
  }
  return true;
}

namespace {

// How tightly an operator binds in a language, and on which side a chain of it groups.
enum class Groups { Left, Right, Neither };
struct Binding {
  int m_nLevel;
  Groups m_eGroups;
};

const int kAtom = KR_DS_RateWriter::kOperandLevel;

Binding BindingOf(KR_DS_RateWriter::Language p_eLanguage, ExprOp p_eOp) {
  using Language = KR_DS_RateWriter::Language;
  switch (p_eLanguage) {
    case Language::Rates:
      // The simulator's own order: loosest + -, then * / %, ^, > >=, < <=, = !=, &, |.
      switch (p_eOp) {
        case ExprOp::Add: case ExprOp::Sub: return {1, Groups::Left};
        case ExprOp::Mul: case ExprOp::Div: case ExprOp::Mod: return {2, Groups::Left};
        case ExprOp::Pow: return {3, Groups::Right};
        case ExprOp::Gt: case ExprOp::Ge: return {4, Groups::Neither};
        case ExprOp::Lt: case ExprOp::Le: return {5, Groups::Neither};
        case ExprOp::Eq: case ExprOp::Ne: return {6, Groups::Neither};
        case ExprOp::And: return {7, Groups::Left};
        case ExprOp::Or: return {8, Groups::Left};
        default: return {10, Groups::Neither};
      }
    case Language::Octave:
      switch (p_eOp) {
        case ExprOp::Or: return {1, Groups::Left};
        case ExprOp::And: return {2, Groups::Left};
        case ExprOp::Add: case ExprOp::Sub: return {4, Groups::Left};
        case ExprOp::Mul: case ExprOp::Div: return {5, Groups::Left};
        case ExprOp::Neg: case ExprOp::Not: return {6, Groups::Neither};
        // Octave and Matlab group a chain of ^ from the left.
        case ExprOp::Pow: return {7, Groups::Left};
        case ExprOp::Mod: return {kAtom, Groups::Neither};
        default: return {3, Groups::Neither};
      }
    case Language::Modelica:
      switch (p_eOp) {
        case ExprOp::Or: return {1, Groups::Left};
        case ExprOp::And: return {2, Groups::Left};
        case ExprOp::Not: return {3, Groups::Neither};
        case ExprOp::Add: case ExprOp::Sub: return {5, Groups::Left};
        case ExprOp::Mul: case ExprOp::Div: return {6, Groups::Left};
        case ExprOp::Pow: return {7, Groups::Neither};
        // A negation stands at the head of a sum and takes the product after it.
        case ExprOp::Neg: return {5, Groups::Neither};
        case ExprOp::Mod: return {kAtom, Groups::Neither};
        default: return {4, Groups::Neither};
      }
  }
  return {kAtom, Groups::Neither};
}

bool IsComparison(ExprOp p_eOp) {
  return p_eOp == ExprOp::Gt || p_eOp == ExprOp::Ge || p_eOp == ExprOp::Lt || p_eOp == ExprOp::Le ||
         p_eOp == ExprOp::Eq || p_eOp == ExprOp::Ne;
}

// Whether the node gives a truth value: a comparison, a conjunction, a disjunction or a not.
bool IsTruth(const KR_DS_RateNode& p_rNode) {
  return (p_rNode.m_eKind == KR_DS_RateNode::Kind::Binary &&
          (IsComparison(p_rNode.m_eOp) || p_rNode.m_eOp == ExprOp::And || p_rNode.m_eOp == ExprOp::Or)) ||
         (p_rNode.m_eKind == KR_DS_RateNode::Kind::Unary && p_rNode.m_eOp == ExprOp::Not);
}

}  // namespace

int KR_DS_RateWriter::Level(Language p_eLanguage, ExprOp p_eOp) { return BindingOf(p_eLanguage, p_eOp).m_nLevel; }

const wxChar* KR_DS_RateWriter::OperatorText(Language p_eLanguage, ExprOp p_eOp) {
  const bool l_bRates = p_eLanguage == Language::Rates;
  const bool l_bModelica = p_eLanguage == Language::Modelica;
  switch (p_eOp) {
    case ExprOp::Add: return wxT("+");
    case ExprOp::Sub: case ExprOp::Neg: return wxT("-");
    case ExprOp::Mul: return wxT("*");
    case ExprOp::Div: return wxT("/");
    case ExprOp::Mod: return wxT("%");
    case ExprOp::Pow: return wxT("^");
    case ExprOp::Gt: return wxT(">");
    case ExprOp::Ge: return wxT(">=");
    case ExprOp::Lt: return wxT("<");
    case ExprOp::Le: return wxT("<=");
    case ExprOp::Eq: return wxT("==");
    case ExprOp::Ne: return l_bRates ? wxT("!=") : wxT("~=");
    case ExprOp::And: return l_bModelica ? wxT(" and ") : wxT("&");
    case ExprOp::Or: return l_bModelica ? wxT(" or ") : wxT("|");
    case ExprOp::Not: return l_bRates ? wxT("!") : l_bModelica ? wxT("not ") : wxT("~");
    case ExprOp::Plus: return wxT("+");
  }
  return wxT("");
}

KR_DS_RateWriter::KR_DS_RateWriter(Language p_eLanguage, const wxString& p_sLanguage, NamePrinter p_fNames)
    : m_eLanguage(p_eLanguage), m_sLanguage(p_sLanguage), m_fNames(std::move(p_fNames)) {}

void KR_DS_RateWriter::SetInterval(double p_dStart, double p_dEnd) {
  m_bInterval = true;
  m_dStart = p_dStart;
  m_dEnd = p_dEnd;
}

const std::vector<std::pair<wxString, wxString>>& KR_DS_RateWriter::OctaveHelpers() {
  // The simulator's binomial coefficient of two reals, 0 outside 0 <= k <= n.
  static const std::vector<std::pair<wxString, wxString>> s_vHelpers = {
      {wxT("binomial"), wxT("binomial = @(n, k) (k >= 0 & k <= n) .* exp (gammaln (max (n, 0) + 1) - gammaln (max (k, 0) ")
                        wxT("+ 1) - gammaln (max (n - k, 0) + 1));")}};
  return s_vHelpers;
}

std::vector<wxString> KR_DS_RateWriter::CalledNames(Language p_eLanguage) {
  std::vector<wxString> l_vNames;
  for (const char* l_pchName : kOneArgument)
    if (std::string(l_pchName) != "sqr") l_vNames.push_back(wxString::FromAscii(l_pchName));
  for (const wxChar* l_pchName : {wxT("min"), wxT("max")}) l_vNames.push_back(l_pchName);
  if (p_eLanguage != Language::Rates) l_vNames.push_back(wxT("rem"));
  if (p_eLanguage == Language::Octave) {
    for (const wxChar* l_pchName : {wxT("Inf"), wxT("NaN")}) l_vNames.push_back(l_pchName);
    for (const auto& l_rHelper : OctaveHelpers()) l_vNames.push_back(l_rHelper.first);
  }
  return l_vNames;
}

bool KR_DS_RateWriter::Lacks(const wxString& p_sWhat, wxString* p_psReason) const {
  *p_psReason = wxT("it ") + p_sWhat + wxT(", which ") + m_sLanguage + wxT(" does not have");
  return false;
}

bool KR_DS_RateWriter::Write(const KR_DS_RateNode& p_rRoot, wxString* p_psText, wxString* p_psReason) const {
  int l_nLevel = kAtom;
  return Text(p_rRoot, false, p_psText, &l_nLevel, p_psReason);
}

bool KR_DS_RateWriter::Text(const KR_DS_RateNode& p_rNode, bool p_bTruth, wxString* p_psText, int* p_pnLevel,
                            wxString* p_psReason) const {
  const bool l_bModelica = m_eLanguage == Language::Modelica;
  const bool l_bOctave = m_eLanguage == Language::Octave;
  *p_pnLevel = kAtom;
  // Modelica tells truth values from numbers: each is turned into the other where the other is
  // asked for.
  if (l_bModelica && p_bTruth != IsTruth(p_rNode)) {
    wxString l_sText;
    int l_nLevel = kAtom;
    if (!Text(p_rNode, !p_bTruth, &l_sText, &l_nLevel, p_psReason)) return false;
    *p_psText = p_bTruth ? wxT("(abs(") + l_sText + wxT(") > 0)") : wxT("(if ") + l_sText + wxT(" then 1 else 0)");
    return true;
  }
  auto l_fOperand = [&](const KR_DS_RateNode& p_rOperand, bool p_bTruthOperand, int p_nLevel, bool p_bBracketEqual,
                        wxString* p_psOut, bool p_bAlso = false) {
    int l_nLevel = kAtom;
    if (!Text(p_rOperand, p_bTruthOperand, p_psOut, &l_nLevel, p_psReason)) return false;
    // A negation or not under another operator is bracketed in every language: "a--b" would be
    // a decrement to Octave.
    const bool l_bPrefix = p_rOperand.m_eKind == KR_DS_RateNode::Kind::Unary ||
                           (p_rOperand.m_eKind == KR_DS_RateNode::Kind::Number && p_rOperand.m_dValue < 0);
    if (p_bAlso || l_bPrefix || l_nLevel < p_nLevel || (p_bBracketEqual && l_nLevel == p_nLevel))
      *p_psOut = wxT("(") + *p_psOut + wxT(")");
    return true;
  };
  // The rate language binds its comparisons and logic tighter than its arithmetic: an operand is
  // bracketed also where the common order (Octave's, ^ grouping from the right) would read it
  // otherwise, so that the text means the same to a reader as to the simulator.
  auto l_fCommonly = [&](ExprOp p_eParent, const KR_DS_RateNode& p_rOperand, bool p_bLeft) {
    if (m_eLanguage != Language::Rates || p_rOperand.m_eKind != KR_DS_RateNode::Kind::Binary) return false;
    const auto l_fCommon = [](ExprOp p_eOp) {
      Binding l_cBinding = BindingOf(Language::Octave, p_eOp);
      if (p_eOp == ExprOp::Pow) l_cBinding.m_eGroups = Groups::Right;
      return l_cBinding;
    };
    const Binding l_cParent = l_fCommon(p_eParent), l_cOperand = l_fCommon(p_rOperand.m_eOp);
    return l_cOperand.m_nLevel < l_cParent.m_nLevel ||
           (l_cOperand.m_nLevel == l_cParent.m_nLevel && l_cParent.m_eGroups != (p_bLeft ? Groups::Left : Groups::Right));
  };
  auto l_fCall = [&](const wxString& p_sName, const std::vector<KR_DS_RateNode>& p_vArgs, bool p_bTruthArgs) {
    wxString l_sText = p_sName + wxT("(");
    for (size_t l_n = 0; l_n < p_vArgs.size(); ++l_n) {
      wxString l_sArg;
      int l_nLevel = kAtom;
      if (!Text(p_vArgs[l_n], p_bTruthArgs, &l_sArg, &l_nLevel, p_psReason)) return false;
      l_sText += (l_n ? wxT(",") : wxT("")) + l_sArg;
    }
    *p_psText = l_sText + wxT(")");
    return true;
  };
  switch (p_rNode.m_eKind) {
    case KR_DS_RateNode::Kind::Number: {
      const double l_d = p_rNode.m_dValue;
      if (std::isnan(l_d) || std::isinf(l_d)) {
        const bool l_bNaN = std::isnan(l_d);
        if (l_bModelica) return Lacks(l_bNaN ? wxT("reads the value nan") : wxT("reads the value inf"), p_psReason);
        *p_psText = l_bOctave ? (l_bNaN ? wxT("NaN") : wxT("Inf")) : (l_bNaN ? wxT("nan") : wxT("inf"));
        if (!l_bNaN && l_d < 0) *p_psText = wxT("-") + *p_psText;
      } else {
        *p_psText = KR_DS_ContinuousPlaceFormula::FormatNumber(l_d);
      }
      return true;
    }
    case KR_DS_RateNode::Kind::Place:
    case KR_DS_RateNode::Kind::Value: *p_psText = m_fNames(p_rNode); return true;
    case KR_DS_RateNode::Kind::Time:
      *p_psText = l_bOctave ? wxT("t") : wxT("time");
      return true;
    case KR_DS_RateNode::Kind::Start:
    case KR_DS_RateNode::Kind::End: {
      const bool l_bStart = p_rNode.m_eKind == KR_DS_RateNode::Kind::Start;
      if (m_bInterval) {
        *p_psText = KR_DS_ContinuousPlaceFormula::FormatNumber(l_bStart ? m_dStart : m_dEnd);
        return true;
      }
      if (m_eLanguage != Language::Rates)
        return Lacks(wxString(wxT("reads ")) + (l_bStart ? wxT("_SimStart, the simulation's start,")
                                                         : wxT("_SimEnd, the simulation's end,")),
                     p_psReason);
      *p_psText = l_bStart ? wxT("_SimStart") : wxT("_SimEnd");
      return true;
    }
    case KR_DS_RateNode::Kind::Unary: {
      const Binding l_cBinding = m_eLanguage == Language::Rates ? Binding{9, Groups::Neither}
                                                                 : BindingOf(m_eLanguage, p_rNode.m_eOp);
      const bool l_bNot = p_rNode.m_eOp == ExprOp::Not;
      wxString l_sOperand;
      const int l_nOperandLevel = l_bModelica && !l_bNot ? 6 : l_cBinding.m_nLevel;
      if (!l_fOperand(p_rNode.m_vArgs.at(0), l_bNot, l_nOperandLevel, false, &l_sOperand)) return false;
      *p_psText = OperatorText(m_eLanguage, p_rNode.m_eOp) + l_sOperand;
      *p_pnLevel = l_cBinding.m_nLevel;
      return true;
    }
    case KR_DS_RateNode::Kind::Binary: {
      const ExprOp l_eOp = p_rNode.m_eOp;
      const KR_DS_RateNode& a = p_rNode.m_vArgs.at(0);
      const KR_DS_RateNode& b = p_rNode.m_vArgs.at(1);
      if (l_eOp == ExprOp::Mod && m_eLanguage != Language::Rates) {
        // The simulator's remainder keeps the sign of the dividend, as rem does.
        return l_fCall(wxT("rem"), p_rNode.m_vArgs, false);
      }
      // Modelica compares Real values for equality only inside functions.
      if (l_bModelica && (l_eOp == ExprOp::Eq || l_eOp == ExprOp::Ne)) {
        const bool l_bEq = l_eOp == ExprOp::Eq;
        KR_DS_RateNode l_cFirst = KR_DS_RateNode::Binary(l_bEq ? ExprOp::Ge : ExprOp::Lt, a, b);
        KR_DS_RateNode l_cSecond = KR_DS_RateNode::Binary(l_bEq ? ExprOp::Le : ExprOp::Gt, a, b);
        return Text(KR_DS_RateNode::Binary(l_bEq ? ExprOp::And : ExprOp::Or, std::move(l_cFirst), std::move(l_cSecond)),
                    true, p_psText, p_pnLevel, p_psReason);
      }
      const Binding l_cBinding = BindingOf(m_eLanguage, l_eOp);
      const bool l_bLogic = l_eOp == ExprOp::And || l_eOp == ExprOp::Or;
      wxString l_sLeft, l_sRight;
      if (!l_fOperand(a, l_bLogic, l_cBinding.m_nLevel, l_cBinding.m_eGroups != Groups::Left, &l_sLeft,
                      l_fCommonly(l_eOp, a, true)) ||
          !l_fOperand(b, l_bLogic, l_cBinding.m_nLevel, l_cBinding.m_eGroups != Groups::Right, &l_sRight,
                      l_fCommonly(l_eOp, b, false)))
        return false;
      *p_psText = l_sLeft + OperatorText(m_eLanguage, l_eOp) + l_sRight;
      *p_pnLevel = l_cBinding.m_nLevel;
      return true;
    }
    case KR_DS_RateNode::Kind::Call: {
      const std::string& l_sName = p_rNode.m_sName;
      const wxString l_sShown = wxString::FromUTF8(l_sName);
      if (l_sName == "sqr" && m_eLanguage != Language::Rates)
        return Text(KR_DS_RateNode::Binary(ExprOp::Pow, p_rNode.m_vArgs.at(0), KR_DS_RateNode::Number(2)), p_bTruth,
                    p_psText, p_pnLevel, p_psReason);
      if ((l_sName == "min" || l_sName == "max") && m_eLanguage != Language::Rates) {
        // Both languages take two arguments at a time.
        if (p_rNode.m_vArgs.size() == 1) return Text(p_rNode.m_vArgs[0], p_bTruth, p_psText, p_pnLevel, p_psReason);
        KR_DS_RateNode l_cPair = KR_DS_RateNode::Call(l_sName, {p_rNode.m_vArgs[0], p_rNode.m_vArgs[1]});
        for (size_t l_n = 2; l_n < p_rNode.m_vArgs.size(); ++l_n)
          l_cPair = KR_DS_RateNode::Call(l_sName, {std::move(l_cPair), p_rNode.m_vArgs[l_n]});
        if (p_rNode.m_vArgs.size() > 2) return Text(l_cPair, p_bTruth, p_psText, p_pnLevel, p_psReason);
      }
      if (l_sName == "binomial" && l_bModelica) return Lacks(wxT("calls the binomial coefficient"), p_psReason);
      if (l_sName == "LigandBindingPotential" && m_eLanguage != Language::Rates)
        return Lacks(wxT("calls LigandBindingPotential of an argument that is no whole number"), p_psReason);
      return l_fCall(l_sShown, p_rNode.m_vArgs, false);
    }
  }
  *p_psReason = wxT("it holds an expression that cannot be written");
  return false;
}
