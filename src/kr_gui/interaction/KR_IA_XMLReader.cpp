/*
 * Turns the XML tree of a configuration file into two net descriptions and two lists of command
 * names. The public read loads and parses the file, then walks the root's child elements in a
 * fixed order: the nets first, then one or two connections. Each step returns at once when the
 * error flag is set, so a step whose result is dropped still makes the whole read fail through
 * that flag. What was stored before an error stays in the members, so they count only after a read
 * that returned true.
 */
#include "kr_gui/interaction/KR_IA_XMLReader.h"

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>

#include "kr_core/KR_PlainFile.h"
#include "kr_core/KR_XmlReaderParser.h"
#include "kr_core/kr_utilities.h"

namespace {

// The element itself when it is one, else the next element after it; null when none.
wxXmlNode* ElementFrom(wxXmlNode* p_pcNode) {
  while (p_pcNode && p_pcNode->GetType() != wxXML_ELEMENT_NODE) p_pcNode = p_pcNode->GetNext();
  return p_pcNode;
}
// Null goes through this and the next helper as null, so a lookup can be chained on a missing
// element and checked once, in the step that receives it.
wxXmlNode* FirstElement(wxXmlNode* p_pcParent) {
  return p_pcParent ? ElementFrom(p_pcParent->GetChildren()) : nullptr;
}
wxXmlNode* NextElement(wxXmlNode* p_pcNode) {
  return p_pcNode ? ElementFrom(p_pcNode->GetNext()) : nullptr;
}

}  // namespace

void KR_IA_XMLReader::AddError(const wxString& p_sText) { SetLastError(GetLastError() + p_sText); }

bool KR_IA_XMLReader::Read(const wxString& p_sFile) {
  KR_CHECK_BOOL((!p_sFile.IsEmpty()), return false);
  // Only a plain file is read (a pipe is not waited on), and through the net files' parser, which
  // bounds how deep elements nest: the tree is freed by calls inside one another.
  std::string l_sBytes;
  wxString l_sReason;
  bool l_bBeyondLimits = false;
  std::unique_ptr<wxXmlNode> l_pcTree;
  const wxString l_sNotPlain = KR_NotPlainFile(p_sFile);
  if (KR_ReadPlainBytes(p_sFile, &l_sBytes, &l_sReason))
    l_pcTree = KR_XmlReaderParser::Parse(l_sBytes.data(), l_sBytes.size(), &l_sReason, &l_bBeyondLimits);
  // A failed read and a failed parse both end here with no tree. The text about the kind of file,
  // asked for before reading, takes precedence over the general one.
  if (!l_pcTree) {
    // A file that is not there reads as one that does not parse.
    AddError(!l_sNotPlain.IsEmpty() ? l_sNotPlain : wxT("\nUnexpected exception during parsing: '") + p_sFile + wxT("'\n"));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  // The tree stays owned by the smart pointer; the node pointers below are borrowed and end with
  // this call, so the steps keep only strings.
  wxXmlNode* l_pcRoot = l_pcTree.get();
  if (!CheckRoot(l_pcRoot)) return false;
  wxXmlNode* l_pcNets = FirstElement(l_pcRoot);
  if (!ReadConnectedNets(l_pcNets)) return false;
  wxXmlNode* l_pcConnection = NextElement(l_pcNets);
  if (!ReadConnection(l_pcConnection)) return false;
  // The second connection may be absent. Its result is not looked at, since an unknown source sets
  // the error flag that the return below reports.
  if (wxXmlNode* l_pcSecond = NextElement(l_pcConnection)) ReadConnection(l_pcSecond);
  return !IsError();
}

bool KR_IA_XMLReader::CheckRoot(wxXmlNode* p_pcRoot) {
  if (IsError()) return false;
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (p_pcRoot->GetName() != wxT("configuration")) AddError(wxT("No configuration file."));
  return !IsError();
}

bool KR_IA_XMLReader::ReadConnectedNets(wxXmlNode* p_pcNode) {
  if (IsError()) return false;
  KR_CHECK_POINTER(p_pcNode, return false);
  if (p_pcNode->GetName() != wxT("connected_nets")) {
    AddError(wxT("Couldn't find connected nets. Possibly wrong format."));
    return false;
  }
  // Position only decides which element is read first; the element's own tag decides which net it
  // fills.
  wxXmlNode* l_pcFirst = FirstElement(p_pcNode);
  if (!ReadNet(l_pcFirst)) return false;
  ReadNet(NextElement(l_pcFirst));
  return !IsError();
}

bool KR_IA_XMLReader::ReadNet(wxXmlNode* p_pcNetElem) {
  if (IsError()) return false;
  KR_CHECK_POINTER(p_pcNetElem, return false);
  // A missing attribute reads as an empty text, which is how a net written without a file name
  // comes back.
  const Net l_cNet(p_pcNetElem->GetAttribute(wxT("netclass")), p_pcNetElem->GetAttribute(wxT("file")));
  if (p_pcNetElem->GetName() == wxT("net_1"))
    m_cNet1 = l_cNet;
  else if (p_pcNetElem->GetName() == wxT("net_2"))
    m_cNet2 = l_cNet;
  else
    AddError(wxT("No net. Possibly wrong format."));
  return !IsError();
}

bool KR_IA_XMLReader::ReadConnection(wxXmlNode* p_pcConnectionElem) {
  if (IsError()) return false;
  KR_CHECK_POINTER(p_pcConnectionElem, return false);
  const wxString l_sSource = p_pcConnectionElem->GetAttribute(wxT("source"));
  wxArrayString* l_pasNames = nullptr;
  if (l_sSource == wxT("net_1"))
    l_pasNames = &m_asCommands1;
  else if (l_sSource == wxT("net_2"))
    l_pasNames = &m_asCommands2;
  if (!l_pasNames) {
    AddError(wxT("Unknown source net."));
    return false;
  }
  // A later connection with the same source replaces the earlier one's names: two for net_1
  // holding A and then B leave only B.
  l_pasNames->Clear();
  for (wxXmlNode* l_pcCommand = FirstElement(p_pcConnectionElem); l_pcCommand;
       l_pcCommand = NextElement(l_pcCommand)) {
    if (l_pcCommand->GetName() != wxT("command")) continue;
    // The name is the first text or CDATA child, so a comment in front of it does no harm. A
    // command without text is dropped and is no error.
    wxXmlNode* l_pcText = l_pcCommand->GetChildren();
    while (l_pcText && l_pcText->GetType() != wxXML_TEXT_NODE &&
           l_pcText->GetType() != wxXML_CDATA_SECTION_NODE)
      l_pcText = l_pcText->GetNext();
    const wxString l_sName = l_pcText ? l_pcText->GetContent() : wxString();
    if (!l_sName.IsEmpty()) l_pasNames->Add(l_sName);
  }
  return true;
}
