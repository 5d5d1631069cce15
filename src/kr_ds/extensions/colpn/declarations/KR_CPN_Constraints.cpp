// A guard as constraints of the binding search: int terms of literals, int constants, int
// variables and + - * / %, relations and connectives as reified Booleans. A power, a text or
// any other node cannot be expressed and makes the whole guard unpostable.
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColCSPSovler.h"

#include <gecode/minimodel.hh>

namespace {

bool PostInt(const KR_CPN_ParseNode* p_pcNode, KR_DS_ColCSPSovler& p_rSolver, Gecode::IntVar& p_rOut);

// An int parameter inside a function body stands for the argument of the call being posted:
// a number is a constant, a name a variable of the search.
bool PostParameter(const KR_CPN_ParseNode* p_pcNode, KR_DS_ColCSPSovler& p_rSolver, Gecode::IntVar& p_rOut) {
  KR_CPN_FunctionMap* l_pmFunctions =
      p_pcNode->m_pcColorSetClass ? p_pcNode->m_pcColorSetClass->m_pmFunctions : nullptr;
  if (!l_pmFunctions) return false;
  auto l_itFunction = l_pmFunctions->find(p_pcNode->m_sFunctionName);
  if (l_itFunction == l_pmFunctions->end()) return false;
  const auto& l_rParameters = l_itFunction->second.m_mParameter;
  auto l_itParameter = l_rParameters.find(p_pcNode->Info().m_Name);
  if (l_itParameter == l_rParameters.end() || l_itParameter->second.m_DataType != CPN_INTEGER) return false;
  const wxString& l_rsArgument = l_itParameter->second.m_sArgument;
  int32_t l_nValue = 0;
  if (KR_CPN_ToInt32(l_rsArgument, &l_nValue)) {
    p_rOut = Gecode::expr(p_rSolver, Gecode::LinIntExpr(l_nValue));
    return true;
  }
  Gecode::IntVar l_Var;
  if (!p_rSolver.GetGecodeIntVar(l_rsArgument, l_Var)) return false;
  p_rOut = Gecode::expr(p_rSolver, Gecode::LinIntExpr(l_Var, 1));
  return true;
}

// Whether every argument of a call is an int literal, a constant or a variable: the forms
// whose text the call's check keeps as the argument. An argument computed from variables is
// kept as the value it had when checked, which says nothing about the search.
bool PlainArguments(const KR_CPN_ParseNode* p_pcNode) {
  const KR_CPN_NODETYPE l_Type = p_pcNode->Info().m_NodeType;
  if (l_Type == CPN_ARGUMENT_NODE) return PlainArguments(p_pcNode->Left()) && PlainArguments(p_pcNode->Right());
  return l_Type == CPN_INTEGER_NODE || l_Type == CPN_COLOR_NODE || l_Type == CPN_VARIABLE_NODE;
}

bool PostBool(const KR_CPN_ParseNode* p_pcNode, KR_DS_ColCSPSovler& p_rSolver, Gecode::BoolVar& p_rOut) {
  using Gecode::BoolExpr;
  using Gecode::LinIntExpr;
  const KR_CPN_NODETYPE l_Type = p_pcNode->Info().m_NodeType;
  switch (l_Type) {
    case CPN_AND_NODE:
    case CPN_OR_NODE: {
      Gecode::BoolVar l_Left, l_Right;
      if (!PostBool(p_pcNode->Left(), p_rSolver, l_Left) || !PostBool(p_pcNode->Right(), p_rSolver, l_Right))
        return false;
      p_rOut = Gecode::expr(p_rSolver, l_Type == CPN_AND_NODE ? BoolExpr(l_Left) && BoolExpr(l_Right)
                                                              : BoolExpr(l_Left) || BoolExpr(l_Right));
      return true;
    }
    case CPN_NOT_NODE: {
      Gecode::BoolVar l_Operand;
      if (!PostBool(p_pcNode->Left(), p_rSolver, l_Operand)) return false;
      p_rOut = Gecode::expr(p_rSolver, !BoolExpr(l_Operand));
      return true;
    }
    case CPN_EQUAL_NODE:
    case CPN_NOTEQUAL_NODE:
    case CPN_GREATERTHAN_NODE:
    case CPN_GREATEREQUAL_NODE:
    case CPN_LESSTHAN_NODE:
    case CPN_LESSEQUAL_NODE: {
      Gecode::IntVar l_Left, l_Right;
      if (!PostInt(p_pcNode->Left(), p_rSolver, l_Left) || !PostInt(p_pcNode->Right(), p_rSolver, l_Right))
        return false;
      const LinIntExpr l_A(l_Left), l_B(l_Right);
      switch (l_Type) {
        case CPN_EQUAL_NODE: p_rOut = Gecode::expr(p_rSolver, l_A == l_B); break;
        case CPN_NOTEQUAL_NODE: p_rOut = Gecode::expr(p_rSolver, l_A != l_B); break;
        case CPN_GREATERTHAN_NODE: p_rOut = Gecode::expr(p_rSolver, l_A > l_B); break;
        case CPN_GREATEREQUAL_NODE: p_rOut = Gecode::expr(p_rSolver, l_A >= l_B); break;
        case CPN_LESSTHAN_NODE: p_rOut = Gecode::expr(p_rSolver, l_A < l_B); break;
        default: p_rOut = Gecode::expr(p_rSolver, l_A <= l_B);
      }
      return true;
    }
    default:
      return false;
  }
}

bool PostInt(const KR_CPN_ParseNode* p_pcNode, KR_DS_ColCSPSovler& p_rSolver, Gecode::IntVar& p_rOut) {
  using Gecode::LinIntExpr;
  const KR_CPN_ParseNode_Info& l_rInfo = p_pcNode->Info();
  switch (l_rInfo.m_NodeType) {
    case CPN_INTEGER_NODE:
      p_rOut = Gecode::expr(p_rSolver, LinIntExpr(l_rInfo.m_IntegerValue));
      return true;
    case CPN_COLOR_NODE:
      if (l_rInfo.m_DataType != CPN_INTEGER) return false;
      p_rOut = Gecode::expr(p_rSolver, LinIntExpr(l_rInfo.m_IntegerValue));
      return true;
    case CPN_VARIABLE_NODE: {
      Gecode::IntVar l_Var;
      if (l_rInfo.m_DataType != CPN_INTEGER) return false;
      if (p_pcNode->m_bFunctionFlag) return PostParameter(p_pcNode, p_rSolver, p_rOut);
      if (!p_rSolver.GetGecodeIntVar(l_rInfo.m_Name, l_Var)) return false;
      p_rOut = Gecode::expr(p_rSolver, LinIntExpr(l_Var, 1));
      return true;
    }
    case CPN_ADD_NODE:
    case CPN_SUBSTRACT_NODE:
    case CPN_MULTIPLY_NODE:
    case CPN_DIVIDE_NODE:
    case CPN_MODULO_NODE: {
      Gecode::IntVar l_Left, l_Right;
      if (!PostInt(p_pcNode->Left(), p_rSolver, l_Left) || !PostInt(p_pcNode->Right(), p_rSolver, l_Right))
        return false;
      const LinIntExpr l_A(l_Left), l_B(l_Right);
      switch (l_rInfo.m_NodeType) {
        case CPN_ADD_NODE: p_rOut = Gecode::expr(p_rSolver, l_A + l_B); break;
        case CPN_SUBSTRACT_NODE: p_rOut = Gecode::expr(p_rSolver, l_A - l_B); break;
        case CPN_MULTIPLY_NODE: p_rOut = Gecode::expr(p_rSolver, l_A * l_B); break;
        case CPN_DIVIDE_NODE: p_rOut = Gecode::expr(p_rSolver, l_A / l_B); break;
        default: p_rOut = Gecode::expr(p_rSolver, l_A % l_B);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool KR_CPN_Parse_Context::GetConstraints(KR_DS_ColCSPSovler& p_rSolver) {
  KR_CPN_ParseNode* l_pcRoot = First();
  if (!l_pcRoot) return false;
  if (l_pcRoot->Info().m_NodeType == CPN_FUNCTION_NODE) {
    // A call of an undeclared function posts nothing; a declared one posts its body.
    KR_CPN_FunctionMap* l_pmFunctions = m_pcColorSetClass ? m_pcColorSetClass->m_pmFunctions : nullptr;
    const wxString& l_rsName = l_pcRoot->Left()->Info().m_Name;
    auto l_itFunction = l_pmFunctions ? l_pmFunctions->find(l_rsName) : KR_CPN_FunctionMap::iterator();
    if (!l_pmFunctions || l_itFunction == l_pmFunctions->end()) return true;
    KR_CPN_Parse_Context* l_pcBody = l_itFunction->second.m_pcParseContext.get();
    if (!l_pcBody || !l_pcBody->First() || !PlainArguments(l_pcRoot->Right())) return false;
    l_pcBody->SetFunctionName(l_rsName);
    l_pcRoot = l_pcBody->First();
  }
  Gecode::BoolVar l_Condition;
  if (!PostBool(l_pcRoot, p_rSolver, l_Condition)) return false;
  p_rSolver.AddConstraint(l_Condition);
  return true;
}
