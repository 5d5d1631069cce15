// A shown frame with a shape canvas and its diagram, and synthetic mouse events for it.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ogl/ogl.h"

namespace ogl_test {

// Everything the handlers and the canvas hooks were told, one line per call.
struct Journal {
  std::vector<std::string> lines;
  // The stream keeps its default six significant digits, so 33.33333 is journalled as "33.3333"
  // and 100.0 as "100". Expected lines in the tests must be written in that form.
  void Add(const std::string& who, const std::string& what, double x, double y, int keys) {
    std::ostringstream os;
    os << who << " " << what << " " << x << " " << y << " " << keys;
    lines.push_back(os.str());
  }
};

// Records every mouse event and forwards it down the chain.
class RecordingHandler : public wxShapeEvtHandler {
 public:
  // The shape is passed twice: as the next handler in the chain and as the shape this handler
  // serves. The journal is borrowed and must outlive the handler.
  RecordingHandler(wxShape* shape, Journal* journal, const std::string& name)
      : wxShapeEvtHandler(shape, shape), m_journal(journal), m_name(name) {}

  // Left clicks and the three sizing events go on to the base handler after being recorded. The
  // other overrides stop here, so a shape with this handler journals a left drag without being
  // moved by it.
  void OnLeftClick(double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "click", x, y, keys);
    wxShapeEvtHandler::OnLeftClick(x, y, keys, att);
  }
  void OnLeftDoubleClick(double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "dclick", x, y, keys);
  }
  void OnRightClick(double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "rclick", x, y, keys);
  }
  void OnBeginDragLeft(double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "begin", x, y, keys);
  }
  void OnDragLeft(bool draw, double x, double y, int keys, int att) override {
    // The draw flag is not journalled, so a line does not tell which value the call carried.
    m_journal->Add(m_name, "drag", x, y, keys);
  }
  void OnEndDragLeft(double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "end", x, y, keys);
  }
  void OnBeginDragRight(double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "rbegin", x, y, keys);
  }
  void OnEndDragRight(double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "rend", x, y, keys);
  }
  void OnSizingBeginDragLeft(wxControlPoint* pt, double x, double y, int keys, int att) override {
    lastHandle = pt;
    m_journal->Add(m_name, "sizing-begin", x, y, keys);
    wxShapeEvtHandler::OnSizingBeginDragLeft(pt, x, y, keys, att);
  }
  void OnSizingDragLeft(wxControlPoint* pt, bool draw, double x, double y, int keys,
                        int att) override {
    m_journal->Add(m_name, "sizing-drag", x, y, keys);
    wxShapeEvtHandler::OnSizingDragLeft(pt, draw, x, y, keys, att);
  }
  void OnSizingEndDragLeft(wxControlPoint* pt, double x, double y, int keys, int att) override {
    m_journal->Add(m_name, "sizing-end", x, y, keys);
    wxShapeEvtHandler::OnSizingEndDragLeft(pt, x, y, keys, att);
  }

  // Null until a sizing drag begins, then the handle of the latest one. It is not owned here and
  // is not reset when the drag ends.
  wxControlPoint* lastHandle = nullptr;

 private:
  Journal* m_journal;
  std::string m_name;
};

// A canvas whose empty-canvas hooks are recorded.
class RecordingCanvas : public wxShapeCanvas {
 public:
  RecordingCanvas(wxWindow* parent, Journal* journal) : wxShapeCanvas(parent), m_journal(journal) {}
  // None of these hooks calls its base version; an event on empty canvas ends as a journal line.
  void OnLeftClick(double x, double y, int keys) override { m_journal->Add("canvas", "click", x, y, keys); }
  void OnRightClick(double x, double y, int keys) override { m_journal->Add("canvas", "rclick", x, y, keys); }
  void OnBeginDragLeft(double x, double y, int keys) override { m_journal->Add("canvas", "begin", x, y, keys); }
  void OnDragLeft(bool draw, double x, double y, int keys) override { m_journal->Add("canvas", "drag", x, y, keys); }
  void OnEndDragLeft(double x, double y, int keys) override { m_journal->Add("canvas", "end", x, y, keys); }

 private:
  Journal* m_journal;
};

// Builds a fresh window, canvas and diagram for each test and feeds mouse events straight into the
// canvas. Handlers and canvas write to one shared journal, so its lines show the order of calls
// across all of them.
class CanvasFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(NULL, wxID_ANY, "shapes", wxPoint(0, 0), wxSize(400, 400));
    canvas = new RecordingCanvas(frame, &journal);
    canvas->SetSize(0, 0, 400, 400);
    diagram.SetCanvas(canvas);
    canvas->SetDiagram(&diagram);
    frame->Show();
  }
  void TearDown() override {
    owned.clear();  // shapes go while their canvas still exists
    // The diagram is a member and outlives the canvas, so the two are separated before the window
    // goes.
    canvas->SetDiagram(NULL);
    frame->Destroy();
    // Destroy() only queues a top-level window for deletion. Running idle processing here lets the
    // deletion happen before the next test starts.
    wxTheApp->ProcessIdle();
  }

  // Takes ownership of a heap-allocated shape and hands back its concrete type. Shapes added later
  // lie on top, so the order of calls matters to hit tests.
  template <class T>
  T* Add(T* shape, double x, double y) {
    owned.emplace_back(shape);
    shape->SetX(x);
    shape->SetY(y);
    canvas->AddShape(shape);
    return shape;
  }

  // Bit flags with the values that come back as keys in the journal: a Shift click ends in 1, a
  // Ctrl drag in 2.
  enum Mods { None = 0, Shift = 1, Ctrl = 2 };
  // Calls the canvas handler directly, so its effects are complete on return. Coordinates are
  // window pixels, before scrolling and scaling. The held flags give the button state during the
  // event: true for a press or a drag motion, false for the release.
  void Send(wxEventType type, int x, int y, int mods = None, bool leftHeld = false,
            bool rightHeld = false) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_shiftDown = (mods & Shift) != 0;
    event.m_controlDown = (mods & Ctrl) != 0;
    event.m_leftDown = leftHeld;
    event.m_rightDown = rightHeld;
    event.SetEventObject(canvas);
    canvas->OnMouseEvent(event);
  }
  void Click(int x, int y, int mods = None) {
    Send(wxEVT_LEFT_DOWN, x, y, mods, true);
    Send(wxEVT_LEFT_UP, x, y, mods);
  }
  // The path needs at least one point. The release repeats the last one, so a path of two points
  // yields a begin and an end but no drag line.
  void DragLeft(std::vector<wxPoint> path, int mods = None) {
    Send(wxEVT_LEFT_DOWN, path[0].x, path[0].y, mods, true);
    for (size_t i = 1; i < path.size(); ++i) Send(wxEVT_MOTION, path[i].x, path[i].y, mods, true);
    Send(wxEVT_LEFT_UP, path.back().x, path.back().y, mods);
  }
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    // Swapping empties the journal, so each check sees just the calls made since the previous one.
    lines.swap(journal.lines);
    return lines;
  }

  Journal journal;
  wxFrame* frame = nullptr;
  RecordingCanvas* canvas = nullptr;
  wxDiagram diagram;
  std::vector<std::unique_ptr<wxShape>> owned;
};

}  // namespace ogl_test
