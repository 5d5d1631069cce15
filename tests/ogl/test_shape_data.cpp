// The shape data the program's model builds on: stored position, size, visibility,
// selection, pens, canvas link, bounding boxes, diagram order and attached lines.
#include <gtest/gtest.h>

#include <vector>

#include "ogl/ogl.h"

namespace {

// Copies the diagram's list, front to back, into a vector, so that a test can compare the whole
// order in one check. The copy does not follow later changes, so take a new one after each step.
// The pointers stay owned by whoever made the shapes.
std::vector<wxShape*> ListOf(wxDiagram& diagram) {
  std::vector<wxShape*> shapes;
  for (wxShapeList::compatibility_iterator node = diagram.GetShapeList()->GetFirst(); node;
       node = node->GetNext())
    shapes.push_back(node->GetData());
  return shapes;
}

TEST(ShapeData, StoredPositionSizeAndLook) {
  wxRectangleShape box(30, 20);
  box.SetX(100);
  box.SetY(50);
  EXPECT_DOUBLE_EQ(100, box.GetX());
  EXPECT_DOUBLE_EQ(50, box.GetY());
  double w = 0, h = 0;
  box.GetBoundingBoxMin(&w, &h);
  EXPECT_DOUBLE_EQ(30, w);
  EXPECT_DOUBLE_EQ(20, h);
  // The largest bounding box takes in the shadow: with one on the right, 30 by 20 grows to 34 by
  // 24, which is 4 more each way.
  box.SetShadowMode(SHADOW_RIGHT);
  box.GetBoundingBoxMax(&w, &h);
  EXPECT_DOUBLE_EQ(34, w);
  EXPECT_DOUBLE_EQ(24, h);

  EXPECT_TRUE(box.IsShown());
  box.Show(false);
  EXPECT_FALSE(box.IsShown());
  EXPECT_EQ(wxBLACK_PEN, box.GetPen());
  EXPECT_EQ(wxWHITE_BRUSH, box.GetBrush());
  box.SetPen(wxRED_PEN);
  box.SetBrush(wxBLUE_BRUSH);
  EXPECT_EQ(wxRED_PEN, box.GetPen());
  EXPECT_EQ(wxBLUE_BRUSH, box.GetBrush());
  // A shape on its own has neither canvas nor parent, and it is its own event handler until
  // another is set.
  EXPECT_EQ(nullptr, box.GetCanvas());
  EXPECT_EQ(nullptr, box.GetParent());
  EXPECT_EQ(&box, box.GetEventHandler());
  EXPECT_EQ(OP_ALL, box.GetSensitivityFilter());

  // A circle is an ellipse that SetSize may make oval.
  wxCircleShape circle(20);
  circle.SetSize(30, 40);
  circle.GetBoundingBoxMin(&w, &h);
  EXPECT_DOUBLE_EQ(30, w);
  EXPECT_DOUBLE_EQ(40, h);
  EXPECT_TRUE(circle.IsKindOf(CLASSINFO(wxEllipseShape)));
}

// The name is kept as given (a file stores it back); black is the default.
TEST(ShapeData, TextColourNameIsKeptAsGiven) {
  wxTextShape text(10, 10);
  EXPECT_EQ("BLACK", text.GetTextColour());
  // One text shape goes through the whole list, so each name must replace the one before it, and
  // BLACK comes again at the end to show that the default can be set back. Case, hex form and
  // unknown names must come back letter for letter, from the shape and from its region alike.
  for (const char* name : {"RED", "BLACK", "black", "#102030", "no such colour", "", "BLACK"}) {
    SCOPED_TRACE(name);
    text.SetTextColour(name);
    EXPECT_EQ(name, text.GetTextColour());
    EXPECT_EQ(name, text.GetRegion()->GetColour());
  }
  // The stored name is turned into a colour when asked for: the hex form gives its three
  // components, and a name that means nothing gives black.
  wxShapeRegion region;
  region.SetColour("#102030");
  EXPECT_EQ(wxColour(0x10, 0x20, 0x30), region.GetActualColour());
  region.SetColour("BLACK");
  EXPECT_EQ(*wxBLACK, region.GetActualColour());
  region.SetColour("no such colour");
  EXPECT_EQ(*wxBLACK, region.GetActualColour());
}

TEST(ShapeData, RegionTextSplitsIntoLinesAndBack) {
  struct Case {
    const char* text;
    std::vector<wxString> lines;
  };
  const std::vector<Case> cases = {
      {"", {}}, {"one", {"one"}}, {"a\n\nb", {"a", "", "b"}}, {"end\n", {"end", ""}}, {"\n", {"", ""}}};
  wxShapeRegion region;
  EXPECT_TRUE(region.GetLines().empty());
  // The region is reused, so SetText must drop the lines of the case before. A newline separates
  // lines rather than ending them: "end\n" splits into two lines, the second empty, and joining
  // the two gives the trailing newline back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    region.SetText(c.text);
    EXPECT_EQ(c.lines, region.GetLines());
    EXPECT_EQ(c.text, region.GetText());
  }
  wxTextShape text(10, 10);
  text.AddText("x\ny");
  text.ClearText();
  EXPECT_TRUE(text.GetRegion()->GetLines().empty());
  EXPECT_EQ("", text.GetRegion()->GetText());
}

TEST(ShapeData, ArrowHeadsKeepTheirNames) {
  wxLineShape line;
  // The numbers after the position are the size and the offset along the line, and the last
  // argument is the id, as the getters below read them back.
  line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10.0, 0.0, wxEmptyString, NULL, 1);
  line.AddArrow(ARROW_ARROW, ARROW_POSITION_START, 8.0, 2.0, "start", NULL, 2);
  // This has to stop the test, because the next lines dereference the first and last node. The
  // heads stay in the order they were added, so the one at the start of the line is last in the
  // list.
  ASSERT_EQ(2u, line.GetArrows().GetCount());
  const wxArrowHead* unnamed = line.GetArrows().GetFirst()->GetData();
  const wxArrowHead* named = line.GetArrows().GetLast()->GetData();
  EXPECT_EQ("", unnamed->GetName());
  EXPECT_EQ(1, unnamed->GetId());
  EXPECT_EQ("start", named->GetName());
  EXPECT_EQ(ARROW_POSITION_START, named->GetArrowEnd());
  EXPECT_DOUBLE_EQ(8.0, named->GetArrowSize());
  EXPECT_DOUBLE_EQ(2.0, named->GetXOffset());
  EXPECT_EQ(2, named->GetId());
}

TEST(ShapeData, ParentIsKeptAndCleared) {
  wxRectangleShape owner(10, 10), box(5, 5);
  box.SetParent(&owner);
  EXPECT_EQ(&owner, box.GetParent());
  box.SetParent(NULL);
  EXPECT_EQ(nullptr, box.GetParent());
  // A label takes its parent from the constructor. Locals are destroyed in reverse order, so the
  // label goes while its parent still exists.
  wxLabelShape label(&owner, 4, 4);
  EXPECT_EQ(&owner, label.GetParent());
}

TEST(ShapeData, SelectionWithoutCanvasMakesNoHandles) {
  wxEllipseShape shape(10, 10);
  // Selecting only sets the flag here: the shape is on no canvas, so no control points are made
  // for it.
  shape.Select(true, NULL);
  EXPECT_TRUE(shape.Selected());
  EXPECT_TRUE(shape.GetControlPoints().empty());
  shape.Select(false, NULL);
  EXPECT_FALSE(shape.Selected());
}

TEST(DiagramData, AddInsertRemoveKeepOrder) {
  wxDiagram diagram;
  // The diagram is declared before the shapes and so outlives them; a shape takes itself out of
  // its diagram when it is destroyed.
  wxRectangleShape a(1, 1), b(1, 1), c(1, 1), d(1, 1), e(1, 1);
  diagram.AddShape(&a);
  diagram.AddShape(&b);
  // Step by step the list is a, b; then a, c, b; then d, a, c, b; then d, a, c, b, e.
  diagram.AddShape(&c, &a);  // directly after a
  diagram.InsertShape(&d);   // front
  diagram.AddShape(&e, &b);  // after the last: appended
  EXPECT_EQ((std::vector<wxShape*>{&d, &a, &c, &b, &e}), ListOf(diagram));
  EXPECT_EQ(&diagram, a.GetDiagram());
  EXPECT_EQ(&a, a.GetDiagramNode()->GetData());

  diagram.AddShape(&a);  // already there: stays where it is
  EXPECT_EQ((std::vector<wxShape*>{&d, &a, &c, &b, &e}), ListOf(diagram));

  diagram.RemoveShape(&c);
  EXPECT_EQ((std::vector<wxShape*>{&d, &a, &b, &e}), ListOf(diagram));
  EXPECT_EQ(nullptr, c.GetDiagram());
  diagram.RemoveShape(&c);  // not in the list: nothing happens
  EXPECT_EQ(4, diagram.GetCount());
}

TEST(DiagramData, ShapeLeavesItsDiagramWhenDeleted) {
  wxDiagram diagram;
  wxRectangleShape keep(1, 1);
  diagram.AddShape(&keep);
  diagram.AddShape(new wxRectangleShape(1, 1));
  // The heap shape was appended after keep, so it has index 1. It is deleted through the base
  // pointer, and keep, a local, must never be deleted this way.
  delete ListOf(diagram)[1];
  EXPECT_EQ((std::vector<wxShape*>{&keep}), ListOf(diagram));
}

TEST(DiagramData, Snap) {
  wxDiagram diagram;
  diagram.SetGridSpacing(10);
  double x = 13, y = 27;
  diagram.Snap(&x, &y);
  EXPECT_DOUBLE_EQ(13, x);  // snapping off
  EXPECT_DOUBLE_EQ(27, y);
  diagram.SetSnapToGrid(true);
  // Each coordinate goes to the nearest multiple of the spacing: 13 becomes 10 and 27 becomes 30.
  diagram.Snap(&x, &y);
  EXPECT_DOUBLE_EQ(10, x);
  EXPECT_DOUBLE_EQ(30, y);
  // Negative values must round to the nearest multiple too. Adding a half and cutting off would
  // turn -1.3 into 0, where -10 is wanted. y is already on the grid at 30.
  x = -13;
  diagram.Snap(&x, &y);
  EXPECT_DOUBLE_EQ(-10, x);
}

TEST(LineData, AttachDetachAndDestroy) {
  wxRectangleShape a(10, 10), b(10, 10), c(10, 10);
  wxLineShape line;
  line.Initialise();
  ASSERT_EQ(2u, line.GetLineControlPoints()->GetCount());
  // The shape that is called becomes the line's start and the argument its end, and both list the
  // line.
  a.AddLine(&line, &b);
  EXPECT_EQ(&a, line.GetFrom());
  EXPECT_EQ(&b, line.GetTo());
  EXPECT_EQ(1u, a.GetLines().GetCount());
  EXPECT_EQ(1u, b.GetLines().GetCount());

  // Attaching again first detaches from the old ends.
  a.AddLine(&line, &c);
  EXPECT_EQ(0u, b.GetLines().GetCount());
  EXPECT_EQ(1u, c.GetLines().GetCount());
  EXPECT_EQ(&c, line.GetTo());

  // Called on the end shape alone, this must clear both ends and empty the list of the start shape
  // as well.
  c.RemoveLine(&line);
  EXPECT_EQ(nullptr, line.GetFrom());
  EXPECT_EQ(nullptr, line.GetTo());
  EXPECT_TRUE(a.GetLines().empty());

  // A loop is listed once.
  a.AddLine(&line, &a);
  EXPECT_EQ(1u, a.GetLines().GetCount());
  line.Unlink();
  EXPECT_TRUE(a.GetLines().empty());

  // A dying end leaves the line unattached; a dying line leaves its ends.
  {
    // The shape is destroyed at the closing brace while the line and b live on, so neither may
    // keep a trace of the link.
    wxRectangleShape gone(10, 10);
    gone.AddLine(&line, &b);
  }
  EXPECT_EQ(nullptr, line.GetFrom());
  EXPECT_EQ(nullptr, line.GetTo());
  EXPECT_TRUE(b.GetLines().empty());
  {
    // Here the line goes first. An entry left in a or b would point to a destroyed line.
    wxLineShape temporary;
    a.AddLine(&temporary, &b);
  }
  EXPECT_TRUE(a.GetLines().empty());
  EXPECT_TRUE(b.GetLines().empty());
}

TEST(LineData, ControlPointsAndArrows) {
  wxLineShape line;
  line.MakeLineControlPoints(4);
  EXPECT_EQ(4u, line.GetLineControlPoints()->GetCount());
  line.SetSpline(true);
  EXPECT_TRUE(line.IsSpline());
  line.AddArrow(ARROW_ARROW, ARROW_POSITION_END, 10);
  line.AddArrow(ARROW_FILLED_CIRCLE, ARROW_POSITION_START, 7);
  line.AddArrow(ARROW_HOLLOW_CIRCLE, ARROW_POSITION_END, 6);
  // Only the heads at the given position go, and the others keep their order. The circle in the
  // middle is removed, which leaves the arrow and the hollow circle. A position of -1, used below,
  // removes them all.
  line.ClearArrowsAtPosition(ARROW_POSITION_START);
  std::vector<int> kinds;
  for (wxArrowHeadList::compatibility_iterator node = line.GetArrows().GetFirst(); node;
       node = node->GetNext())
    kinds.push_back(node->GetData()->GetArrowType());
  EXPECT_EQ((std::vector<int>{ARROW_ARROW, ARROW_HOLLOW_CIRCLE}), kinds);
  line.ClearArrowsAtPosition(-1);
  EXPECT_TRUE(line.GetArrows().empty());
}

}  // namespace
