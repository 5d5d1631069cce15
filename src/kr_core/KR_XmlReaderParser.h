// Turns the text of a net file into the toolkit's XML tree, which the native reader walks, in
// time linear in the text: whole, or streamed a piece at a time, so that a large net is never
// held as a tree. The tree is the one the toolkit's own loading gives for the same text
// (element, text, CDATA, comment and processing-instruction nodes, whitespace-only text left
// out), built by libxml2 events instead of the toolkit's loader, whose text nodes grow by
// repeated concatenation.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>

class wxXmlNode;

class KR_XmlReaderParser {
 public:
  // Where a text is read from, a piece at a time and from its start again for each pass, so
  // that a file need not be held whole.
  class Source {
   public:
    virtual ~Source() = default;
    // Back to the start of the text; false when that fails.
    virtual bool Rewind() = 0;
    // Up to p_nSize bytes into the buffer: their count, 0 at the end, -1 when reading failed.
    virtual long Read(char* p_pchBuffer, size_t p_nSize) = 0;
    // The length of the text in bytes.
    virtual size_t Size() const = 0;
    // Why the last read failed, when the source knows more than that it failed.
    virtual wxString Failure() const { return wxString(); }
  };
  // A text in memory.
  class TextSource : public Source {
   public:
    TextSource(const char* p_pchText, size_t p_nSize) : m_pchText(p_pchText), m_nSize(p_nSize) {}
    bool Rewind() override {
      m_nAt = 0;
      return true;
    }
    long Read(char* p_pchBuffer, size_t p_nSize) override;
    size_t Size() const override { return m_nSize; }

   private:
    const char* m_pchText;
    size_t m_nSize;
    size_t m_nAt = 0;
  };

  // Elements nested deeper than this make the text unreadable (the tree is freed recursively).
  static const unsigned MAX_DEPTH;
  // A start tag with more attributes than this makes the text unreadable (the parser's check
  // for repeated attributes grows with the square of their count).
  static const unsigned MAX_ATTRIBUTES;

  // The root element with all its content, owned by the caller. Null when the text is not
  // well-formed, or goes beyond the limits above or the parser's encodings (*p_pbBeyondLimits
  // is then set); p_psReason then names the place and the parser's reason, or the limit.
  static std::unique_ptr<wxXmlNode> Parse(const char* p_pchText, size_t p_nSize, wxString* p_psReason,
                                          bool* p_pbBeyondLimits);

  // What a streaming read is handed, in document order. The root (depth 0) and its children
  // (depth 1, "groups") come with their attributes when they start; a child of a group (depth 2,
  // "class") comes, with its attributes, each time one of its element children is complete,
  // holding that child with all its content (and what else came since the last element, such
  // as a comment), and once more at its end, holding no element. The
  // nodes are freed after each call, so only one element of a class is held at a time.
  struct Handlers {
    // False stops the reading.
    std::function<bool(wxXmlNode* p_pcRoot)> m_fnRoot;
    std::function<void(wxXmlNode* p_pcGroup)> m_fnGroup;
    std::function<void(wxXmlNode* p_pcGroup, wxXmlNode* p_pcClass, bool p_bEnd)> m_fnClass;
  };
  // Reads the text through the handlers, but only once the whole text was found well-formed and
  // within the limits above (a first pass that keeps nothing), so that a text that is not read
  // reaches no handler. False with the reason (and *p_pbBeyondLimits) as Parse gives them.
  static bool Stream(const char* p_pchText, size_t p_nSize, const Handlers& p_rHandlers, wxString* p_psReason,
                     bool* p_pbBeyondLimits);
  // The same, the text read from the source at each pass.
  static bool Stream(Source& p_rSource, const Handlers& p_rHandlers, wxString* p_psReason, bool* p_pbBeyondLimits);
  // Reads the text through the handlers in one pass of the parser, handing on what it finds as
  // it goes: a text found faulty (or beyond the limits) after the root has reached the handlers
  // the caller has to undo. The result as Stream gives it.
  static bool StreamOnce(Source& p_rSource, const Handlers& p_rHandlers, wxString* p_psReason,
                         bool* p_pbBeyondLimits);

 private:
  // When the start tags are scanned: in a pass of their own before the parser runs, not at all
  // (a pass just before did), or as the parser is handed the text.
  enum class TagScan { FIRST, DONE, AS_READ };
  // One pass of the parser: a tree (p_ppcRoot), the handlers, or nothing kept (both null).
  static bool Run(Source& p_rSource, std::unique_ptr<wxXmlNode>* p_ppcRoot, const Handlers* p_pHandlers,
                  wxString* p_psReason, bool* p_pbBeyondLimits, TagScan p_eScan);
};
