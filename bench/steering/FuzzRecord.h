// A record with an attribute of every class, for the fuzz targets of the steering decoders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/attributes/AttributeTransitionConnection.h>
#include <krsa/ds/attributes/AttributeVectorAttribute.h>
#include <krsa/ds/attributes/AttributeVectorNumber.h>
#include <krsa/ds/attributes/AttributeVectorString.h>

namespace steering_fuzz {

// Prototypes of the vectors of attributes; they live as long as the program.
inline krsa::Attribute* CurvePrototype() {
  static krsa::AttributeInt s_cElement(wxT("element"), 0);
  static krsa::AttributeStruct* s_pcCurve = [] {
    auto* l_pcCurve = new krsa::AttributeStruct(wxT("curve"));
    l_pcCurve->AddField(new krsa::Attribute(wxT("NAME"), wxT("")));
    l_pcCurve->AddField(new krsa::AttributeUint(wxT("TYPE"), 0));
    l_pcCurve->AddField(new krsa::AttributeBool(wxT("SHOW"), true));
    l_pcCurve->AddField(new krsa::AttributeVectorAttribute(wxT("POINTS"), &s_cElement));
    return l_pcCurve;
  }();
  return s_pcCurve;
}

constexpr int ATTRIBUTE_KINDS = 16;

// A blank attribute of kind p_nKind modulo ATTRIBUTE_KINDS; the caller owns it.
inline krsa::Attribute* MakeAttribute(int p_nKind) {
  const wxString l_sName = wxString::Format(wxT("%02d"), p_nKind % ATTRIBUTE_KINDS);
  switch (p_nKind % ATTRIBUTE_KINDS) {
    case 0: return new krsa::Attribute(l_sName, wxT("old"));
    case 1: return new krsa::AttributeInt(l_sName, 1);
    case 2: return new krsa::AttributeUint(l_sName, 2);
    case 3: return new krsa::AttributeLong(l_sName, 3);
    case 4: return new krsa::AttributeUlong(l_sName, 4);
    case 5: return new krsa::AttributeDouble(l_sName, 5);
    case 6: return new krsa::AttributeBool(l_sName, true);
    case 7: return new krsa::AttributeVectorDouble(l_sName);
    case 8: return new krsa::AttributeVectorInt(l_sName);
    case 9: return new krsa::AttributeVectorULong(l_sName);
    case 10: return new krsa::AttributeVectorString(l_sName);
    case 11: return new krsa::AttributeVectorAttribute(l_sName, CurvePrototype());
    case 12: return new krsa::AttributeVectorULong2ULong(l_sName);
    case 13: return CurvePrototype()->Clone();
    case 14: return new krsa::AttributeTransitionConnection(l_sName, 2);
    default: return new krsa::AttributeStruct(l_sName);
  }
}

// A record holding one attribute of every kind.
class FuzzRecord : public krsa::SteeringVector {
 public:
  explicit FuzzRecord(wxSocketBase* p_pcSocket) : SteeringVector(p_pcSocket) {
    for (int l_nKind = 0; l_nKind < ATTRIBUTE_KINDS; ++l_nKind) {
      krsa::Attribute* l_pcAttribute = MakeAttribute(l_nKind);
      AddAttribute(wxString::Format(wxT("%02d"), l_nKind), l_pcAttribute);
    }
  }
  krsa::AttributeMap& Attributes() { return *m_pcAttributeList; }
};

// The packed form of an attribute.
inline std::string Packed(const krsa::Attribute& p_cAttribute) {
  std::string l_s(p_cAttribute.GetPackungSize(), '\0');
  l_s.resize(p_cAttribute.PackValue(&l_s[0]));
  return l_s;
}

}  // namespace steering_fuzz
