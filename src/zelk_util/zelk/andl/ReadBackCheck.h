// Checks that the printed text of an uncoloured net reads back as the same model: names must
// be identifiers, expressions must scan into the same tokens, kinds must survive the reader's
// defaults, and names must pass the reader's builder.
#pragma once
#include <string>
#include <vector>

#include "zelk/andl/AndlContext.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"

namespace zelkmc {
namespace andl {
namespace detail {

class ReadBackCheck {
 public:
  explicit ReadBackCheck(NetType p_type);
  ReadBackCheck(const ReadBackCheck&) = delete;
  ReadBackCheck& operator=(const ReadBackCheck&) = delete;

  NetType netType() const { return m_type; }

  // Each throws exc::WriteExc "<p_what> is not ...: <text>" when the text would not read back.
  void identifier(const char* p_what, const std::string& p_text);
  void expression(const char* p_what, const std::string& p_text);
  void netName(const std::string& p_text);
  void parameters(const std::string& p_text);
  // A constant's values as the writer prints them (one value, or a positional list).
  void constantValues(const std::vector<std::string>& p_values);

  // The reader's own name checks, refused as "<p_what> <its message>".
  void addPlace(const std::shared_ptr<Place>& p_place);
  void addTransition(const std::shared_ptr<Transition>& p_transition);
  void addCoarse(const std::shared_ptr<Coarse>& p_coarse);

 private:
  bool scan(const std::string& p_text);
  bool isExpression() const;
  // The scanned text starts with an identifier followed by "=", at the given token.
  bool namedItemAt(size_t p_index) const;

  NetType m_type;
  AndlContext m_ctx;
  AndlScanner m_scanner;
  std::vector<int> m_kinds;
  simple_net_builder m_names;
};

}  // namespace detail
}  // namespace andl
}  // namespace zelkmc
