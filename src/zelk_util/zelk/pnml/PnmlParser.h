// Entry of the PNML reader: reads a place/transition or high-level net of the Petri Net Markup
// Language into a builder.
#pragma once
#include <string>
#include <vector>

#include "zelk/xml/XmlTree.h"

namespace zelkmc {
namespace andl {
class builder;
}
namespace pnml {

class parser {
 public:
  // The builder is not owned and must outlive the parser.
  explicit parser(andl::builder& p_builder);
  virtual ~parser();

  // True when the file's one net was read into the builder. The XML reader's exceptions pass
  // unchanged; a file whose root is not "pnml", that holds no net or several nets, or whose
  // net uses a construct this reader cannot express throws exc::ParseExc naming it, after
  // "An error accoured: " and the text have gone to standard error. What the builder received
  // before a failure stays in it.
  bool parse(const std::string& p_fileName);

 private:
  andl::builder& m_builder;
};

// The value of the first attribute of exactly that name, without surrounding white space; ""
// when there is none.
std::string getAttrValue(const std::vector<xml::midi_xml_attribute>& p_attributes, const std::string& p_name);

}  // namespace pnml
}  // namespace zelkmc
