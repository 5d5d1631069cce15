// The model record of a coloured net: the unfolded net plus its coloured nodes.
#pragma once
#include <krsa/ds/Model.h>

namespace krsa {

// The model's keys describe the unfolded places and transitions; six more keys add the coloured
// counts and names and, per coloured node, the inclusive range (first, last) of its unfolded
// positions (COLORED_PLACE_INFO, COLORED_TRANSITION_INFO). MODEL_TYPE is 1.
class ColoredModel : public Model {
 public:
  ColoredModel(wxSocketBase* p_pcSocket, const wxString& p_sName, const unsigned long long& p_nTransitionCount,
               const unsigned long long& p_nPlaceCount, const unsigned long long& p_nColoredPlaceCount,
               const unsigned long long& p_nColoredTransitionCount);
  ~ColoredModel() override;

  // Entry p_nIndex of the range list under p_sKey. False, and nothing changed or read, when the
  // key holds no range list or the index lies past its end.
  virtual bool SetColoredInformation(const wxString& p_sKey, const unsigned long long& p_nIndex,
                                     const unsigned long long& p_nFirst, const unsigned long long& p_nLast);
  virtual bool GetColoredInformation(const wxString& p_sKey, const unsigned long long& p_nIndex,
                                     unsigned long long& p_nFirst, unsigned long long& p_nLast);
  // Setting a coloured count leaves the range lists as they are.
  virtual void SetColoredPlaceCount(const unsigned long long& p_nCount);
  virtual unsigned long long GetColoredPlaceCount();
  virtual void SetColoredTransitionCount(const unsigned long long& p_nCount);
  virtual unsigned long long GetColoredTransitionCount();
  virtual void SetColoredPlaceNames(std::vector<wxString> p_asNames);
  virtual void SetColoredTransitionNames(std::vector<wxString> p_asNames);
  virtual void SetColorPlaceRange(const unsigned long long& p_nIndex, const unsigned long long& p_nFirst,
                                  const unsigned long long& p_nLast);
  virtual void GetColorPlaceRange(const unsigned long long& p_nIndex, unsigned long long& p_nFirst,
                                  unsigned long long& p_nLast);
  virtual void SetColorTransitionRange(const unsigned long long& p_nIndex, const unsigned long long& p_nFirst,
                                       const unsigned long long& p_nLast);
  virtual void GetColorTransitionRange(const unsigned long long& p_nIndex, unsigned long long& p_nFirst,
                                       unsigned long long& p_nLast);

  std::vector<wxString>* GetColoredPlaceNames() {
    return GetAttributeValueVectorString(wxT("COLORED_PLACE_NAMES"));
  }
};

}  // namespace krsa
