// Writes a net as ANDL text to a named file or to a stream.
#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "zelk/andl/Net.h"

namespace zelkmc {
namespace andl {

class writer {
 public:
  explicit writer(std::shared_ptr<const Net> p_net);

  // False without a net. A file that cannot be written gets "Error opening file <name>" on
  // standard output and false; the text goes to a temporary file that replaces the named one
  // only when complete, so a failed write leaves the named file as it was.
  bool operator()(const std::string& p_fileName);
  // False without a net or when the stream fails. A record that cannot be written stops the
  // output with exc::WriteExc, whose text also goes to standard error; what was written stays.
  bool operator()(std::ostream& p_os);

 private:
  std::shared_ptr<const Net> m_net;
};

// Prints an uncoloured net (types pn to tpn) as ANDL text that the ANDL reader reads back as
// the same model; throws exc::WriteExc at the first record for which that is not possible.
std::ostream& write(std::ostream& p_os, const Net& p_net);

namespace detail {

enum class Dialect;

// Runs the stream writer on a temporary file that replaces the named one only when complete.
// A file that cannot be opened gets "Error opening file <name>" on standard output and false;
// a failed write or replacement "Error writing file <name>" and false, the named file as it was.
bool writeFile(const std::string& p_fileName, const std::function<bool(std::ostream&)>& p_write);
// Prints the net in the dialect; the exception that stops it also goes to standard error.
bool writeStream(std::ostream& p_os, const Net& p_net, Dialect p_dialect);

}  // namespace detail

}  // namespace andl
}  // namespace zelkmc
