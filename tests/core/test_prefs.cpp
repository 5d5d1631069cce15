/*
 * Pins down how the canvas, animation, element and font preferences take, answer and write their
 * options per net class. Reload() gives the fixture's set of objects an options text and
 * WrittenText() returns what they write, so a test can go from text to getters and back to text.
 * Setters and reading follow different rules: a setter does not let an out-of-range value through,
 * while a value read from the options is stored as it stands and at most replaced in the getter's
 * answer. Window records are kept by window title, apart from the net classes, and are looked up
 * in the options file.
 */
#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PrefsFixture.h"

namespace {

// This name and the next three are groups in the golden text at the end, so the preferences know
// them as net classes.
const wxString PN = wxT("Petri Net");
const wxString FT = wxT("Fault Tree");
const wxString CONT = wxT("Continuous Petri Net");
const wxString COL = wxT("Colored Petri Net");
// Has no group in the golden text: the preferences do not know this class, and most setters must
// have no effect for it.
const wxString UNKNOWN = wxT("Simple Graph");

// The overloads turn each getter's type into text, so that one string column can hold the expected
// answers of all cases.
std::string Text(long p_n) { return std::to_string(p_n); }
// Without this overload a bool would be promoted to int and come out as "1" or "0".
std::string Text(bool p_b) { return p_b ? "true" : "false"; }
// FromCDouble writes a point whatever the locale, so 0.01 is "0.01" even where a comma is usual.
std::string Text(double p_n) { return wxString::FromCDouble(p_n).utf8_string(); }
std::string Text(const wxString& p_s) { return p_s.utf8_string(); }
// Needed for the getters that return int: with only long, bool and double to choose from, the call
// would be ambiguous.
std::string Text(int p_n) { return std::to_string(p_n); }

// One setter call and the getter's answer to it. The answer is compared as text, by content and
// not by pointer.
struct RangeCase {
  const char* name;
  std::function<std::string(PrefsSet&)> run;  // a setter, then the getter's answer
  const char* want;
};

}  // namespace

// The cases sit on both sides of a limit. Grid spacing keeps 5 and 100, while 4 and 101 leave the
// default 20; a node width keeps 5 and 250, while 4 and 251 leave 20; a history size keeps 0,
// while -1 and 11 give 10. A class the object does not know answers with a fallback of the getter,
// which can differ from the default of a known class: grid spacing gives 0 there and not 20.
TEST_F(PrefsTest, SettersKeepTheirRangesAndOnlyKnownNames) {
  // Two element options do not depend on a known class in the usual way. The spline is kept for
  // the unknown name as well, and the edge design has a getter without a class, so a single value
  // serves all classes, though its setter still refuses an unknown one.
  const RangeCase l_aCases[] = {
      // canvas
      {"grid spacing 4", [](PrefsSet& p) { p.canvas->SetGridSpacing(PN, 4); return Text(p.canvas->GetGridSpacing(PN)); }, "20"},
      {"grid spacing 5", [](PrefsSet& p) { p.canvas->SetGridSpacing(PN, 5); return Text(p.canvas->GetGridSpacing(PN)); }, "5"},
      {"grid spacing 100", [](PrefsSet& p) { p.canvas->SetGridSpacing(PN, 100); return Text(p.canvas->GetGridSpacing(PN)); }, "100"},
      {"grid spacing 101", [](PrefsSet& p) { p.canvas->SetGridSpacing(PN, 101); return Text(p.canvas->GetGridSpacing(PN)); }, "20"},
      {"grid size 999", [](PrefsSet& p) { p.canvas->SetGridSize(PN, 999); return Text(p.canvas->GetGridSize(PN)); }, "2000"},
      {"grid size 10000", [](PrefsSet& p) { p.canvas->SetGridSize(PN, 10000); return Text(p.canvas->GetGridSize(PN)); }, "10000"},
      {"window x 99", [](PrefsSet& p) { p.canvas->SetWindowSizeX(PN, 99); return Text(p.canvas->GetWindowSizeX(PN)); }, "600"},
      {"window x 10001", [](PrefsSet& p) { p.canvas->SetWindowSizeX(PN, 10001); return Text(p.canvas->GetWindowSizeX(PN)); }, "600"},
      {"window x 100", [](PrefsSet& p) { p.canvas->SetWindowSizeX(PN, 100); return Text(p.canvas->GetWindowSizeX(PN)); }, "100"},
      {"window y 99", [](PrefsSet& p) { p.canvas->SetWindowSizeY(PN, 99); return Text(p.canvas->GetWindowSizeY(PN)); }, "400"},
      {"grid shown", [](PrefsSet& p) { p.canvas->SetGridVisible(PN, true); return Text(p.canvas->GetGridVisible(PN)); }, "true"},
      {"canvas, unknown class", [](PrefsSet& p) { p.canvas->SetGridSpacing(UNKNOWN, 50); return Text(p.canvas->GetGridSpacing(UNKNOWN)); }, "0"},
      // animation
      {"refresh 0", [](PrefsSet& p) { p.animation->SetRefresh(PN, 0); return Text(p.animation->GetRefresh(PN)); }, "50"},
      {"refresh 1", [](PrefsSet& p) { p.animation->SetRefresh(PN, 1); return Text(p.animation->GetRefresh(PN)); }, "1"},
      {"duration -5", [](PrefsSet& p) { p.animation->SetDuration(PN, -5); return Text(p.animation->GetDuration(PN)); }, "2000"},
      {"history -1", [](PrefsSet& p) { p.animation->SetHistorySize(PN, -1); return Text(p.animation->GetHistorySize(PN)); }, "10"},
      {"history 11", [](PrefsSet& p) { p.animation->SetHistorySize(PN, 11); return Text(p.animation->GetHistorySize(PN)); }, "10"},
      {"history 0", [](PrefsSet& p) { p.animation->SetHistorySize(PN, 0); return Text(p.animation->GetHistorySize(PN)); }, "0"},
      {"history never set", [](PrefsSet& p) { return Text(p.animation->GetHistorySize(COL)); }, "0"},
      {"stepping 3", [](PrefsSet& p) { p.animation->SetStepping(PN, 3); return Text(p.animation->GetStepping(PN)); }, "3"},
      {"stepping 7, no mode", [](PrefsSet& p) { p.animation->SetStepping(PN, 7); return Text(p.animation->GetStepping(PN)); }, "2"},
      {"tolerance -1", [](PrefsSet& p) { p.animation->SetTolerance(CONT, -1); return Text(p.animation->GetTolerance(CONT)); }, "1e-06"},
      {"tolerance NaN", [](PrefsSet& p) { p.animation->SetTolerance(CONT, std::nan("")); return Text(p.animation->GetTolerance(CONT)); }, "1e-06"},
      {"tolerance 0", [](PrefsSet& p) { p.animation->SetTolerance(CONT, 0); return Text(p.animation->GetTolerance(CONT)); }, "1e-06"},
      {"tolerance 0.01", [](PrefsSet& p) { p.animation->SetTolerance(CONT, 0.01); return Text(p.animation->GetTolerance(CONT)); }, "0.01"},
      {"rounds -3", [](PrefsSet& p) { p.animation->SetRounds(CONT, -3); return Text(p.animation->GetRounds(CONT)); }, "50"},
      {"animation, unknown class", [](PrefsSet& p) { p.animation->SetRefresh(UNKNOWN, 7); return Text(p.animation->GetRefresh(UNKNOWN)); }, "50"},
      // elements
      {"width 4", [](PrefsSet& p) { p.elements->SetNodeWidth(PN, wxT("Place"), 4); return Text(p.elements->GetNodeWidth(PN, wxT("Place"))); }, "20"},
      {"width 5", [](PrefsSet& p) { p.elements->SetNodeWidth(PN, wxT("Place"), 5); return Text(p.elements->GetNodeWidth(PN, wxT("Place"))); }, "5"},
      {"width 250", [](PrefsSet& p) { p.elements->SetNodeWidth(PN, wxT("Place"), 250); return Text(p.elements->GetNodeWidth(PN, wxT("Place"))); }, "250"},
      {"width 251", [](PrefsSet& p) { p.elements->SetNodeWidth(PN, wxT("Place"), 251); return Text(p.elements->GetNodeWidth(PN, wxT("Place"))); }, "20"},
      {"height 251", [](PrefsSet& p) { p.elements->SetNodeHeight(PN, wxT("Transition"), 251); return Text(p.elements->GetNodeHeight(PN, wxT("Transition"))); }, "20"},
      {"width, unregistered node class", [](PrefsSet& p) { p.elements->SetNodeWidth(PN, wxT("Circle"), 30); return Text(p.elements->GetNodeWidth(PN, wxT("Circle"))); }, "20"},
      {"colour set, unknown colour", [](PrefsSet& p) { p.elements->SetColorSetColor(COL, wxT("Place"), wxT("NO SUCH COLOUR")); return Text(p.elements->GetColorSetColor(COL, wxT("Place"))); }, "BROWN"},
      {"marking, unknown colour", [](PrefsSet& p) { p.elements->SetMarkingColor(COL, wxT("Place"), wxT("NO SUCH COLOUR")); return Text(p.elements->GetMarkingColor(COL, wxT("Place"))); }, "RED"},
      {"guard, unknown colour", [](PrefsSet& p) { p.elements->SetGuardColor(COL, wxT("Transition"), wxT("NO SUCH COLOUR")); return Text(p.elements->GetGuardColor(COL, wxT("Transition"))); }, "PURPLE"},
      {"expression, unknown colour", [](PrefsSet& p) { p.elements->SetExpressionColor(COL, wxT("NO SUCH COLOUR")); return Text(p.elements->GetExpressionColor(COL)); }, "BLUE"},
      {"colour set, known colour", [](PrefsSet& p) { p.elements->SetColorSetColor(COL, wxT("Place"), wxT("GREEN")); return Text(p.elements->GetColorSetColor(COL, wxT("Place"))); }, "GREEN"},
      {"node design -2", [](PrefsSet& p) { p.elements->SetNodeDesignType(PN, -2); return Text(p.elements->GetNodeDesignType(PN)); }, "4"},
      {"node design 3", [](PrefsSet& p) { p.elements->SetNodeDesignType(PN, 3); return Text(p.elements->GetNodeDesignType(PN)); }, "3"},
      {"right arrow -1", [](PrefsSet& p) { p.elements->SetArrowEdgeTypeR(PN, -1); return Text(p.elements->GetArrowEdgeTypeR(PN)); }, "0"},
      {"spline, any name", [](PrefsSet& p) { p.elements->SetEdgeSpline(UNKNOWN, true); return Text(p.elements->GetEdgeSpline(UNKNOWN)); }, "true"},
      {"edge design, unknown class", [](PrefsSet& p) { p.elements->SetEdgeDesignType(UNKNOWN, 1); return Text(p.elements->GetEdgeDesignType()); }, "0"},
      {"edge design 1", [](PrefsSet& p) { p.elements->SetEdgeDesignType(FT, 1); return Text(p.elements->GetEdgeDesignType()); }, "1"},
      // fonts
      {"font, unknown class", [](PrefsSet& p) { wxFont l_c(wxFontInfo(14).FaceName(wxT("Arial"))); p.fonts->SetFont(UNKNOWN, wxT("Default"), &l_c); return Text(long(p.fonts->GetNormalFont(UNKNOWN, wxT("Default"))->GetPointSize())); }, "10"},
      {"font, unknown kind", [](PrefsSet& p) { wxFont l_c(wxFontInfo(14).FaceName(wxT("Arial"))); p.fonts->SetFont(PN, wxT("Edge"), &l_c); return Text(long(p.fonts->GetNormalFont(PN, wxT("Edge"))->GetPointSize())); }, "10"},
      {"font, known pair", [](PrefsSet& p) { wxFont l_c(wxFontInfo(14).FaceName(wxT("Arial"))); p.fonts->SetFont(PN, wxT("Default"), &l_c); return Text(long(p.fonts->GetNormalFont(PN, wxT("Default"))->GetPointSize())); }, "14"},
  };
  for (const RangeCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    // Puts the defaults back before each case. Otherwise a refused value could not be told from
    // one left by an earlier case, as many cases use the same class.
    Reload("");
    // The set is taken from the fixture after Reload(), so the case works on the freshly loaded
    // objects.
    EXPECT_EQ(l_rCase.want, l_rCase.run(*m_pcPrefs));
  }
}

// No Reload() comes first: the test relies on the fixture starting without options.
TEST_F(PrefsTest, WithoutOptionsEveryClassHasItsDefaults) {
  PrefsSet& p = *m_pcPrefs;
  EXPECT_EQ(20, p.canvas->GetGridSpacing(PN));
  EXPECT_FALSE(p.canvas->GetGridVisible(PN));
  EXPECT_TRUE(p.canvas->GetGridSnapping(PN));
  EXPECT_EQ(2000, p.canvas->GetGridSize(PN));
  EXPECT_EQ(600, p.canvas->GetWindowSizeX(PN));
  EXPECT_EQ(400, p.canvas->GetWindowSizeY(PN));
  EXPECT_FALSE(p.canvas->GetLogVerbose());
  EXPECT_FALSE(p.canvas->GetCompressFile());
  EXPECT_EQ(50, p.animation->GetRefresh(PN));
  EXPECT_EQ(2000, p.animation->GetDuration(PN));
  EXPECT_EQ(2, p.animation->GetStepping(PN));
  EXPECT_EQ(10, p.animation->GetHistorySize(PN));
  EXPECT_EQ(1, p.animation->GetRoundSize(CONT));
  EXPECT_EQ(50, p.animation->GetRounds(CONT));
  EXPECT_DOUBLE_EQ(1e-06, p.animation->GetTolerance(CONT));
  EXPECT_EQ(1, p.animation->GetRefreshFrequ(CONT));
  EXPECT_EQ(20, p.elements->GetNodeWidth(COL, wxT("Place")));
  EXPECT_FALSE(p.elements->GetNodeFixed(COL, wxT("Place")));
  // The colours are supplied by the getters. The stored value stays empty, as Place_ColorSetColor=
  // in the golden text shows, so BROWN is answered here but not written.
  EXPECT_EQ(wxT("BROWN"), p.elements->GetColorSetColor(COL, wxT("Place")));
  EXPECT_EQ(wxT("RED"), p.elements->GetMarkingColor(COL, wxT("Place")));
  EXPECT_EQ(wxT("PURPLE"), p.elements->GetGuardColor(COL, wxT("Transition")));
  EXPECT_EQ(wxT("BLUE"), p.elements->GetExpressionColor(COL));
  EXPECT_TRUE(p.elements->GetExpressionShowOption(COL));
  EXPECT_EQ(4, p.elements->GetNodeDesignType(PN));
  EXPECT_EQ(0, p.elements->GetEdgeDesignType());
  wxFont* l_pcFont = p.fonts->GetNormalFont(PN, wxT("Default"));
  EXPECT_EQ(10, l_pcFont->GetPointSize());
  // The bold and italic fonts are derived from the pair's normal font, so they exist without an
  // option of their own.
  EXPECT_EQ(wxFONTWEIGHT_BOLD, p.fonts->GetSelectFont(PN, wxT("Default"))->GetWeight());
  EXPECT_EQ(wxFONTSTYLE_ITALIC, p.fonts->GetItalicFont(PN, wxT("Default"))->GetStyle());
}

// What the four objects write after reading empty options: every key of every known class,
// in each object's order, with the defaults of reading.
extern const char* const g_pchGoldenOptions;

TEST_F(PrefsTest, WrittenOptionsHaveTheExactKeysAndGroups) {
  m_pcPrefs->canvas->GetWindowOptions(wxT("3 nets"));  // looked up only: written as a default
  std::string l_sWritten = WrittenText();
  // Compares the whole text, so a new, renamed or moved key fails here until the golden text is
  // changed with it. Options files already written depend on these names.
  EXPECT_EQ(g_pchGoldenOptions, l_sWritten);
  // Read back and written again, nothing changes.
  Reload(l_sWritten);
  // Asked for again because a window record comes into the set when its title is looked up, not
  // with the options of the classes.
  m_pcPrefs->canvas->GetWindowOptions(wxT("3 nets"));
  EXPECT_EQ(l_sWritten, WrittenText());
}

// Shows that the limits of the setters do not hold for reading. A value from the options is stored
// unchanged; where the getter cannot use it, it answers with a fallback and leaves the stored
// value alone.
TEST_F(PrefsTest, ValuesReadAreKeptAsTheyStandAndGettersFallBack) {
  Reload(
      "[Petri Net]\nGridSpacing=300\nPlace_Width=400\nTransition_Width=3\nAnimStepping=9\n"
      "AnimHistorySize=11\nFont_Default=\n"
      // Read last in name order, so its edge design is the one that stays.
      "EdgeDesignType=1\n"
      "[Fault Tree]\nType=1\nSystem=1\nEdgeDesignType=0\n"
      "[Colored Petri Net]\nEdgeDesignType=0\nPlace_ColorSetColor=NO SUCH COLOUR\n");
  PrefsSet& p = *m_pcPrefs;
  // SetGridSpacing would refuse 300, as its limit is 100; read from the options it is answered as
  // it is. The width of 400 below passes its limit of 250 in the same way.
  EXPECT_EQ(300, p.canvas->GetGridSpacing(PN));
  EXPECT_EQ(400, p.elements->GetNodeWidth(PN, wxT("Place")));
  // The stored 3 is too small to be used, so the getter answers 20. The 3 itself stays and is
  // written back further down.
  EXPECT_EQ(20, p.elements->GetNodeWidth(PN, wxT("Transition")));
  EXPECT_EQ(2, p.animation->GetStepping(PN));
  EXPECT_EQ(10, p.animation->GetHistorySize(PN));
  EXPECT_EQ(1, p.animation->GetAnalysisType(FT));
  EXPECT_EQ(1, p.animation->GetSystemType(FT));
  // The groups are read as Colored, Fault Tree, Petri Net, with the values 0, 0 and 1. Each one
  // replaces the single shared value, so 1 remains.
  EXPECT_EQ(1, p.elements->GetEdgeDesignType());
  EXPECT_EQ(wxT("BROWN"), p.elements->GetColorSetColor(COL, wxT("Place")));
  EXPECT_EQ(10, p.fonts->GetNormalFont(PN, wxT("Default"))->GetPointSize());

  // A fresh, empty configuration, so that each key found in it was put there by Write().
  auto l_pcOut = ConfigFromText("");
  p.Write(*l_pcOut);
  // Stored as read, so written back as read; the edge design under every class; the broken
  // font as the default font's description; the unknown colour kept for a later run.
  EXPECT_EQ(300, l_pcOut->ReadLong(wxT("Petri Net/GridSpacing"), 0));
  EXPECT_EQ(3, l_pcOut->ReadLong(wxT("Petri Net/Transition_Width"), 0));
  // The fallback -1 is no value used here, so a key that was not written shows up as a failure and
  // is not mistaken for 0.
  for (const wxString& l_sClass : {PN, FT, CONT, COL})
    EXPECT_EQ(1, l_pcOut->ReadLong(l_sClass + wxT("/EdgeDesignType"), -1)) << l_sClass;
  // The options above gave the continuous class no font, so its default font can serve as the
  // expected one.
  EXPECT_EQ(p.fonts->GetNormalFont(CONT, wxT("Default"))->GetNativeFontInfoDesc(),
            l_pcOut->Read(wxT("Petri Net/Font_Default"), wxEmptyString));
  EXPECT_EQ(wxT("NO SUCH COLOUR"), l_pcOut->Read(wxT("Colored Petri Net/Place_ColorSetColor")));
}

// A record is five whole numbers joined by semicolons: x, y, width, height and a flag. The flag is
// read as true for 2 as well as for 1, but is written as 0 or 1.
TEST(WindowOptions, TextFormAndTitleKeys) {
  struct Case {
    const char* text;
    bool ok;
    KR_WindowOptions want;
  } l_aCases[] = {
      {"10;20;800;600;1", true, {10, 20, 800, 600, true}},
      {"10;20;800;600;2", true, {10, 20, 800, 600, true}},
      {"-5;0;300;200;0", true, {-5, 0, 300, 200, false}},
      {"10;20;800;600", false, {}},
      {"10;20;800;600;", false, {}},
      {"10;20;abc;600;0", false, {}},
      {"10;;800;600;0", false, {}},
      {"10;20;800;600;0;7", false, {}},
      {"99999999999;20;800;600;0", false, {}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.text);
    KR_WindowOptions l_cGot;
    // Too few fields, an empty one, letters, a sixth field or a number too large for an int make
    // the conversion fail. The record must then equal a default one, so no field read before the
    // error, such as the 10 and 20 of "10;20;abc;600;0", may remain.
    EXPECT_EQ(l_rCase.ok, wxFromString(wxString::FromUTF8(l_rCase.text), &l_cGot));
    EXPECT_EQ(wxToString(l_rCase.want), wxToString(l_cGot));
  }
  EXPECT_EQ(wxT("120;80;900;700;0"), wxToString({120, 80, 900, 700, false}));
  // A blank and a hyphen both become an underscore, so two titles can share one key. A title that
  // starts with a digit gets an underscore in front: "3 nets" gives _3_nets.
  EXPECT_EQ(wxT("Untitled_1"), KR_GPR_Canvas::WindowKey(wxT("Untitled 1")));
  EXPECT_EQ(wxT("Untitled_1"), KR_GPR_Canvas::WindowKey(wxT("Untitled-1")));
  EXPECT_EQ(wxT("_3_nets"), KR_GPR_Canvas::WindowKey(wxT("3 nets")));
}

TEST_F(PrefsTest, WindowOptionsAreLookedUpOnceAndPlacedOnTheDisplay) {
  KR_GPR_Canvas& l_rCanvas = *m_pcPrefs->canvas;
  // The first lookup of a title reads the options file, once; a broken record is ignored.
  korvel_test::WriteFile(m_cDir.file("Korvel.conf"),
                         "[WindowOptions]\nStored_frame=7;8;300;200;1\nBroken=1;2;x;4;0\n");
  // The title "Stored frame" is turned into the key Stored_frame before the file is searched.
  EXPECT_EQ(wxT("7;8;300;200;1"), wxToString(l_rCanvas.GetWindowOptions(wxT("Stored frame"))));
  EXPECT_EQ(wxT("0;0;600;400;0"), wxToString(l_rCanvas.GetWindowOptions(wxT("Broken"))));
  // With the file emptied, the lookup that follows can only succeed from memory. Reading the file
  // again would give the default record.
  korvel_test::WriteFile(m_cDir.file("Korvel.conf"), "");
  EXPECT_EQ(wxT("7;8;300;200;1"), wxToString(l_rCanvas.GetWindowOptions(wxT("Stored frame"))));
  l_rCanvas.SetWindowOptions(wxT("Untitled 1"), {0, 0, 320, 240, false});
  // Both titles share one record.
  EXPECT_EQ(320, l_rCanvas.GetWindowOptions(wxT("Untitled-1")).width);

  // The expected fallback position is 30 percent of the display's size, cut to whole pixels: on a
  // 1024 by 768 display it is (307, 230). The float factor is part of the expectation, as another
  // type could round to a different pixel.
  wxRect l_cDisplay = wxDisplay(0u).GetGeometry();
  struct Case {
    const char* name;
    // The position 0, 0 counts as no position, since a default record holds it too. One past the
    // right edge is replaced as well, so a window stored on a wider display stays reachable; the
    // stored size is used in either case.
    KR_WindowOptions stored;
    wxPoint want;
  } l_aCases[] = {
      {"at the origin", {0, 0, 320, 240, false},
       wxPoint(int(0.3f * l_cDisplay.width), int(0.3f * l_cDisplay.height))},
      {"right of the display", {l_cDisplay.width + 10, 50, 320, 240, false},
       wxPoint(int(0.3f * l_cDisplay.width), int(0.3f * l_cDisplay.height))},
      {"on the display", {40, 50, 320, 240, false}, wxPoint(40, 50)},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    auto* l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("Placed frame"));
    // Stored under the frame's own title, because LoadWindowOptions() is given only the frame and
    // has to find the record by that title. Each round replaces the record of the round before.
    l_rCanvas.SetWindowOptions(l_pcFrame->GetTitle(), l_rCase.stored);
    l_rCanvas.LoadWindowOptions(l_pcFrame);
    EXPECT_EQ(l_rCase.want, l_pcFrame->GetPosition());
    EXPECT_EQ(wxSize(320, 240), l_pcFrame->GetSize());
    // A top-level window is ended with Destroy() and not with delete, as the toolkit may still
    // have events pending for it.
    l_pcFrame->Destroy();
  }
  // A frame remembered under its title is written as it stood.
  auto* l_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("Saved frame"), wxPoint(30, 40),
                                wxSize(500, 300));
  // Has to come before Destroy(), as position and size are taken from the live frame. The record
  // stays after the frame is gone.
  l_rCanvas.SaveWindowOptions(l_pcFrame);
  l_pcFrame->Destroy();
  EXPECT_EQ(wxT("30;40;500;300;0"), wxToString(l_rCanvas.GetWindowOptions(wxT("Saved frame"))));
}

TEST_F(PrefsTest, FontFamiliesFollowTheFaceNameAndStylesAreNamed) {
  // The face name is matched as a whole and with its case: "Lucida" and "Lucida Grande" belong to
  // different families, and "arial" is not recognised as "Arial" and gets the default family.
  struct FaceCase {
    const char* face;
    wxFontFamily want;
  } l_aFaces[] = {
      {"Arial", wxFONTFAMILY_SWISS},   {"Monaco", wxFONTFAMILY_MODERN},
      {"Times", wxFONTFAMILY_ROMAN},   {"Lucida", wxFONTFAMILY_ROMAN},
      {"Lucida Grande", wxFONTFAMILY_SWISS}, {"arial", wxFONTFAMILY_DEFAULT},
  };
  for (const FaceCase& l_rCase : l_aFaces) {
    SCOPED_TRACE(l_rCase.face);
    wxFont l_cFont(wxFontInfo(12).FaceName(wxString::FromUTF8(l_rCase.face)));
    wxFont* l_pcCorrect = GetCorrectFont(l_cFont);
    ASSERT_NE(nullptr, l_pcCorrect);
    // The toolkit may map the default family to another; what matters is the family asked for.
    wxFont l_cWant(wxFontInfo(12).Family(l_rCase.want).FaceName(wxString::FromUTF8(l_rCase.face)));
    // Compared with the family of a font built in the same way and not with the constant, since
    // the toolkit decides which family it reports.
    EXPECT_EQ(l_cWant.GetFamily(), l_pcCorrect->GetFamily());
    EXPECT_EQ(12, l_pcCorrect->GetPointSize());
  }
  // Only the bold weight and the italic style count. A light weight and a slanted style are both
  // passed over, so the last case is named Normal.
  struct StyleCase {
    wxFontWeight weight;
    wxFontStyle style;
    const char* want;
  } l_aStyles[] = {
      {wxFONTWEIGHT_BOLD, wxFONTSTYLE_ITALIC, "Bold-Italic"},
      {wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL, "Bold"},
      {wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC, "Italic"},
      {wxFONTWEIGHT_LIGHT, wxFONTSTYLE_SLANT, "Normal"},
  };
  for (const StyleCase& l_rCase : l_aStyles) {
    SCOPED_TRACE(l_rCase.want);
    wxFont l_cFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS).Style(l_rCase.style));
    l_cFont.SetWeight(l_rCase.weight);
    EXPECT_EQ(l_rCase.want, KR_GPR_Fonts::DetermineStyle(&l_cFont).utf8_string());
  }
  // A font set for a pair is shown normal, bold when selected and italic on demand.
  wxFont l_cArial(wxFontInfo(14).FaceName(wxT("Arial")));
  // Only the normal font is set. The bold and the italic one must follow it, including its size of
  // 14 points, which differs from the default of 10.
  m_pcPrefs->fonts->SetFont(PN, wxT("Comments"), &l_cArial);
  EXPECT_EQ(wxT("Bold"), KR_GPR_Fonts::DetermineStyle(m_pcPrefs->fonts->GetSelectFont(PN, wxT("Comments"))));
  EXPECT_EQ(wxT("Italic"), KR_GPR_Fonts::DetermineStyle(m_pcPrefs->fonts->GetItalicFont(PN, wxT("Comments"))));
  EXPECT_EQ(14, m_pcPrefs->fonts->GetSelectFont(PN, wxT("Comments"))->GetPointSize());
  // No font keeps the one the pair has.
  m_pcPrefs->fonts->SetFont(PN, wxT("Comments"), nullptr);
  EXPECT_EQ(14, m_pcPrefs->fonts->GetNormalFont(PN, wxT("Comments"))->GetPointSize());
}

// The fonts' descriptions are the toolkit's (a Pango description here).
const char* const g_pchGoldenOptions = R"(LogVerbose=0
CompressFile=0
UnfoldingBound=2000000
[Colored\ Petri\ Net]
GridSpacing=20
GridVisible=0
GridSnappingEnabled=1
GridSize=2000
WindowSizeX=600
WindowSizeY=400
Place_Width=20
Place_Height=20
Place_Fixed=0
Place_ColorSetColor=
Place_MarkingColor=
Transition_Width=20
Transition_Height=20
Transition_Fixed=0
Transition_GuardColor=
DesignType=0
LineDesignType=0
ARLineDesignType=0
ALLineDesignType=0
EdgeDesignType=0
EdgeSpline=0
ExpressionColor=
DotExpressionShow=1
Font_Comments=Monospace 10
Font_Default=Monospace 10
[Continuous\ Petri\ Net]
GridSpacing=20
GridVisible=0
GridSnappingEnabled=1
GridSize=2000
WindowSizeX=600
WindowSizeY=400
AnimRoundSize=1
AnimRounds=50
AnimTolerance=1e-06
AnimRefreshFrequ=1
Place_Width=20
Place_Height=20
Place_Fixed=0
Transition_Width=20
Transition_Height=20
Transition_Fixed=0
DesignType=0
LineDesignType=0
ARLineDesignType=0
ALLineDesignType=0
EdgeDesignType=0
EdgeSpline=0
Font_Comments=Monospace 10
Font_Default=Monospace 10
[Fault\ Tree]
GridSpacing=20
GridVisible=0
GridSnappingEnabled=1
GridSize=2000
WindowSizeX=600
WindowSizeY=400
Type=0
System=0
Place_Width=20
Place_Height=20
Place_Fixed=0
Transition_Width=20
Transition_Height=20
Transition_Fixed=0
DesignType=0
LineDesignType=0
ARLineDesignType=0
ALLineDesignType=0
EdgeDesignType=0
EdgeSpline=0
Font_Comments=Monospace 10
Font_Default=Monospace 10
[Petri\ Net]
GridSpacing=20
GridVisible=0
GridSnappingEnabled=1
GridSize=2000
WindowSizeX=600
WindowSizeY=400
AnimRefresh=50
AnimDuration=2000
AnimStepping=2
AnimHistorySize=10
Place_Width=20
Place_Height=20
Place_Fixed=0
Transition_Width=20
Transition_Height=20
Transition_Fixed=0
DesignType=0
LineDesignType=0
ARLineDesignType=0
ALLineDesignType=0
EdgeDesignType=0
EdgeSpline=0
Font_Comments=Monospace 10
Font_Default=Monospace 10
[WindowOptions]
_3_nets=0;0;600;400;0
)";
