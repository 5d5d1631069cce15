// Stochastic nets and the native file: the simulation objects a file holds are kept on open and
// not made a second time; a file without them gets fresh ones.
#include <gtest/gtest.h>

#include <memory>

#include "../ExampleNets.h"
#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"

namespace {

// The net read from the file, opened as a document opens it: the reader fills the graph, then
// the net class adds the initial objects the file did not hold.
std::unique_ptr<KR_DS_Graph> Open(KR_DS_Netclass* p_pcNetclass, const std::string& p_sPath) {
  auto l_pcGraph = std::make_unique<KR_DS_Graph>(p_pcNetclass);
  KR_XmlReader l_cReader;
  EXPECT_TRUE(l_cReader.Read(l_pcGraph.get(), wxString::FromUTF8(p_sPath)))
      << l_cReader.GetLastError();
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  p_pcNetclass->CreateInitialElements(l_pcGraph.get());
  return l_pcGraph;
}

size_t Count(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  return p_pcGraph->GetMetadataclass(p_sClass)->GetElements()->size();
}

KR_DS_Attribute* Setting(KR_DS_Graph* p_pcGraph, const wxString& p_sName) {
  return p_pcGraph->GetMetadataclass(KR_DS_META_SIMPROPERTIES)->GetElements()->front()
      ->GetAttribute(p_sName);
}

class StochasticNetFile : public ::testing::Test {
 protected:
  // The example net, as its builder makes it.
  std::unique_ptr<KR_DS_Graph> Example() {
    std::vector<ds_test::ExampleNet> l_vNets = ds_test::BuildExampleNets(&m_cNetclass);
    EXPECT_EQ(1u, l_vNets.size());
    return l_vNets.empty() ? nullptr : std::move(l_vNets.front().m_pcGraph);
  }
  std::string Save(KR_DS_Graph* p_pcGraph, const std::string& p_sName) {
    const std::string l_sPath = m_cDir.file(p_sName);
    KR_XmlWriter l_cWriter;
    EXPECT_TRUE(l_cWriter.Write(p_pcGraph, wxString::FromUTF8(l_sPath)))
        << l_cWriter.GetLastError();
    return l_sPath;
  }

  KR_DS_EventSPN m_cNetclass;
  korvel_test::TempDir m_cDir;
};

}  // namespace

TEST_F(StochasticNetFile, OpensWithItsOwnSimulationObjectsOnly) {
  std::unique_ptr<KR_DS_Graph> l_pcExample = Example();
  ASSERT_NE(nullptr, l_pcExample);
  std::unique_ptr<KR_DS_Graph> l_pcGraph = Open(&m_cNetclass, Save(l_pcExample.get(), "net.spn"));
  EXPECT_EQ(1u, Count(l_pcGraph.get(), wxT("General")));
  ASSERT_EQ(1u, Count(l_pcGraph.get(), KR_DS_META_SIMPROPERTIES));
  EXPECT_EQ(1u, Count(l_pcGraph.get(), KR_DS_META_SIMRESULTS));
  EXPECT_EQ(150.0, wxAtof(Setting(l_pcGraph.get(), wxT("interval end"))->GetValueString()));
  EXPECT_EQ(wxT("150"), Setting(l_pcGraph.get(), wxT("output step"))->GetValueString());
  // The real-valued constant came back as one.
  KR_DS_Metadata* l_pcBeta =
      l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->front();
  EXPECT_EQ(wxT("double"), l_pcBeta->GetAttribute(wxT("Type"))->GetValueString());
}

// A file written before its net had simulation objects gets one of each on open.
TEST_F(StochasticNetFile, FileWithoutSimulationObjectsGetsFreshOnes) {
  std::unique_ptr<KR_DS_Graph> l_pcExample = Example();
  ASSERT_NE(nullptr, l_pcExample);
  for (const wxChar* l_pchClass : {KR_DS_META_SIMPROPERTIES, KR_DS_META_SIMRESULTS}) {
    KR_DS_Metadataclass* l_pcClass = l_pcExample->GetMetadataclass(l_pchClass);
    KR_DS_Metadata* l_pcObject = l_pcClass->GetElements()->front();
    l_pcClass->RemoveElement(l_pcObject);
    delete l_pcObject;
  }
  std::unique_ptr<KR_DS_Graph> l_pcGraph = Open(&m_cNetclass, Save(l_pcExample.get(), "bare.spn"));
  ASSERT_EQ(1u, Count(l_pcGraph.get(), KR_DS_META_SIMPROPERTIES));
  EXPECT_EQ(1u, Count(l_pcGraph.get(), KR_DS_META_SIMRESULTS));
  EXPECT_EQ(100.0, wxAtof(Setting(l_pcGraph.get(), wxT("interval end"))->GetValueString()));
}
