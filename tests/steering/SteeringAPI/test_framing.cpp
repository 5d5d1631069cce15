// Framing of single values and texts, against hand-made frames on a real loopback connection.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "LogCapture.h"
#include "SocketPair.h"
#include <krsa/SteeringAPI/SteeringBase.h>

using namespace steering_test;

namespace {

// Bytes that zlib cannot shrink. The generator is started from a given seed, so the same size and
// seed give the same bytes in every run and a failure can be repeated.
std::string Noise(size_t p_nSize, unsigned p_nSeed) {
  std::mt19937 l_cRandom(p_nSeed);
  std::string l_s(p_nSize, '\0');
  for (char& l_c : l_s) l_c = static_cast<char>(l_cRandom());
  return l_s;
}

class Framing : public ::testing::Test {
 protected:
  SocketPair m_cPair;
  // Built on the client end of the pair, so it must stay declared after m_cPair: members are
  // initialised in the order of their declaration.
  krsa::SteeringBase m_cBase{m_cPair.Client()};
};

// A value as its plain bytes. Framed() adds what surrounds it on the connection, so one case
// serves for both sending and receiving.
struct ValueCase {
  const char* m_pchName;
  std::string m_sValue;
};

// The cases of 100 and 101 bytes sit on both sides of the limit above which a value is compressed.
// The noise covers a stream that is longer than its value. Numbers are written with the lowest
// byte first, as in 1.0, which ends in F0 3F.
std::vector<ValueCase> ValueCases() {
  return {{"empty", ""},
          {"one byte", Bytes({0x7F})},
          {"u32 5", U32(5)},
          {"i32 -1", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
          {"double 1.0", Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
          {"u64 1", Bytes({1, 0, 0, 0, 0, 0, 0, 0})},
          {"interval 0 100 1", F64(0.0) + F64(100.0) + F64(1.0)},
          {"100 bytes raw", std::string(100, 'x')},
          {"101 bytes compressed", std::string(101, 'y')},
          {"incompressible 3000 bytes", Noise(3000, 7)}};
}

// The first argument of Framed() tells who sends the value: true for the library, false for the
// peer. All cases share one connection, so a byte too many or too few in one case would also upset
// the next.
TEST_F(Framing, SentValuesMatchTheirFrames) {
  for (const ValueCase& l_cCase : ValueCases()) {
    SCOPED_TRACE(l_cCase.m_pchName);
    m_cPair.Play(Framed(true, l_cCase.m_sValue));
    EXPECT_EQ(m_cBase.SendValue(l_cCase.m_sValue.data(), l_cCase.m_sValue.size()), krsa::SUCCESS);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  }
}

TEST_F(Framing, ReceivedValuesMatchTheirFrames) {
  for (const ValueCase& l_cCase : ValueCases()) {
    SCOPED_TRACE(l_cCase.m_pchName);
    m_cPair.Play(Framed(false, l_cCase.m_sValue));
    // The receiver must know the size beforehand, since a short value travels without a length.
    // The size also decides whether a compressed stream is expected.
    std::string l_sGot(l_cCase.m_sValue.size(), '\0');
    EXPECT_EQ(m_cBase.ReceiveValue(&l_sGot[0], l_sGot.size()), krsa::SUCCESS);
    EXPECT_EQ(Hex(l_sGot), Hex(l_cCase.m_sValue));
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());  // the acknowledgements
  }
}

// 101 bytes: the 8-byte length L, "a", L bytes of a default-level zlib stream, "a".
TEST_F(Framing, CompressedValueLayout) {
  const std::string l_sValue(101, 'y');
  std::string l_sLength, l_sStream;
  // The peer is written out by hand here instead of using Framed(), so the layout is checked
  // without relying on that helper. Both the length and the stream must be acknowledged, or the
  // sender would keep waiting.
  m_cPair.RunPeer([&] {
    l_sLength = m_cPair.Read(8);
    m_cPair.Write(ACK);
    uint64_t l_nLength = 0;
    memcpy(&l_nLength, l_sLength.data(), 8);
    l_sStream = m_cPair.Read(l_nLength);
    m_cPair.Write(ACK);
  });
  EXPECT_EQ(m_cBase.SendValue(l_sValue.data(), 101), krsa::SUCCESS);
  // The peer fills l_sLength and l_sStream, so it has to be finished before they are read.
  m_cPair.Join();
  // A zlib stream has a header of 2 bytes and a checksum of 4, so fewer than 6 cannot be one. The
  // ASSERT also protects the substr below.
  ASSERT_GE(l_sStream.size(), 6u);
  EXPECT_EQ(l_sLength, U64(l_sStream.size()));
  // These two bytes are the zlib header for the default level and a 32 KB window.
  EXPECT_EQ(Hex(l_sStream.substr(0, 2)), "78 9C ");
  EXPECT_LT(l_sStream.size(), 101u);
  EXPECT_EQ(Inflate(l_sStream, 101), l_sValue);
}

// A peer may compress at any level; the receiver only needs a zlib stream of the right size.
TEST_F(Framing, ReceivesStreamsOfEveryLevel) {
  // Half noise and half repetition, 300 bytes in all, so the levels give different streams. Level
  // 0 only stores the bytes, which makes its stream longer than the value.
  const std::string l_sValue = Noise(150, 3) + std::string(150, 'z');
  for (int l_nLevel : {0, 1, 9}) {
    SCOPED_TRACE(l_nLevel);
    const std::string l_sStream = Deflate(l_sValue, l_nLevel);
    m_cPair.Play({Peer(U64(l_sStream.size())), Lib(ACK), Peer(l_sStream), Lib(ACK)});
    std::string l_sGot(l_sValue.size(), '\0');
    EXPECT_EQ(m_cBase.ReceiveValue(&l_sGot[0], l_sGot.size()), krsa::SUCCESS);
    EXPECT_EQ(l_sGot, l_sValue);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  }
}

TEST_F(Framing, StringsTravelAsLengthAndUtf8) {
  struct Case {
    const char* m_pchName;
    wxString m_sText;
    std::string m_sUtf8;
  };
  // 151 characters but 152 bytes, because the last letter takes two. The length in front of a text
  // counts bytes, and 152 is enough for the text to be compressed.
  const std::string l_sLong = std::string(150, 'q') + "\xC3\xA9";
  const Case l_acCases[] = {
      {"empty", wxString(), ""},
      {"e acute and a", wxString(L"\u00e9a"), Bytes({0xC3, 0xA9, 0x61})},
      {"long, compressed", wxString::FromUTF8(l_sLong.data(), l_sLong.size()), l_sLong}};
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    // A text is two values in a row, each with its own frame: the length as 64 bits, then the
    // UTF-8 bytes.
    const auto l_aScript =
        Join({Framed(true, U64(l_cCase.m_sUtf8.size())), Framed(true, l_cCase.m_sUtf8)});
    m_cPair.Play(l_aScript);
    EXPECT_EQ(m_cBase.SendString(l_cCase.m_sText), krsa::SUCCESS);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());

    m_cPair.Play(Join({Framed(false, U64(l_cCase.m_sUtf8.size())), Framed(false, l_cCase.m_sUtf8)}));
    // Old contents must be replaced, even when the received text is empty.
    wxString l_sGot = wxT("old");
    EXPECT_EQ(m_cBase.ReceiveString(l_sGot), krsa::SUCCESS);
    EXPECT_EQ(l_sGot, l_cCase.m_sText);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  }
}

// E9 opens a sequence of three bytes, but 61 cannot continue it, so the bytes are read one by one
// as U+00E9 and "a". FF never occurs in UTF-8 and becomes U+00FF. In the second case the text ends
// at the zero byte, which leaves "ab".
TEST_F(Framing, ReceivedBytesThatAreNotUtf8BecomeOneCharacterEach) {
  struct Case {
    std::string m_sBytes;
    wxString m_sText;
  };
  const Case l_acCases[] = {{Bytes({0xE9, 0x61}), wxString(L"\u00e9a")},
                            {Bytes({0x61, 0x62, 0x00, 0x63}), wxT("ab")},
                            {Bytes({0xFF}), wxString(L"\u00ff")}};
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(Hex(l_cCase.m_sBytes));
    m_cPair.Play(Join({Framed(false, U64(l_cCase.m_sBytes.size())), Framed(false, l_cCase.m_sBytes)}));
    wxString l_sGot;
    EXPECT_EQ(m_cBase.ReceiveString(l_sGot), krsa::SUCCESS);
    EXPECT_EQ(l_sGot, l_cCase.m_sText);
    m_cPair.Join();
  }
  // The counterpart: valid UTF-8 is still decoded, so these two bytes give one character and not
  // two.
  EXPECT_EQ(m_cBase.StrTowxString("\xC3\xA9"), wxString(L"\u00e9"));
}

// Any byte but "a" means the two ends are out of step.
TEST_F(Framing, AnswerOtherThanAcknowledgementFails) {
  korvel_test::LogCapture l_cLog;
  // The 4 bytes of the value arrive as they should; only the answer is wrong. The 98 in the
  // message is the character code of "b".
  m_cPair.Play({Lib(U32(5)), Peer("b")});
  const uint32_t l_nValue = 5;
  EXPECT_EQ(m_cBase.SendValue(&l_nValue, 4), krsa::FAILURE);
  EXPECT_TRUE(l_cLog.Contains("Error: the peer answered the byte 98 instead of an acknowledgement"));
}

// Without a socket the result is FAILURE, unlike the socket that exists but is not connected in
// the next test. The 200 bytes take the compressed path, the 4 bytes the plain one.
TEST(FramingResults, NoSocketSendsNothing) {
  krsa::SteeringBase l_cBase(nullptr);
  char l_ach[200] = {};
  wxString l_sText = wxT("kept");
  EXPECT_FALSE(l_cBase.IsConnected());
  EXPECT_EQ(l_cBase.GetClientSocket(), nullptr);
  EXPECT_EQ(l_cBase.SendValue(l_ach, 4), krsa::FAILURE);
  EXPECT_EQ(l_cBase.SendValue(l_ach, 200), krsa::FAILURE);
  EXPECT_EQ(l_cBase.ReceiveValue(l_ach, 4), krsa::FAILURE);
  EXPECT_EQ(l_cBase.SendString(wxT("x")), krsa::FAILURE);
  EXPECT_EQ(l_cBase.ReceiveString(l_sText), krsa::FAILURE);
  EXPECT_EQ(l_sText, wxT("kept"));
  EXPECT_EQ(l_cBase.SendBytes(l_ach, 1), krsa::FAILURE);
  EXPECT_EQ(l_cBase.ReceiveBytes(l_ach, 1), krsa::FAILURE);
}

TEST(FramingResults, SocketNotConnected) {
  // Created but never connected, so the base has a socket to ask about its state.
  wxSocketClient l_cSocket(wxSOCKET_WAITALL | wxSOCKET_BLOCK);
  krsa::SteeringBase l_cBase(&l_cSocket);
  char l_ach[8] = {};
  EXPECT_FALSE(l_cBase.IsConnected());
  EXPECT_EQ(l_cBase.SendValue(l_ach, 8), krsa::SOCKET_NOT_CONNECTED);
  EXPECT_EQ(l_cBase.ReceiveValue(l_ach, 8), krsa::SOCKET_NOT_CONNECTED);
}

// Only 3 of the 8 bytes arrive before the peer closes, which gives FAILURE. That read is also what
// reveals the closed connection, so the second call reports SOCKET_NOT_CONNECTED.
TEST_F(Framing, ShortReadThenClosedConnection) {
  m_cPair.RunPeer([&] {
    m_cPair.Write(Bytes({1, 2, 3}));
    m_cPair.CloseServer();
  });
  char l_ach[8] = {};
  EXPECT_TRUE(m_cBase.IsConnected());
  EXPECT_EQ(m_cBase.ReceiveValue(l_ach, 8), krsa::FAILURE);
  EXPECT_EQ(m_cBase.ReceiveValue(l_ach, 8), krsa::SOCKET_NOT_CONNECTED);
  EXPECT_FALSE(m_cBase.IsConnected());
}

TEST_F(Framing, PeerGoneBeforeAnyByteIsSocketError) {
  m_cPair.RunPeer([&] { m_cPair.CloseServer(); });
  // Makes sure the peer has closed before the read starts. No byte has arrived at all, and this is
  // reported as SOCKET_ERROR, not as the FAILURE of a partial read.
  m_cPair.Join();
  char l_ach[8] = {};
  EXPECT_EQ(m_cBase.ReceiveValue(l_ach, 8), krsa::SOCKET_ERROR);
}

// The peer takes a little and then goes away while a large write is still under way.
TEST_F(Framing, WriteCutShortIsShortWrite) {
  m_cPair.RunPeer([&] {
    m_cPair.Read(1000);
    m_cPair.CloseServer();
  });
  // 64 MB, far more than the socket buffers take in, so the write is still waiting when the peer
  // leaves after 1000 bytes. It goes through SendBytes because SendValue would compress this run
  // of equal letters.
  const std::string l_sBig(64u << 20, 'w');
  EXPECT_EQ(m_cBase.SendBytes(l_sBig.data(), l_sBig.size()), krsa::SOCKET_SHORT_WRITE);
}

// Broken compressed values: refused, never acknowledged, nothing read beyond what was announced.
TEST_F(Framing, BrokenCompressedValuesAreRefused) {
  // 101 bytes, so that the receiver expects a compressed value. In the first three cases the
  // length alone is refused: it is acknowledged, but no stream is read. In the others the stream
  // arrives and its acknowledgement must stay away.
  const std::string l_sValue(101, 'v');
  const std::string l_sStream = Deflate(l_sValue);
  struct Case {
    const char* m_pchName;
    std::vector<Step> m_aScript;
  };
  const Case l_acCases[] = {
      {"zero length", {Peer(U64(0)), Lib(ACK)}},
      {"longer than zlib's bound", {Peer(U64(compressBound(101) + 1)), Lib(ACK)}},
      {"absurd length", {Peer(U64(1ull << 62)), Lib(ACK)}},
      {"not a zlib stream", {Peer(U64(20)), Lib(ACK), Peer(Noise(20, 5))}},
      {"stream of a shorter value", [&] {
         const std::string l_s = Deflate(std::string(60, 'v'));
         return std::vector<Step>{Peer(U64(l_s.size())), Lib(ACK), Peer(l_s)};
       }()},
      {"stream of a longer value", [&] {
         const std::string l_s = Deflate(std::string(5000, 'v'));
         return std::vector<Step>{Peer(U64(l_s.size())), Lib(ACK), Peer(l_s)};
       }()},
      {"bytes after the stream",
       {Peer(U64(l_sStream.size() + 1)), Lib(ACK), Peer(l_sStream + "x")}},
      {"stream cut short",
       {Peer(U64(l_sStream.size() - 1)), Lib(ACK), Peer(l_sStream.substr(0, l_sStream.size() - 1))}},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    // A fresh connection for each case, because after a refused value the two ends are no longer
    // in step.
    SocketPair l_cPair;
    krsa::SteeringBase l_cBase(l_cPair.Client());
    korvel_test::LogCapture l_cLog;
    l_cPair.PlayThenListen(l_cCase.m_aScript);
    std::string l_sGot(101, '\0');
    EXPECT_EQ(l_cBase.ReceiveValue(&l_sGot[0], 101), krsa::FAILURE);
    // Closed before the transcript is compared, so that nothing more can reach the peer and a
    // stray acknowledgement would show up.
    l_cPair.CloseClient();
    EXPECT_EQ(l_cPair.Transcript(), l_cPair.Expected());
    EXPECT_FALSE(l_cLog.Lines().empty());
  }
}

TEST_F(Framing, OversizedTextIsRefusedBeforeAllocation) {
  // The limit plus one, then two lengths that invite overflow: 2^32 becomes 0 when cut to 32 bits,
  // and the largest 64-bit number becomes 0 when one is added.
  for (uint64_t l_nLength : {krsa::MAX_VALUE_SIZE + 1, 1ull << 32, ~0ull}) {
    SCOPED_TRACE(l_nLength);
    korvel_test::LogCapture l_cLog;
    // Only the length is played. It is acknowledged like any other value, and the refusal comes
    // before the text is read, so the same connection serves the next round.
    m_cPair.Play(Framed(false, U64(l_nLength)));
    wxString l_sText = wxT("kept");
    EXPECT_EQ(m_cBase.ReceiveString(l_sText), krsa::NO_RECEIVE_BUFFER);
    EXPECT_EQ(l_sText, wxT("kept"));
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
    EXPECT_TRUE(l_cLog.Contains("exceeds the limit"));
  }
}

TEST(FramingZlib, CompressAndStrictUncompress) {
  krsa::SteeringCommunicator l_cComm(nullptr);
  const std::string l_sValue(300, 'k');
  unsigned long long l_nSize = l_sValue.size();
  // l_nSize goes in as the size of the value, 300, and comes back as the size of the stream. The
  // returned array belongs to the caller.
  std::unique_ptr<unsigned char[]> l_pStream(l_cComm.Compress(l_sValue.data(), l_nSize));
  ASSERT_TRUE(l_pStream);
  const std::string l_sStream(reinterpret_cast<char*>(l_pStream.get()), l_nSize);
  EXPECT_EQ(l_sStream, Deflate(l_sValue));
  std::string l_sOut(300, '\0');
  EXPECT_EQ(l_cComm.Uncompress(l_sStream.data(), &l_sOut[0], l_nSize, 300), Z_OK);
  EXPECT_EQ(l_sOut, l_sValue);
  std::string l_sBigger(301, '\0');
  // The stream is intact, but it unpacks to exactly 300 bytes. Asking for 301 or 299 must fail, so
  // a value of the wrong size is not accepted as a shorter or a cut one.
  EXPECT_NE(l_cComm.Uncompress(l_sStream.data(), &l_sBigger[0], l_nSize, 301), Z_OK);
  std::string l_sSmaller(299, '\0');
  EXPECT_NE(l_cComm.Uncompress(l_sStream.data(), &l_sSmaller[0], l_nSize, 299), Z_OK);
}

}  // namespace
