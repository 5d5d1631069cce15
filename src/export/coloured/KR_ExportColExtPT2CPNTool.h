// The export of a coloured place/transition, extended or stochastic net as the workspace
// document of an outside coloured-net tool. Each export runs a fresh KR_CPNToolXmlWriter;
// the routine keeps the reason of its last failed export as its error text, and names the
// arcs the document has no form for, which the writer left out, in one warning.
#pragma once
#include <wx/string.h>

#include <vector>

#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Writer.h"

class KR_ExportColExtPT2CPNTool : public KR_ExportRoutine, public KR_Writer {
 public:
  KR_ExportColExtPT2CPNTool();

  // True for a document of one of the three coloured classes; false (with the check's text)
  // without a document or graph.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // The writer's result; its reason becomes this routine's error text. The error state is
  // cleared first.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) override;
  wxString GetName() override { return wxT("Export to CPN tool"); }
  wxString GetDescr() override { return wxT("Export an Colored Extended/Stochastic Petri Net into CPN tool Format"); }
  wxString GetExtension() override { return wxT("cpn"); }
  wxString GetFileDescr() override { return wxT("CP Net Files"); }

 private:
  explicit KR_ExportColExtPT2CPNTool(std::vector<wxString> p_vClasses);

  // The net classes whose documents the routine offers to write.
  std::vector<wxString> m_vClasses;
};
