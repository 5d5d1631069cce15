#include "export/pt/KR_ExportINA.h"

#include <string>

#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

// The pre- or post-transitions of a place: " id" for a single arc, " id:weight" otherwise.
void AppendArcs(std::string& p_rText, const KR_ExportPT::KR_DiscrArcList& p_rArcs) {
  for (const KR_DiscrArc* l_pcArc : p_rArcs) {
    p_rText += ' ';
    p_rText += std::to_string(l_pcArc->m_nId);
    if (l_pcArc->m_nMultiplicity < 2) continue;
    p_rText += ':';
    p_rText += std::to_string(l_pcArc->m_nMultiplicity);
  }
}

// A section goes to the file in one piece: a net of many nodes is written at the speed of
// its text, not of one call of the file layer per line.
void WriteText(wxFFile& p_rFile, const std::string& p_sText) { p_rFile.Write(p_sText.data(), p_sText.size()); }

}  // namespace

KR_ExportINA::KR_ExportINA()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_TIMEPN_CLASS}) {}

bool KR_ExportINA::DoWrite() {
  WritePlPrePost();
  WritePlaces();
  WriteTransitions();
  m_file.Write(wxT("\n"));
  if (IsError()) return false;
  // A time net's timing goes into the two time files, which are exports of their own: the net
  // file exported alone does not hold it.
  KR_WarnTimingLeftOut(wxT("INA's net file has no time intervals or durations (\"Export to INA - time intervalls\" and "
                           "\"Export to INA - time durations\" write them)"),
                       m_graph);
  return true;
}

bool KR_ExportINA::WritePlPrePost() {
  std::string l_sText = "P   M   PRE,POST  NETZ 0:t\n";
  for (const auto& l_rPlace : m_mPlaceIds) {
    l_sText += std::to_string(l_rPlace.first);
    l_sText += ' ';
    l_sText += std::to_string(unsigned(l_rPlace.second->m_nMarking));
    auto l_itPre = m_mPlaceInArcs.find(l_rPlace.first);
    if (l_itPre != m_mPlaceInArcs.end()) AppendArcs(l_sText, *l_itPre->second);
    auto l_itPost = m_mPlaceOutArcs.find(l_rPlace.first);
    if (l_itPost != m_mPlaceOutArcs.end()) {
      l_sText += " ,";
      AppendArcs(l_sText, *l_itPost->second);
    }
    l_sText += '\n';
  }
  l_sText += "@\n";
  WriteText(m_file, l_sText);
  return true;
}

bool KR_ExportINA::WritePlaces() {
  std::string l_sText = "place nr.             name capacity time\n";
  for (const auto& l_rName : PrintedNames(m_mPlaceIds, wxT("place")))
    l_sText += "     " + std::to_string(l_rName.first) + ": " + l_rName.second.utf8_string() + "                  65535    0\n";
  l_sText += "@\n";
  WriteText(m_file, l_sText);
  return true;
}

bool KR_ExportINA::WriteTransitions() {
  std::string l_sText = "trans nr.             name priority time\n";
  for (const auto& l_rName : PrintedNames(m_mTransitionIds, wxT("tr")))
    l_sText += "    " + std::to_string(l_rName.first) + ": " + l_rName.second.utf8_string() + "                      0    0\n";
  l_sText += "@\n";
  WriteText(m_file, l_sText);
  return true;
}

KR_ExportTIM::KR_ExportTIM()
    : KR_ExportPT({KR_DS_TIMEPN_CLASS}) {}

bool KR_ExportTIM::DoWrite() {
  WriteTransitions();
  return !IsError();
}

bool KR_ExportTIM::WriteTransitions() {
  for (const auto& l_rTransition : m_mTransitionIds) {
    const std::vector<wxString> l_vCells =
        ActiveRowCells(l_rTransition.second->m_pcNode, wxT("Interval"), {wxT("?"), wxT("?")}, l_rTransition.first);
    m_file.Write(wxString::Format(wxT("  %ld:%s,%s\n"), l_rTransition.first, l_vCells[0], l_vCells[1]));
  }
  return true;
}

KR_ExportTMD::KR_ExportTMD()
    : KR_ExportPT({KR_DS_TIMEPN_CLASS}) {}

bool KR_ExportTMD::DoWrite() {
  WriteTransitions();
  return !IsError();
}

bool KR_ExportTMD::WriteTransitions() {
  for (const auto& l_rTransition : m_mTransitionIds) {
    const std::vector<wxString> l_vCells =
        ActiveRowCells(l_rTransition.second->m_pcNode, wxT("Duration"), {wxT("0")}, l_rTransition.first);
    m_file.Write(wxString::Format(wxT("   %ld:  %s;\n"), l_rTransition.first, l_vCells[0]));
  }
  m_file.Write(wxT("@\n"));
  return true;
}
