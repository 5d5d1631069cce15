// Library to library over a real loopback connection, and packing round trips of random records.
#include <gtest/gtest.h>

#include <random>

#include "AttributeCases.h"
#include "SocketPair.h"
#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/attributes/AttributeTransitionConnection.h>
#include <krsa/ds/attributes/AttributeVectorAttribute.h>
#include <krsa/ds/attributes/AttributeVectorNumber.h>
#include <krsa/ds/attributes/AttributeVectorString.h>
#include <krsa/ds/attributes/PackedBuffer.h>

using namespace steering_test;

namespace {

// A record holding one attribute of every case, each with its values or blank.
class CaseRecord : public krsa::SteeringVector {
 public:
  CaseRecord(wxSocketBase* p_pcSocket, bool p_bBlank) : SteeringVector(p_pcSocket) {
    for (const AttributeCase& l_cCase : AttributeCases())
      AddAttribute(wxString::FromUTF8(l_cCase.m_pchName),
                   p_bBlank ? l_cCase.m_fBlank() : l_cCase.m_fMake());
  }
  std::map<std::string, std::string> PackedForms() {
    std::map<std::string, std::string> l_aForms;
    for (const auto& l_cEntry : *m_pcAttributeList)
      l_aForms[l_cEntry.first.utf8_string()] = Hex(Packed(*l_cEntry.second));
    return l_aForms;
  }
};

TEST(RoundTrip, RecordOfEveryClassBothWays) {
  SocketPair l_cPair;
  for (bool l_bClientSends : {true, false}) {
    SCOPED_TRACE(l_bClientSends ? "client sends" : "server sends");
    CaseRecord l_cClient(l_cPair.Client(), !l_bClientSends);
    CaseRecord l_cServer(l_cPair.Server(), l_bClientSends);
    CaseRecord& l_cSender = l_bClientSends ? l_cClient : l_cServer;
    CaseRecord& l_cReceiver = l_bClientSends ? l_cServer : l_cClient;
    const auto l_aWanted = CaseRecord(nullptr, false).PackedForms();
    ASSERT_NE(l_cReceiver.PackedForms(), l_aWanted);
    int l_nPeerResult = 0;
    l_cPair.RunPeer([&] {
      l_nPeerResult = l_bClientSends ? l_cServer.ReceiveAttributes() : l_cServer.SendAttributes();
    });
    const int l_nResult = l_bClientSends ? l_cClient.SendAttributes() : l_cClient.ReceiveAttributes();
    l_cPair.Join();
    EXPECT_EQ(l_nResult, krsa::SUCCESS);
    EXPECT_EQ(l_nPeerResult, krsa::SUCCESS);
    EXPECT_EQ(l_cReceiver.PackedForms(), l_aWanted);
    EXPECT_EQ(l_cSender.PackedForms(), l_aWanted);
  }
}

TEST(RoundTrip, FramedAttributesOfEveryClass) {
  SocketPair l_cPair;
  krsa::SteeringVector l_cClient(l_cPair.Client());
  krsa::SteeringVector l_cServer(l_cPair.Server());
  for (const AttributeCase& l_cCase : AttributeCases()) {
    if (l_cCase.m_nType == krsa::ATTRIBUTE_TRANSITION_CONNECTION) continue;  // travels packed only
    SCOPED_TRACE(l_cCase.m_pchName);
    std::unique_ptr<krsa::Attribute> l_pcSent(l_cCase.m_fMake());
    std::unique_ptr<krsa::Attribute> l_pcGot(l_cCase.m_fBlank());
    int l_nPeerResult = 0;
    l_cPair.RunPeer([&] { l_nPeerResult = l_pcGot->ReceiveValue(&l_cServer); });
    EXPECT_EQ(l_pcSent->SendValue(&l_cClient), krsa::SUCCESS);
    l_cPair.Join();
    EXPECT_EQ(l_nPeerResult, krsa::SUCCESS);
    EXPECT_EQ(Hex(Packed(*l_pcGot)), Hex(l_cCase.m_sPacked));
  }
}

// Random values of every class, large enough to be compressed on the way.
class RandomRecord : public krsa::SteeringVector {
 public:
  RandomRecord(wxSocketBase* p_pcSocket, unsigned p_nSeed, krsa::Attribute* p_pcPrototype)
      : SteeringVector(p_pcSocket), m_cRandom(p_nSeed) {
    AddAttribute(wxT("text"), new krsa::Attribute(wxT("text"), Text()));
    AddAttribute(wxT("int"), new krsa::AttributeInt(wxT("int"), int(m_cRandom())));
    AddAttribute(wxT("uint"), new krsa::AttributeUint(wxT("uint"), unsigned(m_cRandom())));
    AddAttribute(wxT("long"), new krsa::AttributeLong(wxT("long"), (long long)m_cRandom()));
    AddAttribute(wxT("ulong"), new krsa::AttributeUlong(wxT("ulong"), m_cRandom()));
    AddAttribute(wxT("double"), new krsa::AttributeDouble(wxT("double"), double(m_cRandom()) / 7));
    AddAttribute(wxT("bool"), new krsa::AttributeBool(wxT("bool"), m_cRandom() & 1));
    auto* l_pcDoubles = new krsa::AttributeVectorDouble(wxT("doubles"));
    for (size_t l_n = Count(); l_n > 0; --l_n) l_pcDoubles->GetValue().push_back(m_cRandom() * 0.5);
    AddAttribute(wxT("doubles"), l_pcDoubles);
    auto* l_pcInts = new krsa::AttributeVectorInt(wxT("ints"));
    for (size_t l_n = Count(); l_n > 0; --l_n) l_pcInts->GetValue().push_back(int(m_cRandom()));
    AddAttribute(wxT("ints"), l_pcInts);
    auto* l_pcPositions = new krsa::AttributeVectorULong(wxT("positions"));
    for (size_t l_n = Count(); l_n > 0; --l_n) l_pcPositions->GetValue().push_back(m_cRandom() % 9);
    AddAttribute(wxT("positions"), l_pcPositions);
    auto* l_pcPairs = new krsa::AttributeVectorULong2ULong(wxT("pairs"));
    for (size_t l_n = Count(); l_n > 0; --l_n) l_pcPairs->AddElement(m_cRandom(), m_cRandom());
    AddAttribute(wxT("pairs"), l_pcPairs);
    auto* l_pcTexts = new krsa::AttributeVectorString(wxT("texts"));
    for (size_t l_n = Count(); l_n > 0; --l_n) l_pcTexts->GetValue().push_back(Text());
    AddAttribute(wxT("texts"), l_pcTexts);
    auto* l_pcVector = new krsa::AttributeVectorAttribute(wxT("vector"), p_pcPrototype);
    for (size_t l_n = Count(); l_n > 0; --l_n) {
      krsa::Attribute* l_pcElement = p_pcPrototype->Clone();
      static_cast<krsa::AttributeStruct*>(l_pcElement)->GetField(wxT("NAME"))->SetValueString(Text());
      l_pcVector->AddElement(l_pcElement);
    }
    AddAttribute(wxT("vector"), l_pcVector);
    auto* l_pcArcs = new krsa::AttributeTransitionConnection(wxT("arcs"), unsigned(Count()));
    for (krsa::Transitions& l_cRecord : l_pcArcs->GetValue()) {
      for (size_t l_n = Count(); l_n > 0; --l_n) {
        l_cRecord.m_anPrePlaces.push_back(m_cRandom() % 50);
        l_cRecord.m_acPreConnections.push_back(
            {static_cast<krsa::ConnectionType>(2 + m_cRandom() % 7), m_cRandom() * 0.25});
      }
      for (size_t l_n = Count(); l_n > 0; --l_n) {
        l_cRecord.m_anPostPlaces.push_back(m_cRandom() % 50);
        l_cRecord.m_acPostConnections.push_back({krsa::STANDARD_CONNECTION, 1.0});
      }
    }
    AddAttribute(wxT("arcs"), l_pcArcs);
  }

  std::string Block() {
    std::string l_s;
    for (const auto& l_cEntry : *m_pcAttributeList) l_s += Packed(*l_cEntry.second);
    return l_s;
  }
  void UnPackAll(const std::string& p_sBlock) {
    krsa::PackedReader l_cReader(p_sBlock.data(), p_sBlock.size());
    for (const auto& l_cEntry : *m_pcAttributeList) ASSERT_TRUE(l_cEntry.second->UnPack(l_cReader));
    EXPECT_EQ(l_cReader.Remaining(), 0u);
  }

 private:
  size_t Count() { return m_cRandom() % 12; }
  wxString Text() {
    static const wchar_t* const s_apchPieces[] = {L"p", L"_", L"\u00e9", L"\u4e2d", L"T7", L" "};
    wxString l_s;
    for (size_t l_n = m_cRandom() % 30; l_n > 0; --l_n) l_s += s_apchPieces[m_cRandom() % 6];
    return l_s;
  }

  std::mt19937_64 m_cRandom;
};

krsa::AttributeStruct* CurvePrototype() {
  auto* l_pcPrototype = new krsa::AttributeStruct(wxT("curve"));
  l_pcPrototype->AddField(new krsa::Attribute(wxT("NAME"), wxT("")));
  l_pcPrototype->AddField(new krsa::AttributeUlong(wxT("INDEX"), 0));
  l_pcPrototype->AddField(new krsa::AttributeBool(wxT("SHOW"), true));
  return l_pcPrototype;
}

// Packing agrees with its size, and unpacking into a record of other values restores it.
TEST(RoundTrip, RandomRecordsPackAndUnpack) {
  std::unique_ptr<krsa::AttributeStruct> l_pcPrototype(CurvePrototype());
  for (unsigned l_nSeed = 1; l_nSeed <= 60; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    RandomRecord l_cRecord(nullptr, l_nSeed, l_pcPrototype.get());
    const std::string l_sBlock = l_cRecord.Block();
    RandomRecord l_cOther(nullptr, l_nSeed + 1000, l_pcPrototype.get());
    l_cOther.UnPackAll(l_sBlock);
    EXPECT_EQ(l_cOther.Block(), l_sBlock);
  }
}

TEST(RoundTrip, RandomRecordsOverTheConnection) {
  std::unique_ptr<krsa::AttributeStruct> l_pcPrototype(CurvePrototype());
  SocketPair l_cPair;
  for (unsigned l_nSeed = 1; l_nSeed <= 10; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    RandomRecord l_cSender(l_cPair.Client(), l_nSeed, l_pcPrototype.get());
    RandomRecord l_cReceiver(l_cPair.Server(), l_nSeed + 1000, l_pcPrototype.get());
    int l_nPeerResult = 0;
    l_cPair.RunPeer([&] { l_nPeerResult = l_cReceiver.ReceiveAttributes(); });
    EXPECT_EQ(l_cSender.SendAttributes(), krsa::SUCCESS);
    l_cPair.Join();
    EXPECT_EQ(l_nPeerResult, krsa::SUCCESS);
    EXPECT_EQ(l_cReceiver.Block(), l_cSender.Block());
  }
}

TEST(RoundTrip, LargeMatrixAndTextList) {
  SocketPair l_cPair;
  krsa::SteeringVector l_cClient(l_cPair.Client());
  krsa::SteeringVector l_cServer(l_cPair.Server());
  krsa::DoubleMatrix l_aaResults(1001, std::vector<double>(64));
  for (size_t l_nRow = 0; l_nRow < l_aaResults.size(); ++l_nRow)
    for (size_t l_nColumn = 0; l_nColumn < 64; ++l_nColumn)
      l_aaResults[l_nRow][l_nColumn] = l_nRow * 0.1 + l_nColumn;
  std::vector<wxString> l_asNames;
  for (int l_n = 0; l_n < 5000; ++l_n) l_asNames.push_back(wxString::Format(wxT("P_%d"), l_n));
  krsa::DoubleMatrix l_aaGot;
  std::vector<wxString> l_asGot;
  int l_anPeer[2] = {0, 0};
  l_cPair.RunPeer([&] {
    l_anPeer[0] = l_cServer.SendVector2D(l_aaResults);
    l_anPeer[1] = l_cServer.ReceiveVectorString(l_asGot);
  });
  EXPECT_EQ(l_cClient.ReceiveVector2D(l_aaGot), krsa::SUCCESS);
  EXPECT_EQ(l_cClient.SendVectorString(l_asNames), krsa::SUCCESS);
  l_cPair.Join();
  EXPECT_EQ(l_anPeer[0], krsa::SUCCESS);
  EXPECT_EQ(l_anPeer[1], krsa::SUCCESS);
  EXPECT_EQ(l_aaGot, l_aaResults);
  EXPECT_EQ(l_asGot, l_asNames);
}

}  // namespace
