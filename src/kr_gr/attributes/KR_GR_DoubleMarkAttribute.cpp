/*
 * Draws real values and text markings into the shape of the drawn base class. Update checks the
 * attribute, reads its value by type and passes it to the virtual DrawValue, which clears the
 * picture, sets visibility, draws and takes the new size. On an attribute type they do not read,
 * the first two classes leave the old picture standing, while the parameter class draws 0.
 */
#include "kr_gr/attributes/KR_GR_DoubleMarkAttribute.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

// The unnamed sizes have to stay in the signature: CloneAs constructs the copy from an attribute,
// a width and a height.
KR_GR_DoubleMarkAttribute::KR_GR_DoubleMarkAttribute(KR_DS_Attribute* p_pcAttribute, double,
                                                     double)
    : KR_GR_DrawnAttribute(p_pcAttribute) {}

bool KR_GR_DoubleMarkAttribute::Update(bool) {
  KR_DS_Attribute* l_pcAttr = CheckedAttribute();
  if (!l_pcAttr) return false;
  if (l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_DOUBLE) {
    // The type tag and the cast must agree. If the tag says double and the cast fails, the list
    // branch is not tried and the update returns false.
    if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleAttribute*>(l_pcAttr))
      return DrawValue(static_cast<double>(l_pcDouble->GetValue()));
  } else if (auto* l_pcList = dynamic_cast<KR_DS_DoubleListAttribute*>(l_pcAttr)) {
    return DrawValue(static_cast<double>(l_pcList->GetValueDouble()));
  }
  return false;
}

bool KR_GR_DoubleMarkAttribute::DrawValue(double p_nValue) {
  if (!ClearPicture()) return false;
  // A value that is not a number fails this comparison too, so it is hidden like 0 and negative
  // values.
  m_pcPrimitive->Show(GetShow() && p_nValue > 0);
  // "%g" keeps six significant digits, so 0.12345678 is drawn as 0.123457.
  DrawCentred(KR_FormatWithComma(wxString::Format(wxT("%g"), p_nValue)));
  return FinishPicture();
}

KR_Graphic* KR_GR_DoubleMarkAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_DoubleMarkAttribute>(p_pcParent);
}

KR_GR_ContinuousMarkAttribute::KR_GR_ContinuousMarkAttribute(KR_DS_Attribute* p_pcAttribute,
                                                             double, double)
    : KR_GR_DrawnAttribute(p_pcAttribute) {}

bool KR_GR_ContinuousMarkAttribute::Update(bool) {
  KR_DS_Attribute* l_pcAttr = CheckedAttribute();
  if (!l_pcAttr) return false;
  KR_Data* l_pcNode = OwningNode(l_pcAttr);
  if (!l_pcNode) return false;
  KR_ElementClass* l_pcClass = l_pcNode->GetClassObject();
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  const KR_DS_NetclassTraits l_cFlags = KR_DS_NetclassTraits::OfGraph(l_pcGraph);
  // Set ahead of the type test below, so IsColoredContinuous can answer true even for an attribute
  // that is never drawn here.
  if (l_cFlags.m_bColored &&
      l_cFlags.Simulates(KR_DS_SIMULATION_CONTINUOUS | KR_DS_SIMULATION_HYBRID))
    m_bColoredContinuous = true;
  // Another type counts as success with nothing drawn, whereas KR_GR_DoubleMarkAttribute reports
  // false.
  if (l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_TEXT) return true;
  return DrawValue(l_pcAttr->GetValueString());
}

bool KR_GR_ContinuousMarkAttribute::DrawValue(wxString p_sValue) {
  if (!ClearPicture()) return false;
  m_pcPrimitive->Show(GetShow() && p_sValue != wxT("0"));
  // In other nets the picture has been cleared and stays empty, even if the shape is shown.
  if (m_bColoredContinuous) DrawCentred(KR_FormatWithComma(p_sValue));
  return FinishPicture();
}

KR_Graphic* KR_GR_ContinuousMarkAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_ContinuousMarkAttribute>(p_pcParent);
}

KR_GR_StParameterListAttribute::KR_GR_StParameterListAttribute(KR_DS_Attribute* p_pcAttribute,
                                                               double, double)
    : KR_GR_DrawnAttribute(p_pcAttribute) {}

bool KR_GR_StParameterListAttribute::Update(bool) {
  KR_DS_Attribute* l_pcAttr = CheckedAttribute(true);
  if (!l_pcAttr) return false;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
  // Stays 0 when the attribute is no table, and that 0 is then drawn.
  double l_nValue = 0.0;
  if (l_pcTable) l_nValue = static_cast<double>(l_pcTable->GetActiveCellValueDouble(1));
  return DrawValue(l_nValue);
}

bool KR_GR_StParameterListAttribute::DrawValue(double p_nValue) {
  if (!ClearPicture()) return false;
  // No test of the value here: parameters of 0 or below remain visible, unlike markings.
  m_pcPrimitive->Show(GetShow());
  DrawCentred(wxString::Format(wxT("%g"), p_nValue));
  return FinishPicture();
}

KR_Graphic* KR_GR_StParameterListAttribute::Clone(KR_Data* p_pcParent) {
  return CloneAs<KR_GR_StParameterListAttribute>(p_pcParent);
}
