/*
 * Opens the named file, runs one parse over a fresh XmlContext and moves the finished root into
 * the parser only on success, so get() still returns the earlier tree after a throw. Failures
 * while reading are rethrown as exc::ParseExc with the file name and the line reached.
 */
#include "zelk/xml/XmlParser.h"

#include <cstdio>
#include <exception>

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/PlainFile.h"
#include "zelk/misc/Exception.h"
#include "zelk/xml/XmlContext.h"

namespace zelkmc {
namespace xml {

void xml_parser::parse(const std::string& p_fileName) { parse(p_fileName, nullptr); }

void xml_parser::parse(const std::string& p_fileName, detail::XmlHandler* p_handler) {
  // Never waiting on a pipe or a device put where a file should be.
  std::string l_kind;
  std::unique_ptr<FILE, int (*)(FILE*)> l_file(aux::openPlainStream(p_fileName, &l_kind), &std::fclose);
  if (!l_file)
    throw exc::Exc(ZELK_FILELINE, "Could not open file " + p_fileName + (l_kind.empty() ? "" : ": it is " + l_kind));
  detail::XmlContext l_ctx;
  l_ctx.m_pHandler = p_handler;
  // Captures by reference, so a catch block reports the line the scan had reached, not the 1 it
  // starts from.
  const auto l_prefix = [&] { return "In file " + p_fileName + " in line " + aux::toString(l_ctx.m_nLine) + " ! "; };
  try {
    detail::parseXml(l_file.get(), l_ctx);
  } catch (const exc::Exc& l_e) {
    l_file.reset();
    throw exc::ParseExc(ZELK_FILELINE, l_prefix() + l_e.getMsg() + "\n");
  } catch (const std::exception& l_e) {
    l_file.reset();
    throw exc::ParseExc(ZELK_FILELINE, l_prefix() + l_e.what() + "\n");
  }
  // Pointers from an earlier get() dangle from here on, unless a copy of the parser still shares
  // the old tree.
  m_root = std::move(l_ctx.m_root);
}

midi_xml* xml_parser::get() const { return m_root.get(); }

}  // namespace xml
}  // namespace zelkmc
