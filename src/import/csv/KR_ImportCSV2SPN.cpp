/*
 * Reads a semicolon-separated file into the open stochastic net by going over its lines more than
 * once. ReadFile first loads maps from names to the attributes that take values, then runs
 * ReadLines with an empty section to record headers and check data lines. Once that run ends
 * without error, the missing constants are made and ReadLines runs again for each section, now
 * handing lines to SetLine. The runs share the headers, the maps and the error state, so the order
 * load, check, make, set has to stay. The journal holds the old values while new ones are set, for
 * the way back when memory runs out.
 */
#include "import/csv/KR_ImportCSV2SPN.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

#include <wx/filename.h>

#include <new>
#include <set>

#include "kr_core/kr_defines.h"
#include "kr_core/KR_TextFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_ExpressionAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace {

// Elements without a name attribute give the empty string, so in the maps built below they share
// one key and the last one loaded stays.
wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// Null when the attribute is missing or is no column list; the maps store that null, and SetLine
// passes over such an entry.
KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName));
}

// The whole field has to equal the section word, case included; a field with a space in front of
// the word is plain data.
bool IsSection(const wxString& p_sField) {
  return p_sField == KR_DS_DISCRETE_PLACE || p_sField == KR_DS_DISCRETE_TRANS || p_sField == KR_DS_PARAM ||
         p_sField == KR_DS_META_CONSTANT;
}

// Both words lead to the same constants, through m_mConstants and the one constant class.
bool IsConstantSection(const wxString& p_sSection) {
  return p_sSection == KR_DS_PARAM || p_sSection == KR_DS_META_CONSTANT;
}

}  // namespace

bool KR_ImportCSV2SPN::ReadFile(const wxString& p_sPath) {
  // ReadLines adds headers with emplace, which keeps an entry already there: a header left from an
  // earlier file would win over this file's own.
  m_mHeaders.clear();
  m_mLines.clear();
  m_setNewConstants.clear();
  m_asNewConstants.clear();
  m_sCurrentSection.Clear();
  m_cJournal.Forget();
  ResetError();
  const KR_ImportContext::Net l_cNet = m_cContext.OpenNet();
  m_pcGraph = l_cNet.m_pcGraph;
  if (!m_pcGraph) return Fail(wxT("Error: No document open."));
  if (!m_pcGraph->GetNetclass() || KR_DS_NetclassNetModel(m_pcGraph->GetNetclass()->GetName()) != zelkmc::andl::SPN)
    return Fail(wxT("Error: Only ") + KR_DS_NetclassOfNetModel(zelkmc::andl::SPN) + wxT(" netclass allowed!"));
  KR_TextLines l_cFile;
  wxString l_sReason;
  // A file whose import would not fit into the memory left, were each of its lines a new
  // constant, is refused before the net changes: by its size before it is read, by its lines
  // once they are counted, whatever their length.
  if (!l_cFile.Open(p_sPath, &l_sReason, KR_TextLines::HeadCheck(), READ_FACTOR))
    return Fail(wxFileName::Exists(p_sPath, wxFILE_EXISTS_ANY) ? l_sReason : wxT("Error: file not found  ") + p_sPath);
  // For example, 1,000 bytes in 10 lines count as 1,000 * 16 + 10 * 6,400 = 80,000 bytes.
  if (!KR_MemoryFits(p_sPath, Needed(l_cFile.GetSize(), l_cFile.GetLineCount()), &l_sReason)) return Fail(l_sReason);
  LoadPlaces();
  LoadTransitions();
  LoadParameters();
  // The empty section selects the checking run, which changes nothing in the net but collects the
  // names of constants to make.
  ReadLines(l_cFile, wxString());
  if (IsError()) return false;
  // No header means that no field of the file was a section word. A file with a header and no data
  // lines passes and sets nothing.
  if (m_mHeaders.empty()) return Fail(wxT("Error: No values to import!"));
  // Constants the net lacked are made only now, so that a failed check leaves the net as it was.
  // Memory running out while they are made or the values set takes them away again and puts
  // back every value changed before the import command reports it: a failed import leaves the
  // net as it was.
  std::vector<KR_DS_Metadata*> l_vMade;
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  try {
    MakeNewConstants(&l_vMade);
    std::vector<wxString> l_asSections;
    for (const auto& l_rHeader : m_mHeaders) l_asSections.push_back(l_rHeader.first);
    // Each call goes through the whole file again and sets the lines of one section, so a file
    // with three sections is read four times in all.
    for (const wxString& l_sSection : l_asSections) ReadLines(l_cFile, l_sSection);
    // The registry reads the values again when next asked, as after any edit of a value: not
    // here, where each of many constants would be parsed once more.
    if (l_pcRegistry) l_pcRegistry->invalidate();
    m_cContext.Redraw(l_cNet.m_pcDoc);
    m_cContext.SetModified(l_cNet.m_pcDoc);
  } catch (const std::bad_alloc&) {
    // The values go back before the new constants are deleted: SetLine also hands the tables of
    // new constants to the journal, and these must still exist when it is unwound.
    m_cJournal.PutBack();
    RemoveConstants(l_vMade);
    // Markings checked on the way read the file's values into it.
    if (l_pcRegistry) l_pcRegistry->invalidate();
    throw;
  }
  m_cJournal.Forget();
  return !IsError();
}

unsigned long long KR_ImportCSV2SPN::Needed(unsigned long long p_nBytes, unsigned long long p_nLines) {
  return p_nBytes * READ_FACTOR + p_nLines * LINE_COST;
}

// The map is emptied even when the net has no such class, and then the first place line of the
// file fails in CheckLine. A node whose marking is no expression attribute is kept with null: its
// line passes the check but sets nothing.
void KR_ImportCSV2SPN::LoadPlaces() {
  m_mPlaces.clear();
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE))
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      m_mPlaces[NameOf(l_pcNode)] = dynamic_cast<KR_DS_ExpressionAttribute*>(l_pcNode->GetAttribute(wxT("Marking")));
}

// Four classes of transitions share one map, each with the name of the attribute that holds its
// values, so lines of the one transition section reach all four. If two classes hold the same
// name, the class later in the list wins.
void KR_ImportCSV2SPN::LoadTransitions() {
  m_mTransitions.clear();
  const std::pair<wxString, const wxChar*> l_aClasses[] = {{KR_DS_DISCRETE_TRANS, wxT("FunctionList")},
                                                           {KR_DS_IMMEDIATE_TRANS, wxT("FunctionList")},
                                                           {KR_DS_DETERMINISTIC_TRANS, wxT("DelayList")},
                                                           {KR_DS_SCHEDULED_TRANS, wxT("PeriodicList")}};
  for (const auto& l_rClass : l_aClasses)
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_rClass.first))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        m_mTransitions[NameOf(l_pcNode)] = TableOf(l_pcNode, l_rClass.second);
}

void KR_ImportCSV2SPN::LoadParameters() {
  m_mConstants.clear();
  if (KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT))
    for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements())
      m_mConstants[NameOf(l_pcConstant)] = TableOf(l_pcConstant, wxT("ValueList"));
}

// The current section carries over from line to line until a field names another one. An error set
// by CheckLine ends the loop through IsError, as its return value is not looked at here.
void KR_ImportCSV2SPN::ReadLines(const KR_TextLines& p_cFile, const wxString& p_sApplied) {
  m_sCurrentSection.Clear();
  m_mLines.clear();
  Fields l_asFields;
  for (size_t l_n = 0; l_n < p_cFile.GetLineCount() && !IsError(); ++l_n) {
    // Trailing blanks and a carriage return go, while leading blanks stay part of the first field.
    const wxString l_sLine = wxString(p_cFile.GetLine(l_n)).Trim(true);
    if (l_sLine.IsEmpty()) continue;
    l_asFields.clear();
    size_t l_nStart = 0;
    // For "p1;5" the separator is found at 2, "p1" is stored and the next search starts at 3; the
    // rest, "5", is added after the loop. A trailing ";" gives an empty last field, and a line
    // always has at least one field, so index 0 is valid later on.
    for (size_t l_nAt = l_sLine.find(wxT(';')); l_nAt != wxString::npos; l_nAt = l_sLine.find(wxT(';'), l_nStart)) {
      l_asFields.push_back(l_sLine.substr(l_nStart, l_nAt - l_nStart));
      l_nStart = l_nAt + 1;
    }
    l_asFields.push_back(l_sLine.substr(l_nStart));
    // The section word may stand in any column, and when a line holds several the last one counts.
    for (const wxString& l_sField : l_asFields)
      if (IsSection(l_sField)) m_sCurrentSection = l_sField;
    // Lines before the first section word are passed over.
    if (m_sCurrentSection.IsEmpty()) continue;
    // A section's first line is its header; a line naming it again later is one of its lines.
    size_t& l_rnLine = m_mLines[m_sCurrentSection];
    if (l_rnLine++ == 0) {
      if (p_sApplied.IsEmpty()) m_mHeaders.emplace(m_sCurrentSection, l_asFields);
      continue;
    }
    if (p_sApplied.IsEmpty())
      CheckLine(m_sCurrentSection, l_rnLine - 1, l_asFields);
    else if (m_sCurrentSection == p_sApplied)
      SetLine(m_sCurrentSection, l_asFields);
  }
}

// Unknown places and transitions are refused, while unknown constants are noted for
// MakeNewConstants.
bool KR_ImportCSV2SPN::CheckLine(const wxString& p_sSection, size_t p_nLine, const Fields& p_asLine) {
  const Fields& l_asHeader = m_mHeaders[p_sSection];
  // Equal lengths let FillTable pair each value with the header field of the same index.
  if (p_asLine.size() != l_asHeader.size())
    return Fail(wxString::Format(wxT("Error: In nodeclass \"%s\" line %lu, number of cols differs from %lu to %lu"),
                                 p_sSection, (unsigned long)p_nLine, (unsigned long)l_asHeader.size(),
                                 (unsigned long)p_asLine.size()));
  const wxString& l_sName = p_asLine[0];
  if ((p_sSection == KR_DS_DISCRETE_PLACE && !m_mPlaces.count(l_sName)) ||
      (p_sSection == KR_DS_DISCRETE_TRANS && !m_mTransitions.count(l_sName)))
    return Fail(wxT("Error: ") + p_sSection + wxT(" \"") + l_sName + wxT("\" not found!"));
  // The set's insert succeeds once per name, so a constant named on three lines is made once,
  // while the vector keeps the order of the file. In a net without a constant class nothing is
  // noted, and SetLine later finds no entry for the line.
  if (IsConstantSection(p_sSection) && m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) && !m_mConstants.count(l_sName) &&
      m_setNewConstants.insert(l_sName).second)
    m_asNewConstants.push_back(l_sName);
  return true;
}

void KR_ImportCSV2SPN::MakeNewConstants(std::vector<KR_DS_Metadata*>* p_pvMade) {
  if (KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)) {
    // Room is taken before the first constant exists: a push_back that ran out of memory after
    // NewElement would leave a constant in the net that RemoveConstants does not know of.
    p_pvMade->reserve(m_asNewConstants.size());
    for (const wxString& l_sName : m_asNewConstants)
      if (KR_DS_Metadata* l_pcConstant = l_pcClass->NewElement(1)) {
        p_pvMade->push_back(l_pcConstant);
        if (KR_DS_Attribute* l_pcName = l_pcConstant->GetAttribute(wxT("Name"))) l_pcName->SetValueString(l_sName, false);
        // With the new table in the map, SetLine treats new and old constants alike.
        m_mConstants[l_sName] = TableOf(l_pcConstant, wxT("ValueList"));
      }
  }
}

void KR_ImportCSV2SPN::RemoveConstants(const std::vector<KR_DS_Metadata*>& p_vMade) {
  // The map points into the constants about to be deleted.
  m_mConstants.clear();
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (!l_pcClass) return;
  // They are the last of the class's list, in the order made: taken from its end, so that
  // nothing is allocated while the memory is short.
  KR_DS_Metadataclass::ElementList* l_plElements = l_pcClass->GetElements();
  // If A and then B were made, the class's list ends in A, B, so B is popped first and A is then
  // the last.
  for (auto l_it = p_vMade.rbegin(); l_it != p_vMade.rend(); ++l_it) {
    if (!l_plElements->empty() && l_plElements->back() == *l_it) {
      // Popping goes round RemoveElement, so the listed count is lowered by hand before the
      // delete.
      l_plElements->pop_back();
      (*l_it)->SetListed((*l_it)->GetListed() - 1);
    } else {
      l_pcClass->RemoveElement(*l_it);
    }
    delete *l_it;
  }
}

// When a name occurs on several lines, the last one decides, since each line replaces the value
// set before.
void KR_ImportCSV2SPN::SetLine(const wxString& p_sSection, const Fields& p_asLine) {
  if (p_sSection == KR_DS_DISCRETE_PLACE) {
    KR_DS_ExpressionAttribute* l_pcMarking = m_mPlaces[p_asLine[0]];
    if (!l_pcMarking || p_asLine.size() < 2) return;
    // The journal has to see the marking before it changes, or the new value would be the one put
    // back.
    m_cJournal.Keep(l_pcMarking);
    l_pcMarking->SetValueString(p_asLine[1], true);
    return;
  }
  std::map<wxString, KR_DS_ColListAttribute*>& l_mTables = p_sSection == KR_DS_DISCRETE_TRANS ? m_mTransitions : m_mConstants;
  auto l_it = l_mTables.find(p_asLine[0]);
  // A table may be missing for an element whose attribute is no column list; its line is then left
  // out without an error.
  if (l_it == l_mTables.end() || !l_it->second) return;
  m_cJournal.Keep(l_it->second);
  FillTable(l_it->second, m_mHeaders[p_sSection], p_asLine);
}

// Replaces all rows of the table. With the header fields "x;Main;Slow" and the line "t1;2;5" the
// rows become (Main, 2) and (Slow, 5); field 0 is the element's name and gives no row.
void KR_ImportCSV2SPN::FillTable(KR_DS_ColListAttribute* p_pcTable, const Fields& p_asHeader, const Fields& p_asLine) {
  p_pcTable->Clear();
  for (size_t l_nField = 1; l_nField < p_asLine.size() && l_nField < p_asHeader.size(); ++l_nField) {
    const unsigned l_nRow = p_pcTable->AppendEmptyRow();
    p_pcTable->SetCell(l_nRow, 0u, p_asHeader[l_nField]);
    const std::vector<wxString> l_asCells = DecodeValue(p_asLine[l_nField]);
    for (size_t l_nCell = 0; l_nCell < l_asCells.size(); ++l_nCell)
      p_pcTable->SetCell(l_nRow, unsigned(l_nCell + 1), l_asCells[l_nCell]);
  }
}

// "TimedFiring(5)" gives the cell "5", and "FixedTimedFiring_Periodic(0,10,100)" gives "0", "10"
// and "100".
std::vector<wxString> KR_ImportCSV2SPN::DecodeValue(const wxString& p_sValue) {
  if (p_sValue.StartsWith(wxT("ImmediateFiring(")) || p_sValue.StartsWith(wxT("TimedFiring("))) {
    const size_t l_nOpen = p_sValue.find(wxT('('));
    // The last closing bracket is taken, so "ImmediateFiring(f(2))" keeps "f(2)" whole. Without
    // one the result is a single empty cell.
    const size_t l_nClose = p_sValue.rfind(wxT(')'));
    if (l_nClose == wxString::npos || l_nClose < l_nOpen) return {wxString()};
    return {p_sValue.substr(l_nOpen + 1, l_nClose - l_nOpen - 1)};
  }
  if (p_sValue.StartsWith(wxT("FixedTimedFiring_Periodic("))) {
    wxString l_sRest = p_sValue.AfterFirst(wxT('('));
    const wxString l_sBegin = l_sRest.BeforeFirst(wxT(','));
    l_sRest = l_sRest.AfterFirst(wxT(','));
    const wxString l_sRepetition = l_sRest.BeforeFirst(wxT(','));
    l_sRest = l_sRest.AfterFirst(wxT(','));
    return {l_sBegin, l_sRepetition, l_sRest.BeforeFirst(wxT(')'))};
  }
  return {p_sValue};
}

// Returns false in every case, so a caller can record the error and leave in one statement.
bool KR_ImportCSV2SPN::Fail(const wxString& p_sMessage) {
  // The import command shows the reason with the file's name in its one box.
  SetLastError(p_sMessage);
  return false;
}
