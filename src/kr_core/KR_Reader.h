// The base of the program's file readers: the error state of a read, and reading a file into
// a graph. A derived reader supplies Init and its own Read.
#pragma once
#include <wx/string.h>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;

class KR_Reader : public KR_Error {
 public:
  KR_Reader() = default;
  virtual ~KR_Reader() = default;

  virtual void Init() = 0;
  // True when no error was recorded on this reader.
  virtual bool Read(KR_DS_Graph* p_pcGraph, const wxString& p_sFile);
};
