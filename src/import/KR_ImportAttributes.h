// Writing the texts an import read into the attributes of the elements it made.
#pragma once
#include <wx/string.h>

class KR_Data;

// Sets the attribute's text when the element has it; false otherwise.
bool KR_SetAttributeText(KR_Data* p_pcElement, const wxString& p_sName, const wxString& p_sText);

// Writes the text into row 0, column 1 of the element's table (its first value or function),
// making the row when the table is empty; nothing without such a table.
void KR_SetFirstCell(KR_Data* p_pcElement, const wxString& p_sTable, const wxString& p_sText);
