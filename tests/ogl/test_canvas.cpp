// The shape canvas: hit testing, mouse dispatch to the handler chain, handles.
#include <gtest/gtest.h>

#include "CanvasFixture.h"

using namespace ogl_test;

namespace {

using Lines = std::vector<std::string>;

// Checks the canvas from three sides: which shape lies at a point, which handler or canvas hook a
// mouse gesture reaches, and what remains once the canvas is destroyed. The first group calls
// FindShape directly. The second sends synthetic events and compares the journal, which Take()
// empties between steps, or inspects the shapes that were moved and resized. The last test builds
// its own window, because it deletes that window halfway through.
class HitTest : public CanvasFixture {};

TEST_F(HitTest, TopmostShownShapeAndFilters) {
  wxRectangleShape* box = Add(new wxRectangleShape(60, 40), 100, 100);
  wxEllipseShape* ellipse = Add(new wxEllipseShape(40, 40), 250, 100);
  wxRectangleShape* top = Add(new wxRectangleShape(20, 20), 110, 100);
  wxRectangleShape* hidden = Add(new wxRectangleShape(30, 30), 100, 250);
  hidden->Show(false);
  wxLineShape* line = Add(new wxLineShape, 0, 0);
  line->MakeLineControlPoints(2);
  line->SetEnds(100, 100, 250, 100);  // runs from inside the box into the ellipse
  box->AddLine(line, ellipse);

  struct Case {
    const char* name;
    double x, y;
    // A null class accepts every kind of shape; notImage names one shape to pass over, or is null.
    wxClassInfo* info;
    wxShape* notImage;
    wxShape* expected;
  };
  // The box covers x 70 to 130 and y 80 to 120, so (80, 125) misses it. The point (268, 82) is
  // inside the ellipse's bounding box but about 25.5 from its centre, beyond the radius of 20. The
  // line runs at y 100: 103 is within the tolerance of 4 and 105 is not. At (125, 101) the box
  // wins although the line was added later, so nodes come before lines; the class filter still
  // reaches the line beneath them.
  const std::vector<Case> cases = {
      {"box inside", 80, 110, NULL, NULL, box},
      {"box outside", 80, 125, NULL, NULL, NULL},
      {"topmost wins", 110, 100, NULL, NULL, top},
      {"skip the top", 110, 100, NULL, top, box},
      {"ellipse inside", 250, 115, NULL, NULL, ellipse},
      {"ellipse box corner", 268, 82, NULL, NULL, NULL},
      {"hidden", 100, 250, NULL, NULL, NULL},
      {"node over line", 125, 101, NULL, NULL, box},
      {"line within tolerance", 180, 103, NULL, NULL, line},
      {"line beyond tolerance", 180, 105, NULL, NULL, NULL},
      {"class filter", 110, 100, CLASSINFO(wxLineShape), NULL, line},
      {"class filter miss", 80, 110, CLASSINFO(wxEllipseShape), NULL, NULL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no case expects, which proves that FindShape writes 0 even when it finds
    // nothing.
    int attachment = -1;
    EXPECT_EQ(c.expected, canvas->FindShape(c.x, c.y, &attachment, c.info, c.notImage));
    EXPECT_EQ(0, attachment);
  }

  // At zoom 2 the tolerance of 4 pixels is 2 diagram units.
  canvas->SetScale(2, 2);
  int attachment = 0;
  EXPECT_EQ(line, canvas->FindShape(180, 101.5, &attachment));
  // This same point was a hit at zoom 1; now its distance of 3 exceeds 2.
  EXPECT_EQ(NULL, canvas->FindShape(180, 103, &attachment));
}

TEST_F(HitTest, HandlesWinOverTheirShape) {
  wxRectangleShape* box = Add(new wxRectangleShape(60, 40), 100, 100);
  // Selecting adds the handles to the diagram. The one at (70, 80) shares that point with the
  // box's own corner, so the lookup has to choose.
  box->Select(true);
  int attachment = 0;
  wxShape* hit = canvas->FindShape(70, 80, &attachment);  // the top left corner
  ASSERT_NE(nullptr, hit);
  EXPECT_TRUE(hit->IsKindOf(CLASSINFO(wxControlPoint)));
  EXPECT_EQ(box, static_cast<wxControlPoint*>(hit)->GetShape());
}

class Dispatch : public CanvasFixture {};

TEST_F(Dispatch, ClicksDragsAndKeysReachTheChain) {
  wxRectangleShape* box = Add(new wxRectangleShape(60, 40), 100, 100);
  box->SetEventHandler(new RecordingHandler(box, &journal, "box"));

  Click(100, 100);
  Click(90, 95, Shift);
  // The begin carries the press point, not the point where the drag was recognised. The motion to
  // (102, 101) is too small to count, the one to (110, 100) starts the drag without a drag line,
  // and only (120, 105) is reported as dragging.
  DragLeft({{100, 100}, {102, 101}, {110, 100}, {120, 105}}, Ctrl);
  Send(wxEVT_RIGHT_DOWN, 95, 100, None, false, true);
  Send(wxEVT_RIGHT_UP, 95, 100);
  Click(300, 300);
  EXPECT_EQ((Lines{"box click 100 100 0", "box click 90 95 1", "box begin 100 100 2",
                   "box drag 120 105 2", "box end 120 105 2", "box rclick 95 100 0",
                   "canvas click 300 300 0"}),
            Take());

  // Down, up, down, double click, up: one click, then the double click only.
  Click(100, 100);
  Send(wxEVT_LEFT_DOWN, 100, 100, None, true);
  Send(wxEVT_LEFT_DCLICK, 100, 100, None, true);
  // The release after a double click must not produce another click.
  Send(wxEVT_LEFT_UP, 100, 100);
  EXPECT_EQ((Lines{"box click 100 100 0", "box dclick 100 100 0"}), Take());

  // A drag on empty canvas goes to the canvas hooks.
  DragLeft({{300, 300}, {310, 300}, {320, 310}});
  EXPECT_EQ((Lines{"canvas begin 300 300 0", "canvas drag 320 310 0", "canvas end 320 310 0"}),
            Take());
}

TEST_F(Dispatch, SensitivityPassesOperationsToTheShapeBeneath) {
  wxRectangleShape* box = Add(new wxRectangleShape(100, 60), 100, 100);
  box->SetEventHandler(new RecordingHandler(box, &journal, "box"));
  wxTextShape* label = Add(new wxTextShape(40, 20), 100, 100);
  label->SetEventHandler(new RecordingHandler(label, &journal, "label"));
  // Left drag is left out of the filter, so that gesture falls through to the box, while a left
  // click still stops at the label on top.
  label->SetSensitivityFilter(OP_CLICK_LEFT | OP_CLICK_RIGHT | OP_DRAG_RIGHT);
  DragLeft({{100, 100}, {110, 100}});
  Click(100, 100);
  EXPECT_EQ((Lines{"box begin 100 100 0", "box end 110 100 0", "label click 100 100 0"}), Take());

  label->SetSensitivityFilter(0);
  Click(100, 100);
  EXPECT_EQ((Lines{"box click 100 100 0"}), Take());
}

TEST_F(Dispatch, ScrollAndScaleGiveDiagramCoordinates) {
  canvas->SetScrollRate(20, 20);
  // The virtual area has to be larger than the window, or there would be nothing to scroll.
  canvas->SetVirtualSize(2000, 2000);
  canvas->Scroll(2, 2);
  canvas->SetScale(1.5, 1.5);
  ASSERT_EQ(wxPoint(2, 2), canvas->GetViewStart());
  // Two scroll steps of 20 pixels add 40 to each coordinate, and the sum is divided by the scale:
  // (10 + 40) / 1.5 is 33.3333 and (20 + 40) / 1.5 is 40.
  Click(10, 20);
  EXPECT_EQ((Lines{"canvas click 33.3333 40 0"}), Take());
  wxRealPoint p = canvas->DeviceToLogical(wxPoint(10, 20));
  EXPECT_DOUBLE_EQ(50 / 1.5, p.x);
  EXPECT_DOUBLE_EQ(60 / 1.5, p.y);
}

TEST_F(Dispatch, RemovingTheDragTargetEndsTheGesture) {
  wxRectangleShape* box = Add(new wxRectangleShape(60, 40), 100, 100);
  box->SetEventHandler(new RecordingHandler(box, &journal, "box"));
  Send(wxEVT_LEFT_DOWN, 100, 100, None, true);
  Send(wxEVT_MOTION, 110, 100, None, true);
  // The drag has already begun. The motion and release that follow must reach neither the removed
  // box nor the canvas hooks. The fixture still owns the box, so it can be examined afterwards.
  canvas->RemoveShape(box);
  Send(wxEVT_MOTION, 120, 100, None, true);
  Send(wxEVT_LEFT_UP, 120, 100);
  EXPECT_EQ((Lines{"box begin 100 100 0"}), Take());
  EXPECT_EQ(nullptr, box->GetCanvas());
}

TEST_F(Dispatch, RightButtonMirrorsTheLeft) {
  wxRectangleShape* box = Add(new wxRectangleShape(60, 40), 100, 100);
  box->SetEventHandler(new RecordingHandler(box, &journal, "box"));
  Send(wxEVT_RIGHT_DOWN, 100, 100, Shift, false, true);
  // Ten pixels of motion make this a drag; the later press and release at one spot count as a
  // click.
  Send(wxEVT_MOTION, 110, 100, Shift, false, true);
  Send(wxEVT_RIGHT_UP, 110, 100, Shift);
  Send(wxEVT_RIGHT_DOWN, 300, 300, None, false, true);
  Send(wxEVT_RIGHT_UP, 300, 300);
  EXPECT_EQ((Lines{"box rbegin 100 100 1", "box rend 110 100 1", "canvas rclick 300 300 0"}),
            Take());
}

TEST_F(Dispatch, BuiltInMoveSnapsAndTakesTheLinesAlong) {
  wxRectangleShape* box = Add(new wxRectangleShape(40, 40), 100, 100);
  wxRectangleShape* other = Add(new wxRectangleShape(40, 40), 300, 100);
  wxLineShape* line = Add(new wxLineShape, 0, 0);
  line->MakeLineControlPoints(2);
  box->AddLine(line, other);
  diagram.SetSnapToGrid(true);
  diagram.SetGridSpacing(10);
  // The box has no recording handler, so the built-in move runs. With a grid of 10 the final
  // centre (153, 127) snaps to (150, 130), and the attached line end follows to 150 + 20 = 170.
  DragLeft({{100, 100}, {120, 110}, {153, 127}});
  EXPECT_DOUBLE_EQ(150, box->GetX());
  EXPECT_DOUBLE_EQ(130, box->GetY());
  const wxRealPoint* first = line->GetLineControlPoints()->GetFirst()->GetData();
  EXPECT_DOUBLE_EQ(170, first->x);  // the right side of the moved box
  EXPECT_EQ((Lines{}), Take());
}

TEST_F(Dispatch, HandleDragResizesTheOwner) {
  wxRectangleShape* box = Add(new wxRectangleShape(40, 20), 100, 100);
  RecordingHandler* handler = new RecordingHandler(box, &journal, "box");
  box->SetEventHandler(handler);
  box->Select(true);
  // Drag the bottom right corner from (120, 110) to (140, 130): the top left stays.
  DragLeft({{120, 110}, {130, 120}, {140, 130}});
  EXPECT_EQ((Lines{"box sizing-begin 120 110 0", "box sizing-drag 140 130 0",
                   "box sizing-end 140 130 0"}),
            Take());
  ASSERT_NE(nullptr, handler->lastHandle);
  double w = 0, h = 0;
  box->GetBoundingBoxMin(&w, &h);
  // The box spanned 80 to 120 by 90 to 110. With the top left fixed it now reaches (140, 130),
  // which gives 60 by 40 around (110, 110).
  EXPECT_DOUBLE_EQ(60, w);
  EXPECT_DOUBLE_EQ(40, h);
  EXPECT_DOUBLE_EQ(110, box->GetX());
  EXPECT_DOUBLE_EQ(110, box->GetY());

  // A fixed width keeps the width; the handles follow the new box.
  box->SetFixedSize(true, false);
  // The height grows to 150 - 90 = 60 while the right side stays at 140, so the corner handle is
  // looked up at (140, 150). The class filter keeps the box itself from answering.
  DragLeft({{140, 130}, {150, 150}});
  box->GetBoundingBoxMin(&w, &h);
  EXPECT_DOUBLE_EQ(60, w);
  EXPECT_DOUBLE_EQ(60, h);
  int attachment = 0;
  wxShape* corner = canvas->FindShape(140, 150, &attachment, CLASSINFO(wxControlPoint));
  EXPECT_NE(nullptr, corner);
}

}  // namespace

namespace {

TEST(CanvasLifetime, ShapesAndDiagramForgetADestroyedCanvas) {
  wxFrame* frame = new wxFrame(NULL, wxID_ANY, "short-lived");
  wxShapeCanvas* canvas = new wxShapeCanvas(frame);
  wxDiagram diagram;
  diagram.SetCanvas(canvas);
  canvas->SetDiagram(&diagram);
  wxRectangleShape box(10, 10);
  canvas->AddShape(&box);
  box.Select(true);
  // The box and its eight handles.
  ASSERT_EQ(9, diagram.GetCount());
  // Deleting the frame directly destroys the child canvas at once, while the box and the diagram
  // on the stack live on.
  delete frame;
  EXPECT_EQ(nullptr, box.GetCanvas());
  EXPECT_EQ(nullptr, diagram.GetCanvas());
  // Deselecting must work without a canvas: the handles leave the diagram and only the box
  // remains.
  box.Select(false);
  EXPECT_EQ(1, diagram.GetCount());
}

}  // namespace
