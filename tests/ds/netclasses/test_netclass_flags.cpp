// The table of net-class capabilities: a row for every registered class and every class still
// to come, each flag read by the program somewhere, and the lookups the rules use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "TestPaths.h"
#include "kr_core/KR_CoreNetclasses.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

std::string ReadFile(const std::filesystem::path& p_cPath) {
  std::ifstream l_in(p_cPath, std::ios::binary);
  std::ostringstream l_out;
  l_out << l_in.rdbuf();
  return l_out.str();
}

// The classes still to come, each of which has its row already.
const char* const g_apchPlanned[] = {
    "Colored Petri Net",   "Colored Extended Petri Net", "Colored Stochastic Petri Net",
    "Colored Continuous Petri Net", "Colored Hybrid Petri Net", "Fault Tree",
    "Extended Fault Tree", "Freestyle Net", "MTBDD", "MTIDD", "Reachability Graph"};

}  // namespace

TEST(NetclassFlagTable, EveryRegisteredAndEveryPlannedClassHasARow) {
  ASSERT_FALSE(KR_NetclassMakers().empty());
  for (KR_NetclassMaker l_pfMake : KR_NetclassMakers()) {
    std::unique_ptr<KR_DS_Netclass> l_pcNetclass(l_pfMake());
    SCOPED_TRACE(l_pcNetclass->GetName().utf8_string());
    EXPECT_TRUE(KR_DS_NetclassTraits::HasRow(l_pcNetclass->GetName()));
  }
  for (const char* l_pchName : g_apchPlanned) {
    SCOPED_TRACE(l_pchName);
    EXPECT_TRUE(KR_DS_NetclassTraits::HasRow(wxString::FromUTF8(l_pchName)));
  }
  EXPECT_FALSE(KR_DS_NetclassTraits::HasRow(wxT("No Such Net")));
}

// A flag nobody reads is a capability that does nothing: each member of the flags, or the
// accessor of the headers that reads it, is named in the program outside the table's own files.
TEST(NetclassFlagTable, EveryFlagIsReadByTheProgram) {
  namespace fs = std::filesystem;
  const fs::path l_cSrc = fs::path(korvel_test::SourceDir()) / "src";
  std::string l_sHeaders;
  for (const char* l_pchHeader : {"KR_DS_NetclassFlags.h", "KR_DS_NetclassTraits.h"}) {
    const fs::path l_cHeader = l_cSrc / "kr_ds/netclasses" / l_pchHeader;
    const std::string l_sHeader = ReadFile(l_cHeader);
    ASSERT_FALSE(l_sHeader.empty()) << l_cHeader;
    l_sHeaders += l_sHeader;
  }
  // Members and the inline accessors that read them.
  std::map<std::string, std::set<std::string>> l_mReaders;
  const std::regex l_cMember(R"((?:bool|unsigned) (m_[bn][A-Za-z]+) = )");
  for (std::sregex_iterator l_it(l_sHeaders.begin(), l_sHeaders.end(), l_cMember), l_end;
       l_it != l_end; ++l_it)
    l_mReaders[(*l_it)[1]].insert((*l_it)[1]);
  ASSERT_GE(l_mReaders.size(), 20u);
  const std::regex l_cAccessor(R"(bool (\w+)\([^)]*\) const \{([^}]*)\})");
  for (std::sregex_iterator l_it(l_sHeaders.begin(), l_sHeaders.end(), l_cAccessor), l_end;
       l_it != l_end; ++l_it)
    for (auto& l_rMember : l_mReaders)
      if ((*l_it)[2].str().find(l_rMember.first) != std::string::npos)
        l_rMember.second.insert((*l_it)[1].str() + "(");
  std::string l_sProgram;
  for (const auto& l_rEntry : fs::recursive_directory_iterator(l_cSrc)) {
    const fs::path& l_cPath = l_rEntry.path();
    if (!l_rEntry.is_regular_file() || l_cPath.stem() == "KR_DS_NetclassFlags" ||
        l_cPath.stem() == "KR_DS_NetclassTraits")
      continue;
    if (l_cPath.extension() == ".cpp" || l_cPath.extension() == ".h") l_sProgram += ReadFile(l_cPath);
  }
  for (const auto& l_rMember : l_mReaders) {
    bool l_bRead = false;
    for (const std::string& l_sReader : l_rMember.second)
      l_bRead = l_bRead || l_sProgram.find(l_sReader) != std::string::npos;
    EXPECT_TRUE(l_bRead) << l_rMember.first << " is read nowhere in the program";
  }
}

// Rules that have always compared class names ignoring case find the same row for any
// spelling; the exact lookup finds the spelling of the row only.
TEST(NetclassFlagTable, LookupIgnoringCaseFindsTheRowForEverySpelling) {
  for (const wxString& l_sName : {wxString(wxT("Colored Continuous Petri Net")),
                                  wxString(wxT("colored continuous petri net")),
                                  wxString(wxT("COLORED CONTINUOUS PETRI NET"))}) {
    SCOPED_TRACE(l_sName.utf8_string());
    const KR_DS_NetclassTraits l_cFlags = KR_DS_NetclassTraits::ForNameIgnoringCase(l_sName);
    EXPECT_TRUE(l_cFlags.m_bColored);
    EXPECT_TRUE(l_cFlags.m_bLabelColours);
    EXPECT_TRUE(l_cFlags.Simulates(KR_DS_SIMULATION_CONTINUOUS));
    EXPECT_FALSE(l_cFlags.Simulates(KR_DS_SIMULATION_HYBRID | KR_DS_SIMULATION_STOCHASTIC));
  }
  EXPECT_FALSE(KR_DS_NetclassTraits::ForName(wxT("colored continuous petri net")).m_bColored);
  EXPECT_FALSE(KR_DS_NetclassTraits::ForNameIgnoringCase(wxT("Colored")).m_bColored);
  EXPECT_TRUE(KR_DS_NetclassTraits::ForName(wxT("Colored Stochastic Petri Net")).IsColouredStochastic());
  EXPECT_FALSE(KR_DS_NetclassTraits::ForName(wxT("Stochastic Petri Net")).IsColouredStochastic());
  EXPECT_FALSE(KR_DS_NetclassTraits::OfGraph(nullptr).m_bAnimation);
}

// Rules that once looked for "Colored" in the class's name read the colour flag instead: for
// every registered and every planned class the two give the same answer, by name and by graph.
TEST(NetclassFlagTable, ColourFlagAnswersAsTheNameDidForEveryClass) {
  std::set<wxString> l_vsNames;
  for (KR_NetclassMaker l_pfMake : KR_NetclassMakers())
    l_vsNames.insert(std::unique_ptr<KR_DS_Netclass>(l_pfMake())->GetName());
  for (const char* l_pchName : g_apchPlanned) l_vsNames.insert(wxString::FromUTF8(l_pchName));
  int l_nColoured = 0;
  for (const wxString& l_sName : l_vsNames) {
    SCOPED_TRACE(l_sName.utf8_string());
    const bool l_bByName = l_sName.Contains(wxT("Colored"));
    l_nColoured += l_bByName;
    EXPECT_EQ(KR_DS_NetclassFlags::ForName(l_sName).m_bColored, l_bByName);
    EXPECT_EQ(KR_DS_NetclassTraits::ForName(l_sName).m_bColored, l_bByName);
  }
  EXPECT_EQ(l_nColoured, 5);
  EXPECT_GT(l_vsNames.size(), 10u);
  EXPECT_FALSE(KR_DS_NetclassFlags::ForName(wxString()).m_bColored);
  EXPECT_FALSE(KR_DS_NetclassTraits::OfGraph(nullptr).m_bColored);
}
