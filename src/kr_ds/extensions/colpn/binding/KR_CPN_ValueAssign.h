// The declaration loader of a coloured net: reads the five declaration tables of the current
// net, builds the colour sets, registers the constants, variables and user functions, parses
// each function body once, and links a declaration registry to what it built. The first row
// that breaks a rule stops the load with false; what the rows before it registered stays
// visible through the registry.
//
// Every load starts from empty containers: the registry sees the current load only, and the
// colour sets, constants and functions of an earlier load are freed by the next one. A colour
// set pointer handed out by the registry therefore lives until the next load or the loader's
// end. One thread at a time.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"

class KR_CPN_Parse_Context;
class KR_DS_Graph;
namespace KR_CPN {
class KR_CPN_Driver;
}

// One row of a declaration table, its cells as they stand; each table fills its own fields.
struct KR_CPN_Collist_Declarations {
  wxString m_sName;          // column 0 of the colour-set, variable and constant tables
  wxString m_sType;          // column 1 of the same tables
  wxString m_sColors;        // column 2 of "ColorsetList"
  wxString m_sComponents;    // column 2 of "StructuredColorsetList"
  wxString m_sValue;         // column 2 of "ConstantList"
  wxString m_sFunctionName;  // column 1 of "FunctionList"
  wxString m_sReturnType;    // column 0 of "FunctionList"
  wxString m_sParameters;    // column 2 of "FunctionList"
  wxString m_sFunctionBody;  // column 3 of "FunctionList"
};

// Gives the colours of a subset colour set: (subset name, predicate, parent set name,
// registry, out colours). False after its own report when it cannot.
typedef std::function<bool(const wxString&, const wxString&, const wxString&,
                           KR_CPN_ColorSetClass&, std::vector<wxString>&)>
    KR_CPN_SubsetColors;

// The colours of a subset: the colours of the parent set that its predicate selects, or that
// its colour list names, found by a coloured syntax checker made for the call.
bool KR_CPN_GenerateSubSetColorSet(const wxString& p_sName, const wxString& p_sPredicate,
                                   const wxString& p_sParent, KR_CPN_ColorSetClass& p_rRegistry,
                                   std::vector<wxString>& p_vColors);

class KR_CPN_ValueAssign {
 public:
  KR_CPN_ValueAssign();
  ~KR_CPN_ValueAssign();
  KR_CPN_ValueAssign(const KR_CPN_ValueAssign&) = delete;
  KR_CPN_ValueAssign& operator=(const KR_CPN_ValueAssign&) = delete;

  // The whole load (p_bCollect reads the tables first; every caller passes true). The
  // registry is linked to the loader's containers, which are emptied first.
  bool InitializeColorset(KR_CPN_ColorSetClass& p_rRegistry, bool p_bCollect);
  // Reads the five tables of the current net; false when the net, a declaration class, its
  // first element or its table is missing.
  bool CollectAllDeclarations();
  bool InitializeBasicTypeConstant();
  bool InitializeBasicColorset();
  bool InitializeStructuredColorset();
  bool InitializeVariable();
  // Checks the constant rows again; registers nothing.
  bool InitializeConstant();
  bool InitializeFunction(KR_CPN_ColorSetClass& p_rRegistry);
  bool InitializeFunctionParseTree(KR_CPN_ColorSetClass& p_rRegistry);
  // Registers the variables declared over the colour set (its name matched exactly).
  bool Incremental_Init_Variable(KR_CPN_ColorSet* p_pcColorSet);
  // Registers the constants declared over the colour set; not part of the load.
  bool Incremental_Init_Constant(KR_CPN_ColorSet* p_pcColorSet);
  // The value of an int constant: a decimal number that fits 32 bits, or an expression over
  // the constants registered so far. Out-of-range numbers are refused, never truncated.
  bool GetIntConstantValue(wxString p_sText, int32_t& p_nValue);

  // The net whose tables are read; the current document's while none is set.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_pcGraph = p_pcGraph; }
  // Replaces the source of subset colours (KR_CPN_GenerateSubSetColorSet by default).
  void SetSubsetColors(KR_CPN_SubsetColors p_fSubsetColors) { m_fSubsetColors = std::move(p_fSubsetColors); }

  const wxString& GetNetClassName() const { return m_sNetClassName; }
  const std::map<wxString, std::vector<KR_CPN_Collist_Declarations>>& GetDeclarations() const {
    return m_mDeclarations;
  }

 private:
  // The rows of one table; none when it was not read.
  const std::vector<KR_CPN_Collist_Declarations>& Rows(const wxString& p_sTable) const;
  // Frees every colour set and empties every container of the previous load.
  void ClearLoad();
  // The name check of every declared name: false with the parser's reason in p_sMessage.
  bool CheckName(const wxString& p_sName, wxString& p_sMessage);
  // The code of a declared colour set: the first set of that name in build order, else the
  // last that lists it as an alias. False when none does.
  bool ColorSetCode(const wxString& p_sName, KR_CPN_DATATYPE& p_eCode) const;
  // A new parse context and driver for one text, kept as the loader's last.
  void NewParse();
  // A new set being built, named by the cell; false after the report (the parser's reason
  // and the suffix) when the name does not check.
  bool StartColorSet(const wxString& p_sNameCell, const wxString& p_sSuffix);
  // The set being built, registered: appended, then its variables registered.
  bool RegisterColorSet();
  // The simple kinds of a "ColorsetList" row into the set being built.
  bool BuildSimpleColors(const wxString& p_sType, const wxString& p_sColors);
  // A subset row: the colours from the subset source and the parent's kind and links.
  bool BuildSubset(const wxString& p_sName, const wxString& p_sPredicate, const wxString& p_sParent,
                   bool p_bCompound);
  // A product or union row over the component names.
  bool BuildCompound(const wxString& p_sType, const std::vector<wxString>& p_vComponents);

  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  KR_CPN_ColorSetClass* m_pcColorSetClass = nullptr;
  std::map<wxString, std::vector<KR_CPN_Collist_Declarations>> m_mDeclarations;
  wxString m_sNetClassName;
  KR_CPN_ColorSet* m_pcColorSet = nullptr;
  KR_CPN_ColorSetList m_vColorSet;
  KR_CPN_VariableMap m_mVariable;
  KR_CPN_VariableMap m_mConstant;
  KR_CPN_FunctionMap m_mFunction;
  KR_CPN_ColorProcessing m_cColorProcessing;
  // The sets of the current load (m_vColorSet points at them), and the one being built.
  std::vector<std::unique_ptr<KR_CPN_ColorSet>> m_vOwnedSets;
  std::unique_ptr<KR_CPN_ColorSet> m_pcBuilding;
  KR_CPN_SubsetColors m_fSubsetColors;
  KR_DS_Graph* m_pcGraph = nullptr;
};
