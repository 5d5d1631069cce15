// The low-level net file of the PEP tool, without layout: places and transitions numbered
// from 1 in id order, every node at one fixed position, arcs by these numbers.
#pragma once
#include <map>

#include "export/KR_ExportPT.h"

class KR_ExportLLPEP : public KR_ExportPT {
 public:
  KR_ExportLLPEP();
  wxString GetName() override { return wxT("Export to PEP (low level, without layout)"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in low level PEP Format"); }
  wxString GetExtension() override { return wxT("ll_net"); }
  wxString GetFileDescr() override { return wxT("PEP low level Files"); }

 protected:
  bool DoWrite() override;

 private:
  bool WritePlaces();
  bool WriteTransitions();
  bool WriteArcs();

  std::map<long, unsigned> m_mPlaceNumbers;
  std::map<long, unsigned> m_mTransitionNumbers;
};
