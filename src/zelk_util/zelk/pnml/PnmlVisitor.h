// The visitors that walk a PNML element tree: every element gives a text (labels their text,
// sorts and terms their colour-set or colour-expression text), and the net's elements go to
// the builder on the way.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zelk/andl/Builder.h"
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
