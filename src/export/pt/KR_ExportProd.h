// The net description of the Prod tool: one line per place, then one block per transition
// with its input and output places and arc weights.
#pragma once
#include <map>

#include "export/KR_ExportPT.h"

class KR_ExportProd : public KR_ExportPT {
 public:
  KR_ExportProd();
  wxString GetName() override { return wxT("Export to Prod"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in Prod Format"); }
  wxString GetExtension() override { return wxT("net"); }
  wxString GetFileDescr() override { return wxT("Prod Files"); }

 protected:
  bool DoWrite() override;

 private:
  bool WritePlaces();
  bool WriteTransitions();

  std::map<long, wxString> m_mPlacePrinted;
};
