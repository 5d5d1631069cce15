// A small place/transition net for the node-set tests: places P1, P2, P3 with the ids 5, 7 and
// 9, a transition T1 (id 3) between P1 and P2, and a coarse place (left out of every set).
#pragma once
#include <memory>
#include <string>

#include "DsFixtures.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"

namespace ds_test {

class NodesetTest : public NetTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes the text as a file of the test's folder and reads it into m_pcSystem.
  bool ReadText(const std::string& p_sText, const std::string& p_sName = "sets.inv");
  // The values of the vector with that id, as "P1=1 P2=2" over non-zero values.
  std::string Values(int64_t p_nId);

  KR_DS_Node *m_pcP1 = nullptr, *m_pcP2 = nullptr, *m_pcP3 = nullptr, *m_pcT1 = nullptr;
  KR_DS_Node* m_pcCoarse = nullptr;
  KR_DS_Edge *m_pcIn = nullptr, *m_pcOut = nullptr;
  std::unique_ptr<KR_DS_NodeVectorSystem> m_pcSystem;
  std::unique_ptr<korvel_test::TempDir> m_pcDir;
  wxString m_sError;
};

}  // namespace ds_test
