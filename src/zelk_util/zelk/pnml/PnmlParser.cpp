/*
 * Joins the XML reader to a NetStream, which sees the elements while the file is being read;
 * finish() then completes the net from what was held back or kept in the tree. The reading state
 * lives for one call, so successive calls share only the builder.
 */
#include "zelk/pnml/PnmlParser.h"

#include <exception>
#include <iostream>

#include "zelk/auxi/Convert.h"
#include "zelk/misc/Exception.h"
#include "zelk/pnml/PnmlVisitor.h"
#include "zelk/xml/XmlParser.h"

namespace zelkmc {
namespace pnml {

namespace {

// Cuts the tail first, then the front. The second search cannot fail, because a character other
// than white space is known to exist by then.
std::string trim(const std::string& p_s) {
  static const char* const s_space = " \t\n\v\f\r";
  const size_t l_last = p_s.find_last_not_of(s_space);
  if (l_last == std::string::npos) return std::string();
  return p_s.substr(0, l_last + 1).substr(p_s.find_first_not_of(s_space));
}

}  // namespace

// An absent attribute and an empty one look the same to the caller.
std::string getAttrValue(const std::vector<xml::midi_xml_attribute>& p_attributes, const std::string& p_name) {
  for (const xml::midi_xml_attribute& l_a : p_attributes)
    if (l_a.name_ == p_name) return trim(l_a.value_);
  return std::string();
}

parser::parser(andl::builder& p_builder) : m_builder(p_builder) {}

parser::~parser() = default;

bool parser::parse(const std::string& p_fileName) {
  detail::ReadState l_state(m_builder);
  // The stream works on the state, so the state is declared first and destroyed last.
  detail::NetStream l_stream(l_state);
  xml::xml_parser l_xml;
  // Stands before the try block, so errors of the XML reader leave without the message written
  // below.
  l_xml.parse(p_fileName, &l_stream);
  std::cout << "parse successfull\n";
  try {
    l_stream.finish(l_xml.get());
    std::cout << "net created successfully\n";
    return true;
  } catch (const std::exception& l_e) {
    std::cerr << "An error accoured: " << l_e.what() << "\n\n";
    throw;
  } catch (...) {
    std::cerr << "An unexpected error occured\n\n";
    throw;
  }
}

}  // namespace pnml
}  // namespace zelkmc
