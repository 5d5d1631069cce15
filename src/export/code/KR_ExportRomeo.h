// A time net as the XML input of the Romeo analysis tool: one TPN element with a place element
// per place and its initial marking, a transition element per transition with its earliest and
// latest firing times, and an arc element per arc with its weight. Ids are the net's ids plus
// one. The program does not offer it; a caller makes it.
#pragma once
#include <map>

#include "export/KR_ExportPT.h"

class KR_ExportRomeo : public KR_ExportPT {
 public:
  KR_ExportRomeo();
  wxString GetName() override { return wxT("Export to Romeo"); }
  wxString GetDescr() override { return wxT("Export a Time Petri Net in Romeo"); }
  wxString GetExtension() override { return wxT("xml"); }
  wxString GetFileDescr() override { return wxT("Romeo"); }

  // The text as an XML attribute value: "&", "<", ">", '"' and "'" as entities.
  static wxString XmlEscaped(const wxString& p_sText);

  bool WritePlaces();
  bool WriteTransitions();
  bool WriteArcs();

 protected:
  bool DoWrite() override;
};
