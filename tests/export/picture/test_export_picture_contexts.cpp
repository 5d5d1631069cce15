// The picture exports' device contexts, primitive by primitive: what each drawing call with a
// given pen, brush and font writes, as exact text, with the escaping of texts and the frame of
// an empty document.
#include <gtest/gtest.h>

#include <wx/brush.h>
#include <wx/cmndata.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_LatexText.h"
#include "export/picture/KR_EPSDC.h"
#include "export/picture/KR_EXP_MIFDC.h"
#include "export/picture/KR_LatexDC.h"
#include "export/picture/KR_XfigDC.h"

namespace {

using korvel_test::ReadFile;

// The contexts take their output path from the print data, so the file name set here is the file
// the helpers below read back. Paper and orientation stay at their defaults; FigBody sets both
// because its expected header spells them out.
wxPrintData DataFor(const std::string& p_sPath) {
  wxPrintData l_cData;
  l_cData.SetFilename(wxString::FromUTF8(p_sPath));
  return l_cData;
}

// A pen of the colour, width and style with miter joins and butt caps.
wxPen Pen(const wxColour& p_rColour, int p_nWidth = 1, wxPenStyle p_nStyle = wxPENSTYLE_SOLID) {
  wxPen l_cPen(p_rColour, p_nWidth, p_nStyle);
  // wxPen starts with round joins and caps. The TikZ expectations contain "line join=miter, line
  // cap=butt", so a pen made without this helper would not match them.
  l_cPen.SetJoin(wxJOIN_MITER);
  l_cPen.SetCap(wxCAP_BUTT);
  return l_cPen;
}

// One drawing case: the drawing calls and the exact text they write.
struct Case {
  const char* name;
  // Sets its own pen, brush and font, since every case is drawn into a fresh context and inherits
  // nothing from the case before it.
  std::function<void(wxDC&)> draw;
  // The whole output between the fixed head and tail of the format, so an empty string asserts
  // that the calls write nothing at all.
  std::string expected;
};

const wxFont& TenPointSwiss(bool p_bBoldItalic) {
  // Static locals are built on the first call, when a test is already running, and not during
  // static initialisation, when wxWidgets may not be ready to create fonts. The returned reference
  // stays valid until the program ends.
  static const wxFont s_cPlain(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
  static const wxFont s_cBoldItalic(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD);
  return p_bBoldItalic ? s_cBoldItalic : s_cPlain;
}

}  // namespace

// --- FIG --------------------------------------------------------------------------------

namespace {
// "Landscape" and "A4" match the orientation and paper that FigBody puts into the print data;
// change the two places together.
const char* const kFigHead = "#FIG 3.2\nLandscape\nFlush Left\nMetric\nA4\n100.00\nSingle\n-2\n72 2\n";

// Draws into a FIG file in a temporary folder of its own and returns what follows the fixed head.
// The context lives in an inner block, so it is destroyed before the file is read.
std::string FigBody(const std::function<void(wxDC&)>& p_fDraw) {
  korvel_test::TempDir l_cDir;
  wxPrintData l_cData = DataFor(l_cDir.file("p.fig"));
  l_cData.SetPaperId(wxPAPER_A4);
  l_cData.SetOrientation(wxLANDSCAPE);
  {
    KR_XfigDC l_cDC(l_cData);
    EXPECT_TRUE(l_cDC.StartDoc(wxT("")));
    p_fDraw(l_cDC);
    l_cDC.EndDoc();
  }
  const std::string l_sText = ReadFile(l_cDir.file("p.fig"));
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns a string.
  EXPECT_EQ(0u, l_sText.find(kFigHead)) << l_sText;
  // substr throws when its start lies behind the end of the string. The minimum turns a file
  // shorter than the head into an empty body, which then fails as an ordinary mismatch.
  return l_sText.substr(std::min(l_sText.size(), std::string(kFigHead).size()));
}
}  // namespace

TEST(PictureContexts, FigObjects) {
  const std::vector<Case> l_vCases = {
      {"ellipse with the reader's style value",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetBrush(*wxWHITE_BRUSH);
         // The box becomes a centre and two radii: 10 + 100/2 = 60 and 30 + 60/2 = 60, radii 50
         // and 30. The last four numbers repeat the lower right corner, 10 + 100 = 110 and 30 + 60
         // = 90.
         dc.DrawEllipse(10, 30, 100, 60);
       },
       "1 1 0 1 -1 7 1 0 -1 0.0 1 0.0 60 60 50 30 110 90 110 90\n"},
      {"circle, under a transparent pen",
       [](wxDC& dc) {
         dc.SetPen(*wxTRANSPARENT_PEN);
         dc.SetBrush(*wxBLACK_BRUSH);
         // The black brush keeps this shape in the file although the pen is transparent; the next
         // case takes the brush away too and nothing is written. The box of 20 by 20 gives centre
         // 10 10 and radii 10 10.
         dc.DrawEllipse(0, 0, 20, 20);
       },
       "1 2 -1 1 -1 0 1 -1 20 0.0 1 0.0 10 10 10 10 20 20 20 20\n"},
      {"ellipse with neither pen nor brush", [](wxDC& dc) {
         dc.SetPen(*wxTRANSPARENT_PEN);
         dc.SetBrush(*wxTRANSPARENT_BRUSH);
         dc.DrawEllipse(0, 0, 20, 20);
       }, ""},
      {"text at (100, 50)",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetFont(TenPointSwiss(false));
         // The object lies at (103, 55), that is 3 to the right of and 5 below the requested
         // point. Its height is 11 and its width an estimate of 6 per character: "label" has 5, so
         // 30.
         dc.DrawText(wxT("label"), 100, 50);
       },
       "4 0 -1 0 0 4 11 0.000000 2 11.0 30.0 103 55 label\\001\n"},
      {"bold italic text, escaped, one object per line",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetFont(TenPointSwiss(true));
         // The width counts characters, not bytes: the first line has 8, so 48, although the alpha
         // is written as the two octal bytes \316\261. The backslash is doubled, and the second
         // line follows one text height lower, at 5 + 11 = 16.
         dc.DrawText(wxString::FromUTF8("P' <\xCE\xB1>\\x\nsecond"), 0, 0);
       },
       "4 0 -1 0 0 2 11 0.000000 2 11.0 48.0 3 5 P' <\\316\\261>\\\\x\\001\n"
       "4 0 -1 0 0 2 11 0.000000 2 11.0 36.0 3 16 second\\001\n"},
      {"red fill as a shade, the box closed",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         // Red is not written as a colour: the fill colour field stays 7 and only the fill value,
         // here 5, carries the brush.
         dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
         dc.DrawRectangle(0, 0, 10, 10);
       },
       "2 3 0 1 -1 7 1 0 5 0.0 0 0 0 0 0 5\n0 0\n10 0\n10 10\n0 10\n0 0\n"},
      {"polygon closed by its first point, dashed",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK, 2, wxPENSTYLE_SHORT_DASH));
         dc.SetBrush(wxBrush(*wxBLACK, wxBRUSHSTYLE_CROSSDIAG_HATCH));
         const wxPoint l_aPoints[3] = {wxPoint(0, 0), wxPoint(10, 0), wxPoint(5, 8)};
         // The offset (1, 1) is added to each point, so (5, 8) becomes 6 9. The first point is
         // repeated at the end, which makes the count 4 for a triangle.
         dc.DrawPolygon(3, l_aPoints, 1, 1);
       },
       "2 3 1 2 -1 7 1 1 43 4.0 0 0 0 0 0 4\n1 1\n11 1\n6 9\n1 1\n"},
      {"line and point as polylines, dotted",
       [](wxDC& dc) {
         // A white pen still draws lines and points, with colour 7; only the closed shapes of the
         // next case vanish under it. A point is a line of two equal ends.
         dc.SetPen(Pen(*wxWHITE, 1, wxPENSTYLE_DOT));
         dc.DrawLine(1, 2, 3, 4);
         dc.DrawPoint(5, 6);
       },
       "2 1 2 1 7 0 1 2 -1 3.0 0 0 0 0 0 2\n1 2\n3 4\n2 1 2 1 7 0 1 2 -1 3.0 0 0 0 0 0 2\n5 6\n5 6\n"},
      {"white and transparent pens hide polygons and boxes",
       [](wxDC& dc) {
         // The black brush shows that the outline decides: under a white or transparent pen even a
         // filled box is dropped.
         dc.SetBrush(*wxBLACK_BRUSH);
         dc.SetPen(Pen(*wxWHITE));
         dc.DrawRectangle(0, 0, 5, 5);
         dc.SetPen(*wxTRANSPARENT_PEN);
         dc.DrawRectangle(0, 0, 5, 5);
         dc.DrawLine(0, 0, 5, 5);
         dc.DrawText(wxT("gone"), 0, 0);
       },
       ""},
      {"rounded box",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetBrush(*wxTRANSPARENT_BRUSH);
         // The radius is cut to a whole number, 3.7 to 3, not rounded.
         dc.DrawRoundedRectangle(0, 0, 10, 6, 3.7);
       },
       "2 4 0 1 -1 0 1 0 -1 0.0 0 0 3 0 0 5\n0 0\n10 0\n10 6\n0 6\n0 0\n"},
      {"arc through its middle point",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetBrush(*wxTRANSPARENT_BRUSH);
         // The arguments are start, end and centre, while the file wants three points on the arc.
         // The middle one lies at 45 degrees: 10 + 7.07 = 17.07 and 10 - 7.07 = 2.93, cut to 17 2.
         dc.DrawArc(20, 10, 10, 0, 10, 10);
       },
       "5 1 0 1 -1 0 1 0 -1 0.0 0 1 0 0 10 10 20 10 17 2 10 0\n"},
  };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.name);
    EXPECT_EQ(l_rCase.expected, FigBody(l_rCase.draw));
  }
}

TEST(PictureContexts, FigTextExtentsAreEstimated) {
  korvel_test::TempDir l_cDir;
  KR_XfigDC l_cDC(DataFor(l_cDir.file("e.fig")));
  l_cDC.SetFont(TenPointSwiss(false));
  // The starting value -7 is no plausible result, so an output parameter that the call leaves
  // untouched cannot pass for the expected 0.
  wxCoord l_nW = -7, l_nH = -7, l_nDescent = -7, l_nLeading = -7;
  l_cDC.GetTextExtent(wxT("abcd"), &l_nW, &l_nH, &l_nDescent, &l_nLeading);
  // Four characters of 6 each, the same estimate that the text objects above carry. No document
  // has been started, so measuring does not depend on StartDoc.
  EXPECT_EQ(24, l_nW);
  EXPECT_EQ(11, l_nH);
  EXPECT_EQ(0, l_nDescent);
  EXPECT_EQ(0, l_nLeading);
  EXPECT_EQ(11, l_cDC.GetCharHeight());
  EXPECT_EQ(6, l_cDC.GetCharWidth());
}

// --- TikZ -------------------------------------------------------------------------------

namespace {
// The negative y unit turns the picture upside down, which lets wxWidgets coordinates, whose y
// grows downwards, be written unchanged.
const char* const kTikzHead = "\\begin{tikzpicture}[x=1pt,y=-1pt]\n\n";
const char* const kTikzTail = "\\end{tikzpicture}\n\n";

// Like FigBody, for a picture without a document frame, and it removes the tail as well.
// p_fPrepare reaches the implementation before StartDoc, as FitExtent needs to be called before
// anything is drawn; left out, it is an empty function and skipped.
std::string TikzBody(const std::function<void(wxDC&)>& p_fDraw, const std::function<void(KR_LatexDCImpl*)>& p_fPrepare = nullptr) {
  korvel_test::TempDir l_cDir;
  {
    KR_LatexDC l_cDC(DataFor(l_cDir.file("p.tex")), false);
    if (p_fPrepare) p_fPrepare(static_cast<KR_LatexDCImpl*>(l_cDC.GetImpl()));
    EXPECT_TRUE(l_cDC.StartDoc(wxT("")));
    p_fDraw(l_cDC);
    l_cDC.EndDoc();
  }
  std::string l_sText = ReadFile(l_cDir.file("p.tex"));
  const std::string l_sHead = kTikzHead, l_sTail = kTikzTail;
  EXPECT_EQ(0u, l_sText.find(l_sHead)) << l_sText;
  // Comparing the last occurrence with the size minus the tail's length demands that the tail ends
  // the file, not just that it occurs somewhere.
  EXPECT_EQ(l_sText.size() - l_sTail.size(), l_sText.rfind(l_sTail)) << l_sText;
  // Without this check the length in the next line would wrap around for a short file. Returning
  // the whole text shows it in the failure message.
  if (l_sText.size() < l_sHead.size() + l_sTail.size()) return l_sText;
  return l_sText.substr(l_sHead.size(), l_sText.size() - l_sHead.size() - l_sTail.size());
}
}  // namespace

TEST(PictureContexts, TikzCommands) {
  const wxColour l_cOdd(12, 34, 56);
  const std::vector<Case> l_vCases = {
      {"text with its font option, escaped",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetFont(TenPointSwiss(true));
         dc.SetTextForeground(*wxBLACK);
         // The node is placed by the middle of its left side, so y moves down from 7 to 12.5. The
         // underscore, braces and percent sign are escaped, as LaTeX would otherwise read them as
         // commands.
         dc.DrawText(wxT("a_b {x} 50% <y>"), 5, 7);
       },
       "\\definecolor{BLACK}{RGB}{0,0,0}\n\\draw[BLACK]\n\t(5,12.5) node[rotate=0, "
       "font=\\sffamily\\itshape\\bfseries\\normalsize, BLACK, right=-.25]\n\t"
       "{a\\_b \\{x\\} 50\\% \\textless y\\textgreater };\n"},
      {"a colour declared once, before its first use",
       [l_cOdd](wxDC& dc) {
         dc.SetPen(Pen(l_cOdd));
         // The colour's name is built from its components, 12, 34 and 56. The second command uses
         // the same pen, and the expected text has no second definition for it.
         dc.DrawLine(10, 20, 30, 40);
         dc.DrawPoint(1, 2);
       },
       "\\definecolor{r12g34b56}{RGB}{12,34,56}\n"
       "\\draw[r12g34b56, solid, line join=miter, line cap=butt, line width=1]\n\t(10,20) -- (30,40);\n"
       "\\draw[r12g34b56, solid, line join=miter, line cap=butt, line width=1]\n\t(1,2) -- (1,2);\n"},
      {"pen colour declared before fill colour; ellipse and hatched rectangle",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK, 2, wxPENSTYLE_USER_DASH));
         dc.SetBrush(wxBrush(*wxRED, wxBRUSHSTYLE_CROSSDIAG_HATCH));
         // The odd width keeps its fraction: the centre is 10 + 21/2 = 20.5 and the x radius 10.5.
         // The FIG output has whole numbers instead.
         dc.DrawEllipse(10, 10, 21, 10);
         dc.SetBrush(*wxTRANSPARENT_BRUSH);
         // The radius 2 does not reach the file; the option "rounded corners" stands for any
         // rounding.
         dc.DrawRoundedRectangle(0, 0, 4, 5, 2);
       },
       "\\definecolor{BLACK}{RGB}{0,0,0}\n\\definecolor{RED}{RGB}{255,0,0}\n"
       "\\draw[BLACK, , line join=miter, line cap=butt, line width=2, pattern=crosshatch, pattern color=RED]\n"
       "\t(20.5,15) ellipse[x radius=10.5, y radius=5];\n"
       "\\draw[rounded corners, BLACK, , line join=miter, line cap=butt, line width=2, fill=none]\n"
       "\t(0,0) rectangle +(4,5);\n"},
      {"white or transparent outlines write nothing",
       [](wxDC& dc) {
         dc.SetBrush(*wxBLACK_BRUSH);
         dc.SetPen(Pen(*wxWHITE));
         dc.DrawRectangle(0, 0, 5, 5);
         dc.SetPen(*wxTRANSPARENT_PEN);
         dc.DrawRectangle(0, 0, 5, 5);
         dc.DrawText(wxT("gone"), 0, 0);
       },
       ""},
      {"arcs start at their start point, with a radius, in the y-down picture",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetBrush(*wxTRANSPARENT_BRUSH);
         // Equal start and end points mean a full circle, written as 0 to 360, and not an empty
         // arc.
         dc.DrawArc(20, 10, 20, 10, 10, 10);  // full circle
         // With y pointing down, 270 degrees is the top. wxWidgets draws arcs counter-clockwise,
         // which here means falling angles, so the start on the right is written as 360 and not 0:
         // 360 to 270 is a quarter, 0 to 270 would be three quarters the other way round.
         dc.DrawArc(20, 10, 10, 0, 10, 10);   // from the right up to the top: counter-clockwise
         dc.DrawArc(10, 0, 10, 20, 10, 10);   // from the top down to the bottom
       },
       "\\definecolor{BLACK}{RGB}{0,0,0}\n"
       "\\draw[BLACK, solid, line join=miter, line cap=butt, line width=1, fill=none]\n"
       "\t(10,10) -- (20,10) arc[start angle=0, end angle=360, radius=10] -- cycle;\n"
       "\\draw[BLACK, solid, line join=miter, line cap=butt, line width=1, fill=none]\n"
       "\t(10,10) -- (20,10) arc[start angle=360, end angle=270, radius=10] -- cycle;\n"
       "\\draw[BLACK, solid, line join=miter, line cap=butt, line width=1, fill=none]\n"
       "\t(10,10) -- (10,0) arc[start angle=270, end angle=90, radius=10] -- cycle;\n"},
      {"polygon and spline",
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetBrush(*wxBLACK_BRUSH);
         const wxPoint l_aPoints[3] = {wxPoint(0, 0), wxPoint(10, 0), wxPoint(5, 8)};
         dc.DrawPolygon(3, l_aPoints, 1, 1);
         // The curve runs straight to the middle of the first segment, (5,0), bends towards (10,0)
         // until the middle of the second, (7.5,4), and ends straight at (5,8). It gets no fill
         // option although the brush is black.
         dc.DrawSpline(3, l_aPoints);
       },
       "\\definecolor{BLACK}{RGB}{0,0,0}\n"
       "\\draw[BLACK, solid, line join=miter, line cap=butt, line width=1, fill=BLACK]\n"
       "\t(1,1) -- (11,1) -- (6,9) -- cycle;\n"
       "\\draw[BLACK, solid, line join=miter, line cap=butt, line width=1]\n"
       "\t(0,0) -- (5,0) .. controls (10,0) .. (7.5,4) -- (5,8);\n"},
  };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.name);
    EXPECT_EQ(l_rCase.expected, TikzBody(l_rCase.draw));
  }
}

TEST(PictureContexts, TikzFontSizesAndEscapes) {
  // Pairs on both sides of the limits: 5 and 25 are the smallest and largest sizes with a command
  // of their own here, while 4 and 26 fall back to \normalsize.
  const std::pair<int, const char*> l_aSizes[] = {{4, "\\normalsize"}, {5, "\\tiny"}, {20, "\\huge"},
                                                  {24, "\\huge"},      {25, "\\Huge"}, {26, "\\normalsize"}};
  korvel_test::TempDir l_cDir;
  KR_LatexDC l_cDC(DataFor(l_cDir.file("f.tex")), false);
  auto* l_pcImpl = static_cast<KR_LatexDCImpl*>(l_cDC.GetImpl());
  for (const auto& l_rSize : l_aSizes) {
    SCOPED_TRACE(l_rSize.first);
    l_cDC.SetFont(wxFont(l_rSize.first, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    EXPECT_EQ(std::string("font=\\rmfamily") + l_rSize.second, l_pcImpl->GetLatexFont().utf8_string());
  }
  // Commands made of letters bring a space that ends them, which is why two spaces follow
  // \textbackslash where the text has one. Capital Alpha looks like a Latin A and has no LaTeX
  // command, so it becomes an upright A, unlike Omega.
  const std::pair<const char*, const char*> l_aTexts[] = {
      {"\\ ~ ^ | # $ &", "\\textbackslash  \\~{} \\^{} \\textbar  \\# \\$ \\&"},
      {"P' <\xCE\xB1>", "P' \\textless \\ensuremath{\\alpha}\\textgreater "},
      {"\xCE\xA9\xCE\x91", "\\ensuremath{\\Omega}\\ensuremath{\\mathrm{A}}"},
  };
  for (const auto& l_rText : l_aTexts) {
    SCOPED_TRACE(l_rText.first);
    EXPECT_EQ(l_rText.second, KR_LatexEscapeText(wxString::FromUTF8(l_rText.first)).utf8_string());
  }
}

TEST(PictureContexts, TikzPicturesBeyondTexsLargestLengthAreScaledDown) {
  // The same line is drawn both times, so the difference in output comes from FitExtent alone: the
  // scale follows the announced extent, not the coordinates drawn.
  const auto l_fDraw = [](wxDC& dc) {
    dc.SetPen(Pen(*wxBLACK));
    dc.DrawLine(0, 0, 30000, 600);
  };
  EXPECT_EQ("\\definecolor{BLACK}{RGB}{0,0,0}\n\\draw[BLACK, solid, line join=miter, line cap=butt, line width=1]\n"
            "\t(0,0) -- (30000,600);\n",
            TikzBody(l_fDraw, [](KR_LatexDCImpl* p) { p->FitExtent(14000, 700); }));
  // An extent of 30000 exceeds TeX's limit of just under 16384pt and halves both axes alike, 30000
  // to 15000 and 600 to 300, which keeps the proportions. The line width stays 1.
  EXPECT_EQ("\\definecolor{BLACK}{RGB}{0,0,0}\n\\draw[BLACK, solid, line join=miter, line cap=butt, line width=1]\n"
            "\t(0,0) -- (15000,300);\n",
            TikzBody(l_fDraw, [](KR_LatexDCImpl* p) { p->FitExtent(30000, 700); }));
}

TEST(PictureContexts, TikzStandaloneFrameAndBitmaps) {
  korvel_test::TempDir l_cDir;
  {
    KR_LatexDC l_cDC(DataFor(l_cDir.file("pic.tex")), true);
    ASSERT_TRUE(l_cDC.StartDoc(wxT("")));
    wxBitmap l_cBitmap(6, 4);
    // Bitmaps are written even under a transparent pen here, with an empty option list, whereas
    // the EPS context drops them.
    l_cDC.SetPen(*wxTRANSPARENT_PEN);
    // The node sits at the bitmap's centre: 10 + 6/2 = 13 and 20 + 4/2 = 22.
    l_cDC.DrawBitmap(l_cBitmap, 10, 20);
    l_cDC.DrawBitmap(l_cBitmap, 0, 0);
    l_cDC.EndDoc();
  }
  const std::string l_sText = ReadFile(l_cDir.file("pic.tex"));
  EXPECT_EQ(0u, l_sText.find("\\documentclass{article}\n\n\\usepackage{pgf}\n\\usepackage{tikz}\n")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("\\begin{document}\n\n\\begin{tikzpicture}[x=1pt,y=-1pt]\n\n"));
  // Each bitmap becomes a PNG next to the picture, named after it and numbered from 0 in drawing
  // order, and is included by its full path.
  EXPECT_NE(std::string::npos, l_sText.find("\\draw[]\n\t(13,22) node[]\n\t{\\includegraphics{" + l_cDir.file("pic_0.png") +
                                            "}};\n"));
  EXPECT_NE(std::string::npos, l_sText.find("{\\includegraphics{" + l_cDir.file("pic_1.png") + "}};\n"));
  const std::string l_sTail = "\\end{tikzpicture}\n\n\\end{document}\n\n";
  EXPECT_EQ(l_sText.size() - l_sTail.size(), l_sText.rfind(l_sTail));
  for (const char* l_pchPng : {"pic_0.png", "pic_1.png"}) {
    SCOPED_TRACE(l_pchPng);
    wxImage l_cImage;
    // Loading needs wxWidgets' PNG handler to be registered by now; this function adds none
    // itself.
    EXPECT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(l_cDir.file(l_pchPng)), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(6, l_cImage.GetWidth());
  }
}

TEST(PictureContexts, TextContextsRefuseAFileTheyCannotOpen) {
  korvel_test::LogCapture l_cLog;
  const std::string l_sMissing = "/nonexistent-folder/x/p";
  // Has to be queued before the next line, because the MIF context asks its colour question in the
  // constructor.
  korvel_test::PushDialogAnswer(wxID_NO);
  KR_EXP_MIFDC l_cMif(DataFor(l_sMissing + ".mif"));
  KR_LatexDC l_cTex(DataFor(l_sMissing + ".tex"), true);
  KR_XfigDC l_cFig(DataFor(l_sMissing + ".fig"));
  for (wxDC* l_pcDC : std::initializer_list<wxDC*>{&l_cMif, &l_cTex, &l_cFig}) {
    EXPECT_FALSE(l_pcDC->StartDoc(wxT("")));
    EXPECT_FALSE(l_pcDC->IsOk());
    // The second attempt must fail as well: a context that could not open its file does not
    // recover.
    EXPECT_FALSE(l_pcDC->StartDoc(wxT("")));
    // The implementation classes also derive from KR_Error, which is where the message with the
    // path is kept.
    auto* l_pcState = dynamic_cast<KR_Error*>(l_pcDC->GetImpl());
    ASSERT_NE(nullptr, l_pcState);
    EXPECT_NE(std::string::npos, l_pcState->GetLastError().utf8_string().find(l_sMissing));
    // Callers may go on drawing after a failed start, so these two calls must return quietly
    // without an open file.
    l_pcDC->DrawLine(0, 0, 1, 1);
    l_pcDC->EndDoc();
  }
  for (const char* l_pchText : {"Cannot open file for output!", "Cannot open file for Latex output!",
                                "Cannot open file for Xfig output!"})
    EXPECT_TRUE(l_cLog.Contains(l_pchText)) << l_pchText;
}

// --- MIF --------------------------------------------------------------------------------

namespace {
const char* const kMifHead = "<MIFFile 6.00> # Created by KORVEL\n";
const char* const kMifTail = "# End of MIFFile.";

// The file, answering the colour question.
std::string MifFile(bool p_bColours, const std::function<void(wxDC&)>& p_fDraw) {
  korvel_test::TempDir l_cDir;
  // Empties the record of dialogs shown earlier, so that the count below covers the constructor
  // alone.
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(p_bColours ? wxID_YES : wxID_NO);
  {
    KR_EXP_MIFDC l_cDC(DataFor(l_cDir.file("p.mif")));
    // Taken before StartDoc, which pins the question to the construction of the context.
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    EXPECT_EQ(1u, l_vShown.size());
    if (!l_vShown.empty()) {
      EXPECT_EQ("Question", l_vShown[0].title);
      EXPECT_EQ("Do you want color export?", l_vShown[0].message);
    }
    EXPECT_TRUE(l_cDC.StartDoc(wxT("")));
    p_fDraw(l_cDC);
    l_cDC.EndDoc();
  }
  return ReadFile(l_cDir.file("p.mif"));
}

std::string MifBody(bool p_bColours, const std::function<void(wxDC&)>& p_fDraw) {
  std::string l_sText = MifFile(p_bColours, p_fDraw);
  // With colours the body starts behind the colour catalogue, whose closing line is 25 characters
  // long with its line end; without them it follows the head directly.
  const size_t l_nStart = p_bColours ? l_sText.find(" ># End of ColorCatalog.\n") + 25 : std::string(kMifHead).size();
  const std::string l_sTail = kMifTail;
  EXPECT_EQ(0u, l_sText.find(kMifHead));
  EXPECT_EQ(l_sText.size() - l_sTail.size(), l_sText.rfind(l_sTail));
  if (l_sText.size() < l_nStart + l_sTail.size()) return l_sText;
  return l_sText.substr(l_nStart, l_sText.size() - l_nStart - l_sTail.size());
}

// The block of properties that the expected objects share. In the cases below, fill 0 goes with a
// solid brush, 7 with a white one and 15 with a transparent one.
std::string Properties(int p_nFill, const char* p_pchColour, int p_nTint, const char* p_pchDash = "\t <DashedStyle Solid>\n\t>\n",
                       int p_nWidth = 1) {
  std::ostringstream l_cOut;
  l_cOut << "\t<Pen 0>\n\t<Fill " << p_nFill << ">\n\t<PenWidth " << p_nWidth << " pt>\n\t<ObColor `" << p_pchColour
         << "'>\n\t<ObTint " << p_nTint << ">\n\t<DashedPattern\n" << p_pchDash;
  return l_cOut.str();
}

// Checks that every string is closed and every object bracket matched, minding escapes.
::testing::AssertionResult WellFormedMif(const std::string& p_sText) {
  int l_nDepth = 0;
  bool l_bInString = false;
  for (size_t i = 0; i < p_sText.size(); ++i) {
    const char c = p_sText[i];
    if (l_bInString) {
      // A backslash takes the next character with it, so a quote after a doubled backslash still
      // closes the string.
      if (c == '\\') ++i;
      else if (c == '\'') l_bInString = false;
      else if (c == '\n') return ::testing::AssertionFailure() << "line end inside a string at " << i;
      // Inside a string, brackets and # are plain text: the "<" in `P\q <...' must not count as an
      // opening one.
      continue;
    }
    if (c == '#') {
      while (i < p_sText.size() && p_sText[i] != '\n') ++i;
    } else if (c == '`') {
      l_bInString = true;
    } else if (c == '<') {
      ++l_nDepth;
    } else if (c == '>') {
      // Fails at the first surplus bracket; a check of the final depth alone would accept "><".
      if (--l_nDepth < 0) return ::testing::AssertionFailure() << "unmatched > at " << i;
    }
  }
  if (l_bInString) return ::testing::AssertionFailure() << "unclosed string";
  if (l_nDepth) return ::testing::AssertionFailure() << l_nDepth << " unclosed brackets";
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(PictureContexts, MifObjects) {
  struct MifCase {
    const char* name;
    bool colours;
    std::function<void(wxDC&)> draw;
    std::string expected;
  };
  const std::vector<MifCase> l_vCases = {
      {"black pen, no colours", false,
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.DrawLine(1, 2, 3, 4);
       },
       " <PolyLine\n" + Properties(15, "Black", 10000) + "\t<Point 1 pt 2 pt>\n\t<Point 3 pt 4 pt>\n > # end of PolyLine\n"},
      {"white pen, and the brush a line left transparent", false,
       [](wxDC& dc) {
         // The line comes before the ellipse because drawing it leaves the brush transparent: the
         // ellipse then has fill 15 despite the black brush set above. The white pen is written as
         // Black with tint 0.
         dc.SetPen(Pen(*wxWHITE));
         dc.SetBrush(*wxBLACK_BRUSH);
         dc.DrawLine(1, 2, 3, 4);
         dc.DrawEllipse(0, 0, 4, 2);
       },
       " <PolyLine\n" + Properties(15, "Black", 0) + "\t<Point 1 pt 2 pt>\n\t<Point 3 pt 4 pt>\n > # end of PolyLine\n" +
           " <Ellipse\n" + Properties(15, "Black", 0) + "\t<ShapeRect 0 pt 0 pt 4 pt 2 pt>\n > # end of Ellipse\n"},
      {"a red brush snaps to Red", true,
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetBrush(wxBrush(wxColour(250, 10, 10)));
         dc.DrawEllipse(0, 0, 4, 2);
       },
       " <Ellipse\n" + Properties(0, "Red", 10000) + "\t<ShapeRect 0 pt 0 pt 4 pt 2 pt>\n > # end of Ellipse\n"},
      {"greys are black with a tint", true,
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK, 1, wxPENSTYLE_DOT));
         // The tint is the distance from white in ten-thousandths, cut to a whole number: (255 -
         // 120) / 255 gives 5294, and the 128 below gives 4980.
         dc.SetBrush(wxBrush(wxColour(120, 120, 120), wxBRUSHSTYLE_CROSS_HATCH));
         dc.DrawRoundedRectangle(0, 0, 4, 2, 1.5);
         dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
         dc.DrawRectangle(0, 0, 1, 1);
       },
       " <RoundRect\n" + Properties(4, "Black", 5294, "\t <DashedStyle Dashed>\n\t <DashSegment 2.0 pt>\n\t <DashSegment 4.0 pt>\n\t>\n") +
           "\t<ShapeRect 0 pt 0 pt 4 pt 2 pt>\n\t<Radius 1 pt>\n > # end of RoundRect\n" + " <Polygon\n" +
           Properties(0, "Black", 4980, "\t <DashedStyle Dashed>\n\t <DashSegment 2.0 pt>\n\t <DashSegment 4.0 pt>\n\t>\n") +
           "\t<Point 0 pt 0 pt>\n\t<Point 1 pt 0 pt>\n\t<Point 1 pt 1 pt>\n\t<Point 0 pt 1 pt>\n\t<Point 0 pt 0 pt>\n"
           " > # end of Polygon\n"},
      {"a white brush takes the pen's colour", true,
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxRED));
         dc.SetBrush(*wxWHITE_BRUSH);
         dc.DrawEllipse(0, 0, 4, 2);
       },
       " <Ellipse\n" + Properties(7, "Red", 10000) + "\t<ShapeRect 0 pt 0 pt 4 pt 2 pt>\n > # end of Ellipse\n"},
      {"elliptic arc", false,
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetBrush(*wxTRANSPARENT_BRUSH);
         dc.DrawEllipticArc(0, 0, 10, 10, -100, 80);
         // Leaves no trace in the expected text, which holds just the elliptic arc.
         dc.DrawArc(0, 0, 1, 1, 2, 2);
       },
       " <Arc\n" + Properties(15, "Black", 10000) +
           "\t<ArcRect 0 pt 0 pt 10 pt 10 pt>\n\t<ArcTheta -10>\n\t<ArcDTheta 180>\n > # end of Arc\n"},
      {"text with its font block, escaped", false,
       [](wxDC& dc) {
         dc.SetPen(Pen(*wxBLACK));
         dc.SetFont(TenPointSwiss(true));
         // The y value is 7 + 11 = 18, one font size below the requested point. Quote, backquote,
         // ">", backslash and tab are escaped, while "<" and the UTF-8 bytes of the alpha stay as
         // they are.
         dc.DrawText(wxString::FromUTF8("P' <\xCE\xB1>`\\\t"), 5, 7);
       },
       " <TextLine\n" + Properties(15, "Black", 10000) +
           "\t<TLOrigin 5 pt 18 pt>\n\t<TLAlignment Left>\n\t<Font\n\t <FTag `'>\n\t <FFamily `Arial'>\n"
           "\t <FAngle `Italic'>\n\t <FWeight `Bold'>\n\t <FSize 11 pt>\n\t <FUnderlining FNoUnderlining>\n"
           "\t> # end of Font\n\t<String `P\\q <\xCE\xB1\\>\\Q\\\\\\t'>\n > # end of TextLine\n"},
      {"transparent pens write nothing but filled ellipses", false,
       [](wxDC& dc) {
         dc.SetPen(*wxTRANSPARENT_PEN);
         dc.SetBrush(*wxBLACK_BRUSH);
         dc.DrawRectangle(0, 0, 5, 5);
         dc.DrawLine(0, 0, 5, 5);
         dc.DrawText(wxT("x"), 0, 0);
         dc.DrawEllipse(0, 0, 2, 2);
       },
       " <Ellipse\n" + Properties(0, "Black", 10000, "\t <DashedStyle Solid>\n\t>\n", 1) +
           "\t<ShapeRect 0 pt 0 pt 2 pt 2 pt>\n > # end of Ellipse\n"},
  };
  for (const MifCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.name);
    const std::string l_sBody = MifBody(l_rCase.colours, l_rCase.draw);
    EXPECT_EQ(l_rCase.expected, l_sBody);
    EXPECT_TRUE(WellFormedMif(l_sBody));
  }
}

TEST(PictureContexts, MifCatalogueAndFrame) {
  const std::string l_sWith = MifFile(true, [](wxDC&) {});
  EXPECT_NE(std::string::npos, l_sWith.find(" <ColorCatalog\n\t<Color\n\t <ColorTag `Blue_dark'>\n\t <ColorCyan 100>\n"
                                           "\t <ColorMagenta 100>\n\t <ColorYellow 49>\n\t># End of Color.\n"));
  size_t l_nEntries = 0;
  for (size_t l_nAt = l_sWith.find("<ColorTag"); l_nAt != std::string::npos; l_nAt = l_sWith.find("<ColorTag", l_nAt + 1))
    ++l_nEntries;
  EXPECT_EQ(24u, l_nEntries);
  // The closing quote in the search text keeps `Blue' from matching `Blue_dark'. The shades are
  // listed from dark to light.
  EXPECT_LT(l_sWith.find("`Blue_dark'"), l_sWith.find("`Blue'"));
  EXPECT_LT(l_sWith.find("`Yellow'"), l_sWith.find("`Yellow_light'"));
  EXPECT_TRUE(WellFormedMif(l_sWith));
  // Answering No leaves out the catalogue, so an empty drawing is just head and tail.
  EXPECT_EQ(std::string(kMifHead) + kMifTail, MifFile(false, [](wxDC&) {}));
}

// --- EPS --------------------------------------------------------------------------------

namespace {
// The EPS file with its creation date taken out.
std::string EpsFile(const std::function<void(wxDC&)>& p_fDraw, wxRect* p_pcBox = nullptr) {
  korvel_test::TempDir l_cDir;
  wxPrintData l_cData = DataFor(l_cDir.file("p.eps"));
  {
    KR_EPSDC l_cDC(l_cData);
    auto* l_pcImpl = static_cast<KR_EPSDCImpl*>(l_cDC.GetImpl());
    EXPECT_TRUE(l_cDC.StartDoc(wxT("")));
    p_fDraw(l_cDC);
    // Read after the drawing and before EndDoc, while the box holds everything drawn.
    if (p_pcBox) *p_pcBox = l_pcImpl->GetPointBox();
    l_cDC.EndDoc();
    EXPECT_FALSE(l_pcImpl->IsError()) << l_pcImpl->GetLastError();
  }
  std::string l_sText = ReadFile(l_cDir.file("p.eps"));
  const size_t l_nDate = l_sText.find("%%CreationDate: ");
  // Removes the date but keeps the line end, so that the outputs of two runs can be compared as
  // whole texts.
  if (l_nDate != std::string::npos) l_sText.erase(l_nDate, l_sText.find('\n', l_nDate) - l_nDate);
  return l_sText;
}
}  // namespace

TEST(PictureContexts, EpsBoundingBoxAndBrushes) {
  wxRect l_cBox;
  const std::string l_sEllipse = EpsFile(
      [](wxDC& dc) {
        dc.SetPen(Pen(*wxBLACK));
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawEllipse(10, 10, 20, 20);
      },
      &l_cBox);
  // The corners (-11, -11) and (31, 31) in points, y upwards.
  EXPECT_EQ(-11, l_cBox.GetLeft());
  EXPECT_EQ(31, l_cBox.GetRight());
  // Only the height is fixed here; the vertical position is taken from the box itself when the
  // comment line is checked below.
  EXPECT_EQ(42, l_cBox.GetBottom() - l_cBox.GetTop());
  EXPECT_EQ(0u, l_sEllipse.find("%!PS-Adobe-2.0 EPSF-2.0\n%%Title: none\n%%Creator: wxWidgets PostScript renderer + Korvel\n"))
      << l_sEllipse;
  // The file's upper right corner lies one beyond the box's last point, 31 + 1 = 32. Format turns
  // each "%%%%" into the "%%" of a PostScript comment.
  EXPECT_NE(std::string::npos,
            l_sEllipse.find(wxString::Format(wxT("%%%%Orientation: Portrait\n%%%%BoundingBox: -11 %d 32 %d\n%%%%EndComments\n\n"),
                                             l_cBox.GetTop(), l_cBox.GetBottom() + 1)
                                .utf8_string()));

  const auto l_fHatch = [](const wxColour& p_rColour) {
    // Copies the colour, because the returned function runs after the parameter's scope has ended.
    return [p_rColour](wxDC& dc) {
      dc.SetPen(Pen(*wxBLACK));
      dc.SetBrush(wxBrush(p_rColour, wxBRUSHSTYLE_FDIAGONAL_HATCH));
      dc.DrawRectangle(0, 0, 10, 10);
    };
  };
  // Light grey, 192 / 255 = 0.752941. A black hatch is drawn in it, a red one is not.
  const std::string l_sGrey = "0.752941 0.752941 0.752941 setrgbcolor";
  EXPECT_NE(std::string::npos, EpsFile(l_fHatch(*wxBLACK)).find(l_sGrey));
  EXPECT_EQ(std::string::npos, EpsFile(l_fHatch(*wxRED)).find(l_sGrey));

  // Under a transparent pen the shapes that it rules leave no trace, fill and box included.
  EXPECT_NE(std::string::npos, EpsFile([](wxDC&) {}).find("%%BoundingBox: 0 0 0 0\n"));
  // The reference sets the same pen and brush but draws nothing, so the comparison below shows
  // only what the shapes themselves would add.
  const std::string l_sNothing = EpsFile([](wxDC& dc) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
  });
  EXPECT_NE(std::string::npos, l_sNothing.find("%%BoundingBox: 0 0 0 0\n"));
  EXPECT_EQ(l_sNothing, EpsFile([](wxDC& dc) {
              dc.SetPen(*wxTRANSPARENT_PEN);
              dc.SetBrush(*wxBLACK_BRUSH);
              dc.DrawRectangle(0, 0, 10, 10);
              dc.DrawRoundedRectangle(0, 0, 10, 10, 2);
              dc.DrawEllipse(0, 0, 10, 10);
              dc.DrawText(wxT("gone"), 0, 0);
              dc.DrawBitmap(wxBitmap(4, 4), 0, 0);
              const wxPoint l_aSpline[3] = {wxPoint(0, 0), wxPoint(5, 5), wxPoint(10, 0)};
              dc.DrawSpline(3, l_aSpline);
            }));
}

TEST(PictureContexts, EpsKeepsTextBeyondAsciiAndFailsForAMissingFolder) {
  const std::string l_sText = EpsFile([](wxDC& dc) {
    dc.SetPen(Pen(*wxBLACK));
    dc.SetFont(TenPointSwiss(false));
    dc.DrawText(wxString::FromUTF8("P' <\xCE\xB1>"), 10, 10);
    // A second text proves that output goes on after the one with characters beyond ASCII.
    dc.DrawText(wxT("after"), 10, 30);
  });
  EXPECT_NE(std::string::npos, l_sText.find("(P' <\\316\\261>) (\\n) strsplit")) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("(after) (\\n) strsplit"));

  korvel_test::LogCapture l_cLog;
  wxString l_sTemporary;
  {
    KR_EPSDC l_cDC(DataFor("/nonexistent-folder/p.eps"));
    auto* l_pcImpl = static_cast<KR_EPSDCImpl*>(l_cDC.GetImpl());
    l_sTemporary = l_pcImpl->GetTemporaryFile();
    // Starting succeeds even though the folder is missing, since the drawing goes to a temporary
    // file first; the failure appears in EndDoc, when the target is to be written.
    ASSERT_TRUE(l_cDC.StartDoc(wxT("")));
    l_cDC.DrawLine(0, 0, 5, 5);
    l_cDC.EndDoc();
    EXPECT_TRUE(l_pcImpl->IsError());
    EXPECT_NE(std::string::npos, l_pcImpl->GetLastError().utf8_string().find("/nonexistent-folder/p.eps"));
    // Checked while the context still exists: EndDoc itself has to remove the temporary file after
    // a failure, not the destructor.
    EXPECT_FALSE(wxFileExists(l_sTemporary));
  }
  EXPECT_TRUE(l_cLog.Contains("/nonexistent-folder/p.eps"));
}
