/*
 * Turns what a steering view stores, attribute records and numeric codes, into plain values:
 * curves, node names, table rows, viewer type names and file names. The functions keep no state
 * between calls, so they can run in any order. KR_SteeringNodeCount counts the list that
 * KR_SteeringNodeNames returns, so the two cannot disagree.
 */
#include "kr_gui/dialogs/steering/KR_GUI_SteeringViews.h"

#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/attributes/AttributeVectorAttribute.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>

bool KR_ReadSteeringCurves(krsa::ModelView* p_pcView, std::vector<KR_SteeringCurve>& p_aCurves) {
  p_aCurves.clear();
  krsa::AttributeVectorAttribute* l_pcInfo = p_pcView ? p_pcView->GetCurveInfo() : nullptr;
  if (!l_pcInfo) return false;
  // Lives outside the loop, which is what carries a lacking field over: if record 0 has CURVE_TYPE
  // 2 and record 1 has none, both come out with type 2.
  KR_SteeringCurve l_cCurve;
  for (unsigned long long l_n = 0; l_n < l_pcInfo->size(); ++l_n) {
    auto* l_pcRecord = dynamic_cast<krsa::AttributeStruct*>(l_pcInfo->GetElement(l_n));
    if (!l_pcRecord) return false;
    // A field held in another attribute class counts as lacking, because the cast gives null.
    // CURVE_NAME is taken from whatever class holds it, through its string form.
    if (auto* l_pc = dynamic_cast<krsa::AttributeUlong*>(l_pcRecord->GetField(wxT("INDEX"))))
      l_cCurve.m_nIndex = l_pc->GetValue();
    if (krsa::Attribute* l_pc = l_pcRecord->GetField(wxT("CURVE_NAME"))) l_cCurve.m_sName = l_pc->GetValueString();
    if (auto* l_pc = dynamic_cast<krsa::AttributeBool*>(l_pcRecord->GetField(wxT("SHOW"))))
      l_cCurve.m_bShow = l_pc->GetValue();
    if (auto* l_pc = dynamic_cast<krsa::AttributeUint*>(l_pcRecord->GetField(wxT("CURVE_TYPE"))))
      l_cCurve.m_nType = l_pc->GetValue();
    p_aCurves.push_back(l_cCurve);
  }
  return true;
}

std::vector<wxString> KR_SteeringNodeNames(krsa::Model* p_pcModel, unsigned p_nRowType) {
  if (!p_pcModel) return {};
  const wxChar* l_pchKey = nullptr;
  switch (p_nRowType) {
    case krsa::RM_UNFOLDED_PLACE:
      l_pchKey = wxT("PLACE_NAMES");
      break;
    case krsa::RM_COLORED_PLACE:
      l_pchKey = wxT("COLORED_PLACE_NAMES");
      break;
    case krsa::RM_UNFOLDED_TRANSITION:
      l_pchKey = wxT("TRANSITION_NAMES");
      break;
    case krsa::RM_COLORED_TRANSITION:
      l_pchKey = wxT("COLORED_TRANSITION_NAMES");
      break;
    default:
      return {};
  }
  // A plain model has no coloured names.
  if ((p_nRowType == krsa::RM_COLORED_PLACE || p_nRowType == krsa::RM_COLORED_TRANSITION) &&
      !dynamic_cast<krsa::ColoredModel*>(p_pcModel))
    return {};
  // The result is a copy, so callers may keep or change it without touching the model's own
  // vector.
  std::vector<wxString>* l_pasNames = p_pcModel->GetAttributeValueVectorString(l_pchKey);
  return l_pasNames ? *l_pasNames : std::vector<wxString>();
}

unsigned long long KR_SteeringNodeCount(krsa::Model* p_pcModel, unsigned p_nRowType) {
  return KR_SteeringNodeNames(p_pcModel, p_nRowType).size();
}

std::vector<std::pair<unsigned, int>> KR_SteeringRows(krsa::ResultMatrixInfo& p_rcInfo) {
  std::vector<std::pair<unsigned, int>> l_anRows;
  for (unsigned l_n = 0; l_n < p_rcInfo.GetRowCount(); ++l_n) {
    unsigned l_nPosition = 0;
    // Position and type are fresh for each row, so nothing carries over from the row before.
    krsa::RM_ROW_TYPE l_eType = krsa::RM_UNFOLDED_PLACE;
    p_rcInfo.GetRowInfo(l_n, l_nPosition, l_eType);
    l_anRows.emplace_back(l_nPosition, int(l_eType));
  }
  return l_anRows;
}

wxString KR_SteeringViewerType(unsigned p_nCode) {
  if (p_nCode == 0) return wxT("Tabular");
  if (p_nCode == 2) return wxT("Histogram");
  return wxT("xyPlot");
}

wxString KR_SteeringSafeFileName(const wxString& p_sName) {
  wxString l_sName;
  for (wxUniChar l_ch : p_sName) {
    // Plain ASCII ranges, independent of the locale: "Zelle ä/1" becomes "Zelle___1". The dots go
    // after the replacement, so "../a" turns into ".._a" and then "_a", while "..." ends up empty
    // and yields "view".
    const bool l_bKept = (l_ch >= 'a' && l_ch <= 'z') || (l_ch >= 'A' && l_ch <= 'Z') || (l_ch >= '0' && l_ch <= '9') ||
                         l_ch == '-' || l_ch == '_' || l_ch == '.';
    l_sName += l_bKept ? l_ch : wxUniChar('_');
  }
  while (l_sName.StartsWith(wxT("."))) l_sName.Remove(0, 1);
  return l_sName.IsEmpty() ? wxString(wxT("view")) : l_sName;
}
