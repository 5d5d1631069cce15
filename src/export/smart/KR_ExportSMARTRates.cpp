// The SMART export's translation of rate functions and its check of names against the words
// SMART reads as commands.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_ExportSMART.h"
#include "export/smart/KR_IL_SMART.h"
#include "export/smart/KR_Parser.h"
#include "kr_core/kr_utilities.h"

namespace {

// The shortest text that reads back as the same number.
wxString NumberText(double p_dValue) {
  char l_achText[40];
  // Tries ever more digits until the text reads back equal: 0.25 gives "0.2" with one digit, which
  // differs, and "0.25" with two. Seventeen digits are enough for any finite double. The format
  // may choose an exponent, so 100000 comes out as "1e+05".
  for (int l_nDigits = 1; l_nDigits <= 17; ++l_nDigits) {
    std::snprintf(l_achText, sizeof l_achText, "%.*g", l_nDigits, p_dValue);
    if (std::strtod(l_achText, nullptr) == p_dValue) break;
  }
  return wxString::FromAscii(l_achText);
}

// A whole number as written: digits, perhaps after a minus.
bool IsWhole(const wxString& p_sText) {
  // Accepts "12" and "-3"; "1.5", "1e+05", a lone minus and the empty text fail.
  wxString l_sDigits = p_sText;
  if (l_sDigits.StartsWith(wxT("-"))) l_sDigits.Remove(0, 1);
  if (l_sDigits.IsEmpty()) return false;
  for (wxChar l_c : l_sDigits)
    if (l_c < wxT('0') || l_c > wxT('9')) return false;
  return true;
}

// The terminals below a node, in order.
void Terminals(TreeNode* p_pcNode, std::vector<TreeNode*>& p_rTerminals) {
  // Walks the siblings after the node as well as the levels below it, so a caller that wants one
  // argument also receives what follows it, such as the closing bracket. A type beginning with
  // "Token_" marks a terminal, whose children are not visited.
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    if (p_pcNode->m_sTokentype.StartsWith(wxT("Token_")))
      p_rTerminals.push_back(p_pcNode);
    else
      Terminals(p_pcNode->m_pcChild, p_rTerminals);
  }
}

}  // namespace

// Each entry is a token name followed by its patterns, separated by "|". Longer keywords stand
// before those they begin with, such as log10 before log, sqrt before sqr and gep before ge, and
// the identifier rule, which could match keywords too, stands last. Keep to this arrangement when
// adding a keyword, and give the grammar a matching alternative.
wxArrayString KR_ExportSMART::Get_Function_Tokendef() {
  static const wxChar* const s_apchRules[] = {
      wxT("Token_Number|[0123456789]+|[0123456789]+[.][0123456789]+"),
      wxT("Token_Plus|[+]"),
      wxT("Token_Minus|[-]"),
      wxT("Token_Multi|[*]"),
      wxT("Token_Division|[/]"),
      wxT("Token_Comma|[,]"),
      wxT("Token_ORBracket|[(]"),
      wxT("Token_CRBracket|[)]"),
      wxT("Token_Trenner|[ ]|[\t]|[\r]|[\n]"),
      // The program's own mass action is the same pattern.
      wxT("Token_FBioMassAction|[B][i][o][M][a][s][s][A][c][t][i][o][n]|[M][a][s][s][A][c][t][i][o][n]"),
      wxT("Token_FBioLevelInterpretation|[B][i][o][L][e][v][e][l][I][n][t][e][r][p][r][e][t][a][t][i][o][n]"),
      wxT("Token_FMultiplicity|[M][u][l][t][i][p][l][i][c][i][t][y]"),
      wxT("Token_FSummation|[S][u][m][m][a][t][i][o][n]"),
      wxT("Token_FProdukt|[P][r][o][d][u][k][t]"),
      wxT("Token_FBinomialCoefficient|[B][i][n][o][m][i][a][l][C][o][e][f][f][i][c][i][e][n][t]"),
      wxT("Token_FLigandBindingPotential|[L][i][g][a][n][d][B][i][n][d][i][n][g][P][o][t][e][n][t][i][a][l]"),
      wxT("Token_FFixedTimedFiring_Single|[F][i][x][e][d][T][i][m][e][d][F][i][r][i][n][g][_][S][i][n][g][l][e]"),
      wxT("Token_FFixedTimedFiring_Periodic|[F][i][x][e][d][T][i][m][e][d][F][i][r][i][n][g][_][P][e][r][i][o][d][i][c]"),
      wxT("Token_FTimedFiring|[T][i][m][e][d][F][i][r][i][n][g]"),
      wxT("Token_FImmediateFiring|[I][m][m][e][d][i][a][t][e][F][i][r][i][n][g]"),
      wxT("Token_F_PrePlaces|[_][P][r][e][P][l][a][c][e][s]"),
      wxT("Token_F_SimStart|[_][S][i][m][S][t][a][r][t]"),
      wxT("Token_F_SimEnd|[_][S][i][m][E][n][d]"),
      wxT("Token_Fsin|[s][i][n]"),
      wxT("Token_Fcos|[c][o][s]"),
      wxT("Token_Ftan|[t][a][n]"),
      wxT("Token_Fasin|[a][s][i][n]"),
      wxT("Token_Facos|[a][c][o][s]"),
      wxT("Token_Fatan|[a][t][a][n]"),
      wxT("Token_Fabs|[a][b][s]"),
      wxT("Token_Flog10|[l][o][g][1][0]"),
      wxT("Token_Fceil|[c][e][i][l]"),
      wxT("Token_Fexp|[e][x][p]"),
      wxT("Token_Fsqrt|[s][q][r][t]"),
      wxT("Token_Fsqr|[s][q][r]"),
      wxT("Token_Ffloor|[f][l][o][o][r]"),
      wxT("Token_Flog|[l][o][g]"),
      wxT("Token_Fpow|[p][o][w]"),
      wxT("Token_Fgt|[g][t]"),
      wxT("Token_Feq|[e][q]"),
      wxT("Token_Fneq|[n][e][q]"),
      wxT("Token_Fand|[a][n][d]"),
      wxT("Token_Fgep|[g][e][p]"),
      wxT("Token_Fleq|[l][e][q]"),
      wxT("Token_For|[o][r]"),
      wxT("Token_Flt|[l][t]"),
      wxT("Token_Fge|[g][e]"),
      KR_IL_SMART::IdentifierRule(),
  };
  wxArrayString l_asRules;
  for (const wxChar* l_pchRule : s_apchRules) l_asRules.Add(l_pchRule);
  return l_asRules;
}

// Each rule names a symbol and then its alternatives, separated by "|", with blanks between the
// parts of one alternative. The levels give precedence: formula holds sums, wert2 products, wert1
// a leading minus and wert a number, a function or a bracketed formula. In "1+2*3" the formula is
// thus 1, a plus and the product 2*3.
wxArrayString KR_ExportSMART::Get_Function_grammar() {
  static const wxChar* const s_apchOneArgument[] = {
      wxT("Token_Fsin"),   wxT("Token_Fcos"),  wxT("Token_Ftan"),   wxT("Token_Fasin"), wxT("Token_Facos"),
      wxT("Token_Fatan"),  wxT("Token_Fabs"),  wxT("Token_Flog10"), wxT("Token_Fceil"), wxT("Token_Fexp"),
      wxT("Token_Fsqrt"),  wxT("Token_Fsqr"),  wxT("Token_Ffloor"), wxT("Token_Flog"),  wxT("Token_Fpow"),
      wxT("Token_Fgt"),    wxT("Token_Feq"),   wxT("Token_Fneq"),   wxT("Token_Fand"),  wxT("Token_Fgep"),
      wxT("Token_Fleq"),   wxT("Token_For"),   wxT("Token_Flt"),    wxT("Token_Fge"),
  };
  wxArrayString l_asRules;
  l_asRules.Add(wxT("start|formula"));
  l_asRules.Add(wxT("OP_Strich|Token_Plus|Token_Minus"));
  l_asRules.Add(wxT("OP_Punkt|Token_Multi|Token_Division|Token_Dach"));
  // The longer alternative comes first, and the recursion is on the right: what follows the
  // operator is again a whole formula.
  l_asRules.Add(wxT("formula|wert2 OP_Strich formula|wert2"));
  l_asRules.Add(wxT("wert2|wert1 OP_Punkt wert2|wert1"));
  // One minus may stand before a value, also after an operator, so "2*-3" parses while "--3" does
  // not.
  l_asRules.Add(wxT("wert1|Token_Minus wert|wert"));
  l_asRules.Add(wxT("wert|Token_Number|Function|Token_ORBracket formula Token_CRBracket"));
  wxString l_sFunction = wxT("Function|Token_Identifier|");
  l_sFunction += wxT("Token_Identifier|");
  // The transforms reach the parts of a call by counting siblings from the keyword: bracket,
  // formula, then ")" here or the comma in the two-argument calls. Changing the shape of an
  // alternative means changing the matching transform too.
  l_sFunction += wxT("Token_FBioMassAction Token_ORBracket formula Token_CRBracket|");
  l_sFunction += wxT("Token_FBioLevelInterpretation Token_ORBracket formula Token_Comma formula Token_CRBracket|");
  l_sFunction += wxT("Token_FMultiplicity Token_ORBracket formula Token_CRBracket|");
  l_sFunction += wxT("Token_FSummation Token_ORBracket Token_F_PrePlaces Token_CRBracket|");
  l_sFunction += wxT("Token_FSummation Token_ORBracket Token_Identifier Token_CRBracket|");
  l_sFunction += wxT("Token_FProdukt Token_ORBracket Token_F_PrePlaces Token_CRBracket|");
  l_sFunction += wxT("Token_FProdukt Token_ORBracket Token_Identifier Token_CRBracket|");
  l_sFunction += wxT("Token_FBinomialCoefficient Token_ORBracket formula Token_Comma formula Token_CRBracket|");
  l_sFunction += wxT("Token_FLigandBindingPotential Token_ORBracket formula Token_Comma formula Token_CRBracket|");
  l_sFunction += wxT("Token_FFixedTimedFiring_Single Token_ORBracket formula Token_CRBracket|");
  l_sFunction += wxT("Token_FFixedTimedFiring_Periodic Token_ORBracket Token_F_SimStart Token_Comma formula ")
                 wxT("Token_Comma Token_F_SimEnd Token_CRBracket|");
  l_sFunction += wxT("Token_FTimedFiring Token_ORBracket formula Token_CRBracket|");
  l_sFunction += wxT("Token_FImmediateFiring Token_ORBracket Token_CRBracket");
  for (const wxChar* l_pchKeyword : s_apchOneArgument)
    l_sFunction += wxT("|") + wxString(l_pchKeyword) + wxT(" Token_ORBracket formula Token_CRBracket");
  l_asRules.Add(l_sFunction);
  return l_asRules;
}

namespace {

// Entries must be in lower case, because IsCommand lowers the name before comparing.
const wxChar* const kCommands[] = {wxT("buffer"), wxT("partition"), wxT("place"),  wxT("trans"), wxT("init"),
                                   wxT("arcs"),   wxT("inhibitor"), wxT("firing"), wxT("int"),   wxT("bigint")};

}  // namespace

// Compares whole words: "Place" is a command, "place1" is not.
bool KR_ExportSMART::IsCommand(const wxString& p_sName) {
  const wxString l_sLower = p_sName.Lower();
  for (const wxChar* l_pchCommand : kCommands)
    if (l_sLower == l_pchCommand) return true;
  return false;
}

void KR_ExportSMART::SettleCommandNames(std::map<long, wxString>& p_rPrinted, const wxString& p_sKind) {
  // The set compares exact spellings whereas IsCommand ignores case, so a printed "Buffer" would
  // not be found through the entry "buffer". The loop therefore adds each offending name just as
  // it is printed.
  std::set<wxString> l_setTaken(std::begin(kCommands), std::end(kCommands));
  for (const auto& l_rEntry : p_rPrinted)
    if (IsCommand(l_rEntry.second)) l_setTaken.insert(l_rEntry.second);
  SettleNames(p_rPrinted, p_sKind, l_setTaken);
}

// Hands the name back even when it is refused, so the caller can finish its record; the failure
// shows in m_bNamesValid and in the message. Preprocessing settles the names beforehand, which
// makes this a check on the outcome.
wxString KR_ExportSMART::checkname(const wxString& p_sName) {
  if (!IsCommand(p_sName)) return p_sName;
  m_bNamesValid = false;
  Fail(wxT("name'") + p_sName + wxT("' in graph is a command in SMART"));
  return p_sName;
}

// Compares printed names, so the caller must pass the transition's printed name. Read, equal and
// inhibitor arcs are not in m_lArcs and never count as inputs here. The records still belong to
// m_lArcs and must not be deleted by the caller.
std::vector<KR_SMART_Arc*> KR_ExportSMART::InputArcs(const wxString& p_sTransition) const {
  std::vector<KR_SMART_Arc*> l_vArcs;
  for (KR_SMART_Arc* l_pcArc : m_lArcs)
    if (l_pcArc->m_sTarget == p_sTransition) l_vArcs.push_back(l_pcArc);
  return l_vArcs;
}

// Cuts the rate into tokens, parses them into a tree, rewrites the tree in place and joins it into
// text again. It relies on the printed names, the place names and the arcs that Preprocessing has
// set up before. On failure the result is empty and the error text is set; a caller should test
// the error.
wxString KR_ExportSMART::Functiontransform(KR_Transition* p_pcTransition, wxString* p_psError) {
  wxString l_sIgnored;
  // With a null pointer the reason goes into a local text, so the code below can write it without
  // testing.
  wxString& l_rsError = p_psError ? *p_psError : l_sIgnored;
  l_rsError.clear();
  if (!p_pcTransition || p_pcTransition->m_sFunction.IsEmpty()) {
    l_rsError = wxT("the rate is empty");
    return wxString();
  }
  // The arcs carry printed transition names, so the same name is needed to find them; the
  // normalized own name serves a transition that has no entry.
  auto l_itName = m_mTransitionNamesById.find(p_pcTransition->m_nId);
  const wxString l_sTransition =
      l_itName != m_mTransitionNamesById.end() ? l_itName->second : NormalizeString(p_pcTransition->m_sName);
  // An immediate, deterministic or scheduled firing is no rate of an exponential distribution.
  for (const wxChar* l_pchFiring : {wxT("ImmediateFiring"), wxT("TimedFiring"), wxT("DeterministicFiring"),
                                    wxT("FixedTimedFiring_Single"), wxT("FixedTimedFiring_Periodic"),
                                    wxT("ScheduledFiring")})
    if (KR_Parser::SplitwxString(p_pcTransition->m_sFunction, wxT("()*+-/^, \t\r\n")).Index(l_pchFiring) != wxNOT_FOUND) {
      // The rate is split at brackets, operators, commas and white space and the pieces are
      // compared whole, so an identifier that merely contains the word, such as "myTimedFiring",
      // is not refused.
      l_rsError = wxString(l_pchFiring) + wxT(" is an immediate, deterministic or scheduled firing, and a SMART "
                                              "stochastic net fires at exponential rates only");
      return wxString();
    }
  TreeNode* l_pcTokens = m_pcParser->Tokenlist_generate(p_pcTransition->m_sFunction, Get_Function_Tokendef());
  if (l_pcTokens && l_pcTokens->m_sTokentype == wxT("Token_error")) {
    // The tokenizer's text is "unknown Token: '<rest of the rate>'".
    wxString l_sRest = l_pcTokens->m_sTokendata.AfterFirst('\'');
    if (l_sRest.EndsWith(wxT("'"))) l_sRest.RemoveLast();
    l_rsError = wxT("SMART cannot read the rate from '") + l_sRest + wxT("' on");
    // The early return has to release the token list itself, as the common clean-up lies further
    // down.
    KR_Parser::TreeNode_delete(l_pcTokens);
    return wxString();
  }
  // The grammar has no place for white space, so these tokens must go before parsing.
  l_pcTokens = KR_Parser::Tokenlist_RemoveTokentype(l_pcTokens, wxT("Token_Trenner"));
  TreeNode* l_pcTree = KR_Parser::GetnewTreeNode();
  l_pcTree->m_sTokentype = wxT("start");
  long l_nPosition = 1;
  const bool l_bParsed = m_pcParser->Parse(l_pcTree, l_pcTree, Get_Function_grammar(), l_pcTokens, l_nPosition);
  // The tokens are released before the tree is used; from here on only the tree and the parser's
  // error token are read.
  KR_Parser::TreeNode_delete(l_pcTokens);
  wxString l_sResult;
  if (!l_bParsed) {
    const wxString l_sAt = m_pcParser->GetErrorToken();
    l_rsError = l_sAt.IsEmpty() ? wxString(wxT("the rate ends before its formula is complete"))
                                : wxT("the rate is no formula SMART can read: '") + l_sAt + wxT("' cannot stand there");
  } else {
    // Parameters and constants go first, turning their identifiers into numbers; what is still an
    // identifier afterwards must be a place or is an error.
    Transform_TIdentifier_Parameter(l_pcTree);
    l_rsError = Tokenlist_TIdentifier_Place(l_pcTree);
    // Multiplicity has to be resolved while places still carry their bare printed names, since it
    // compares them with the arc sources; after the next step "A" would read "tk(A)".
    if (l_rsError.IsEmpty() && Transform_Multiplicity(l_pcTree, l_sTransition, &l_rsError)) {
      Transform_Token_Place_tk(l_pcTree);
      Transform_BiomassAction(l_pcTree, l_sTransition);
      Transform_BioLevelInterpretation(l_pcTree, l_sTransition);
      Transform_BinominalCoefficient(l_pcTree);
      // Runs last so that it also reaches the numbers put in for parameters and multiplicities.
      // The weights inside the bbinom factors of a mass action are part of a bracket token's text
      // and so stay whole.
      Transform_TNumber_check(l_pcTree);
      l_sResult = KR_Parser::Tokentree_tostring(l_pcTree);
    }
  }
  // Reached after success and failure alike, so the tree is released on both ways.
  KR_Parser::TreeNode_delete(l_pcTree);
  return l_sResult;
}

// Replaces identifiers bottom-up by their values: with k = 0.25, "k*A" becomes "0.25*A". A
// parameter wins over a constant of the same name, and either wins over a place, because the token
// is no longer an identifier when places are looked up.
bool KR_ExportSMART::Transform_TIdentifier_Parameter(TreeNode* p_pcNode) {
  if (!p_pcNode) return false;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    Transform_TIdentifier_Parameter(p_pcNode->m_pcChild);
    if (p_pcNode->m_sTokentype != wxT("Token_Identifier") || p_pcNode->m_sTokendata.IsEmpty()) continue;
    // Parameters first, then the net's constants, each with its value in full.
    auto l_itParameter = m_mParameterNames.find(p_pcNode->m_sTokendata);
    auto l_itConstant = m_mConstantNames.find(p_pcNode->m_sTokendata);
    if (l_itParameter != m_mParameterNames.end()) {
      p_pcNode->m_sTokendata = NumberText(l_itParameter->second->m_dValue);
    } else if (l_itConstant != m_mConstantNames.end()) {
      p_pcNode->m_sTokendata = NumberText(l_itConstant->second->m_dValue);
    } else {
      continue;
    }
    p_pcNode->m_sTokentype = wxT("Token_Number");
  }
  return true;
}

// Marks the identifiers that name places and returns the complaints about the others joined
// together; an empty result means that each identifier was resolved.
wxString KR_ExportSMART::Tokenlist_TIdentifier_Place(TreeNode* p_pcNode) {
  wxString l_sErrors;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    if (p_pcNode->m_sTokentype == wxT("Token_Identifier")) {
      // A rate names a place by its own name, which the file may print otherwise.
      auto l_itPrinted = m_mPlaceNamesByName.find(p_pcNode->m_sTokendata);
      // Place "buffer" printed as "buffer_2" is renamed here, so that the rate agrees with the
      // place line and the arcs. A name not in the map is still accepted if it equals a printed
      // place name.
      if (l_itPrinted != m_mPlaceNamesByName.end()) p_pcNode->m_sTokendata = l_itPrinted->second;
      if (l_itPrinted != m_mPlaceNamesByName.end() || m_asPlaceNames.Index(p_pcNode->m_sTokendata) != wxNOT_FOUND)
        p_pcNode->m_sTokentype = wxT("Token_Place");
      else
        l_sErrors += wxT("'") + p_pcNode->m_sTokendata + wxT("' names no place, parameter or constant of the net");
    }
    l_sErrors += Tokenlist_TIdentifier_Place(p_pcNode->m_pcChild);
  }
  return l_sErrors;
}

// Wraps the place name to read its token count: "A" becomes "tk(A)". The token type stays the
// same, so a second run would wrap it again; call it once per tree.
void KR_ExportSMART::Transform_Token_Place_tk(TreeNode* p_pcNode) {
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    if (p_pcNode->m_sTokentype == wxT("Token_Place")) p_pcNode->m_sTokendata = wxT("tk(") + p_pcNode->m_sTokendata + wxT(")");
    Transform_Token_Place_tk(p_pcNode->m_pcChild);
  }
}

// Replaces the call by the arc's weight: with an arc of weight 2 from A, "Multiplicity(A)*k"
// begins with 2. The first call that cannot be resolved stops the walk with false and the reason
// set.
bool KR_ExportSMART::Transform_Multiplicity(TreeNode* p_pcNode, const wxString& p_sTransition, wxString* p_psError) {
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    TreeNode* l_pcKeyword = p_pcNode->m_pcChild;
    if (p_pcNode->m_sTokentype == wxT("Function") && l_pcKeyword &&
        l_pcKeyword->m_sTokentype == wxT("Token_FMultiplicity")) {
      // Multiplicity(P): the weight of the consuming arc from P into the transition.
      std::vector<TreeNode*> l_vArgument;
      // Two steps from the keyword lead past the opening bracket to the argument.
      Terminals(l_pcKeyword->m_pcNext->m_pcNext, l_vArgument);
      // Cutting to two tokens is enough to tell a bare place from anything longer: "(A)" leaves A
      // and ")", whereas "(A+1)" leaves A and "+" and is refused. Taking the minimum prevents
      // resize from padding a short list with null pointers.
      l_vArgument.resize(std::min<size_t>(l_vArgument.size(), 2));  // the argument, then ")"
      KR_SMART_Arc* l_pcArc = nullptr;
      if (l_vArgument.size() == 2 && l_vArgument[0]->m_sTokentype == wxT("Token_Place") &&
          l_vArgument[1]->m_sTokentype == wxT("Token_CRBracket"))
        for (KR_SMART_Arc* l_pcInput : InputArcs(p_sTransition))
          if (l_pcInput->m_sSource == l_vArgument[0]->m_sTokendata) l_pcArc = l_pcInput;
      if (!l_pcArc) {
        *p_psError = wxT("Multiplicity names no place with a consuming arc into the transition");
        return false;
      }
      // The weight is taken from the arc record, not from the tree, so it outlives the deleted
      // nodes. The tokens gathered in l_vArgument must not be used after this line.
      KR_Parser::TreeNode_delete(p_pcNode->m_pcChild);
      p_pcNode->m_pcChild = KR_Parser::NewTerminal(l_pcArc->m_sMultiplicity, wxT("Token_Number"));
      continue;
    }
    if (!Transform_Multiplicity(p_pcNode->m_pcChild, p_sTransition, p_psError)) return false;
  }
  return true;
}

// Multiplies the argument by one binomial factor per consuming arc. With weight 2 from A and
// weight 1 from B, "MassAction(0.5)" becomes "(0.5)*bbinom(tk(A),2)*bbinom(tk(B),1)"; a transition
// without inputs keeps just "(0.5)".
bool KR_ExportSMART::Transform_BiomassAction(TreeNode* p_pcNode, const wxString& p_sTransition) {
  if (!p_pcNode) return false;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    Transform_BiomassAction(p_pcNode->m_pcChild, p_sTransition);
    if (p_pcNode->m_sTokentype != wxT("Token_FBioMassAction")) continue;
    p_pcNode->m_sTokendata.clear();
    // The changed type keeps the node from being matched as a mass action again.
    p_pcNode->m_sTokentype = wxT("FBioMassAction");
    wxArrayString l_asFactors;
    for (KR_SMART_Arc* l_pcArc : InputArcs(p_sTransition))
      l_asFactors.Add(wxT("bbinom(tk(") + l_pcArc->m_sSource + wxT("),") + l_pcArc->m_sMultiplicity + wxT(")"));
    // Keyword, bracket, formula, closing bracket: three steps lead to the token that receives the
    // factors.
    TreeNode* l_pcClose = p_pcNode->m_pcNext ? p_pcNode->m_pcNext->m_pcNext : nullptr;
    l_pcClose = l_pcClose ? l_pcClose->m_pcNext : nullptr;
    // The factors are hung on the closing bracket, which leaves the argument's own nodes
    // untouched. The null escape character makes wxJoin join the texts without escaping.
    if (!l_asFactors.IsEmpty() && l_pcClose) l_pcClose->m_sTokendata = wxT(")*") + wxJoin(l_asFactors, wxT('*'), wxT('\0'));
  }
  return true;
}

// Turns the first argument into a product with the token counts of the input places. With inputs A
// and B and first argument k, the text becomes "((k)* tk(A)*tk(B) * scaling_factor)"; with A alone
// it is "((k)* tk(A))".
bool KR_ExportSMART::Transform_BioLevelInterpretation(TreeNode* p_pcNode, const wxString& p_sTransition) {
  if (!p_pcNode) return false;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    Transform_BioLevelInterpretation(p_pcNode->m_pcChild, p_sTransition);
    if (p_pcNode->m_sTokentype != wxT("Token_FBioLevelInterpretation")) continue;
    wxArrayString l_asFactors;
    for (KR_SMART_Arc* l_pcArc : InputArcs(p_sTransition)) l_asFactors.Add(wxT("tk(") + l_pcArc->m_sSource + wxT(")"));
    if (l_asFactors.IsEmpty()) continue;
    // keyword ( a , b ): the siblings after the keyword.
    TreeNode* l_pcComma = p_pcNode->m_pcNext->m_pcNext->m_pcNext;
    TreeNode* l_pcSecond = l_pcComma->m_pcNext;
    // The keyword becomes an extra opening bracket, balanced by the call's own closing one,
    // because the comma's new text already closes the first argument.
    p_pcNode->m_sTokendata = wxT("(");
    l_pcComma->m_sTokentype = wxT("Token_BLI1");
    l_pcComma->m_sTokendata = wxT(")* ") + wxJoin(l_asFactors, wxT('*'), wxT('\0'));
    // The second argument's node becomes a token of its own, whose text is the scaling part or
    // nothing.
    l_pcSecond->m_sTokentype = wxT("Token_BLI2");
    l_pcSecond->m_sTokendata.clear();
    if (l_asFactors.size() >= 2) {
      wxArrayString l_asScaling;
      // One scaling factor fewer than there are inputs: three input places give two.
      for (size_t i = 1; i < l_asFactors.size(); ++i) l_asScaling.Add(wxT("scaling_factor"));
      l_pcSecond->m_sTokendata = wxT(" * ") + wxJoin(l_asScaling, wxT('*'), wxT('\0'));
      // Preprocessing cleared this option at its start, so it ends up on only if some rate of this
      // export uses the factor.
      m_pcConfiguration->SetConfigurationElement(wxT("scaling_factor"), true, wxString());
    }
  }
  return true;
}

// Only the keyword's text changes; brackets and arguments remain, so "BinomialCoefficient(A,2)"
// ends as "bbinom(tk(A),2)".
bool KR_ExportSMART::Transform_BinominalCoefficient(TreeNode* p_pcNode) {
  if (!p_pcNode) return false;
  KR_Parser::Replace_Tokendata(p_pcNode, wxT("Token_FBinomialCoefficient"), wxT("bbinom"));
  return true;
}

bool KR_ExportSMART::Transform_TNumber_check(TreeNode* p_pcNode) {
  if (!p_pcNode) return false;
  for (; p_pcNode; p_pcNode = p_pcNode->m_pcNext) {
    // The arguments of a binomial coefficient stay whole numbers.
    const bool l_bWhole = p_pcNode->m_pcChild && p_pcNode->m_pcChild->m_sTokentype == wxT("Token_FBinomialCoefficient");
    // Skipping the children of such a call leaves its arguments alone while the rest of the rate
    // is still visited: "BinomialCoefficient(A,2)*3" ends as "bbinom(tk(A),2)*3.0".
    if (!l_bWhole) Transform_TNumber_check(p_pcNode->m_pcChild);
    // Numbers that already have a point or an exponent are left as they are, so "0.5" does not
    // gain a second point.
    if (p_pcNode->m_sTokentype == wxT("Token_Number") && IsWhole(p_pcNode->m_sTokendata)) p_pcNode->m_sTokendata += wxT(".0");
  }
  return true;
}
