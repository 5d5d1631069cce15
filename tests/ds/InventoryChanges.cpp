/*
 * Dumps both graphs as text, cuts each dump into blocks and matches the blocks by their header up
 * to the first quoted name. The result follows the first graph's order, and a class found only in
 * the base leaves no line.
 */
#include "InventoryChanges.h"

#include <map>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

#include "NetclassInventory.h"

namespace ds_test {
namespace {

// (first line, whole text) of each block; a block starts at a line without indent.
std::vector<std::pair<std::string, std::string>> Blocks(KR_DS_Graph* p_pcGraph) {
  // The group keeps the text up to the opening quote; the replacement adds the closing one.
  static const std::regex s_cStamp(R"x(("Created" KR_DS_TextAttribute ")[^"]*")x");
  std::istringstream l_in(std::regex_replace(NetclassInventory(p_pcGraph), s_cStamp, "$1<stamp>\""));
  std::vector<std::pair<std::string, std::string>> l_vBlocks;
  std::string l_sLine;
  while (std::getline(l_in, l_sLine)) {
    if (l_sLine.empty()) continue;
    // An indented first line also opens a block, since back() needs a non-empty vector.
    if (l_sLine[0] != ' ' || l_vBlocks.empty()) l_vBlocks.push_back({l_sLine, std::string()});
    l_vBlocks.back().second += l_sLine + "\n";
  }
  return l_vBlocks;
}

// "node "Place"" of "node "Place" display ...".
std::string ClassKey(const std::string& p_sHeader) {
  size_t l_nQuote = p_sHeader.find('"');
  size_t l_nEnd = l_nQuote == std::string::npos ? l_nQuote : p_sHeader.find('"', l_nQuote + 1);
  return l_nEnd == std::string::npos ? p_sHeader : p_sHeader.substr(0, l_nEnd + 1);
}

}  // namespace

std::string InventoryChanges(KR_DS_Graph* p_pcGraph, KR_DS_Graph* p_pcBase) {
  std::map<std::string, std::string> l_mBase;
  for (const auto& l_rBlock : Blocks(p_pcBase)) l_mBase[ClassKey(l_rBlock.first)] = l_rBlock.second;
  std::string l_sOut;
  for (const auto& l_rBlock : Blocks(p_pcGraph)) {
    const std::string l_sKey = ClassKey(l_rBlock.first);
    auto l_it = l_mBase.find(l_sKey);
    // Graph and animation blocks are written in full even when equal to the base's.
    const bool l_bClass = l_sKey.rfind("graph", 0) != 0 && l_sKey.rfind("animation", 0) != 0;
    if (l_bClass && l_it != l_mBase.end() && l_it->second == l_rBlock.second)
      l_sOut += l_sKey + " unchanged\n";
    else
      l_sOut += l_rBlock.second;
  }
  return l_sOut;
}

}  // namespace ds_test
