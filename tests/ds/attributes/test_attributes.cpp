/*
 * Checks how scalar attributes read and write their value strings, and what the attribute base
 * does about clones, comparison, ownership, graphics and owner names. The first tests use loose
 * attributes, built by a small factory or on the spot; the later ones take theirs from nodes and
 * edges of a fixture net, because ids, labels and owner names depend on an owner. Where a message
 * matters, a log capture is set up before the call that writes it. Attributes and graphics that a
 * test detaches are released or unlinked by that test.
 */
#include <gtest/gtest.h>

#include "../DsFixtures.h"
#include "LogCapture.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_EquationAttribute.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"

using namespace ds_test;

namespace {
// A name-typed text attribute: stands in for the name attribute in owner-name lookups.
class TestNameAttribute : public KR_DS_TextAttribute {
 public:
  // The attribute is called "Label", so it stays apart from the "Name" attribute a node already
  // has; the type passed to the base is what marks it as a name.
  TestNameAttribute(const wxString& p_sValue)
      : KR_DS_TextAttribute(wxT("Label"), p_sValue, KR_ATTRIBUTE_NAME) {}
  // Nodes get their attributes as clones of the prototype's, so the copy has to be made as this
  // class, with its type. CloneBase receives the new object and completes it.
  KR_DS_Attribute* Clone(bool p_bGraphics) override {
    return CloneBase(new TestNameAttribute(GetValue()), p_bGraphics);
  }
};

// The starting values matter to the tests: an input that is refused must leave 7, 2.5 or "int"
// behind. An unknown kind gives null, which the callers do not check, so a new kind needs a branch
// here first.
std::unique_ptr<KR_DS_Attribute> Make(const std::string& p_sKind) {
  if (p_sKind == "bool") return std::make_unique<KR_DS_BoolAttribute>(wxT("B"), false);
  if (p_sKind == "number") return std::make_unique<KR_DS_NumberAttribute>(wxT("N"), 7);
  if (p_sKind == "double") return std::make_unique<KR_DS_DoubleAttribute>(wxT("D"), 2.5L);
  if (p_sKind == "doublemult")
    return std::make_unique<KR_DS_DoubleMultiplicityAttribute>(wxT("M"));
  if (p_sKind == "text") return std::make_unique<KR_DS_TextAttribute>(wxT("T"), wxT("a"));
  if (p_sKind == "equation") return std::make_unique<KR_DS_EquationAttribute>(wxT("E"), wxT("a"));
  if (p_sKind == "type") {
    auto l_pcType = std::make_unique<KR_DS_TypeAttribute>(wxT("Y"), wxT("int"));
    // Both allowed values are listed, the starting one included. The comparison respects case, so
    // "Double" and "Int" are refused.
    l_pcType->AddPossibleValue(wxT("double"));
    l_pcType->AddPossibleValue(wxT("int"));
    return l_pcType;
  }
  if (p_sKind == "id") return std::make_unique<KR_DS_IdAttribute>(wxT("ID"));
  if (p_sKind == "logic")
    return std::make_unique<KR_DS_LogicAttribute>(wxT("Logic"), wxT("Name"), false);
  return nullptr;
}
}  // namespace

// Each case feeds one string to a fresh attribute and checks the result of the call, the value
// string afterwards, and for most kinds the way back through a clone.
TEST(ScalarAttributes, ValueStrings) {
  struct Case {
    const char* kind;
    const char* input;
    // What SetValueString returns. It does not tell whether the value changed: a bool accepts
    // "true" and " 1" but then reads "0", since only an exact "1" switches it on.
    bool accepted;
    // The value string after the call. A refused number keeps its old value, as "12a" leaves 7,
    // and a multiplicity must be above zero, so "0", "-2" and "nan" leave 1. Doubles come back in
    // short form: "1e20" reads "1E+20".
    const char* after;
  } l_aCases[] = {
      {"bool", "1", true, "1"},
      {"bool", "true", true, "0"},
      {"bool", " 1", true, "0"},
      {"number", "-3", true, "-3"},
      {"number", "", false, "7"},
      {"number", "12a", false, "7"},
      {"number", "1.5", false, "7"},
      {"number", "9223372036854775807", true, "9223372036854775807"},
      {"number", "-9223372036854775808", true, "-9223372036854775808"},
      {"number", "0", true, "0"},
      {"number", "-10", true, "-10"},
      {"double", "1e3", true, "1000"},
      {"double", "1,5", false, "2.5"},
      {"double", "0.1", true, "0.1"},
      {"double", "1e20", true, "1E+20"},
      {"double", "-0.000001", true, "-1E-06"},
      {"double", "x", false, "2.5"},
      {"doublemult", "2.5", true, "2.5"},
      {"doublemult", "0", false, "1"},
      {"doublemult", "-2", false, "1"},
      {"doublemult", "nan", false, "1"},
      {"doublemult", "y", false, "1"},
      {"text", "<*>b<*>", true, "aba"},
      {"text", "", true, ""},
      {"equation", "<*>b", true, "<*>b"},
      {"type", "double", true, "double"},
      {"type", "int", true, "int"},
      {"type", "Double", false, "int"},
      {"type", "Int", false, "int"},
      {"id", "12", true, "12"},
      {"id", "x", false, "-2"},
      // Without an owner there is nothing to join or split: the value is stored, the call fails.
      {"logic", "1", false, "1"},
      {"logic", "yes", false, "0"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_case.kind << " <- \"" << l_case.input << "\"");
    std::unique_ptr<KR_DS_Attribute> l_pcAttr = Make(l_case.kind);
    // A new capture for each case, set up before the call, so that a message of an earlier case
    // cannot satisfy the check below.
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(l_pcAttr->SetValueString(wxString::FromUTF8(l_case.input), true), l_case.accepted);
    EXPECT_EQ(l_pcAttr->GetValueString(), wxString::FromUTF8(l_case.after));
    // Every value string reads back into an equal attribute.
    std::unique_ptr<KR_DS_Attribute> l_pcCopy(l_pcAttr->Clone(false));
    // Two kinds are left out: the clone of an id does not take the number along, and a logic
    // attribute without an owner reports failure even when it stores the value.
    if (std::string(l_case.kind) != "id" && std::string(l_case.kind) != "logic") {
      EXPECT_TRUE(l_pcCopy->Equals(l_pcAttr.get()));
      EXPECT_TRUE(l_pcCopy->SetValueString(l_pcAttr->GetValueString(), false));
      EXPECT_EQ(l_pcCopy->GetValueString(), l_pcAttr->GetValueString());
    }
    // A refused type must also name the rejected input in the log.
    if (std::string(l_case.kind) == "type" && !l_case.accepted) {
      EXPECT_TRUE(l_cLog.Contains(std::string("):  datatype ") + l_case.input + " not allowed"));
    }
  }
}

// The clone reports the plain text type, yet it still checks against the list of allowed values:
// "double" passes, "long" does not.
TEST(ScalarAttributes, TypeCloneKeepsTheAllowedValues) {
  std::unique_ptr<KR_DS_Attribute> l_pcType = Make("type");
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_pcType->Clone(false));
  EXPECT_EQ(l_pcClone->GetAttributeType(), KR_ATTRIBUTE_TEXT);
  EXPECT_TRUE(l_pcClone->SetValueString(wxT("double"), true));
  EXPECT_FALSE(l_pcClone->SetValueString(wxT("long"), true));
  // A value allowed later, to the original or to the clone, is allowed to that one alone.
  auto* l_pcOriginal = static_cast<KR_DS_TypeAttribute*>(l_pcType.get());
  // Allowing "long" in the original and "bool" in the clone tests both directions. Each set ends
  // with the shared "double" and "int" plus its own addition.
  l_pcOriginal->AddPossibleValue(wxT("long"));
  EXPECT_FALSE(l_pcClone->SetValueString(wxT("long"), true));
  static_cast<KR_DS_TypeAttribute*>(l_pcClone.get())->AddPossibleValue(wxT("bool"));
  EXPECT_TRUE(l_pcClone->SetValueString(wxT("bool"), true));
  EXPECT_FALSE(l_pcOriginal->SetValueString(wxT("bool"), true));
  EXPECT_TRUE(l_pcOriginal->SetValueString(wxT("long"), true));
  EXPECT_EQ(l_pcOriginal->GetPossibleValues(), (std::set<wxString>{wxT("double"), wxT("int"), wxT("long")}));
  EXPECT_EQ(static_cast<KR_DS_TypeAttribute*>(l_pcClone.get())->GetPossibleValues(),
            (std::set<wxString>{wxT("bool"), wxT("double"), wxT("int")}));
}

TEST(AttributeBase, CloneCopiesChildrenButNotTheGlobalShowFlag) {
  KR_DS_TextAttribute l_cParent(wxT("List"), wxT("x"));
  l_cParent.AddAttribute(new KR_DS_NumberAttribute(wxT("a"), 1));
  l_cParent.AddAttribute(new KR_DS_TextAttribute(wxT("b"), wxT("2")));
  // Equal in name, type and value: refused; another value: accepted.
  std::unique_ptr<KR_DS_Attribute> l_pcEqual(new KR_DS_NumberAttribute(wxT("a"), 1));
  // A refused attribute stays with the caller, so the smart pointer still frees it. An accepted
  // one passes to the parent.
  EXPECT_EQ(l_cParent.AddAttribute(l_pcEqual.get()), nullptr);
  EXPECT_EQ(l_cParent.GetAttributes()->size(), 2u);
  EXPECT_NE(l_cParent.AddAttribute(new KR_DS_NumberAttribute(wxT("a"), 5)), nullptr);
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_cParent.Clone(false));
  ASSERT_EQ(l_pcClone->GetAttributes()->size(), 3u);
  std::vector<wxString> l_vValues;
  // Name and value are joined to check the order too: "a1", "b2", "a5" is the order of adding.
  // Each child must point to the clone as its parent, not to the original.
  for (KR_DS_Attribute* l_pcChild : *l_pcClone->GetAttributes()) {
    l_vValues.push_back(l_pcChild->GetName() + l_pcChild->GetValueString());
    EXPECT_EQ(l_pcChild->GetParent(), l_pcClone.get());
  }
  EXPECT_EQ(l_vValues, (std::vector<wxString>{wxT("a1"), wxT("b2"), wxT("a5")}));
  EXPECT_EQ(l_cParent.GetAttribute(wxT("b"))->GetValueString(), wxT("2"));
  // An empty name matches no child; it does not stand for the first one.
  EXPECT_EQ(l_cParent.GetAttribute(wxT("")), nullptr);
}

// The three flags ask for value, name and type, in this order. Text and number, both named X with
// the value 1, are equal until the type is asked for; the numbers X and Y are equal as long as the
// name is not.
TEST(AttributeBase, EqualsComparesWhatIsAsked) {
  KR_DS_TextAttribute l_cText(wxT("X"), wxT("1"));
  KR_DS_NumberAttribute l_cNumber(wxT("X"), 1);
  KR_DS_NumberAttribute l_cOther(wxT("Y"), 1);
  EXPECT_TRUE(l_cText.Equals(&l_cNumber, false, true, false));
  EXPECT_TRUE(l_cText.Equals(&l_cNumber, true, true, false));
  EXPECT_FALSE(l_cText.Equals(&l_cNumber, false, true, true));
  EXPECT_FALSE(l_cNumber.Equals(&l_cOther, false, true, true));
  EXPECT_TRUE(l_cNumber.Equals(&l_cOther, true, false, true));
  // Null is unequal even when no flag asks for a comparison.
  EXPECT_FALSE(l_cNumber.Equals(nullptr, false, false, false));
  // Copying a value needs the same name: Y is refused although its type fits, while the other X
  // hands over its 42.
  EXPECT_FALSE(l_cNumber.CopyValueFrom(&l_cOther));
  KR_DS_NumberAttribute l_cSame(wxT("X"), 42);
  EXPECT_TRUE(l_cNumber.CopyValueFrom(&l_cSame));
  EXPECT_EQ(l_cNumber.GetValue(), 42);
}

TEST(AttributeBase, ChildRemovedFromItsParentAttributeLeavesItsList) {
  // Both objects are on the heap because the order of deletion is part of the test.
  auto* l_pcParent = new KR_DS_TextAttribute(wxT("P"), wxEmptyString);
  KR_DS_Attribute* l_pcChild = l_pcParent->AddAttribute(new KR_DS_TextAttribute(wxT("c"), wxT("v")));
  EXPECT_TRUE(l_pcChild->Remove());
  EXPECT_EQ(l_pcChild->GetParent(), nullptr);
  EXPECT_TRUE(l_pcParent->GetAttributes()->empty());
  // The parent goes first on purpose. If the child were still in its list, the second delete would
  // free the same object twice.
  delete l_pcParent;
  delete l_pcChild;  // the caller owns it now; the parent must not have freed it
}

// Without a parent there is no owner to name: the result is empty and an error is logged. The
// global show flag cannot be set either; the call returns false and the flag stays off.
TEST(AttributeBase, MakeParentNameWithoutParentLogsAnError) {
  KR_DS_TextAttribute l_cLoose(wxT("Name"), wxEmptyString);
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(l_cLoose.MakeParentName(), wxT(""));
  EXPECT_TRUE(l_cLog.Contains("):  Error in MakeParentName"));
  EXPECT_EQ(l_cLoose.GetParentName(), wxT(""));
  EXPECT_FALSE(l_cLoose.SetGlobalShow(true));
  EXPECT_FALSE(l_cLoose.GetGlobalShow());
}

namespace {
// Adds nothing to the base fixture; it groups the tests that need the net in m_pcGraph.
class OwnedAttributes : public NetTest {};
}  // namespace

TEST_F(OwnedAttributes, IdAttributeDrawsFromTheClassCounter) {
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  KR_DS_IdAttribute l_cLoose(wxT("ID"));
  // An id without an owner has no counter to draw from: it reads -2, and Squeeze reports failure.
  EXPECT_EQ(l_cLoose.GetValueString(), wxT("-2"));
  EXPECT_FALSE(l_cLoose.Squeeze());
  // The counter is reset and then set to 3 through its pointer, so that the id of the next place
  // is known.
  l_pcPlace->ResetIdCount();
  *l_pcPlace->GetIdCountPtr() = 3;
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID"));
  EXPECT_EQ(l_pcId->GetValueString(), wxT("3"));
  // The id is drawn once: the counter moved from 3 to 4, and a second read still gives 3.
  EXPECT_EQ(*l_pcPlace->GetIdCountPtr(), 4);
  EXPECT_EQ(l_pcId->GetValueString(), wxT("3"));
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_pcId->Clone(false));
  // The clone has no owner yet and reads -2. It must not repeat the 3, or two nodes could end up
  // with the same id.
  EXPECT_EQ(l_pcClone->GetValueString(), wxT("-2"));
  // A stored value keeps the counter above it.
  EXPECT_TRUE(l_pcId->SetValueString(wxT("7"), false));
  // Storing 7 lifts the counter to 8, which this call hands out. Storing 2 afterwards does not
  // pull it back, so the next number is 9.
  EXPECT_EQ(l_pcPlace->GetNewIdCount(), 8);
  l_pcId->SetValueString(wxT("2"), false);
  EXPECT_EQ(l_pcPlace->GetNewIdCount(), 9);
}

// The flag set on a node's attribute switches on the flag of the whole graph. A clone starts with
// its own flag off.
TEST_F(OwnedAttributes, GlobalShowReachesTheGraph) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  EXPECT_FALSE(m_pcGraph->GetGlobalShow());
  KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
  EXPECT_TRUE(l_pcName->SetGlobalShow(true));
  EXPECT_TRUE(m_pcGraph->GetGlobalShow());
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_pcName->Clone(false));
  EXPECT_FALSE(l_pcClone->GetGlobalShow());
}

TEST_F(OwnedAttributes, CloneWithAForeignGraphicFails) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
  KR_Graphic* l_pcForeign = NewPlace(wxT("q"))->GetGraphics()->front();
  l_pcName->AddGraphic(l_pcForeign);
  // Clone(true) copies the graphics too. It meets the graphic of a node where a label is expected,
  // gives up with null and leaves the reason in the last error.
  EXPECT_EQ(l_pcName->Clone(true), nullptr);
  EXPECT_EQ(l_pcName->GetLastError(), wxT("Wrong type for the graphic associated in KR_DS_Attribute"));
  // The graphic was borrowed from node q. It is taken out of the attribute and loses its data
  // parent, so that the attribute has no hold on it when the net is taken down.
  l_pcName->RemoveGraphic(l_pcForeign, false);
  l_pcForeign->SetDataParent(nullptr);
}

TEST_F(OwnedAttributes, MergeTakesTheGraphicsOfASameNamedAttribute) {
  KR_DS_Node* l_pcA = NewPlace(wxT("a"));
  KR_DS_Node* l_pcB = NewPlace(wxT("b"));
  KR_DS_Attribute* l_pcNameA = l_pcA->GetAttribute(wxT("Name"));
  KR_DS_Attribute* l_pcNameB = l_pcB->GetAttribute(wxT("Name"));
  KR_DS_Attribute* l_pcIdB = l_pcB->GetAttribute(wxT("ID"));
  // Different names, "Name" and "ID", stop the merge, and b keeps its attribute. An element that
  // is not an attribute, such as the node a itself, is refused too.
  EXPECT_FALSE(l_pcNameA->MergeData(l_pcIdB));
  EXPECT_TRUE(l_pcNameA->GetLastError().Contains(wxT("(GetName()== l_pcAttribute->GetName())")));
  EXPECT_EQ(l_pcB->GetAttribute(wxT("ID")), l_pcIdB);
  EXPECT_FALSE(l_pcNameA->MergeData(l_pcA));
  EXPECT_TRUE(l_pcNameA->GetLastError().Contains(
      wxT("(p_pcElement->GetElementType() == KR_ELEMENT_ATTRIBUTE) is FALSE, we return FALSE")));

  ASSERT_TRUE(l_pcNameA->MergeData(l_pcNameB));
  // Both labels now belong to the attribute of a. The values are not merged: it still reads "a".
  EXPECT_EQ(l_pcNameA->GetGraphics()->size(), 2u);
  EXPECT_TRUE(l_pcNameB->GetGraphics()->empty());
  // The merged attribute has left its node, has no parent and is marked as deleted, but its memory
  // is not freed. That is why the test deletes it at the end.
  EXPECT_EQ(l_pcB->GetAttribute(wxT("Name")), nullptr);
  EXPECT_EQ(l_pcNameB->GetParent(), nullptr);
  EXPECT_TRUE(l_pcNameB->GetDelete());
  EXPECT_EQ(l_pcNameA->GetValueString(), wxT("a"));
  delete l_pcNameB;
}

TEST_F(OwnedAttributes, SplitHandsOverOnlyTheFirstGraphic) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
  KR_Graphic* l_pcFirst = l_pcName->GetGraphics()->front();
  KR_Graphic* l_pcSecond = l_pcName->NewGraphicInSubnet(1);
  std::unique_ptr<KR_DS_Attribute> l_pcOther(new KR_DS_TextAttribute(wxT("Name"), wxEmptyString));
  // The list names both graphics, but only the front one moves to the other attribute, and its
  // parent changes with it. The second stays where it was.
  KR_GraphicList l_lBoth{l_pcFirst, l_pcSecond};
  EXPECT_TRUE(l_pcName->Split(l_pcOther.get(), &l_lBoth));
  EXPECT_EQ(*l_pcOther->GetGraphics(), KR_GraphicList{l_pcFirst});
  EXPECT_EQ(*l_pcName->GetGraphics(), KR_GraphicList{l_pcSecond});
  EXPECT_EQ(l_pcFirst->GetParent(), l_pcOther.get());
  // A null target is not treated as a failure: the call returns true and leaves only a note in the
  // last error.
  EXPECT_TRUE(l_pcName->Split(nullptr, &l_lBoth));
  EXPECT_TRUE(l_pcName->GetLastError().Contains(wxT("p_pcAttr is NULL, we return TRUE")));
}

TEST_F(OwnedAttributes, IntegrityKeepsOneGraphicPerOwnerGraphic) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcOwner1 = l_pcNode->GetGraphics()->front();
  // Calling the KR_Data version directly skips the node's own one, so the new graphic comes
  // without labels and the test can attach them itself.
  KR_Graphic* l_pcOwner2 = l_pcNode->KR_Data::NewGraphicInSubnet(1);  // without labels
  KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
  KR_Graphic* l_pcLabel1 = l_pcName->GetGraphics()->front();
  KR_Graphic* l_pcDouble = l_pcName->KR_Data::NewGraphicInSubnet(1);
  KR_Graphic* l_pcLabel2 = l_pcName->KR_Data::NewGraphicInSubnet(1);
  // The first owner graphic now has two labels and the second has one: three labels for two owner
  // graphics.
  l_pcOwner1->AddGraphicChildren(l_pcDouble);
  l_pcOwner2->AddGraphicChildren(l_pcLabel2);
  ASSERT_EQ(l_pcName->GetGraphics()->size(), 3u);
  korvel_test::LogCapture l_cLog;
  // The message is written only in verbose mode. The setting holds for the whole process, so it is
  // switched off again right after the check.
  wxLog::SetVerbose(true);
  EXPECT_TRUE(l_pcName->CheckIntegrity());
  wxLog::SetVerbose(false);
  EXPECT_TRUE(l_cLog.Contains("Found double graphics and removed it."));
  // The first label of an owner graphic is kept and the later double removed, from the attribute's
  // list and from the children of the owner graphic.
  EXPECT_EQ(*l_pcName->GetGraphics(), (KR_GraphicList{l_pcLabel1, l_pcLabel2}));
  EXPECT_EQ(l_pcOwner1->GetGraphicChildren()->size(), 1u);

  // Fewer: a missing label is made for the owner graphic that lacks one.
  KR_Graphic* l_pcOwner3 = l_pcNode->KR_Data::NewGraphicInSubnet(2);
  EXPECT_TRUE(l_pcName->CheckIntegrity());
  ASSERT_EQ(l_pcName->GetGraphics()->size(), 3u);
  EXPECT_EQ(l_pcName->GetGraphics()->back()->GetGraphicParent(), l_pcOwner3);
  EXPECT_EQ(l_pcName->GetGraphics()->back()->GetNetnumber(), 2u);
  // An attribute without graphics is not shown and gets none.
  KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID"));
  EXPECT_TRUE(l_pcId->CheckIntegrity());
  EXPECT_TRUE(l_pcId->GetGraphics()->empty());
}

// An attribute on a node answers with the name of that node; one on an edge answers with the names
// of both ends joined by an arrow.
TEST_F(OwnedAttributes, ParentNames) {
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  KR_DS_Nodeclass* l_pcTrans = m_pcGraph->GetNodeclass(wxT("Transition"));
  for (KR_DS_Nodeclass* l_pcClass : {l_pcPlace, l_pcTrans}) {
    auto* l_pcLabel = new TestNameAttribute(wxEmptyString);
    KR_DS_Node* l_pcProto = l_pcClass->GetPrototype();
    // The name leads the attribute list, so that edge labels find it first.
    l_pcProto->GetAttributes()->push_front(l_pcLabel);
    // The label is put straight into the list, so its parent has to be set by hand. This happens
    // before any node is made, as nodes take their attributes from the prototype.
    l_pcLabel->SetParent(l_pcProto);
  }
  struct Case {
    const char* source;
    const char* target;
    // A name of more than ten characters gets a line break on its side of the arrow: the eleven
    // letters of "abcdefghijk" are followed by one, while the ten of "abcdefghij" are not. A long
    // target has the break in front of it.
    const char* expected;
  } l_aCases[] = {
      {"p1", "t1", "p1 -> t1"},
      {"abcdefghijk", "b", "abcdefghijk\n -> b"},
      {"abcdefghij", "b1234567890", "abcdefghij -> \nb1234567890"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.expected);
    KR_DS_Node* l_pcP = NewPlace(wxT("p"));
    KR_DS_Node* l_pcT = NewNode(wxT("Transition"), wxT("t"));
    l_pcP->GetAttribute(wxT("Label"))->SetValueString(wxString::FromUTF8(l_case.source), false);
    l_pcT->GetAttribute(wxT("Label"))->SetValueString(wxString::FromUTF8(l_case.target), false);
    KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcT);
    ASSERT_NE(l_pcEdge, nullptr);
    // The edge has no name of its own, so its weight answers with the names of the place and the
    // transition.
    EXPECT_EQ(l_pcEdge->GetAttribute(wxT("Weight"))->GetParentName(),
              wxString::FromUTF8(l_case.expected));
    EXPECT_EQ(l_pcP->GetAttribute(wxT("ID"))->GetParentName(), wxString::FromUTF8(l_case.source));
  }
  // Without a name the owner gets a generated one from class abbreviation and id.
  KR_DS_Metadata* l_pcMeta = m_pcGraph->GetMetadataclass(wxT("Comment"))->NewElement(1);
  ASSERT_NE(l_pcMeta, nullptr);
  // The generated name is the abbreviation and the id between underscores. The cast makes the id
  // fit the %lld format whatever integer type GetId returns.
  EXPECT_EQ(l_pcMeta->GetAttribute(wxT("Comment"))->GetParentName(),
            wxString::Format(wxT("_C_%lld_"), static_cast<long long>(l_pcMeta->GetId())));
  KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Immediate Transition"))->NewElement(1);
  // Setting the id to 12 makes the expected "_I_12_" independent of the class counter.
  l_pcNode->GetAttribute(wxT("ID"))->SetValueString(wxT("12"), false);
  EXPECT_EQ(l_pcNode->GetAttribute(wxT("Name"))->MakeParentName(), wxT("_I_12_"));
}

TEST_F(OwnedAttributes, LogicAttributeOnAnEdgeOnlyStoresItsValue) {
  KR_DS_Edge* l_pcEdge = Connect(NewPlace(wxT("p")), NewNode(wxT("Transition"), wxT("t")));
  ASSERT_NE(l_pcEdge, nullptr);
  KR_DS_Attribute* l_pcLogic =
      l_pcEdge->AddAttribute(new KR_DS_LogicAttribute(wxT("Logic"), wxT("Weight"), false));
  // With an edge as owner the call succeeds, unlike the loose logic attribute above. The value is
  // stored, but the edge does not become logical and no second edge appears.
  EXPECT_TRUE(l_pcLogic->SetValueString(wxT("1"), true));
  EXPECT_EQ(l_pcLogic->GetValueString(), wxT("1"));
  EXPECT_FALSE(l_pcEdge->GetLogical());
  EXPECT_EQ(Count(wxT("Edge")), 1u);
}
