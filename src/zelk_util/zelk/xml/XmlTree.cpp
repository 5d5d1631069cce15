/*
 * Builds the nodes of an element tree and prints a tree for debugging. A midi_xml holds its
 * children as midi_xml_node values, whose shared pointers keep nested elements and texts alive
 * until the last copy goes; xml_print walks them depth first through printElement.
 */
#include "zelk/xml/XmlTree.h"

#include <ostream>

namespace zelkmc {
namespace xml {

midi_xml_attribute::midi_xml_attribute(const std::string& p_name, const std::string& p_value)
    : name_(p_name), value_(p_value) {}

midi_xml_element::midi_xml_element(const std::string& p_name, const std::vector<midi_xml_attribute>& p_attributes)
    : name_(p_name), attributes_(p_attributes) {}

midi_xml_node::midi_xml_node(midi_xml* p_element) : kind_(ELEMENT), element_(p_element) {}

midi_xml_node::midi_xml_node(const char* p_text) : kind_(TEXT), text_(std::make_shared<std::string>(p_text)) {}

midi_xml_node::midi_xml_node(const std::string& p_text)
    : kind_(TEXT), text_(std::make_shared<std::string>(p_text)) {}

midi_xml::midi_xml(const std::string& p_name, const std::vector<midi_xml_attribute>& p_attributes,
                   const std::vector<midi_xml_node>& p_children)
    : name_(p_name), attributes_(p_attributes), children_(p_children) {}

// Takes over the buffers of all three arguments instead of copying them; the caller must not rely
// on their contents afterwards.
midi_xml::midi_xml(std::string&& p_name, std::vector<midi_xml_attribute>&& p_attributes,
                   std::vector<midi_xml_node>&& p_children)
    : name_(std::move(p_name)), attributes_(std::move(p_attributes)), children_(std::move(p_children)) {}

midi_xml::~midi_xml() = default;

namespace {

// Recurses once per nesting level: an element at indent 0 puts a child element at 2 and that
// child's text at 4.
void printElement(std::ostream& p_os, const midi_xml& p_e, int p_nIndent) {
  const std::string l_indent(p_nIndent > 0 ? p_nIndent : 0, ' ');
  p_os << l_indent << "<" << p_e.name_;
  for (const auto& l_a : p_e.attributes_) p_os << " " << l_a.name_ << "=\"" << l_a.value_ << "\"";
  if (p_e.children_.empty()) {
    p_os << "/>\n";
    return;
  }
  p_os << ">\n";
  for (const auto& l_c : p_e.children_) {
    // A node whose pointer is null prints nothing, but it still counts as a child, so its parent
    // gets separate start and end tags.
    if (l_c.kind_ == midi_xml_node::ELEMENT && l_c.element_) printElement(p_os, *l_c.element_, p_nIndent + 2);
    else if (l_c.kind_ == midi_xml_node::TEXT && l_c.text_)
      p_os << std::string(p_nIndent + 2, ' ') << *l_c.text_ << "\n";
  }
  p_os << l_indent << "</" << p_e.name_ << ">\n";
}

const char* const s_rule = "==================================";

}  // namespace

std::ostream& xml_print(std::ostream& p_os, const midi_xml& p_root) {
  p_os << s_rule << "\n";
  printElement(p_os, p_root, 0);
  p_os << s_rule << "\n";
  return p_os;
}

}  // namespace xml
}  // namespace zelkmc
