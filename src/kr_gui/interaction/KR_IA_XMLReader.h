// Reads an interaction configuration file (".iac"): the two connected nets, each as its
// net-class name and file name, and the names of the commands active from each of them to the
// other. The first error ends the reading; its text stays on the reader.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <utility>

#include "kr_core/KR_Reader.h"

class wxXmlNode;

class KR_IA_XMLReader : public KR_Reader {
 public:
  // (net-class name, file name)
  typedef std::pair<wxString, wxString> Net;

  void Init() override {}
  // Reads no net.
  bool Read(KR_DS_Graph*, const wxString&) override { return false; }
  // True when the whole file was read without an error.
  bool Read(const wxString& p_sFile);

  // Net 1 (true) or net 2 (false); empty texts until read.
  const Net& GetNet(bool p_bFirst) const { return p_bFirst ? m_cNet1 : m_cNet2; }
  // The commands of the connection whose source is net 1 (true) or net 2 (false).
  wxArrayString GetCommandNames(bool p_bFirst) const { return p_bFirst ? m_asCommands1 : m_asCommands2; }

 private:
  bool CheckRoot(wxXmlNode* p_pcRoot);
  bool ReadConnectedNets(wxXmlNode* p_pcNode);
  bool ReadNet(wxXmlNode* p_pcNetElem);
  bool ReadConnection(wxXmlNode* p_pcConnectionElem);
  // Appends to the error text and sets the flag.
  void AddError(const wxString& p_sText);

  Net m_cNet1;
  Net m_cNet2;
  wxArrayString m_asCommands1;
  wxArrayString m_asCommands2;
};
