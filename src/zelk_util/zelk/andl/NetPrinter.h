// Prints a net model as text. One printer serves both the ANDL writer and the model's stream
// operators; they differ only where their texts differ. For an uncoloured net every record is
// also checked to read back unchanged through the ANDL reader, so that no text is written that
// the reader refuses or reads differently.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "zelk/andl/Net.h"

namespace zelkmc {
namespace andl {
namespace detail {

class ReadBackCheck;

enum class Dialect {
  // The ANDL writer: uncoloured net types only, no guards and no colour parts, the update
  // operator taken from the update's type.
  Andl,
  // The stream operators: the coloured keywords, guards and colour sections as well, the
  // update operator taken from its character.
  Stream,
  // The CANDL writer: coloured net types only, colour-set kinds, braced condition and update
  // values, the update operator taken from the update's type.
  Candl
};

class NetPrinter {
 public:
  NetPrinter(std::ostream& p_os, Dialect p_dialect);
  ~NetPrinter();
  NetPrinter(const NetPrinter&) = delete;
  NetPrinter& operator=(const NetPrinter&) = delete;

  // Throws exc::WriteExc at the first record that cannot be written; what was printed stays.
  void net(const Net& p_net);
  // One section with its group headers, without the checks that need the whole net.
  template <class T>
  void section(const OwnedList<T>& p_list, const std::string& p_title);

  void function(const Function& p_e);
  void constant(const Constant& p_e);
  void colorset(const Colorset& p_e);
  void variable(const Variable& p_e);
  void colorFunction(const ColorFunction& p_e);
  // The shared forms let the read-back check run the reader's name checks.
  void place(const Place& p_e, const std::shared_ptr<Place>* p_shared = nullptr);
  void observer(const Observer& p_e);
  void transition(const Transition& p_e, const std::shared_ptr<Transition>* p_shared = nullptr);
  void condition(const Condition& p_e);
  void update(const Update& p_e);
  void coarse(const Coarse& p_e, const std::shared_ptr<Coarse>* p_shared = nullptr);

 private:
  template <class T, class Entry>
  void section(const OwnedList<T>& p_list, const std::string& p_title, Entry p_entry);
  // The group header of an entry, "" for none; checks a constant's group for the reader.
  template <class T>
  std::string header(const T& p_e);
  std::string header(const Constant& p_e);
  void entry(const Function& p_e) { function(p_e); }
  void entry(const Constant& p_e) { constant(p_e); }
  void entry(const Colorset& p_e) { colorset(p_e); }
  void entry(const Variable& p_e) { variable(p_e); }
  void entry(const ColorFunction& p_e) { colorFunction(p_e); }
  void entry(const Place& p_e) { place(p_e); }
  void entry(const Observer& p_e) { observer(p_e); }
  void entry(const Transition& p_e) { transition(p_e); }
  void entry(const Coarse& p_e) { coarse(p_e); }
  // The present entries separated by " & ".
  template <class T, class Print>
  void joined(const OwnedList<T>& p_list, Print p_print);
  void values(const std::vector<std::string>& p_values);

  std::ostream& m_os;
  Dialect m_dialect;
  std::unique_ptr<ReadBackCheck> m_check;  // while printing an uncoloured net
  std::string m_sHeader;                   // the group header in force in the current section
};

}  // namespace detail
}  // namespace andl
}  // namespace zelkmc
