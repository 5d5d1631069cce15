// Builds a toolkit XML tree in time linear in its size. The toolkit appends a child by walking
// all the siblings before it, so a page of many thousand elements costs the square of their
// number; the tree remembers each parent's last child and puts the next one after it.
#pragma once
#include <wx/string.h>

#include <unordered_map>

class wxXmlDocument;
class wxXmlNode;

class KR_XmlTree {
 public:
  // Appends p_pcChild (without parent or siblings) as the last child of p_pcParent; returns it.
  // Children appended by other means before are found once, by the toolkit's walk.
  wxXmlNode* Append(wxXmlNode* p_pcParent, wxXmlNode* p_pcChild);
  // A new element appended to p_pcParent.
  wxXmlNode* Element(wxXmlNode* p_pcParent, const wxString& p_sName);
  // A new element holding the text, appended to p_pcParent.
  wxXmlNode* TextElement(wxXmlNode* p_pcParent, const wxString& p_sName, const wxString& p_sText);
  // A text node appended to p_pcParent.
  wxXmlNode* Text(wxXmlNode* p_pcParent, const wxString& p_sText);
  // Forgets the parents; to be called before the nodes it knows are deleted and a new tree is
  // begun.
  void Clear() { m_mLast.clear(); }

  // Writes the document, indented by two, the way nets are saved (KR_AtomicFile): false, with
  // the reason, when it could not be written; the file is then as it was.
  static bool Save(const wxXmlDocument& p_rDocument, const wxString& p_sPath, wxString* p_psReason);

 private:
  std::unordered_map<wxXmlNode*, wxXmlNode*> m_mLast;
};
