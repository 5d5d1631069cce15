// The declaration registry of one coloured net: a view onto the colour sets, variables,
// constants and functions that the declaration loader owns (it sets the four links), plus the
// values of the two grid functions. Expressions resolve names through it; bindings of
// variables and parameters are written into the linked records before an evaluation. One
// thread at a time.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"

class KR_CPN_Parse_Context;
namespace KR_CPN {
class KR_CPN_Driver;
}

// A variable or a constant with its current value; m_DataType says which value member holds.
struct KR_CPN_Variable_Constant {
  KR_CPN_DATATYPE m_DataType = CPN_NULL;
  wxString m_sColorSet;
  int32_t m_nIntValue = 0;
  wxString m_sStringValue;
  bool m_bBoolValue = false;
};

// A formal parameter of a user function; the value members hold the argument of the call
// being evaluated, m_sArgument the argument text of the last checked call.
struct KR_CPN_Parameter {
  int32_t m_nPosition = 0;
  wxString m_sColorSet;
  KR_CPN_DATATYPE m_DataType = CPN_NULL;
  wxString m_sArgument;
  int32_t m_nIntValue = 0;
  wxString m_sStringValue;
  bool m_bBoolValue = false;
};

// A user function; copies share the parsed body.
struct KR_CPN_Function {
  wxString m_sFunctionName;
  wxString m_sReturnColorSet;
  KR_CPN_DATATYPE m_DataType = CPN_NULL;
  std::map<wxString, KR_CPN_Parameter> m_mParameter;
  wxString m_sFunctionBody;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
};

typedef std::vector<KR_CPN_ColorSet*> KR_CPN_ColorSetList;
typedef std::map<wxString, KR_CPN_Variable_Constant> KR_CPN_VariableMap;
typedef std::map<wxString, KR_CPN_Function> KR_CPN_FunctionMap;

class KR_CPN_ColorSetClass {
 public:
  // Both grid-function entries at 0; no links.
  KR_CPN_ColorSetClass();

  // The first colour set of that name; null after logging "\n<name>: Colorset is not found".
  KR_CPN_ColorSet* LookupColorSet(const wxString& p_sName);
  // The same, null without a word.
  KR_CPN_ColorSet* FindColorSet(const wxString& p_sName) const;
  // Binds a variable to an integer; its kind becomes int. False (logged) when undeclared.
  bool SetVariableValue(const wxString& p_sName, unsigned p_nValue);
  // Binds a variable to a colour text, converted by the kind of its colour set (of the member
  // holding the colour, for a union). False with a report when the variable or its set is
  // undeclared, or an int colour is no number; the old value then stays.
  bool SetVariableValue(const wxString& p_sName, const wxString& p_sColor);
  // Binds one parameter of a function to a colour; silently nothing when either is unknown.
  void SetFunctionVariableValue(const wxString& p_sFunction, const wxString& p_sParameter,
                                const wxString& p_sColor);
  // Binds every parameter to the argument at its position; the arguments are split at commas
  // outside parentheses, so a tuple colour stays whole. A missing argument leaves its
  // parameter as it was.
  void SetParameterValues(const wxString& p_sFunction, const wxString& p_sValues);
  // Whether the arguments fit the parameters: "#C" must name the parameter's colour set, any
  // other type text be its kind's code or name a set of its kind. False (logged) at the first
  // misfit or missing argument; false silently for an unknown function.
  bool CheckParaTypeMatch(const wxString& p_sFunction, const wxString& p_sArguments,
                          const wxString& p_sTypes);
  bool SetNeighbor12DFuncValue(int32_t p_nValue);

  // Links to the loader's containers (not owned).
  KR_CPN_ColorSetList* m_pvColorSets = nullptr;
  KR_CPN_VariableMap* m_pmVariables = nullptr;
  KR_CPN_VariableMap* m_pmConstants = nullptr;
  KR_CPN_FunctionMap* m_pmFunctions = nullptr;
  std::map<wxString, int32_t> m_mNeighbor12DFunc;
};

// A signed decimal text that fits 32 bits, the whole text being the number.
bool KR_CPN_ToInt32(const wxString& p_sText, int32_t* p_pnValue);
