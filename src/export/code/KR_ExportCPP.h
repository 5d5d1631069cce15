// A stochastic net as one C++ source file: the places and transitions as enumerations, the
// initial marking, one rate lambda per transition over the marking, and per transition the
// marking change of a firing, the bounds on its input places and the transitions whose rates
// it changes; the file ends in an empty main. The program does not offer it; a caller makes it.
#pragma once
#include <map>

#include "export/code/KR_ExportCode.h"

class KR_ExportCPP : public KR_ExportCode {
 public:
  KR_ExportCPP();
  wxString GetName() override { return wxT("Export to C++ "); }
  wxString GetDescr() override { return wxT("Export a Petri Net C++ source code"); }
  wxString GetExtension() override { return wxT("cpp"); }
  wxString GetFileDescr() override { return wxT("C++ Files"); }

  bool WritePlaces();
  bool WriteTransitions();
  // Writes nothing; kept for callers that observe a net.
  bool WriteObservers() { return true; }

 protected:
  bool DoWrite() override;

 private:
  // Printed place name (and a place's own name where that is one word) to its position.
  std::map<wxString, unsigned> m_placeIndexMap;
  // Place id to its position in the enumeration.
  std::map<long, unsigned> m_mPlacePosition;
};
