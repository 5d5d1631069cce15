// Reads an XML file into an element tree.
#pragma once
#include <memory>
#include <string>

#include "zelk/xml/XmlTree.h"

namespace zelkmc {
namespace xml {

namespace detail {
class XmlHandler;
}

class xml_parser {
 public:
  // Reads the file; its root element replaces the previous one. A file that cannot be opened
  // throws exc::Exc "Could not open file <name>"; any failure while reading throws
  // exc::ParseExc "In file <name> in line <n> ! <reason>" and keeps the previous root.
  void parse(const std::string& p_fileName);
  // The same, the handler taking the elements it wants as they end (it is not owned).
  void parse(const std::string& p_fileName, detail::XmlHandler* p_handler);
  // The root element of the last successful parse, owned by the parser; null before.
  midi_xml* get() const;

 private:
  std::shared_ptr<midi_xml> m_root;
};

}  // namespace xml
}  // namespace zelkmc
