// The binding search of one coloured transition: expands all(), orders the parsed
// inscriptions by their binding patterns and infers candidate bindings from the tokens of the
// pre-places, enumerating the colour sets of variables no token binds. Made afresh for each
// test; one thread.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/KR_CPN_ExpressionPatternInfo.h"
#include "kr_ds/extensions/colpn/KR_CPN_ParseNode.h"

class KR_CPN_Parse_Context;
class KR_CPN_PlaceMultiSet;
class KR_DS_Animator;
class KR_DS_Edge;
namespace KR_CPN {
class KR_CPN_Driver;
}

// What an inscription is to the firing: an arc giving tokens, an arc taking them, the guard.
enum KR_CPN_EXPRTYPE { CPN_INPUT_EXPR = 0, CPN_OUTPUT_EXPR = 1, CPN_GUARD_EXPR = 2 };

// A count of tokens of one colour.
struct KR_CPN_ParsedColors {
  int32_t m_nMultiplicity = 0;
  wxString m_sColorValue;
};

// One arc inscription or the guard of a transition, and the colours the chosen binding puts
// on that arc.
struct KR_CPN_ExpressionInfo {
  KR_CPN_EXPRTYPE m_eExprType = CPN_INPUT_EXPR;
  wxString m_sExpression;
  KR_DS_Edge* m_pcEdge = nullptr;
  KR_DS_Animator* m_pcPlAnimator = nullptr;
  std::vector<KR_CPN_ParsedColors> m_ParsedColors;
  std::map<wxString, std::vector<KR_CPN_ParsedColors>> m_mInstanceColors;
};

// The binding's working record of one inscription; copies share the parse tree.
struct KR_CPN_ParseInput {
  KR_CPN_EXPRTYPE m_eExprType = CPN_INPUT_EXPR;
  wxString m_sColorSetName;
  wxString m_sExpression;
  KR_DS_Animator* m_pcPlAnimator = nullptr;
  KR_DS_Edge* m_pcEdge = nullptr;
  int32_t m_nPatternType = CPN_PATTERN_OTHER;
  std::map<wxString, wxString> m_mVariable2ColorSet;
  int32_t m_nMultiplicity = 1;
  bool m_bMultiplicity = false;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  std::vector<KR_CPN_EvaluatedSingleValue> m_ParseResult;
};

// A row of colours, one per variable column; "" where the row binds nothing.
typedef std::vector<wxString> KR_CPN_BindingRow;

class KR_CPN_Binding {
 public:
  KR_CPN_Binding() = default;
  KR_CPN_Binding(const KR_CPN_Binding&) = delete;
  KR_CPN_Binding& operator=(const KR_CPN_Binding&) = delete;

  // Replaces the first call all() by the colours of the colour set, each after the count
  // that stands before the call ("2`all()" over {a,b} gives "2`a++2`b"). Only the call
  // counts, not names holding the letters. False with a message for "all(" without its
  // ")" or with something between them, and for an unknown colour set.
  bool Diffusion(const wxString& p_sColorSetName, wxString& p_sExpression,
                 KR_CPN_ColorSetClass& p_rRegistry);
  // The "++" terms of a sum outside parentheses, blanks removed, into m_vsMultiSetTuples.
  void ParseMultiSetTuple(const wxString& p_sExpression);
  // Moves the input arcs of complex patterns to the end, then the tuple and constant
  // patterns to the front. True.
  bool Ordering();
  // Joins the partial rows into the accumulated ones: every consistent pair merged, in
  // order; the first join takes the partial rows as they are.
  void CombineBindings(std::vector<KR_CPN_BindingRow> p_vPartial,
                       std::vector<KR_CPN_BindingRow>& p_rvAccumulated);
  // Appends the components of the pattern's tuple and of the colour's, nested tuples
  // flattened at the end. True.
  bool Match(const wxString& p_sPattern, const wxString& p_sColor, std::vector<wxString>& p_rvNames,
             std::vector<wxString>& p_rvValues);
  // False when a variable of the first map is marked false in the second.
  bool CheckVariableBinding(const std::map<wxString, wxString>& p_mVariables,
                            const std::map<wxString, bool>& p_mBound) const;

  std::vector<KR_CPN_ParseInput>& ParseInputs() { return m_ParseInputs; }
  const std::vector<wxString>& MultiSetTuples() const { return m_vsMultiSetTuples; }

 private:
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  std::vector<KR_CPN_ParseInput> m_ParseInputs;
  std::vector<wxString> m_vsMultiSetTuples;
  wxString m_sTransitionName;
};
