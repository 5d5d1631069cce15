// Packed and framed forms of every attribute class, cloning, structs and vectors of attributes.
#include <gtest/gtest.h>

#include <typeinfo>

#include "AttributeCases.h"
#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/attributes/AttributeTransitionConnection.h>
#include <krsa/ds/attributes/AttributeVectorAttribute.h>
#include <krsa/ds/attributes/AttributeVectorNumber.h>
#include <krsa/ds/attributes/AttributeVectorString.h>
#include <krsa/ds/attributes/PackedBuffer.h>

using namespace steering_test;
using krsa::Attribute;

namespace {

typedef std::unique_ptr<Attribute> AttributePtr;

// Unpacks from a heap copy of exactly the given bytes, so that a read past them is caught.
bool UnPackExactly(Attribute& p_cAttribute, const std::string& p_sBytes, size_t* p_pnRead = nullptr) {
  std::unique_ptr<char[]> l_pCopy(new char[p_sBytes.size() + 1]);
  memcpy(l_pCopy.get(), p_sBytes.data(), p_sBytes.size());
  krsa::PackedReader l_cReader(l_pCopy.get(), p_sBytes.size());
  bool l_bOk = p_cAttribute.UnPack(l_cReader);
  if (p_pnRead) *p_pnRead = l_cReader.Consumed();
  return l_bOk;
}

TEST(Attributes, PackedFormsAreExact) {
  for (const AttributeCase& l_cCase : AttributeCases()) {
    SCOPED_TRACE(l_cCase.m_pchName);
    AttributePtr l_pcAttribute(l_cCase.m_fMake());
    EXPECT_EQ(l_pcAttribute->GetAttributeType(), l_cCase.m_nType);
    EXPECT_EQ(l_pcAttribute->GetPackungSize(), l_cCase.m_sPacked.size());
    EXPECT_EQ(Hex(Packed(*l_pcAttribute)), Hex(l_cCase.m_sPacked));

    // Unpacking into an attribute of other values gives back the same form, all of it read.
    AttributePtr l_pcOther(l_cCase.m_fBlank());
    size_t l_nRead = 0;
    EXPECT_TRUE(UnPackExactly(*l_pcOther, l_cCase.m_sPacked, &l_nRead));
    EXPECT_EQ(l_nRead, l_cCase.m_sPacked.size());
    EXPECT_EQ(Hex(Packed(*l_pcOther)), Hex(l_cCase.m_sPacked));
    AttributePtr l_pcTrusting(l_cCase.m_fBlank());
    EXPECT_EQ(l_pcTrusting->UnPackValue(l_cCase.m_sPacked.data()), l_cCase.m_sPacked.size());

    AttributePtr l_pcClone(l_pcAttribute->Clone());
    EXPECT_EQ(typeid(*l_pcClone), typeid(*l_pcAttribute));
    EXPECT_EQ(l_pcClone->GetName(), l_pcAttribute->GetName());
    EXPECT_EQ(Hex(Packed(*l_pcClone)), Hex(l_cCase.m_sPacked));
  }
}

// A form cut anywhere is refused without reading past the cut.
TEST(Attributes, EveryCutFormIsRefused) {
  for (const AttributeCase& l_cCase : AttributeCases()) {
    SCOPED_TRACE(l_cCase.m_pchName);
    for (size_t l_nCut = 0; l_nCut < l_cCase.m_sPacked.size(); ++l_nCut) {
      SCOPED_TRACE(l_nCut);
      AttributePtr l_pcAttribute(l_cCase.m_fBlank());
      EXPECT_FALSE(UnPackExactly(*l_pcAttribute, l_cCase.m_sPacked.substr(0, l_nCut)));
    }
  }
}

// Counts from a peer that promise more than the buffer holds are refused before any allocation.
TEST(Attributes, OverlongCountsAreRefused) {
  krsa::AttributeInt l_cPrototype(wxT("e"), 0);
  const std::string l_sHuge = U32(0xFFFFFFFFu);
  struct Case {
    const char* m_pchName;
    std::function<Attribute*()> m_fMake;
    std::string m_sBytes;
  };
  const Case l_acCases[] = {
      {"text", [] { return new Attribute(wxT("t"), wxT("")); }, l_sHuge + "abc"},
      {"doubles", [] { return new krsa::AttributeVectorDouble(wxT("l")); }, l_sHuge + F64(1)},
      {"pairs", [] { return new krsa::AttributeVectorULong2ULong(wxT("l")); }, l_sHuge},
      {"texts", [] { return new krsa::AttributeVectorString(wxT("l")); }, l_sHuge + U32(0)},
      {"text in a list", [] { return new krsa::AttributeVectorString(wxT("l")); },
       U32(1) + l_sHuge + "x"},
      {"vector of attributes",
       [&] { return new krsa::AttributeVectorAttribute(wxT("v"), &l_cPrototype); },
       l_sHuge + I32(1)},
      {"transition records", [] { return new krsa::AttributeTransitionConnection(wxT("c"), 0); },
       l_sHuge},
      {"pre-places", [] { return new krsa::AttributeTransitionConnection(wxT("c"), 0); },
       U32(1) + l_sHuge + U32(0) + U32(0) + U32(0)},
      {"arcs", [] { return new krsa::AttributeTransitionConnection(wxT("c"), 0); },
       U32(1) + U32(0) + U32(0) + l_sHuge + U32(0)},
      // Arcs must run parallel to their places.
      {"arcs without places", [] { return new krsa::AttributeTransitionConnection(wxT("c"), 0); },
       U32(1) + U32(0) + U32(0) + U32(1) + U32(2) + F64(1) + U32(0)},
  };
  for (const Case& l_cCase : l_acCases) {
    SCOPED_TRACE(l_cCase.m_pchName);
    AttributePtr l_pcAttribute(l_cCase.m_fMake());
    EXPECT_FALSE(UnPackExactly(*l_pcAttribute, l_cCase.m_sBytes));
  }
}

TEST(Attributes, ValueTextOfOtherClassesIsClonedButNeverPacked) {
  krsa::AttributeInt l_cInt(wxT("i"), 3);
  l_cInt.SetValueString(wxT("note"));
  AttributePtr l_pcClone(l_cInt.Clone());
  EXPECT_EQ(l_pcClone->GetValueString(), wxT("note"));
  EXPECT_EQ(Packed(*l_pcClone), I32(3));
  EXPECT_EQ(dynamic_cast<krsa::AttributeInt&>(*l_pcClone).GetValue(), 3);
}

TEST(Attributes, UnpackingCountZeroEmptiesEveryList) {
  std::vector<AttributePtr> l_apcLists;
  l_apcLists.emplace_back(new krsa::AttributeVectorDouble(wxT("a")));
  static_cast<krsa::AttributeVectorDouble&>(*l_apcLists.back()).assign(3, 1.0);
  l_apcLists.emplace_back(new krsa::AttributeVectorInt(wxT("b")));
  static_cast<krsa::AttributeVectorInt&>(*l_apcLists.back()).assign(2, 5);
  l_apcLists.emplace_back(new krsa::AttributeVectorULong(wxT("c")));
  static_cast<krsa::AttributeVectorULong&>(*l_apcLists.back()).assign(2, 5ul);
  l_apcLists.emplace_back(new krsa::AttributeVectorString(wxT("d")));
  static_cast<krsa::AttributeVectorString&>(*l_apcLists.back()).assign(2, wxT("x"));
  l_apcLists.emplace_back(new krsa::AttributeVectorULong2ULong(wxT("e")));
  static_cast<krsa::AttributeVectorULong2ULong&>(*l_apcLists.back()).assign(3);
  l_apcLists.emplace_back(new krsa::AttributeTransitionConnection(wxT("f"), 3));
  for (AttributePtr& l_pcList : l_apcLists) {
    SCOPED_TRACE(l_pcList->GetName().utf8_string());
    EXPECT_GT(l_pcList->GetPackungSize(), 4u);
    EXPECT_TRUE(UnPackExactly(*l_pcList, U32(0)));
    EXPECT_EQ(Packed(*l_pcList), U32(0));
  }
}

TEST(Attributes, IndexPairs) {
  krsa::AttributeVectorULong2ULong l_cPairs(wxT("p"));
  l_cPairs.assign(3);
  ASSERT_EQ(l_cPairs.GetValue().size(), 3u);
  for (const krsa::ULong2ULong& l_cPair : l_cPairs.GetValue()) {
    EXPECT_EQ(l_cPair.m_nFirst, 0u);
    EXPECT_EQ(l_cPair.m_nSecond, 0u);
  }
  l_cPairs.SetElementValue(1, 4, 6);
  l_cPairs.AddElement(7, 9);
  unsigned long long l_nFirst = 0, l_nSecond = 0;
  l_cPairs.GetElementValue(1, l_nFirst, l_nSecond);
  EXPECT_EQ(std::make_pair(l_nFirst, l_nSecond), std::make_pair(4ull, 6ull));
  l_cPairs.GetElementValue(3, l_nFirst, l_nSecond);
  EXPECT_EQ(std::make_pair(l_nFirst, l_nSecond), std::make_pair(7ull, 9ull));
  // Beyond the end nothing is read or written.
  l_cPairs.SetElementValue(4, 1, 1);
  l_cPairs.GetElementValue(4, l_nFirst, l_nSecond);
  EXPECT_EQ(std::make_pair(l_nFirst, l_nSecond), std::make_pair(7ull, 9ull));
  EXPECT_EQ(l_cPairs.GetValue().size(), 4u);
}

// Counts destructions, to see who owns what.
struct Tracked : Attribute {
  static int s_nDestroyed;
  explicit Tracked(const wxString& p_sName) : Attribute(p_sName, wxT("")) {}
  ~Tracked() override { ++s_nDestroyed; }
};
int Tracked::s_nDestroyed = 0;

TEST(Attributes, StructFieldsByName) {
  krsa::AttributeStruct l_cStruct(wxT("s"));
  l_cStruct.AddField(new krsa::AttributeInt(wxT("b"), 1));
  l_cStruct.AddField(new krsa::AttributeInt(wxT("B"), 2));
  l_cStruct.AddField(new krsa::AttributeInt(wxT("_"), 3));
  std::vector<wxString> l_asOrder;
  for (const auto& l_cEntry : l_cStruct.GetAllFields()) l_asOrder.push_back(l_cEntry.first);
  EXPECT_EQ(l_asOrder, (std::vector<wxString>{wxT("B"), wxT("_"), wxT("b")}));
  EXPECT_EQ(Packed(l_cStruct), I32(2) + I32(3) + I32(1));

  EXPECT_EQ(l_cStruct.GetField(wxT("missing")), nullptr);
  EXPECT_EQ(l_cStruct.GetAllFields().size(), 3u);
  EXPECT_EQ(l_cStruct.GetPackungSize(), 12u);

  Tracked::s_nDestroyed = 0;
  Tracked* l_pcFirst = new Tracked(wxT("b"));
  l_cStruct.AddField(l_pcFirst);
  l_cStruct.AddField(l_pcFirst);
  EXPECT_EQ(Tracked::s_nDestroyed, 0);
  l_cStruct.AddField(new Tracked(wxT("b")));
  EXPECT_EQ(Tracked::s_nDestroyed, 1);
  EXPECT_NE(l_cStruct.GetField(wxT("b")), l_pcFirst);
}

TEST(Attributes, VectorOfAttributesGrowsFromItsPrototype) {
  krsa::AttributeStruct l_cPrototype(wxT("curve"));
  l_cPrototype.AddField(new krsa::AttributeInt(wxT("INDEX"), 0));
  l_cPrototype.AddField(new Attribute(wxT("NAME"), wxT("")));
  krsa::AttributeVectorAttribute l_cVector(wxT("curves"), &l_cPrototype);

  const std::string l_sThree =
      U32(3) + I32(1) + U32(1) + "a" + I32(2) + U32(1) + "b" + I32(3) + U32(0);
  ASSERT_TRUE(UnPackExactly(l_cVector, l_sThree));
  ASSERT_EQ(l_cVector.size(), 3u);
  for (unsigned l_n = 0; l_n < 3; ++l_n)
    EXPECT_EQ(typeid(*l_cVector.GetElement(l_n)), typeid(krsa::AttributeStruct));
  EXPECT_EQ(l_cVector.GetElement(3), nullptr);
  EXPECT_EQ(Packed(l_cVector), l_sThree);

  ASSERT_TRUE(UnPackExactly(l_cVector, U32(1) + I32(9) + U32(0)));
  EXPECT_EQ(l_cVector.size(), 1u);

  std::unique_ptr<krsa::AttributeVectorAttribute> l_pcClone(
      static_cast<krsa::AttributeVectorAttribute*>(l_cVector.Clone()));
  EXPECT_EQ(l_pcClone->GetPrototype(), &l_cPrototype);
  ASSERT_EQ(l_pcClone->size(), 1u);
  EXPECT_NE(l_pcClone->GetElement(0), l_cVector.GetElement(0));
  l_pcClone->GetElement(0)->SetValueString(wxT("changed"));
  EXPECT_EQ(l_cVector.GetElement(0)->GetValueString(), wxT(""));

  l_cVector.resize(4);
  EXPECT_EQ(l_cVector.size(), 4u);
  l_cVector.clear();
  EXPECT_EQ(l_cVector.size(), 0u);
  EXPECT_EQ(Packed(l_cVector), U32(0));
}

TEST(Attributes, VectorWithoutPrototypeCannotGrow) {
  krsa::AttributeVectorAttribute l_cVector(wxT("v"), nullptr);
  l_cVector.AddElement(new krsa::AttributeInt(wxT("e"), 4));
  EXPECT_EQ(Packed(l_cVector), U32(1) + I32(4));
  EXPECT_TRUE(UnPackExactly(l_cVector, U32(1) + I32(5)));
  EXPECT_FALSE(UnPackExactly(l_cVector, U32(2) + I32(5) + I32(6)));
  l_cVector.resize(3);
  EXPECT_EQ(l_cVector.size(), 1u);
}

// Elements that pack into nothing are not limited by the buffer, only by the count limit.
TEST(Attributes, VectorOfEmptyStructs) {
  krsa::AttributeStruct l_cPrototype(wxT("nothing"));
  krsa::AttributeVectorAttribute l_cVector(wxT("v"), &l_cPrototype);
  EXPECT_TRUE(UnPackExactly(l_cVector, U32(5)));
  EXPECT_EQ(l_cVector.size(), 5u);
  EXPECT_FALSE(UnPackExactly(l_cVector, U32(0x80000000u)));
}

TEST(Attributes, FramedFormsAreExact) {
  for (const AttributeCase& l_cCase : AttributeCases()) {
    SCOPED_TRACE(l_cCase.m_pchName);
    SocketPair l_cPair;
    krsa::SteeringVector l_cVector(l_cPair.Client());
    AttributePtr l_pcAttribute(l_cCase.m_fMake());
    l_cPair.PlayThenListen(l_cCase.m_aFramed);
    EXPECT_EQ(l_pcAttribute->SendValue(&l_cVector), krsa::SUCCESS);
    l_cPair.CloseClient();
    EXPECT_EQ(l_cPair.Transcript(), l_cPair.Expected());
  }
}

TEST(Attributes, FramedFormsAreReceived) {
  for (const AttributeCase& l_cCase : AttributeCases()) {
    SCOPED_TRACE(l_cCase.m_pchName);
    SocketPair l_cPair;
    krsa::SteeringVector l_cVector(l_cPair.Client());
    AttributePtr l_pcAttribute(l_cCase.m_fBlank());
    l_cPair.PlayThenListen(Mirror(l_cCase.m_aFramed));
    EXPECT_EQ(l_pcAttribute->ReceiveValue(&l_cVector), krsa::SUCCESS);
    l_cPair.CloseClient();
    EXPECT_EQ(l_cPair.Transcript(), l_cPair.Expected());
    // The transition connection travels only packed: its blank stays as it was.
    if (l_cCase.m_nType != krsa::ATTRIBUTE_TRANSITION_CONNECTION) {
      AttributePtr l_pcOriginal(l_cCase.m_fMake());
      EXPECT_EQ(Hex(Packed(*l_pcAttribute)), Hex(Packed(*l_pcOriginal)));
    }
  }
}

}  // namespace
