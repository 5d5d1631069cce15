// The loading sequence, the declaration tables, constants, variables and user functions. The
// colour-set steps are in KR_CPN_ValueAssignColorsets.cpp.
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

#include <cstdint>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace {

const wxString CAPTION_VARIABLE = wxT("Variable definition checking");
const wxString CAPTION_CONSTANT = wxT("Constant definition checking");
const wxString CAPTION_FUNCTION = wxT("Function definition checking");
const wxString CONSTANT_ERROR = wxT(" error in the constant definition.");

// The built-in type names of declarations with their codes.
bool BuiltinCode(const wxString& p_sType, KR_CPN_DATATYPE& p_eCode) {
  static const struct {
    const wxChar* m_pchName;
    KR_CPN_DATATYPE m_eCode;
  } s_aTypes[] = {{wxT("int"), CPN_INTEGER},  {wxT("string"), CPN_STRING},
                  {wxT("bool"), CPN_BOOLEAN}, {wxT("enum"), CPN_ENUM},
                  {wxT("index"), CPN_INDEX},  {wxT("product"), CPN_PRODUCT}};
  // The comparison is exact and case-sensitive. On a miss p_eCode is left untouched, so callers
  // can go on to ColorSetCode with the same variable.
  for (const auto& l_rType : s_aTypes) {
    if (p_sType == l_rType.m_pchName) {
      p_eCode = l_rType.m_eCode;
      return true;
    }
  }
  return false;
}

// The entries of the dialogs' type lists that separate groups and name no type.
bool IsSeparatorEntry(const wxString& p_sType) {
  return p_sType == wxT("----Basic types----") || p_sType == wxT("----Structured types----") ||
         p_sType == wxT("----User-defined colorsets----");
}

struct TableSource {
  // Only the address is taken here; the string itself is read when the tables are collected. This
  // table therefore does not depend on the class names being constructed before it during static
  // initialisation.
  const wxString* m_psClass;
  const wxChar* m_pchTable;
};

// The tables in the order they are read, each from the first element of its class.
const TableSource TABLES[] = {
    {&KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList")},
    {&KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList")},
    {&KR_DS_CPN_VARIABLECLASS, wxT("VariableList")},
    {&KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList")},
    {&KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList")},
};

// One row of a table into the fields that table fills.
KR_CPN_Collist_Declarations ReadRow(KR_DS_ColListAttribute* p_pcTable, const wxString& p_sTable,
                                    unsigned p_nRow) {
  KR_CPN_Collist_Declarations l_cRow;
  // Function rows have four columns and their own fields; m_sName and m_sType stay empty for them,
  // so later steps must read m_sFunctionName and m_sReturnType.
  if (p_sTable == wxT("FunctionList")) {
    l_cRow.m_sReturnType = p_pcTable->GetCell(p_nRow, 0u);
    l_cRow.m_sFunctionName = p_pcTable->GetCell(p_nRow, 1u);
    l_cRow.m_sParameters = p_pcTable->GetCell(p_nRow, 2u);
    l_cRow.m_sFunctionBody = p_pcTable->GetCell(p_nRow, 3u);
    return l_cRow;
  }
  l_cRow.m_sName = p_pcTable->GetCell(p_nRow, 0u);
  l_cRow.m_sType = p_pcTable->GetCell(p_nRow, 1u);
  const wxString l_sThird = p_pcTable->GetCell(p_nRow, 2u);
  // The third cell goes to a different field for each table. A VariableList row matches no branch,
  // so its third cell is dropped.
  if (p_sTable == wxT("ColorsetList"))
    l_cRow.m_sColors = l_sThird;
  else if (p_sTable == wxT("StructuredColorsetList"))
    l_cRow.m_sComponents = l_sThird;
  else if (p_sTable == wxT("ConstantList"))
    l_cRow.m_sValue = l_sThird;
  return l_cRow;
}

}  // namespace

KR_CPN_ValueAssign::KR_CPN_ValueAssign() : m_fSubsetColors(&KR_CPN_GenerateSubSetColorSet) {}

KR_CPN_ValueAssign::~KR_CPN_ValueAssign() {
  // The function bodies' trees go before the sets their nodes were checked against.
  m_mFunction.clear();
  // The driver was built on a reference to the context, so it is released first; ClearLoad keeps
  // the same order.
  m_pcDriver.reset();
  m_pcParseContext.reset();
}

// A table that was not collected reads as an empty list, so the steps need no check of their own.
// The static vector gives the returned reference something lasting to refer to. References to
// collected rows end when CollectAllDeclarations clears the map.
const std::vector<KR_CPN_Collist_Declarations>& KR_CPN_ValueAssign::Rows(const wxString& p_sTable) const {
  static const std::vector<KR_CPN_Collist_Declarations> s_vNone;
  auto l_it = m_mDeclarations.find(p_sTable);
  return l_it == m_mDeclarations.end() ? s_vNone : l_it->second;
}

// Drops the results of a load but not m_mDeclarations, so that InitializeColorset can load again
// from rows collected earlier.
void KR_CPN_ValueAssign::ClearLoad() {
  m_mFunction.clear();
  m_pcDriver.reset();
  m_pcParseContext.reset();
  m_mVariable.clear();
  m_mConstant.clear();
  m_vColorSet.clear();
  m_pcColorSet = nullptr;
  m_pcBuilding.reset();
  m_vOwnedSets.clear();
  // The definition parser starts each load as a new one, so every load reads the constants
  // the same way.
  m_cColorProcessing = KR_CPN_ColorProcessing();
}

// With p_bCollect false the rows of the last collection are used again. When collecting fails, the
// function returns before ClearLoad, so the sets, variables, constants and functions of the
// previous load remain. A failure in a later step leaves the new load partly filled.
bool KR_CPN_ValueAssign::InitializeColorset(KR_CPN_ColorSetClass& p_rRegistry, bool p_bCollect) {
  if (p_bCollect && !CollectAllDeclarations()) return false;
  ClearLoad();
  m_pcColorSetClass = &p_rRegistry;
  // The registry receives pointers to members of this object, not copies. Entries added by later
  // steps are thus visible through it at once, and this object must outlive every use of the
  // registry.
  p_rRegistry.m_pvColorSets = &m_vColorSet;
  p_rRegistry.m_pmVariables = &m_mVariable;
  p_rRegistry.m_pmConstants = &m_mConstant;
  p_rRegistry.m_pmFunctions = &m_mFunction;
  if (!InitializeBasicTypeConstant() || !InitializeBasicColorset() ||
      !InitializeStructuredColorset())
    return false;
  // The colour-set steps registered the variables one set at a time; now all in table order.
  m_mVariable.clear();
  // The order matters: variables, constants and function headers look up their types among the
  // colour sets built above, and the function bodies are parsed last, when every header is in
  // m_mFunction.
  return InitializeVariable() && InitializeConstant() && InitializeFunction(p_rRegistry) &&
         InitializeFunctionParseTree(p_rRegistry);
}

bool KR_CPN_ValueAssign::CollectAllDeclarations() {
  m_mDeclarations.clear();
  // A graph set in m_pcGraph takes precedence; otherwise the graph of the current document is
  // read.
  KR_DS_Graph* l_pcGraph =
      m_pcGraph ? m_pcGraph
                : KR_UserServices::Get()->GetDocumentGraph(KR_Core::Instance()->GetCurrentDoc());
  if (!l_pcGraph) return false;
  if (l_pcGraph->GetNetclass()) m_sNetClassName = l_pcGraph->GetNetclass()->GetName();
  for (const TableSource& l_rSource : TABLES) {
    KR_DS_ColListAttribute* l_pcTable = l_pcGraph->GetFirstTable(*l_rSource.m_psClass, l_rSource.m_pchTable);
    // Each of the five tables must exist, even if it has no rows. A missing one fails the
    // collection and leaves the tables read before it in m_mDeclarations.
    if (!l_pcTable) return false;
    std::vector<KR_CPN_Collist_Declarations>& l_rvRows = m_mDeclarations[l_rSource.m_pchTable];
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
      l_rvRows.push_back(ReadRow(l_pcTable, l_rSource.m_pchTable, l_nRow));
  }
  return true;
}

// Clears the message first, so text from an earlier check cannot leak into a new report. Callers
// pass the name as written and store it under its stripped form.
bool KR_CPN_ValueAssign::CheckName(const wxString& p_sName, wxString& p_sMessage) {
  p_sMessage.clear();
  return m_cColorProcessing.ProcessingIdentifier(p_sName, p_sMessage);
}

// A set's own name takes priority over any alias, hence two passes. The first matching name wins,
// but among aliases the last match does: if the first and third sets share an alias, the type of
// the third is returned. Without a match p_eCode is not changed.
bool KR_CPN_ValueAssign::ColorSetCode(const wxString& p_sName, KR_CPN_DATATYPE& p_eCode) const {
  for (const KR_CPN_ColorSet* l_pcSet : m_vColorSet) {
    if (l_pcSet->m_sName == p_sName) {
      p_eCode = l_pcSet->m_DataType;
      return true;
    }
  }
  bool l_bFound = false;
  for (const KR_CPN_ColorSet* l_pcSet : m_vColorSet) {
    for (const wxString& l_rsAlias : l_pcSet->m_vAliasNames) {
      if (l_rsAlias == p_sName) {
        p_eCode = l_pcSet->m_DataType;
        l_bFound = true;
      }
    }
  }
  return l_bFound;
}

// Every expression gets a fresh context and a driver bound to it, so no tree or setting carries
// over from the previous parse. The empty colour-set name and the cleared function flag mark an
// expression that stands on its own.
void KR_CPN_ValueAssign::NewParse() {
  m_pcParseContext = make_CPN_Parse_Context();
  m_pcDriver = make_CPN_Driver(*m_pcParseContext);
  m_pcParseContext->SetColorSetClass(m_pcColorSetClass);
  m_pcParseContext->SetColorSetName(wxEmptyString);
  m_pcParseContext->SetFunctionFlag(false);
  m_pcParseContext->SetPlaceType(KR_DS_DISCRETE_PLACE);
}

// Runs before the colour sets exist, so types are looked up in the built-in table alone.
bool KR_CPN_ValueAssign::InitializeBasicTypeConstant() {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("ConstantList"))) {
    wxString l_sMessage;
    if (!CheckName(l_rRow.m_sName, l_sMessage)) {
      KR_CPN_LOGERROR(l_sMessage + wxT("in the constant definition"));
      return false;
    }
    const wxString l_sName = KR_CPN_Text::Stripped(l_rRow.m_sName);
    KR_CPN_Variable_Constant l_cConstant;
    const wxString& l_rsType = l_rRow.m_sType;
    if (!BuiltinCode(l_rsType, l_cConstant.m_DataType)) {
      KR_CPN_LOGERROR(l_rsType + wxT(" is not supported in the constant definition."));
      return false;
    }
    if (l_cConstant.m_DataType == CPN_INTEGER) {
      if (!GetIntConstantValue(l_rRow.m_sValue, l_cConstant.m_nIntValue)) return false;
    } else if (l_cConstant.m_DataType == CPN_BOOLEAN) {
      // Only the exact text "false" gives false; any other text gives true.
      l_cConstant.m_bBoolValue = l_rRow.m_sValue != wxT("false");
    } else {
      l_cConstant.m_sStringValue = l_rRow.m_sValue;
    }
    // Stored row by row in the map the registry points to, so when a later row is evaluated the
    // constants above it are already there. A repeated name replaces the earlier entry.
    m_mConstant[l_sName] = l_cConstant;
  }
  return true;
}

// Tries the text as a plain decimal number and hands it to the expression parser only if it is
// none. So 2147483647 is accepted directly, while 2147483648 is one beyond INT32_MAX and is
// refused without being parsed. p_nValue is written on success only.
bool KR_CPN_ValueAssign::GetIntConstantValue(wxString p_sText, int32_t& p_nValue) {
  int64_t l_nNumber = 0;
  const KR_CPN_ColorProcessing::NumberKind l_eKind =
      KR_CPN_ColorProcessing::ParseDecimal(p_sText, &l_nNumber);
  if (l_eKind != KR_CPN_ColorProcessing::NOT_A_NUMBER) {
    // A number beyond 32 bits is refused rather than cut down to a different value.
    if (l_eKind == KR_CPN_ColorProcessing::TOO_LARGE || l_nNumber < INT32_MIN ||
        l_nNumber > INT32_MAX) {
      KR_CPN_LOGERROR(wxT("Invalid number: ") + p_sText);
      KR_CPN_LOGERROR(CONSTANT_ERROR);
      return false;
    }
    p_nValue = static_cast<int32_t>(l_nNumber);
    return true;
  }
  NewParse();
  std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
  int32_t l_nValue = 0;
  // The steps depend on each other and stop at the first failure: the tree must be parsed, then
  // checked, then evaluated. The test for an empty result has to precede front(). If there are
  // several values, only the first is used.
  if (!m_pcDriver->parse_string(p_sText) || !m_pcParseContext->CheckExpression() ||
      !m_pcParseContext->EvaluateExpression(l_vValues) || l_vValues.empty() ||
      !KR_CPN_ToInt32(l_vValues.front().m_ColorValue, &l_nValue)) {
    KR_CPN_LOGERROR(CONSTANT_ERROR);
    return false;
  }
  p_nValue = l_nValue;
  return true;
}

// A check only: the type code is discarded and m_mConstant is not changed. It runs after the
// colour sets are built, so types that name a set or an alias can be resolved as well.
bool KR_CPN_ValueAssign::InitializeConstant() {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("ConstantList"))) {
    wxString l_sMessage;
    KR_CPN_DATATYPE l_eCode = CPN_NULL;
    if (!CheckName(l_rRow.m_sName, l_sMessage) ||
        (!BuiltinCode(l_rRow.m_sType, l_eCode) && !ColorSetCode(l_rRow.m_sType, l_eCode)))
      return false;
  }
  return true;
}

bool KR_CPN_ValueAssign::InitializeVariable() {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("VariableList"))) {
    wxString l_sMessage;
    if (!CheckName(l_rRow.m_sName, l_sMessage)) {
      KR_CPN_ERROR(l_sMessage + wxT("in the variable definition"), CAPTION_VARIABLE);
      return false;
    }
    const wxString& l_rsType = l_rRow.m_sType;
    KR_CPN_Variable_Constant l_cVariable;
    // Tested before the type lookup, so that a group heading picked from the list gets its own
    // message instead of being reported as an undefined colour set.
    if (IsSeparatorEntry(l_rsType)) {
      KR_CPN_ERROR(wxT("Please select data type"), CAPTION_VARIABLE);
      return false;
    }
    if (!BuiltinCode(l_rsType, l_cVariable.m_DataType) &&
        !ColorSetCode(l_rsType, l_cVariable.m_DataType)) {
      KR_CPN_ERROR(wxT("Colorset: ") + l_rsType + wxT(" is not defined in the variable definition."),
                   CAPTION_VARIABLE);
      return false;
    }
    // Keeps the type as written in the row, so a built-in name such as int or an alias ends up
    // here too, not just the proper name of a set.
    l_cVariable.m_sColorSet = l_rsType;
    m_mVariable[KR_CPN_Text::Stripped(l_rRow.m_sName)] = l_cVariable;
  }
  return true;
}

// Registers the variables of one colour set, so that they are known before the whole table is
// read. InitializeColorset later discards these entries and fills the map anew.
bool KR_CPN_ValueAssign::Incremental_Init_Variable(KR_CPN_ColorSet* p_pcColorSet) {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("VariableList"))) {
    // Only the set's own name counts here, not its aliases. Rows of other types are skipped before
    // their names are checked, so a bad name there does not fail this set.
    if (l_rRow.m_sType != p_pcColorSet->m_sName) continue;
    wxString l_sMessage;
    if (!CheckName(l_rRow.m_sName, l_sMessage)) {
      KR_CPN_ERROR(l_sMessage + wxT("in the variable definition"), CAPTION_VARIABLE);
      return false;
    }
    KR_CPN_Variable_Constant l_cVariable;
    l_cVariable.m_DataType = p_pcColorSet->m_DataType;
    l_cVariable.m_sColorSet = l_rRow.m_sType;
    m_mVariable[KR_CPN_Text::Stripped(l_rRow.m_sName)] = l_cVariable;
  }
  return true;
}

// The counterpart for constants. Unlike the variables, these entries are not cleared afterwards by
// InitializeColorset, so what is stored here stays for the rest of the load.
bool KR_CPN_ValueAssign::Incremental_Init_Constant(KR_CPN_ColorSet* p_pcColorSet) {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("ConstantList"))) {
    if (l_rRow.m_sType != p_pcColorSet->m_sName) continue;
    wxString l_sMessage;
    if (!CheckName(l_rRow.m_sName, l_sMessage)) {
      KR_CPN_ERROR(l_sMessage + wxT("in the constant definition"), CAPTION_CONSTANT);
      return false;
    }
    KR_CPN_Variable_Constant l_cConstant;
    l_cConstant.m_DataType = p_pcColorSet->m_DataType;
    l_cConstant.m_sColorSet = l_rRow.m_sType;
    if (l_cConstant.m_DataType == CPN_INTEGER) {
      // The text is converted directly; no expression is parsed or evaluated here, in contrast to
      // GetIntConstantValue.
      if (!KR_CPN_ToInt32(l_rRow.m_sValue, &l_cConstant.m_nIntValue)) {
        KR_CPN_ERROR(l_rRow.m_sValue + wxT(" is not integer in the constant definition."),
                     CAPTION_CONSTANT);
        return false;
      }
    } else if (l_cConstant.m_DataType == CPN_BOOLEAN) {
      l_cConstant.m_bBoolValue = l_rRow.m_sValue != wxT("false");
    } else {
      l_cConstant.m_sStringValue = l_rRow.m_sValue;
    }
    m_mConstant[KR_CPN_Text::Stripped(l_rRow.m_sName)] = l_cConstant;
  }
  return true;
}

// Builds the function headers only: name, return type, parameters and the body as text. The bodies
// are parsed in InitializeFunctionParseTree.
bool KR_CPN_ValueAssign::InitializeFunction(KR_CPN_ColorSetClass&) {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("FunctionList"))) {
    wxString l_sMessage;
    if (!CheckName(l_rRow.m_sFunctionName, l_sMessage)) {
      KR_CPN_LOGERROR(l_rRow.m_sFunctionName + wxT(" is illegal in the function definition"));
      return false;
    }
    KR_CPN_Function l_cFunction;
    l_cFunction.m_sFunctionName = KR_CPN_Text::Stripped(l_rRow.m_sFunctionName);
    const wxString& l_rsReturn = l_rRow.m_sReturnType;
    // For a built-in return type m_sReturnColorSet stays empty; it is filled only when the type
    // was found among the colour sets.
    if (!BuiltinCode(l_rsReturn, l_cFunction.m_DataType)) {
      if (!ColorSetCode(l_rsReturn, l_cFunction.m_DataType)) {
        KR_CPN_LOGERROR(wxT("Colorset: ") + l_rsReturn +
                        wxT(" is not defined in the function definition."));
        return false;
      }
      l_cFunction.m_sReturnColorSet = l_rsReturn;
    }
    std::vector<wxString> l_vWords;
    if (!m_cColorProcessing.ProcessingParameter(l_cFunction.m_sFunctionName, l_rRow.m_sParameters,
                                                l_vWords))
      return false;
    // Words come in pairs, type then name; a type without a name fails the row before
    // anything beyond the list is read.
    if (l_vWords.size() % 2 != 0) {
      KR_CPN_ERROR(wxT("Parameter type without name"), CAPTION_FUNCTION);
      return false;
    }
    // The words int, a, bool, b give two pairs: a becomes an int at position 0 and b a bool at
    // position 1. An empty word list passes the test above and gives a function without
    // parameters.
    for (size_t l_nPair = 0; l_nPair * 2 < l_vWords.size(); ++l_nPair) {
      const wxString& l_rsType = l_vWords[l_nPair * 2];
      KR_CPN_Parameter l_cParameter;
      l_cParameter.m_nPosition = static_cast<int32_t>(l_nPair);
      if (l_rsType == wxT("int")) {
        l_cParameter.m_DataType = CPN_INTEGER;
      } else if (l_rsType == wxT("bool")) {
        l_cParameter.m_DataType = CPN_BOOLEAN;
      } else {
        // Apart from int and bool, a parameter type must be the proper name of a colour set.
        // Aliases are not searched here, although ColorSetCode accepts them for the return type.
        const KR_CPN_ColorSet* l_pcSet = nullptr;
        for (const KR_CPN_ColorSet* l_pcCandidate : m_vColorSet) {
          if (l_pcCandidate->m_sName == l_rsType) {
            l_pcSet = l_pcCandidate;
            break;
          }
        }
        if (!l_pcSet) {
          KR_CPN_LOGERROR(wxT("Colorset: ") + l_rsType +
                          wxT(" is not defined in the function definition."));
          return false;
        }
        l_cParameter.m_DataType = l_pcSet->m_DataType;
        l_cParameter.m_sColorSet = l_rsType;
      }
      // The map is keyed by parameter name, so the place in the list survives only in m_nPosition.
      // A repeated name replaces the earlier parameter and takes the later position.
      l_cFunction.m_mParameter[l_vWords[l_nPair * 2 + 1]] = l_cParameter;
    }
    l_cFunction.m_sFunctionBody = l_rRow.m_sFunctionBody;
    m_mFunction[l_cFunction.m_sFunctionName] = l_cFunction;
  }
  return true;
}

// Parses and checks each stored body. The registry must already point to the complete tables,
// which InitializeColorset arranges. On failure the functions handled so far keep their trees and
// the rest have none.
bool KR_CPN_ValueAssign::InitializeFunctionParseTree(KR_CPN_ColorSetClass& p_rRegistry) {
  for (auto& l_rEntry : m_mFunction) {
    KR_CPN_Function& l_rFunction = l_rEntry.second;
    // A new pair is made for each function because the pair is handed over to it below; reusing
    // one would replace the tree of the function before.
    m_pcParseContext = make_CPN_Parse_Context();
    m_pcDriver = make_CPN_Driver(*m_pcParseContext);
    m_pcParseContext->SetColorSetClass(&p_rRegistry);
    m_pcParseContext->SetColorSetName(wxEmptyString);
    // Set before parsing, together with the function name, so that the context knows whose body it
    // is reading.
    m_pcParseContext->SetFunctionFlag(true);
    m_pcParseContext->SetFunctionName(l_rFunction.m_sFunctionName);
    m_pcParseContext->SetPlaceType(KR_DS_DISCRETE_PLACE);
    m_pcParseContext->SetErrorPosition(l_rFunction.m_sFunctionName);
    if (!m_pcDriver->parse_string(l_rFunction.m_sFunctionBody)) {
      KR_CPN_ERROR(l_rFunction.m_sFunctionName + wxT(" parser error in the function definition."),
                   CAPTION_FUNCTION);
      return false;
    }
    // The body must also pass the check after parsing; only then does the function receive its
    // tree.
    if (!m_pcParseContext->CheckExpression()) return false;
    // The function keeps both the context and the driver, so its tree remains available after the
    // members move on to the next body. ClearLoad and the destructor release them by clearing
    // m_mFunction first.
    l_rFunction.m_pcParseContext = m_pcParseContext;
    l_rFunction.m_pcDriver = m_pcDriver;
  }
  return true;
}
