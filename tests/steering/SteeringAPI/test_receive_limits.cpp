// What a peer can make the library take in: memory that follows the data that really arrives, the
// bound on texts, the receive limit and the per-thread receive quota.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "LogCapture.h"
#include "SocketPair.h"
#include <krsa/SteeringAPI/SteeringVector.h>

using namespace steering_test;

namespace {

std::string Noise(size_t p_nSize, unsigned p_nSeed) {
  std::mt19937 l_cRandom(p_nSeed);
  std::string l_s(p_nSize, '\0');
  for (char& l_c : l_s) l_c = static_cast<char>(l_cRandom());
  return l_s;
}

// A block as SendBlock frames it: its length, then the value.
std::vector<Step> BlockFromPeer(const std::string& p_sBlock) {
  return Join({Framed(false, U64(p_sBlock.size())), Framed(false, p_sBlock)});
}

class ReceiveLimits : public ::testing::Test {
 protected:
  SocketPair m_cPair;
  krsa::SteeringVector m_cBase{m_cPair.Client()};
};

TEST_F(ReceiveLimits, BlocksArriveWholeThroughManyPiecesAndGrowths) {
  // Several pieces of the stream, several growths of the buffer, and the raw and empty forms.
  const std::pair<const char*, std::string> l_aCases[] = {
      {"empty", ""},
      {"raw", "abc"},
      {"zeros over many growths", std::string(3u << 20, '\0')},
      {"noise over many pieces", Noise(300000, 3)},
  };
  for (const auto& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.first);
    m_cPair.Play(BlockFromPeer(l_cCase.second));
    std::vector<char> l_acBlock;
    ASSERT_EQ(m_cBase.ReceiveBlock(l_acBlock, krsa::FAILURE), krsa::SUCCESS);
    EXPECT_TRUE(std::string(l_acBlock.begin(), l_acBlock.end()) == l_cCase.second);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  }
}

TEST_F(ReceiveLimits, AnAnnouncedBlockTakesOnlyWhatArrives) {
  // 16 MiB announced, a few bytes of its stream sent, then the peer goes quiet and leaves.
  const unsigned long long l_nAnnounced = 16ull << 20;
  const std::string l_sStream = Deflate(Noise(l_nAnnounced / 64, 5));
  m_cPair.RunPeer([&] {
    m_cPair.Write(U64(l_nAnnounced));
    m_cPair.Read(1);
    m_cPair.Write(U64(compressBound(l_nAnnounced)));
    m_cPair.Read(1);
    m_cPair.Write(l_sStream.substr(0, 1000));
    m_cPair.CloseServer();
  });
  korvel_test::LogCapture l_cLog;
  krsa::ReceiveQuota l_cQuota(~0ull);
  std::vector<char> l_acBlock;
  EXPECT_NE(m_cBase.ReceiveBlock(l_acBlock, krsa::FAILURE), krsa::SUCCESS);
  m_cPair.Join();
  EXPECT_TRUE(l_acBlock.empty());
  EXPECT_LT(l_acBlock.capacity(), 512u << 10);
  EXPECT_LT(l_cQuota.Used(), 512u << 10);
}

TEST_F(ReceiveLimits, StreamsThatInflateToAnotherSizeAreBroken) {
  struct Case {
    const char* name;
    size_t announced;
    std::string value;
  };
  const Case l_aCases[] = {
      {"one byte more", 1000, std::string(1001, 'x')},
      {"much more", 1000, std::string(100000, 'x')},
      {"one byte less", 1000, std::string(999, 'x')},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.name);
    SocketPair l_cPair;
    krsa::SteeringBase l_cBase(l_cPair.Client());
    const std::string l_sStream = Deflate(l_cCase.value);
    l_cPair.RunPeer([&] {
      l_cPair.Write(U64(l_sStream.size()));
      l_cPair.Read(1);
      l_cPair.Write(l_sStream);
      l_cPair.CloseServer();
    });
    korvel_test::LogCapture l_cLog;
    std::string l_sGot(l_cCase.announced, '\0');
    EXPECT_EQ(l_cBase.ReceiveValue(&l_sGot[0], l_cCase.announced), krsa::FAILURE);
    l_cPair.Join();
    EXPECT_TRUE(l_cLog.Contains("is broken")) << l_cLog.Lines().size();
  }
}

TEST_F(ReceiveLimits, TextsAreBoundedBeforeTheyAreReceived) {
  // A text of the largest size arrives; one byte more is refused on its length alone.
  const std::string l_sLongest(krsa::MAX_TEXT_SIZE, 'a');
  m_cPair.Play(BlockFromPeer(l_sLongest));
  wxString l_sText;
  ASSERT_EQ(m_cBase.ReceiveString(l_sText), krsa::SUCCESS);
  EXPECT_EQ(l_sText.length(), krsa::MAX_TEXT_SIZE);

  korvel_test::LogCapture l_cLog;
  m_cPair.Play(Framed(false, U64(krsa::MAX_TEXT_SIZE + 1)));
  l_sText = wxT("kept");
  EXPECT_EQ(m_cBase.ReceiveString(l_sText), krsa::NO_RECEIVE_BUFFER);
  EXPECT_EQ(l_sText, wxT("kept"));
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  EXPECT_TRUE(l_cLog.Contains("exceeds the limit"));
}

TEST_F(ReceiveLimits, ALoweredReceiveLimitRefusesLargerValues) {
  krsa::SetReceiveLimit(4096);
  struct Restore {
    ~Restore() { krsa::SetReceiveLimit(0); }
  } l_cRestore;
  korvel_test::LogCapture l_cLog;
  m_cPair.Play(Framed(false, U64(4097)));
  std::vector<char> l_acBlock;
  EXPECT_EQ(m_cBase.ReceiveBlock(l_acBlock, krsa::FAILURE), krsa::FAILURE);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  m_cPair.Play(Framed(false, U64(513)));
  std::vector<double> l_adList;
  EXPECT_EQ(m_cBase.ReceiveArray(l_adList), krsa::FAILURE);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  // What the process sends stays bounded by the library's own limit only.
  EXPECT_TRUE(krsa::FitsValueLimit(1u << 20, 8));
  EXPECT_FALSE(krsa::FitsReceiveLimit(1u << 20, 8));
}

TEST_F(ReceiveLimits, AQuotaStopsAnInflatingBlockAtItsSize) {
  // 64 MiB of zeros travel in about 64 kB; a quota of 1 MiB stops them long before.
  const std::string l_sZeros(64u << 20, '\0');
  const std::string l_sStream = Deflate(l_sZeros);
  m_cPair.RunPeer([&] {
    m_cPair.Write(U64(l_sZeros.size()));
    m_cPair.Read(1);
    m_cPair.Write(U64(l_sStream.size()));
    m_cPair.Read(1);
    m_cPair.Write(l_sStream);
    m_cPair.CloseServer();
  });
  korvel_test::LogCapture l_cLog;
  krsa::ReceiveQuota l_cOuter(~0ull);
  {
    krsa::ReceiveQuota l_cQuota(1u << 20);
    std::vector<char> l_acBlock;
    EXPECT_EQ(m_cBase.ReceiveBlock(l_acBlock, krsa::FAILURE), krsa::FAILURE);
    EXPECT_TRUE(l_cQuota.IsSpent());
    EXPECT_LE(l_cQuota.Used(), 1u << 20);
    EXPECT_TRUE(l_acBlock.empty());
  }
  m_cPair.Join();
  // The outer quota was charged as much as the inner one, and is not spent.
  EXPECT_LE(l_cOuter.Used(), 1u << 20);
  EXPECT_FALSE(l_cOuter.IsSpent());
  EXPECT_TRUE(l_cLog.Contains("exceeds the 1048576 bytes of memory allowed"));
}

TEST_F(ReceiveLimits, DecodedTextsAndListElementsCountAgainstTheQuota) {
  // A text list of 20000 empty texts: few bytes on the wire, far more memory once decoded.
  std::vector<std::string> l_asEmpty(20000);
  std::string l_sLengths(2 * l_asEmpty.size(), '\0');
  m_cPair.Play(Join({Framed(false, U32(0)), Framed(false, U64(l_asEmpty.size())), Framed(false, l_sLengths),
                     Framed(false, "")}));
  std::vector<wxString> l_asTexts = {wxT("kept")};
  {
    krsa::ReceiveQuota l_cQuota(100000);
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(m_cBase.ReceiveVectorString(l_asTexts), krsa::FAILURE);
    EXPECT_TRUE(l_cQuota.IsSpent());
  }
  EXPECT_EQ(l_asTexts, std::vector<wxString>({wxT("kept")}));
  m_cPair.Join();
  // Without a quota the same list arrives.
  m_cPair.Play(Join({Framed(false, U32(0)), Framed(false, U64(l_asEmpty.size())), Framed(false, l_sLengths),
                     Framed(false, "")}));
  ASSERT_EQ(m_cBase.ReceiveVectorString(l_asTexts), krsa::SUCCESS);
  EXPECT_EQ(l_asTexts.size(), l_asEmpty.size());
}

}  // namespace
