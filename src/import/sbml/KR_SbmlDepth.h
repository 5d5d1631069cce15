// How deep the elements of an SBML file nest, found before libSBML reads it
// into a document: that reading calls itself for each level, so that a file
// nested too deep would end the program inside it. The depth is counted by
// libSBML's own XML parser on the file as libSBML's reader opens it (a name
// ending in ".gz", ".bz2" or ".zip" unpacked, as the name tells, and the text
// decoded in its own encoding), so that neither a compression nor the bytes of
// a wide or foreign encoding hide a level.
#pragma once
#include <wx/string.h>

// Whether the elements of the SBML file nest at most p_nDepth deep (an element
// at the top is 1 deep): false, with the reason naming the file and the bound,
// when they nest deeper. A file the parser cannot open, unpack or decode, or
// whose text is faulty before it is too deep, fits: the reader stops where the
// parser does and tells why.
bool KR_SbmlDepthFits(const wxString &p_sPath, unsigned p_nDepth,
                      wxString *p_psReason);
