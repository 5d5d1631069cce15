#include "export/coloured/KR_ExportColExtPT2CPNTool.h"

#include <algorithm>
#include <utility>

#include "leftout/KR_ArcsLeftOut.h"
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
    for (const KR_CPNToolXmlWriter::LeftOutArc& l_rArc : l_cWriter.GetLeftOutArcs())
      l_cLeftOut.AddArc(l_rArc.m_sClass, l_rArc.m_sFrom, l_rArc.m_sTo);
    if (!l_cLeftOut.IsEmpty())
      KR_LOGWARNING_(KR_AT(l_cLeftOut.Text(wxT("The CPN tool has no inhibitor, equal, reset or modifier arcs"))));
    return true;
  }
  SetLastError(l_cWriter.GetLastError());
  KR_LOGERROR_(GetLastError());
  return false;
}
