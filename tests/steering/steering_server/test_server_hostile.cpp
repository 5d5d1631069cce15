// The steering server program against hostile peers on 127.0.0.1: blocks announced and never
// sent, compressed bombs, floods of what it would keep, idle connections and one peer taking every
// place, peers that trickle or stall in a request. Throughout, the server's resident memory stays
// under RESIDENT_BOUND, and afterwards a well-formed client still runs a whole simulation and gets
// its rows.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "AddressSanitizer.h"
#include "RawConnection.h"
#include "RecordFixtures.h"
#include "RunWait.h"
#include "ServerProcess.h"
#include "WaitUntil.h"
#include "WireBytes.h"
#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/helper/ResultMatrixInfo.h>
#include <krsa/helper/SimulatorAttribute.h>

using namespace steering_test;
using krsa::SteeringClient;

namespace {

// The server's resident memory under every attack below, with its default limits (16 MiB per
// value, 32 MiB per request, 16 MiB per kept model) and at most 6 connections from 127.0.0.1: six
// bombs at once may each hold a 16 MiB block while its buffer moves from 8 to 16 MiB.
constexpr unsigned long long RESIDENT_BOUND = 192ull << 20;
constexpr unsigned long long MIB = 1ull << 20;

// Under the address sanitizer freed memory stays resident in its quarantine, so the server's
// resident memory says nothing about what it holds.
constexpr bool MEMORY_IS_MEASURED = !korvel_test::ADDRESS_SANITIZER;

// Nor under the thread sanitizer, which keeps shadow memory beside what the server touches.
#if defined(__SANITIZE_THREAD__)
constexpr bool MEMORY_IS_SHADOWED = true;
#elif defined(__has_feature)
constexpr bool MEMORY_IS_SHADOWED = __has_feature(thread_sanitizer);
#else
constexpr bool MEMORY_IS_SHADOWED = false;
#endif

// p_nBytes of resident memory, or 0 where it is not measured.
unsigned long long Measured(unsigned long long p_nBytes) {
  return MEMORY_IS_MEASURED && !MEMORY_IS_SHADOWED ? p_nBytes : 0;
}

// Polls the server's resident memory every 2 ms on its own thread and keeps the largest value.
class PeakMemory {
 public:
  explicit PeakMemory(const ServerProcess& p_cServer)
      : m_cThread([this, &p_cServer] {
          while (!m_bStop) {
            const unsigned long long l_n = p_cServer.ResidentBytes();
            if (l_n > m_nPeak) m_nPeak = l_n;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
        }) {}
  ~PeakMemory() { Stop(); }
  unsigned long long Stop() {
    m_bStop = true;
    if (m_cThread.joinable()) m_cThread.join();
    return m_nPeak;
  }

 private:
  std::atomic<bool> m_bStop{false};
  std::atomic<unsigned long long> m_nPeak{0};
  std::thread m_cThread;
};

class HostilePeers : public ::testing::Test {
 protected:
  explicit HostilePeers(const std::vector<std::string>& p_asOptions = {"--idle-timeout", "1", "--max-per-peer", "6",
                                                                     "--max-models", "4"})
      : m_cServer(p_asOptions) {}
  void SetUp() override { ASSERT_NE(m_cServer.Port(), 0); }

  // A connection after the version's acknowledgement. Connections that just ended may still hold
  // their places for a moment, so a refused attempt is repeated.
  std::unique_ptr<SteeringClient> Connect() {
    std::unique_ptr<SteeringClient> l_pcClient;
    korvel_test::WaitUntil(
        [&] {
          l_pcClient.reset(new SteeringClient(wxT("127.0.0.1"), wxString::Format(wxT("%u"), unsigned(m_cServer.Port()))));
          l_pcClient->SetTimeout(10);
          if (l_pcClient->ConnectToServer(false) == krsa::SUCCESS) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return false;
        },
        korvel_test::WAIT_BOUND, "a connection to the server");
    if (l_pcClient && !l_pcClient->IsConnected()) l_pcClient.reset();
    return l_pcClient;
  }

  // A plain connection after the version's acknowledgement, tried again like Connect.
  std::unique_ptr<RawConnection> Raw() {
    std::unique_ptr<RawConnection> l_pcRaw;
    korvel_test::WaitUntil(
        [&] {
          l_pcRaw.reset(new RawConnection(m_cServer.Port(), nullptr, false));
          if (l_pcRaw->Read(4) == U32(krsa::STEERING_PROTOCOL_VERSION)) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return false;
        },
        korvel_test::WAIT_BOUND, "the server's version on a plain connection");
    l_pcRaw->Write(ACK);
    return l_pcRaw;
  }

  // Uploads the small model under p_sName, starts it and reads its result matrix: five rows of the
  // exact curve.
  void ExpectFullSimulation(const wxString& p_sName = wxT("net")) {
    std::unique_ptr<SteeringClient> l_pcClient = Connect();
    ASSERT_TRUE(l_pcClient);
    std::unique_ptr<krsa::Model> l_pcModel = MakeSmallModel();
    l_pcModel->SetModelName(p_sName);
    ASSERT_EQ(l_pcClient->Initialize(l_pcModel.release()), krsa::SUCCESS);
    wxString l_sCategory, l_sSimulator;
    ASSERT_EQ(l_pcClient->ReadCurrentSimulatorName(l_sCategory, l_sSimulator), krsa::SUCCESS);
    EXPECT_EQ(l_sSimulator, wxT("Euler"));
    ASSERT_EQ(l_pcClient->CMD_Start(l_sSimulator, 0.0, 2.0, 0.5), krsa::SUCCESS);
    ASSERT_TRUE(WaitForEnd(*l_pcClient));
    krsa::ResultMatrixInfo l_cRows(1);
    l_cRows.SetRowInfo(0, 0, krsa::RM_UNFOLDED_PLACE);
    ASSERT_EQ(l_pcClient->UpdateResultMatrixInfo(&l_cRows), krsa::SUCCESS);
    krsa::DoubleMatrix l_aad;
    ASSERT_EQ(l_pcClient->ReadResultMatrix(l_aad), krsa::SUCCESS);
    ASSERT_EQ(l_aad.size(), 5u);
    for (size_t i = 0; i < l_aad.size(); ++i) EXPECT_NEAR(l_aad[i][0], 3.0 * std::exp(-1.0 * double(i)), 0.03);
  }

  std::vector<wxString> Names() {
    std::vector<wxString> l_asNames;
    std::unique_ptr<SteeringClient> l_pcClient = Connect();
    if (l_pcClient) {
      EXPECT_EQ(l_pcClient->GetRuningModelNames(l_asNames), krsa::SUCCESS);
    }
    return l_asNames;
  }

  ServerProcess m_cServer;
};

// The default limits, with time-outs far longer than a test: nobody is closed for being slow.
class PatientServer : public HostilePeers {
 protected:
  PatientServer() : HostilePeers({"--idle-timeout", "60", "--request-timeout", "60"}) {}
};

// Time-outs of one second for the whole wait for a request and for a whole request.
class ImpatientServer : public HostilePeers {
 protected:
  ImpatientServer() : HostilePeers({"--idle-timeout", "1", "--request-timeout", "1"}) {}
};

// A model upload up to its attribute block: request 6, option 1 (a new model), model type 0.
bool StartUpload(RawConnection& p_cRaw) {
  return p_cRaw.Value(U32(6)) && p_cRaw.Value(U32(1)) && p_cRaw.Value(U32(0));
}

bool Text(RawConnection& p_cRaw, const std::string& p_s) { return p_cRaw.Value(U64(p_s.size())) && p_cRaw.Value(p_s); }

// A text list of one text.
bool TextList(RawConnection& p_cRaw, const std::string& p_s) {
  return p_cRaw.Value(U32(uint32_t(p_s.size()))) && p_cRaw.Value(U64(1)) &&
         p_cRaw.Value(I32(int32_t(p_s.size())).substr(0, 2)) && p_cRaw.Value(p_s);
}

// One simulator setting in its framed form, its fields in name order.
bool Setting(RawConnection& p_cRaw, const std::string& p_s) {
  return Text(p_cRaw, p_s) && p_cRaw.Value(U32(0)) && p_cRaw.Value(F64(1.0)) && p_cRaw.Value(F64(0.0)) &&
         Text(p_cRaw, p_s) && TextList(p_cRaw, p_s) && Text(p_cRaw, p_s);
}

// One simulator category: name, net type, simulator names.
bool Category(RawConnection& p_cRaw, const std::string& p_s) {
  return Text(p_cRaw, p_s) && p_cRaw.Value(U32(2)) && TextList(p_cRaw, p_s);
}

}  // namespace

TEST_F(HostilePeers, BlocksAnnouncedAndNeverSentCostNothing) {
  PeakMemory l_cPeak(m_cServer);
  // Every place a peer may take, each waiting in the middle of a 16 MiB block of which it sent
  // 100 bytes of the compressed stream.
  std::vector<std::unique_ptr<RawConnection>> l_apcRaw;
  for (int i = 0; i < 6; ++i) {
    l_apcRaw.push_back(Raw());
    RawConnection& l_cRaw = *l_apcRaw.back();
    ASSERT_TRUE(StartUpload(l_cRaw));
    ASSERT_TRUE(l_cRaw.Value(U64(16 * MIB)));
    ASSERT_TRUE(l_cRaw.Value(U64(compressBound(16 * MIB))));
    l_cRaw.Write(Deflate(std::string(4096, 'x')).substr(0, 100));
  }
  ASSERT_TRUE(korvel_test::WaitUntil(
      [&] {
        for (const auto& l_pcRaw : l_apcRaw)
          if (!l_pcRaw->ReadByServer()) return false;
        return true;
      },
      korvel_test::WAIT_BOUND, "the server to read what each connection sent"));
  // Larger announcements are refused at once.
  for (unsigned long long l_nSize : {16 * MIB + 1, 256 * MIB, 1ull << 40}) {
    l_apcRaw.front().reset();
    l_apcRaw.front() = Raw();
    ASSERT_TRUE(StartUpload(*l_apcRaw.front()));
    l_apcRaw.front()->Write(U64(l_nSize));
    EXPECT_TRUE(l_apcRaw.front()->HungUp());
  }
  // Announcing is not enough: six blocks of 16 MiB that never come take almost nothing.
  const unsigned long long l_nPeak = l_cPeak.Stop();
  EXPECT_LT(Measured(l_nPeak), 64 * MIB);
  l_apcRaw.clear();
  ExpectFullSimulation();
  EXPECT_TRUE(m_cServer.Stop());
}

TEST_F(HostilePeers, CompressedBombsStopAtTheirLimits) {
  PeakMemory l_cPeak(m_cServer);
  // Six at once: 16 MiB of zeros (16 kB on the wire) as a model's attribute block.
  const std::string l_sZeros(16 * MIB, '\0');
  std::vector<std::thread> l_acBombs;
  std::atomic<int> l_nEnded{0};
  for (int i = 0; i < 6; ++i) {
    l_acBombs.emplace_back([&] {
      std::unique_ptr<RawConnection> l_pcRaw = Raw();
      if (StartUpload(*l_pcRaw) && l_pcRaw->Value(U64(l_sZeros.size()))) l_pcRaw->Value(l_sZeros);
      if (l_pcRaw->HungUp()) ++l_nEnded;
    });
  }
  for (std::thread& l_cBomb : l_acBombs) l_cBomb.join();
  EXPECT_EQ(l_nEnded, 6);

  // A text announced far beyond the bound on texts is refused on its length.
  std::unique_ptr<RawConnection> l_pcRaw = Raw();
  ASSERT_TRUE(l_pcRaw->Value(U32(20)));
  l_pcRaw->Write(U64(256 * MIB));
  EXPECT_TRUE(l_pcRaw->HungUp());

  // Settings and simulator lists that would never end: the server stops reading at its limit
  // for such records (64 KiB of memory), long before the peer stops sending.
  const std::string l_sText(1000, 's');
  const std::pair<uint32_t, std::function<bool(RawConnection&)>> l_aFloods[] = {
      {21, [&](RawConnection& p_cRaw) { return Setting(p_cRaw, l_sText); }},
      {11, [&](RawConnection& p_cRaw) { return Category(p_cRaw, l_sText); }},
  };
  for (const auto& l_cFlood : l_aFloods) {
    SCOPED_TRACE(l_cFlood.first);
    l_pcRaw = Raw();
    ASSERT_TRUE(l_pcRaw->Value(U32(l_cFlood.first)));
    if (l_cFlood.first == 21) {
      ASSERT_TRUE(Text(*l_pcRaw, "Euler"));
    }
    ASSERT_TRUE(l_pcRaw->Value(U32(1000000)));
    int l_nSent = 0;
    while (l_nSent < 1000 && l_cFlood.second(*l_pcRaw)) ++l_nSent;
    EXPECT_LT(l_nSent, 20);
    EXPECT_TRUE(l_pcRaw->HungUp());
  }

  const unsigned long long l_nPeak = l_cPeak.Stop();
  EXPECT_LT(Measured(l_nPeak), RESIDENT_BOUND);
  ExpectFullSimulation();
  EXPECT_TRUE(m_cServer.Stop());
}

TEST_F(HostilePeers, WhatTheServerKeepsHasLimits) {
  PeakMemory l_cPeak(m_cServer);
  // At most four models; a model of a name already kept replaces it.
  for (const wxChar* l_sName : {wxT("m0"), wxT("m1"), wxT("m2"), wxT("m3"), wxT("m0")}) {
    std::unique_ptr<SteeringClient> l_pcClient = Connect();
    std::unique_ptr<krsa::Model> l_pcModel = MakeSmallModel();
    l_pcModel->SetModelName(l_sName);
    ASSERT_EQ(l_pcClient->Initialize(l_pcModel.release()), krsa::SUCCESS);
    int l_nState = -1;
    EXPECT_EQ(l_pcClient->ReadSimulatorState(l_nState), krsa::SUCCESS) << l_sName;
  }
  // A fifth model, and a model larger than a kept model may be (6 MiB of names, four times that
  // once decoded), are refused and their connections ended.
  std::unique_ptr<krsa::Model> l_pcFifth = MakeSmallModel();
  l_pcFifth->SetModelName(wxT("m4"));
  std::unique_ptr<krsa::Model> l_pcLarge = MakeSmallModel();
  l_pcLarge->SetModelName(wxT("m1"));
  l_pcLarge->SetPlaceNames({wxString(3 * MIB, wxT('p')), wxString(3 * MIB, wxT('q'))});
  for (std::unique_ptr<krsa::Model>* l_ppcModel : {&l_pcFifth, &l_pcLarge}) {
    std::unique_ptr<SteeringClient> l_pcClient = Connect();
    l_pcClient->Initialize(l_ppcModel->release());
    int l_nState = -1;
    EXPECT_NE(l_pcClient->ReadSimulatorState(l_nState), krsa::SUCCESS);
    EXPECT_FALSE(l_pcClient->IsConnected());
  }
  EXPECT_EQ(Names(), std::vector<wxString>({wxT("m1"), wxT("m2"), wxT("m3"), wxT("m0")}));

  // Settings are kept only for the server's own simulators, and only so many of them.
  std::unique_ptr<SteeringClient> l_pcClient = Connect();
  ASSERT_EQ(l_pcClient->Initialize(0), krsa::SUCCESS);
  krsa::SimulatorAttribute l_cSettings;
  for (int i = 0; i < 10; ++i)
    l_cSettings.AddAttribute(wxString::Format(wxT("S%d"), i), wxString(1000, wxT('c')), wxT("1"), 0, 0.0, 1.0);
  const unsigned long long l_nBefore = m_cServer.ResidentBytes();
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(l_pcClient->SendSimulatorSetting(wxString::Format(wxT("made up %d"), i), &l_cSettings), krsa::SUCCESS);
  wxString l_sMessage;
  ASSERT_EQ(l_pcClient->ReadLogMessage(l_sMessage), krsa::SUCCESS);
  EXPECT_NE(l_sMessage.Find(wxT("offers no simulator of that name")), wxNOT_FOUND) << l_sMessage;
  krsa::SimulatorAttribute l_cBack;
  ASSERT_EQ(l_pcClient->ReceiveSimulatorSetting(wxT("made up 7"), &l_cBack), krsa::SUCCESS);
  EXPECT_EQ(l_cBack.size(), 0u);
  krsa::SimulatorAttribute l_cMany;
  for (int i = 0; i < 65; ++i) l_cMany.AddAttribute(wxString::Format(wxT("S%d"), i), wxT(""), wxT("1"), 0, 0.0, 1.0);
  ASSERT_EQ(l_pcClient->SendSimulatorSetting(wxT("Euler"), &l_cMany), krsa::SUCCESS);
  ASSERT_EQ(l_pcClient->ReadLogMessage(l_sMessage), krsa::SUCCESS);
  EXPECT_NE(l_sMessage.Find(wxT("at most 64 settings")), wxNOT_FOUND) << l_sMessage;
  ASSERT_EQ(l_pcClient->ReceiveSimulatorSetting(wxT("Euler"), &l_cBack), krsa::SUCCESS);
  EXPECT_EQ(l_cBack.size(), 1u);

  // Views written again and again replace each other; views larger than the model may keep are
  // refused and the old ones stay.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(l_pcClient->WriteModelViews(), krsa::SUCCESS);
  EXPECT_LT(Measured(m_cServer.ResidentBytes()), l_nBefore + 8 * MIB);
  krsa::ModelView* l_pcHuge = (*l_pcClient->GetModel()->GetModelViews())[0];
  wxString l_sCurve = wxT("c");
  for (int i = 0; i < 20000; ++i) l_pcHuge->AddNewCurve(0, l_sCurve, 1, 0, krsa::RM_UNFOLDED_PLACE, wxT("red"), true);
  EXPECT_NE(l_pcClient->WriteModelViews(), krsa::SUCCESS);
  std::unique_ptr<SteeringClient> l_pcReader = Connect();
  ASSERT_EQ(l_pcReader->Initialize(0), krsa::SUCCESS);
  ASSERT_EQ(l_pcReader->GetModel()->GetModelViews()->size(), 1u);
  EXPECT_EQ((*l_pcReader->GetModel()->GetModelViews())[0]->GetName(), wxT("v"));

  // Steered positions the model does not have are not kept.
  ASSERT_EQ(l_pcReader->SendSteeredPlacePositions({0, 5}), krsa::SUCCESS);
  ASSERT_EQ(l_pcReader->ReadLogMessage(l_sMessage), krsa::SUCCESS);
  EXPECT_NE(l_sMessage.Find(wxT("5 is not a position of the model")), wxNOT_FOUND) << l_sMessage;
  std::vector<unsigned long> l_anPositions = {9};
  ASSERT_EQ(l_pcReader->ReceiveSteeredPlacePositions(l_anPositions), krsa::SUCCESS);
  EXPECT_TRUE(l_anPositions.empty());

  EXPECT_LT(Measured(l_cPeak.Stop()), RESIDENT_BOUND);
  ExpectFullSimulation(wxT("m0"));
  EXPECT_TRUE(m_cServer.Stop());
}

TEST_F(HostilePeers, NoClientEmptiesTheSimulatorList) {
  // Eight bytes: request 11 and an empty list.
  std::unique_ptr<RawConnection> l_pcRaw = Raw();
  l_pcRaw->Write(U32(11));
  EXPECT_EQ(l_pcRaw->Read(1), ACK);
  l_pcRaw->Write(U32(0));
  EXPECT_EQ(l_pcRaw->Read(1), ACK);
  std::unique_ptr<SteeringClient> l_pcClient = Connect();
  std::vector<krsa::KR_SimulatorCategory> l_acCategories;
  ASSERT_EQ(l_pcClient->ReadAvailableSimulators(l_acCategories), krsa::SUCCESS);
  EXPECT_EQ(l_acCategories.size(), 3u);
  ExpectFullSimulation();
}

TEST_F(HostilePeers, IdleConnectionsAreClosed) {
  std::vector<std::unique_ptr<RawConnection>> l_apcIdle;
  for (int i = 0; i < 6; ++i) l_apcIdle.push_back(Raw());
  // The idle ones are closed after the second of the idle time-out.
  const auto l_cStart = std::chrono::steady_clock::now();
  for (const auto& l_pcIdle : l_apcIdle) EXPECT_TRUE(l_pcIdle->HungUp());
  EXPECT_LT(std::chrono::steady_clock::now() - l_cStart, std::chrono::seconds(5));
  l_apcIdle.clear();
  ExpectFullSimulation();
}

TEST_F(PatientServer, ANewConnectionTakesThePlaceOfTheLongestWaiting) {
  // Every place of 127.0.0.1 taken by peers that say nothing, the first clearly before the others
  // (the server starts the wait once it has read the answer to its version).
  std::vector<std::unique_ptr<RawConnection>> l_apcIdle;
  for (int i = 0; i < 8; ++i) {
    l_apcIdle.push_back(Raw());
    // The first one's wait begins right after the server read its answer: a moment after that
    // read, the others begin.
    if (i == 0) {
      ASSERT_TRUE(korvel_test::WaitUntil([&] { return l_apcIdle.front()->ReadByServer(); }, korvel_test::WAIT_BOUND,
                                         "the server to read the first connection's answer to its version"));
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  }
  // A ninth from the same address is served; the first, which has waited longest, is closed.
  std::unique_ptr<RawConnection> l_pcNinth(new RawConnection(m_cServer.Port(), nullptr, false));
  EXPECT_EQ(l_pcNinth->Read(4), U32(krsa::STEERING_PROTOCOL_VERSION));
  l_pcNinth->Write(ACK);
  EXPECT_TRUE(l_apcIdle.front()->HungUp());
  // Another address has places of its own and closes nobody's.
  std::unique_ptr<RawConnection> l_pcOther(new RawConnection(m_cServer.Port(), "127.0.0.2"));
  l_pcOther->Write(ACK);
  // Request 24 tells how many models the server keeps.
  ASSERT_TRUE(l_pcOther->Value(U32(24)));
  EXPECT_EQ(l_pcOther->Read(4), U32(0));
  l_pcOther->Acknowledge();
  l_apcIdle.front() = std::move(l_pcNinth);
  for (const auto& l_pcIdle : l_apcIdle) {
    ASSERT_TRUE(l_pcIdle->Value(U32(24)));
    EXPECT_EQ(l_pcIdle->Read(4), U32(0));
    l_pcIdle->Acknowledge();
  }
}

TEST_F(PatientServer, AFloodFromOneAddressClosesNoClientThatWorksWithAModel) {
  // Six clients of 127.0.0.1 with a model each, then twenty silent connections from the same
  // address: the two free places go to the flood, which then makes room only among its own or
  // is refused; every client keeps its connection and is served.
  std::vector<std::unique_ptr<SteeringClient>> l_apcClients;
  for (int i = 0; i < 6; ++i) {
    l_apcClients.push_back(Connect());
    ASSERT_TRUE(l_apcClients.back());
    std::unique_ptr<krsa::Model> l_pcModel = MakeSmallModel();
    l_pcModel->SetModelName(wxString::Format(wxT("net%d"), i));
    ASSERT_EQ(l_apcClients.back()->Initialize(l_pcModel.release()), krsa::SUCCESS);
    int l_nState = 0;
    ASSERT_EQ(l_apcClients.back()->ReadSimulatorState(l_nState), krsa::SUCCESS);
  }
  std::vector<std::unique_ptr<RawConnection>> l_apcFlood;
  int l_nServed = 0;
  for (int i = 0; i < 20; ++i) {
    l_apcFlood.emplace_back(new RawConnection(m_cServer.Port(), nullptr, false));
    if (l_apcFlood.back()->Read(4) == U32(krsa::STEERING_PROTOCOL_VERSION)) {
      ++l_nServed;
      l_apcFlood.back()->Write(ACK);
    }
  }
  EXPECT_GE(l_nServed, 2);
  for (size_t i = 0; i < l_apcClients.size(); ++i) {
    SCOPED_TRACE(i);
    int l_nState = 0;
    EXPECT_EQ(l_apcClients[i]->ReadSimulatorState(l_nState), krsa::SUCCESS);
    EXPECT_TRUE(l_apcClients[i]->IsConnected());
  }
  l_apcFlood.clear();
  EXPECT_TRUE(m_cServer.Stop());
}

TEST_F(PatientServer, IdleAndTricklingPeersLockNobodyOut) {
  // 128 peers from 127.0.0.1: half of them stay silent after connecting, half upload a model
  // whose compressed block they trickle, a byte per peer every 100 ms, until the test ends.
  const std::string l_sUpload = ACK + U32(6) + U32(1) + U32(0) + U64(1000) + U64(1000);
  std::vector<std::unique_ptr<RawConnection>> l_apcPeers;
  for (int i = 0; i < 128; ++i) {
    l_apcPeers.emplace_back(new RawConnection(m_cServer.Port(), nullptr, false));
    // Waiting for the version (or the end) keeps the server's queue of connections short.
    l_apcPeers.back()->Read(4);
    if (i % 2 == 1) l_apcPeers.back()->Write(l_sUpload);
  }
  std::atomic<bool> l_bStop{false};
  std::thread l_cTrickler([&] {
    for (int l_nRound = 0; l_nRound < 1000 && !l_bStop; ++l_nRound) {
      for (size_t i = 1; i < l_apcPeers.size(); i += 2) l_apcPeers[i]->Write("x");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  // Stops the trickling however the test ends.
  std::unique_ptr<std::thread, std::function<void(std::thread*)>> l_cStopper(&l_cTrickler, [&](std::thread* p_pc) {
    l_bStop = true;
    p_pc->join();
  });
  // Well-formed clients are served meanwhile, one after another and two at once.
  ExpectFullSimulation(wxT("first"));
  std::unique_ptr<SteeringClient> l_pcWatcher = Connect();
  ASSERT_TRUE(l_pcWatcher);
  ASSERT_EQ(l_pcWatcher->Initialize(0), krsa::SUCCESS);
  ExpectFullSimulation(wxT("second"));
  krsa::ModelRuntimeState l_cState;
  EXPECT_EQ(l_pcWatcher->ReadModelStatistics(l_cState), krsa::SUCCESS);
  l_cStopper.reset();
  l_apcPeers.clear();
  EXPECT_TRUE(m_cServer.Stop());
}

TEST_F(ImpatientServer, TricklingPeersAreClosedWithinTheirTimeOut) {
  // Each byte comes well within a second of the one before, so that only a limit on the whole
  // wait or the whole request ends these connections before the peer has sent everything.
  struct Case {
    const char* m_sName;
    std::string m_sAtOnce;
    std::string m_sTrickled;
    int m_nGapMs;
  };
  const Case l_aCases[] = {
      {"a request code, a byte every 600 ms", ACK, U32(24), 600},
      {"a text length of request 20, a byte every 300 ms", ACK + U32(20), U64(0), 300},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_sName);
    RawConnection l_cPeer(m_cServer.Port());
    l_cPeer.Write(l_cCase.m_sAtOnce);
    EXPECT_LT(l_cPeer.Trickle(l_cCase.m_sTrickled, l_cCase.m_nGapMs), l_cCase.m_sTrickled.size());
    EXPECT_TRUE(l_cPeer.HungUp());
  }
  ExpectFullSimulation();
}

TEST_F(PatientServer, APeerStalledInARequestHoldsUpNobodyElse) {
  std::unique_ptr<SteeringClient> l_pcOwner = Connect();
  ASSERT_TRUE(l_pcOwner);
  ASSERT_EQ(l_pcOwner->Initialize(MakeSmallModel().release()), krsa::SUCCESS);
  // An answered request shows that the model has been taken in.
  int l_nState = -1;
  ASSERT_EQ(l_pcOwner->ReadSimulatorState(l_nState), krsa::SUCCESS);
  // Each attacker steers the model and then stops in the middle of a request: its statistics
  // never come, or it never answers the model or the views the server sends it.
  struct Case {
    const char* m_sName;
    std::vector<uint32_t> m_anValues;
  };
  const Case l_aCases[] = {
      {"request 36 without its statistics", {36}},
      {"a model switch whose model is not taken", {7, 0}},
      {"views that are not taken", {13}},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_sName);
    std::unique_ptr<SteeringClient> l_pcAttacker = Connect();
    ASSERT_TRUE(l_pcAttacker);
    ASSERT_EQ(l_pcAttacker->Initialize(0), krsa::SUCCESS);
    for (uint32_t l_nValue : l_cCase.m_anValues) ASSERT_EQ(l_pcAttacker->SendValue(&l_nValue, 4), krsa::SUCCESS);
    // While the attacker stalls (for up to a minute), another client gets every answer within
    // its own time-out.
    std::unique_ptr<SteeringClient> l_pcVictim = Connect();
    ASSERT_TRUE(l_pcVictim);
    l_pcVictim->SetTimeout(5);
    ASSERT_EQ(l_pcVictim->Initialize(0), krsa::SUCCESS);
    krsa::ModelRuntimeState l_cState;
    EXPECT_EQ(l_pcVictim->ReadModelStatistics(l_cState), krsa::SUCCESS);
    EXPECT_EQ(l_pcVictim->ReadModelViews(), krsa::SUCCESS);
    int l_nAnswer = 5;
    EXPECT_EQ(l_pcVictim->RemoveModel(wxT("net"), l_nAnswer), krsa::SUCCESS);
    EXPECT_EQ(l_nAnswer, 0);
    std::vector<wxString> l_asNames;
    EXPECT_EQ(l_pcVictim->GetRuningModelNames(l_asNames), krsa::SUCCESS);
    EXPECT_EQ(l_asNames, std::vector<wxString>({wxT("net")}));
    EXPECT_TRUE(l_pcAttacker->IsConnected());
  }
  ExpectFullSimulation(wxT("other"));
  EXPECT_TRUE(m_cServer.Stop());
}
