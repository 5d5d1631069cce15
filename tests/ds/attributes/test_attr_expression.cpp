// Expression attributes: markings and weights checked against the net's declarations, their
// cached values, the texts that survive a refusal, and the values right after a net is built.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "../test_attr_support.h"
#include "zelk/functions/Function.h"

using namespace attr_test;

namespace {
// The fixture adds helpers for expression attributes, which keep three things apart: the text, the
// value cached from it, and the initial text to fall back on. Tests write a text with the check
// (true), which may refuse it at once, or without it (false), which puts the judgement off to the
// first read. They then read the cached value with GetValue(false) or a fresh one with
// GetValue(true).
class ExpressionTest : public ValueNetTest {
 protected:
  // A place whose marking starts from the initial text.
  KR_DS_Node* PlaceWithInitial(const wxString& p_sName, const wxString& p_sInitial) {
    // A new place takes its initial text from the class's prototype, so the prototype is changed
    // for the moment of creation.
    KR_DS_Attribute* l_pcProto =
        m_pcGraph->GetNodeclass(wxT("Place"))->GetPrototype()->GetAttribute(wxT("Marking"));
    wxString l_sBefore = l_pcProto->GetValueString();
    l_pcProto->SetValueString(p_sInitial, false);
    KR_DS_Node* l_pcPlace = Node(wxT("Place"), p_sName);
    // Without this the later places of the test would start from the changed text too.
    l_pcProto->SetValueString(l_sBefore, false);
    return l_pcPlace;
  }
  KR_DS_Attribute* Weight(KR_DS_Edge* p_pcEdge) {
    return p_pcEdge->GetAttribute(wxT("Multiplicity"));
  }
  // For weights with whole values. A double weight fails this cast, so the test of double edges
  // casts for itself.
  long LongWeight(KR_DS_Edge* p_pcEdge, bool p_bUpdate) {
    return dynamic_cast<KR_DS_ValueExpression<long>*>(Weight(p_pcEdge))->GetValue(p_bUpdate);
  }
};
}  // namespace

TEST_F(ExpressionTest, KindsAndConstructors) {
  KR_DS_MarkingAttribute l_cMarking(wxT("Marking"), 3L);
  EXPECT_EQ(l_cMarking.GetValueString(), wxT("3"));
  EXPECT_EQ(l_cMarking.GetValue(false), 3);
  KR_DS_DoubleMarkingAttribute l_cDouble(wxT("Marking"), 1e-5);
  EXPECT_EQ(l_cDouble.GetValueString(), wxT("1e-05"));
  EXPECT_DOUBLE_EQ(l_cDouble.GetValue(false), 1e-5);
  // The text carries 15 significant digits, hence the rounded 7 at the end.
  EXPECT_EQ(KR_DS_DoubleMarkingAttribute(wxT("M"), 2.0 / 3).GetValueString(),
            wxT("0.666666666666667"));
  // The last two rows share one type constant although their classes differ, so the typeid
  // comparison below is what shows that Clone keeps the class.
  struct Case {
    KR_DS_Attribute* attribute;
    KR_ATTRIBUTE_TYPE type;
  } l_aCases[] = {
      {new KR_DS_MarkingAttribute(wxT("A"), wxT("1")), KR_ATTRIBUTE_MARKING},
      {new KR_DS_DoubleMarkingAttribute(wxT("A"), wxT("1")), KR_ATTRIBUTE_DOUBLEMARKING},
      {new KR_DS_MultiplicityAttribute(wxT("A"), 2L), KR_ATTRIBUTE_MULTIPLICITY},
      {new KR_DS_MarkingDependentMultiplicity(wxT("A"), wxT("1")),
       KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY},
      {new KR_DS_DoubleMarkingDependentMultiplicity(wxT("A"), 0.5),
       KR_ATTRIBUTE_MARKINGDEPENDENTMULTIPLICITY},
  };
  for (const Case& l_case : l_aCases) {
    // Takes over the raw pointer from the table, so each attribute is freed at the end of its
    // round.
    std::unique_ptr<KR_DS_Attribute> l_pcAttr(l_case.attribute);
    std::unique_ptr<KR_DS_Attribute> l_pcClone(l_pcAttr->Clone(false));
    SCOPED_TRACE(static_cast<int>(l_case.type));
    EXPECT_EQ(l_pcAttr->GetAttributeType(), l_case.type);
    EXPECT_EQ(typeid(*l_pcClone), typeid(*l_pcAttr));
    EXPECT_EQ(l_pcClone->GetValueString(), l_pcAttr->GetValueString());
  }
}

TEST_F(ExpressionTest, FirstReadParsesAndEvaluates) {
  Constant(wxT("k"), {{wxT("Main"), wxT("4")}});
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p"));
  KR_DS_MarkingAttribute* l_pcMarking = Marking(l_pcPlace);
  // Creating a place does not parse its marking; the function appears with the first read, which
  // even GetValue(false) triggers.
  EXPECT_FALSE(l_pcMarking->GetFunction());
  EXPECT_EQ(l_pcMarking->GetValue(false), 0);
  EXPECT_TRUE(l_pcMarking->GetFunction());
  EXPECT_TRUE(l_pcMarking->SetValueString(wxT("k*3"), true));
  EXPECT_EQ(l_pcMarking->GetValue(false), 12);
  EXPECT_EQ(l_pcMarking->GetValueString(), wxT("k*3"));
  // A real number inside a formula is accepted when the result is whole: 7.9 * 0 + 2 = 2. Written
  // alone, a real number is refused, as the next tests show.
  EXPECT_TRUE(l_pcMarking->SetValueString(wxT("7.9e0*0+2"), true));
  EXPECT_EQ(l_pcMarking->GetValue(false), 2);
}

TEST_F(ExpressionTest, SwitchingTheValueSetChangesTheValue) {
  KR_DS_Metadata* l_pcK = Constant(wxT("k"), {{wxT("Main"), wxT("2")}, {wxT("Large"), wxT("10")}});
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p"));
  ASSERT_TRUE(Marking(l_pcPlace)->SetValueString(wxT("k*3"), true));
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(true), 6);
  // Switches k from 2 to 10 without telling the marking, so 2 * 3 = 6 stays cached and a fresh
  // read gives 10 * 3 = 30.
  static_cast<KR_DS_ColListAttribute*>(l_pcK->GetAttribute(wxT("ValueList")))->SetActiveList(1);
  // The cached value stays until a reader asks for the present one.
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(false), 6);
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(true), 30);
}

TEST_F(ExpressionTest, RefusedTextsKeepTheEarlierText) {
  Constant(wxT("k"), {{wxT("Main"), wxT("4")}});
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p"));
  KR_DS_MarkingAttribute* l_pcMarking = Marking(l_pcPlace);
  ASSERT_TRUE(l_pcMarking->SetValueString(wxT("5"), true));
  struct Case {
    const char* text;
    const char* message;
  } l_aCases[] = {
      {"2.5", "\"2.5\" double value not allowed"},
      {"1e3", "\"1e3\" double value not allowed"},
      {"2*(3", "\"2*(3\" value not allowed"},
      {"x+1", "The following identifiers are not valid: x"},
      {"", "\"\" value not allowed"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.text);
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(l_pcMarking->SetValueString(wxString::FromUTF8(l_case.text), true));
    EXPECT_TRUE(l_cLog.Contains(l_case.message));
    // A refusal must leave both the text and the value as they were, hence the two checks in every
    // round.
    EXPECT_EQ(l_pcMarking->GetValueString(), wxT("5"));
    EXPECT_EQ(l_pcMarking->GetValue(false), 5);
  }
  // A stored text refused on its first read gives way to the initial text, which is then
  // evaluated.
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_pcMarking->SetValueString(wxT("k*k"), true));
  EXPECT_EQ(l_pcMarking->GetValue(false), 16);
  // Stored unchecked, q is judged by the read below. The 16 cached from k*k must not survive it:
  // the value becomes 0, from the initial text.
  l_pcMarking->SetValueString(wxT("q"), false);
  EXPECT_EQ(l_pcMarking->GetValue(false), 0);
  EXPECT_EQ(l_pcMarking->GetValueString(), wxT("0"));
  EXPECT_TRUE(l_cLog.Contains("\"q\" value not allowed"));

  // The same 2.5 that a discrete place refuses is a valid marking for a continuous one.
  KR_DS_Node* l_pcContinuous = Node(wxT("Place, Continuous"), wxT("c"));
  auto* l_pcDouble =
      dynamic_cast<KR_DS_DoubleMarkingAttribute*>(l_pcContinuous->GetAttribute(wxT("Marking")));
  EXPECT_TRUE(l_pcDouble->SetValueString(wxT("2.5"), true));
  EXPECT_DOUBLE_EQ(l_pcDouble->GetValue(false), 2.5);
}

TEST_F(ExpressionTest, UnknownIdentifiersAreListedSorted) {
  Constant(wxT("k"), {{wxT("Main"), wxT("4")}});
  Function(wxT("f"), wxT("x"), wxT("x*2"));
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p"));
  KR_DS_MarkingAttribute* l_pcMarking = Marking(l_pcPlace);
  korvel_test::LogCapture l_cLog;
  // The known names f and k are not reported. The argument alpha and the called name beta are,
  // zeta is listed once although it appears twice, and Alpha sorts before alpha because capitals
  // come first.
  const wxString l_sText = wxT("zeta + f(alpha)*k + beta(1) + zeta + Alpha");
  EXPECT_FALSE(l_pcMarking->SetValueString(l_sText, true));
  EXPECT_TRUE(
      l_cLog.Contains("function: " + l_sText.utf8_string() +
                      "\nThe following identifiers are not valid: Alpha, alpha, beta, zeta"));
  EXPECT_TRUE(l_cLog.Contains("\"" + l_sText.utf8_string() + "\" value not allowed"));
  EXPECT_EQ(l_pcMarking->GetValueString(), wxT("0"));
  // f doubles its argument, so with k = 4 the value is 4 * 2 + 1 = 9.
  EXPECT_TRUE(l_pcMarking->SetValueString(wxT("f(k)+1"), true));
  EXPECT_EQ(l_pcMarking->GetValue(false), 9);
}

// A negative or infinite value is refused where its text is written, with the reason, and the
// earlier text stays; one that a later change of the constants brings falls back to the initial
// text's value while the text stays.
TEST_F(ExpressionTest, NegativeAndInfiniteValuesAreRefusedWhenWrittenAndFallBackWhenTheyComeLater) {
  // The active set makes k negative, so that k and k*1.5 are refused for their values, -2 and -3,
  // and not for their form.
  KR_DS_Metadata* l_pcK = Constant(wxT("k"), {{wxT("Main"), wxT("-2")}, {wxT("Plus"), wxT("2")}});
  // The initial text 3 differs from the 4 written below, so a kept text and a fall back to the
  // initial one give different values.
  KR_DS_Node* l_pcPlace = PlaceWithInitial(wxT("p"), wxT("3"));
  KR_DS_Node* l_pcContinuous = Node(wxT("Place, Continuous"), wxT("c"));
  auto* l_pcDouble =
      dynamic_cast<KR_DS_DoubleMarkingAttribute*>(l_pcContinuous->GetAttribute(wxT("Marking")));
  ASSERT_NE(l_pcDouble, nullptr);
  ASSERT_TRUE(Marking(l_pcPlace)->SetValueString(wxT("4"), true));
  ASSERT_TRUE(l_pcDouble->SetValueString(wxT("1.5"), true));
  struct Case {
    bool m_bDouble;
    const char* m_pchText;
    const char* m_pchLogged;
    const char* m_pchWhy;
  };
  // A number written out gets this reason alone; a formula's reason also names the value it came
  // to.
  const char* const l_pchNegative = "a negative value is not allowed here";
  const char* const l_pchInfinite = "an infinite or undefined value is not allowed here";
  const Case l_aCases[] = {
      {false, "-3", "\"-3\" negative value not allowed", l_pchNegative},
      {false, "k", "negative value not allowed", "its value is -2, and a negative value is not allowed here"},
      {false, "2-5", "negative value not allowed", "its value is -3, and a negative value is not allowed here"},
      {false, "oo", "infinite or undefined value not allowed", l_pchInfinite},
      {true, "-0.5", "\"-0.5\" negative value not allowed", l_pchNegative},
      {true, "nan", "\"nan\" infinite or undefined value not allowed", l_pchInfinite},
      {true, "oo*10", "infinite or undefined value not allowed", l_pchInfinite},
      {true, "oo*10 - oo*10", "infinite or undefined value not allowed", l_pchInfinite},
      {true, "k*1.5", "negative value not allowed", "its value is -3, and a negative value is not allowed here"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    KR_DS_ExpressionAttribute* l_pcAttr = l_rCase.m_bDouble ? static_cast<KR_DS_ExpressionAttribute*>(l_pcDouble)
                                                            : Marking(l_pcPlace);
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(l_pcAttr->SetValueString(wxString::FromUTF8(l_rCase.m_pchText), true));
    EXPECT_TRUE(l_cLog.Contains(l_rCase.m_pchLogged));
    EXPECT_EQ(l_pcAttr->GetLastError().utf8_string(), l_rCase.m_pchWhy);
    EXPECT_EQ(l_pcAttr->GetValueString(), l_rCase.m_bDouble ? wxT("1.5") : wxT("4"));
    if (l_rCase.m_bDouble) {
      // Read both ways: the cached value must stand, and a fresh evaluation must still use the
      // earlier text.
      EXPECT_DOUBLE_EQ(l_pcDouble->GetValue(false), 1.5);
      EXPECT_DOUBLE_EQ(l_pcDouble->GetValue(true), 1.5);
    } else {
      EXPECT_EQ(Marking(l_pcPlace)->GetValue(false), 4);
      EXPECT_EQ(Marking(l_pcPlace)->GetValue(true), 4);
    }
  }

  // Accepted under one value set, negative under the other: the value falls back, the text stays.
  auto* l_pcSets = static_cast<KR_DS_ColListAttribute*>(l_pcK->GetAttribute(wxT("ValueList")));
  l_pcSets->SetActiveList(1);
  // With k = 2 this is 4 and is accepted. Back at k = -2 it comes to -4, so the read gives the
  // initial 3.
  ASSERT_TRUE(Marking(l_pcPlace)->SetValueString(wxT("k*2"), true));
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(false), 4);
  l_pcSets->SetActiveList(0);
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(true), 3);
  EXPECT_TRUE(l_cLog.Contains("negative value not allowed"));
  EXPECT_EQ(Marking(l_pcPlace)->GetValueString(), wxT("k*2"));
  // An evaluation error gives the initial text's value, and the text is taken.
  EXPECT_TRUE(Marking(l_pcPlace)->SetValueString(wxT("1/(k+2)"), true));
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(false), 3);
}

// A text stored without the check (as a file gives it) and refused when it is first read gives
// way to the initial text; SettleText names the reason. A copy of a refused text, whose initial
// text is that text, falls to 0.
TEST_F(ExpressionTest, AStoredRefusedTextGivesWayToTheInitialTextOnItsFirstRead) {
  KR_DS_Node* l_pcPlace = PlaceWithInitial(wxT("p"), wxT("3"));
  Marking(l_pcPlace)->SetValueString(wxT("-3"), false);
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(false), 3);
  // Unlike a value that turns bad through a changed constant, a refused stored text is itself
  // replaced.
  EXPECT_EQ(Marking(l_pcPlace)->GetValueString(), wxT("3"));

  struct Case {
    const char* m_pchText;
    const char* m_pchWhy;
  };
  const Case l_aCases[] = {
      {"-3", "a negative value is not allowed here"},
      {"2-5", "its value is -3, and a negative value is not allowed here"},
      {"abc", "it uses names that are not known here: abc"},
      {"2.5", "a whole number is needed here"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    Marking(l_pcPlace)->SetValueString(wxString::FromUTF8(l_rCase.m_pchText), false);
    wxString l_sWhy;
    // False means that the text had to be replaced. The same reasons are given as for a checked
    // write, although no value has been read yet.
    EXPECT_FALSE(Marking(l_pcPlace)->SettleText(&l_sWhy));
    EXPECT_EQ(l_sWhy.utf8_string(), l_rCase.m_pchWhy);
    EXPECT_EQ(Marking(l_pcPlace)->GetValueString(), wxT("3"));
    EXPECT_EQ(Marking(l_pcPlace)->GetValue(false), 3);
  }
  Marking(l_pcPlace)->SetValueString(wxT("7"), false);
  // The reason is optional: null may be passed by a caller who does not want it.
  EXPECT_TRUE(Marking(l_pcPlace)->SettleText(nullptr));
  EXPECT_EQ(Marking(l_pcPlace)->GetValue(false), 7);

  // Here the initial text is itself refused, so there is nothing to fall back on but 0.
  KR_DS_Node* l_pcCopy = PlaceWithInitial(wxT("q"), wxT("-3"));
  EXPECT_EQ(Marking(l_pcCopy)->GetValue(false), 0);
  EXPECT_EQ(Marking(l_pcCopy)->GetValueString(), wxT("0"));
}

TEST_F(ExpressionTest, ValueFollowsATextSetWithoutTheCheck) {
  Constant(wxT("k"), {{wxT("Main"), wxT("4")}});
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p"));
  KR_DS_MarkingAttribute* l_pcMarking = Marking(l_pcPlace);
  ASSERT_TRUE(l_pcMarking->SetValueString(wxT("2"), true));
  // The function parsed for the earlier 2 has to be dropped with its text, or the next read would
  // still give 2 instead of 4 + 1 = 5.
  EXPECT_TRUE(l_pcMarking->SetValueString(wxT("k+1"), false));
  EXPECT_EQ(l_pcMarking->GetValueString(), wxT("k+1"));
  EXPECT_EQ(l_pcMarking->GetValue(false), 5);
  EXPECT_TRUE(l_pcMarking->SetValueString(wxT("k+2"), false));
  // The same change seen through a fresh read, 4 + 2 = 6, as the two ways of reading must agree.
  EXPECT_EQ(l_pcMarking->GetValue(true), 6);

  // A clone starts from the source's present text, not from its cached value.
  l_pcMarking->SetValue(99);
  std::unique_ptr<KR_DS_Node> l_pcClone(l_pcPlace->Clone(false));
  auto* l_pcCloned = Marking(l_pcClone.get());
  EXPECT_EQ(l_pcCloned->GetValueString(), wxT("k+2"));
  // The clone's initial text is the source's present one too, so a later refusal in the clone
  // falls back on k+2, not on the source's initial text.
  EXPECT_EQ(l_pcCloned->GetInitialText(), wxT("k+2"));
}

TEST_F(ExpressionTest, ValuesAreCurrentRightAfterANetIsBuilt) {
  Constant(wxT("k"), {{wxT("Main"), wxT("4")}});
  KR_DS_Node* l_pcP = Node(wxT("Place"), wxT("p"));
  KR_DS_Node* l_pcQ = Node(wxT("Place"), wxT("q"));
  KR_DS_Node* l_pcT = Node(wxT("Transition"), wxT("t"));
  KR_DS_Edge* l_pcIn = Connect(l_pcP, l_pcT);
  // This edge gives t its second pre-place. The weight p+q below needs both places to lead into t.
  KR_DS_Edge* l_pcMd = Connect(l_pcQ, l_pcT, wxT("MD Edge"));
  KR_DS_Edge* l_pcOut = Connect(l_pcT, l_pcQ);
  ASSERT_TRUE(l_pcIn && l_pcMd && l_pcOut);
  // As the file reader stores them: unchecked; then the graph's check runs.
  Marking(l_pcP)->SetValueString(wxT("k*2"), false);
  Marking(l_pcQ)->SetValueString(wxT("3"), false);
  Weight(l_pcIn)->SetValueString(wxT("k"), false);
  Weight(l_pcMd)->SetValueString(wxT("p+q"), false);
  Weight(l_pcOut)->SetValueString(wxT("2"), false);
  // The weight p+q can be right only if the markings are evaluated as well: k*2 = 8 and 3 give 11.
  EXPECT_TRUE(m_pcGraph->CheckIntegrity());
  EXPECT_EQ(Marking(l_pcP)->GetValue(false), 8);
  EXPECT_EQ(Marking(l_pcQ)->GetValue(false), 3);
  EXPECT_EQ(LongWeight(l_pcIn, false), 4);
  EXPECT_EQ(LongWeight(l_pcMd, false), 11);
  EXPECT_EQ(LongWeight(l_pcOut, false), 2);
  // Without the graph's check, the first read evaluates as well.
  Weight(l_pcIn)->SetValueString(wxT("k+k"), false);
  EXPECT_EQ(LongWeight(l_pcIn, false), 8);
}

TEST_F(ExpressionTest, MarkingDependentWeightsNameTheTransitionsPrePlaces) {
  KR_DS_Node* l_pcP1 = Node(wxT("Place"), wxT("p1"));
  KR_DS_Node* l_pcP2 = Node(wxT("Place"), wxT("p2"));
  KR_DS_Node* l_pcOther = Node(wxT("Place"), wxT("other"));
  KR_DS_Node* l_pcT = Node(wxT("Immediate Transition"), wxT("t"));
  Marking(l_pcP1)->SetValueString(wxT("5"), false);
  Marking(l_pcP2)->SetValueString(wxT("7"), false);
  KR_DS_Edge* l_pcIn = Connect(l_pcP1, l_pcT, wxT("MD Edge"));
  // A plain edge is enough to make p2 a pre-place, so that the weight of another edge may name it.
  ASSERT_TRUE(Connect(l_pcP2, l_pcT));
  KR_DS_Edge* l_pcOut = Connect(l_pcT, l_pcOther, wxT("Double MD Edge"));
  ASSERT_TRUE(l_pcIn && l_pcOut);
  EXPECT_TRUE(Weight(l_pcIn)->SetValueString(wxT("p1*2"), true));
  EXPECT_EQ(LongWeight(l_pcIn, false), 10);
  // From the transition to a place: the transition is the source, its pre-places count.
  EXPECT_TRUE(Weight(l_pcOut)->SetValueString(wxT("p1+p2/2"), true));
  auto* l_pcDouble = dynamic_cast<KR_DS_ValueExpression<double>*>(Weight(l_pcOut));
  EXPECT_DOUBLE_EQ(l_pcDouble->GetValue(false), 8.5);
  Marking(l_pcP2)->SetValueString(wxT("9"), true);
  // The edge is not told of the new marking, so a fresh value has to be asked for.
  EXPECT_DOUBLE_EQ(l_pcDouble->GetValue(true), 9.5);
  korvel_test::LogCapture l_cLog;
  // The place other comes after t and not before it, and t is no place, so neither name is
  // allowed.
  EXPECT_FALSE(Weight(l_pcOut)->SetValueString(wxT("other+t"), true));
  EXPECT_TRUE(l_cLog.Contains("The following identifiers are not valid: other, t"));
  EXPECT_EQ(Weight(l_pcOut)->GetValueString(), wxT("p1+p2/2"));
  // A weight that follows the markings is judged when it is used: one below 0 at the present
  // marking is taken; a negative number written out is not.
  EXPECT_TRUE(Weight(l_pcIn)->SetValueString(wxT("p1-6"), true));
  EXPECT_EQ(Weight(l_pcIn)->GetValueString(), wxT("p1-6"));
  EXPECT_FALSE(Weight(l_pcIn)->SetValueString(wxT("-1"), true));
  EXPECT_EQ(Weight(l_pcIn)->GetValueString(), wxT("p1-6"));

  // A plain weight may not name places.
  KR_DS_Edge* l_pcPlain = Connect(l_pcP2, l_pcT);
  ASSERT_TRUE(l_pcPlain);
  EXPECT_FALSE(Weight(l_pcPlain)->SetValueString(wxT("p2"), true));
  EXPECT_EQ(Weight(l_pcPlain)->GetValueString(), wxT("1"));
}

// A loose attribute has no net whose declarations could be consulted. A checked write is therefore
// refused even for a plain number, while an unchecked one stores the text.
TEST_F(ExpressionTest, WithoutANetNothingIsChecked) {
  KR_DS_MarkingAttribute l_cLoose(wxT("Marking"), 4L);
  EXPECT_FALSE(l_cLoose.SetValueString(wxT("5"), true));
  EXPECT_EQ(l_cLoose.GetValueString(), wxT("4"));
  EXPECT_TRUE(l_cLoose.SetValueString(wxT("6"), false));
  // The text 6 cannot be evaluated without a net, so the value given to the constructor stays, and
  // UpdateValue reports the failure.
  EXPECT_EQ(l_cLoose.GetValue(true), 4);
  EXPECT_EQ(l_cLoose.GetValueString(), wxT("6"));
  EXPECT_FALSE(l_cLoose.UpdateValue());
}
