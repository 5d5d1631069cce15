#include "kr_gr/attributes/KR_GR_AttributeText.h"

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/handlers/KR_GRM_UpwardHandler.h"

wxString KR_GR_ApplyFormat(const wxString& p_sFormat, const wxString& p_sValue) {
  wxString l_sResult = p_sFormat;
  l_sResult.Replace(wxT("%"), p_sValue, true);
  return l_sResult;
}

wxString KR_GR_CutText(const wxString& p_sText, size_t p_nMax, size_t p_nKeep,
                       const wxString& p_sSuffix) {
  if (p_sText.length() <= p_nMax) return p_sText;
  return p_sText.Left(p_nKeep) + p_sSuffix;
}

void KR_GR_ShowShape(wxShape* p_pcShape, bool p_bShow) {
  if (p_pcShape) p_pcShape->Show(p_bShow);
}

void KR_GR_PutText(KR_GR_LabelShape* p_pcShape, const wxString& p_sText) {
  if (!p_pcShape) return;
  p_pcShape->AddText(p_sText);
  p_pcShape->CalculateDimensions(p_sText);
}

void KR_GR_HandUpward(wxShape* p_pcShape) {
  wxShapeEvtHandler* l_pcOld = p_pcShape->GetEventHandler();
  p_pcShape->SetEventHandler(new KR_GRM_UpwardHandler(p_pcShape, p_pcShape));
  if (l_pcOld && l_pcOld != p_pcShape) delete l_pcOld;
}

void KR_GR_LabelNames::Take(KR_DS_Attribute* p_pcAttribute) {
  if (!p_pcAttribute) return;
  m_sAttribute = p_pcAttribute->GetName();
  KR_Data* l_pcOwner = p_pcAttribute->GetParent();
  KR_ElementClass* l_pcClass = l_pcOwner ? l_pcOwner->GetClassObject() : nullptr;
  if (!l_pcClass) return;
  m_sElementClass = l_pcClass->GetName();
  KR_DS_Graph* l_pcGraph = l_pcClass->GetParentGraph();
  if (l_pcGraph && l_pcGraph->GetNetclass()) m_sNetclass = l_pcGraph->GetNetclass()->GetName();
}

bool KR_GR_LabelNames::IsColoredNetclass() const {
  const wxString& l_sNetclass = m_sNetclass;
  return l_sNetclass.IsSameAs(wxT("Colored Stochastic Petri Net"), false) ||
         l_sNetclass.IsSameAs(wxT("Colored Extended Petri Net"), false) ||
         l_sNetclass.IsSameAs(wxT("Colored Petri Net"), false) || IsColoredContinuous();
}

bool KR_GR_LabelNames::IsColoredContinuous() const {
  return m_sNetclass.Get().IsSameAs(wxT("Colored Continuous Petri Net"), false);
}

wxString KR_GR_LabelColours::ColorSet(const wxString&, const wxString&) { return wxT("BROWN"); }
wxString KR_GR_LabelColours::Marking(const wxString&, const wxString&) { return wxT("RED"); }
wxString KR_GR_LabelColours::Guard(const wxString&, const wxString&) { return wxT("PURPLE"); }
wxString KR_GR_LabelColours::Expression(const wxString&) { return wxT("BLUE"); }
bool KR_GR_LabelColours::ExpressionShowOption(const wxString&) { return true; }
