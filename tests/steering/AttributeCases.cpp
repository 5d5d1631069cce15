/*
 * Builds the table of attributes with the bytes each one should pack to and the values it should
 * send, and packs an attribute for comparison with it. The builders in the unnamed namespace make
 * the compound attributes, so that an entry is little more than its values and its bytes. Numbers
 * are little-endian in both forms, but lengths and counts differ: 32 bits when packed, mostly 64
 * bits when sent. The factories return objects made with new, one per call, which the caller has
 * to release.
 */
#include "AttributeCases.h"

#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/attributes/AttributeStruct.h>
#include <krsa/ds/attributes/AttributeTransitionConnection.h>
#include <krsa/ds/attributes/AttributeVectorAttribute.h>
#include <krsa/ds/attributes/AttributeVectorNumber.h>
#include <krsa/ds/attributes/AttributeVectorString.h>

namespace steering_test {

using namespace krsa;

namespace {

// Prototypes live as long as the test program, as every vector of attributes needs.
AttributeInt g_cIntPrototype(wxT("element"), 0);

// The fields are added in an order that is not the order of their names. It has to stay so, or the
// struct case could no longer tell sorting by name from keeping the order of insertion.
Attribute* ViewStruct(const wxString& p_sCaption, unsigned p_nType, const wxString& p_sView) {
  AttributeStruct* l_pcStruct = new AttributeStruct(wxT("view"));
  l_pcStruct->AddField(new Attribute(wxT("VIEW_NAME"), p_sView));
  l_pcStruct->AddField(new AttributeUint(wxT("VIEWER_TYPE"), p_nType));
  l_pcStruct->AddField(new Attribute(wxT("CAPTION"), p_sCaption));
  return l_pcStruct;
}

// An empty vector has no element to show its class, so the prototype is all that tells it. The
// blank of the case "5, -1" starts out that way.
Attribute* IntVector(std::vector<int> p_anValues) {
  AttributeVectorAttribute* l_pcVector = new AttributeVectorAttribute(wxT("list"), &g_cIntPrototype);
  for (int l_n : p_anValues) l_pcVector->AddElement(new AttributeInt(wxT("element"), l_n));
  return l_pcVector;
}

// Callers name both the attribute class and the element type, because a braced list gives the
// compiler nothing to deduce T from.
template <class A, typename T>
Attribute* List(const std::vector<T>& p_aValues) {
  A* l_pcList = new A(wxT("list"));
  l_pcList->SetValue(p_aValues);
  return l_pcList;
}

Attribute* Arcs(unsigned p_nPrePlace, double p_nWeight) {
  AttributeTransitionConnection* l_pcArcs = new AttributeTransitionConnection(wxT("arcs"), 1);
  // The reference reaches the single record inside the attribute, made by the count of 1 above, so
  // the assignments below fill it in place.
  Transitions& l_cRecord = l_pcArcs->GetValue()[0];
  l_cRecord.m_anPrePlaces = {p_nPrePlace};
  // The connection stands at the same index as its place, one for one. The lists for the post side
  // stay empty and are packed as counts of zero.
  l_cRecord.m_acPreConnections = {{static_cast<ConnectionType>(1), p_nWeight}};
  return l_pcArcs;
}

std::vector<Step> Sent(const std::string& p_sValue) { return Framed(true, p_sValue); }
// A text travels as two values, its length and then its bytes. The length counts UTF-8 bytes and
// not characters, so e acute is announced as 2. An empty text still sends both, a zero and an
// empty value.
std::vector<Step> SentText(const std::string& p_sUtf8) {
  return Join({Sent(U64(p_sUtf8.size())), Sent(p_sUtf8)});
}

}  // namespace

std::string Packed(const Attribute& p_cAttribute) {
  // A struct without fields gives a size of 0. The address of element 0 is still valid then and
  // points at the string's terminator.
  std::string l_s(p_cAttribute.GetPackungSize(), '\0');
  // The string is cut to the count PackValue returns, so its length shows what was reported as
  // written and not what GetPackungSize announced.
  l_s.resize(p_cAttribute.PackValue(&l_s[0]));
  return l_s;
}

// The table is made on the first call and lives until the program ends, so references to its
// entries stay valid between tests.
const std::vector<AttributeCase>& AttributeCases() {
  // Where the size can vary, blanks mostly differ in length as well as in value: the empty vector
  // is paired with one of 1, 2, 3, so elements left over after reading would show. Lists of plain
  // numbers send their elements as one value, so 0.5 and 2 make a count and 16 bytes, while a
  // vector of attributes sends one value per element, so 5 and -1 make three.
  static const std::vector<AttributeCase> s_acCases = {
      {"empty text", [] { return new Attribute(wxT("t"), wxString()); },
       [] { return new Attribute(wxT("t"), wxT("old")); }, 0, U32(0), SentText("")},
      {"text e acute", [] { return new Attribute(wxT("t"), wxString(L"\u00e9")); },
       [] { return new Attribute(wxT("t"), wxString()); }, 0, Bytes({2, 0, 0, 0, 0xC3, 0xA9}),
       SentText("\xC3\xA9")},
      {"int -1", [] { return new AttributeInt(wxT("i"), -1); },
       [] { return new AttributeInt(wxT("i"), 7); }, 1, Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
       Sent(Bytes({0xFF, 0xFF, 0xFF, 0xFF}))},
      {"uint 0x01020304", [] { return new AttributeUint(wxT("u"), 0x01020304u); },
       [] { return new AttributeUint(wxT("u"), 0u); }, 2, Bytes({4, 3, 2, 1}),
       Sent(Bytes({4, 3, 2, 1}))},
      {"long -2", [] { return new AttributeLong(wxT("l"), -2); },
       [] { return new AttributeLong(wxT("l"), 0); }, 3,
       Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       Sent(Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}))},
      {"ulong 1", [] { return new AttributeUlong(wxT("ul"), 1ull); },
       [] { return new AttributeUlong(wxT("ul"), 9ull); }, 4, Bytes({1, 0, 0, 0, 0, 0, 0, 0}),
       Sent(Bytes({1, 0, 0, 0, 0, 0, 0, 0}))},
      {"double 1.0", [] { return new AttributeDouble(wxT("d"), 1.0); },
       [] { return new AttributeDouble(wxT("d"), 0.0); }, 5, Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}),
       Sent(Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}))},
      {"bool true", [] { return new AttributeBool(wxT("b"), true); },
       [] { return new AttributeBool(wxT("b"), false); }, 6, Bytes({1}), Sent(Bytes({1}))},
      {"bool false", [] { return new AttributeBool(wxT("b"), false); },
       [] { return new AttributeBool(wxT("b"), true); }, 6, Bytes({0}), Sent(Bytes({0}))},
      // Fields added as VIEW_NAME, VIEWER_TYPE, CAPTION travel as CAPTION, VIEWER_TYPE,
      // VIEW_NAME: "E" comes before "_".
      {"struct in name order", [] { return ViewStruct(wxT("c"), 2, wxT("v")); },
       [] { return ViewStruct(wxT(""), 0, wxT("")); }, 14,
       U32(1) + "c" + U32(2) + U32(1) + "v",
       Join({SentText("c"), Sent(U32(2)), SentText("v")})},
      {"struct without fields", [] { return new AttributeStruct(wxT("s")); },
       [] { return new AttributeStruct(wxT("s")); }, 14, "", {}},
      {"vector of attributes, empty", [] { return IntVector({}); },
       [] { return IntVector({1, 2, 3}); }, 12, U32(0), Sent(U64(0))},
      {"vector of attributes 5, -1", [] { return IntVector({5, -1}); },
       [] { return IntVector({}); }, 12, U32(2) + I32(5) + I32(-1),
       Join({Sent(U64(2)), Sent(I32(5)), Sent(I32(-1))})},
      {"doubles, empty", [] { return List<AttributeVectorDouble, double>({}); },
       [] { return List<AttributeVectorDouble, double>({1.5}); }, 7, U32(0), Sent(U64(0))},
      {"doubles 0.5, 2", [] { return List<AttributeVectorDouble, double>({0.5, 2.0}); },
       [] { return List<AttributeVectorDouble, double>({}); }, 7, U32(2) + F64(0.5) + F64(2.0),
       Join({Sent(U64(2)), Sent(F64(0.5) + F64(2.0))})},
      {"ints 1, -2", [] { return List<AttributeVectorInt, int>({1, -2}); },
       [] { return List<AttributeVectorInt, int>({4, 4, 4}); }, 8,
       Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}),
       Join({Sent(U64(2)), Sent(Bytes({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}))})},
      {"positions 7", [] { return List<AttributeVectorULong, unsigned long>({7}); },
       [] { return List<AttributeVectorULong, unsigned long>({}); }, 10, U32(1) + U64(7),
       Join({Sent(U64(1)), Sent(U64(7))})},
      {"pairs (1, 2)", [] { return List<AttributeVectorULong2ULong, ULong2ULong>({{1, 2}}); },
       [] { return List<AttributeVectorULong2ULong, ULong2ULong>({}); }, 13,
       U32(1) + U64(1) + U64(2), Join({Sent(U64(1)), Sent(U64(1) + U64(2))})},
      {"texts a and empty", [] { return List<AttributeVectorString, wxString>({wxT("a"), wxT("")}); },
       [] { return List<AttributeVectorString, wxString>({wxT("zz")}); }, 11,
       Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0x61, 0, 0, 0, 0}),
       Join({Sent(U32(1)), Sent(U64(2)), Sent(Bytes({1, 0, 0, 0})), Sent("a")})},
      {"texts, empty", [] { return List<AttributeVectorString, wxString>({}); },
       [] { return List<AttributeVectorString, wxString>({wxT("x")}); }, 11, U32(0),
       Join({Sent(U32(0)), Sent(U64(0)), Sent("")})},
      // One record: pre-place 3 with an arc of kind 1 and weight 2.0, no post-places.
      {"transition connection", [] { return Arcs(3, 2.0); },
       [] { return new AttributeTransitionConnection(wxT("arcs"), 4); }, 15,
       U32(1) + U32(1) + U64(3) + U32(0) + U32(1) + U32(1) + F64(2.0) + U32(0), {}},
  };
  return s_acCases;
}

}  // namespace steering_test
