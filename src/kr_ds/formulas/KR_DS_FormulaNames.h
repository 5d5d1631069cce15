// Small helpers shared by the formula classes: names of elements, the narrow form of a name
// and the net-class test.
#pragma once
#include <wx/string.h>

#include <map>
#include <string>

class KR_Data;
class KR_DS_Graph;

#include "kr_core/kr_defines.h"

namespace kr_formula {

// The value of the element's first name attribute; empty without one.
wxString NameOf(KR_Data* p_pcElement);
// The name in the C library's current character set; empty when it does not convert.
std::string Narrow(const wxString& p_sName);
// The name as a program text prints it: its entry in the printed names, an identifier made of
// it where the map does not hold it, the name itself without a map.
wxString PrintedName(const std::map<wxString, wxString>* p_pmPrinted, const wxString& p_sName);

}  // namespace kr_formula
