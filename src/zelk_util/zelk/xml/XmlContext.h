// State of one XML scan and parse, shared by the generated scanner and grammar. Every parse has
// its own, so that parses on different threads do not meet.
#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "zelk/xml/XmlTree.h"

namespace zelkmc {
namespace xml {
namespace detail {

// Takes elements as they end instead of leaving them in the tree, so that a reader can work
// through a large document without holding it whole. The path names the open elements around
// the element or text, the root first.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // A start tag with its attributes, before the element's content.
  virtual void open(const std::vector<std::string>& p_path, const std::string& p_name,
                    const std::vector<midi_xml_attribute>& p_attributes) = 0;
  // An element that has ended below the root: true when the handler took it, and its parent
  // does not keep it.
  virtual bool take(const std::vector<std::string>& p_path, std::unique_ptr<midi_xml>& p_element) = 0;
  // Whether the element at the end of the path keeps its texts.
  virtual bool keepsText(const std::vector<std::string>& p_path) = 0;
};

struct XmlContext {
  XmlHandler* m_pHandler = nullptr;  // none: the whole tree is kept
  std::vector<std::string> m_path;   // the open elements, kept while there is a handler
  void* m_pScanner = nullptr;  // the scanner's own state
  int m_nLine = 1;
  int m_nColumn = 0;
  int m_nKeep = 0;         // the scanner mode to return to after the XML declaration
  int m_nKeepComment = 0;  // the scanner mode to return to after a comment
  int m_nDepth = 0;     // open elements
  std::string m_sText;  // the text of the token read last
  std::unique_ptr<midi_xml> m_root;

  // Throws exc::ParseExc "XML: Parse error on the line L column C near "text"" with the
  // reason, if any, after a colon.
  [[noreturn]] void syntaxError(const std::string& p_sReason = std::string()) const;
  // Throws exc::ParseExc "XML: the elements nest more than <kMaxXmlDepth> deep on the line L
  // (column C); ...": the element just begun is one too many.
  [[noreturn]] void depthError() const;
};

// Elements nested deeper than this are refused, long before any stack is in danger.
constexpr int kMaxXmlDepth = 1000;

// Reads one document from the open file; the root element ends up in p_ctx.m_root (without
// what its handler took). Throws
// exc::ParseExc on a syntax error and exc::Exc on a read error.
void parseXml(FILE* p_file, XmlContext& p_ctx);

// Writes a piece of the document's echo to the log when the log level asks for it.
void echo(const std::string& p_sPiece);

}  // namespace detail
}  // namespace xml
}  // namespace zelkmc
