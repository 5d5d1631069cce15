// Every registered net class builds into a fresh graph what its inventory file in
// tests/data/netclasses/ says: element classes, attributes, widgets, shapes, labels, animators
// and animation. A changed table shows as a line diff against the file;
// KORVEL_WRITE_GOLDEN=1 writes the files anew from the tables instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "DialogAnswers.h"
#include "NetclassInventory.h"
#include "TestPaths.h"
#include "TextDiff.h"
#include "kr_core/KR_CoreNetclasses.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace {

// "Extended Petri Net" -> tests/data/netclasses/extended-petri-net.inv
std::string InventoryFile(const wxString& p_sNetclass) {
  std::string l_sName(p_sNetclass.Lower().utf8_str());
  for (char& l_c : l_sName)
    if (l_c == ' ') l_c = '-';
  return korvel_test::SourceDir() + "/tests/data/netclasses/" + l_sName + ".inv";
}

std::string ReadFile(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  std::ostringstream l_out;
  l_out << l_in.rdbuf();
  return l_out.str();
}

bool WriteGolden() {
  const char* l_pchWrite = std::getenv("KORVEL_WRITE_GOLDEN");
  return l_pchWrite && std::string(l_pchWrite) == "1";
}

class NetclassInventoryFile : public ::testing::TestWithParam<size_t> {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { korvel_test::TakeShownDialogs(); }
};

}  // namespace

TEST_P(NetclassInventoryFile, NewGraphHoldsTheInventoryOfItsFile) {
  std::unique_ptr<KR_DS_Netclass> l_pcNetclass(KR_NetclassMakers().at(GetParam())());
  const std::string l_sPath = InventoryFile(l_pcNetclass->GetName());
  SCOPED_TRACE(l_sPath);
  KR_DS_Graph l_cGraph(l_pcNetclass.get());
  std::string l_sDump = ds_test::NetclassInventory(&l_cGraph);
  // The "General" object's creation stamp is the time of making: a date, masked in the file.
  std::smatch l_match;
  const std::regex l_cStamp(R"x("Created" KR_DS_TextAttribute "([^"]*)")x");
  if (std::regex_search(l_sDump, l_match, l_cStamp)) {
    EXPECT_TRUE(std::regex_match(l_match[1].str(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << l_match[1];
    l_sDump.replace(l_match.position(1), l_match.length(1), "<stamp>");
  }
  if (WriteGolden()) {
    std::ofstream l_out(l_sPath, std::ios::binary | std::ios::trunc);
    l_out << l_sDump;
    ASSERT_TRUE(l_out.good()) << "cannot write " << l_sPath;
    return;
  }
  const std::string l_sFile = ReadFile(l_sPath);
  ASSERT_FALSE(l_sFile.empty()) << "no inventory file; KORVEL_WRITE_GOLDEN=1 writes it";
  EXPECT_TRUE(l_sFile == l_sDump) << "the class's tables differ from its file (- file, + tables):\n"
                                  << ds_test::TextDiff(l_sFile, l_sDump);
}

INSTANTIATE_TEST_SUITE_P(Registered, NetclassInventoryFile,
                         ::testing::Range<size_t>(0, KR_NetclassMakers().size()));

// The line diff the failures show: changes with their context, unchanged stretches elided.
TEST(NetclassInventoryDiff, ShowsChangedLinesWithContext) {
  const std::string l_sFile = "a\nb\nc\nd\ne\nf\ng\nh\n";
  const std::string l_sNow = "a\nb\nc\nD\ne\nf\ng\nh\ni\n";
  EXPECT_EQ("  b\n  c\n- d\n+ D\n  e\n  f\n  g\n  h\n+ i\n", ds_test::TextDiff(l_sFile, l_sNow));
  EXPECT_EQ("- x\n  1\n  2\n...\n  4\n  5\n+ y\n", ds_test::TextDiff("x\n1\n2\n3\n4\n5\n", "1\n2\n3\n4\n5\ny\n"));
  EXPECT_EQ("", ds_test::TextDiff("same\n", "same\n"));
}
