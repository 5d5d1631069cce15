/*
 * Fills a new coloured net from a parsed CANDL net, translating the library's notation into the
 * program's on the way. Declarations come first: constants, colour sets, variables and functions
 * go into tables of metadata elements, with some constants as parameter nodes, and maps by name
 * keep a second declaration out. Places, transitions and arcs then rely on the renamed colour
 * sets. Their expressions pass through AdaptColorExpression, while markings and arc texts also
 * lose needless brackets and are, for markings, split into rows of colour and count.
 */
#include "import/andl/KR_ImportCANDL.h"

#include <wx/arrstr.h>
#include <wx/tokenzr.h>

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

using namespace zelkmc::andl;

namespace {

bool IsWordChar(wxUniChar p_c) { return wxIsalnum(p_c) || p_c == wxT('_'); }

// The text without one pair of enclosing brackets: the library keeps a guard with its
// brackets, while the guard table holds what stands between them.
wxString WithoutBrackets(const wxString& p_sText) {
  wxString l_sText = p_sText;
  l_sText.Trim(true).Trim(false);
  // The size test comes first, so that an empty text is not indexed and a lone bracket is not
  // taken for a pair. A text without the pair comes back as it was given, blanks included.
  if (l_sText.size() >= 2 && l_sText[0] == wxT('[') && l_sText.Last() == wxT(']'))
    return l_sText.Mid(1, l_sText.size() - 2);
  return p_sText;
}

// The text without the brackets the library writes around every operand: brackets around a
// name, a number or all() go, and so does the outer pair of two around one group, unless they
// follow a name (a call). The program's markings and inscriptions read a colour, a count and
// all() only without them.
wxString WithoutNeedlessBrackets(const wxString& p_sText) {
  wxString l_sText = p_sText;
  // Each pass removes at most one pair and then starts again, since the removal shifts all later
  // positions. For example ((1))`(a) becomes (1)`(a), then 1`(a), then 1`a, and the next pass
  // finds nothing and ends the loop.
  for (bool l_bChanged = true; l_bChanged;) {
    l_bChanged = false;
    std::vector<size_t> l_vOpen;
    for (size_t l_n = 0; l_n < l_sText.size() && !l_bChanged; ++l_n) {
      const wxUniChar l_c = l_sText[l_n];
      // Brackets inside a string literal are not syntax and must not be paired, so the scan jumps
      // to the closing quote.
      if (l_c == wxT('"')) {
        while (++l_n < l_sText.size() && l_sText[l_n] != wxT('"')) {}
        continue;
      }
      if (l_c == wxT('(')) {
        l_vOpen.push_back(l_n);
        continue;
      }
      if (l_c != wxT(')') || l_vOpen.empty()) continue;
      const size_t l_nOpen = l_vOpen.back();
      l_vOpen.pop_back();
      // Brackets right after a word character belong to a call: f(x) keeps them, while (x) loses
      // them.
      if (l_nOpen > 0 && IsWordChar(l_sText[l_nOpen - 1])) continue;
      const wxString l_sInside = l_sText.Mid(l_nOpen + 1, l_n - l_nOpen - 1);
      bool l_bAtom = !l_sInside.IsEmpty() && std::all_of(l_sInside.begin(), l_sInside.end(), IsWordChar);
      l_bAtom = l_bAtom || l_sInside == wxT("all()");
      // The inside must be one group as a whole, not merely begin and end with brackets. In
      // ((a,b)) the outer pair goes. In ((a,b)++(a,c)) the depth falls to 0 after the first tuple,
      // so the outer pair stays and still holds the sum together.
      const bool l_bGroup = l_sInside.size() >= 2 && l_sInside[0] == wxT('(') && l_sInside.Last() == wxT(')') &&
                            [&l_sInside] {
                              int l_nDepth = 0;
                              for (size_t l_k = 0; l_k + 1 < l_sInside.size(); ++l_k) {
                                if (l_sInside[l_k] == wxT('(')) ++l_nDepth;
                                else if (l_sInside[l_k] == wxT(')') && --l_nDepth == 0) return false;
                              }
                              return true;
                            }();
      if (!l_bAtom && !l_bGroup) continue;
      l_sText = l_sText.Left(l_nOpen) + l_sInside + l_sText.Mid(l_n + 1);
      l_bChanged = true;
    }
  }
  return l_sText;
}

// The guard with the library's "&&" and "||" written as the program's "&" and "|" (strings
// stay as they are).
wxString WithProgramConnectives(const wxString& p_sText) {
  wxString l_sOut;
  bool l_bString = false;
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    const wxUniChar l_c = p_sText[l_n];
    if (l_c == wxT('"')) l_bString = !l_bString;
    l_sOut += l_c;
    // The first character is already copied, so stepping over its twin leaves a single one: a&&b
    // becomes a&b.
    if (!l_bString && (l_c == wxT('&') || l_c == wxT('|')) && l_n + 1 < p_sText.size() && p_sText[l_n + 1] == l_c) ++l_n;
  }
  return l_sOut;
}

// What the file gives a constant beyond what a coloured net keeps of it is said in a warning:
// its group (a parameter's own "param" and the default "all" aside) and, for a declared
// constant, which has one value only, its values in the further value sets. The first
// kLeftOutWarnings constants are named, one warning each; the rest only counted.
const size_t kLeftOutWarnings = 20;
void WarnLeftOut(const Constant& p_cConstant, const std::vector<std::string>& p_vValueSets, bool p_bParameter,
                 size_t* p_pnWarned) {
  const std::string& l_sGroup = p_cConstant.group_;
  const bool l_bGroup = !l_sGroup.empty() && l_sGroup != "all" && !(p_bParameter && l_sGroup == "param");
  wxString l_sValues;
  size_t l_nValues = 0;
  // The loop starts at 1 because the first value is the one that is kept. Parameters skip it, as
  // CreateConst gives their values a row each. A set without a name is called by its position, so
  // index 1 reads "set 2".
  for (size_t l_n = 1; !p_bParameter && l_n < p_cConstant.values_.size(); ++l_n) {
    if (p_cConstant.values_[l_n].empty()) continue;
    const wxString l_sSet = l_n < p_vValueSets.size() ? KR_Wide(p_vValueSets[l_n])
                                                      : wxString::Format(wxT("set %u"), unsigned(l_n + 1));
    l_sValues += (l_nValues++ ? wxT(", ") : wxT("")) + KR_Wide(p_cConstant.values_[l_n]) + wxT(" (") + l_sSet + wxT(")");
  }
  if (!l_bGroup && !l_nValues) return;
  // The counter also rises for constants that are no longer named, which lets CreateConst say at
  // the end how many were passed over.
  if ((*p_pnWarned)++ >= kLeftOutWarnings) return;
  wxString l_sLeftOut = l_bGroup ? wxT("its group '") + KR_Wide(l_sGroup) + wxT("'") : wxString();
  if (l_nValues)
    l_sLeftOut += (l_bGroup ? wxT(" and ") : wxT("")) + wxString(l_nValues > 1 ? wxT("its values ") : wxT("its value ")) +
                  l_sValues;
  KR_LOGWARNING_(KR_AT(wxT("the constant '") + KR_Wide(p_cConstant.name_) + wxT("': ") + l_sLeftOut +
                       (l_bGroup + l_nValues > 1 ? wxT(" are") : wxT(" is")) + wxT(" left out; a coloured net keeps ") +
                       (p_bParameter ? wxT("no group of a parameter") : wxT("one value and no group of a constant"))));
}

}  // namespace

// Counterpart of the plain import's range: only the coloured types from COLPN to COLHPN give a
// class name, the rest an empty one.
wxString KR_ImportCANDL::NetclassOf(int p_nNetType) const {
  return p_nNetType >= COLPN && p_nNetType <= COLHPN ? KR_DS_NetclassOfNetModel(p_nNetType) : wxString();
}

// Rewrites the text in place, in one pass from left to right. For example x != all && y == "a==b"
// becomes x <> all() && y = "a==b": operators change outside strings only, and && is left for
// WithProgramConnectives.
void KR_ImportCANDL::AdaptColorExpression(wxString& p_sText) {
  wxString l_sOut;
  l_sOut.reserve(p_sText.size() + 8);
  const size_t l_nSize = p_sText.size();
  for (size_t l_n = 0; l_n < l_nSize;) {
    const wxUniChar l_c = p_sText[l_n];
    if (l_c == wxT('"')) {
      // A string literal is copied up to its closing quote.
      size_t l_nEnd = l_n + 1;
      while (l_nEnd < l_nSize && p_sText[l_nEnd] != wxT('"')) l_nEnd += p_sText[l_nEnd] == wxT('\\') ? 2 : 1;
      // An unclosed string, or a backslash as its last character, can carry the end beyond the
      // text; the limit keeps the copy and the next position within it.
      l_nEnd = std::min(l_nEnd + 1, l_nSize);
      l_sOut += p_sText.Mid(l_n, l_nEnd - l_n);
      l_n = l_nEnd;
    } else if (IsWordChar(l_c)) {
      size_t l_nEnd = l_n;
      while (l_nEnd < l_nSize && IsWordChar(p_sText[l_nEnd])) ++l_nEnd;
      const wxString l_sWord = p_sText.Mid(l_n, l_nEnd - l_n);
      l_sOut += l_sWord;
      // Whole words are compared, so a name such as allowed stays as it is. Brackets that already
      // follow, even after blanks, are not added a second time.
      if (l_sWord == wxT("all") || l_sWord == wxT("auto")) {
        size_t l_nNext = l_nEnd;
        while (l_nNext < l_nSize && wxIsspace(p_sText[l_nNext])) ++l_nNext;
        if (l_nNext >= l_nSize || p_sText[l_nNext] != wxT('(')) l_sOut += wxT("()");
      }
      l_n = l_nEnd;
    } else if (l_c == wxT('!') && l_n + 1 < l_nSize && p_sText[l_n + 1] == wxT('=')) {
      l_sOut += wxT("<>");
      l_n += 2;
    } else if (l_c == wxT('=') && l_n + 1 < l_nSize && p_sText[l_n + 1] == wxT('=')) {
      // The library's equality is the program's "=".
      l_sOut += wxT("=");
      l_n += 2;
    } else {
      l_sOut += l_c;
      ++l_n;
    }
  }
  p_sText = l_sOut;
}

// Splits a sum at each "++" that stands outside brackets and strings: 1`a++2`(b++c) gives 1`a and
// 2`(b++c). Blanks around the terms stay, so callers trim them. There is at least one term, since
// an empty text gives one empty term.
std::vector<wxString> KR_ImportCANDL::Terms(const wxString& p_sText) {
  std::vector<wxString> l_vTerms;
  int l_nDepth = 0;
  bool l_bString = false;
  size_t l_nStart = 0;
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    const wxUniChar l_c = p_sText[l_n];
    if (l_c == wxT('"')) l_bString = !l_bString;
    if (l_bString) continue;
    if (l_c == wxT('(') || l_c == wxT('[') || l_c == wxT('{')) ++l_nDepth;
    else if (l_c == wxT(')') || l_c == wxT(']') || l_c == wxT('}')) --l_nDepth;
    else if (l_nDepth == 0 && l_c == wxT('+') && l_n + 1 < p_sText.size() && p_sText[l_n + 1] == wxT('+')) {
      l_vTerms.push_back(p_sText.Mid(l_nStart, l_n - l_nStart));
      l_nStart = l_n + 2;
      // Together with the loop's own step this passes both plus signs, so the second one cannot
      // start another separator.
      ++l_n;
    }
  }
  l_vTerms.push_back(p_sText.Mid(l_nStart));
  return l_vTerms;
}

// The maps belong to one net. Names left over from an earlier import would make the Create methods
// take new declarations for duplicates and skip them, and the stored pointers would refer to the
// earlier net's elements.
void KR_ImportCANDL::ClearAll() {
  KR_ImportNetText::ClearAll();
  m_mParameters.clear();
  m_mConstants.clear();
  m_mColorsets.clear();
  m_mVariables.clear();
  m_mFunctions.clear();
  m_mSetNames.clear();
}

// The name under which the net knows a colour set of the file. Only sets merged into "Dot" by
// CreateColorsets have an entry; other names come back unchanged. Wherever a colour set is
// referred to, its name has to pass through here.
wxString KR_ImportCANDL::SetName(const std::string& p_sName) const {
  const auto l_it = m_mSetNames.find(p_sName);
  return l_it == m_mSetNames.end() ? KR_Wide(p_sName) : l_it->second;
}

// Finds the named table in the first element of a declaration class, since all declarations of a
// kind are rows of that one element. If there is no table it logs a warning, sets the element to
// null and returns null, so callers need to test only the result.
KR_DS_ColListAttribute* KR_ImportCANDL::DeclarationTable(const wxString& p_sClass, const wxString& p_sTable,
                                                         KR_DS_Metadata*& p_rpcElement) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(p_sClass);
  p_rpcElement = l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front() : nullptr;
  KR_DS_ColListAttribute* l_pcTable = Table(p_rpcElement, p_sTable);
  if (!l_pcTable) {
    KR_LOGWARNING_(KR_AT(wxT("the class ") + m_pcGraph->GetNetclass()->GetName() + wxT(" has no table '") + p_sTable +
                         wxT("' of '") + p_sClass + wxT("': its declarations are left out")));
    p_rpcElement = nullptr;
  }
  return l_pcTable;
}

// Colour sets must come before variables and functions, because CreateColorsets fills the renames
// that SetName looks up for them. The results are not tested, so a kind whose table is missing
// does not keep the others from being created.
void KR_ImportCANDL::CreateDeclarations(const Net& p_cNet) {
  // Constants without value-set names keep their first value.
  if (p_cNet.constants_) CreateConst(*p_cNet.constants_, p_cNet.valuesets_ ? *p_cNet.valuesets_ : std::vector<std::string>());
  if (p_cNet.colorsets_) CreateColorsets(*p_cNet.colorsets_);
  if (p_cNet.variables_) CreateVariables(*p_cNet.variables_);
  if (p_cNet.colorfunctions_) CreateFunctions(*p_cNet.colorfunctions_);
  m_cContext.RefreshTrees(m_pcGraph);
}

bool KR_ImportCANDL::CreateConst(const std::list<std::shared_ptr<Constant>>& p_lConstants,
                                 const std::vector<std::string>& p_vValueSets) {
  // In these net types a constant of type double becomes a parameter node of its own; other
  // constants, and those of the remaining net types, become rows of the constant table.
  const bool l_bParameters = m_nNetType == COLSPN || m_nNetType == COLCPN || m_nNetType == COLHPN;
  size_t l_nWarned = 0;
  for (const auto& l_pcConstant : p_lConstants) {
    const std::string& l_sName = l_pcConstant->name_;
    // The first declaration of a name wins, and parameters and constants share one space of names.
    if (m_mParameters.count(l_sName) || m_mConstants.count(l_sName)) continue;
    if (l_bParameters && l_pcConstant->type_ == CT_DOUBLE) {
      KR_DS_Node* l_pcNode = NewNode(KR_DS_PARAM, l_sName);
      if (!l_pcNode) continue;
      // Every value set gets its row, named after the set.
      if (KR_DS_ColListAttribute* l_pcValues = Table(l_pcNode, wxT("ParameterList"))) {
        const std::vector<std::string>& l_vValues = l_pcConstant->values_;
        // A parameter written with one value has it in every set.
        const size_t l_nRows = l_vValues.size() == 1 ? std::max<size_t>(1, p_vValueSets.size()) : l_vValues.size();
        // Rows the node already has are reused and missing ones added. One value 0.5 with three
        // sets gives three rows of 0.5; two values with three sets give two rows.
        for (size_t l_n = 0; l_n < l_nRows; ++l_n) {
          while (l_pcValues->GetRowCount() <= l_n) l_pcValues->AppendEmptyRow();
          if (l_n < p_vValueSets.size()) l_pcValues->SetCell(unsigned(l_n), 0u, KR_Wide(p_vValueSets[l_n]));
          l_pcValues->SetCell(unsigned(l_n), 1u, KR_Wide(l_vValues[l_vValues.size() == 1 ? 0 : l_n]));
        }
        l_pcValues->UpdateActiveListColumnPtr();
      }
      l_pcNode->ShowOnCanvas(m_pcCanvas, false, m_nX, m_nY, 0);
      m_mParameters[l_sName] = l_pcNode;
      WarnLeftOut(*l_pcConstant, p_vValueSets, true, &l_nWarned);
      continue;
    }
    KR_DS_Metadata* l_pcElement = nullptr;
    KR_DS_ColListAttribute* l_pcTable = DeclarationTable(KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList"), l_pcElement);
    if (!l_pcTable) return false;
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nRow, 0u, KR_Wide(l_sName));
    l_pcTable->SetCell(l_nRow, 1u, l_pcConstant->type_ == CT_DOUBLE ? wxT("double") : wxT("int"));
    // Column 2 takes the value for the first set, or "0" for a constant declared without one;
    // WarnLeftOut below reports further values.
    l_pcTable->SetCell(l_nRow, 2u, l_pcConstant->values_.empty() ? wxString(wxT("0")) : KR_Wide(l_pcConstant->values_.front()));
    m_mConstants[l_sName] = l_pcElement;
    WarnLeftOut(*l_pcConstant, p_vValueSets, false, &l_nWarned);
  }
  // With 23 constants counted, 20 had a warning of their own and this line speaks of 3 more.
  if (l_nWarned > kLeftOutWarnings)
    KR_LOGWARNING_(wxString::Format(wxT("... and %llu more constants lose their groups or further values, which a coloured "
                                        "net does not keep."),
                                    (unsigned long long)(l_nWarned - kLeftOutWarnings)));
  return true;
}

bool KR_ImportCANDL::CreateColorsets(const std::list<std::shared_ptr<Colorset>>& p_lColorsets) {
  KR_DS_Metadata* l_pcBasicElement = nullptr;
  KR_DS_Metadata* l_pcStructuredElement = nullptr;
  KR_DS_ColListAttribute* l_pcBasic = DeclarationTable(KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"), l_pcBasicElement);
  KR_DS_ColListAttribute* l_pcStructured =
      DeclarationTable(KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"), l_pcStructuredElement);
  // Both tables are needed before the loop starts, as any set of the list may turn out to be a
  // basic or a product one.
  if (!l_pcBasic || !l_pcStructured) return false;
  // The class declares this one itself.
  const bool l_bOwnDot = std::none_of(p_lColorsets.begin(), p_lColorsets.end(),
                                      [](const std::shared_ptr<Colorset>& p_pcSet) { return p_pcSet->name_ == "Dot"; });
  // Entered before the loop, so that a set "Dot" from the file counts as declared and adds no
  // second row.
  m_mColorsets["Dot"] = l_pcBasicElement;
  for (const auto& l_pcSet : p_lColorsets) {
    if (m_mColorsets.count(l_pcSet->name_)) continue;
    wxString l_sType = l_pcSet->type_ == CS_STRING ? wxT("string") : l_pcSet->type_ == CS_ENUM ? wxT("enum") : wxT("int");
    wxString l_sDefinition = KR_Wide(l_pcSet->definition_);
    // PNML's bool sort comes as the reader's BOOL_T{false, true}.
    const bool l_bBoolSort = l_sDefinition.StartsWith(wxT("BOOL_T"), &l_sDefinition);
    KR_DS_ColListAttribute* l_pcTable = l_pcBasic;
    KR_DS_Metadata* l_pcElement = l_pcBasicElement;
    if (l_sDefinition.StartsWith(wxT("PROD"))) {
      l_sType = wxT("product");
      l_sDefinition = l_sDefinition.AfterFirst(wxT('(')).BeforeLast(wxT(')'));
      wxString l_sComponents;
      // PROD(A, B) has been cut down to "A, B" and is joined again as "A,B". A component merged
      // into "Dot" gets that name, which works for sets that stand earlier in the list. The null
      // escape character makes the split take a backslash as an ordinary character.
      for (const wxString& l_sComponent : wxSplit(l_sDefinition, wxT(','), wxT('\0'))) {
        if (!l_sComponents.IsEmpty()) l_sComponents += wxT(",");
        l_sComponents += SetName(l_sComponent.Strip(wxString::both).utf8_string());
      }
      l_sDefinition = l_sComponents;
      l_pcTable = l_pcStructured;
      l_pcElement = l_pcStructuredElement;
    } else {
      // The program's basic sets are written without braces and with a dash for a range: {1..5}
      // becomes 1-5.
      l_sDefinition.Replace(wxT(".."), wxT("-"));
      l_sDefinition.Replace(wxT("{"), wxEmptyString);
      l_sDefinition.Replace(wxT("}"), wxEmptyString);
    }
    AdaptColorExpression(l_sDefinition);
    // A set of the two truth values (PNML's bool sort, a sort that declares them, or a bool set
    // of the program written out) is the program's bool set: in every expression false and
    // true are its colours.
    if (l_bBoolSort || l_pcSet->type_ == CS_ENUM || l_pcSet->type_ == CS_INT) {
      // A definition BOOL_T{false, true} has lost its prefix and braces by now and reads "false,
      // true"; without its blanks it matches the comparison below. The set's original text is
      // replaced only if it does match.
      wxString l_sBare = l_sDefinition;
      l_sBare.Replace(wxT(" "), wxEmptyString);
      if (l_sBare == wxT("false,true") || l_sBare == wxT("true,false")) {
        l_sType = wxT("bool");
        l_sDefinition = l_sBare;
      }
    }
    // The set of the one colour dot, whatever kind the text gave it.
    if (l_sDefinition == wxT("dot")) {
      l_sType = wxT("dot");
      // The net's check knows a dot set only under the class's own name "Dot".
      if (l_bOwnDot) {
        // The set gets no row of its own. A file's set Unit holding only dot is noted as "Dot",
        // and places, variables, parameters and products that name Unit are then written with
        // "Dot".
        m_mSetNames[l_pcSet->name_] = wxT("Dot");
        m_mColorsets[l_pcSet->name_] = l_pcBasicElement;
        continue;
      }
    }
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nRow, 0u, KR_Wide(l_pcSet->name_));
    l_pcTable->SetCell(l_nRow, 1u, l_sType);
    l_pcTable->SetCell(l_nRow, 2u, l_sDefinition);
    m_mColorsets[l_pcSet->name_] = l_pcElement;
  }
  return true;
}

bool KR_ImportCANDL::CreateVariables(const std::list<std::shared_ptr<Variable>>& p_lVariables) {
  KR_DS_Metadata* l_pcElement = nullptr;
  KR_DS_ColListAttribute* l_pcTable = nullptr;
  for (const auto& l_pcVariable : p_lVariables) {
    if (m_mVariables.count(l_pcVariable->name_)) continue;
    // The table is looked up only when the first variable needs a row, so a net without variables
    // causes no warning about a missing table.
    if (!l_pcTable && !(l_pcTable = DeclarationTable(KR_DS_CPN_VARIABLECLASS, wxT("VariableList"), l_pcElement)))
      return false;
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nRow, 0u, KR_Wide(l_pcVariable->name_));
    // The colour set may have been merged into "Dot", so its name goes through SetName and not
    // straight from the file.
    l_pcTable->SetCell(l_nRow, 1u, SetName(l_pcVariable->colorset_));
    m_mVariables[l_pcVariable->name_] = l_pcElement;
  }
  return true;
}

bool KR_ImportCANDL::CreateFunctions(const std::list<std::shared_ptr<ColorFunction>>& p_lFunctions) {
  KR_DS_Metadata* l_pcElement = nullptr;
  KR_DS_ColListAttribute* l_pcTable = nullptr;
  for (const auto& l_pcFunction : p_lFunctions) {
    if (m_mFunctions.count(l_pcFunction->name_)) continue;
    // As with the variables, the lookup waits for the first function to be written.
    if (!l_pcTable && !(l_pcTable = DeclarationTable(KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList"), l_pcElement)))
      return false;
    wxString l_sParameters;
    // Each parameter is a pair of colour set and name, joined as "A x,B y"; only the colour set
    // goes through SetName.
    for (const auto& l_rParameter : l_pcFunction->params_) {
      if (!l_sParameters.IsEmpty()) l_sParameters += wxT(",");
      l_sParameters += SetName(l_rParameter.first) + wxT(" ") + KR_Wide(l_rParameter.second);
    }
    wxString l_sBody = KR_Wide(l_pcFunction->body_);
    AdaptColorExpression(l_sBody);
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nRow, 0u, SetName(l_pcFunction->ret_));
    l_pcTable->SetCell(l_nRow, 1u, KR_Wide(l_pcFunction->name_));
    l_pcTable->SetCell(l_nRow, 2u, l_sParameters);
    l_pcTable->SetCell(l_nRow, 3u, l_sBody);
    m_mFunctions[l_pcFunction->name_] = l_pcElement;
  }
  return true;
}

namespace {

// Whether the text is one bracketed group from its first to its last character.
bool IsOneGroup(const wxString& p_sText) {
  if (p_sText.size() < 2 || p_sText[0] != wxT('(') || p_sText.Last() != wxT(')')) return false;
  int l_nDepth = 0;
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    // The first bracket has to close at the very end: ((a,b)) is one group, while in (a)++(b) the
    // depth is back at 0 too early.
    if (p_sText[l_n] == wxT('(')) ++l_nDepth;
    else if (p_sText[l_n] == wxT(')') && --l_nDepth == 0 && l_n + 1 < p_sText.size()) return false;
  }
  return true;
}

// Where the first backquote outside every bracket stands, or wxNOT_FOUND.
int TopLevelTick(const wxString& p_sText) {
  // For 2`(1`a) the result is 1, the place of the outer count's backquote; for (1`a) there is
  // none, as the only one stands inside the brackets.
  int l_nDepth = 0;
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    const wxUniChar l_c = p_sText[l_n];
    if (l_c == wxT('(')) ++l_nDepth;
    else if (l_c == wxT(')')) --l_nDepth;
    else if (l_c == wxT('`') && l_nDepth == 0) return int(l_n);
  }
  return wxNOT_FOUND;
}

// Whether a comma stands outside every bracket of the text.
bool HasTopLevelComma(const wxString& p_sText) {
  int l_nDepth = 0;
  for (const wxUniChar l_c : p_sText) {
    if (l_c == wxT('(')) ++l_nDepth;
    else if (l_c == wxT(')')) --l_nDepth;
    else if (l_c == wxT(',') && l_nDepth == 0) return true;
  }
  return false;
}

// A count as a marking row holds it: brackets around the whole go, and a product of numbers
// (a count given to each term of a bracketed sum) is its value, since a row's count is a number
// or a constant.
wxString RowCount(wxString p_sCount) {
  // Traced for (2)*(3): the whole is no single group, the factors lose their brackets and the
  // result is "6". If a factor is not a whole number, as in 2*N, the trimmed text is returned
  // undivided, so constants survive by name.
  p_sCount.Trim(true).Trim(false);
  while (IsOneGroup(p_sCount)) p_sCount = p_sCount.Mid(1, p_sCount.size() - 2).Trim(true).Trim(false);
  long l_nProduct = 1;
  for (wxString l_sFactor : wxSplit(p_sCount, wxT('*'), wxT('\0'))) {
    l_sFactor.Trim(true).Trim(false);
    while (IsOneGroup(l_sFactor)) l_sFactor = l_sFactor.Mid(1, l_sFactor.size() - 2).Trim(true).Trim(false);
    long l_nFactor = 0;
    if (!l_sFactor.ToLong(&l_nFactor)) return p_sCount;
    l_nProduct *= l_nFactor;
  }
  return wxString::Format(wxT("%ld"), l_nProduct);
}

// The marking rows (colour, count) of one term. A count applied to a bracketed sum, as in
// 1`((a,b)++(a,c)), is given to each of its terms, since a row holds one colour expression and
// the sum's count would otherwise be lost in it.
void MarkingRows(const wxString& p_sCount, wxString p_sColour, std::vector<std::pair<wxString, wxString>>& p_rvRows) {
  // Works by recursion, giving the count on to each part. Count 2 on ((a,b)++3`(a,c)) calls itself
  // with count 2 for (a,b) and with count 2*3 for (a,c), which gives the rows (a,b) 2 and (a,c) 6.
  wxString l_sTrimmed = p_sColour;
  l_sTrimmed.Trim(true).Trim(false);
  if (IsOneGroup(l_sTrimmed)) {
    const std::vector<wxString> l_vInner = KR_ImportCANDL::Terms(l_sTrimmed.Mid(1, l_sTrimmed.size() - 2));
    if (l_vInner.size() > 1) {
      for (const wxString& l_sTerm : l_vInner) {
        const int l_nTick = l_sTerm.Find(wxT('`'));
        if (l_nTick == wxNOT_FOUND) {
          MarkingRows(p_sCount, l_sTerm, p_rvRows);
        } else {
          const wxString l_sInner = l_sTerm.Left(l_nTick);
          // A count of 1 is dropped and not multiplied: RowCount can work out products of numbers
          // only, so 1*N would stay as it is, while N alone is a count a row can hold.
          MarkingRows(p_sCount == wxT("1") ? l_sInner : p_sCount + wxT("*") + l_sInner, l_sTerm.Mid(l_nTick + 1), p_rvRows);
        }
      }
      return;
    }
    // Brackets around a group, or around one colour that is no tuple, go.
    const wxString l_sInside = l_sTrimmed.Mid(1, l_sTrimmed.size() - 2);
    // (a) is taken up again as a, and ((a,b)) as (a,b). A plain (a,b) fails both tests and keeps
    // its brackets, since they make it a tuple.
    if (IsOneGroup(l_sInside) || !HasTopLevelComma(l_sInside)) {
      MarkingRows(p_sCount, l_sInside, p_rvRows);
      return;
    }
  }
  p_rvRows.emplace_back(p_sColour, RowCount(p_sCount));
}

}  // namespace

// Sets the place's colour set and turns its marking into rows: the expression is adapted, freed of
// needless brackets and split into terms, and each term is cut at its backquote into count and
// colour.
void KR_ImportCANDL::FillPlace(KR_DS_Node* p_pcNode, const Place& p_cPlace) {
  SetText(p_pcNode, KR_DS_CPN_COLORSETNAME, SetName(p_cPlace.colorset_));
  KR_DS_ColListAttribute* l_pcMarking = Table(p_pcNode, KR_DS_CPN_MARKINGLIST);
  if (!l_pcMarking) return;
  wxString l_sMarking = KR_Wide(p_cPlace.marking_);
  AdaptColorExpression(l_sMarking);
  l_sMarking = WithoutNeedlessBrackets(l_sMarking);
  // Rows the new place came with would otherwise stand beside those of the file.
  l_pcMarking->Clear();
  std::vector<std::pair<wxString, wxString>> l_vRows;
  for (wxString l_sTerm : Terms(l_sMarking)) {
    // A counted term in brackets of its own, as ((1)`(a)), is the term inside them.
    l_sTerm.Trim(true).Trim(false);
    // Brackets are taken off only while they enclose a single counted term. A tuple has no
    // backquote outside its own brackets and keeps them, and a sum of several terms is left whole
    // for MarkingRows to spread.
    while (IsOneGroup(l_sTerm)) {
      const wxString l_sInside = l_sTerm.Mid(1, l_sTerm.size() - 2);
      if (TopLevelTick(l_sInside) == wxNOT_FOUND || Terms(l_sInside).size() > 1) break;
      l_sTerm = l_sInside;
    }
    const int l_nTick = TopLevelTick(l_sTerm);
    // A term without a count stands for one token of its colour.
    if (l_nTick == wxNOT_FOUND) MarkingRows(wxT("1"), l_sTerm, l_vRows);
    else MarkingRows(l_sTerm.Left(l_nTick), l_sTerm.Mid(l_nTick + 1), l_vRows);
  }
  for (const auto& l_rRow : l_vRows) {
    const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
    l_pcMarking->SetCell(l_nRow, 0u, l_rRow.first);
    l_pcMarking->SetCell(l_nRow, 1u, l_rRow.second);
  }
}

void KR_ImportCANDL::FillTransition(KR_DS_Node* p_pcNode, const Transition& p_cTransition) {
  if (KR_DS_ColListAttribute* l_pcGuard = Table(p_pcNode, KR_DS_CPN_GUARDLIST)) {
    wxString l_sGuard = WithoutBrackets(KR_Wide(p_cTransition.guard_));
    // The enclosing brackets are off before the guard is rewritten, and the connectives are halved
    // last, since AdaptColorExpression copies && and || unchanged.
    AdaptColorExpression(l_sGuard);
    l_sGuard = WithProgramConnectives(l_sGuard);
    if (l_pcGuard->GetRowCount() == 0) l_pcGuard->AppendEmptyRow();
    l_pcGuard->SetCell(0, 1u, l_sGuard);
  }
  // The other coloured types take only the guard. For these an empty function becomes "1", which
  // ends up as one row with the predicate "true".
  if (m_nNetType != COLSPN && m_nNetType != COLGSPN && m_nNetType != COLXSPN && m_nNetType != COLCPN &&
      m_nNetType != COLHPN)
    return;
  wxString l_sFunction = KR_Wide(p_cTransition.function_);
  AdaptColorExpression(l_sFunction);
  if (l_sFunction.IsEmpty()) l_sFunction = wxT("1");
  bool l_bPeriodic = false;
  KR_DS_ColListAttribute* l_pcTable = FunctionTable(p_pcNode, l_bPeriodic);
  if (!l_pcTable) return;
  l_pcTable->Clear();
  // Each term gives one row. From [x=1]2++[x=2]5 come the rows x=1 with 2 and x=2 with 5; a term
  // without square brackets applies under "true".
  for (const wxString& l_sTerm : Terms(l_sFunction)) {
    wxString l_sPredicate = wxT("true");
    wxString l_sPart = l_sTerm;
    if (l_sTerm.Find(wxT(']')) != wxNOT_FOUND) {
      const wxString l_sAfterOpen = l_sTerm.AfterFirst(wxT('['));
      l_sPredicate = l_sAfterOpen.BeforeFirst(wxT(']'));
      l_sPart = l_sTerm.AfterFirst(wxT(']'));
    }
    l_sPredicate.Trim(true).Trim(false);
    l_sPart.Trim(true).Trim(false);
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nRow, 0u, l_sPredicate);
    // A periodic transition takes its part as a schedule, written by WriteSchedule into the row
    // just added; otherwise the part goes into column 1 as it is.
    if (l_bPeriodic) WriteSchedule(l_pcTable, l_nRow, l_sPart);
    else l_pcTable->SetCell(l_nRow, 1u, l_sPart);
  }
}

bool KR_ImportCANDL::ApplyCondition(Weights& p_rWeights, const Condition& p_cCondition) {
  const wxString l_sValue = KR_Wide(p_cCondition.value_);
  switch (p_cCondition.type_) {
    // Unlike in the plain import the text of the modifier is kept, as it is a colour expression;
    // the flag is set only if there is one.
    case COND_BARE:
      p_rWeights.m_sModifier = l_sValue;
      p_rWeights.m_bModifier = !l_sValue.IsEmpty();
      return true;
    case COND_LESS: p_rWeights.m_sInhibitor = l_sValue; return true;
    case COND_GREATER_EQUAL: p_rWeights.m_sRead = l_sValue; return true;
    case COND_EQUAL: p_rWeights.m_sEqual = l_sValue; return true;
    default: return false;
  }
}

bool KR_ImportCANDL::ApplyUpdate(Weights& p_rWeights, const Update& p_cUpdate) {
  const wxString l_sValue = KR_Wide(p_cUpdate.value_);
  switch (p_cUpdate.type_) {
    // The assigned expression is kept as the text of the reset itself and adds nothing to the
    // produced weight, which differs from the plain import. An empty expression sets no reset.
    case UPD_ASSIGN:
      p_rWeights.m_sReset = l_sValue;
      p_rWeights.m_bReset = !l_sValue.IsEmpty();
      return true;
    case UPD_INCREASE: p_rWeights.m_sPost = l_sValue; return true;
    case UPD_DECREASE: p_rWeights.m_sPre = l_sValue; return true;
    default: return false;
  }
}

// Arc texts get the same treatment as markings but are not split: the whole expression goes into
// column 1 of the first row, which is added if the table is empty.
void KR_ImportCANDL::SetEdgeText(KR_DS_Edge* p_pcEdge, const wxString& p_sText) {
  wxString l_sText = p_sText;
  AdaptColorExpression(l_sText);
  l_sText = WithoutNeedlessBrackets(l_sText);
  KR_DS_ColListAttribute* l_pcTable = Table(p_pcEdge, KR_DS_CPN_INSCRIPTION);
  if (!l_pcTable) return;
  if (l_pcTable->GetRowCount() == 0) l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(0, 1u, l_sText);
}
