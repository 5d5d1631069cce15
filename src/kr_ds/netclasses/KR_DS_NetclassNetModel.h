// The utility library's net type of a net class's nets, from the class's row in the table of
// net-class capabilities.
#pragma once
#include <wx/string.h>

// A zelkmc::andl::NetType value; for the stochastic classes the type without deterministic,
// scheduled or immediate transitions. -1 for a class that the library's net model does not
// express, and for a name without a row.
int KR_DS_NetclassNetModel(const wxString& p_sNetclass);
// The net class whose nets the library's net type describes: the row of that type, the
// stochastic types with immediate, deterministic or scheduled transitions (gspn, xspn and their
// coloured forms) taking the stochastic class's. Empty for a type no row has.
wxString KR_DS_NetclassOfNetModel(int p_nNetType);
