// Fixtures of the graphics tests: a small net class drawn with the real node shapes and edge
// kinds, a document with its command processor, a view and a shown canvas, synthetic mouse
// events, and a canonical dump of a net that compares equal before an edit and after its undo.
#pragma once
#include <gtest/gtest.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <string>
#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"
#include "TestNets.h"

namespace gr_test {

// "Graphics Test Net": Place (circle 20; Name label, ID, Logic), Transition and Immediate
// Transition (rectangles 20 x 20 sharing one counter), Coarse Place and Coarse Transition
// (subnets of places and transitions), Edge (arrow at the target; Weight label), Comment (a
// box drawn beneath everything). Refuses nodes named "nope" and edges between two transitions.
class GrNetclass : public korvel_test::TableNetclass {
 public:
  GrNetclass();
};

// A fresh core registry, a document manager, a net document of the test net class with its
// command processor, and a view whose shown canvas shows net 1.
class NetFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  KR_DS_Node* NewNode(const wxString& p_sClass, const wxString& p_sName, double p_nX,
                      double p_nY, unsigned p_nNet = 1);
  KR_DS_Node* Place(const wxString& p_sName, double p_nX, double p_nY, unsigned p_nNet = 1) {
    return NewNode(wxT("Place"), p_sName, p_nX, p_nY, p_nNet);
  }
  KR_DS_Node* Transition(const wxString& p_sName, double p_nX, double p_nY, unsigned p_nNet = 1) {
    return NewNode(wxT("Transition"), p_sName, p_nX, p_nY, p_nNet);
  }
  // An edge between the graphics of the two nodes in the net, with the bends given.
  KR_DS_Edge* Connect(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, unsigned p_nNet = 1,
                      const std::vector<wxRealPoint>& p_vBends = {});
  KR_Graphic* G(KR_Data* p_pcElement, unsigned p_nNet = 1) {
    return p_pcElement->GetGraphicInSubnet(p_nNet);
  }
  KR_GR_Edge* E(KR_DS_Edge* p_pcEdge, unsigned p_nNet = 1) {
    return static_cast<KR_GR_Edge*>(p_pcEdge->GetGraphicInSubnet(p_nNet));
  }
  // Shows every element on the canvas, as the document does after a change.
  void Show();
  size_t Count(const wxString& p_sClass);
  // Every element with its attributes, edge lists and graphics (state, flags, place,
  // points, attached lines, canvas, children), sorted by id so that list order does not
  // count.
  std::string Dump();
  bool OnCanvas(KR_Graphic* p_pcGraphic);
  wxCommandProcessor* Processor() { return m_pcDoc->GetCommandProcessor(); }

  // Synthetic mouse events on the canvas, in canvas coordinates (no scrolling, zoom 1).
  enum Keys { None = 0, Shift = 1, Ctrl = 2 };
  void Mouse(wxEventType p_eType, int p_nX, int p_nY, int p_nKeys = None, bool p_bLeftHeld = false);
  void Click(int p_nX, int p_nY, int p_nKeys = None);
  void Drag(const std::vector<wxPoint>& p_vPath, int p_nKeys = None);
  // Settles the window: pending events, repaints and deferred deletions.
  void Settle();

  GrNetclass* m_pcNetclass = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
  wxDocManager* m_pcManager = nullptr;
  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_MDI_View* m_pcView = nullptr;
  wxFrame* m_pcFrame = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  wxDiagram m_cDiagram;
};

wxString ValueOf(KR_Data* p_pcElement, const wxString& p_sAttribute);
// The points of a line as text: "(x,y) (x,y) ...".
std::string PointsOf(wxShape* p_pcLine);
// The kinds and ends of a line's arrow heads, in order: "3@1 2@0 ...".
std::string HeadsOf(wxShape* p_pcLine);

}  // namespace gr_test
