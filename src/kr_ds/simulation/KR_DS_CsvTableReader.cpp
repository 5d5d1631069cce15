/*
 * Turns a text table of simulation results into rows of doubles indexed by node position. ReadFile
 * resets the state and fills name-to-position maps, from the graph's nodes for an SPN graph and
 * otherwise from the simulator's place names. DoReadFile then resolves the header against these
 * maps into one position per column and sorts the values of the data lines into rows by it. The
 * maps must be filled before the header is read, and ParseLine hands over its result in the shared
 * m_asFields, which the next call overwrites.
 */
#include "kr_ds/simulation/KR_DS_CsvTableReader.h"

#include <wx/textfile.h>

#include <algorithm>

#include "kr_core/KR_PlainFile.h"
#include "kr_core/KR_TextFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "krsim/Simulator.h"
#include "zelk/andl/Net.h"

namespace {

const unsigned long KR_INFINITY_VALUE = 4294967295UL;

wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// Gives every node of the classes the next position of one count, keyed by its name; a name
// met twice keeps the later position. The number of positions handed out.
unsigned long Index(KR_DS_Graph* p_pcGraph, std::initializer_list<wxString> p_asClasses,
                    std::map<wxString, unsigned long>* p_pmIndex) {
  // Counts nodes, not names: nodes A, B, A leave B at 1 and A at 2 in the map, but 3 is returned,
  // so a row of that size has room for each position. The order of the classes decides the
  // positions; a class the graph lacks takes none.
  unsigned long l_nPosition = 0;
  for (const wxString& l_sClass : p_asClasses)
    if (KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(l_sClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) (*p_pmIndex)[NameOf(l_pcNode)] = l_nPosition++;
  return l_nPosition;
}

}  // namespace

KR_DS_CsvTableReader::KR_DS_CsvTableReader() : m_sSeparators(wxT(",;:\t")) { Clear(); }

void KR_DS_CsvTableReader::Clear() {
  m_anColumns.clear();
  m_aResults.clear();
  m_mPlaces.clear();
  m_mTransitions.clear();
  m_mConstants.clear();
  m_nRowWidth = 0;
  m_nPlaceCount = 0;
  m_nTransitionCount = 0;
  m_nHeaderWidth = 0;
  m_nRowCount = 0;
  // The minimum starts high and the maximum at 0, so that times of 5 and 20 give the interval 5 to
  // 20; times below 0 leave the maximum at 0.
  m_dMinTime = double(KR_INFINITY_VALUE);
  m_dMaxTime = 0;
}

void KR_DS_CsvTableReader::LoadPlaces() {
  m_nPlaceCount = Index(m_pcGraph, {KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE}, &m_mPlaces);
}

void KR_DS_CsvTableReader::LoadTransitions() {
  m_nTransitionCount = Index(m_pcGraph,
        {KR_DS_STOCHASTIC_TRANS, KR_DS_CONTINUOUS_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS,
         KR_DS_SCHEDULED_TRANS},
        &m_mTransitions);
}

void KR_DS_CsvTableReader::LoadParameters() {
  Index(m_pcGraph, {KR_DS_PARAM}, &m_mConstants);
  unsigned long l_nPosition = m_mConstants.size();
  if (KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT))
    for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements()) m_mConstants[NameOf(l_pcConstant)] = l_nPosition++;
}

bool KR_DS_CsvTableReader::ReadFile(const wxString& p_sPath, krsim::Simulator* p_pcSimulator, KR_DS_Graph* p_pcGraph) {
  KR_CHECK_POINTER(p_pcSimulator, return false);
  Clear();
  ResetError();
  m_pcGraph = p_pcGraph;
  if (m_pcGraph && m_pcGraph->GetNetclass() && KR_DS_NetclassNetModel(m_pcGraph->GetNetclass()->GetName()) == zelkmc::andl::SPN)
    return ReadForGraph(p_sPath);
  m_nPlaceCount = p_pcSimulator->GetPlaceCount();
  const std::vector<wxString>& l_asNames = p_pcSimulator->GetPlaceNames();
  // Unlike Index, emplace keeps the first position of a repeated name. The transition map stays
  // empty on this path, so only place columns can match.
  for (size_t l_n = 0; l_n < l_asNames.size() && l_n < m_nPlaceCount; ++l_n) m_mPlaces.emplace(l_asNames[l_n], l_n);
  return DoReadFile(p_sPath);
}

bool KR_DS_CsvTableReader::ReadForGraph(const wxString& p_sPath) {
  LoadPlaces();
  LoadTransitions();
  LoadParameters();
  return DoReadFile(p_sPath);
}

bool KR_DS_CsvTableReader::DoReadFile(const wxString& p_sPath) {
  wxTextFile l_cFile;
  if (!KR_OpenTextFile(l_cFile, p_sPath)) {
    const wxString l_sNotPlain = KR_NotPlainFile(p_sPath);
    return Fail(l_sNotPlain.empty() ? wxT("Error: file not found  ") + p_sPath : l_sNotPlain);
  }
  const wxString l_sHeader = l_cFile.GetLineCount() ? l_cFile.GetLine(0) : wxString();
  // The first candidate found in the header becomes the only separator of the file. The order
  // matters: "time, A" holds a comma and a space and is split at the comma, the space being
  // trimmed off the field later.
  for (const wxChar* l_pchSeparator : {wxT(","), wxT(";"), wxT("\t"), wxT(" "), wxT(":")})
    if (l_sHeader.Contains(l_pchSeparator)) {
      m_sSeparators = l_pchSeparator;
      break;
    }
  // A header without a node column (a lone "time", or no separator at all) is no result table.
  if (!ParseLine(l_sHeader) || m_asFields[0].Lower() != wxT("time")) return Fail(wxT("Error: wrong data format."));
  {
    m_nHeaderWidth = m_asFields.size();
    // -1 marks a column without a node; column 0, the time, keeps it.
    m_anColumns.assign(m_nHeaderWidth, -1);
    for (size_t l_n = 1; l_n < m_asFields.size(); ++l_n) {
      const wxString& l_sField = m_asFields[l_n];
      auto l_itPlace = m_mPlaces.find(l_sField);
      auto l_itTransition = m_mTransitions.find(l_sField);
      // A name borne by both a place and a transition counts as the place.
      if (l_itPlace != m_mPlaces.end()) {
        m_anColumns[l_n] = long(l_itPlace->second);
        m_sNodeType = wxT("Place");
      } else if (l_itTransition != m_mTransitions.end()) {
        m_anColumns[l_n] = long(l_itTransition->second);
        m_sNodeType = wxT("Transition");
      } else {
        const wxString l_sWarning = wxT(" \"") + l_sField + wxT("\" not found.");
        KR_LOGWARNING_(KR_AT(l_sWarning));
        KR_MESSAGEBOX(l_sWarning, wxT("Warning"), wxOK | wxCENTRE);
      }
    }
    // A row holds a value for every node of the kind, so that it fits the simulator's results
    // even where two nodes share a name.
    if (m_sNodeType.IsEmpty()) return Fail(wxT("Error: no column names a place or transition of the net."));
    m_nRowWidth = m_sNodeType == wxT("Place") ? m_nPlaceCount : m_nTransitionCount;
  }
  for (size_t l_nLine = 1; l_nLine < l_cFile.GetLineCount(); ++l_nLine) {
    if (wxString(l_cFile.GetLine(l_nLine)).Trim(true).Trim(false).IsEmpty()) continue;
    // A line of another width than the header is a cut or damaged file: nothing of it is used.
    ParseLine(l_cFile.GetLine(l_nLine));
    // Under the header "time,A,B" a line "1,2" has 2 fields against 3 and ends the read. A line
    // without a separator leaves no fields at all, so this test also guards the access to field 0
    // below.
    if (m_asFields.size() != m_nHeaderWidth)
      return Fail(wxString::Format(wxT("Error: line %lu has %lu fields, the header %lu."), (unsigned long)(l_nLine + 1),
                                   (unsigned long)m_asFields.size(), m_nHeaderWidth));
    double l_dTime = 0;
    if (m_asFields[0].ToCDouble(&l_dTime)) {
      m_dMinTime = std::min(m_dMinTime, l_dTime);
      m_dMaxTime = std::max(m_dMaxTime, l_dTime);
    }
    // Nodes for which the table has no column keep 0.
    std::vector<double> l_adRow(m_nRowWidth, 0.0);
    for (size_t l_n = 1; l_n < m_asFields.size(); ++l_n) {
      // Columns without a node are parsed too, so text in one of them still refuses the file.
      // ToCDouble expects a decimal point whatever the locale.
      double l_dValue = 0;
      if (!m_asFields[l_n].ToCDouble(&l_dValue))
        return Fail(wxT("Error: no double value \"") + m_asFields[l_n] + wxT("\"."));
      // A column whose node lies beyond the row (the header named places and transitions, or
      // a name twice) has no place in it: its values are dropped.
      const long l_nColumn = m_anColumns[l_n];
      if (l_nColumn >= 0 && size_t(l_nColumn) < l_adRow.size()) l_adRow[size_t(l_nColumn)] = l_dValue;
    }
    m_aResults.push_back(std::move(l_adRow));
    ++m_nRowCount;
  }
  // Without a data row there is nothing to show, and the interval would run backwards.
  if (m_nRowCount == 0) return Fail(wxT("Error: the file holds no data rows."));
  return !IsError();
}

bool KR_DS_CsvTableReader::ParseLine(const wxString& p_sLine) {
  m_asFields.Clear();
  const wxString l_sLine = wxString(p_sLine).Trim(true).Trim(false);
  if (l_sLine.IsEmpty()) return false;
  wxString l_sField;
  for (wxChar l_ch : l_sLine) {
    if (m_sSeparators.Find(l_ch) != wxNOT_FOUND) {
      m_asFields.Add(l_sField);
      l_sField.Clear();
    } else {
      l_sField += l_ch;
    }
  }
  // The last field has no separator behind it. A line that ends in one gets an empty last field:
  // "a,b," split at commas gives three.
  m_asFields.Add(l_sField);
  if (m_asFields.size() < 2) {
    m_asFields.Clear();
    return false;
  }
  for (wxString& l_sEach : m_asFields) l_sEach.Trim(true).Trim(false);
  return true;
}

// Returns false in every case, so that a caller can report and leave in one statement. Rows stored
// before the failure stay in m_aResults until the next Clear; only the result of ReadFile tells
// whether the table is complete.
bool KR_DS_CsvTableReader::Fail(const wxString& p_sMessage) {
  KR_MESSAGEBOX(p_sMessage, wxT("Error"), wxOK | wxCENTRE);
  SetLastError(p_sMessage);
  return false;
}
