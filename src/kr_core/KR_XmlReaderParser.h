// Turns the text of a net file into the toolkit's XML tree, which the native reader walks, in
// time linear in the text. The tree is the one the toolkit's own loading gives for the same
// text (element, text, CDATA, comment and processing-instruction nodes, whitespace-only text
// left out), built by libxml2 events instead of the toolkit's loader, whose text nodes grow by
// repeated concatenation.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <memory>

class wxXmlNode;

class KR_XmlReaderParser {
 public:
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
};
