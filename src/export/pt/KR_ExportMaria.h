// The input language of the Maria analysis tool: every place holds tokens of one empty
// structure type, a marking and an arc weight are counts of them.
#pragma once
#include "export/KR_ExportPT.h"

class KR_ExportMaria : public KR_ExportPT {
 public:
  KR_ExportMaria();
  wxString GetName() override { return wxT("Export to Maria"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in Maria Format"); }
  wxString GetExtension() override { return wxT("pn"); }
  wxString GetFileDescr() override { return wxT("Maria Files"); }

 protected:
  bool DoWrite() override;

 private:
  bool WritePlaces();
  bool WriteTransitions();
};
