// Writes a coloured net as CANDL text to a named file or to a stream.
#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "zelk/andl/Net.h"

namespace zelkmc {
namespace candl {

class writer {
 public:
  explicit writer(std::shared_ptr<const andl::Net> p_net);

  // False without a net, and then no file is made. A file that cannot be written gets "Error
  // opening file <name>" (or "Error writing file <name>") on standard output and false; the text
  // goes to a temporary file that replaces the named one only when complete.
  bool operator()(const std::string& p_fileName);
  // False without a net or when the stream fails. A net that is not coloured or a record that
  // cannot be written stops the output with exc::WriteExc, whose text also goes to standard
  // error; what was written stays.
  bool operator()(std::ostream& p_os);

 private:
  std::shared_ptr<const andl::Net> m_net;
};

}  // namespace candl
}  // namespace zelkmc
