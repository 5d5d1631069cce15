/*
 * Holds the settings of one view as attributes under text keys, together with a list of curve
 * structs cloned from one prototype. The constructor creates the entries with their defaults, and
 * the other methods look them up by the same keys. SendView and ReceiveView set the socket and
 * then run the inherited attribute transfer. The view owns the prototype that its curve list
 * borrows, which shapes both the destructor and Clone.
 */
#include <krsa/ds/modelviews/ModelView.h>

#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>

namespace krsa {

namespace {

// Sets a field only if it exists and has type T; otherwise the value is silently dropped. T must
// therefore match the type the constructor gave the field, such as AttributeInt for LINE_WIDTH.
template <class T, typename V>
void SetField(AttributeStruct* p_pcCurve, const wxChar* p_sName, const V& p_Value) {
  T* l_pcField = dynamic_cast<T*>(p_pcCurve->GetField(p_sName));
  if (l_pcField != nullptr) l_pcField->SetValue(p_Value);
}

}  // namespace

ModelView::ModelView(const wxString& p_sName, wxSocketBase* p_pcSocket) : SteeringVector(p_pcSocket) {
  // The key serves both as the entry's key in the map and as the attribute's own name.
  auto l_Text = [this](const wxChar* p_sKey, const wxString& p_sValue) {
    AddAttribute(p_sKey, new Attribute(p_sKey, p_sValue));
  };
  l_Text(wxT("VIEW_NAME"), p_sName);
  l_Text(wxT("VIEW_TITLE"), wxEmptyString);
  l_Text(wxT("X_AXIS_LABEL"), wxEmptyString);
  l_Text(wxT("Y_AXIS_LABEL"), wxEmptyString);
  AddAttribute(wxT("X_AXIS_VAR_TYPE"), new AttributeInt(wxT("X_AXIS_VAR_TYPE"), 0));
  l_Text(wxT("X_AXIS_VAR_NAME"), wxEmptyString);
  AddAttribute(wxT("VIEWER_TYPE"), new AttributeUint(wxT("VIEWER_TYPE"), 0));
  AddAttribute(wxT("VIEW_MATRIX_TYPE"), new AttributeUint(wxT("VIEW_MATRIX_TYPE"), 0));
  AddAttribute(wxT("DEFAULT_LINE_WIDTH"), new AttributeInt(wxT("DEFAULT_LINE_WIDTH"), 2));
  AddAttribute(wxT("DEFAULT_LINE_STYLE"), new AttributeInt(wxT("DEFAULT_LINE_STYLE"), 100));
  AddAttribute(wxT("SHOW_LEGEND"), new AttributeBool(wxT("SHOW_LEGEND"), true));
  AddAttribute(wxT("LEGEND_HORIZONTAL_POSITION"), new AttributeInt(wxT("LEGEND_HORIZONTAL_POSITION"), 32));
  // The lower-case l is part of the key on both ends of the connection.
  AddAttribute(wxT("LEGEND_VERTICAl_POSITION"), new AttributeInt(wxT("LEGEND_VERTICAl_POSITION"), 1));
  AddAttribute(wxT("FIXED_X_ADJUSTMENT"), new AttributeBool(wxT("FIXED_X_ADJUSTMENT"), false));
  AddAttribute(wxT("FIXED_Y_ADJUSTMENT"), new AttributeBool(wxT("FIXED_Y_ADJUSTMENT"), false));
  AddAttribute(wxT("MIN_X_VALUE"), new AttributeDouble(wxT("MIN_X_VALUE"), 0.0));
  AddAttribute(wxT("MAX_X_VALUE"), new AttributeDouble(wxT("MAX_X_VALUE"), 1.0));
  AddAttribute(wxT("MIN_Y_VALUE"), new AttributeDouble(wxT("MIN_Y_VALUE"), 0.0));
  AddAttribute(wxT("MAX_Y_VALUE"), new AttributeDouble(wxT("MAX_Y_VALUE"), 1.0));
  AddAttribute(wxT("SORT_CURVE_BY"), new AttributeInt(wxT("SORT_CURVE_BY"), 1));

  // Built before CURVE_INFO, which is given its pointer. The fields added here are the ones
  // AddNewCurve looks up by name and type, so both places must change together.
  m_pcCurveInfoPrototype = new AttributeStruct(wxT("CURVE_INFO_PROTOTYPE"));
  m_pcCurveInfoPrototype->AddField(new AttributeUlong(wxT("INDEX"), 0));
  m_pcCurveInfoPrototype->AddField(new AttributeInt(wxT("LINE_WIDTH"), 0));
  m_pcCurveInfoPrototype->AddField(new AttributeInt(wxT("LINE_STYLE"), 0));
  m_pcCurveInfoPrototype->AddField(new Attribute(wxT("CURVE_NAME"), wxEmptyString));
  m_pcCurveInfoPrototype->AddField(new Attribute(wxT("CURVE_COLOR_NAME"), wxEmptyString));
  m_pcCurveInfoPrototype->AddField(new AttributeUint(wxT("CURVE_TYPE"), 0));
  m_pcCurveInfoPrototype->AddField(new AttributeBool(wxT("SHOW"), false));
  AddAttribute(wxT("CURVE_INFO"), new AttributeVectorAttribute(wxT("CURVE_INFO"), m_pcCurveInfoPrototype));
}

// The curve list does not delete its prototype, so that is done here. The list's destructor
// deletes its elements without reading the prototype, which may therefore go first.
ModelView::~ModelView() { delete m_pcCurveInfoPrototype; }

Attribute* ModelView::GetAttribute(const wxString& p_sKey) { return Listed(p_sKey); }

// Uses find so that asking for an unknown key gives null and adds no entry to the map.
Attribute* ModelView::Listed(const wxString& p_sKey) {
  AttributeMap::iterator l_it = m_pcAttributeList->find(p_sKey);
  return l_it == m_pcAttributeList->end() ? nullptr : l_it->second;
}

// A missing entry reads as an empty text, the same as a view without a name.
wxString ModelView::GetName() {
  Attribute* l_pcName = Listed(wxT("VIEW_NAME"));
  return l_pcName == nullptr ? wxString() : l_pcName->GetValueString();
}

void ModelView::SetName(const wxString& p_sName) {
  if (Attribute* l_pcName = Listed(wxT("VIEW_NAME"))) l_pcName->SetValueString(p_sName);
}

wxString ModelView::GetTitle() {
  Attribute* l_pcTitle = Listed(wxT("VIEW_TITLE"));
  return l_pcTitle == nullptr ? wxString() : l_pcTitle->GetValueString();
}

void ModelView::SetTitle(const wxString& p_sTitle) {
  if (Attribute* l_pcTitle = Listed(wxT("VIEW_TITLE"))) l_pcTitle->SetValueString(p_sTitle);
}

// Fills a clone of the prototype and hands it to the curve list, which owns it from then on.
// Nothing looks for duplicates: adding the same curve twice gives two entries.
void ModelView::AddNewCurve(const unsigned long long& p_nPosition, wxString& p_sName, const int& p_nWidth,
                            const int& p_nStyle, const RM_ROW_TYPE& p_eRowType, const wxString& p_sColour,
                            bool p_bShow) {
  AttributeStruct* l_pcCurve = static_cast<AttributeStruct*>(m_pcCurveInfoPrototype->Clone());
  SetField<AttributeUlong>(l_pcCurve, wxT("INDEX"), p_nPosition);
  // Unlike SetField, this and the colour line below dereference the field directly, so the
  // prototype must keep CURVE_NAME and CURVE_COLOR_NAME.
  l_pcCurve->GetField(wxT("CURVE_NAME"))->SetValueString(p_sName);
  SetField<AttributeUint>(l_pcCurve, wxT("CURVE_TYPE"), static_cast<unsigned int>(p_eRowType));
  SetField<AttributeInt>(l_pcCurve, wxT("LINE_WIDTH"), p_nWidth);
  SetField<AttributeInt>(l_pcCurve, wxT("LINE_STYLE"), p_nStyle);
  l_pcCurve->GetField(wxT("CURVE_COLOR_NAME"))->SetValueString(p_sColour);
  SetField<AttributeBool>(l_pcCurve, wxT("SHOW"), p_bShow);
  GetCurveInfo()->AddElement(l_pcCurve);
}

// Deletes the curve structs, so pointers to them taken earlier become invalid.
void ModelView::RemoveAllCurves() { GetCurveInfo()->clear(); }

// The socket stays set after the call, and ReceiveView replaces it in the same way, so the last
// one passed remains in use.
int ModelView::SendView(wxSocketBase* p_pcSocket) {
  m_pcClientSocket = p_pcSocket;
  return SendAttributes();
}

int ModelView::ReceiveView(wxSocketBase* p_pcSocket) {
  m_pcClientSocket = p_pcSocket;
  return ReceiveAttributes();
}

ModelView* ModelView::Clone() {
  // The copy starts without a socket and gets one from SendView or ReceiveView. Its name is empty
  // only at first, as the loop also passes on VIEW_NAME.
  ModelView* l_pcCopy = new ModelView(wxEmptyString, nullptr);
  for (const AttributeMap::value_type& l_cEntry : *m_pcAttributeList) {
    // Cloning this entry would carry over the pointer to this view's prototype, which is deleted
    // with this view.
    if (l_cEntry.first == wxT("CURVE_INFO")) continue;
    l_pcCopy->AddAttribute(l_cEntry.first, l_cEntry.second->Clone());
  }
  // The copy keeps its own curve list, which grows from its own prototype, so that it stays
  // valid after this view is gone.
  AttributeVectorAttribute* l_pcCurves = l_pcCopy->GetCurveInfo();
  // The curves are cloned because each list deletes its own elements; shared pointers would be
  // deleted twice.
  for (Attribute* l_pcCurve : GetCurveInfo()->GetElements()) l_pcCurves->AddElement(l_pcCurve->Clone());
  return l_pcCopy;
}

}  // namespace krsa
