/*
 * Writes a fault tree as two files, a formula over the ids of its events and a list of their
 * failure and repair rates. Write first lets checkSemantic refuse an incomplete tree, then DoWrite
 * reads the tokens from the top event down and ReplaceNames turns them into the formula,
 * collecting the events that ReadData prints the rates of. Both texts are complete in memory
 * before a file is opened, and the two targets are replaced together.
 */
#include "export/pt/KR_ExportSyRePa.h"

#include <wx/filename.h>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"

namespace {

const wxChar* const kTopEvent = wxT("Top Event");

// Nodes of these classes end a branch, so checkSemantic asks them only for an outgoing edge.
bool IsLeafClass(const wxString& p_sClass) {
  return p_sClass == wxT("Basic Event") || p_sClass == wxT("Undeveloped Event") || p_sClass == wxT("COND-Parameter");
}

double RateOf(KR_DS_Node* p_pcNode, const wxChar* p_pchRate) {
  // A missing attribute and one of another type both end as a null pointer here, and the export
  // goes on with 0 and a warning.
  auto* l_pcRate = dynamic_cast<KR_DS_DoubleListAttribute*>(p_pcNode->GetAttribute(p_pchRate));
  if (l_pcRate) return l_pcRate->GetValueDouble();
  KR_LOGWARNING_(KR_AT(KR_DS_FTreeLogicalExpressionReader::Describe(p_pcNode) + wxT(" has no ") + p_pchRate +
                       wxT("; 0 is written")));
  return 0;
}

}  // namespace

KR_ExportSyRePa::KR_ExportSyRePa()
    : KR_ExportPT({KR_DS_FAULTTREE_CLASS, KR_DS_EXTFAULTTREE_CLASS}) {}

KR_ExportSyRePa::~KR_ExportSyRePa() { ClearMap(); }

bool KR_ExportSyRePa::AcceptsDoc(const KR_ExportContext& p_rContext) { return KR_ExportPT::AcceptsDoc(p_rContext); }

wxString KR_ExportSyRePa::RateFileName(const wxString& p_sFormulaFile) {
  wxFileName l_cFile(p_sFormulaFile);
  // The folder stays and the extension is replaced: "pump.txt" leads to "pump_rates.TXT".
  l_cFile.SetName(l_cFile.GetName() + wxT("_rates"));
  l_cFile.SetExt(wxT("TXT"));
  return l_cFile.GetFullPath();
}

wxArrayString KR_ExportSyRePa::GetFilesToWrite(const KR_ExportContext&, const wxString& p_sFileName) {
  // The order counts: Write pairs entry 0 with the formula and entry 1 with the rates.
  wxArrayString l_asFiles(1, &p_sFileName);
  l_asFiles.Add(RateFileName(p_sFileName));
  return l_asFiles;
}

bool KR_ExportSyRePa::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  m_cContext = p_rContext;
  m_graph = p_rContext.m_pcGraph;
  m_fileName = p_fileName;
  // Event numbers start at 1 in each export. After a run with five events, a run with three would
  // otherwise still hold numbers 4 and 5 and print their rates.
  ClearMap();
  if (!checkSemantic()) return false;
  if (!DoWrite()) return false;

  // Both texts beside their targets; the targets are replaced only when both were written.
  const wxArrayString l_asFiles = GetFilesToWrite(p_rContext, p_fileName);
  const wxString* l_apsTexts[2] = {&m_sFormula, &m_sRates};
  KR_AtomicFile::Session l_acFiles[2];
  wxString l_sReason;
  for (int i = 0; i < 2; ++i) {
    // The length is compared in UTF-8 bytes, so a partly written text counts as a failure. If Open
    // fails, the "||" keeps fwrite from using that session's stream.
    const wxScopedCharBuffer l_cBytes = l_apsTexts[i]->utf8_str();
    if (!l_acFiles[i].Open(l_asFiles[i], &l_sReason) ||
        fwrite(l_cBytes.data(), 1, l_cBytes.length(), l_acFiles[i].GetStream()) != l_cBytes.length()) {
      // Still empty when the file was opened and the writing itself failed.
      if (l_sReason.IsEmpty()) l_sReason = wxT("The text could not be written.");
      SetLastError(wxT("The file '") + l_asFiles[i] + wxT("' could not be written: ") + l_sReason);
      KR_LOGERROR_(KR_AT(GetLastError()));
      return false;  // the sessions remove their temporary files
    }
  }
  // The formula and its rates replace the files there together: a failure of either leaves both.
  int l_nFailed = 0;
  if (KR_AtomicFile::CommitPair(l_acFiles[0], l_acFiles[1], &l_sReason, &l_nFailed)) return true;
  // l_nFailed tells which of the two could not be replaced: 1 stands for the formula, and other
  // values are reported as the rate file.
  SetLastError(wxT("The file '") + l_asFiles[l_nFailed == 1 ? 0 : 1] + wxT("' could not be written: ") + l_sReason);
  KR_LOGERROR_(KR_AT(GetLastError()));
  return false;
}

bool KR_ExportSyRePa::checkSemantic() {
  KR_CHECK_POINTER(m_graph, return FALSE);
  bool l_bTop = false;
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses()) {
    const wxString l_sClass = l_pcClass->GetName();
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      // Source edges are those that leave the node and target edges those that arrive. Edges run
      // towards the top event, so it needs an arriving one, a leaf a leaving one and a gate
      // between them both.
      const bool l_bOut = !l_pcNode->GetSourceEdges()->empty();
      const bool l_bIn = !l_pcNode->GetTargetEdges()->empty();
      bool l_bComplete;
      if (l_sClass == kTopEvent) {
        // The formula is read through the top event's input.
        l_bComplete = l_bIn;
        l_bTop = true;
      } else if (IsLeafClass(l_sClass)) {
        l_bComplete = l_bOut;
      } else {
        l_bComplete = l_bOut && l_bIn;
      }
      if (!l_bComplete) {
        KR_LOGMESSAGE_(wxT("FaultTree not complete!"));
        KR_MESSAGEBOX(wxT("  FaultTree not complete! "), wxT("Error"), wxOK | wxICON_ERROR);
        SetLastError(wxT("FaultTree not complete!"));
        return false;
      }
    }
  }
  if (!l_bTop) {
    KR_LOGMESSAGE_(wxT("FaultTree not complete! "));
    KR_MESSAGEBOX(wxT("  FaultTree not complete! FaultTree without top event."), wxT("Error"), wxOK | wxICON_ERROR);
    SetLastError(wxT("FaultTree not complete! FaultTree without top event."));
    return false;
  }
  return true;
}

KR_DS_Node* KR_ExportSyRePa::SearchRoot() {
  KR_CHECK_POINTER(m_graph, return nullptr);
  KR_DS_Node* l_pcRoot = nullptr;
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses())
    if (l_pcClass->GetName() == kTopEvent)
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_pcRoot = l_pcNode;
  // With several top events the last one in the list is answered, and null without one, which
  // checkSemantic has already ruled out for Write.
  return l_pcRoot;
}

bool KR_ExportSyRePa::DoWrite() {
  m_pcReader.reset(new KR_DS_FTreeLogicalExpressionReader);
  m_mTokens = m_pcReader->FindLogicalExpression(SearchRoot());
  // No tokens means failure; the reader's own message is preferred and the general text used only
  // if it has none.
  if (m_mTokens.empty()) {
    SetLastError(m_pcReader->GetError().IsEmpty() ? wxString(wxT("The fault tree has no formula."))
                                                  : m_pcReader->GetError());
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  ReplaceNames();
  return !IsError();
}

bool KR_ExportSyRePa::ReplaceNames() {
  m_sFormula.Clear();
  long l_nNumber = 1;
  // The tokens come in key order, which is the order of the formula. The tokens "(", "X1", "AND",
  // "X2", ")" with the ids 3 and 5 give "(3a5)"; a token that fits none of the tests adds nothing.
  for (const auto& l_rToken : m_mTokens) {
    const wxString& l_sText = l_rToken.second->m_sText;
    if (l_sText == wxT("AND")) m_sFormula << wxT("a");
    if (l_sText == wxT("OR")) m_sFormula << wxT("o");
    if (l_sText == wxT("NEG")) m_sFormula << wxT("-");
    if (l_sText == wxT("(")) m_sFormula << wxT("(");
    if (l_sText == wxT(")")) m_sFormula << wxT(")");
    if (l_sText.Contains(wxT("X")) && l_rToken.second->m_pcNode) {
      KR_DS_Node* l_pcNode = l_rToken.second->m_pcNode;
      KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID"));
      const wxString l_sId = l_pcId ? l_pcId->GetValueString() : wxString();
      m_sFormula << l_sId;
      if (l_pcNode->GetLogical()) KR_LOGMESSAGE_(wxT("FaulTree with dependent basic events!"));
      // Numbered by place in the formula, so a node that occurs in two tokens gets two entries and
      // its rates are printed twice.
      m_mEvents[l_nNumber++].reset(new Basic(l_sId, l_sText, l_pcNode));
    }
  }
  return ReadData(m_mEvents);
}

bool KR_ExportSyRePa::ReadData(const std::map<long, std::unique_ptr<Basic>>& p_mEvents) {
  m_sRates.Clear();
  for (const auto& l_rEvent : p_mEvents) {
    const Basic& l_rBasic = *l_rEvent.second;
    // An event with id 3, failure rate 0.001 and repair rate 0.5 gives the lines "F3:0.001" and
    // "R3:0.5". Up to 16 significant digits are kept.
    m_sRates << wxT("F") << l_rBasic.m_sId << wxT(":")
             << wxString::Format(wxT("%.16G"), RateOf(l_rBasic.m_pcNode, wxT("Failure Rate")))
             << wxT("\n");
    m_sRates << wxT("R") << l_rBasic.m_sId << wxT(":")
             << wxString::Format(wxT("%.16G"), RateOf(l_rBasic.m_pcNode, wxT("Repair Rate"))) << wxT("\n");
  }
  return true;
}

void KR_ExportSyRePa::ClearMap() {
  // The two texts are not emptied here; ReplaceNames and ReadData do that before they fill them.
  m_mTokens.clear();
  m_mEvents.clear();
}
