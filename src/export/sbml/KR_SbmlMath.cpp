/*
 * Turns a parsed rate into a libSBML formula tree by walking its nodes recursively. Number and
 * Truth call each other: Number hands comparisons and logic to Truth and wraps the answer in a
 * piecewise, while Truth hands plain values to Number and compares them with 0. A form the level
 * cannot express ends the walk with a null tree and a reason, which callers pass upward unchanged.
 * Trees are owned by unique pointers, so a subtree used more than once is deep-copied before its
 * original is moved into a parent.
 */
#include "export/sbml/KR_SbmlMath.h"

#include <sbml/math/ASTNode.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kr_ds/formulas/KR_DS_RateReader.h"

LIBSBML_CPP_NAMESPACE_USE

using krsim::engine::ExprOp;

namespace {

typedef KR_SbmlMath::Tree Tree;

// Each child is released into the parent, which owns it from then on through addChild. No child
// may be null.
Tree Node(ASTNodeType_t p_eType, std::vector<Tree> p_vChildren = {}) {
  Tree l_cNode(new ASTNode(p_eType));
  for (Tree& l_cChild : p_vChildren) l_cNode->addChild(l_cChild.release());
  return l_cNode;
}

// Whole numbers below 2147483647 in size become integer nodes, so 2.0 is written as 2; the bound
// keeps the cast within a 32-bit long. Fractions, larger values, infinities and nan stay real
// nodes.
Tree Value(double p_dValue) {
  if (std::isfinite(p_dValue) && p_dValue == std::floor(p_dValue) && std::fabs(p_dValue) < 2147483647.0) {
    Tree l_cNode(new ASTNode(AST_INTEGER));
    l_cNode->setValue(long(p_dValue));
    return l_cNode;
  }
  Tree l_cNode(new ASTNode(AST_REAL));
  l_cNode->setValue(p_dValue);
  return l_cNode;
}

Tree Copy(const Tree& p_cNode) { return Tree(p_cNode->deepCopy()); }

// piecewise(value, condition, otherwise).
Tree Piecewise(Tree p_cValue, Tree p_cCondition, Tree p_cOtherwise) {
  std::vector<Tree> l_vParts;
  l_vParts.push_back(std::move(p_cValue));
  l_vParts.push_back(std::move(p_cCondition));
  l_vParts.push_back(std::move(p_cOtherwise));
  return Node(AST_FUNCTION_PIECEWISE, std::move(l_vParts));
}

// The vector is filled by push_back because an initializer list can only copy its elements, and a
// Tree can only be moved.
Tree Pair(ASTNodeType_t p_eType, Tree p_cFirst, Tree p_cSecond) {
  std::vector<Tree> l_vChildren;
  l_vChildren.push_back(std::move(p_cFirst));
  l_vChildren.push_back(std::move(p_cSecond));
  return Node(p_eType, std::move(l_vChildren));
}

Tree One(ASTNodeType_t p_eType, Tree p_cChild) {
  std::vector<Tree> l_vChildren;
  l_vChildren.push_back(std::move(p_cChild));
  return Node(p_eType, std::move(l_vChildren));
}

struct FunctionType {
  const char* m_pchName;
  ASTNodeType_t m_eType;
};
// Functions of one argument that have a node type of their own. The rate's "log" is the natural
// logarithm, hence AST_FUNCTION_LN; log10 is built in Number with an explicit base.
const FunctionType kFunctions[] = {
    {"abs", AST_FUNCTION_ABS},     {"acos", AST_FUNCTION_ARCCOS}, {"asin", AST_FUNCTION_ARCSIN},
    {"atan", AST_FUNCTION_ARCTAN}, {"ceil", AST_FUNCTION_CEILING}, {"cos", AST_FUNCTION_COS},
    {"exp", AST_FUNCTION_EXP},     {"floor", AST_FUNCTION_FLOOR}, {"log", AST_FUNCTION_LN},
    {"sin", AST_FUNCTION_SIN},     {"tan", AST_FUNCTION_TAN}};

ASTNodeType_t RelationOf(ExprOp p_eOp) {
  switch (p_eOp) {
    case ExprOp::Gt: return AST_RELATIONAL_GT;
    case ExprOp::Ge: return AST_RELATIONAL_GEQ;
    case ExprOp::Lt: return AST_RELATIONAL_LT;
    case ExprOp::Le: return AST_RELATIONAL_LEQ;
    case ExprOp::Eq: return AST_RELATIONAL_EQ;
    case ExprOp::Ne: return AST_RELATIONAL_NEQ;
    case ExprOp::And: return AST_LOGICAL_AND;
    case ExprOp::Or: return AST_LOGICAL_OR;
    default: return AST_UNKNOWN;
  }
}

}  // namespace

KR_SbmlMath::KR_SbmlMath(unsigned p_nLevel, Ids p_fIds) : m_nLevel(p_nLevel), m_fIds(std::move(p_fIds)) {}

// Overwrites the reason. The text passed in must be a verb phrase, as it is set between "it" and
// "which SBML Level ... does not have".
bool KR_SbmlMath::Lacks(const wxString& p_sWhat, wxString* p_psReason) const {
  *p_psReason = wxT("it ") + p_sWhat + wxString::Format(wxT(", which SBML Level %u does not have"), m_nLevel);
  return false;
}

Tree KR_SbmlMath::HeldAtZero(Tree p_cLaw) {
  // The condition takes its copy before the law is moved into the piecewise; in the other order
  // there would be nothing left to copy. A law of 3 stays 3, one of -2 gives 0.
  Tree l_cAbove = Pair(AST_RELATIONAL_GT, Copy(p_cLaw), Value(0));
  return Piecewise(std::move(p_cLaw), std::move(l_cAbove), Value(0));
}

Tree KR_SbmlMath::Where(Tree p_cLaw, Tree p_cCondition) {
  return Piecewise(std::move(p_cLaw), std::move(p_cCondition), Value(0));
}

// Null stands for "no condition yet", so a caller can start with an empty Tree and add conditions
// in a loop.
Tree KR_SbmlMath::And(Tree p_cFirst, Tree p_cSecond) {
  if (!p_cFirst) return p_cSecond;
  if (!p_cSecond) return p_cFirst;
  // A first operand that is already a conjunction takes the second as a further child, so adding c
  // to (a and b) gives one node with three children, not a nested pair.
  if (p_cFirst->getType() == AST_LOGICAL_AND) {
    p_cFirst->addChild(p_cSecond.release());
    return p_cFirst;
  }
  return Pair(AST_LOGICAL_AND, std::move(p_cFirst), std::move(p_cSecond));
}

Tree KR_SbmlMath::Truth(const KR_DS_RateNode& p_rNode, wxString* p_psReason) const {
  if (m_nLevel < 2) {
    Lacks(wxT("compares values or tells true from false"), p_psReason);
    return nullptr;
  }
  // A plain number n is true as n != 0. Number does not come back here for such a node, so the two
  // methods do not call each other endlessly.
  if (!p_rNode.IsTruth()) {
    Tree l_cValue = Number(p_rNode, p_psReason);
    return l_cValue ? Pair(AST_RELATIONAL_NEQ, std::move(l_cValue), Value(0)) : nullptr;
  }
  if (p_rNode.m_eKind == KR_DS_RateNode::Kind::Unary) {
    Tree l_cOperand = Truth(p_rNode.m_vArgs.at(0), p_psReason);
    return l_cOperand ? One(AST_LOGICAL_NOT, std::move(l_cOperand)) : nullptr;
  }
  // And and Or take their operands as truths, comparisons take theirs as numbers. In (a > b) == (c
  // > d) both sides therefore become piecewise values of 1 or 0 before they are compared.
  const bool l_bLogic = p_rNode.m_eOp == ExprOp::And || p_rNode.m_eOp == ExprOp::Or;
  Tree l_cLeft = l_bLogic ? Truth(p_rNode.m_vArgs.at(0), p_psReason) : Number(p_rNode.m_vArgs.at(0), p_psReason);
  if (!l_cLeft) return nullptr;
  Tree l_cRight = l_bLogic ? Truth(p_rNode.m_vArgs.at(1), p_psReason) : Number(p_rNode.m_vArgs.at(1), p_psReason);
  if (!l_cRight) return nullptr;
  return Pair(RelationOf(p_rNode.m_eOp), std::move(l_cLeft), std::move(l_cRight));
}

Tree KR_SbmlMath::Number(const KR_DS_RateNode& p_rNode, wxString* p_psReason) const {
  const bool l_bLevel1 = m_nLevel < 2;
  auto l_fLacks = [&](const wxChar* p_pchWhat) {
    Lacks(p_pchWhat, p_psReason);
    return Tree();
  };
  // Stops at the first argument without a form, so the reason given is that argument's. The output
  // then ends in a null tree and must be dropped.
  auto l_fArgs = [&](std::vector<Tree>* p_pvOut) {
    for (const KR_DS_RateNode& l_rArg : p_rNode.m_vArgs) {
      p_pvOut->push_back(Number(l_rArg, p_psReason));
      if (!p_pvOut->back()) return false;
    }
    return true;
  };
  switch (p_rNode.m_eKind) {
    case KR_DS_RateNode::Kind::Number:
      // Only Level 1 refuses infinities and nan; from Level 2 on they pass through Value as real
      // nodes.
      if (l_bLevel1 && !std::isfinite(p_rNode.m_dValue))
        return l_fLacks(std::isnan(p_rNode.m_dValue) ? wxT("reads the value nan") : wxT("reads the value inf"));
      return Value(p_rNode.m_dValue);
    case KR_DS_RateNode::Kind::Place:
    case KR_DS_RateNode::Kind::Value: {
      Tree l_cName(new ASTNode(AST_NAME));
      l_cName->setName(m_fIds(p_rNode).c_str());
      return l_cName;
    }
    case KR_DS_RateNode::Kind::Time: {
      if (l_bLevel1) return l_fLacks(wxT("reads the time"));
      Tree l_cTime(new ASTNode(AST_NAME_TIME));
      l_cTime->setName("time");
      return l_cTime;
    }
    case KR_DS_RateNode::Kind::Start: return l_fLacks(wxT("reads _SimStart, the simulation's start,"));
    case KR_DS_RateNode::Kind::End: return l_fLacks(wxT("reads _SimEnd, the simulation's end,"));
    case KR_DS_RateNode::Kind::Unary: {
      // Leaves the switch for the end of the method, where a truth is read as 1 or 0. Comparisons,
      // And and Or leave the same way below.
      if (p_rNode.m_eOp == ExprOp::Not) break;
      Tree l_cOperand = Number(p_rNode.m_vArgs.at(0), p_psReason);
      return l_cOperand ? One(AST_MINUS, std::move(l_cOperand)) : nullptr;
    }
    case KR_DS_RateNode::Kind::Binary: {
      if (p_rNode.IsTruth()) break;
      std::vector<Tree> l_vArgs;
      if (!l_fArgs(&l_vArgs)) return nullptr;
      switch (p_rNode.m_eOp) {
        case ExprOp::Add: return Pair(AST_PLUS, std::move(l_vArgs[0]), std::move(l_vArgs[1]));
        case ExprOp::Sub: return Pair(AST_MINUS, std::move(l_vArgs[0]), std::move(l_vArgs[1]));
        case ExprOp::Mul: return Pair(AST_TIMES, std::move(l_vArgs[0]), std::move(l_vArgs[1]));
        case ExprOp::Div: return Pair(AST_DIVIDE, std::move(l_vArgs[0]), std::move(l_vArgs[1]));
        case ExprOp::Pow: return Pair(AST_POWER, std::move(l_vArgs[0]), std::move(l_vArgs[1]));
        case ExprOp::Mod: {
          if (l_bLevel1) return l_fLacks(wxT("takes a remainder"));
          // The remainder keeps the dividend's sign: a - b*q, q = a/b rounded toward 0.
          Tree l_cQuotient = Pair(AST_DIVIDE, Copy(l_vArgs[0]), Copy(l_vArgs[1]));
          // For a = -7 and b = 3 the quotient is -2.33, which is below 0, so the ceiling gives -2
          // and the result is -7 - 3 * -2 = -1. Both operands stand four times in the finished
          // tree, so nested remainders grow quickly.
          Tree l_cBelow = Pair(AST_RELATIONAL_LT, Copy(l_cQuotient), Value(0));
          Tree l_cUp = One(AST_FUNCTION_CEILING, Copy(l_cQuotient));
          Tree l_cTruncated =
              Piecewise(std::move(l_cUp), std::move(l_cBelow), One(AST_FUNCTION_FLOOR, std::move(l_cQuotient)));
          return Pair(AST_MINUS, std::move(l_vArgs[0]),
                      Pair(AST_TIMES, std::move(l_vArgs[1]), std::move(l_cTruncated)));
        }
        default: break;
      }
      break;
    }
    case KR_DS_RateNode::Kind::Call: {
      const std::string& l_sName = p_rNode.m_sName;
      if (l_sName == "LigandBindingPotential")
        return l_fLacks(wxT("calls LigandBindingPotential of an argument that is no whole number"));
      // The value of a single argument is the argument itself. Handled before the Level 1 refusal
      // further down, so min(x) can be written at either level.
      if ((l_sName == "min" || l_sName == "max") && p_rNode.m_vArgs.size() == 1) return Number(p_rNode.m_vArgs[0], p_psReason);
      std::vector<Tree> l_vArgs;
      if (!l_fArgs(&l_vArgs)) return nullptr;
      for (const FunctionType& l_rFunction : kFunctions)
        if (l_sName == l_rFunction.m_pchName) return One(l_rFunction.m_eType, std::move(l_vArgs.at(0)));
      if (l_sName == "sqr") return Pair(AST_POWER, std::move(l_vArgs.at(0)), Value(2));
      // The degree is the first child of a root node, just as the base is the first child of the
      // logarithm below.
      if (l_sName == "sqrt") return Pair(AST_FUNCTION_ROOT, Value(2), std::move(l_vArgs.at(0)));
      if (l_sName == "log10") return Pair(AST_FUNCTION_LOG, Value(10), std::move(l_vArgs.at(0)));
      if (l_sName == "min" || l_sName == "max") {
        if (l_bLevel1) return l_fLacks(l_sName == "min" ? wxT("calls min") : wxT("calls max"));
        // The first argument that no later one exceeds (max) or undercuts (min) is the value.
        const ASTNodeType_t l_eKeeps = l_sName == "max" ? AST_RELATIONAL_GEQ : AST_RELATIONAL_LEQ;
        Tree l_cPieces = Node(AST_FUNCTION_PIECEWISE);
        // max(3, 5, 4) becomes piecewise(3, 3>=5 and 3>=4, 5, 5>=4, 4) and gives 5. Comparing with
        // later arguments is enough, since an earlier one was passed over only because a later one
        // beats it. The last argument needs no condition and becomes the otherwise part.
        for (size_t l_n = 0; l_n + 1 < l_vArgs.size(); ++l_n) {
          Tree l_cCondition;
          for (size_t l_nLater = l_n + 1; l_nLater < l_vArgs.size(); ++l_nLater)
            l_cCondition = And(std::move(l_cCondition), Pair(l_eKeeps, Copy(l_vArgs[l_n]), Copy(l_vArgs[l_nLater])));
          l_cPieces->addChild(Copy(l_vArgs[l_n]).release());
          l_cPieces->addChild(l_cCondition.release());
        }
        l_cPieces->addChild(l_vArgs.back().release());
        return l_cPieces;
      }
      if (l_sName == "binomial") {
        // The source node is kept at hand because Level 1 must know the value of k while writing:
        // it sets the number of factors. The limit of 1000 bounds the size of the formula.
        const KR_DS_RateNode& k = p_rNode.m_vArgs.at(1);
        if (l_bLevel1) {
          // Level 1 has no factorial: a whole k gives the product of the fractions (n+1-j)/j.
          if (k.m_eKind != KR_DS_RateNode::Kind::Number || k.m_dValue < 0 || k.m_dValue != std::floor(k.m_dValue) ||
              k.m_dValue > 1000)
            return l_fLacks(wxT("calls the binomial coefficient of a value that is no whole number"));
          Tree l_cProduct;
          // For n = 5 and k = 2 the factors are (5+1-1)/1 = 5 and (5+1-2)/2 = 2, together 10. With
          // k = 0 the loop does not run, the product stays null and 1 is returned.
          for (long j = 1; j <= long(k.m_dValue); ++j) {
            Tree l_cFraction = Pair(AST_DIVIDE, Pair(AST_MINUS, Pair(AST_PLUS, Copy(l_vArgs[0]), Value(1)), Value(double(j))),
                                    Value(double(j)));
            l_cProduct = l_cProduct ? Pair(AST_TIMES, std::move(l_cProduct), std::move(l_cFraction)) : std::move(l_cFraction);
          }
          return l_cProduct ? std::move(l_cProduct) : Value(1);
        }
        // Built first, because it copies both arguments and the next statement moves them away.
        // For n = 5 and k = 2: 120 / (2 * 6) = 10.
        Tree l_cRest = One(AST_FUNCTION_FACTORIAL, Pair(AST_MINUS, Copy(l_vArgs[0]), Copy(l_vArgs[1])));
        return Pair(AST_DIVIDE, One(AST_FUNCTION_FACTORIAL, std::move(l_vArgs[0])),
                    Pair(AST_TIMES, One(AST_FUNCTION_FACTORIAL, std::move(l_vArgs[1])), std::move(l_cRest)));
      }
      Lacks(wxT("calls ") + wxString::FromUTF8(l_sName), p_psReason);
      return nullptr;
    }
  }
  // A truth read as a number: 1 where it holds, 0 elsewhere.
  Tree l_cTruth = Truth(p_rNode, p_psReason);
  return l_cTruth ? Piecewise(Value(1), std::move(l_cTruth), Value(0)) : nullptr;
}
