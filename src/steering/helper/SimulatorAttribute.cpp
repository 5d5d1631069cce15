/*
 * Keeps an ordered list of simulator settings, each a struct cloned from one prototype and reached
 * by its index. AddAttribute and UpdateAttribute both write through StoreValues, and GetAttribute
 * reads the same six fields back; the possible values have their own pair of methods.
 * SendAttributes sends a count and then the settings, and ReceiveAttributes replaces the list with
 * what arrives. The object owns the prototype as well as the settings.
 */
#include <krsa/helper/SimulatorAttribute.h>

#include <krsa/SteeringAPI/SteeringBase.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/attributes/AttributeVectorString.h>

namespace krsa {

namespace {

// Gives null if the field is missing or has another type. The callers use the result unchecked, so
// they rely on the constructor having added this field.
AttributeVectorString* PossibleValues(AttributeStruct* p_pcSetting) {
  return dynamic_cast<AttributeVectorString*>(p_pcSetting->GetField(wxT("POSSIBLE_VALUES")));
}

// T must be the type the constructor used: AttributeUint for GUI_TYPE, AttributeDouble for
// MIN_VALUE and MAX_VALUE. Another type gives null, which the callers would dereference.
template <class T>
T* Field(AttributeStruct* p_pcSetting, const wxChar* p_sName) {
  return dynamic_cast<T*>(p_pcSetting->GetField(p_sName));
}

}  // namespace

// Defines the fields of a setting. A field renamed or retyped here must be changed in the lookups
// below as well.
SimulatorAttribute::SimulatorAttribute() : m_pcProtoType(new AttributeStruct(wxT("PROTOTYPE"))) {
  m_pcProtoType->AddField(new Attribute(wxT("NAME"), wxEmptyString));
  m_pcProtoType->AddField(new Attribute(wxT("CAPTION"), wxEmptyString));
  m_pcProtoType->AddField(new Attribute(wxT("VALUE"), wxEmptyString));
  m_pcProtoType->AddField(new AttributeUint(wxT("GUI_TYPE"), 0));
  m_pcProtoType->AddField(new AttributeDouble(wxT("MIN_VALUE"), 0.0));
  m_pcProtoType->AddField(new AttributeDouble(wxT("MAX_VALUE"), 0.0));
  m_pcProtoType->AddField(new AttributeVectorString(wxT("POSSIBLE_VALUES")));
}

SimulatorAttribute::~SimulatorAttribute() {
  delete m_pcProtoType;
  Clear();
}

// Leaves POSSIBLE_VALUES alone, so an update of a setting keeps its choices.
void SimulatorAttribute::StoreValues(AttributeStruct* p_pcSetting, const wxString& p_sName,
                                     const wxString& p_sCaption, const wxString& p_sValue,
                                     unsigned int p_nGuiType, double p_dMinValue, double p_dMaxValue) {
  p_pcSetting->GetField(wxT("NAME"))->SetValueString(p_sName);
  p_pcSetting->GetField(wxT("CAPTION"))->SetValueString(p_sCaption);
  p_pcSetting->GetField(wxT("VALUE"))->SetValueString(p_sValue);
  Field<AttributeUint>(p_pcSetting, wxT("GUI_TYPE"))->SetValue(p_nGuiType);
  Field<AttributeDouble>(p_pcSetting, wxT("MIN_VALUE"))->SetValue(p_dMinValue);
  Field<AttributeDouble>(p_pcSetting, wxT("MAX_VALUE"))->SetValue(p_dMaxValue);
}

// Appends without looking for an equal name and returns true in any case. The new setting has the
// index size() - 1, which SetPossibleValues then needs to give it its choices.
bool SimulatorAttribute::AddAttribute(const wxString& p_sName, const wxString& p_sCaption,
                                      const wxString& p_sValue, const unsigned int& p_nGuiType,
                                      const double& p_dMinValue, const double& p_dMaxValue) {
  AttributeStruct* l_pcSetting = static_cast<AttributeStruct*>(m_pcProtoType->Clone());
  StoreValues(l_pcSetting, p_sName, p_sCaption, p_sValue, p_nGuiType, p_dMinValue, p_dMaxValue);
  m_apcSimulatorAttributes.push_back(l_pcSetting);
  return true;
}

// Returns false for an index past the end and leaves the outputs unchanged.
bool SimulatorAttribute::GetAttribute(const unsigned int& p_nIndex, wxString& p_sName, wxString& p_sCaption,
                                      wxString& p_sValue, unsigned int& p_nGuiType, double& p_dMinValue,
                                      double& p_dMaxValue) {
  if (p_nIndex >= m_apcSimulatorAttributes.size()) return false;
  AttributeStruct* l_pcSetting = m_apcSimulatorAttributes[p_nIndex];
  p_sName = l_pcSetting->GetField(wxT("NAME"))->GetValueString();
  p_sCaption = l_pcSetting->GetField(wxT("CAPTION"))->GetValueString();
  p_sValue = l_pcSetting->GetField(wxT("VALUE"))->GetValueString();
  p_nGuiType = Field<AttributeUint>(l_pcSetting, wxT("GUI_TYPE"))->GetValue();
  p_dMinValue = Field<AttributeDouble>(l_pcSetting, wxT("MIN_VALUE"))->GetValue();
  p_dMaxValue = Field<AttributeDouble>(l_pcSetting, wxT("MAX_VALUE"))->GetValue();
  return true;
}

// The parameters are not const, yet they are only read here: the values go from the caller into
// the setting.
bool SimulatorAttribute::UpdateAttribute(const unsigned int& p_nIndex, wxString& p_sName,
                                         wxString& p_sCaption, wxString& p_sValue,
                                         unsigned int& p_nGuiType, double& p_dMinValue,
                                         double& p_dMaxValue) {
  if (p_nIndex >= m_apcSimulatorAttributes.size()) return false;
  StoreValues(m_apcSimulatorAttributes[p_nIndex], p_sName, p_sCaption, p_sValue, p_nGuiType,
              p_dMinValue, p_dMaxValue);
  return true;
}

unsigned long long SimulatorAttribute::size() { return m_apcSimulatorAttributes.size(); }

int SimulatorAttribute::SendAttributes(SteeringBase* p_pcBase) {
  if (p_pcBase == nullptr) return FAILURE;
  // The count travels as an unsigned int, not as the eight-byte count of AttributeVectorAttribute.
  // ReceiveAttributes has to read the same width.
  const unsigned int l_nCount = static_cast<unsigned int>(m_apcSimulatorAttributes.size());
  int l_nResult = p_pcBase->SendValue(&l_nCount, sizeof l_nCount);
  if (l_nResult != SUCCESS) return l_nResult;
  for (AttributeStruct* l_pcSetting : m_apcSimulatorAttributes) {
    l_nResult = l_pcSetting->SendValue(p_pcBase);
    if (l_nResult != SUCCESS) return l_nResult;
  }
  return SUCCESS;
}

int SimulatorAttribute::ReceiveAttributes(SteeringBase* p_pcBase) {
  // Comes before the null test, so a call without a communicator empties the list too.
  Clear();
  if (p_pcBase == nullptr) return FAILURE;
  unsigned int l_nCount = 0;
  int l_nResult = p_pcBase->ReceiveValue(&l_nCount, sizeof l_nCount);
  if (l_nResult != SUCCESS) return l_nResult;
  // The list grows one received setting at a time, so a large count costs only what really arrives.
  for (unsigned int i = 0; i < l_nCount; ++i) {
    // The unique_ptr deletes a setting whose transfer fails; release() hands a complete one over
    // to the list.
    std::unique_ptr<AttributeStruct> l_pcSetting(static_cast<AttributeStruct*>(m_pcProtoType->Clone()));
    l_nResult = l_pcSetting->ReceiveValue(p_pcBase);
    // Settings received earlier stay in the list: if the third of five fails, two remain and the
    // caller gets the error.
    if (l_nResult != SUCCESS) return l_nResult;
    m_apcSimulatorAttributes.push_back(l_pcSetting.release());
  }
  return SUCCESS;
}

// Replaces the earlier choices. An index past the end is ignored without notice.
void SimulatorAttribute::SetPossibleValues(const unsigned int& p_nIndex,
                                           const std::vector<wxString>& p_asValues) {
  if (p_nIndex >= m_apcSimulatorAttributes.size()) return;
  PossibleValues(m_apcSimulatorAttributes[p_nIndex])->SetValue(p_asValues);
}

// Returns a copy, so changing it does not affect the setting. An empty result means either no
// choices or an index past the end.
std::vector<wxString> SimulatorAttribute::GetPossibleValues(const unsigned int& p_nIndex) {
  if (p_nIndex >= m_apcSimulatorAttributes.size()) return {};
  return PossibleValues(m_apcSimulatorAttributes[p_nIndex])->GetValue();
}

// The list holds plain pointers, so the settings are deleted one by one. Emptying the list
// afterwards keeps a later Clear, such as the destructor's, from deleting them again.
void SimulatorAttribute::Clear() {
  for (AttributeStruct* l_pcSetting : m_apcSimulatorAttributes) delete l_pcSetting;
  m_apcSimulatorAttributes.clear();
}

}  // namespace krsa
