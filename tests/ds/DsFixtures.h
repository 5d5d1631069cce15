// Test doubles and fixtures of the net model: a label that counts its updates, a small net
// class (Place, Transition, Coarse Place, Edge, Comment) declared as a class table, and a canvas
// that shows one net number.
#pragma once
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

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
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"
#include "TestNets.h"

namespace ds_test {

// Owns its shape and keeps the core registry's shape map in step with it.
template <class BASE, class SHAPE>
class ShapeOwner : public BASE {
 public:
  template <class... ARGS>
  explicit ShapeOwner(SHAPE* p_pcShape, ARGS&&... p_args)
      : BASE(std::forward<ARGS>(p_args)...), m_pcShape(p_pcShape) {
    KR_Core::Instance()->AssociateExtern(m_pcShape, this);
  }
  ~ShapeOwner() override {
    KR_Core::Instance()->RemoveExtern(m_pcShape);
    delete m_pcShape;
  }
  wxShape* GetPrimitive() override { return m_pcShape; }

 protected:
  SHAPE* m_pcShape;
};

// An attribute label with its offsets from the owner graphic.
class TestAttributeGraphic : public ShapeOwner<KR_Graphic, wxTextShape> {
 public:
  explicit TestAttributeGraphic(KR_Data* p_pcAttribute, double p_nOffsetX = 0,
                                double p_nOffsetY = 0)
      : ShapeOwner(new wxTextShape(30, 10), KR_GRAPHIC_ATTRIBUTE),
        m_nOffsetX(p_nOffsetX),
        m_nOffsetY(p_nOffsetY) {
    SetDataParent(p_pcAttribute);
  }
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool SetOffsetX(double p_nX) override {
    m_nOffsetX = p_nX;
    return true;
  }
  bool SetOffsetY(double p_nY) override {
    m_nOffsetY = p_nY;
    return true;
  }
  double GetOffsetX() override { return m_nOffsetX; }
  double GetOffsetY() override { return m_nOffsetY; }
  bool AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double, double, int) override;
  int m_nUpdates = 0;
  bool Update(bool) override {
    ++m_nUpdates;
    return true;
  }

 private:
  double m_nOffsetX, m_nOffsetY;
};

// "Test Net": Place (Name, ID, Logic), Transition (Name, ID), Immediate Transition (Name, ID;
// shares the Transition counter), Coarse Place (Name; its subnet holds Places), Edge (Weight),
// Comment (Comment text); names, weights and comments labelled. Refuses nodes named "nope"
// and edges between two nodes of one class.
class TestNetclass : public korvel_test::TableNetclass {
 public:
  explicit TestNetclass(const wxString& p_sName = wxT("Test Net"));
};

// A frame with a canvas on a diagram; the canvas shows the view's net number.
class CanvasFixture {
 public:
  explicit CanvasFixture(unsigned p_nNet);
  ~CanvasFixture();
  KR_GUI_Canvas* Canvas() { return m_pcCanvas; }
  wxDiagram* Diagram() { return &m_cDiagram; }
  KR_MDI_View* View() { return &m_cView; }
  // Whether the shape is in the diagram's list.
  bool Holds(wxShape* p_pcShape);

 private:
  wxFrame* m_pcFrame;
  KR_MDI_View m_cView;
  wxDiagram m_cDiagram;
  KR_GUI_Canvas* m_pcCanvas;
};

// Resets the core registry before and after each test, so that tests do not share state.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { delete KR_Core::Instance(); }
  void TearDown() override { delete KR_Core::Instance(); }
};

// A graph of the test net class whose top-level net is 1.
class NetTest : public CoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  KR_DS_Node* NewPlace(const wxString& p_sName, unsigned p_nNet = 1, double p_nX = 0,
                       double p_nY = 0);
  KR_DS_Node* NewNode(const wxString& p_sClass, const wxString& p_sName, unsigned p_nNet = 1,
                      double p_nX = 0, double p_nY = 0);
  // An edge of class "Edge" between the first graphics of the nodes in the net.
  KR_DS_Edge* Connect(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, unsigned p_nNet = 1);
  KR_Graphic* GraphicIn(KR_Data* p_pcElement, unsigned p_nNet) {
    return p_pcElement->GetGraphicInSubnet(p_nNet);
  }
  size_t Count(const wxString& p_sClass);

  TestNetclass* m_pcNetclass = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
};

wxString ValueOf(KR_Data* p_pcElement, const wxString& p_sAttribute);

}  // namespace ds_test
