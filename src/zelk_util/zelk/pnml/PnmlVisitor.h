// The visitors that walk a PNML element tree: every element gives a text (labels their text,
// sorts and terms their colour-set or colour-expression text), and the net's elements go to
// the builder on the way.
#pragma once
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zelk/andl/Builder.h"
#include "zelk/xml/XmlContext.h"
#include "zelk/xml/XmlTree.h"

namespace zelkmc {
namespace pnml {
namespace detail {

// What one read knows so far; each read has its own.
struct ReadState {
  explicit ReadState(andl::builder& p_builder) : builder(p_builder) {}
  andl::builder& builder;
  bool colored = false;  // the net is high-level
  std::map<std::string, std::shared_ptr<andl::Transition>> lookupTrans;
  std::set<std::string> places;
  std::map<std::string, std::string> references;  // reference node to the node it stands for
  int structureDepth = 0;                          // inside sort, term or declaration structure
  std::map<std::string, std::string> partitionElements;  // element id to its constants joined by "++"
};

// Reads a place/transition net while the XML reader goes through the file: each place,
// transition and reference goes to the builder as its element ends, and an arc as soon as its
// nodes are known (the others, and the tool-specific parts, once the whole file is read); none
// of them is kept in the tree. A high-level net, whose declarations come first, is read from
// the tree once the whole file is read.
class NetStream : public xml::detail::XmlHandler {
 public:
  explicit NetStream(ReadState& p_state);
  ~NetStream() override;
  void open(const std::vector<std::string>& p_path, const std::string& p_name,
            const std::vector<xml::midi_xml_attribute>& p_attributes) override;
  bool take(const std::vector<std::string>& p_path, std::unique_ptr<xml::midi_xml>& p_element) override;
  bool keepsText(const std::vector<std::string>& p_path) override;
  // After the whole file was read: refuses a file whose root is not "pnml" or that holds no
  // net or several, passes on the first failure of the reading, and reads what waited.
  void finish(const xml::midi_xml* p_root);

 private:
  struct LaterArc {
    std::string source, target, inscription;
  };
  // Inside the first net; and there directly in the net or in its pages.
  bool inFirstNet(const std::vector<std::string>& p_path) const;
  bool isContainer(const std::vector<std::string>& p_path) const;

  ReadState& m_state;
  std::string m_rootName;
  bool m_root = false;
  int m_nets = 0;
  bool m_colored = false;
  bool m_streaming = false;
  std::exception_ptr m_failure;
  std::vector<LaterArc> m_laterArcs;
  std::vector<std::unique_ptr<xml::midi_xml>> m_tools;
};

}  // namespace detail

// Visits an element, dispatching on its name. The filter is kept for the element's own passes
// over its children; it is not owned.
class midi_xml_visitor {
 public:
  midi_xml_visitor(detail::ReadState* p_state, const std::string* p_filter);
  std::string operator()(const xml::midi_xml& p_element) const;

 private:
  detail::ReadState* m_state;
  const std::string* m_filter;
};

// Visits a child: a text gives its trimmed text whatever the filter; an element gives "" when
// the filter is set and names another element, and its visit otherwise.
class midi_xml_node_visitor {
 public:
  midi_xml_node_visitor(detail::ReadState* p_state, const std::string* p_filter);
  std::string operator()(const xml::midi_xml_node& p_node) const;

 private:
  detail::ReadState* m_state;
  const std::string* m_filter;
};

namespace detail {

using Rule = std::string (*)(ReadState&, const xml::midi_xml&);

// The children visited with the filter ("" for none), joined by the separator. Texts that are
// only white space are layout and take no part.
std::string children(ReadState& p_state, const xml::midi_xml& p_e, const std::string& p_filter,
                     const std::string& p_separator = std::string());
// The element children in document order.
std::vector<const xml::midi_xml*> elements(const xml::midi_xml& p_e);
// One element visited as a child with the filter.
std::string visitChild(ReadState& p_state, const xml::midi_xml& p_child, const std::string& p_filter);
std::string attribute(const xml::midi_xml& p_e, const std::string& p_name);
// The attribute made into an identifier, as every id and reference is.
std::string normalized(const xml::midi_xml& p_e, const std::string& p_name);

// The rules of the sort, term and declaration elements.
void addTermRules(std::map<std::string, Rule>& p_rules);

}  // namespace detail
}  // namespace pnml
}  // namespace zelkmc
