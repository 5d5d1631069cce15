// Test helpers for the net model: a complete, readable dump of a net (for equality checks with
// useful diffs) and reading an ANDL text through a real file.
#pragma once
#include <memory>
#include <string>

#include "zelk/andl/Net.h"

namespace zelk_test {

// Every field of every record, one record per line; absent lists and empty lists look alike,
// as every consumer treats them alike.
std::string DumpNet(const zelkmc::andl::Net& p_net);

// Writes the text to a fresh .andl file and reads it with the reader entry point.
std::shared_ptr<zelkmc::andl::Net> ReadAndlText(const std::string& p_text);

}  // namespace zelk_test
