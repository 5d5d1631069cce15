// The interface of an import routine: a way of reading a net, or values for the open net,
// from a file of another tool. The import manager owns the registered routines.
#pragma once
#include <wx/string.h>

class KR_ImportRoutine {
 public:
  virtual ~KR_ImportRoutine() = default;

  // True when the file was read and a usable current document was left.
  virtual bool ReadFile(const wxString& p_sPath) = 0;
  // The entry of the import choice list, also the routine's unique lookup name.
  virtual wxString GetName() = 0;
  // The title of the routine's file selector.
  virtual wxString GetDescr() = 0;
  // The file selector's wildcard ("description|pattern").
  virtual wxString GetExtension() = 0;
};
