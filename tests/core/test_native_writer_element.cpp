// The streaming document of the native writer against the toolkit's XML document saving the
// same tree: files written before the writer streamed must come out byte for byte as before.
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

#include "kr_core/KR_XmlWriterElement.h"

namespace {

// One element of a small tree, built both ways.
struct Item {
  // Both builders test this pointer to tell a text section from an element, so an element must
  // have a name.
  const char* m_pchName;                                        // null: a CDATA section
  std::vector<std::pair<const char*, wxString>> m_vAttributes;  // set before the children
  std::vector<Item> m_vChildren;
  wxString m_sText;                                             // of a CDATA section
  std::vector<std::pair<const char*, wxString>> m_vLate;        // set after the children
  // Passed on by BuildOwn alone. The toolkit's tree knows no such mode, so a streamed element has
  // to give the same text as a buffered one.
  bool m_bStreaming = false;
};

Item Cdata(const wxString& p_sText) { return Item{nullptr, {}, {}, p_sText, {}, false}; }

// Adds the item below the parent, then calls itself for each child. A parent owns the nodes given
// to AddChild, so nothing is deleted here; the tree goes with its document.
void BuildToolkit(wxXmlNode* p_pcParent, const Item& p_rItem) {
  if (!p_rItem.m_pchName) {
    p_pcParent->AddChild(new wxXmlNode(wxXML_CDATA_SECTION_NODE, wxEmptyString, p_rItem.m_sText));
    return;
  }
  auto* l_pcNode = new wxXmlNode(wxXML_ELEMENT_NODE, p_rItem.m_pchName);
  p_pcParent->AddChild(l_pcNode);
  for (const auto& l_rAttr : p_rItem.m_vAttributes) l_pcNode->AddAttribute(l_rAttr.first, l_rAttr.second);
  // A tree kept in memory can take the late attributes ahead of the children. They still follow
  // the early ones, which is the attribute order BuildOwn has to reach.
  for (const auto& l_rAttr : p_rItem.m_vLate) l_pcNode->AddAttribute(l_rAttr.first, l_rAttr.second);
  for (const Item& l_rChild : p_rItem.m_vChildren) BuildToolkit(l_pcNode, l_rChild);
}

void BuildOwn(KR_XmlWriterElement* p_pcParent, const Item& p_rItem) {
  if (!p_rItem.m_pchName) {
    p_pcParent->AddCData(p_rItem.m_sText);
    return;
  }
  KR_XmlWriterElement* l_pcNode = p_pcParent->AddElement(p_rItem.m_pchName, p_rItem.m_bStreaming);
  for (const auto& l_rAttr : p_rItem.m_vAttributes) l_pcNode->AddAttribute(l_rAttr.first, l_rAttr.second);
  for (const Item& l_rChild : p_rItem.m_vChildren) BuildOwn(l_pcNode, l_rChild);
  // Works only while the element's start tag is still held back. In a streaming element the first
  // child has already sent it out, so an item that streams and has children must leave m_vLate
  // empty.
  for (const auto& l_rAttr : p_rItem.m_vLate) l_pcNode->AddAttribute(l_rAttr.first, l_rAttr.second);
}

std::string ToolkitText(const std::vector<Item>& p_vItems) {
  wxXmlDocument l_cDoc;
  l_cDoc.SetFileEncoding(wxT("UTF-8"));
  l_cDoc.AppendToProlog(new wxXmlNode(wxXML_PI_NODE, wxT("xml-stylesheet"), wxT("type=\"text/xsl\" href=\"a.xsl\"")));
  auto* l_pcRoot = new wxXmlNode(wxXML_ELEMENT_NODE, wxT("Root"));
  l_pcRoot->AddAttribute(wxT("version"), wxT("2"));
  l_cDoc.SetRoot(l_pcRoot);
  for (const Item& l_rItem : p_vItems) BuildToolkit(l_pcRoot, l_rItem);
  wxMemoryOutputStream l_cOut;
  // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
  // value. The 2 is the indent step, which the writer has to match.
  EXPECT_TRUE(l_cDoc.Save(l_cOut, 2));
  std::string l_sText(l_cOut.GetLength(), '\0');
  l_cOut.CopyTo(&l_sText[0], l_sText.size());
  return l_sText;
}

std::string OwnText(const std::vector<Item>& p_vItems, bool* p_pbOk) {
  wxMemoryOutputStream l_cOut;
  {
    // The inner block destroys the document before the stream is read, so the text compared is the
    // one that stands when the writer is gone.
    KR_XmlWriterDocument l_cDoc(l_cOut, wxT("Root"), wxT("xml-stylesheet"), wxT("type=\"text/xsl\" href=\"a.xsl\""));
    l_cDoc.GetRoot()->AddAttribute("version", "2");
    for (const Item& l_rItem : p_vItems) BuildOwn(l_cDoc.GetRoot(), l_rItem);
    *p_pbOk = l_cDoc.Finish();
  }
  std::string l_sText(l_cOut.GetLength(), '\0');
  l_cOut.CopyTo(&l_sText[0], l_sText.size());
  return l_sText;
}

}  // namespace

TEST(NativeWriterElement, TextEqualsTheToolkitsSave) {
  const wxString l_sSpecial = wxT("a<b>&c\"d'e\tf\ng\rh \u00e4\u20ac\U0001F600");
  struct Case {
    const char* m_pchWhat;
    std::vector<Item> m_vItems;
  };
  // The start tag has to come out with id="7" net="1", although net is set only after both
  // children have been built.
  Item l_cNested{"node", {{"id", wxT("7")}}, {}, wxString(), {{"net", wxT("1")}}, false};
  l_cNested.m_vChildren.push_back(Item{"attribute", {{"name", wxT("Name")}}, {Cdata(wxT("P1"))}, wxString(),
                                        {{"id", wxT("8")}}, false});
  l_cNested.m_vChildren.push_back(Item{"graphics", {{"count", wxT("0")}}, {}, wxString(), {}, false});
  Item l_cStreamed{"nodeclasses", {{"count", wxT("1")}}, {l_cNested, l_cNested}, wxString(), {}, true};
  // The outer element gets its id after the streaming child is built. Nothing of that child may
  // reach the stream before the outer start tag with id="3" is complete, so its text has to wait
  // too.
  Item l_cStreamedInBuffered{"node", {}, {l_cStreamed}, wxString(), {{"id", wxT("3")}}, false};
  const Case l_aCases[] = {
      {"an empty root", {}},
      {"an empty element", {Item{"netclass", {{"name", wxT("Petri Net")}}, {}, wxString(), {}, false}}},
      {"special characters in a value", {Item{"e", {{"name", l_sSpecial}}, {}, wxString(), {}, false}}},
      {"an empty value", {Item{"e", {{"name", wxString()}}, {}, wxString(), {}, false}}},
      {"CDATA with special characters", {Item{"e", {}, {Cdata(l_sSpecial)}, wxString(), {}, false}}},
      {"an empty CDATA section", {Item{"e", {}, {Cdata(wxString())}, wxString(), {}, false}}},
      {"CDATA pieces of a split text",
       {Item{"e", {}, {Cdata(wxT("a]]")), Cdata(wxT(">b]]")), Cdata(wxT(">"))}, wxString(), {}, false}}},
      {"attributes set after the children", {l_cNested}},
      {"streaming class elements", {l_cStreamed, l_cStreamed}},
      {"a streaming element inside a buffered one", {l_cStreamedInBuffered}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    bool l_bOk = false;
    EXPECT_EQ(ToolkitText(l_rCase.m_vItems), OwnText(l_rCase.m_vItems, &l_bOk));
    EXPECT_TRUE(l_bOk);
  }
}

TEST(NativeWriterElement, AddCDataSplitsAtEveryEndMarker) {
  bool l_bOk = false;
  // The text is cut after each "]]": x]]>y]]> becomes "x]]", ">y]]" and ">". No section then holds
  // the end marker, and the three joined give the text back.
  const std::string l_sText = OwnText({Item{"e", {}, {Cdata(wxT("x]]>y]]>"))}, wxString(), {}, false}}, &l_bOk);
  EXPECT_TRUE(l_bOk);
  EXPECT_NE(std::string::npos,
            l_sText.find("<e>\n    <![CDATA[x]]]]>\n    <![CDATA[>y]]]]>\n    <![CDATA[>]]>\n  </e>"))
      << l_sText;
}

// A text UTF-8 cannot hold, or an element changed once it is complete, fails the document
// instead of writing something else.
TEST(NativeWriterElement, FailuresAreReported) {
  struct Case {
    const char* m_pchWhat;
    void (*m_fnBuild)(KR_XmlWriterElement*);
  };
  const Case l_aCases[] = {
      {"a lone surrogate in a value",
       [](KR_XmlWriterElement* p_pcRoot) { p_pcRoot->AddElement("e")->AddAttribute("a", wxString(wxUniChar(0xD800))); }},
      {"a lone surrogate in a text",
       [](KR_XmlWriterElement* p_pcRoot) { p_pcRoot->AddElement("e")->AddCData(wxString(wxUniChar(0xDC00))); }},
      {"an attribute on a complete element",
       [](KR_XmlWriterElement* p_pcRoot) {
         // The text added to the root next completes this element. Its pointer is used after that,
         // so the object has to outlive its completion.
         KR_XmlWriterElement* l_pcFirst = p_pcRoot->AddElement("a");
         p_pcRoot->AddCData(wxT("b"));
         l_pcFirst->AddAttribute("late", "1");
       }},
      {"a child of a complete element",
       [](KR_XmlWriterElement* p_pcRoot) {
         KR_XmlWriterElement* l_pcFirst = p_pcRoot->AddElement("a");
         p_pcRoot->AddCData(wxT("b"));
         l_pcFirst->AddElement("c");
       }},
      {"an attribute on a streaming element that started",
       [](KR_XmlWriterElement* p_pcRoot) {
         // A buffered element allows the same order of calls. Here the start tag left with the
         // first child and cannot take count any more.
         KR_XmlWriterElement* l_pcList = p_pcRoot->AddElement("list", true);
         l_pcList->AddElement("item");
         l_pcList->AddAttribute("count", "1");
       }},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    wxMemoryOutputStream l_cOut;
    KR_XmlWriterDocument l_cDoc(l_cOut, wxT("Root"), wxEmptyString, wxEmptyString);
    l_rCase.m_fnBuild(l_cDoc.GetRoot());
    // The builders ignore whatever the Add calls return, so the document has to remember a failure
    // until Finish() reports it.
    EXPECT_FALSE(l_cDoc.Finish());
  }
}
