#include <krsa/ds/attributes/AttributeScalar.h>

namespace krsa {

// The destructors are defined here so that each class has its run-time type identity in the
// library, which the program's type checks compare against.
AttributeInt::AttributeInt(const wxString& p_sName, const int& p_nValue)
    : AttributeScalar(p_sName, p_nValue) {}
AttributeInt::~AttributeInt() = default;

AttributeUint::AttributeUint(const wxString& p_sName, const unsigned int& p_nValue)
    : AttributeScalar(p_sName, p_nValue) {}
AttributeUint::~AttributeUint() = default;

AttributeLong::AttributeLong(const wxString& p_sName, const long long& p_nValue)
    : AttributeScalar(p_sName, p_nValue) {}
AttributeLong::~AttributeLong() = default;

AttributeUlong::AttributeUlong(const wxString& p_sName, const unsigned long long& p_nValue)
    : AttributeScalar(p_sName, p_nValue) {}
AttributeUlong::~AttributeUlong() = default;

AttributeDouble::AttributeDouble(const wxString& p_sName, const double& p_nValue)
    : AttributeScalar(p_sName, p_nValue) {}
AttributeDouble::~AttributeDouble() = default;

AttributeBool::AttributeBool(const wxString& p_sName, const bool& p_bValue)
    : AttributeScalar(p_sName, p_bValue) {}
AttributeBool::~AttributeBool() = default;

}  // namespace krsa
