// What the binding search learns from a parsed inscription: the binding pattern of an arc
// expression or of one comparison of a guard, and the variables of an expression.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>

// The kinds of binding patterns.
enum KR_CPN_PATTERNTYPE {
  CPN_PATTERN_VARIABLE = 0,        // a variable, with or without a count
  CPN_PATTERN_TUPLE_UNION = 1,     // a "++" of tuples of variables only
  CPN_PATTERN_VARIABLE_TUPLE = 2,  // a tuple of variables only
  CPN_PATTERN_MIXED_TUPLE = 3,     // a tuple of variables and constants
  CPN_PATTERN_CONSTANT = 4,        // a literal, a constant colour or a tuple of constants
  CPN_PATTERN_GUARD_EQUAL = 5,     // guard: variable "=" value
  CPN_PATTERN_GUARD_VARIABLES = 6, // guard: variable compared with variable
  CPN_PATTERN_GUARD_ORDER = 7,     // guard: variable compared by > >= < <= with a value
  CPN_PATTERN_OTHER = 8
};

// One binding pattern; a copyable value.
struct KR_CPN_ExpressionPatternInfo {
  wxString m_sExpression;
  wxString m_sVariable;  // guard: the variable, or the right constant's text for two constants
  wxString m_sValue;     // guard: the value text or the second variable's name
  wxString m_sOperator;  // guard: "=", ">", ">=", "<" or "<="
  int32_t m_nPatternType = CPN_PATTERN_OTHER;
  std::map<wxString, wxString> m_mVariables;  // variable name to colour-set name
  int32_t m_nMultiplicity = 1;
  bool m_bMultiplicity = false;  // the count exceeds 1
  std::map<wxString, int32_t> m_mTokens;  // candidate tokens of the pattern; left to the binding search
};

// One variable of an expression with its colour set.
struct KR_CPN_Var_Color {
  wxString m_sVariable;
  wxString m_sColorSet;
};
