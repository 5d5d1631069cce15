// What a simulation view's curve shows of a coloured net: an unfolded place or transition, a
// coloured one (the sum of its instances), or an auxiliary variable. Net files and the views'
// tables hold the type as its text ("Unfolded", "Colored", "Auxiliary variables"); the code
// compares the enumeration and converts at those edges.
#pragma once
#include <wx/string.h>

enum class KR_DS_OutputType { Unfolded, Colored, Auxiliary };

// The stored text of the type.
wxString KR_DS_OutputTypeText(KR_DS_OutputType p_eType);
// The type of a stored text, compared exactly; false, *p_peType unchanged, for any other text.
bool KR_DS_OutputTypeFromText(const wxString& p_sText, KR_DS_OutputType* p_peType);
// The type of a stored text; p_eOther for any other text.
KR_DS_OutputType KR_DS_OutputTypeOr(const wxString& p_sText, KR_DS_OutputType p_eOther);
