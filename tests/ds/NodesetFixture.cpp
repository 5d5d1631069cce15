/*
 * Sets up a small net with fixed identifiers, a temporary folder and a vector system per test, and
 * renders vectors as short text for comparison.
 */
#include "NodesetFixture.h"

#include "kr_core/vector/KR_VectorReader.h"
#include "kr_ds/KR_DS_NodeVector.h"

namespace ds_test {

namespace {
void SetId(KR_DS_Node* p_pcNode, const wxString& p_sId) {
  p_pcNode->GetAttribute(wxT("ID"))->SetValueString(p_sId, false);
}
}  // namespace

void NodesetTest::SetUp() {
  NetTest::SetUp();
  m_pcDir = std::make_unique<korvel_test::TempDir>();
  m_pcP1 = NewPlace(wxT("P1"), 1, 50, 50);
  m_pcP2 = NewPlace(wxT("P2"), 1, 150, 50);
  m_pcP3 = NewPlace(wxT("P3"), 1, 250, 50);
  m_pcT1 = NewNode(wxT("Transition"), wxT("T1"), 1, 100, 50);
  m_pcCoarse = NewNode(wxT("Coarse Place"), wxT("place"), 1, 50, 150);
  SetId(m_pcP1, wxT("5"));
  SetId(m_pcP2, wxT("7"));
  SetId(m_pcP3, wxT("9"));
  SetId(m_pcT1, wxT("3"));
  m_pcIn = Connect(m_pcP1, m_pcT1);
  m_pcOut = Connect(m_pcT1, m_pcP2);
  // Built last, over the finished net.
  m_pcSystem = std::make_unique<KR_DS_NodeVectorSystem>(m_pcGraph);
}

void NodesetTest::TearDown() {
  // Released before the base class tears down, as the system was built on the base's graph
  // pointer.
  m_pcSystem.reset();
  m_pcDir.reset();
  NetTest::TearDown();
}

bool NodesetTest::ReadText(const std::string& p_sText, const std::string& p_sName) {
  korvel_test::WriteFile(m_pcDir->file(p_sName), p_sText);
  m_pcSystem->Clear();
  KR_VectorReader l_cReader(m_pcGraph);
  bool l_bOk = l_cReader.Read(m_pcSystem.get(), wxString::FromUTF8(m_pcDir->file(p_sName)));
  // Taken after success as well, so the text belongs to the latest read.
  m_sError = l_cReader.GetLastError();
  return l_bOk;
}

std::string NodesetTest::Values(int64_t p_nId) {
  KR_DS_NodeVector* l_pcVector = m_pcSystem->GetNodeVectorById(p_nId);
  // Tells a missing vector from one whose values are all zero, which gives an empty text.
  if (!l_pcVector) return "<none>";
  std::string l_sText;
  // Nodes and values run in step, so the iterator moves on past zeros too: values 1, 0, 2 over P1,
  // P2, P3 give "P1=1 P3=2".
  auto l_itNode = m_pcSystem->GetNodeList().begin();
  for (int64_t l_nValue : l_pcVector->GetValues()) {
    if (l_nValue != 0) {
      if (!l_sText.empty()) l_sText += " ";
      l_sText += ValueOf(*l_itNode, wxT("Name")).utf8_string() + "=" + std::to_string(l_nValue);
    }
    ++l_itNode;
  }
  return l_sText;
}

}  // namespace ds_test
