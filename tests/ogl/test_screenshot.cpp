// A small demo canvas shown on the display: its pixels, read back from the screen, show
// the shapes and lines the diagram holds.
#include <gtest/gtest.h>

#include <wx/utils.h>

#include "CanvasFixture.h"
#include "OglTestSupport.h"
#include "ScreenGrab.h"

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
  for (int i = 0; i < 20; ++i) {
    wxYield();
    wxMilliSleep(10);
  }
  canvas->Update();

  const wxImage image = korvel_test::GrabClient(canvas);
  ASSERT_TRUE(image.IsOk());
  EXPECT_TRUE(IsRed(Pixel(image, 80, 80))) << Pixel(image, 80, 80);
  EXPECT_TRUE(IsBlue(Pixel(image, 260, 80))) << Pixel(image, 260, 80);
  EXPECT_TRUE(IsDark(Pixel(image, 175, 80))) << Pixel(image, 175, 80);  // the line
  EXPECT_TRUE(IsDark(Pixel(image, 224, 83))) << Pixel(image, 224, 83);  // its arrow head
  EXPECT_TRUE(IsWhite(Pixel(image, 175, 200))) << Pixel(image, 175, 200);
}

}  // namespace
