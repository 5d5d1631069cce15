// The steering vector: typed access by key, the record transfer, text lists, arrays and matrices.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SocketPair.h"
#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeVectorNumber.h>
#include <krsa/ds/attributes/AttributeVectorString.h>

using namespace steering_test;

namespace {

// Sent describes a value that the vector under test writes, Got a value that it reads; the two
// differ just in the flag handed to Framed.
std::vector<Step> Sent(const std::string& p_sValue) { return Framed(true, p_sValue); }
std::vector<Step> Got(const std::string& p_sValue) { return Framed(false, p_sValue); }

// A record with one attribute of each class that has a typed accessor.
class Record : public krsa::SteeringVector {
 public:
  // Each key repeats its attribute's own name. The numbers, the flag and the text start at
  // something other than 0, false or empty, which is what the getters give for a missing key or a
  // wrong class, so a test can tell an untouched attribute from a refused read.
  explicit Record(wxSocketBase* p_pcSocket = nullptr) : SteeringVector(p_pcSocket) {
    AddAttribute(wxT("U"), new krsa::AttributeUint(wxT("U"), 1));
    AddAttribute(wxT("I"), new krsa::AttributeInt(wxT("I"), 2));
    AddAttribute(wxT("D"), new krsa::AttributeDouble(wxT("D"), 3.5));
    AddAttribute(wxT("L"), new krsa::AttributeLong(wxT("L"), -4));
    AddAttribute(wxT("UL"), new krsa::AttributeUlong(wxT("UL"), 5));
    AddAttribute(wxT("B"), new krsa::AttributeBool(wxT("B"), true));
    AddAttribute(wxT("S"), new krsa::AttributeVectorString(wxT("S")));
    AddAttribute(wxT("T"), new krsa::Attribute(wxT("T"), wxT("text")));
  }
};

TEST(SteeringVector, TypedAccessByKey) {
  Record l_cRecord;
  // The type of the argument picks the overload, and the attribute must be of the matching class:
  // 7u goes to the unsigned setter, -8 to the int one, 0.25 to the double one.
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("U"), 7u));
  EXPECT_EQ(l_cRecord.GetAttributeValueUInt(wxT("U")), 7u);
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("I"), -8));
  EXPECT_EQ(l_cRecord.GetAttributeValueInt(wxT("I")), -8);
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("D"), 0.25));
  EXPECT_EQ(l_cRecord.GetAttributeValueDouble(wxT("D")), 0.25);
  // -(1ll << 40) is -1099511627776, far outside 32 bits, so a setter, store or getter that
  // narrowed the value would fail here.
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("L"), -(1ll << 40)));
  EXPECT_EQ(l_cRecord.GetAttributeValueLong(wxT("L")), -(1ll << 40));
  // 2^63 is one more than the largest signed 64-bit value, so this covers the upper half of the
  // unsigned range.
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("UL"), 1ull << 63));
  EXPECT_EQ(l_cRecord.GetAttributeValueULong(wxT("UL")), 1ull << 63);
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("B"), false));
  EXPECT_FALSE(l_cRecord.GetAttributeValueBool(wxT("B")));
  // A plain char literal must reach the text setter. The language prefers turning a pointer into
  // bool over building a wxString from it, so without an overload that takes the pointer itself
  // this call would end in the bool setter and be refused.
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("T"), "literal"));
  EXPECT_EQ(l_cRecord.GetAttributeValueString(wxT("T")), wxT("literal"));

  const std::vector<wxString> l_asNames = {wxT("p1"), wxT("p2")};
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("S"), l_asNames));
  // The getter returns the list that the record holds, not a copy: after the push_back below, a
  // second lookup sees three entries.
  std::vector<wxString>* l_pasOwn = l_cRecord.GetAttributeValueVectorString(wxT("S"));
  ASSERT_NE(l_pasOwn, nullptr);
  EXPECT_EQ(*l_pasOwn, l_asNames);
  l_pasOwn->push_back(wxT("p3"));
  EXPECT_EQ(l_cRecord.GetAttributeValueVectorString(wxT("S"))->size(), 3u);
}

TEST(SteeringVector, WrongClassOrMissingKeyChangesNothing) {
  Record l_cRecord;
  // The value 5 would fit without loss, yet the call is refused: classes must match exactly and
  // nothing is converted.
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("U"), 5));  // a signed value for the unsigned one
  EXPECT_EQ(l_cRecord.GetAttributeValueUInt(wxT("U")), 1u);
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("I"), 5u));
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("D"), 5ll));
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("L"), 5ull));
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("UL"), 5.0));
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("T"), true));
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("T"), std::vector<wxString>{wxT("x")}));
  EXPECT_EQ(l_cRecord.GetAttributeValueInt(wxT("U")), 0);
  EXPECT_EQ(l_cRecord.GetAttributeValueDouble(wxT("I")), 0.0);
  EXPECT_EQ(l_cRecord.GetAttributeValueVectorString(wxT("T")), nullptr);
  EXPECT_FALSE(l_cRecord.GetAttributeValueBool(wxT("U")));

  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("missing"), 1u));
  EXPECT_FALSE(l_cRecord.SetAttributeValue(wxT("missing"), wxT("x")));
  EXPECT_EQ(l_cRecord.GetAttributeValueString(wxT("missing")), wxT(""));
  EXPECT_EQ(l_cRecord.GetAttribute(wxT("missing")), nullptr);
  EXPECT_EQ(l_cRecord.GetAttributeValueULong(wxT("missing")), 0u);
  // Reads the numbers and the flag back through their proper getters; after all the refused calls
  // they must still have the constructor's values.
  EXPECT_EQ(l_cRecord.GetAttributeValueUInt(wxT("U")), 1u);
  EXPECT_EQ(l_cRecord.GetAttributeValueInt(wxT("I")), 2);
  EXPECT_EQ(l_cRecord.GetAttributeValueDouble(wxT("D")), 3.5);
  EXPECT_EQ(l_cRecord.GetAttributeValueLong(wxT("L")), -4);
  EXPECT_EQ(l_cRecord.GetAttributeValueULong(wxT("UL")), 5u);
  EXPECT_TRUE(l_cRecord.GetAttributeValueBool(wxT("B")));

  // Text access reaches the value text of any class, which numbers keep empty.
  EXPECT_EQ(l_cRecord.GetAttributeValueString(wxT("I")), wxT(""));
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("I"), wxT("note")));
  EXPECT_EQ(l_cRecord.GetAttributeValueString(wxT("I")), wxT("note"));
  EXPECT_EQ(l_cRecord.GetAttributeValueInt(wxT("I")), 2);
}

// Typed access goes through GetAttribute, so a record's own lookup serves it.
TEST(SteeringVector, TypedAccessUsesTheRecordsLookup) {
  // Translates the key "alias" to "U" and passes other keys on. The setter finds U under the alias
  // only if it calls the virtual GetAttribute; a direct search of the stored keys would fail. The
  // explicit wxString gives both arms of the conditional one type.
  struct Aliased : Record {
    krsa::Attribute* GetAttribute(const wxString& p_sKey) override {
      return Record::GetAttribute(p_sKey == wxT("alias") ? wxString(wxT("U")) : p_sKey);
    }
  } l_cRecord;
  EXPECT_TRUE(l_cRecord.SetAttributeValue(wxT("alias"), 9u));
  EXPECT_EQ(l_cRecord.GetAttributeValueUInt(wxT("U")), 9u);
}

TEST(SteeringVector, AddAttributeReplacesAndOwns) {
  // Counts its destructions in a counter that lives outside the object, so the count can still be
  // read after the vector has deleted it.
  struct Tracked : krsa::Attribute {
    int* m_pnDestroyed;
    explicit Tracked(int* p_pn) : Attribute(wxT("x"), wxT("")), m_pnDestroyed(p_pn) {}
    ~Tracked() override { ++*m_pnDestroyed; }
  };
  int l_nDestroyed = 0;
  {
    krsa::SteeringVector l_cVector(nullptr);
    Tracked* l_pcFirst = new Tracked(&l_nDestroyed);
    l_cVector.AddAttribute(wxT("k"), l_pcFirst);
    // Adding the pointer that is already stored under the key must not delete it. If it did, the
    // count would be 1 at the next line and the vector would keep a dangling pointer.
    l_cVector.AddAttribute(wxT("k"), l_pcFirst);
    EXPECT_EQ(l_nDestroyed, 0);
    // A different object under the same key takes the place of the first, which the vector deletes
    // at once (count 1). The second goes with the vector at the end of the block (count 2).
    l_cVector.AddAttribute(wxT("k"), new Tracked(&l_nDestroyed));
    EXPECT_EQ(l_nDestroyed, 1);
  }
  EXPECT_EQ(l_nDestroyed, 2);
}

class VectorTransfer : public ::testing::Test {
 protected:
  SocketPair m_cPair;
  // Must stay declared after m_cPair: members are initialised in order of declaration and this one
  // needs the pair's client socket. Destruction runs the other way, so the vector goes before its
  // socket.
  krsa::SteeringVector m_cVector{m_cPair.Client()};
};

TEST_F(VectorTransfer, RecordWithoutAttributes) {
  // A record without attributes still takes the two steps of a full one: a total of 0, then an
  // empty value.
  m_cPair.Play(Join({Sent(U64(0)), Sent("")}));
  EXPECT_EQ(m_cVector.SendAttributes(), krsa::SUCCESS);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  m_cPair.Play(Join({Got(U64(0)), Got("")}));
  EXPECT_EQ(m_cVector.ReceiveAttributes(), krsa::SUCCESS);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
}

// Keys added as "b", "A", "_" travel in the order "A", "_", "b", with nothing between them.
TEST_F(VectorTransfer, RecordBlockInKeyOrder) {
  m_cVector.AddAttribute(wxT("b"), new krsa::AttributeInt(wxT("b"), 1));
  m_cVector.AddAttribute(wxT("A"), new krsa::Attribute(wxT("A"), wxT("x")));
  m_cVector.AddAttribute(wxT("_"), new krsa::AttributeBool(wxT("_"), true));
  // The keys sort by byte value: A is 65, _ is 95, b is 98. The text takes a 4-byte length and 1
  // byte, the flag 1 byte and the integer 4 bytes, so the total sent ahead is 10.
  const std::string l_sBlock = U32(1) + "x" + Bytes({1}) + I32(1);
  m_cPair.Play(Join({Sent(U64(l_sBlock.size())), Sent(l_sBlock)}));
  EXPECT_EQ(m_cVector.SendAttributes(), krsa::SUCCESS);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());

  // The incoming text is longer than the stored one (3 bytes, not 1), which makes the block 12
  // bytes. The flag and the integer are found only if their place follows from the length in the
  // block, not from the old text.
  const std::string l_sOther = U32(3) + "yzw" + Bytes({0}) + I32(-6);
  m_cPair.Play(Join({Got(U64(l_sOther.size())), Got(l_sOther)}));
  EXPECT_EQ(m_cVector.ReceiveAttributes(), krsa::SUCCESS);
  EXPECT_EQ(m_cVector.GetAttributeValueString(wxT("A")), wxT("yzw"));
  EXPECT_FALSE(m_cVector.GetAttributeValueBool(wxT("_")));
  EXPECT_EQ(m_cVector.GetAttributeValueInt(wxT("b")), -6);
}

// A block that does not fit the record's own attributes exactly changes none of them.
TEST_F(VectorTransfer, MismatchedRecordChangesNothing) {
  m_cVector.AddAttribute(wxT("A"), new krsa::Attribute(wxT("A"), wxT("keep")));
  m_cVector.AddAttribute(wxT("B"), new krsa::AttributeInt(wxT("B"), 7));
  // Ten bytes: 4 for the length, 2 of text, 4 for the integer. Its values differ from the stored
  // "keep" and 7, so a partial update would show.
  const std::string l_sGood = U32(2) + "ok" + I32(1);
  struct Case {
    const char* m_pchName;
    std::string m_sBlock;
  };
  // In the first two cases "ok" can be read before the fault appears, at the cut integer or at the
  // byte left over. A receiver that stored values as it went would already have changed A, so the
  // whole block has to be checked first.
  const Case l_acCases[] = {{"one byte short", l_sGood.substr(0, l_sGood.size() - 1)},
                            {"one byte extra", l_sGood + "x"},
                            {"text longer than the block", U32(200) + "ok" + I32(1)},
                            {"empty", ""}};
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    korvel_test::LogCapture l_cLog;
    // The total and the block are both taken in full before the record is refused, which keeps the
    // connection in step for the next case on the same pair.
    m_cPair.Play(Join({Got(U64(l_cCase.m_sBlock.size())), Got(l_cCase.m_sBlock)}));
    EXPECT_EQ(m_cVector.ReceiveAttributes(), krsa::FAILURE);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
    EXPECT_EQ(m_cVector.GetAttributeValueString(wxT("A")), wxT("keep"));
    EXPECT_EQ(m_cVector.GetAttributeValueInt(wxT("B")), 7);
    EXPECT_TRUE(l_cLog.Contains("does not match its attributes"));
  }
}

TEST_F(VectorTransfer, OversizedRecordIsRefusedBeforeAllocation) {
  korvel_test::LogCapture l_cLog;
  // The total alone, one byte over the limit, must cause the refusal; no block follows it in the
  // script. Wherever PlayThenListen is used here, CloseClient comes before the transcript is read.
  m_cPair.PlayThenListen(Got(U64(krsa::MAX_VALUE_SIZE + 1)));
  EXPECT_EQ(m_cVector.ReceiveAttributes(), krsa::FAILURE);
  m_cPair.CloseClient();
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  EXPECT_TRUE(l_cLog.Contains("Error: a block of 268435457 bytes exceeds the limit of 268435456 bytes"));
}

TEST_F(VectorTransfer, TextLists) {
  struct Case {
    const char* m_pchName;
    std::vector<wxString> m_asTexts;
    std::vector<Step> m_aFramed;
  };
  std::vector<wxString> l_asMany;
  std::string l_sManyLengths, l_sManyTexts;
  for (int l_n = 0; l_n < 40; ++l_n) {
    l_asMany.push_back(wxString::Format(wxT("place_%d"), l_n));
    const std::string l_s = l_asMany.back().utf8_string();
    // A length is a 16-bit little-endian count of UTF-8 bytes. The names have 7 or 8 bytes, so the
    // high byte is 0. Together they make 310 bytes of text, which travel compressed, and 80 bytes
    // of lengths, which do not.
    l_sManyLengths += Bytes({int(l_s.size()), 0});
    l_sManyTexts += l_s;
  }
  // A list travels as the total text size in 4 bytes, the count in 8, the lengths, and the texts
  // joined together. An empty list leaves out the lengths but keeps the empty text step. The
  // accented letter is one character but two bytes, so its length and the total are both 2.
  const Case l_acCases[] = {
      {"ab and empty", {wxT("ab"), wxT("")},
       Join({Sent(U32(2)), Sent(U64(2)), Sent(Bytes({2, 0, 0, 0})), Sent("ab")})},
      {"empty list", {}, Join({Sent(U32(0)), Sent(U64(0)), Sent("")})},
      {"e acute", {wxString(L"\u00e9")}, Join({Sent(U32(2)), Sent(U64(1)), Sent(Bytes({2, 0})),
                                               Sent("\xC3\xA9")})},
      {"forty names, compressed",
       l_asMany,
       Join({Sent(U32(l_sManyTexts.size())), Sent(U64(40)), Sent(l_sManyLengths),
             Sent(l_sManyTexts)})},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    m_cPair.Play(l_cCase.m_aFramed);
    EXPECT_EQ(m_cVector.SendVectorString(l_cCase.m_asTexts), krsa::SUCCESS);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());

    // Three old entries are more than most of the cases send, so a receiver that appended, or
    // overwrote without shrinking, would leave some behind.
    std::vector<wxString> l_asGot = {wxT("old"), wxT("old"), wxT("old")};
    // Mirror turns the steps that the vector sent into steps that it receives, so one description
    // of the bytes checks both directions.
    m_cPair.Play(Mirror(l_cCase.m_aFramed));
    EXPECT_EQ(m_cVector.ReceiveVectorString(l_asGot), krsa::SUCCESS);
    EXPECT_EQ(l_asGot, l_cCase.m_asTexts);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  }
}

TEST_F(VectorTransfer, TextTooLongForAListIsNotSent) {
  korvel_test::LogCapture l_cLog;
  m_cPair.PlayThenListen({});
  // 32768 is one more than a signed 16-bit length can hold. The short "a" before it must not go
  // out either, so all lengths have to be checked before the first write.
  EXPECT_EQ(m_cVector.SendVectorString({wxT("a"), wxString(32768, 'x')}), krsa::FAILURE);
  m_cPair.CloseClient();
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  EXPECT_TRUE(l_cLog.Contains("too long for a text list"));
}

TEST_F(VectorTransfer, LongestTextOfAList) {
  const std::vector<wxString> l_asTexts = {wxString(32767, 'x')};
  std::vector<wxString> l_asGot;
  // A second vector plays the other end in place of a script, so this checks that sender and
  // receiver agree on a length of 32767, the largest that fits.
  m_cPair.RunPeer([&] {
    krsa::SteeringVector l_cPeer(m_cPair.Server());
    l_cPeer.ReceiveVectorString(l_asGot);
  });
  EXPECT_EQ(m_cVector.SendVectorString(l_asTexts), krsa::SUCCESS);
  // The peer fills l_asGot, so it must have finished before the list is compared.
  m_cPair.Join();
  EXPECT_EQ(l_asGot, l_asTexts);
}

// A broken list from the peer is refused before its texts are read, and the list stays as it was.
TEST(VectorTransferBroken, TextListsAreRefused) {
  struct Case {
    const char* m_pchName;
    std::vector<Step> m_aScript;
  };
  // 0xFFFF reads as -1; lengths 2 and 1 add up to 3 against a total of 2; a single length of 2
  // falls short of 5. These three are caught once the lengths are in. The last two must fail on
  // the total or the count alone, before any lengths are read or memory is set aside for them.
  const Case l_acCases[] = {
      {"negative length", Join({Got(U32(2)), Got(U64(1)), Got(Bytes({0xFF, 0xFF}))})},
      {"lengths beyond the total", Join({Got(U32(2)), Got(U64(2)), Got(Bytes({2, 0, 1, 0}))})},
      {"lengths short of the total", Join({Got(U32(5)), Got(U64(1)), Got(Bytes({2, 0}))})},
      {"absurd count", Join({Got(U32(0)), Got(U64(1ull << 40))})},
      {"total above the limit", Join({Got(U32(0xFFFFFFFFu)), Got(U64(1))})},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    // Each case gets its own connection, because a refused list leaves the two ends out of step
    // and the client is closed at the end of the case.
    SocketPair l_cPair;
    krsa::SteeringVector l_cVector(l_cPair.Client());
    korvel_test::LogCapture l_cLog;
    std::vector<wxString> l_asList = {wxT("kept")};
    l_cPair.PlayThenListen(l_cCase.m_aScript);
    EXPECT_EQ(l_cVector.ReceiveVectorString(l_asList), krsa::FAILURE);
    l_cPair.CloseClient();
    EXPECT_EQ(l_cPair.Transcript(), l_cPair.Expected());
    EXPECT_EQ(l_asList, std::vector<wxString>{wxT("kept")});
    EXPECT_FALSE(l_cLog.Lines().empty());
  }
}

TEST_F(VectorTransfer, Arrays) {
  m_cPair.Play(Sent(U64(0)));
  // With a count of 0 the pointer may be null, and the count is all that is sent.
  EXPECT_EQ(m_cVector.SendArray(nullptr, 0, 8), krsa::SUCCESS);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());

  // The element size of 8 passed below must equal the size of unsigned long, so this test relies
  // on a platform where that type has 64 bits.
  const unsigned long l_anPositions[] = {3, 1, 4};
  const std::string l_sData = U64(3) + U64(1) + U64(4);
  m_cPair.Play(Join({Sent(U64(3)), Sent(l_sData)}));
  EXPECT_EQ(m_cVector.SendArray(l_anPositions, 3, 8), krsa::SUCCESS);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());

  std::vector<unsigned long> l_anGot = {9};
  m_cPair.Play(Join({Got(U64(3)), Got(l_sData)}));
  EXPECT_EQ(m_cVector.ReceiveArray(l_anGot), krsa::SUCCESS);
  EXPECT_EQ(l_anGot, (std::vector<unsigned long>{3, 1, 4}));

  m_cPair.Play(Got(U64(0)));
  EXPECT_EQ(m_cVector.ReceiveArray(l_anGot), krsa::SUCCESS);
  EXPECT_TRUE(l_anGot.empty());
  m_cPair.Join();

  korvel_test::LogCapture l_cLog;
  m_cPair.PlayThenListen(Got(U64(1ull << 60)));
  // Refilled so that the empty list afterwards proves a clearing. Unlike ReceiveVectorString,
  // which keeps the caller's list on failure, ReceiveArray leaves it empty. The 2^60 entries of 8
  // bytes would need 2^63 bytes.
  l_anGot = {9};
  EXPECT_EQ(m_cVector.ReceiveArray(l_anGot), krsa::FAILURE);
  EXPECT_TRUE(l_anGot.empty());
  m_cPair.CloseClient();
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  EXPECT_TRUE(l_cLog.Contains("a list of 1152921504606846976 entries of 8 bytes exceeds the limit"));
}

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& p_s, int p_nTimes) {
  std::string l_s;
  while (p_nTimes-- > 0) l_s += p_s;
  return l_s;
}

std::string Doubles(std::initializer_list<double> p_anValues) {
  std::string l_s;
  for (double l_n : p_anValues) l_s += F64(l_n);
  return l_s;
}

TEST_F(VectorTransfer, Matrices) {
  // Sent and received matrices are kept apart because rows longer than the first arrive cut.
  struct Case {
    const char* m_pchName;
    krsa::DoubleMatrix m_aaSent;
    std::vector<Step> m_aFramed;
    krsa::DoubleMatrix m_aaReceived;
  };
  // The first row sets the width: with width 3, the values 7, 11 and 12 are dropped and nine
  // doubles travel. Rows of width 0 still keep their count, so two empty rows arrive as two. The
  // large matrix packs into 200 * 8 = 1600 bytes.
  const Case l_acCases[] = {
      {"no rows", {}, Join({Sent(U64(0)), Sent(U64(0)), Sent("")}), {}},
      {"longer rows send the first row's width",
       {{1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11, 12}},
       Join({Sent(U64(3)), Sent(U64(3)), Sent(Doubles({1, 2, 3, 4, 5, 6, 8, 9, 10}))}),
       {{1, 2, 3}, {4, 5, 6}, {8, 9, 10}}},
      {"empty rows", {{}, {}}, Join({Sent(U64(2)), Sent(U64(0)), Sent("")}), {{}, {}}},
      {"large, compressed",
       krsa::DoubleMatrix(20, std::vector<double>(10, 0.5)),
       Join({Sent(U64(20)), Sent(U64(10)), Sent(Repeat(F64(0.5), 200))}),
       krsa::DoubleMatrix(20, std::vector<double>(10, 0.5))},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    m_cPair.Play(l_cCase.m_aFramed);
    EXPECT_EQ(m_cVector.SendVector2D(l_cCase.m_aaSent), krsa::SUCCESS);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());

    krsa::DoubleMatrix l_aaGot = {{42}};
    m_cPair.Play(Mirror(l_cCase.m_aFramed));
    EXPECT_EQ(m_cVector.ReceiveVector2D(l_aaGot), krsa::SUCCESS);
    EXPECT_EQ(l_aaGot, l_cCase.m_aaReceived);
    EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  }
}

TEST_F(VectorTransfer, ChosenColumns) {
  const krsa::DoubleMatrix l_aaValues = {{1, 2, 3}, {4, 5, 6}};
  // The columns go out in the order asked for, not in matrix order: {2, 0} takes 3, 1 from the
  // first row and 6, 4 from the second. The width sent is the number of chosen columns.
  m_cPair.Play(Join({Sent(U64(2)), Sent(U64(2)), Sent(Doubles({3, 1, 6, 4}))}));
  EXPECT_EQ(m_cVector.SendSubVector2D(l_aaValues, {2, 0}), krsa::SUCCESS);
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
}

// What cannot be sent whole is not sent at all.
TEST_F(VectorTransfer, UnsendableMatricesPutNothingOnTheConnection) {
  korvel_test::LogCapture l_cLog;
  m_cPair.PlayThenListen({});
  // A row shorter than the first cannot be cut to its width, so the matrix is refused. In the next
  // two calls the valid columns are 0 and 1, so 2 and -1 lie just outside. Each refusal logs one
  // line, three in all.
  EXPECT_EQ(m_cVector.SendVector2D({{1, 2}, {3}}), krsa::FAILURE);
  EXPECT_EQ(m_cVector.SendSubVector2D({{1, 2}, {3, 4}}, {2}), krsa::FAILURE);
  EXPECT_EQ(m_cVector.SendSubVector2D({{1, 2}, {3, 4}}, {-1}), krsa::FAILURE);
  m_cPair.CloseClient();
  EXPECT_EQ(m_cPair.Transcript(), m_cPair.Expected());
  EXPECT_EQ(l_cLog.Lines().size(), 3u);
}

TEST(VectorTransferBroken, MatricesAreRefused) {
  struct Case {
    const char* m_pchName;
    uint64_t m_nRows, m_nColumns;
  };
  // 2^40 * 2^40 wraps to 0 in 64 bits, so a check on the plain product would let it pass. 2^30
  // doubles need 2^33 bytes, above the limit of 2^28. Rows of width 0 need no block at all, yet
  // each would still cost an empty vector, so the row count needs its own bound.
  const Case l_acCases[] = {{"rows times columns overflow", 1ull << 40, 1ull << 40},
                            {"block above the limit", 1ull << 20, 1ull << 10},
                            {"too many empty rows", 1ull << 30, 0},
                            {"absurd columns", 1, ~0ull}};
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    SocketPair l_cPair;
    krsa::SteeringVector l_cVector(l_cPair.Client());
    korvel_test::LogCapture l_cLog;
    l_cPair.PlayThenListen(Join({Got(U64(l_cCase.m_nRows)), Got(U64(l_cCase.m_nColumns))}));
    krsa::DoubleMatrix l_aaGot = {{1}};
    EXPECT_EQ(l_cVector.ReceiveVector2D(l_aaGot), krsa::FAILURE);
    // The matrix started with one row, so a refused transfer clears it, as ReceiveArray does with
    // its list.
    EXPECT_TRUE(l_aaGot.empty());
    l_cPair.CloseClient();
    EXPECT_EQ(l_cPair.Transcript(), l_cPair.Expected());
    EXPECT_TRUE(l_cLog.Contains("exceeds the limit"));
  }
}

}  // namespace
