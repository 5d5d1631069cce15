// Selection handles: where they live in the diagram, their kinds, and their lifetime
// while a mouse gesture may still use them.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include "CanvasFixture.h"

using namespace ogl_test;

namespace {

std::vector<wxShape*> ListOf(wxDiagram& diagram) {
  std::vector<wxShape*> shapes;
  for (wxShapeList::compatibility_iterator node = diagram.GetShapeList()->GetFirst(); node;
       node = node->GetNext())
    shapes.push_back(node->GetData());
  return shapes;
}

class Handles : public CanvasFixture {};

TEST_F(Handles, BoxAndLineHandlesAreAppendedToTheList) {
  wxRectangleShape* box = Add(new wxRectangleShape(40, 20), 100, 100);
  wxLineShape* line = Add(new wxLineShape, 0, 0);
  line->MakeLineControlPoints(4);

  box->Select(true);
  std::vector<wxShape*> list = ListOf(diagram);
  ASSERT_EQ(10u, list.size());
  for (size_t i = 2; i < list.size(); ++i) {
    wxControlPoint* handle = wxDynamicCast(list[i], wxControlPoint);
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ(box, handle->GetShape());
  }

  line->Select(true);
  list = ListOf(diagram);
  ASSERT_EQ(14u, list.size());
  std::vector<int> types;
  wxRealPointList::compatibility_iterator point = line->GetLineControlPoints()->GetFirst();
  for (size_t i = 10; i < list.size(); ++i, point = point->GetNext()) {
    wxLineControlPoint* handle = wxDynamicCast(list[i], wxLineControlPoint);
    ASSERT_NE(nullptr, handle);
    types.push_back(handle->GetType());
    EXPECT_EQ(point->GetData(), handle->GetLinePoint());
  }
  EXPECT_EQ((std::vector<int>{CONTROL_POINT_ENDPOINT_FROM, CONTROL_POINT_LINE,
                              CONTROL_POINT_LINE, CONTROL_POINT_ENDPOINT_TO}),
            types);

  // Deselecting while walking the live list: the walker takes the next node afterwards.
  int visited = 0;
  for (wxShapeList::compatibility_iterator node = diagram.GetShapeList()->GetFirst(); node;
       node = node->GetNext()) {
    ++visited;
    node->GetData()->Select(false, NULL);
  }
  EXPECT_EQ(2, visited);
  EXPECT_EQ((std::vector<wxShape*>{box, line}), ListOf(diagram));
}

TEST_F(Handles, FollowTheirShapeInAndOutOfTheDiagram) {
  wxRectangleShape* box = Add(new wxRectangleShape(40, 20), 100, 100);
  box->Select(true);
  canvas->RemoveShape(box);
  EXPECT_TRUE(ListOf(diagram).empty());
  EXPECT_TRUE(box->Selected());

  // A shape that joins while selected gets its handles then.
  canvas->AddShape(box);
  EXPECT_EQ(9u, ListOf(diagram).size());

  // Moving the shape moves its handles.
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  box->Move(dc, 200, 100, false);
  int attachment = 0;
  EXPECT_NE(nullptr, canvas->FindShape(180, 90, &attachment, CLASSINFO(wxControlPoint)));
  EXPECT_EQ(nullptr, canvas->FindShape(80, 90, &attachment, CLASSINFO(wxControlPoint)));

  // A dying shape takes its handles along.
  owned.clear();
  EXPECT_TRUE(ListOf(diagram).empty());
}

// Like the program's edge handler: dropping a bend onto another bend of the same line
// removes a point and rebuilds the handles, and then lets the line settle the drag.
class BendDropHandler : public wxShapeEvtHandler {
 public:
  BendDropHandler(wxLineShape* line, wxShapeCanvas* canvas)
      : wxShapeEvtHandler(line, line), m_canvas(canvas) {}
  void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int att) override {
    wxLineShape* line = static_cast<wxLineShape*>(GetShape());
    int attachment = 0;
    wxLineControlPoint* other = wxDynamicCast(
        m_canvas->FindShape(x, y, &attachment, CLASSINFO(wxLineControlPoint), pt),
        wxLineControlPoint);
    if (other && line->HasLinePoint(other->GetLinePoint())) {
      const wxRealPoint target = *other->GetLinePoint();
      wxRealPointList* points = line->GetLineControlPoints();
      for (wxRealPointList::compatibility_iterator node = points->GetFirst(); node;
           node = node->GetNext()) {
        if (node->GetData()->x == target.x && node->GetData()->y == target.y) {
          delete node->GetData();
          points->DeleteNode(node);
          break;
        }
      }
      line->Select(false);
      line->Select(true);
      dropped = true;
    }
    wxShapeEvtHandler::OnSizingEndDragLeft(pt, x, y, keys, att);
  }
  bool dropped = false;

 private:
  wxShapeCanvas* m_canvas;
};

TEST_F(Handles, DroppingABendOnAnotherFreesTheDraggedHandleOnlyAfterTheGesture) {
  wxLineShape* line = Add(new wxLineShape, 0, 0);
  line->MakeLineControlPoints(4);
  const double xs[] = {50, 100, 150, 200};
  size_t i = 0;
  for (wxRealPointList::compatibility_iterator node = line->GetLineControlPoints()->GetFirst();
       node; node = node->GetNext())
    *node->GetData() = wxRealPoint(xs[i++], 100);
  BendDropHandler* handler = new BendDropHandler(line, canvas);
  line->SetEventHandler(handler);
  line->Select(true);

  DragLeft({{100, 100}, {125, 100}, {150, 100}});
  EXPECT_TRUE(handler->dropped);
  EXPECT_EQ(3u, line->GetLineControlPoints()->GetCount());
  EXPECT_EQ(4u, ListOf(diagram).size());  // the line and one handle per point
  EXPECT_EQ(3u, line->GetControlPoints().GetCount());

  // The remaining bend can still be dragged with its new handle.
  DragLeft({{150, 100}, {150, 130}, {150, 140}});
  EXPECT_DOUBLE_EQ(140, line->GetLineControlPoints()->Item(1)->GetData()->y);
}

TEST_F(Handles, LineEndsStayOnTheirShapes) {
  wxRectangleShape* a = Add(new wxRectangleShape(40, 40), 100, 100);
  wxRectangleShape* b = Add(new wxRectangleShape(40, 40), 300, 100);
  wxLineShape* line = Add(new wxLineShape, 0, 0);
  line->MakeLineControlPoints(2);
  a->AddLine(line, b);
  wxBitmap bitmap(10, 10);
  wxMemoryDC dc(bitmap);
  a->Move(dc, 100, 100, false);
  line->Select(true);
  // Dropping the end point elsewhere does not reconnect the line or move its end.
  DragLeft({{280, 100}, {280, 200}, {280, 250}});
  EXPECT_EQ(b, line->GetTo());
  EXPECT_DOUBLE_EQ(280, line->GetLineControlPoints()->GetLast()->GetData()->x);
  EXPECT_DOUBLE_EQ(100, line->GetLineControlPoints()->GetLast()->GetData()->y);
}

}  // namespace
