// The declarations of a coloured net (colour sets, structured colour sets, variables, constants,
// functions) as text: the section of the text exports and the declaration file the declaration
// dialog writes.
#pragma once
#include <wx/string.h>

class KR_DS_Graph;
class wxFFile;

// Writes the declarations into an open file. False where a declaration table is missing: the
// sections before it stay written, and p_psMissing names the table. For the declaration file
// the function section ends without a blank line and no blank line closes the text, and a
// function's cells are written as they stand; in an export a function stands on one line.
bool KR_CPN_WriteDeclarationText(KR_DS_Graph* p_pcGraph, wxFFile& p_rFile, bool p_bDeclarationFile,
                                 wxString* p_psMissing = nullptr);
