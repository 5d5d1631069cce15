/*
 * Supplies the default Read, which ignores both arguments and loads nothing.
 */
#include "kr_core/KR_Reader.h"

bool KR_Reader::Read(KR_DS_Graph*, const wxString&) { return !IsError(); }
