// Reads a net file of the library's formats into a net model, choosing the front end by the
// file name's ending.
#pragma once
#include <memory>
#include <string>

#include "zelk/andl/Builder.h"

namespace zelkmc {
namespace andl {

// Serves one read: a second read adds to the same net.
class reader {
 public:
  // ".andl", ".candl", ".pnml" or ".prism" (exact, case-sensitive) picks the front end, whose
  // result this is; any other ending gives false without opening anything. The front ends'
  // exceptions pass through.
  bool operator()(const std::string& p_fileName);
  // The same front ends reading into the caller's builder instead of the reader's own.
  static bool read(const std::string& p_fileName, builder& p_builder);
  // The net read; complete after a successful read.
  std::shared_ptr<Net> get() const;

 private:
  simple_net_builder m_builder;
};

}  // namespace andl
}  // namespace zelkmc
