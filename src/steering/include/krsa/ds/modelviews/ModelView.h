// One way of showing a model's results: viewer, rows, titles, legend and axes, and the curves.
#pragma once
#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/AttributeVectorAttribute.h>
#include <krsa/helper/ResultMatrixInfo.h>

class wxSocketBase;

namespace krsa {

class AttributeStruct;

// A view record of 21 keys (VIEW_NAME, VIEW_TITLE, axis labels, VIEWER_TYPE 0 table / 1 xy plot /
// 2 histogram, VIEW_MATRIX_TYPE 0 places / 1 transitions, line defaults, legend, fixed axis ranges,
// SORT_CURVE_BY and CURVE_INFO). CURVE_INFO is a list of structs cloned from the view's own
// prototype "CURVE_INFO_PROTOTYPE" (INDEX, LINE_WIDTH, LINE_STYLE, CURVE_NAME, CURVE_COLOR_NAME,
// CURVE_TYPE, SHOW), which never travels. The view owns its attributes, curves and prototype.
class ModelView : public SteeringVector {
 public:
  // p_pcSocket may be null; a view is bound to its model's socket for each transfer.
  ModelView(const wxString& p_sName, wxSocketBase* p_pcSocket);
  ~ModelView() override;

  Attribute* GetAttribute(const wxString& p_sKey) override;

  virtual wxString GetName();
  virtual void SetName(const wxString& p_sName);
  virtual wxString GetTitle();
  virtual void SetTitle(const wxString& p_sTitle);

  // Appends one curve; nothing checks for a repeated position or name.
  void AddNewCurve(const unsigned long long& p_nPosition, wxString& p_sName, const int& p_nWidth,
                   const int& p_nStyle, const RM_ROW_TYPE& p_eRowType, const wxString& p_sColour,
                   bool p_bShow);
  void RemoveAllCurves();

  // Bind the view to p_pcSocket and send or receive its attribute list. A failed receive leaves
  // the view as it was.
  int SendView(wxSocketBase* p_pcSocket);
  int ReceiveView(wxSocketBase* p_pcSocket);

  // An independent copy with the same name, settings and curves; the caller owns it.
  ModelView* Clone();

  AttributeVectorAttribute* GetCurveInfo() {
    AttributeMap::iterator l_it = m_pcAttributeList->find(wxT("CURVE_INFO"));
    return l_it == m_pcAttributeList->end()
               ? nullptr
               : dynamic_cast<AttributeVectorAttribute*>(l_it->second);
  }

 private:
  // The attribute filed under p_sKey, read from the list directly (not through GetAttribute).
  Attribute* Listed(const wxString& p_sKey);

  AttributeStruct* m_pcCurveInfoPrototype;
};

}  // namespace krsa
