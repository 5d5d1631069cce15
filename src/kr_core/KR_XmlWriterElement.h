// The document the native writer builds, written out as it grows: an element gets its
// attributes and children, and once a later sibling or an element outside it is added it is
// complete, and goes as text into its parent, or straight into the stream when its parent was
// opened as streaming. So the writer holds the elements of one net element at a time, not the
// whole document, and every string is converted and escaped once. The text is the one the
// toolkit's XML document saves with an indent of two spaces (UTF-8, "\n" line ends).
#pragma once
#include <wx/stream.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class KR_XmlWriterDocument;

// One element of the document. It may be changed until a later sibling or an element outside
// it is added; after that the element is complete: changing it fails the document, and its
// storage serves a later element, so hooks keep no element beyond their own call.
class KR_XmlWriterElement {
 public:
  // A new last child. With p_bStreaming (and a streaming parent) the child's start tag is
  // written when its first child comes, so its attributes must all be set before that.
  KR_XmlWriterElement* AddElement(const char* p_pchName, bool p_bStreaming = false);
  void AddAttribute(const char* p_pchName, const wxString& p_sValue);
  // A value of ASCII (or UTF-8) bytes.
  void AddAttribute(const char* p_pchName, const char* p_pchValue);
  // The text as a CDATA child; a "]]>" inside is split across two sections.
  void AddCData(const wxString& p_sText);
  // A complete child given as its text, from its line end and indent on: the child's text is
  // appended to the string returned (null when the element cannot take a child), then
  // CloseText() is called. A writer that has the text of many alike children at hand adds
  // them so.
  std::string* OpenText();
  void CloseText();
  unsigned GetDepth() const { return m_nDepth; }
  // The text in UTF-8 as it stands inside a CDATA section; false for a character UTF-8 cannot
  // hold or a "]]>", which a section cannot hold whole.
  static bool AppendCDataText(std::string* p_psOut, const wxString& p_sText);

 private:
  friend class KR_XmlWriterDocument;
  explicit KR_XmlWriterElement(KR_XmlWriterDocument* p_pcDocument) : m_pcDocument(p_pcDocument) {}

  // Where text inside this element goes now: the stream's buffer once its start tag went
  // there, else its body. After appending to it, SinkWritten().
  std::string& Sink();
  void SinkWritten();
  // Starts " name=\"" of an attribute; false (the document fails) once the element is complete
  // or its start tag was written.
  bool BeginAttribute(const char* p_pchName);
  // Called before a child is added: the start tag of a streaming element goes out first.
  void BeforeChild();

  KR_XmlWriterDocument* m_pcDocument;
  KR_XmlWriterElement* m_pcParent = nullptr;
  std::string m_sName;
  std::string m_sAttributes;  // " name=\"value\"" each, escaped
  std::string m_sBody;        // the children written so far, unless they went to the stream
  unsigned m_nDepth = 0;
  bool m_bOpen = false;
  bool m_bStreaming = false;
  bool m_bStarted = false;  // the start tag went to the stream
  bool m_bHasChildren = false;
};

// The elements of one document and the stream the text goes to.
class KR_XmlWriterDocument {
 public:
  // Writes the XML declaration, the processing instruction (when given) and opens the root,
  // which streams.
  KR_XmlWriterDocument(wxOutputStream& p_cOut, const wxString& p_sRoot, const wxString& p_sInstruction,
                       const wxString& p_sInstructionData);
  ~KR_XmlWriterDocument();

  KR_XmlWriterElement* GetRoot() { return m_pcRoot; }
  // Completes every element, ends the text and hands the rest to the stream. False when a
  // text could not be converted, an element was changed after it was complete, or the stream
  // failed.
  bool Finish();

 private:
  friend class KR_XmlWriterElement;

  KR_XmlWriterElement* NewElement(KR_XmlWriterElement* p_pcParent, const char* p_pchName, bool p_bStreaming);
  // Completes the elements opened below the given one; false (and the document fails) when
  // it is not open.
  bool MakeLast(KR_XmlWriterElement* p_pcElement);
  void Complete(KR_XmlWriterElement* p_pcElement);
  void Write(const char* p_pchText, size_t p_nLength);
  void Flush();
  // Text was appended to m_sOut: a full chunk goes to the stream.
  void Written();

  wxOutputStream& m_cOut;
  std::string m_sOut;
  std::vector<std::unique_ptr<KR_XmlWriterElement>> m_vElements;  // all, open or free
  std::vector<KR_XmlWriterElement*> m_vOpen;                      // the open ones, root first
  std::vector<KR_XmlWriterElement*> m_vFree;
  KR_XmlWriterElement* m_pcRoot = nullptr;
  bool m_bFailed = false;
  bool m_bFinished = false;
};
