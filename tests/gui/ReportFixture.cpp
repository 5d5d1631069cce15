#include "ReportFixture.h"

#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

KR_MDI_Doc* ReportTest::OpenNet(const std::string& p_sExample, const std::string& p_sAs) {
  if (!Start({CopyExample(p_sExample, p_sAs)})) return nullptr;
  Settle();
  return Docs().empty() ? nullptr : Docs().front();
}

KR_DS_Metadata* ReportTest::AddMetadata(KR_MDI_Doc* p_pcDoc, const wxString& p_sClass,
                                        const std::vector<std::pair<wxString, wxString>>& p_vValues) {
  KR_DS_Metadataclass* l_pcClass = p_pcDoc->GetGraph()->GetMetadataclass(p_sClass);
  if (!l_pcClass) return nullptr;
  KR_DS_Metadata* l_pcElement = l_pcClass->NewElement(1);
  for (const auto& l_rValue : p_vValues)
    if (KR_DS_Attribute* l_pcAttr = l_pcElement ? l_pcElement->GetAttribute(l_rValue.first) : nullptr)
      l_pcAttr->SetValueString(l_rValue.second, false);
  return l_pcElement;
}

void ReportTest::SetGeneral(KR_MDI_Doc* p_pcDoc, const std::vector<std::pair<wxString, wxString>>& p_vValues) {
  KR_DS_Metadataclass* l_pcClass = p_pcDoc->GetGraph()->GetMetadataclass(wxT("General"));
  KR_DS_Metadata* l_pcGeneral = l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front() : nullptr;
  for (const auto& l_rValue : p_vValues)
    if (KR_DS_Attribute* l_pcAttr = l_pcGeneral ? l_pcGeneral->GetAttribute(l_rValue.first) : nullptr)
      l_pcAttr->SetValueString(l_rValue.second, false);
}

std::string ReportTest::Read(const std::string& p_sPath) { return korvel_test::ReadFile(p_sPath); }

std::string ReportTest::Body(const std::string& p_sMainFile) {
  const std::string l_sText = Read(p_sMainFile);
  const std::string l_sMark = "\\begin{document}\n\n";
  const size_t l_nAt = l_sText.find(l_sMark);
  return l_nAt == std::string::npos ? std::string() : l_sText.substr(l_nAt + l_sMark.size());
}
