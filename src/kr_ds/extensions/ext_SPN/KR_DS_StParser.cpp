/*
 * Turns the text of a rate function into a tree of heap nodes by recursive descent on strings.
 * CreateTree removes white space, then Parse splits the text at an operator outside brackets, or
 * recognises a function call, a number or a name, and calls itself on the parts. Names are
 * resolved against parameters, time variables and places, so these must be set before parsing.
 * Failures show as a null tree, as entries in m_asErrors or as m_bSyntaxError. Along the way the
 * parser gathers the places used, and the kind of a MassAction node depends on what has been
 * gathered so far.
 */
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"

#include <wx/tokenzr.h>

#include <cmath>
#include <string>

#include "kr_core/kr_utilities.h"
#include "krsim/engine/Expression.h"

namespace {

const wxString kMissingParameter = wxT("Missing Parameter");

bool IsDigit(wxChar c) { return c >= wxT('0') && c <= wxT('9'); }

// Characters above 127 count as part of a name, so names with non-ASCII letters stay whole.
bool IsNameChar(wxChar c) {
  return IsDigit(c) || (c >= wxT('a') && c <= wxT('z')) || (c >= wxT('A') && c <= wxT('Z')) ||
         c == wxT('_') || c > 127;
}

// A sign right after the "e" of a number's digit run belongs to its exponent ("1e-05"), not to
// a subtraction; "k2e-3" is the name k2e minus 3.
bool IsExponentSign(const wxString& p_sText, size_t p_nPos) {
  if (p_nPos < 2) return false;
  const wxChar l_cE = p_sText[p_nPos - 1];
  if (l_cE != wxT('e') && l_cE != wxT('E')) return false;
  size_t l_nStart = p_nPos - 1;
  bool l_bDigit = false;
  // Walks back over the digits and dots before the "e". For "1e-05" it reaches the start of the
  // text, so the sign is an exponent's; for "k2e-3" it stops behind the "k", a name character, and
  // the sign is a subtraction.
  while (l_nStart > 0 && (IsDigit(p_sText[l_nStart - 1]) || p_sText[l_nStart - 1] == wxT('.'))) {
    if (IsDigit(p_sText[l_nStart - 1])) l_bDigit = true;
    --l_nStart;
  }
  if (!l_bDigit) return false;
  return l_nStart == 0 || !IsNameChar(p_sText[l_nStart - 1]);
}

// A minus sign between another operator and a digit is the sign of a number, not a split
// point: the function registry prints negative values so, as in "(x*-2)" or "(x--0.5)". A name
// after such a sign is still no operand ("a*-b").
bool IsLiteralSign(const wxString& p_sText, size_t p_nPos) {
  // Reads the character before p_nPos, so p_nPos must be greater than 0; Scan guarantees this. In
  // "x--0.5" the minus at 1 follows a name and splits, while the minus at 2 follows an operator
  // and stays with 0.5.
  if (p_sText[p_nPos] != wxT('-') || p_nPos + 1 >= p_sText.length()) return false;
  if (!wxStrchr(wxT("+-*/^><=&|"), p_sText[p_nPos - 1])) return false;
  return IsDigit(p_sText[p_nPos + 1]);
}

// A number as the simulator library's tokens read it; anything else, hexadecimal forms
// included, is no number.
bool ReadNumber(const wxString& p_sText, double& p_rdValue) {
  std::string l_sNarrow;
  l_sNarrow.reserve(p_sText.length());
  for (wxChar c : p_sText) {
    if (c > 127) return false;
    l_sNarrow += static_cast<char>(c);
  }
  return krsim::engine::ReadNumber(l_sNarrow, p_rdValue);
}

bool StartsWith(const wxString& p_sText, const wxString& p_sPrefix) {
  return p_sText.compare(0, p_sPrefix.length(), p_sPrefix) == 0;
}

}  // namespace

KR_DS_StParser::KR_DS_StParser() { FillTables(); }

KR_DS_StParser::~KR_DS_StParser() = default;

void KR_DS_StParser::FillTables() {
  typedef KR_DS_StParser P;
  // The order of this table is the split order: Parse takes the first operator it finds outside
  // brackets, so earlier entries bind more loosely. "a+b*c" splits at the plus first and keeps
  // "b*c" together as the right operand.
  m_aOperators = {
      {wxT('+'), &P::CalcInfixPlus, 2},  {wxT('-'), &P::CalcInfixMinus, 2},
      {wxT('*'), &P::CalcInfixTimes, 2}, {wxT('/'), &P::CalcInfixDivide, 2},
      {wxT('^'), &P::CalcInfixPower, 2}, {wxT('>'), &P::EvalOpnGt, 3},
      {wxT('<'), &P::EvalOpnLt, 3},      {wxT('='), &P::EvalOpnEq, 3},
      {wxT('&'), &P::EvalOpnAnd, 3},     {wxT('|'), &P::EvalOpnOr, 3},
  };
  auto f1 = [](const char* p_sName, KR_StParserFunc1 p_pf, bool p_bFirst, int p_nCat) {
    wxString l_sName = wxString::FromAscii(p_sName);
    return KR_StParserFunction{l_sName, l_sName + wxT("("), p_pf, nullptr, nullptr, p_bFirst, p_nCat};
  };
  auto f2 = [](const char* p_sName, KR_StParserFunc2 p_pf, bool p_bFirst, int p_nCat) {
    wxString l_sName = wxString::FromAscii(p_sName);
    return KR_StParserFunction{l_sName, l_sName + wxT("("), nullptr, p_pf, nullptr, p_bFirst, p_nCat};
  };
  auto f3 = [](const char* p_sName, KR_StParserFunc3 p_pf, bool p_bFirst, int p_nCat) {
    wxString l_sName = wxString::FromAscii(p_sName);
    return KR_StParserFunction{l_sName, l_sName + wxT("("), nullptr, nullptr, p_pf, p_bFirst, p_nCat};
  };
  // Entries are matched by name plus opening bracket, so "log(" does not catch "log10(" and "sqr("
  // does not catch "sqrt(". The "-" entry serves a minus before a bracket, as in "-(a)"; a minus
  // before anything else is handled near the end of Parse.
  m_aPrefixFunctions = {
      f1("MassAction", &P::CalcMassAction, true, 5),
      f1("BioMassAction", &P::CalcMassAction, true, 0),
      f1("linlog", &P::DummyFunction1Param, true, 5),
      f1("nlinlog", &P::DummyFunction1Param, true, 5),
      f1("ImmediateFiring", &P::DummyFunction1Param, true, 0),
      f1("FixedTimedFiring_Single", &P::DummyFunction1Param, true, 0),
      f1("TimedFiring", &P::DummyFunction1Param, true, 0),
      f1("Summation", &P::DummyFunction1Param, false, 5),
      f1("Product", &P::DummyFunction1Param, false, 5),
      f1("Multiplicity", &P::DummyFunction1Param, false, 5),
      f1("acos", &P::CalcPrefixAcos, false, 4),
      f1("asin", &P::CalcPrefixAsin, false, 4),
      f1("atan", &P::CalcPrefixAtan, false, 4),
      f1("ceil", &P::CalcPrefixCeil, false, 4),
      f1("cos", &P::CalcPrefixCos, false, 4),
      f1("exp", &P::CalcPrefixExp, false, 4),
      f1("floor", &P::CalcPrefixFloor, false, 4),
      f1("log", &P::CalcPrefixLog, false, 4),
      f1("log10", &P::CalcPrefixLog10, false, 4),
      f1("sin", &P::CalcPrefixSin, false, 4),
      f1("sqr", &P::CalcPrefixSqr, false, 4),
      f1("sqrt", &P::CalcPrefixSqrt, false, 4),
      f1("tan", &P::CalcPrefixTan, false, 4),
      f1("abs", &P::CalcPrefixAbs, false, 4),
      f1("-", &P::CalcPrefixMinus, false, 4),
      f1("not", &P::CalcPrefixNot, false, 0),
  };
  m_aFunctions2 = {
      f2("LevelInterpretation", &P::CalcLevelInterpretation, true, 5),
      f2("BioLevelInterpretation", &P::CalcLevelInterpretation, true, 0),
      f2("BinomialCoefficient", &P::CalcBinomialCoefficient, false, 4),
      f2("LigandBindingPotential", &P::CalcLigandBindingPotential, false, 4),
      f2("MichaelisMenten", &P::CalcMichaelisMenten, false, 5),
  };
  m_aFunctions3 = {
      f3("FixedTimedFiring_Periodic", &P::DummyFunction3Param, true, 0),
      f3("Move2DGrid", &P::DummyFunction3Param, false, 5),
      f3("CountXY", &P::DummyFunction3Param, false, 5),
  };
  m_aBinaryFunctions = {
      f2("pow", &P::CalcBinaryPower, false, 4), f2("min", &P::CalcBinaryMin, false, 4),
      f2("max", &P::CalcBinaryMax, false, 4),   f2("gt", &P::EvalOpnGt, false, 0),
      f2("lt", &P::EvalOpnLt, false, 0),        f2("geq", &P::EvalOpnGeq, false, 0),
      f2("leq", &P::EvalOpnLeq, false, 0),      f2("eq", &P::EvalOpnEq, false, 0),
      f2("neq", &P::EvalOpnNeq, false, 0),      f2("and", &P::EvalOpnAnd, false, 0),
      f2("or", &P::EvalOpnOr, false, 0),
  };
}

_KR_DS_StParserNode* KR_DS_StParser::CreateParserNode(KR_StParserNodeType p_nType) {
  _KR_DS_StParserNode* l_pcNode = new _KR_DS_StParserNode;
  l_pcNode->p_nType = p_nType;
  return l_pcNode;
}

// Frees a node with its whole subtree. Null is accepted, so the builders can pass a node whose
// children are only partly filled.
void KR_DS_StParser::FreeTree(_KR_DS_StParserNode* p_pcNode) {
  if (!p_pcNode) return;
  FreeTree(p_pcNode->p_pcFirst);
  FreeTree(p_pcNode->p_pcThird);
  FreeTree(p_pcNode->p_pcSecond);
  delete p_pcNode;
}

// Returns the position of p_cChar outside all brackets, the first or the last one, or wxNOT_FOUND.
// The last one makes "a-b-c" into (a-b)-c; Parse asks for the first one with "^", so "a^b^c"
// becomes a^(b^c). Position 0 never matches, because a leading sign has no left operand.
int KR_DS_StParser::Scan(const wxString& p_sText, wxChar p_cChar, bool p_bFirst) {
  int l_nDepth = 0;
  int l_nFound = wxNOT_FOUND;
  for (size_t i = 0; i < p_sText.length(); ++i) {
    const wxChar c = p_sText[i];
    if (c == wxT('(')) {
      ++l_nDepth;
    } else if (c == wxT(')')) {
      --l_nDepth;
    } else if (c == p_cChar && i > 0 && l_nDepth == 0) {
      if ((c == wxT('+') || c == wxT('-')) && IsExponentSign(p_sText, i)) continue;
      if (IsLiteralSign(p_sText, i)) continue;
      l_nFound = static_cast<int>(i);
      if (p_bFirst) break;
    }
  }
  return l_nFound;
}

// White space goes everywhere, also inside names, so "a b" is read as "ab". The caller owns the
// returned tree and releases it with FreeTree.
_KR_DS_StParserNode* KR_DS_StParser::CreateTree(const wxString& p_sText) {
  wxString l_sText;
  l_sText.reserve(p_sText.length());
  for (wxChar c : p_sText) {
    if (!wxIsspace(c)) l_sText += c;
  }
  return Parse(l_sText);
}

// A function marked p_bFirstOnly is an error once another function has been noted:
// "MassAction(sqrt(k))" passes, "sqrt(MassAction(k))" does not. The error is only recorded and
// parsing goes on, so later errors are gathered as well.
void KR_DS_StParser::NoteFunction(const KR_StParserFunction& p_rEntry, const wxString& p_sText) {
  if (m_bFunctionSeen && p_rEntry.p_bFirstOnly) m_asErrors.Add(p_sText);
  m_bFunctionSeen = true;
}

_KR_DS_StParserNode* KR_DS_StParser::Parse(const wxString& p_sInput) {
  wxString l_sText = p_sInput;
  // Each round looks for an operator outside brackets and, if there is none, strips one outer pair
  // of brackets. "((a+b))" needs two rounds before the plus comes to the top level. Operators must
  // be tried before functions, or "sin(a)+b" would be taken for a call of sin.
  for (;;) {
    for (const KR_StParserOperator& l_rOp : m_aOperators) {
      const int l_nPos = Scan(l_sText, l_rOp.p_cChar, l_rOp.p_cChar == wxT('^'));
      if (l_nPos == wxNOT_FOUND) continue;
      return CreateParserNodeForInfixOperator(l_sText, l_rOp.p_pfFunc, l_nPos);
    }
    if (!StartsWith(l_sText, wxT("("))) break;
    if (l_sText.Last() != wxT(')')) {
      m_bSyntaxError = true;
      return nullptr;
    }
    l_sText = l_sText.Mid(1, l_sText.length() - 2);
  }

  for (const KR_StParserFunction& l_rEntry : m_aPrefixFunctions) {
    if (!StartsWith(l_sText, l_rEntry.p_sCall)) continue;
    NoteFunction(l_rEntry, l_sText);
    // MassAction has its own builder because its node type depends on the places used.
    // BioMassAction shares the calculation but becomes an ordinary prefix node.
    if (l_rEntry.p_sName == wxT("MassAction"))
      return CreateParserNodeForMassActionOperator(l_sText, l_rEntry.p_pfFunc1);
    return CreateParserNodeForPrefixOperator(l_sText, l_rEntry);
  }
  for (const auto& l_rTable : m_mLookupTables) {
    if (StartsWith(l_sText, l_rTable.first))
      return CreateParserNodeForLookupTable(l_sText, l_rTable.first);
  }
  for (const std::vector<KR_StParserFunction>* l_pTable :
       {&m_aFunctions2, &m_aFunctions3, &m_aBinaryFunctions}) {
    for (const KR_StParserFunction& l_rEntry : *l_pTable) {
      if (!StartsWith(l_sText, l_rEntry.p_sCall)) continue;
      if (l_sText.Last() != wxT(')')) {
        m_asErrors.Add(l_sText);
        return nullptr;
      }
      // The closing bracket is cut here, so "min(a,b)" leaves the arguments "a,b", and the text
      // passed to NoteFunction lacks the bracket too.
      const wxString l_sCut = l_sText.Left(l_sText.length() - 1);
      NoteFunction(l_rEntry, l_sCut);
      const wxString l_sArgs = l_sCut.Mid(l_rEntry.p_sCall.length());
      if (l_pTable != &m_aBinaryFunctions) return CreateParserNodeForCommaFunction(l_sArgs, l_rEntry);
      // Only a comma outside brackets separates the two arguments, so these calls can be nested:
      // "max(min(a,b),c)" has the arguments "min(a,b),c" and splits at position 8.
      const int l_nComma = Scan(l_sArgs, wxT(','), true);
      if (l_nComma == wxNOT_FOUND) {
        m_asErrors.Add(l_sArgs);
        return nullptr;
      }
      return CreateParserNodeForInfixOperator(l_sArgs, l_rEntry.p_pfFunc2, l_nComma);
    }
  }

  if (StartsWith(l_sText, wxT("+"))) return Parse(l_sText.Mid(1));
  // A leading minus survives to this point only when no operator was found outside brackets. "-5"
  // therefore becomes a negation node above the number 5.
  if (StartsWith(l_sText, wxT("-"))) {
    _KR_DS_StParserNode* l_pcArg = Parse(l_sText.Mid(1));
    if (!l_pcArg) return nullptr;
    _KR_DS_StParserNode* l_pcNode = CreateParserNode(KR_ST_PARSER_PREFIX);
    l_pcNode->p_pfFunc1 = &KR_DS_StParser::CalcPrefixMinus;
    l_pcNode->p_pcFirst = l_pcArg;
    return l_pcNode;
  }
  if (!l_sText.empty() && IsDigit(l_sText[0])) {
    double l_dValue = 0;
    if (ReadNumber(l_sText, l_dValue)) {
      _KR_DS_StParserNode* l_pcNode = CreateParserNode(KR_ST_PARSER_NUMBER);
      l_pcNode->p_dNumber = l_dValue;
      return l_pcNode;
    }
    // Unlike an unknown name, a malformed number yields a node and not null, so this failure shows
    // only in m_asErrors.
    m_asErrors.Add(l_sText);
    return CreateParserNode(KR_ST_PARSER_UNKNOWN);
  }
  return CreateParserNodeForVariable(l_sText);
}

_KR_DS_StParserNode* KR_DS_StParser::CreateParserNodeForInfixOperator(const wxString& p_sText,
                                                                      KR_StParserFunc2 p_pfFunc,
                                                                      int p_nPos) {
  _KR_DS_StParserNode* l_pcNode = CreateParserNode(KR_ST_PARSER_OPERATOR);
  l_pcNode->p_pfFunc2 = p_pfFunc;
  // Both sides are parsed before either is checked, so errors in the right operand are reported
  // even when the left one fails. The character at p_nPos, an operator or a comma, belongs to
  // neither side.
  l_pcNode->p_pcFirst = Parse(p_sText.Left(p_nPos));
  l_pcNode->p_pcSecond = Parse(p_sText.Mid(p_nPos + 1));
  if (!l_pcNode->p_pcFirst || !l_pcNode->p_pcSecond) {
    FreeTree(l_pcNode);
    return nullptr;
  }
  return l_pcNode;
}

// Marks all pre-places of the current transition as used, for functions that depend on them
// without naming them in their arguments.
void KR_DS_StParser::AddPrePlacesToUsed() {
  for (const auto& l_rPre : CurrentPrePlaces()) m_snUsedPlaces.insert(l_rPre.second);
}

_KR_DS_StParserNode* KR_DS_StParser::CreateParserNodeForPrefixOperator(
    const wxString& p_sText, const KR_StParserFunction& p_rEntry) {
  // The argument keeps its brackets, and Parse strips them. This also makes a call without its
  // closing bracket fail there as a syntax error.
  wxString l_sArg = p_sText.Mid(p_sText.find(wxT('(')));
  const wxString& l_sName = p_rEntry.p_sName;
  if (l_sName == wxT("Summation") || l_sName == wxT("Product")) {
    const wxString l_sPre = wxT("_PrePlaces");
    if (l_sArg.find(l_sPre) != wxString::npos) {
      const std::map<wxString, long>& l_rPre = CurrentPrePlaces();
      // _PrePlaces is expanded as text before parsing. With the pre-places A and B,
      // Summation(2*_PrePlaces) becomes "(2*A)+(2*B)", and Product joins the copies with "*". The
      // brackets kept in each copy hold its terms together. Without pre-places the word is
      // replaced by 1.
      if (l_rPre.empty()) {
        l_sArg.Replace(l_sPre, wxT("1"));
      } else {
        wxString l_sExpansion;
        for (const auto& l_rPlace : l_rPre) {
          wxString l_sCopy = l_sArg;
          l_sCopy.Replace(l_sPre, l_rPlace.first);
          if (!l_sExpansion.empty()) l_sExpansion += l_sName == wxT("Summation") ? wxT("+") : wxT("*");
          l_sExpansion += l_sCopy;
        }
        l_sArg = l_sExpansion;
      }
    }
  }
  _KR_DS_StParserNode* l_pcArg = Parse(l_sArg);
  if (!l_pcArg) return nullptr;
  if (l_sName == wxT("Multiplicity")) {
    if (l_pcArg->p_nType != KR_ST_PARSER_PLACE) {
      // Only a place has a pre-arc weight; anything else must not pass a check.
      m_asErrors.Add(l_sArg.Mid(1, l_sArg.length() - 2));
      FreeTree(l_pcArg);
      return nullptr;
    }
    // The place node is turned into a constant, so the arc weight is fixed at parse time and later
    // changes to the weights do not reach the tree. Parsing for values therefore needs
    // m_pcPreWeights and m_nTransition set first; with m_bNoValues the constant is 0 without a
    // warning.
    l_pcArg->p_nType = KR_ST_PARSER_NUMBER;
    l_pcArg->p_dNumber = 0;
    if (m_bNoValues) return l_pcArg;
    if (m_pcPreWeights && m_nTransition >= 0)
      l_pcArg->p_dNumber = m_pcPreWeights->GetValue(m_nTransition, l_pcArg->p_nPlace);
    else
      KR_LOGWARNING_(wxT("Multiplicity read before the simulator set the arc weights: it reads 0"));
    return l_pcArg;
  }
  KR_StParserNodeType l_nType = KR_ST_PARSER_PREFIX;
  if (l_sName == wxT("FixedTimedFiring_Single")) l_nType = KR_ST_PARSER_DTF_SINGLE;
  if (l_sName == wxT("ImmediateFiring")) l_nType = KR_ST_PARSER_IMMEDIATE;
  if (l_sName == wxT("TimedFiring")) l_nType = KR_ST_PARSER_TIMED;
  _KR_DS_StParserNode* l_pcNode = CreateParserNode(l_nType);
  l_pcNode->p_pfFunc1 = p_rEntry.p_pfFunc1;
  l_pcNode->p_pcFirst = l_pcArg;
  return l_pcNode;
}

_KR_DS_StParserNode* KR_DS_StParser::CreateParserNodeForMassActionOperator(
    const wxString& p_sText, KR_StParserFunc1 p_pfFunc) {
  // The order matters: parsing the argument adds the places it names to m_snUsedPlaces, and the
  // type is chosen before the pre-places are added. With a parameter k and no place used so far,
  // "MassAction(k)" is constant, while "MassAction(k*A)" with a place A is dynamic. Adding the
  // pre-places earlier would make the first one dynamic whenever the transition has any.
  _KR_DS_StParserNode* l_pcArg = Parse(p_sText.Mid(p_sText.find(wxT('('))));
  const KR_StParserNodeType l_nType =
      m_snUsedPlaces.empty() ? KR_ST_PARSER_MASSACTION_CONSTANT : KR_ST_PARSER_MASSACTION_DYNAMIC;
  AddPrePlacesToUsed();
  if (!l_pcArg) return nullptr;
  _KR_DS_StParserNode* l_pcNode = CreateParserNode(l_nType);
  l_pcNode->p_pfFunc1 = p_pfFunc;
  l_pcNode->p_pcFirst = l_pcArg;
  return l_pcNode;
}

_KR_DS_StParserNode* KR_DS_StParser::CreateParserNodeForLookupTable(const wxString& p_sText,
                                                                    const wxString& p_sKey) {
  _KR_DS_StParserNode* l_pcArg = Parse(p_sText.Mid(p_sText.find(wxT('('))));
  if (!l_pcArg) return nullptr;
  _KR_DS_StParserNode* l_pcNode = CreateParserNode(KR_ST_PARSER_LOOKUPTABLE);
  // The node stores the key and not the table, so evaluating it involves a lookup by name.
  l_pcNode->p_sKey = p_sKey;
  l_pcNode->p_pcFirst = l_pcArg;
  return l_pcNode;
}

_KR_DS_StParserNode* KR_DS_StParser::CreateParserNodeForCommaFunction(
    const wxString& p_sArgs, const KR_StParserFunction& p_rEntry) {
  const wxString& l_sName = p_rEntry.p_sName;
  const bool l_bKinetic = l_sName == wxT("LevelInterpretation") || l_sName == wxT("MichaelisMenten");
  // This entry names the arguments at fault; the token loop below still runs and adds its own
  // message when the second argument is missing.
  if (l_bKinetic && Scan(p_sArgs, wxT(','), true) == wxNOT_FOUND) m_asErrors.Add(p_sArgs);

  KR_StParserNodeType l_nType = KR_ST_PARSER_FUNCTION2;
  size_t l_nTokens = 2;
  wxString l_sMessage = kMissingParameter;
  if (l_sName == wxT("LevelInterpretation")) l_nType = KR_ST_PARSER_LEVELINTERPRETATION;
  if (l_sName == wxT("MichaelisMenten")) l_nType = KR_ST_PARSER_MICHAELISMENTEN;
  // A set p_pfFunc3 marks an entry of the three-argument table, but the number of tokens really
  // read can be higher: 5 for Move2DGrid and 6 for CountXY.
  if (p_rEntry.p_pfFunc3) {
    l_nType = KR_ST_PARSER_FUNCTION3;
    l_nTokens = 3;
    if (l_sName == wxT("FixedTimedFiring_Periodic")) {
      l_nType = KR_ST_PARSER_DTF_PERIODIC;
      l_sMessage = l_sName + wxT(": ") + kMissingParameter;
    } else if (l_sName == wxT("Move2DGrid")) {
      l_nTokens = 5;
      l_sMessage = l_sName + wxT(": ") + kMissingParameter;
    } else if (l_sName == wxT("CountXY")) {
      l_nTokens = 6;
      l_sMessage = l_sName + wxT(": ") + kMissingParameter;
    }
  }

  _KR_DS_StParserNode* l_pcNode = CreateParserNode(l_nType);
  l_pcNode->p_pfFunc2 = p_rEntry.p_pfFunc2;
  l_pcNode->p_pfFunc3 = p_rEntry.p_pfFunc3;
  // Every comma splits, also inside brackets: these take plain arguments only.
  wxStringTokenizer l_cTokens(p_sArgs, wxT(","));
  for (size_t i = 0; i < l_nTokens; ++i) {
    if (!l_cTokens.HasMoreTokens()) {
      m_asErrors.Add(l_sMessage);
      FreeTree(l_pcNode);
      return nullptr;
    }
    _KR_DS_StParserNode* l_pcChild = Parse(l_cTokens.GetNextToken());
    if (!l_pcChild) {
      FreeTree(l_pcNode);
      return nullptr;
    }
    // Three-argument nodes keep argument 2 as third child; later ones replace the second.
    _KR_DS_StParserNode** l_ppcSlot = &l_pcNode->p_pcSecond;
    if (i == 0) l_ppcSlot = &l_pcNode->p_pcFirst;
    if (i == 1 && l_nTokens > 2) l_ppcSlot = &l_pcNode->p_pcThird;
    // Frees the argument that a later one replaces, which would otherwise leak. With 5 tokens,
    // arguments 3 and 4 are parsed and then dropped, and argument 5 stays as second child. The
    // dropped ones still count for errors and used places.
    FreeTree(*l_ppcSlot);
    *l_ppcSlot = l_pcChild;
  }
  // Done after the arguments are parsed, so a MassAction type chosen while parsing them is not
  // affected by these places.
  if (l_bKinetic) AddPrePlacesToUsed();
  return l_pcNode;
}

_KR_DS_StParserNode* KR_DS_StParser::CreateParserNodeForVariable(const wxString& p_sName) {
  // The place type is only a starting value: AssignNodeToVariable sets the real one and records
  // the error for an unknown name, so null is returned here without a further entry.
  _KR_DS_StParserNode* l_pcNode = CreateParserNode(KR_ST_PARSER_PLACE);
  AssignNodeToVariable(p_sName, l_pcNode);
  if (l_pcNode->p_nType == KR_ST_PARSER_UNKNOWN) {
    FreeTree(l_pcNode);
    return nullptr;
  }
  return l_pcNode;
}

// The order of the lookups decides between equal names: a parameter hides a place, and a place
// called "oo" wins over the infinite constant. Parameter values are copied into the node, so a
// changed parameter needs a new tree.
void KR_DS_StParser::AssignNodeToVariable(const wxString& p_sName, _KR_DS_StParserNode* p_pcNode) {
  auto l_itParam = m_mParameters.find(p_sName);
  if (l_itParam != m_mParameters.end()) {
    p_pcNode->p_nType = KR_ST_PARSER_NUMBER;
    p_pcNode->p_dNumber = l_itParam->second;
    return;
  }
  if (p_sName == wxT("_SimTime")) {
    p_pcNode->p_nType = KR_ST_PARSER_SIMTIME;
    // The node keeps the pointer held now, so m_pdSimTime must be set before parsing; evaluation
    // then reads the current time through it.
    p_pcNode->p_pdTime = m_pdSimTime;
    return;
  }
  if (p_sName == wxT("_SimStart") || p_sName == wxT("_SimEnd")) {
    const bool l_bStart = p_sName == wxT("_SimStart");
    p_pcNode->p_nType = l_bStart ? KR_ST_PARSER_SIMSTART : KR_ST_PARSER_SIMEND;
    // These point into the parser itself, so a changed start or end time is seen without parsing
    // again, but the tree must not be evaluated after the parser is gone.
    p_pcNode->p_pdTime = l_bStart ? &m_dSimStart : &m_dSimEnd;
    return;
  }
  if (ResolvePlace(p_sName, p_pcNode)) return;
  if (p_sName == wxT("oo")) {
    // The function registry prints an overflowing constant as "oo".
    p_pcNode->p_nType = KR_ST_PARSER_NUMBER;
    p_pcNode->p_dNumber = HUGE_VAL;
    return;
  }
  const wxString l_sPlace = PlaceNameOfPrintedId(p_sName);
  if (!l_sPlace.empty() && ResolvePlace(l_sPlace, p_pcNode)) return;
  m_asErrors.Add(p_sName);
  p_pcNode->p_nType = KR_ST_PARSER_UNKNOWN;
}

bool KR_DS_StParser::ResolvePlace(const wxString& p_sName, _KR_DS_StParserNode* p_pcNode) {
  // Outside check mode every place of the net may be named. In check mode only the pre-places of
  // the current transition may, except in a coloured net whose pre-places are not coloured, where
  // the lookup is again net-wide.
  const bool l_bAnyPlace = !m_bCheckMode || (!m_bColoredPrePlaces && m_bColoredNet);
  if (l_bAnyPlace) {
    auto l_itPlace = m_pmPlaces->find(p_sName);
    if (l_itPlace == m_pmPlaces->end()) return false;
    p_pcNode->p_nType = KR_ST_PARSER_PLACE;
    m_snUsedPlaces.insert(l_itPlace->second);
    if (!m_bNoValues) p_pcNode->p_nPlace = l_itPlace->second;
    return true;
  }
  const std::map<wxString, long>& l_rPre = CurrentPrePlaces();
  auto l_itPre = l_rPre.find(p_sName);
  if (l_itPre == l_rPre.end()) return false;
  p_pcNode->p_nType = KR_ST_PARSER_PLACE;
  m_snUsedPlaces.insert(l_itPre->second);
  // Names are gathered only on this restricted path; the net-wide lookup above records just the
  // position.
  m_vsUsedPrePlaceNames.push_back(p_sName);
  if (!m_bNoValues) p_pcNode->p_nPlace = l_itPre->second;
  return true;
}

// The function registry prints a variable that has no name as "p_" and its id; the id is read
// as a place position.
wxString KR_DS_StParser::PlaceNameOfPrintedId(const wxString& p_sName) const {
  // Accepts "p_" followed by 1 to 10 digits, so "p_17" gives the id 17, while "p_" and "p_1a" give
  // an empty name.
  if (!p_sName.StartsWith(wxT("p_")) || p_sName.length() == 2 || p_sName.length() > 12) return wxString();
  long l_nId = 0;
  for (size_t i = 2; i < p_sName.length(); ++i) {
    if (!IsDigit(p_sName[i])) return wxString();
    l_nId = l_nId * 10 + (p_sName[i] - wxT('0'));
  }
  // The map is keyed by name, so finding a position means walking through it; an id that matches
  // no place gives an empty name, and the caller reports the original text.
  for (const auto& l_rPlace : *m_pmPlaces)
    if (l_rPlace.second == l_nId) return l_rPlace.first;
  return wxString();
}
