// Small helpers shared by the formula classes: names of elements, the narrow form of a name
// and the net-class test.
#pragma once
#include <wx/string.h>

#include <string>

class KR_Data;
class KR_DS_Graph;

#include "kr_core/kr_defines.h"

namespace kr_formula {

// The value of the element's first name attribute; empty without one.
wxString NameOf(KR_Data* p_pcElement);
// The name in the C library's current character set; empty when it does not convert.
std::string Narrow(const wxString& p_sName);

}  // namespace kr_formula
