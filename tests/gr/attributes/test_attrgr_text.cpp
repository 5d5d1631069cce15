// The texts of attribute labels: cutting, thousands grouping, and when a label is hidden.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../../ds/DsFixtures.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_MultiplicityAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/attributes/KR_GR_DoubleAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/primitives/KR_GR_BaseText.h"
#include "LogCapture.h"

namespace {

using AttributeMaker = std::function<KR_DS_Attribute*()>;
using GraphicMaker = std::function<KR_GR_LabelAttribute*(KR_DS_Attribute*)>;

// Returns a function that builds a label of class G on a given attribute. The lambda keeps only
// the pointer to the format, so the format must outlive it, as a string literal does. The caller
// owns the label returned.
template <class G>
GraphicMaker Make(const char* p_pchFormat = "%") {
  return [p_pchFormat](KR_DS_Attribute* p_pcAttr) {
    return new G(p_pcAttr, wxString::FromUTF8(p_pchFormat), 20, 10);
  };
}

// The value is captured by copy, so the maker can run long after the table row was written. The
// caller owns the attribute it returns, as with the other makers below.
AttributeMaker Text(const wxString& p_sValue) {
  return [p_sValue] { return new KR_DS_TextAttribute(wxT("Name"), p_sValue); };
}
AttributeMaker Name(const wxString& p_sValue) {
  return [p_sValue] { return new KR_DS_NameAttribute(wxT("Name"), p_sValue); };
}
AttributeMaker Number(int64_t p_nValue) {
  return [p_nValue] { return new KR_DS_NumberAttribute(wxT("Number"), p_nValue); };
}
// Takes the value as text because a multiplicity may be an expression such as "x+1" as well as a
// number.
AttributeMaker Multiplicity(const char* p_pchText) {
  return [p_pchText] {
    return new KR_DS_MultiplicityAttribute(wxT("Multiplicity"), wxString::FromUTF8(p_pchText));
  };
}
AttributeMaker Double(double p_nValue) {
  return [p_nValue] { return new KR_DS_DoubleAttribute(wxT("Rate"), p_nValue); };
}
// A double attribute given its value as text, as a file or an analysis gives it.
AttributeMaker DoubleText(const char* p_pchText) {
  // The attribute starts at 0 and then gets its text. The check right after it makes sure that the
  // text is stored digit for digit, so that a wrong label in the table points to the formatting
  // and not to the attribute.
  return [p_pchText] {
    auto* l_pcAttr = new KR_DS_DoubleAttribute(wxT("Probability"), 0);
    EXPECT_TRUE(l_pcAttr->SetValueString(wxString::FromUTF8(p_pchText), true));
    EXPECT_EQ(l_pcAttr->GetValueString(), wxString::FromUTF8(p_pchText));
    return l_pcAttr;
  };
}
AttributeMaker DoubleMultiplicity(const char* p_pchText) {
  // This constructor takes no value, so the text is set afterwards.
  return [p_pchText] {
    auto* l_pcAttr = new KR_DS_DoubleMultiplicityAttribute(wxT("Multiplicity"));
    l_pcAttr->SetValueString(wxString::FromUTF8(p_pchText), false);
    return l_pcAttr;
  };
}

class FormatTextTest : public ds_test::CoreTest {};

TEST_F(FormatTextTest, TableOfKinds) {
  // One text sits exactly on the limit of 200 and one just over it. A cut text keeps 196
  // characters and gains the four of " ...", which makes 200 again.
  const wxString l_s200(wxT('a'), 200), l_s201 = wxString(wxT('b'), 201);
  // A name of a few megabytes, as a file may hold, not all of it ASCII.
  const wxString l_sLongStart = wxString::FromUTF8("P\xc3\xa4\xe2\x82\xac_") + wxString(wxT('n'), 192);
  // The 197th character, the first to be dropped, is non-ASCII too, so a cut in the middle of it
  // would show. After it come 3 << 20 = 3,145,728 more letters.
  const wxString l_sLongName = l_sLongStart + wxString::FromUTF8("\xc3\xb6") + wxString(wxT('m'), 3 << 20);
  // A row holds makers instead of objects, so attribute and label are built only when the row
  // runs. The text and the visibility are separate results: a double of 0 with the format "(%)"
  // gives "()" and is hidden, while an empty text drops its format altogether.
  struct Case {
    const char* name;
    AttributeMaker attribute;
    GraphicMaker graphic;
    wxString want;
    bool shown;
  } l_aCases[] = {
      {"text of 200 stays whole", Text(l_s200), Make<KR_GR_TextAttribute>(), l_s200, true},
      {"text of 201 is cut to 200", Text(l_s201), Make<KR_GR_TextAttribute>(),
       wxString(wxT('b'), 196) + wxT(" ..."), true},
      {"name of 200 stays whole", Name(l_s200), Make<KR_GR_TextAttribute>(), l_s200, true},
      {"name of 201 is cut to 200", Name(l_s201), Make<KR_GR_TextAttribute>(),
       wxString(wxT('b'), 196) + wxT(" ..."), true},
      {"long name shows its first 196 letters", Name(l_sLongName), Make<KR_GR_TextAttribute>(),
       l_sLongStart + wxT(" ..."), true},
      {"empty name", Name(wxEmptyString), Make<KR_GR_TextAttribute>("_p%_"), wxEmptyString, false},
      {"format around the name", Name(wxT("p1")), Make<KR_GR_TextAttribute>("(%)"), wxT("(p1)"), true},
      {"hidden text is never cut", Text(l_s201), Make<KR_GR_HiddenTextAttribute>(), l_s201, false},
      {"empty text", Text(wxEmptyString), Make<KR_GR_TextAttribute>("_p%_"), wxEmptyString, false},
      {"format around the value", Text(wxT("7")), Make<KR_GR_TextAttribute>("(%)"), wxT("(7)"),
       true},
      {"every percent sign", Text(wxT("x")), Make<KR_GR_TextAttribute>("%:%"), wxT("x:x"), true},
      {"number grouped", Number(12345), Make<KR_GR_NumberAttribute>(), wxT("12,345"), true},
      {"short number", Number(123), Make<KR_GR_NumberAttribute>(), wxT("123"), true},
      {"negative number grouped", Number(-1234567), Make<KR_GR_NumberAttribute>(),
       wxT("-1,234,567"), true},
      {"multiplicity 1 hidden", Multiplicity("1"), Make<KR_GR_MultiplicityAttribute>(), wxT("1"),
       false},
      {"multiplicity 2 shown", Multiplicity("2"), Make<KR_GR_MultiplicityAttribute>(), wxT("2"),
       true},
      {"multiplicity 0 hidden", Multiplicity("0"), Make<KR_GR_MultiplicityAttribute>(), wxT("0"),
       false},
      {"multiplicity grouped", Multiplicity("1000"), Make<KR_GR_MultiplicityAttribute>("=  %;"),
       wxT("=  1,000;"), true},
      {"multiplicity expression shown", Multiplicity("x+1"), Make<KR_GR_MultiplicityAttribute>(),
       wxT("x+1"), true},
      {"double 0.1", Double(0.1), Make<KR_GR_DoubleAttribute>(), wxT("0.1"), true},
      {"double grouped", Double(12345.5), Make<KR_GR_DoubleAttribute>(), wxT("12,345.5"), true},
      // The text's digits, not those of the nearest double (8.550000000000001).
      {"double from a text", DoubleText("8.55"), Make<KR_GR_DoubleAttribute>(), wxT("8.55"), true},
      {"double from a text of 16 digits", DoubleText("0.7500000000000002"), Make<KR_GR_DoubleAttribute>(),
       wxT("0.7500000000000002"), true},
      {"double 0 hidden", Double(0), Make<KR_GR_DoubleAttribute>("(%)"), wxT("()"), false},
      {"double below 0 hidden", Double(-3), Make<KR_GR_DoubleAttribute>(), wxEmptyString, false},
      {"double of a text counts as 0", Text(wxT("5")), Make<KR_GR_DoubleAttribute>(),
       wxEmptyString, false},
      {"double multiplicity 1 hidden", DoubleMultiplicity("1"),
       Make<KR_GR_DoubleMultiplicityAttribute>(), wxT("1"), false},
      {"double multiplicity 2.5 shown", DoubleMultiplicity("2.5"),
       Make<KR_GR_DoubleMultiplicityAttribute>(), wxT("2.5"), true},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    // The attribute is declared before the label that refers to it, so it is destroyed after the
    // label.
    std::unique_ptr<KR_DS_Attribute> l_pcAttr(l_case.attribute());
    std::unique_ptr<KR_GR_LabelAttribute> l_pcGraphic(l_case.graphic(l_pcAttr.get()));
    EXPECT_EQ(l_pcGraphic->FormatText(), l_case.want);
    // FormatText also sets the shape's visibility, so it has to run before this check.
    EXPECT_EQ(l_pcGraphic->GetPrimitive()->IsShown(), l_case.shown);
    // A graphic whose show flag is cleared is never shown.
    l_pcGraphic->SetShow(false);
    // The text is formatted once more because formatting is what could show the shape again; the
    // cleared flag must win even for values that are normally shown.
    l_pcGraphic->FormatText();
    EXPECT_FALSE(l_pcGraphic->GetPrimitive()->IsShown());
  }
}

// A number label on an empty value still fills in its format, giving "()", but hides the shape. A
// multiplicity label on an attribute of another kind returns the empty text and leaves the
// visibility alone, which is why the shape is shown by hand before the second half.
TEST_F(FormatTextTest, EmptyNumberKeepsItsFormat) {
  KR_DS_TextAttribute l_cAttr(wxT("Number"), wxEmptyString);
  KR_GR_NumberAttribute l_cNumber(&l_cAttr, wxT("(%)"), 20, 10);
  EXPECT_EQ(l_cNumber.FormatText(), wxT("()"));
  EXPECT_FALSE(l_cNumber.GetPrimitive()->IsShown());
  KR_GR_MultiplicityAttribute l_cMultiplicity(&l_cAttr, wxT("%"), 20, 10);
  // Not a multiplicity: the empty text, the shape's visibility stays.
  l_cMultiplicity.GetPrimitive()->Show(true);
  EXPECT_EQ(l_cMultiplicity.FormatText(), wxEmptyString);
  EXPECT_TRUE(l_cMultiplicity.GetPrimitive()->IsShown());
}

TEST_F(FormatTextTest, DoubleListUsesItsCurrentValue) {
  // The "#" marks the current entry of the list, so the label shows 2500, grouped as "2,500", and
  // not the first entry 0.5. A list of texts gives the double label no value, even though its
  // entries look like numbers.
  KR_DS_DoubleListAttribute l_cList(wxT("Rates"), wxT("0.5;# 2500; 3"));
  KR_GR_DoubleAttribute l_cGraphic(&l_cList, wxT("%"), 20, 10);
  EXPECT_EQ(l_cGraphic.FormatText(), wxT("2,500"));
  KR_DS_ListAttribute l_cTexts(wxT("Texts"), wxT("4; 5"), false);
  KR_GR_DoubleAttribute l_cOther(&l_cTexts, wxT("%"), 20, 10);
  EXPECT_EQ(l_cOther.FormatText(), wxEmptyString);
}

TEST_F(FormatTextTest, DoubleReportsMissingAttribute) {
  KR_DS_TextAttribute l_cAttr(wxT("Rate"), wxT("1"));
  KR_GR_DoubleAttribute l_cGraphic(&l_cAttr, wxT("%"), 20, 10);
  // Cuts the label off from its attribute. FormatText then returns the empty text and records an
  // error that names the failed call, instead of using a null pointer.
  l_cGraphic.ClearDataParent();
  EXPECT_EQ(l_cGraphic.FormatText(), wxEmptyString);
  EXPECT_TRUE(l_cGraphic.IsError());
  EXPECT_NE(l_cGraphic.GetLastError().Find(wxT("GetParent()")), wxNOT_FOUND);
  // Cloning without data records an error of its own, so the last error now speaks of the returned
  // NULL and no longer of GetParent().
  EXPECT_EQ(l_cGraphic.Clone(nullptr), nullptr);
  EXPECT_NE(l_cGraphic.GetLastError().Find(wxT("return NULL")), wxNOT_FOUND);
}

// Clones keep format, size and offsets; data that is no attribute gives none.
TEST_F(FormatTextTest, CloneKeepsFormatAndOffsets) {
  KR_DS_TextAttribute l_cAttr(wxT("Name"), wxT("p"));
  KR_DS_TextAttribute l_cOther(wxT("Name"), wxT("q"));
  KR_GR_TextAttribute l_cGraphic(&l_cAttr, wxT("_%_"), 30, 12);
  l_cGraphic.SetOffsetX(25);
  l_cGraphic.SetOffsetY(-5);
  // The clone reads its value from the attribute passed in, "q", and takes the format "_%_", the
  // size and the offsets from the original, so its text is "_q_".
  std::unique_ptr<KR_Graphic> l_pcClone(l_cGraphic.Clone(&l_cOther));
  ASSERT_TRUE(l_pcClone);
  auto* l_pcText = dynamic_cast<KR_GR_TextAttribute*>(l_pcClone.get());
  ASSERT_TRUE(l_pcText);
  EXPECT_EQ(l_pcText->FormatText(), wxT("_q_"));
  EXPECT_DOUBLE_EQ(l_pcClone->GetOffsetX(), 25);
  EXPECT_DOUBLE_EQ(l_pcClone->GetOffsetY(), -5);
  EXPECT_DOUBLE_EQ(l_pcClone->GetWidth(), l_cGraphic.GetWidth());
  // The original is a temporary that is gone after this statement, so the clone has to stand on
  // its own. The cast below checks that it is still the hidden kind and not a plain text label.
  std::unique_ptr<KR_Graphic> l_pcHidden(
      KR_GR_HiddenTextAttribute(&l_cAttr, wxT("%"), 1, 1).Clone(&l_cOther));
  EXPECT_TRUE(dynamic_cast<KR_GR_HiddenTextAttribute*>(l_pcHidden.get()));
}

// The colour-set label of a coloured net takes the configured colour; others their own.
class LabelColourTest : public ds_test::CoreTest {
 protected:
  // Builds a net of the given class, puts the attribute on the prototype of its "Place" class and
  // returns the colour that a label on it picks. The label can then reach the net class through
  // its attribute's owner. Its own colour is set to GREEN, so GREEN as a result means that the
  // configured colour was not used.
  wxString ColourIn(const wxString& p_sNetclass, const wxString& p_sAttribute) {
    auto* l_pcNetclass = new ds_test::TestNetclass(p_sNetclass);
    KR_Core::Instance()->AddNetclass(l_pcNetclass);
    KR_DS_Graph l_cGraph(l_pcNetclass);
    KR_DS_Nodeclass* l_pcClass = l_cGraph.GetNodeclass(wxT("Place"));
    KR_DS_Attribute* l_pcAttr =
        l_pcClass->GetPrototype()->AddAttribute(new KR_DS_TextAttribute(p_sAttribute, wxT("c")));
    KR_GR_TextAttribute l_cGraphic(l_pcAttr, wxT("%"), 10, 10);
    l_cGraphic.SetTextColour(wxT("GREEN"));
    return l_cGraphic.ChooseColour();
  }
};

// BROWN needs both a matching net class and the "Colorset" attribute. The lower-case name matches
// as well, so case does not count. The hybrid class is not among the matches, and "Name" keeps its
// own colour even in a coloured net.
TEST_F(LabelColourTest, ColourSetOfColouredNets) {
  EXPECT_EQ(ColourIn(wxT("Colored Stochastic Petri Net"), wxT("Colorset")), wxT("BROWN"));
  EXPECT_EQ(ColourIn(wxT("colored petri net"), wxT("Colorset")), wxT("BROWN"));
  EXPECT_EQ(ColourIn(wxT("Colored Continuous Petri Net"), wxT("Colorset")), wxT("BROWN"));
  EXPECT_EQ(ColourIn(wxT("Colored Hybrid Petri Net"), wxT("Colorset")), wxT("GREEN"));
  EXPECT_EQ(ColourIn(wxT("Colored Petri Net"), wxT("Name")), wxT("GREEN"));
}

// A label remembers the names of its attribute, the owner's class and the net class; equal
// names are one shared set, and an attribute without an owner gives only its own name.
TEST_F(LabelColourTest, LabelsRememberTheirNames) {
  auto* l_pcNetclass = new ds_test::TestNetclass(wxT("Names Net"));
  KR_Core::Instance()->AddNetclass(l_pcNetclass);
  KR_DS_Graph l_cGraph(l_pcNetclass);
  KR_DS_Attribute* l_pcAttr = l_cGraph.GetNodeclass(wxT("Place"))->GetPrototype()->AddAttribute(
      new KR_DS_TextAttribute(wxT("Note"), wxT("c")));
  // Two labels on one attribute have the same three names, which is what the address comparison
  // below relies on.
  KR_GR_TextAttribute l_cFirst(l_pcAttr, wxT("%"), 10, 10), l_cSecond(l_pcAttr, wxT("%"), 10, 10);
  EXPECT_EQ(l_cFirst.GetNames().Attribute(), wxT("Note"));
  EXPECT_EQ(l_cFirst.GetNames().ElementClass(), wxT("Place"));
  EXPECT_EQ(l_cFirst.GetNames().Netclass(), wxT("Names Net"));
  // Compares addresses and not texts: both labels must refer to the same stored string. Equal
  // copies would pass a comparison of values but fail here.
  EXPECT_EQ(&l_cFirst.GetNames().Attribute(), &l_cSecond.GetNames().Attribute());

  KR_DS_TextAttribute l_cLoose(wxT("Loose"), wxT("c"));
  KR_GR_TextAttribute l_cLooseLabel(&l_cLoose, wxT("%"), 10, 10);
  EXPECT_EQ(l_cLooseLabel.GetNames().Attribute(), wxT("Loose"));
  EXPECT_EQ(l_cLooseLabel.GetNames().ElementClass(), wxT(""));
  EXPECT_EQ(l_cLooseLabel.GetNames().Netclass(), wxT(""));
  // A label can be built without any attribute; its name is then empty.
  KR_GR_TextAttribute l_cNone(nullptr, wxT("%"), 10, 10);
  EXPECT_EQ(l_cNone.GetNames().Attribute(), wxT(""));
}

}  // namespace

// Every label draws with the same two fonts. The toolkit's font list does not find a
// fixed-pitch font again on every platform: asking it for each label made two new fonts per
// label, so each further label took longer to make and memory grew with every label.
TEST(LabelFonts, LabelsShareTheirFonts) {
  std::unique_ptr<KR_GR_BaseText> l_pcFirst(new KR_GR_BaseText(wxT("a"), 10, 10));
  std::unique_ptr<KR_GR_BaseText> l_pcSecond(new KR_GR_BaseText(wxT("b"), 10, 10));
  // Compares pointers: two calls must hand out the same font object, and not two fonts that merely
  // look alike.
  EXPECT_EQ(KR_GR_BaseText::DefaultNormalFont(), KR_GR_BaseText::DefaultNormalFont());
  EXPECT_EQ(KR_GR_BaseText::DefaultSelectFont(), KR_GR_BaseText::DefaultSelectFont());
  // The two fonts must be different objects, since the one for selected labels is bold and would
  // otherwise make normal labels bold as well.
  EXPECT_NE(KR_GR_BaseText::DefaultNormalFont(), KR_GR_BaseText::DefaultSelectFont());
  EXPECT_TRUE(KR_GR_BaseText::DefaultSelectFont()->GetWeight() == wxFONTWEIGHT_BOLD);
}
