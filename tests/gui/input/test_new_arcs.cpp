// An arc drawn as the user draws it: a place and a transition made with their keys and a click
// each, then the arc's key and a drag from the place onto the transition. Its labels start
// beside its middle, as those of an arc read from a file do.
#include <cmath>

#include "InputFixture.h"
#include "RealInput.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

class NewArcTest : public InputTest {};

TEST_F(NewArcTest, TheLabelsOfADrawnArcStartBesideItsMiddle) {
  OpenOnScreen("producer_consumer.pn");
  const wxPoint l_cPlace = EmptySpot(0.15, 0.75), l_cTransition = EmptySpot(0.45, 0.75);
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
  korvel_test::TypeKey('p');
  korvel_test::ClickAt(m_pcCanvas, l_cPlace);
  korvel_test::TypeKey('t');
  korvel_test::ClickAt(m_pcCanvas, l_cTransition);
  KR_DS_Edgeclass* l_pcArcs = m_pcGraph->GetEdgeclass(wxT("Edge"));
  ASSERT_NE(l_pcArcs, nullptr);
  const wxString l_sKey = l_pcArcs->GetShortcut();
  ASSERT_EQ(l_sKey.length(), 1u);
  const size_t l_nBefore = l_pcArcs->GetElements()->size();
  korvel_test::TypeKey(int(wxToupper(l_sKey[0].GetValue())));
  korvel_test::DragAt(m_pcCanvas, l_cPlace, l_cTransition);
  ASSERT_EQ(l_pcArcs->GetElements()->size(), l_nBefore + 1);
  KR_Graphic* l_pcArc = l_pcArcs->GetElements()->back()->GetGraphics()->front();
  const wxRealPoint l_cFrom = m_pcCanvas->DeviceToLogical(l_cPlace), l_cTo = m_pcCanvas->DeviceToLogical(l_cTransition);
  const wxRealPoint l_cMiddle((l_cFrom.x + l_cTo.x) / 2, (l_cFrom.y + l_cTo.y) / 2);
  ASSERT_FALSE(l_pcArc->GetGraphicChildren()->empty());
  for (KR_Graphic* l_pcLabel : *l_pcArc->GetGraphicChildren()) {
    EXPECT_LT(std::fabs(l_pcLabel->GetPosX() - l_cMiddle.x), 60.0) << l_pcLabel->GetPosX() << " " << l_cMiddle.x;
    EXPECT_LT(std::fabs(l_pcLabel->GetPosY() - l_cMiddle.y), 60.0) << l_pcLabel->GetPosY() << " " << l_cMiddle.y;
  }
}

}  // namespace
