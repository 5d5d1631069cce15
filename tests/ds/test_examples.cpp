// The example nets of examples/: each file is what the writer makes of its builder, and each
// reads back into a graph that writes the same text again, shown on a canvas or not.
// KORVEL_WRITE_EXAMPLES=1 makes the builder test write the files instead of comparing them.
#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>

#include "ClassListing.h"
#include "DsFixtures.h"
#include "ExampleNets.h"
#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"
#include "kr_ds/netclasses/KR_DS_FaultTree.h"
#include "kr_ds/netclasses/KR_DS_Freestyle.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/netclasses/KR_DS_MTBDD.h"
#include "kr_ds/netclasses/KR_DS_MTIDD.h"
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"
#include "kr_ds/netclasses/KR_DS_MusicPed.h"
#include "kr_ds/netclasses/KR_DS_ReachabilityGraph.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"

namespace {

std::string ExamplesDir() { return korvel_test::SourceDir() + "/examples"; }

// The net classes with example nets, each owning the files of its extension.
struct ExampleClasses {
  KR_DS_SimplePed m_cPetri;
  KR_DS_ExtPT m_cExtended;
  KR_DS_TimePT m_cTime;
  KR_DS_ModuloNets m_cModulo;
  KR_DS_MusicPed m_cMusic;
  KR_DS_EventSPN m_cStochastic;
  KR_DS_ContinuousPed m_cContinuous;
  KR_DS_HybridPN m_cHybrid;
  KR_DS_ColPT m_cColoured;
  KR_DS_ColExtPT m_cColouredExtended;
  KR_DS_ColCPN m_cColouredContinuous;
  KR_DS_ColHPN m_cColouredHybrid;
  KR_DS_ColSPN m_cColouredStochastic;
  KR_DS_MTBDD m_cBinaryDiagram;
  KR_DS_MTIDD m_cIntervalDiagram;
  KR_DS_ReachabilityGraph m_cReachability;
  KR_DS_Freestyle m_cFreestyle;
  KR_DS_FaultTree m_cFaultTree;
  KR_DS_ExtendedFaultTree m_cExtendedFaultTree;
  std::vector<KR_DS_Netclass*> All() {
    return {&m_cPetri,        &m_cExtended,         &m_cTime,
            &m_cModulo,       &m_cMusic,            &m_cStochastic,
            &m_cContinuous,   &m_cHybrid,           &m_cColoured,
            &m_cColouredExtended, &m_cColouredContinuous, &m_cColouredHybrid,
            &m_cColouredStochastic,
            &m_cBinaryDiagram, &m_cIntervalDiagram, &m_cReachability, &m_cFreestyle,
            &m_cFaultTree,    &m_cExtendedFaultTree};
  }
};

// The files in examples/ of the net class's extension, or of every class's when none is given.
std::vector<std::string> ExampleFiles(KR_DS_Netclass* p_pcNetclass) {
  std::vector<std::string> l_vFiles;
  // Folders beside the nets hold what they use (the music net's notes).
  for (const auto& l_rEntry : std::filesystem::directory_iterator(ExamplesDir()))
    if (l_rEntry.is_regular_file() && (!p_pcNetclass || l_rEntry.path().extension().string() ==
                             "." + std::string(p_pcNetclass->GetExtension().utf8_str())))
      l_vFiles.push_back(l_rEntry.path().string());
  std::sort(l_vFiles.begin(), l_vFiles.end());
  return l_vFiles;
}

using ds_test::WriteText;

// Ids come from a process-wide counter, so a net built again has the same ids shifted by one
// amount: they are written relative to the smallest.
std::string RelativeIds(const std::string& p_sText) {
  std::regex l_cId(R"x(( (?:id|source|target|grparent)=")(\d+)")x");
  long long l_nMin = -1;
  for (auto l_it = std::sregex_iterator(p_sText.begin(), p_sText.end(), l_cId);
       l_it != std::sregex_iterator(); ++l_it) {
    long long l_nId = std::stoll((*l_it)[2].str());
    if (l_nMin < 0 || l_nId < l_nMin) l_nMin = l_nId;
  }
  std::string l_sOut;
  size_t l_nLast = 0;
  for (auto l_it = std::sregex_iterator(p_sText.begin(), p_sText.end(), l_cId);
       l_it != std::sregex_iterator(); ++l_it) {
    const std::smatch& l_match = *l_it;
    l_sOut += p_sText.substr(l_nLast, l_match.position(0) - l_nLast);
    l_sOut += l_match[1].str() + "#" + std::to_string(std::stoll(l_match[2].str()) - l_nMin) + "\"";
    l_nLast = l_match.position(0) + l_match.length(0);
  }
  return l_sOut + p_sText.substr(l_nLast);
}

}  // namespace

TEST(ExampleNets, FilesAreWhatTheWriterMakesOfTheirBuilders) {
  ExampleClasses l_cClasses;
  const bool l_bWrite = std::getenv("KORVEL_WRITE_EXAMPLES") != nullptr;
  std::set<std::string> l_sBuilt;
  for (KR_DS_Netclass* l_pcNetclass : l_cClasses.All()) {
    SCOPED_TRACE(std::string(l_pcNetclass->GetName().utf8_str()));
    std::vector<ds_test::ExampleNet> l_vNets = ds_test::BuildExampleNets(l_pcNetclass);
    EXPECT_FALSE(l_vNets.empty()) << "every class has an example";
    for (ds_test::ExampleNet& l_rNet : l_vNets) {
      SCOPED_TRACE(l_rNet.m_sFile);
      const std::string l_sPath = ExamplesDir() + "/" + l_rNet.m_sFile;
      l_sBuilt.insert(l_sPath);
      const std::string l_sText = WriteText(l_rNet.m_pcGraph.get());
      if (l_bWrite) korvel_test::WriteFile(l_sPath, l_sText);
      EXPECT_EQ(RelativeIds(l_sText), RelativeIds(korvel_test::ReadFile(l_sPath)));
    }
  }
  // No file without its builder.
  const std::vector<std::string> l_vFiles = ExampleFiles(nullptr);
  EXPECT_EQ(l_sBuilt, std::set<std::string>(l_vFiles.begin(), l_vFiles.end()));
}

// Shown on a canvas too: labels that size their element (the name in the description box) must
// find the size the file holds, or a net saved after being opened differs from its file.
TEST(ExampleNets, EveryFileReadsBackAndWritesTheSameTextShownOrNot) {
  ExampleClasses l_cClasses;
  for (bool l_bShown : {false, true}) {
    SCOPED_TRACE(l_bShown ? "shown" : "not shown");
    for (KR_DS_Netclass* l_pcNetclass : l_cClasses.All()) {
      const std::vector<std::string> l_vFiles = ExampleFiles(l_pcNetclass);
      ASSERT_FALSE(l_vFiles.empty());
      for (const std::string& l_sPath : l_vFiles) {
        SCOPED_TRACE(l_sPath);
        KR_DS_Graph l_cGraph(l_pcNetclass);
        KR_XmlReader l_cReader;
        ASSERT_TRUE(l_cReader.Read(&l_cGraph, wxString::FromUTF8(l_sPath)))
            << l_cReader.GetLastError();
        EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
        std::unique_ptr<ds_test::CanvasFixture> l_pcCanvas;
        if (l_bShown) {
          l_pcCanvas = std::make_unique<ds_test::CanvasFixture>(1);
          ASSERT_TRUE(l_cGraph.ShowOnCanvas(l_pcCanvas->Canvas(), true));
        }
        const std::string l_sExpected = korvel_test::ReadFile(l_sPath);
        EXPECT_EQ(l_sExpected, WriteText(&l_cGraph));
      }
    }
  }
}
