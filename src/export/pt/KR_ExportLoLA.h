// The net language of the LoLA analysis tool: the places, the initial marking and one block
// per transition with what it consumes and produces. Nodes are written as a kind letter, the
// id and the printed name ("P12.buffer", "T3.send").
#pragma once
#include <map>

#include "export/KR_ExportPT.h"

class KR_ExportLoLA : public KR_ExportPT {
 public:
  KR_ExportLoLA();
  wxString GetName() override { return wxT("Export to LoLA"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in LoLA Format"); }
  wxString GetExtension() override { return wxT("net"); }
  wxString GetFileDescr() override { return wxT("LoLA Files"); }

 protected:
  bool DoWrite() override;

 private:
  wxString GetName(const KR_Place* p_pcPlace);
  wxString GetName(const KR_Transition* p_pcTransition);
  // The identifier of the place of that id; empty (with a warning) for an id without a place.
  wxString PlaceName(long p_nId);
  bool WritePlaces();
  bool WriteMarking();
  bool WriteTransitions();

  // The printed names of this export.
  std::map<long, wxString> m_mPlacePrinted;
  std::map<long, wxString> m_mTransitionPrinted;
};
