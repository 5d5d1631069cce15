// The net description of the TINA tool: the net's name, one line per transition with its
// firing interval and its input and output places, one line per place with its marking. The
// durations of a time net, and an interval TINA cannot read, are named in one warning.
#pragma once
#include <map>

#include "export/KR_ExportPT.h"

class KR_ExportTINA : public KR_ExportPT {
 public:
  KR_ExportTINA();
  wxString GetName() override { return wxT("Export to TINA"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in TINA Format"); }
  wxString GetExtension() override { return wxT("net"); }
  wxString GetFileDescr() override { return wxT("TINA Files"); }

 protected:
  bool DoWrite() override;

 private:
  bool WriteTransitions();
  bool WritePlaces();

  std::map<long, wxString> m_mPlacePrinted;
};
