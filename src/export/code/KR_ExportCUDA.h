// A stochastic net as the tables of a CUDA source text: the net's name, the numbers of places
// and transitions, the constants and parameters, the place and transition names, the initial
// marking and the declarations of the delta and pre structures. Its sibling, the C++ writer,
// prints the same tables. The program does not offer it; a caller makes it.
#pragma once
#include "export/code/KR_ExportCode.h"

class KR_ExportCUDA : public KR_ExportCode {
 public:
  KR_ExportCUDA();
  wxString GetName() override { return wxT("Export to CUDA "); }
  wxString GetDescr() override { return wxT("Export a Petri Net in CUDA Format"); }
  wxString GetExtension() override { return wxT("cu"); }
  wxString GetFileDescr() override { return wxT("CUDA Files"); }

  bool WritePlaces();
  bool WriteTransitions();

 protected:
  bool DoWrite() override;
};
