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

// A coloured net with every section of the CANDL text, which the CANDL writer and reader keep
// unchanged.
std::shared_ptr<zelkmc::andl::Net> SampleColouredNet();

// Writes the text to a fresh .andl file and reads it with the reader entry point.
std::shared_ptr<zelkmc::andl::Net> ReadAndlText(const std::string& p_text);

// What a read through the reader entry point gave: its result, the message of the library
// exception that ended it, what went to standard output and error, and the net as far as the
// read got.
struct ReadResult {
  bool ok = false;
  std::string error;
  std::string out;
  std::string err;
  std::string dump;
  std::shared_ptr<zelkmc::andl::Net> net;  // what the reader made
};

// Writes the text to a fresh file of that name and reads it with the reader entry point.
ReadResult ReadNetText(const std::string& p_text, const std::string& p_fileName);

}  // namespace zelk_test
