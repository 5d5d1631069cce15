// The stream operators of the net model: ANDL text, with the coloured keywords and sections
// for the coloured net types.
#include <ostream>

#include "zelk/andl/Net.h"
#include "zelk/andl/NetPrinter.h"

namespace zelkmc {
namespace andl {

using detail::Dialect;
using detail::NetPrinter;

// A new printer is built on the caller's stream for this one call and destroyed at its end. The
// Stream dialect is chosen here and in each output method below, so all of them have to name the
// same dialect for an element to look alike alone and within its net.
void Net::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).net(*this); }

// Prints a single list under its title, for callers that want one section instead of the whole
// net. The template's body stands in this source file, so other sources cannot instantiate it
// themselves and depend on the explicit instantiations that follow.
template <class L>
void Net::writeElements(std::ostream& p_os, const L& p_list, const std::string& p_title) const {
  NetPrinter(p_os, Dialect::Stream).section(p_list, p_title);
}

// One instantiation per element type whose list may be written by other sources. A call with a
// further element type compiles against the declaration but fails to link until a line for it is
// added here.
template void Net::writeElements(std::ostream&, const OwnedList<Function>&, const std::string&) const;
template void Net::writeElements(std::ostream&, const OwnedList<Constant>&, const std::string&) const;
template void Net::writeElements(std::ostream&, const OwnedList<Colorset>&, const std::string&) const;
template void Net::writeElements(std::ostream&, const OwnedList<Variable>&, const std::string&) const;
template void Net::writeElements(std::ostream&, const OwnedList<Place>&, const std::string&) const;
template void Net::writeElements(std::ostream&, const OwnedList<Transition>&, const std::string&) const;
template void Net::writeElements(std::ostream&, const OwnedList<Coarse>&, const std::string&) const;

// Each element hands itself to the printer method of its own kind, so the layout is decided in
// NetPrinter and not in the model classes.
void Function::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).function(*this); }
void Constant::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).constant(*this); }
void Colorset::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).colorset(*this); }
void Variable::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).variable(*this); }
void ColorFunction::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).colorFunction(*this); }
void Place::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).place(*this); }
void Observer::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).observer(*this); }
void Transition::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).transition(*this); }
void Condition::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).condition(*this); }
void Update::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).update(*this); }
void Coarse::output(std::ostream& p_os) const { NetPrinter(p_os, Dialect::Stream).coarse(*this); }

namespace {
// Works for any type with a const output(std::ostream&), and returns the stream so that insertions
// can be chained.
template <class T>
std::ostream& print(std::ostream& p_os, const T& p_e) {
  p_e.output(p_os);
  return p_os;
}
}  // namespace

// The overloads differ in the element type alone. Inserting a Place runs through print and
// Place::output to NetPrinter::place; a new model class needs its output method and an overload
// here.
std::ostream& operator<<(std::ostream& p_os, const Net& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Function& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Constant& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Colorset& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Variable& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const ColorFunction& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Place& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Observer& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Transition& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Condition& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Update& p_e) { return print(p_os, p_e); }
std::ostream& operator<<(std::ostream& p_os, const Coarse& p_e) { return print(p_os, p_e); }

}  // namespace andl
}  // namespace zelkmc
