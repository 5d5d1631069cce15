// Writes an interaction configuration file (".iac"): the two connected nets with their net
// classes and the commands active between them in both directions, as the interaction manager
// holds them. The file is written beside its place and renamed on success, so a failed write
// leaves an earlier file as it was.
#pragma once
#include <wx/string.h>

#include <utility>

#include "kr_core/KR_Writer.h"

class KR_IA_Manager;
class wxXmlNode;

class KR_IA_XMLWriter : public KR_Writer {
 public:
  void Init() override {}
  // Writes no net.
  bool Write(KR_DS_Graph*, const wxString&) override { return false; }
  // The pair (net 1's file, net 2's file); both must be open documents. True when the file
  // was written.
  bool Write(const std::pair<wxString, wxString>& p_rFiles, const wxString& p_sFile);

 private:
  bool WriteNets(wxXmlNode* p_pcRoot);
  bool WriteConnection(wxXmlNode* p_pcRoot, const wxString& p_sSource);
  // Appends to the error text and sets the flag.
  void AddError(const wxString& p_sText);

  KR_IA_Manager* m_pcManager = nullptr;
  std::pair<wxString, wxString> m_cFiles;
};
