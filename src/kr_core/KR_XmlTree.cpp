/*
 * Appends nodes to a wxWidgets XML tree through a map from each parent to its last child, and
 * saves finished documents. The element and text makers end in Append, which attaches the node and
 * updates the map. Save uses none of that state.
 */
#include "kr_core/KR_XmlTree.h"

#include <wx/xml/xml.h>

#include "kr_core/KR_AtomicFile.h"

wxXmlNode* KR_XmlTree::Append(wxXmlNode* p_pcParent, wxXmlNode* p_pcChild) {
  // Without a parent the child comes back unattached, so it still belongs to the caller.
  if (!p_pcParent || !p_pcChild) return p_pcChild;
  wxXmlNode*& l_rpcLast = m_mLast[p_pcParent];
  // A parent seen for the first time has a null entry here, so the search starts at its first
  // child.
  if (!l_rpcLast) l_rpcLast = p_pcParent->GetChildren();
  while (l_rpcLast && l_rpcLast->GetNext()) l_rpcLast = l_rpcLast->GetNext();
  if (l_rpcLast)
    p_pcParent->InsertChildAfter(p_pcChild, l_rpcLast);
  else
    p_pcParent->AddChild(p_pcChild);
  l_rpcLast = p_pcChild;
  return p_pcChild;
}

wxXmlNode* KR_XmlTree::Element(wxXmlNode* p_pcParent, const wxString& p_sName) {
  return Append(p_pcParent, new wxXmlNode(wxXML_ELEMENT_NODE, p_sName));
}

wxXmlNode* KR_XmlTree::TextElement(wxXmlNode* p_pcParent, const wxString& p_sName, const wxString& p_sText) {
  wxXmlNode* l_pcElement = Element(p_pcParent, p_sName);
  Text(l_pcElement, p_sText);
  return l_pcElement;
}

wxXmlNode* KR_XmlTree::Text(wxXmlNode* p_pcParent, const wxString& p_sText) {
  return Append(p_pcParent, new wxXmlNode(wxXML_TEXT_NODE, wxEmptyString, p_sText));
}

bool KR_XmlTree::Save(const wxXmlDocument& p_rDocument, const wxString& p_sPath, wxString* p_psReason) {
  wxString l_sReason;
  const bool l_bSaved = KR_AtomicFile::Write(
      p_sPath,
      [&p_rDocument](wxOutputStream& p_rOut, wxString* p_psWhy) {
        if (p_rDocument.Save(p_rOut, 2)) return true;
        *p_psWhy = wxT("An error occurred creating the document");
        return false;
      },
      &l_sReason);
  // The caller's reason is touched only on failure.
  if (!l_bSaved && p_psReason)
    *p_psReason = l_sReason.IsEmpty() ? wxString(wxT("An error occurred creating the document")) : l_sReason;
  return l_bSaved;
}
