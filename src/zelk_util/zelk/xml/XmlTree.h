// The element tree of an XML document: elements with their attributes and children in
// document order, a child being a nested element or a piece of text.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace zelkmc {
namespace xml {

struct midi_xml;

struct midi_xml_attribute {
  midi_xml_attribute(const std::string& p_name, const std::string& p_value);
  std::string name_;
  std::string value_;
};

// A start tag as the reader collects it.
struct midi_xml_element {
  midi_xml_element(const std::string& p_name, const std::vector<midi_xml_attribute>& p_attributes);
  std::string name_;
  std::vector<midi_xml_attribute> attributes_;
};

// One child of an element; copies share the element or text.
struct midi_xml_node {
  enum { ELEMENT = 0, TEXT = 1 };
  // Takes ownership of the element (deleted as well if taking it fails).
  explicit midi_xml_node(midi_xml* p_element);
  // Copies the text.
  explicit midi_xml_node(const char* p_text);
  explicit midi_xml_node(const std::string& p_text);
  int kind_;
  std::shared_ptr<midi_xml> element_;  // empty for a text
  std::shared_ptr<std::string> text_;  // empty for an element
};

struct midi_xml {
  midi_xml(const std::string& p_name, const std::vector<midi_xml_attribute>& p_attributes,
           const std::vector<midi_xml_node>& p_children);
  midi_xml(std::string&& p_name, std::vector<midi_xml_attribute>&& p_attributes,
           std::vector<midi_xml_node>&& p_children);
  ~midi_xml();
  std::string name_;
  std::vector<midi_xml_attribute> attributes_;
  std::vector<midi_xml_node> children_;
};

// Writes the tree indented by two blanks per level between two lines of "=", for debugging;
// nothing is escaped.
std::ostream& xml_print(std::ostream& p_os, const midi_xml& p_root);

}  // namespace xml
}  // namespace zelkmc
