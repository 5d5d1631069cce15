#include "import/csv/KR_ImportCSV2ColPN.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <functional>
#include <map>
#include <new>

#include "kr_core/KR_TextFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

const wxChar kNoClass[] = wxT("a line of values comes before the line naming its node class");

const wxChar* const kHeaders[] = {wxT("Declarations:"), wxT("Place:"), wxT("Transition:"), wxT("Parameter:")};

wxArrayString Words(const wxString& p_sLine) { return wxStringTokenize(p_sLine, wxT(" \t\r\n"), wxTOKEN_STRTOK); }

wxString WordAt(const wxArrayString& p_asWords, size_t p_nFromOne) {
  return p_nFromOne >= 1 && p_nFromOne <= p_asWords.size() ? p_asWords[p_nFromOne - 1] : wxString();
}

// The text before the last occurrence of the character; empty without one.
wxString UpToLast(const wxString& p_sText, wxChar p_ch) {
  const size_t l_nAt = p_sText.rfind(p_ch);
  return l_nAt == wxString::npos ? wxString() : p_sText.substr(0, l_nAt);
}

wxString Trimmed(wxString p_sText) { return p_sText.Trim(true).Trim(false); }

// The text of the line after its first n words, up to its final ";", trimmed: a definition or
// value keeps its inner blanks.
wxString RestAfterWords(const wxString& p_sLine, size_t p_nWords) {
  size_t l_nAt = 0;
  for (size_t l_nWord = 0; l_nWord < p_nWords; ++l_nWord) {
    l_nAt = p_sLine.find_first_not_of(wxT(" \t\r\n"), l_nAt);
    if (l_nAt == wxString::npos) return wxString();
    l_nAt = p_sLine.find_first_of(wxT(" \t\r\n"), l_nAt);
    if (l_nAt == wxString::npos) return wxString();
  }
  const wxString l_sRest = p_sLine.substr(l_nAt);
  return Trimmed(l_sRest.Contains(wxT(";")) ? UpToLast(l_sRest, wxT(';')) : l_sRest);
}

// A type word without its closing ";".
wxString TypeWord(const wxString& p_sWord) { return p_sWord.EndsWith(wxT(";")) ? p_sWord.substr(0, p_sWord.size() - 1) : p_sWord; }

std::vector<wxString> Cells(const wxString& p_sLine) {
  std::vector<wxString> l_asCells;
  size_t l_nStart = 0;
  for (size_t l_nAt = p_sLine.find(wxT(';')); l_nAt != wxString::npos; l_nAt = p_sLine.find(wxT(';'), l_nStart)) {
    l_asCells.push_back(p_sLine.substr(l_nStart, l_nAt - l_nStart));
    l_nStart = l_nAt + 1;
  }
  l_asCells.push_back(p_sLine.substr(l_nStart));
  return l_asCells;
}

// A line of a place, transition or parameter section split at ";" (empty cells count), and its
// first cell without trailing blanks; no cells for an empty line. False for a line without
// ";", which ends the section.
bool SectionLine(const wxString& p_sLine, std::vector<wxString>* p_pasCells, wxString* p_psFirst) {
  const wxString l_sLine = wxString(p_sLine).Trim(true);
  p_pasCells->clear();
  if (l_sLine.IsEmpty()) return true;
  *p_pasCells = Cells(l_sLine);
  if (p_pasCells->size() < 2) return false;
  *p_psFirst = wxString(p_pasCells->front()).Trim(true);
  return true;
}

bool IsHeader(const wxString& p_sWord) {
  for (const wxChar* l_pchHeader : kHeaders)
    if (p_sWord == l_pchHeader) return true;
  return false;
}

// Whether the line, without its trailing blanks, ends with the character.
bool EndsWith(const wxString& p_sLine, wxChar p_ch) {
  const wxString l_sLine = wxString(p_sLine).Trim(true);
  return !l_sLine.IsEmpty() && l_sLine.Last() == p_ch;
}

// The table each node class keeps its rows in, and whether each of its value sets keeps its
// rows in columns of its own (a place's colours and markings), so that the file may give some of
// its sets and leave the others as they are; a transition's rows pair one predicate with the
// values of every set, so the file gives all of its columns.
struct NodeTable {
  wxString m_sName;
  bool m_bSetsApart;
};
const std::map<wxString, NodeTable>& NodeTables() {
  static const std::map<wxString, NodeTable> s_mTables = {
      {KR_DS_DISCRETE_PLACE, {KR_DS_CPN_MARKINGLIST, true}},   {KR_DS_CONTINUOUS_PLACE, {KR_DS_CPN_MARKINGLIST, true}},
      {KR_DS_DISCRETE_TRANS, {wxT("FunctionList"), false}},     {KR_DS_IMMEDIATE_TRANS, {wxT("FunctionList"), false}},
      {KR_DS_CONTINUOUS_TRANS, {wxT("FunctionList"), false}},   {KR_DS_DETERMINISTIC_TRANS, {wxT("DelayList"), false}},
      {KR_DS_SCHEDULED_TRANS, {wxT("PeriodicList"), false}}};
  return s_mTables;
}

// Labels as a message lists them: quoted, the first kShownLabels of them, each cut.
const size_t kShownLabels = 8;
wxString Quoted(const wxString& p_sLabel) {
  const size_t l_nMost = 60;
  return wxT("\"") + (p_sLabel.size() > l_nMost ? p_sLabel.Left(l_nMost) + wxT("...") : p_sLabel) + wxT("\"");
}
wxString LabelList(const std::vector<wxString>& p_asLabels) {
  wxString l_sList;
  for (size_t l_n = 0; l_n < p_asLabels.size() && l_n < kShownLabels; ++l_n)
    l_sList << (l_n ? wxT(", ") : wxT("")) << Quoted(p_asLabels[l_n]);
  if (p_asLabels.size() > kShownLabels)
    l_sList << wxString::Format(wxT(" and %llu more"), (unsigned long long)(p_asLabels.size() - kShownLabels));
  return p_asLabels.empty() ? wxString(wxT("none")) : l_sList;
}
std::vector<wxString> ColumnLabels(KR_DS_ColListAttribute* p_pcTable) {
  std::vector<wxString> l_asLabels;
  for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol) l_asLabels.push_back(p_pcTable->GetColLabel(l_nCol));
  return l_asLabels;
}

KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sTable) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)) : nullptr;
}

wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

}  // namespace

bool KR_ImportCSV2ColPN::ReadFile(const wxString& p_sPath) {
  ResetError();
  m_cJournal.Forget();
  m_mRows.clear();
  m_mNodes.clear();
  const KR_ImportContext::Net l_cNet = m_cContext.CoreOpenNet();
  m_pcGraph = l_cNet.m_pcGraph;
  if (!m_pcGraph) {
    SetLastError(wxT("No net is open to take the declarations."));
    return false;
  }
  // A file that would not fit into the memory left is refused before it is read, by its size,
  // and before the net changes, by the changes it makes once they are counted.
  KR_TextLines l_cFile;
  wxString l_sReason;
  if (!l_cFile.Open(p_sPath, &l_sReason, KR_TextLines::HeadCheck(), READ_FACTOR)) {
    SetLastError(l_sReason);
    return false;
  }
  // The whole file is checked before the net changes: a file that fails leaves the net as it
  // was.
  m_bApply = false;
  m_nChanges = 0;
  m_cNoNode.Clear();
  m_cUnknownSet.Clear();
  if (!Parse(l_cFile)) return false;
  if (!KR_MemoryFits(p_sPath, Needed(l_cFile.GetSize(), m_nChanges), &l_sReason)) {
    SetLastError(l_sReason);
    return false;
  }
  // The lines skipped are told once, however many there are.
  m_cNoNode.Tell(wxT("Lines skipped"), wxT("they name no node of the net"));
  m_cUnknownSet.Tell(wxT("Lines skipped"), wxT("they declare a colour set of an unknown type"));
  // Memory running out while the changes are made puts back every table changed before the
  // import command reports it: a failed import leaves the net as it was.
  m_bApply = true;
  bool l_bRead = false;
  try {
    l_bRead = Parse(l_cFile);
    if (l_bRead) m_cContext.Redraw(l_cNet.m_pcDoc);
  } catch (const std::bad_alloc&) {
    m_bApply = false;
    m_cJournal.PutBack();
    m_mRows.clear();
    m_mNodes.clear();
    throw;
  }
  m_bApply = false;
  if (l_bRead)
    m_cJournal.Forget();
  else
    m_cJournal.PutBack();
  m_mRows.clear();
  m_mNodes.clear();
  return l_bRead;
}

unsigned long long KR_ImportCSV2ColPN::Needed(unsigned long long p_nBytes, unsigned long long p_nChanges) {
  return p_nBytes * READ_FACTOR + p_nChanges * CHANGE_COST;
}

void KR_ImportCSV2ColPN::Skip(KR_ImportSkipped* p_pcSkipped, const wxString& p_sName) {
  if (!m_bApply) p_pcSkipped->Add(m_nLine + 1, p_sName);
}

void KR_ImportCSV2ColPN::Change(KR_DS_ColListAttribute* p_pcTable, const std::function<void()>& p_fChange) {
  if (!m_bApply) {
    ++m_nChanges;
    return;
  }
  m_cJournal.Keep(p_pcTable);
  p_fChange();
}

bool KR_ImportCSV2ColPN::LineFault(const wxString& p_sFault) {
  SetLastError(wxString::Format(wxT("Line %lu: "), (unsigned long)(m_nLine + 1)) + p_sFault);
  return false;
}

int KR_ImportCSV2ColPN::BareLine(const wxString& p_sLine, wxString* p_psClass, KR_DS_Node** p_ppcPrevious,
                                  bool (*p_fnIsClass)(const wxString&)) {
  if (IsHeader(WordAt(Words(p_sLine), 1))) return 1;
  const wxString l_sWord = wxString(p_sLine).Trim(true);
  *p_ppcPrevious = nullptr;
  // A class without columns, and a node without rows, are written so: they change nothing.
  if (p_fnIsClass(l_sWord)) {
    *p_psClass = l_sWord;
    return 0;
  }
  if (p_psClass->IsEmpty()) {
    LineFault(kNoClass);
    return -1;
  }
  if (!FindNode(*p_psClass, l_sWord)) Skip(&m_cNoNode, l_sWord);
  return 0;
}

bool KR_ImportCSV2ColPN::Parse(KR_TextLines& p_cFile) {
  KR_LOGDEBUG_(p_cFile.GetName().AfterLast(wxT('/')));
  m_nLine = 0;
  bool l_bAnySection = false;
  while (m_nLine < p_cFile.GetLineCount()) {
    const wxString l_sHeader = WordAt(Words(p_cFile.GetLine(m_nLine)), 1);
    bool l_bSection = true, l_bOk = true;
    // Lines before the first header are passed over; once a section began, every line is of
    // its section's form or a header.
    if (l_sHeader == wxT("Declarations:"))
      l_bOk = ParseDeclarations(p_cFile);
    else if (l_sHeader == wxT("Place:") || l_sHeader == wxT("Transition:"))
      l_bOk = ParsePlacesTransitions(p_cFile);
    else if (l_sHeader == wxT("Parameter:"))
      l_bOk = ParseParameters(p_cFile);
    else
      l_bSection = false;
    if (!l_bOk) {
      if (!IsError()) LineFault(wxT("the line cannot be read"));
      return false;
    }
    l_bAnySection = l_bAnySection || l_bSection;
    // The line that ended a section is looked at again as a header.
    if (!l_bSection) ++m_nLine;
  }
  // A file of another kind, or one cut off before its first section, would import nothing.
  if (!l_bAnySection) {
    SetLastError(p_cFile.GetLineCount() == 0
                     ? wxString(wxT("The file is empty: it holds no section to import."))
                     : wxString(wxT("The file holds no section to import: no line starts with \"Declarations:\", "
                                    "\"Place:\", \"Transition:\" or \"Parameter:\".")));
    return false;
  }
  return true;
}

bool KR_ImportCSV2ColPN::ParseDeclarations(KR_TextLines& p_cFile) {
  for (++m_nLine; m_nLine < p_cFile.GetLineCount(); ++m_nLine) {
    const wxString l_sLine = p_cFile.GetLine(m_nLine);
    const wxString l_sKeyword = WordAt(Words(l_sLine), 1);
    bool l_bOk = true;
    if (l_sKeyword.IsEmpty())
      continue;
    else if (l_sKeyword == wxT("Colorset"))
      l_bOk = ParseColorset(l_sLine);
    else if (l_sKeyword == wxT("Constant"))
      l_bOk = ParseConstant(l_sLine);
    else if (l_sKeyword == wxT("Variable"))
      l_bOk = ParseVariable(l_sLine);
    else if (l_sKeyword == wxT("Function"))
      l_bOk = ParseFunction(l_sLine);
    else if (IsHeader(l_sKeyword))
      return true;
    else
      return LineFault(wxT("expected a declaration (a line beginning with \"Colorset\", \"Constant\", \"Variable\" or "
                           "\"Function\") or the header of another section"));
    if (!l_bOk) return false;
  }
  return true;
}

bool KR_ImportCSV2ColPN::Upsert(const wxString& p_sClass, const wxString& p_sTable, unsigned p_nKeyColumn,
                                const std::vector<wxString>& p_asCells) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(p_sClass);
  KR_DS_Metadata* l_pcElement = l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front() : nullptr;
  KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcElement, p_sTable);
  if (!l_pcTable) return LineFault(wxT("the net has no ") + p_sTable + wxT(" for ") + p_asCells[p_nKeyColumn]);
  Change(l_pcTable, [this, l_pcTable, p_nKeyColumn, &p_asCells] {
    const std::hash<wxString> l_fHash;
    auto l_itRows = m_mRows.find(l_pcTable);
    if (l_itRows == m_mRows.end()) {
      l_itRows = m_mRows.emplace(l_pcTable, std::unordered_multimap<size_t, unsigned>()).first;
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
        l_itRows->second.emplace(l_fHash(l_pcTable->GetCell(l_nRow, p_nKeyColumn)), l_nRow);
    }
    // The first row of the key, as the table lists them, or a new one.
    const wxString& l_sKey = p_asCells[p_nKeyColumn];
    const size_t l_nHash = l_fHash(l_sKey);
    unsigned l_nRow = l_pcTable->GetRowCount();
    for (auto l_range = l_itRows->second.equal_range(l_nHash); l_range.first != l_range.second; ++l_range.first)
      if (l_range.first->second < l_nRow && l_pcTable->GetCell(l_range.first->second, p_nKeyColumn) == l_sKey)
        l_nRow = l_range.first->second;
    if (l_nRow == l_pcTable->GetRowCount()) {
      l_nRow = l_pcTable->AppendEmptyRow();
      l_itRows->second.emplace(l_nHash, l_nRow);
    }
    for (unsigned l_nCol = 0; l_nCol < p_asCells.size(); ++l_nCol) l_pcTable->SetCell(l_nRow, l_nCol, p_asCells[l_nCol]);
  });
  return true;
}

bool KR_ImportCSV2ColPN::ParseColorset(const wxString& p_sLine) {
  const wxArrayString l_asWords = Words(p_sLine);
  const wxString l_sType = TypeWord(WordAt(l_asWords, 4));
  // The definition is everything after "with" up to the final ";": "1-5", "a, b, c" and
  // "PROD(A, B)" alike; "dot" and "bool" sets have none.
  // A set written without one keeps the definition it has ("dot" for the one colour of a dot
  // set, as the net's own Dot has it).
  const bool l_bDefined = WordAt(l_asWords, 5) == wxT("with");
  // A line cut short, or words the definition would lose, are no colour set.
  if (l_sType.IsEmpty() || !EndsWith(p_sLine, wxT(';')) ||
      (l_bDefined ? RestAfterWords(p_sLine, 5).IsEmpty() : !RestAfterWords(p_sLine, 4).IsEmpty()))
    return LineFault(wxT("expected a colour set as \"Colorset <name> = <type> with <definition>;\" "
                         "(\"Colorset <name> = <type>;\" for a dot or bool set)"));
  std::vector<wxString> l_asCells{WordAt(l_asWords, 2), l_sType};
  if (l_bDefined) l_asCells.push_back(RestAfterWords(p_sLine, 5));
  if (!l_bDefined && l_sType == wxT("dot")) l_asCells.push_back(wxT("dot"));
  for (const wxChar* l_pchBasic : {wxT("dot"), wxT("string"), wxT("int"), wxT("bool"), wxT("enum"), wxT("index")})
    if (l_sType == l_pchBasic) return Upsert(KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"), 0, l_asCells);
  if (l_sType == wxT("product") || l_sType == wxT("union"))
    return Upsert(KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"), 0, l_asCells);
  Skip(&m_cUnknownSet, WordAt(l_asWords, 2));
  return true;
}

bool KR_ImportCSV2ColPN::ParseConstant(const wxString& p_sLine) {
  const wxArrayString l_asWords = Words(p_sLine);
  const wxString l_sType = WordAt(l_asWords, 4), l_sValue = RestAfterWords(p_sLine, 5);
  if (l_sType.IsEmpty() || l_sType.Contains(wxT(";")) || l_sValue.IsEmpty() || !EndsWith(p_sLine, wxT(';')))
    return LineFault(wxT("expected a constant as \"Constant <name> = <type> with <value>;\""));
  return Upsert(KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList"), 0, {WordAt(l_asWords, 2), l_sType, l_sValue});
}

bool KR_ImportCSV2ColPN::ParseVariable(const wxString& p_sLine) {
  const wxArrayString l_asWords = Words(p_sLine);
  const wxString l_sType = TypeWord(WordAt(l_asWords, 4));
  if (l_sType.IsEmpty() || !EndsWith(p_sLine, wxT(';')) || !RestAfterWords(p_sLine, 4).IsEmpty())
    return LineFault(wxT("expected a variable as \"Variable <name> : <type>;\""));
  return Upsert(KR_DS_CPN_VARIABLECLASS, wxT("VariableList"), 0, {WordAt(l_asWords, 2), l_sType});
}

bool KR_ImportCSV2ColPN::ParseFunction(const wxString& p_sLine) {
  const wxArrayString l_asWords = Words(p_sLine);
  const wxString l_sNameWord = WordAt(l_asWords, 3);
  // A parameter written against the "(" ("f(int a)") starts the parameter text.
  wxString l_sParameters = l_sNameWord.AfterLast(wxT('('));
  if (!l_sNameWord.Contains(wxT("("))) l_sParameters.Clear();
  size_t l_nWord = 4;
  for (; l_nWord <= l_asWords.size() && l_asWords[l_nWord - 1] != wxT("{"); ++l_nWord)
    l_sParameters += wxT(" ") + l_asWords[l_nWord - 1];
  const bool l_bOpened = l_nWord <= l_asWords.size();
  wxString l_sBody;
  for (++l_nWord; l_nWord <= l_asWords.size() && l_asWords[l_nWord - 1] != wxT("}"); ++l_nWord)
    l_sBody += wxT(" ") + l_asWords[l_nWord - 1];
  // The name before its "(", the parameters closed, the body with its ";" and the line ended by
  // the "}": else the line was cut short or is no function.
  if (UpToLast(l_sNameWord, wxT('(')).IsEmpty() || !l_sParameters.Contains(wxT(")")) || !l_bOpened ||
      !l_sBody.Contains(wxT(";")) || l_nWord != l_asWords.size())
    return LineFault(wxT("expected a function as \"Function <type> <name>( <parameters>) { <body>; }\""));
  return Upsert(KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList"), 1,
                {WordAt(l_asWords, 2), UpToLast(l_sNameWord, wxT('(')), Trimmed(UpToLast(l_sParameters, wxT(')'))),
                 Trimmed(UpToLast(l_sBody, wxT(';')))});
}

KR_DS_Node* KR_ImportCSV2ColPN::FindNode(const wxString& p_sClass, const wxString& p_sName) {
  auto l_itClass = m_mNodes.find(p_sClass);
  if (l_itClass == m_mNodes.end()) {
    l_itClass = m_mNodes.emplace(p_sClass, std::unordered_map<wxString, KR_DS_Node*>()).first;
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_itClass->second.emplace(NameOf(l_pcNode), l_pcNode);
  }
  auto l_itNode = l_itClass->second.find(p_sName);
  return l_itNode == l_itClass->second.end() ? nullptr : l_itNode->second;
}

wxString KR_ImportCSV2ColPN::NodeLabel(KR_DS_Node* p_pcNode) { return p_pcNode->GetClassName() + wxT(" ") + NameOf(p_pcNode); }

bool KR_ImportCSV2ColPN::NodeColumns(KR_DS_Node* p_pcNode, KR_DS_ColListAttribute* p_pcTable, bool p_bSetsApart,
                                     const std::vector<wxString>& p_asLabels, size_t p_nLabelLine,
                                     std::vector<unsigned>* p_pvColumns) {
  const std::vector<wxString> l_asOwn = ColumnLabels(p_pcTable);
  const wxString l_sGiven = wxString::Format(wxT("the file gives %s the columns %s (line %lu), "), NodeLabel(p_pcNode),
                                             LabelList(p_asLabels), (unsigned long)(p_nLabelLine + 1));
  p_pvColumns->clear();
  if (!p_bSetsApart) {
    if (p_asLabels == l_asOwn) {
      for (unsigned l_nCol = 0; l_nCol < l_asOwn.size(); ++l_nCol) p_pvColumns->push_back(l_nCol);
      return true;
    }
    return LineFault(l_sGiven + wxT("but its ") + p_pcTable->GetName() + wxT(" has the columns ") + LabelList(l_asOwn) +
                     wxT(": each of its rows holds all of them together, so a file gives them all, in that order"));
  }
  for (const wxString& l_sLabel : p_asLabels) {
    const auto l_it = std::find(l_asOwn.begin(), l_asOwn.end(), l_sLabel);
    if (l_it == l_asOwn.end())
      return LineFault(l_sGiven + wxT("but its ") + p_pcTable->GetName() + wxT(" has no column ") + Quoted(l_sLabel) +
                       wxT(" (its columns: ") + LabelList(l_asOwn) + wxT("); the import writes only the columns a table has"));
    const unsigned l_nCol = unsigned(l_it - l_asOwn.begin());
    if (std::find(p_pvColumns->begin(), p_pvColumns->end(), l_nCol) != p_pvColumns->end())
      return LineFault(l_sGiven + wxT("and names the column ") + Quoted(l_sLabel) + wxT(" twice"));
    p_pvColumns->push_back(l_nCol);
  }
  return true;
}

bool KR_ImportCSV2ColPN::ParsePlacesTransitions(KR_TextLines& p_cFile) {
  wxString l_sClass;
  std::vector<wxString> l_asLabels;
  size_t l_nLabelLine = 0;
  KR_DS_Node* l_pcPrevious = nullptr;
  // The columns of the previous node's table that the file writes, and its next row.
  std::vector<unsigned> l_vColumns;
  unsigned l_nNextRow = 0;
  for (++m_nLine; m_nLine < p_cFile.GetLineCount(); ++m_nLine) {
    std::vector<wxString> l_asCells;
    wxString l_sFirst;
    if (!SectionLine(p_cFile.GetLine(m_nLine), &l_asCells, &l_sFirst)) {
      const int l_nBare = BareLine(p_cFile.GetLine(m_nLine), &l_sClass, &l_pcPrevious,
                                   [](const wxString& p_sWord) { return NodeTables().count(p_sWord) > 0; });
      if (l_nBare != 0) return l_nBare > 0;
      // A class line without columns gives no values.
      if (NodeTables().count(wxString(p_cFile.GetLine(m_nLine)).Trim(true))) {
        l_asLabels.clear();
        l_nLabelLine = m_nLine;
      }
      continue;
    }
    if (l_asCells.empty()) continue;
    if (NodeTables().count(l_sFirst)) {
      // The columns the rows of the nodes named below write; a node the file does not name
      // keeps its table.
      l_sClass = l_sFirst;
      l_pcPrevious = nullptr;
      l_asLabels.assign(l_asCells.begin() + 1, l_asCells.end());
      l_nLabelLine = m_nLine;
      continue;
    }
    if (l_sClass.IsEmpty()) return LineFault(kNoClass);
    const NodeTable& l_rTable = NodeTables().at(l_sClass);
    if (!l_sFirst.IsEmpty()) {
      l_pcPrevious = FindNode(l_sClass, l_sFirst);
      if (!l_pcPrevious) {
        // Its rows and those of the lines continuing it belong to no node of the net.
        Skip(&m_cNoNode, l_sFirst);
        continue;
      }
      KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcPrevious, l_rTable.m_sName);
      if (!l_pcTable) continue;
      if (!NodeColumns(l_pcPrevious, l_pcTable, l_rTable.m_bSetsApart, l_asLabels, l_nLabelLine, &l_vColumns)) return false;
      // The columns written lose their rows; a row left with no value of any set goes.
      l_nNextRow = 0;
      if (!l_vColumns.empty())
        Change(l_pcTable, [l_pcTable, &l_vColumns] {
          for (unsigned l_nRow = l_pcTable->GetRowCount(); l_nRow-- > 0;) {
            bool l_bEmpty = true;
            for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol) {
              if (std::find(l_vColumns.begin(), l_vColumns.end(), l_nCol) != l_vColumns.end())
                l_pcTable->SetCell(l_nRow, l_nCol, wxString());
              else
                l_bEmpty = l_bEmpty && l_pcTable->GetCell(l_nRow, l_nCol).IsEmpty();
            }
            if (l_bEmpty) l_pcTable->RemoveRow(l_nRow);
          }
        });
    } else if (!l_pcPrevious) {
      Skip(&m_cNoNode, wxString());
      continue;
    }
    KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcPrevious, l_rTable.m_sName);
    if (!l_pcTable || l_vColumns.empty()) continue;
    // Cells beyond the columns the file names are dropped.
    Change(l_pcTable, [l_pcTable, &l_asCells, &l_vColumns, l_nNextRow] {
      const unsigned l_nRow = l_nNextRow < l_pcTable->GetRowCount() ? l_nNextRow : l_pcTable->AppendEmptyRow();
      for (size_t l_nCell = 1; l_nCell < l_asCells.size() && l_nCell <= l_vColumns.size(); ++l_nCell)
        l_pcTable->SetCell(l_nRow, l_vColumns[l_nCell - 1], wxString(l_asCells[l_nCell]).Trim(true));
    });
    ++l_nNextRow;
  }
  return true;
}

bool KR_ImportCSV2ColPN::ParseParameters(KR_TextLines& p_cFile) {
  std::vector<wxString> l_asLabels;
  size_t l_nLabelLine = 0;
  bool l_bClass = false;
  KR_DS_Node* l_pcPrevious = nullptr;
  for (++m_nLine; m_nLine < p_cFile.GetLineCount(); ++m_nLine) {
    std::vector<wxString> l_asCells;
    wxString l_sFirst;
    if (!SectionLine(p_cFile.GetLine(m_nLine), &l_asCells, &l_sFirst)) {
      wxString l_sClass = l_bClass ? KR_DS_PARAM : wxString();
      const int l_nBare = BareLine(p_cFile.GetLine(m_nLine), &l_sClass, &l_pcPrevious,
                                   [](const wxString& p_sWord) { return p_sWord == KR_DS_PARAM; });
      if (l_nBare != 0) return l_nBare > 0;
      l_bClass = !l_sClass.IsEmpty();
      continue;
    }
    if (l_asCells.empty()) continue;
    if (l_sFirst == KR_DS_PARAM) {
      // The value sets the lines below give values of, by name; a parameter's other sets, and
      // the parameters the file does not name, keep their values.
      l_bClass = true;
      l_pcPrevious = nullptr;
      l_asLabels.insert(l_asLabels.end(), l_asCells.begin() + 1, l_asCells.end());
      l_nLabelLine = m_nLine;
      continue;
    }
    if (!l_bClass) return LineFault(kNoClass);
    if (!l_sFirst.IsEmpty()) l_pcPrevious = FindNode(KR_DS_PARAM, l_sFirst);
    if (!l_pcPrevious) {
      Skip(&m_cNoNode, l_sFirst);
      continue;
    }
    KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcPrevious, wxT("ParameterList"));
    if (!l_pcTable) continue;
    // The row of each value given, by its set's name; values beyond the sets named are dropped.
    std::vector<unsigned> l_vRows;
    for (size_t l_nCell = 1; l_nCell < l_asCells.size() && l_nCell <= l_asLabels.size(); ++l_nCell) {
      const wxString& l_sSet = l_asLabels[l_nCell - 1];
      unsigned l_nRow = 0;
      while (l_nRow < l_pcTable->GetRowCount() && l_pcTable->GetCell(l_nRow, 0u) != l_sSet) ++l_nRow;
      if (l_nRow == l_pcTable->GetRowCount()) {
        std::vector<wxString> l_asSets;
        for (unsigned l_n = 0; l_n < l_pcTable->GetRowCount(); ++l_n) l_asSets.push_back(l_pcTable->GetCell(l_n, 0u));
        return LineFault(wxT("the file gives ") + NodeLabel(l_pcPrevious) + wxT(" a value of the set ") + Quoted(l_sSet) +
                         wxString::Format(wxT(" (line %lu), which its ParameterList does not have (its sets: "),
                                          (unsigned long)(l_nLabelLine + 1)) +
                         LabelList(l_asSets) + wxT("); the import writes only the sets a table has"));
      }
      l_vRows.push_back(l_nRow);
    }
    Change(l_pcTable, [l_pcTable, &l_asCells, &l_vRows] {
      for (size_t l_n = 0; l_n < l_vRows.size(); ++l_n)
        l_pcTable->SetCell(l_vRows[l_n], 1u, wxString(l_asCells[l_n + 1]).Trim(true));
    });
  }
  return true;
}
