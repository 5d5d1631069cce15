// A small demo canvas shown on the display: its pixels, read back from the screen, show
// the shapes and lines the diagram holds.
#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/arrstr.h>
#include <wx/utils.h>

#include <cmath>

#include "CanvasFixture.h"
#include "OglTestSupport.h"
#include "ScreenGrab.h"
#include "WindowsSettled.h"

using namespace ogl_test;

namespace {

class Screenshot : public CanvasFixture {};

TEST_F(Screenshot, DemoCanvasRenders) {
  wxRectangleShape* box = Add(new wxRectangleShape(80, 50), 80, 80);
  box->SetBrush(wxRED_BRUSH);
  wxCircleShape* circle = Add(new wxCircleShape(60), 260, 80);
  circle->SetBrush(wxBLUE_BRUSH);
  wxLineShape* line = Add(new wxLineShape, 0, 0);
  wxPen thick(*wxBLACK, 3);
  line->SetPen(&thick);
  line->MakeLineControlPoints(2);
  line->AddArrow(ARROW_ARROW, ARROW_POSITION_END, 16);
  line->SetIgnoreOffsets(true);
  box->AddLine(line, circle);
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  box->Move(dc, 80, 80, false);  // lays the line out between the two

  // Away from the corner where the other window tests put their frames.
  frame->Move(760, 560);
  frame->Raise();
  canvas->Refresh();
  canvas->Update();
  // Let the window manager map and paint the frame.
  korvel_test::WaitUntilSettled(frame);
  canvas->Update();

  const wxImage image = korvel_test::GrabClient(canvas);
  ASSERT_TRUE(image.IsOk());
  EXPECT_TRUE(IsRed(Pixel(image, 80, 80))) << Pixel(image, 80, 80);
  EXPECT_TRUE(IsBlue(Pixel(image, 260, 80))) << Pixel(image, 260, 80);
  EXPECT_TRUE(IsDark(Pixel(image, 175, 80))) << Pixel(image, 175, 80);  // the line
  EXPECT_TRUE(IsDark(Pixel(image, 224, 83))) << Pixel(image, 224, 83);  // its arrow head
  EXPECT_TRUE(IsWhite(Pixel(image, 175, 200))) << Pixel(image, 175, 200);
}

// A shape's lines of text on the window are the toolkit's own drawing of them: the canvas
// painting text-only shapes (one line, two lines, a line with marks above and below the letters;
// at two scales) and the same window painting each line with the drawing context's own text
// call, where the shape centres it, show the same pixels.
TEST_F(Screenshot, ShapeTextOnTheWindowIsTheToolkitsDrawingOfIt) {
  wxFont font(wxFontInfo(13).Family(wxFONTFAMILY_SWISS));
  const struct {
    const char* text;
    double x, y;
  } texts[] = {{"Place 12", 90, 40}, {"two\nlines", 260, 60}, {"\xc3\x84pfel & gqj", 150, 130}};
  std::vector<wxShape*> labels;
  for (const auto& t : texts) {
    wxRectangleShape* label = Add(new wxRectangleShape(150, 50), t.x, t.y);
    label->SetPen(wxTRANSPARENT_PEN);
    label->SetBrush(wxTRANSPARENT_BRUSH);
    label->SetFont(&font);
    label->SetTextColour(wxT("BLUE"));
    label->AddText(wxString::FromUTF8(t.text));
    labels.push_back(label);
  }
  frame->Move(760, 560);
  frame->Raise();
  auto shown = [&]() {
    canvas->Refresh();
    canvas->Update();
    korvel_test::WaitUntilSettled(frame);
    canvas->Update();
    return korvel_test::GrabWindow(canvas);
  };
  for (double scale : {1.0, 1.7}) {
    SCOPED_TRACE(scale);
    canvas->SetScale(scale, scale);
    const wxImage byShapes = shown();
    ASSERT_TRUE(byShapes.IsOk());
    // The same lines by the context's text call, the shapes out of the way.
    for (wxShape* label : labels) label->Show(false);
    auto paint = [&](wxPaintEvent&) {
      wxPaintDC dc(canvas);
      canvas->PrepareDC(dc);
      dc.SetFont(font);
      dc.SetTextForeground(*wxBLUE);
      dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
      for (const auto& t : texts) {
        const wxArrayString lines = wxSplit(wxString::FromUTF8(t.text), '\n', 0);
        std::vector<wxSize> sizes;
        int height = 0;
        for (const wxString& line : lines) {
          wxCoord w = 0, h = 0;
          dc.GetTextExtent(line, &w, &h);
          sizes.push_back(wxSize(w, h));
          height += h;
        }
        double top = t.y - height / 2.0;
        for (size_t i = 0; i < lines.size(); ++i) {
          dc.DrawText(lines[i], wxCoord(std::floor(t.x - sizes[i].x / 2.0 + 0.5)), wxCoord(std::floor(top + 0.5)));
          top += sizes[i].y;
        }
      }
    };
    canvas->Bind(wxEVT_PAINT, paint);
    const wxImage byContext = shown();
    canvas->Unbind(wxEVT_PAINT, paint);
    for (wxShape* label : labels) label->Show(true);
    ASSERT_TRUE(byContext.IsOk());
    int differing = 0, blue = 0;
    for (int y = 0; y < byShapes.GetHeight() && y < byContext.GetHeight(); ++y)
      for (int x = 0; x < byShapes.GetWidth() && x < byContext.GetWidth(); ++x) {
        if (byShapes.GetRed(x, y) != byContext.GetRed(x, y) || byShapes.GetGreen(x, y) != byContext.GetGreen(x, y) ||
            byShapes.GetBlue(x, y) != byContext.GetBlue(x, y))
          ++differing;
        if (byShapes.GetBlue(x, y) > 128 && byShapes.GetRed(x, y) < 100) ++blue;
      }
    EXPECT_EQ(0, differing);
    EXPECT_GT(blue, 100);
  }
  canvas->SetScale(1.0, 1.0);
}

}  // namespace
