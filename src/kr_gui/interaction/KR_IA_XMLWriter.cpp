/*
 * Builds the configuration as an XML tree in memory and saves it in one go. The public write first
 * makes sure that both nets are open and have a net class, then adds the nets and one connection
 * for each direction, and touches the file only when no error is set. The helpers rely on the
 * manager and the file pair stored at the start, so they must run after those checks.
 */
#include "kr_gui/interaction/KR_IA_XMLWriter.h"

#include <wx/log.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/interaction/KR_IA_Manager.h"

void KR_IA_XMLWriter::AddError(const wxString& p_sText) { SetLastError(GetLastError() + p_sText); }

bool KR_IA_XMLWriter::Write(const std::pair<wxString, wxString>& p_rFiles, const wxString& p_sFile) {
  KR_CHECK_BOOL((!p_sFile.IsEmpty()), return false);
  m_pcManager = KR_IA_Manager::GetApplicationManager();
  m_cFiles = p_rFiles;
  KR_CHECK_POINTER(m_pcManager, return false);
  // A net that is not open has no net class to write: nothing is written for it.
  for (const wxString& l_sNet : {p_rFiles.first, p_rFiles.second}) {
    KR_DS_Graph* l_pcGraph = m_pcManager->GetGraphFromFilename(l_sNet);
    if (!l_pcGraph || !l_pcGraph->GetNetclass()) {
      AddError(wxT("The net '") + l_sNet + wxT("' is not open.\n"));
      return false;
    }
  }

  wxXmlDocument l_cDoc;
  auto* l_pcRoot = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("configuration"));
  // From here the document owns the root, and each node added below belongs to its parent, so
  // nothing is deleted by hand on any return.
  l_cDoc.SetRoot(l_pcRoot);
  WriteNets(l_pcRoot);
  WriteConnection(l_pcRoot, wxT("net_1"));
  WriteConnection(l_pcRoot, wxT("net_2"));
  if (IsError()) return false;

  wxString l_sReason;
  const bool l_bSaved = KR_AtomicFile::Write(
      p_sFile,
      [&l_cDoc](wxOutputStream& p_rOut, wxString* p_psReason) {
        // The toolkit's own log messages are silenced while saving; a failure is told through the
        // reason text and logged once below.
        wxLogNull l_cQuiet;
        // The stream is asked as well, so a write error that it noted counts as a failure even
        // when the save reports success.
        if (l_cDoc.Save(p_rOut, 2) && p_rOut.IsOk()) return true;
        *p_psReason = wxT("The document could not be written.");
        return false;
      },
      &l_sReason);
  if (!l_bSaved) {
    KR_LOGERROR_(KR_AT(p_sFile + wxT(": ") + l_sReason));
    AddError(wxT("An error occurred creating the document\n"));
  }
  return !IsError();
}

bool KR_IA_XMLWriter::WriteNets(wxXmlNode* p_pcRoot) {
  KR_CHECK_POINTER(p_pcRoot, return false);
  auto* l_pcNets = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("connected_nets"));
  p_pcRoot->AddChild(l_pcNets);
  // The entries refer to the stored names and do not copy them, so the file pair must not change
  // during the loop.
  const struct {
    const wxChar* m_pchTag;
    const wxString& m_sFile;
  } l_aNets[] = {{wxT("net_1"), m_cFiles.first}, {wxT("net_2"), m_cFiles.second}};
  for (const auto& l_rNet : l_aNets) {
    auto* l_pcNet = new wxXmlNode(wxXML_ELEMENT_NODE, l_rNet.m_pchTag);
    // A net never saved has no file to name.
    if (!l_rNet.m_sFile.StartsWith(wxT("unnamed"))) l_pcNet->AddAttribute(wxT("file"), l_rNet.m_sFile);
    // The lookup takes the name as it is, also for an unsaved net: "unnamed1" gets a netclass
    // attribute but no file. Neither pointer is checked, because the caller has already done so
    // for both names.
    KR_DS_Graph* l_pcGraph = m_pcManager->GetGraphFromFilename(l_rNet.m_sFile);
    l_pcNet->AddAttribute(wxT("netclass"), l_pcGraph->GetNetclass()->GetName());
    l_pcNets->AddChild(l_pcNet);
  }
  return true;
}

bool KR_IA_XMLWriter::WriteConnection(wxXmlNode* p_pcRoot, const wxString& p_sSource) {
  KR_CHECK_POINTER(p_pcRoot, return false);
  auto* l_pcConnection = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("connection"));
  l_pcConnection->AddAttribute(wxT("source"), p_sSource);
  p_pcRoot->AddChild(l_pcConnection);
  const bool l_bFirst = p_sSource == wxT("net_1");
  // The order of the names gives the direction: the source net comes first. With no active
  // commands the connection is still written, empty, and reads back as an empty list.
  const wxArrayString l_asNames =
      l_bFirst ? m_pcManager->GetActiveCommandNames(m_cFiles.first, m_cFiles.second)
               : m_pcManager->GetActiveCommandNames(m_cFiles.second, m_cFiles.first);
  for (const wxString& l_sName : l_asNames) {
    auto* l_pcCommand = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("command"));
    // The name goes into a text child and not into an attribute, which is where the reader looks
    // for it.
    l_pcCommand->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, l_sName));
    l_pcConnection->AddChild(l_pcCommand);
  }
  return true;
}
