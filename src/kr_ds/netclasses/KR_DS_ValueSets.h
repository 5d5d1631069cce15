// Tables of named value sets, as the class tables of the place/transition family declare them:
// column 0 names the set, the first row is the set "Main".
#pragma once
#include <wx/string.h>

#include <initializer_list>

class KR_DS_ColListAttribute;

// A table of the list type with one column per label and one row of the given cells; cells
// beyond the row are left empty.
KR_DS_ColListAttribute* KR_DS_NewValueSets(const wxString& p_sName, int p_eListType,
                                           std::initializer_list<const wxChar*> p_lLabels,
                                           std::initializer_list<const wxChar*> p_lMainRow,
                                           const wxString& p_sReference = wxEmptyString);
