// The settings of one remote simulator as they travel between client and server.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

namespace krsa {

class AttributeStruct;
class SteeringBase;

// A list of setting structs, each a clone of the prototype "PROTOTYPE" with the fields NAME,
// CAPTION, VALUE (texts), GUI_TYPE (0 text, 1 choice, 2 check box, other text), MIN_VALUE,
// MAX_VALUE and POSSIBLE_VALUES. Owns the prototype and every setting.
class SimulatorAttribute {
 public:
  SimulatorAttribute();
  virtual ~SimulatorAttribute();
  SimulatorAttribute(const SimulatorAttribute&) = delete;
  SimulatorAttribute& operator=(const SimulatorAttribute&) = delete;

  // Appends a setting; always true.
  virtual bool AddAttribute(const wxString& p_sName, const wxString& p_sCaption, const wxString& p_sValue,
                            const unsigned int& p_nGuiType, const double& p_dMinValue,
                            const double& p_dMaxValue);
  // False, and the out-arguments untouched, for an index at or past the end.
  virtual bool GetAttribute(const unsigned int& p_nIndex, wxString& p_sName, wxString& p_sCaption,
                            wxString& p_sValue, unsigned int& p_nGuiType, double& p_dMinValue,
                            double& p_dMaxValue);
  // Stores the six values into the setting at p_nIndex (its possible values stay); false past the end.
  virtual bool UpdateAttribute(const unsigned int& p_nIndex, wxString& p_sName, wxString& p_sCaption,
                               wxString& p_sValue, unsigned int& p_nGuiType, double& p_dMinValue,
                               double& p_dMaxValue);
  virtual unsigned long long size();
  // Framed: the setting count (4 bytes), then each setting's fields in name order.
  virtual int SendAttributes(SteeringBase* p_pcBase);
  // Starts from an empty list; on failure the settings received before it stay.
  virtual int ReceiveAttributes(SteeringBase* p_pcBase);
  // An index past the end changes nothing or gives the empty list.
  virtual void SetPossibleValues(const unsigned int& p_nIndex, const std::vector<wxString>& p_asValues);
  virtual std::vector<wxString> GetPossibleValues(const unsigned int& p_nIndex);
  virtual void Clear();

 private:
  // Writes the six plain values into a setting struct.
  static void StoreValues(AttributeStruct* p_pcSetting, const wxString& p_sName, const wxString& p_sCaption,
                          const wxString& p_sValue, unsigned int p_nGuiType, double p_dMinValue,
                          double p_dMaxValue);

  std::vector<AttributeStruct*> m_apcSimulatorAttributes;
  AttributeStruct* m_pcProtoType;
};

}  // namespace krsa
