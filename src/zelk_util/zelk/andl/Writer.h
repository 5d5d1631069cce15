// Writes a net as ANDL text to a named file or to a stream.
#pragma once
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

}  // namespace andl
}  // namespace zelkmc
