/*
 * Exports a coloured net by handing the graph to a writer made for that one call, then tells the
 * user what the document could not hold. The warning is put together only after the writer
 * succeeds, from the arcs it skipped and from values read off the graph itself. A failure yields
 * the writer's error text instead, and no warning.
 */
#include "export/coloured/KR_ExportColExtPT2CPNTool.h"

#include <algorithm>
#include <utility>

#include "leftout/KR_ArcsLeftOut.h"
#include "export/coloured/KR_ColouredValuesLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/transform/KR_CPNToolXmlWriter.h"

KR_ExportColExtPT2CPNTool::KR_ExportColExtPT2CPNTool()
    : KR_ExportColExtPT2CPNTool({KR_DS_COLPN_CLASS, KR_DS_COLEPN_CLASS, KR_DS_COLSPN_CLASS}) {}

KR_ExportColExtPT2CPNTool::KR_ExportColExtPT2CPNTool(std::vector<wxString> p_vClasses)
    : m_vClasses(std::move(p_vClasses)) {}

bool KR_ExportColExtPT2CPNTool::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  return std::find(m_vClasses.begin(), m_vClasses.end(), p_rContext.m_sNetclassName) != m_vClasses.end();
}

bool KR_ExportColExtPT2CPNTool::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  // An earlier failed export must not make this one report failure.
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  KR_CPNToolXmlWriter l_cWriter;
  if (l_cWriter.Write(p_rContext.m_pcGraph, p_fileName)) {
    KR_ArcsLeftOut l_cLeftOut;
    l_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
    for (const KR_CPNToolXmlWriter::LeftOutArc& l_rArc : l_cWriter.GetLeftOutArcs())
      l_cLeftOut.AddArc(l_rArc.m_sClass, l_rArc.m_sFrom, l_rArc.m_sTo);
    // The document holds the net's structure with the marking set in use and the first guard and
    // inscription of each node: no rates, weights, delays or parameters.
    KR_ArcsLeftOut l_cValues;
    l_cValues.KeepFirst(KR_ArcsLeftOut::SHOWN);
    // Rates names the value of every set, the one in use included, so OtherRateSets is not called
    // as well; it would name the other sets twice.
    KR_ColouredValuesLeftOut::Rates(p_rContext.m_pcGraph, l_cValues);
    KR_ColouredValuesLeftOut::Parameters(p_rContext.m_pcGraph, l_cValues);
    KR_ColouredValuesLeftOut::OtherMarkingSets(p_rContext.m_pcGraph, l_cValues);
    // Must match the row the document holds: with two guard sets and the second in use, kFirst
    // names the second as left out, while kActive would name the first, which was written.
    KR_ColouredValuesLeftOut::OtherGuardAndInscriptionSets(p_rContext.m_pcGraph,
                                                           KR_ColouredValuesLeftOut::Written::kFirst, l_cValues);
    std::vector<wxString> l_vTexts;
    for (const wxString& l_sText :
         {l_cLeftOut.Text(wxT("The CPN tool has no inhibitor, equal, reset or modifier arcs")),
          l_cValues.Text(wxT("The CPN tool document has no rates, weights, delays or parameters and only one "
                             "marking, guard and inscription of each node; these values are left out"))})
      if (!l_sText.IsEmpty()) l_vTexts.push_back(l_sText);
    // Arcs and values have separate lead-ins but share one log entry, so a net with both gives a
    // single warning.
    if (!l_vTexts.empty()) KR_LOGWARNING_(KR_ArcsLeftOut::Joined(l_vTexts, wxT(" ")));
    return true;
  }
  // The error is stored first because the log line reads it back from this routine.
  SetLastError(l_cWriter.GetLastError());
  KR_LOGERROR_(GetLastError());
  return false;
}
