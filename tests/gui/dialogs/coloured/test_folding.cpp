// The Folding commands of coloured nets as the user reaches them through the Extras menu:
// master nets from a T-invariant file, twin nets with their exchange machinery folded into a
// coarse place, colourising a selection, and their two settings dialogs.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/listctrl.h>
#include <wx/sstream.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TimerTick.h"
#include "ViewFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenMasterNet.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ChooseMasterNet.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/coloured/KR_DLG_TwinNetSetting.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "test_widgets_table_support.h"

namespace {

using Strings = std::vector<std::string>;

// Puts the picture in the directory the tests run from, so "twin-net-settings" becomes
// folding-twin-net-settings.png there. A later run with the same name gets the same path.
std::string Picture(const std::string& p_sName) {
  return (std::filesystem::current_path() / ("folding-" + p_sName + ".png")).string();
}

// Common ground of the folding tests. A test first makes its net with NewNet or PQT, or loads one
// with Open, queues the answers for the dialogs to come, and only then chooses the menu entry.
// Afterwards it compares the net with expected text, which the static helpers below build from
// tables, attributes and graphics.
class Folding : public ViewTest {
 protected:
  // A new, empty net of the class in its window.
  void NewNet(const std::string& p_sNetclass) {
    ASSERT_TRUE(Start({}));
    Settle();
    // The class choice and its OK are queued before CreateDocument, because the dialog opens
    // inside that call and has to find its answers waiting.
    korvel_test::PushChoiceAnswer(p_sNetclass);
    korvel_test::PushDialogAnswer(wxID_OK);
    m_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    ASSERT_NE(m_pcDoc, nullptr);
    m_pcGraph = m_pcDoc->GetGraph();
    m_pcView = ViewOf(m_pcDoc);
    ASSERT_NE(m_pcView, nullptr);
    m_pcCanvas = m_pcView->GetCanvas();
    Settle();
    // Drops the record of the dialog that chose the net class. Tests compare the whole list from
    // Messages(), so a leftover entry would show up there as an extra line.
    korvel_test::TakeShownDialogs();
  }
  // The net p, q, t of the twin-net examples: p (100, 100) -> t (200, 200) -> q (300, 100).
  void PQT(const std::string& p_sNetclass) {
    // The order of creation matters here. Elements are listed in that order, and the run numbers
    // its exchange transitions by the places, so p leads to ExT0 and q to ExT1.
    NewNet(p_sNetclass);
    m_pcP = Node(wxT("Place"), wxT("p"), 100, 100);
    m_pcQ = Node(wxT("Place"), wxT("q"), 300, 100);
    m_pcT = Node(wxT("Transition"), wxT("t"), 200, 200);
    m_pcPT = Arc(wxT("Edge"), m_pcP, m_pcT, wxT("dot"));
    m_pcTQ = Arc(wxT("Edge"), m_pcT, m_pcQ, wxT("dot"));
    // Drawing the net is not what is tested: with the flag cleared, IsModified() afterwards tells
    // only whether the command changed something.
    m_pcDoc->Modify(false);
  }
  // Makes a node in net 1, the top-level net, names it and draws it centred on the given point.
  // The node is held in the element list of its class, so the returned pointer is for looking at
  // and not for deleting.
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName, double p_nX, double p_nY) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    EXPECT_NE(nullptr, l_pcNode);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
    l_pcNode->ShowOnCanvas(m_pcCanvas, true, p_nX, p_nY, 0);
    return l_pcNode;
  }
  // Joins the first graphics of the two nodes. For nodes fresh from Node() that is their one
  // graphic in the top-level net, so Arc is meant for use before a run adds copies in a subnet.
  KR_DS_Edge* Arc(const wxString& p_sClass, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sText) {
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, p_pcFrom->GetGraphics()->front(),
                                                                        p_pcTo->GetGraphics()->front());
    EXPECT_NE(nullptr, l_pcEdge);
    // Row 0, column 1 holds the inscription. Inscription() reads the same cell, so the two have to
    // change together.
    Table(l_pcEdge, wxT("ExpressionList"))->SetCell(0, 1, p_sText);
    l_pcEdge->ShowOnCanvas(m_pcCanvas, true, -1, -1, 0);
    return l_pcEdge;
  }
  // Gives null both when the element has no such attribute and when the attribute is not a table,
  // since the cast of a null pointer is null again. Rows() relies on this.
  static KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxString& p_sName) {
    return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName));
  }
  // Writes a table as one line, with "|" between cells and " / " between rows. Empty cells keep
  // their separators: a colour set row of five cells with the last two empty reads
  // "CS|enum|a-b||". A table without rows gives an empty string, which differs from "no table" for
  // a missing one.
  static std::string Rows(KR_Data* p_pcElement, const wxString& p_sName) {
    KR_DS_ColListAttribute* l_pcTable = Table(p_pcElement, p_sName);
    if (!l_pcTable) return "no table";
    std::string l_s;
    for (unsigned r = 0; r < l_pcTable->GetRowCount(); ++r) {
      l_s += r ? " / " : "";
      for (unsigned c = 0; c < l_pcTable->GetColCount(); ++c) l_s += (c ? "|" : "") + l_pcTable->GetCell(r, c).utf8_string();
    }
    return l_s;
  }
  // Joins the basic colour sets and the variables of the net as "sets ; variables", each taken
  // from the first element of its metadata class. One string thus shows a lost, added or reordered
  // declaration. The net class must offer both metadata classes with an element in each.
  std::string Declarations() {
    return Rows(m_pcGraph->GetMetadataclass(wxT("Basic Colorset Class"))->GetElements()->front(), wxT("ColorsetList")) +
           " ; " + Rows(m_pcGraph->GetMetadataclass(wxT("Variable Class"))->GetElements()->front(), wxT("VariableList"));
  }
  static std::string Value(KR_Data* p_pcElement, const wxString& p_sName) {
    return p_pcElement->GetAttribute(p_sName)->GetValueString().utf8_string();
  }
  static std::string Inscription(KR_DS_Edge* p_pcEdge) { return Table(p_pcEdge, wxT("ExpressionList"))->GetCell(0, 1).utf8_string(); }
  // Returns the first node of that name in creation order, or null if there is none. With two
  // nodes of one name the later one is not reachable this way.
  KR_DS_Node* Named(const wxString& p_sClass, const wxString& p_sName) {
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(p_sClass)->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sName) return l_pcNode;
    return nullptr;
  }
  // "(x,y)@net" of every graphic of the element.
  static Strings Places(KR_Data* p_pcElement) {
    // Coordinates are cut to whole numbers. The graphics come in the order of the element's list,
    // so a logical place shows its drawn position first and then the copies the run added.
    Strings l_v;
    // A lookup by Named() that found nothing ends as a readable mismatch in the comparison instead
    // of a null access.
    if (!p_pcElement) return {"missing"};
    for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
      l_v.push_back("(" + std::to_string(int(l_pcGraphic->GetPosX())) + "," + std::to_string(int(l_pcGraphic->GetPosY())) +
                    ")@" + std::to_string(l_pcGraphic->GetNetnumber()));
    return l_v;
  }
  // "source->target:inscription" of every edge of the class.
  Strings Edges(const wxString& p_sClass) {
    // The order of the class's element list is kept, so an expected list fixes the order in which
    // the run makes its arcs as well as the arcs themselves.
    Strings l_v;
    for (KR_DS_Edge* l_pcEdge : *m_pcGraph->GetEdgeclass(p_sClass)->GetElements())
      l_v.push_back(Value(l_pcEdge->GetSource(), wxT("Name")) + "->" + Value(l_pcEdge->GetTarget(), wxT("Name")) + ":" +
                    Inscription(l_pcEdge));
    return l_v;
  }
  Strings Names(const wxString& p_sClass) {
    Strings l_v;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(p_sClass)->GetElements()) l_v.push_back(Value(l_pcNode, wxT("Name")));
    return l_v;
  }
  // The net as the native file would hold it.
  std::string Dump() {
    // Writes into a string in memory, so two dumps taken before and after a command can be
    // compared as a whole. This covers attributes and graphics that no single expectation looks
    // at.
    wxStringOutputStream l_cOut;
    KR_XmlWriter l_cWriter;
    l_cWriter.Write(m_pcGraph, l_cOut);
    return l_cOut.GetString().utf8_string();
  }
  wxFrame* Frame() { return m_pcView->GetChildframe(); }
  // An upright rectangle in canvas coordinates, with x1 <= x2 and y1 <= y2.
  struct Area {
    double x1, y1, x2, y2;
    // The comparisons are strict, so rectangles that only share a border do not meet: one ending
    // at x = 50 and one starting at x = 50 are apart.
    bool Meets(const Area& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
  };
  // What the shapes of the elements cover in the top-level net: their own shapes (arcs
  // passed over) and every shown label.
  static std::vector<Area> Covered(const std::vector<KR_Data*>& p_vElements) {
    std::vector<Area> l_v;
    // Adds a graphic only if it lies in net 1, is shown and has a primitive. Whatever stands
    // inside a coarse node has its own coordinates and could not collide with the top-level
    // drawing.
    auto l_fAdd = [&l_v](KR_Graphic* p_pcGraphic) {
      if (p_pcGraphic->GetNetnumber() != 1 || !p_pcGraphic->GetShow() || !p_pcGraphic->GetPrimitive()) return;
      double w = 0, h = 0;
      p_pcGraphic->GetPrimitive()->GetBoundingBoxMax(&w, &h);
      const double x = p_pcGraphic->GetPrimitive()->GetX(), y = p_pcGraphic->GetPrimitive()->GetY();
      // The primitive's position is its centre, so half the size goes to each side: a shape 20 by
      // 20 at (100, 200) covers 90 to 110 across and 190 to 210 down.
      l_v.push_back({x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    };
    for (KR_Data* l_pcElement : p_vElements) {
      // The box round a slanting arc covers far more than its line: that of p -> t would take the
      // whole square from (100, 100) to (200, 200). Arcs therefore count by their labels alone,
      // which the attribute loop below still adds.
      if (l_pcElement->GetElementType() != KR_ELEMENT_EDGE)
        for (KR_Graphic* l_pcGraphic : *l_pcElement->GetGraphics()) l_fAdd(l_pcGraphic);
      for (KR_DS_Attribute* l_pcAttribute : *l_pcElement->GetAttributes())
        for (KR_Graphic* l_pcGraphic : *l_pcAttribute->GetGraphics()) l_fAdd(l_pcGraphic);
    }
    return l_v;
  }
  // Collects nodes, edges and metadata in one list of plain pointers. Taken before a run, it
  // serves ExpectNewNodesApart to tell old elements from new ones, which works by identity and so
  // needs the old elements to stay alive through the run.
  std::vector<KR_Data*> Elements() {
    std::vector<KR_Data*> l_v;
    for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) l_v.insert(l_v.end(), l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
    for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) l_v.insert(l_v.end(), l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
    for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses()) l_v.insert(l_v.end(), l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
    return l_v;
  }
  // Nothing the run drew in the top-level net touches what was drawn there before it.
  void ExpectNewNodesApart(const std::vector<KR_Data*>& p_vBefore) {
    // New means absent from the earlier list. Edges are left out here, so the labels of new arcs
    // are not checked, and new elements are compared with the old drawing but not with one
    // another.
    std::vector<KR_Data*> l_vNew;
    for (KR_Data* l_pcElement : Elements())
      if (l_pcElement->GetElementType() != KR_ELEMENT_EDGE &&
          std::find(p_vBefore.begin(), p_vBefore.end(), l_pcElement) == p_vBefore.end())
        l_vNew.push_back(l_pcElement);
    // The old elements are measured now, after the run, so a label whose text the run changed
    // counts with its present size.
    const std::vector<Area> l_vOld = Covered(p_vBefore);
    for (KR_Data* l_pcNew : l_vNew)
      for (const Area& l_rNew : Covered({l_pcNew}))
        for (const Area& l_rOld : l_vOld)
          EXPECT_FALSE(l_rNew.Meets(l_rOld)) << Value(l_pcNew, wxT("Name")) << " at " << l_rNew.x1 << "," << l_rNew.y1
                                             << " meets " << l_rOld.x1 << "," << l_rOld.y1 << "-" << l_rOld.x2 << "," << l_rOld.y2;
  }
  // The settings dialog of the command gets the action, then is answered with OK unless the
  // action closed it.
  void Settings(const std::function<void(wxDialog*)>& p_fAction) {
    // The action is captured by value because it runs only when the command opens its dialog, long
    // after this method has returned. For the same reason Settings() has to be called before the
    // menu entry is chosen.
    korvel_test::PushDialogAction([p_fAction](wxDialog* p_pcDialog) {
      p_fAction(p_pcDialog);
      // A dialog that the action has already ended is no longer modal, and a second press would
      // try to end it again.
      if (p_pcDialog->IsModal()) widgets_test::Press(p_pcDialog, wxID_OK);
    });
  }

  // Set by PQT alone. In tests that use only NewNet or Open these stay null.
  KR_DS_Node *m_pcP = nullptr, *m_pcQ = nullptr, *m_pcT = nullptr;
  KR_DS_Edge *m_pcPT = nullptr, *m_pcTQ = nullptr;
};

}  // namespace

// The net is empty here, so the entries depend on the net class and not on what is drawn. Unfit
// nets are turned away by the commands themselves, as the tests further down show.
TEST_F(Folding, EntriesAreEnabledWhereTheNetClassOffersThem) {
  NewNet("Colored Stochastic Petri Net");
  for (int l_nId : {KR_ID_MASTER_NETS, KR_ID_TWIN_NETS, KR_ID_COLORIZE}) {
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(Frame(), l_nId);
    ASSERT_NE(nullptr, l_pcItem) << l_nId;
    EXPECT_TRUE(l_pcItem->IsEnabled()) << l_nId;
  }
  EXPECT_EQ("Colored Stochastic Petri Net", m_pcGraph->GetName().utf8_string());
}

// p, q and t with the settings the dialog proposes: declarations Dot and CS with x; every arc
// at t reads x; p and q logical with copies under the net, their exchange transitions, the
// fusion place and the schedule, the machinery folded into "Exchange", and the parameter k.
TEST_F(Folding, TwinNetOnPQTHasItsNamesCountsInscriptionsAndPositions) {
  PQT("Colored Stochastic Petri Net");
  // Has to be taken before the command, as ExpectNewNodesApart treats everything outside this list
  // as drawn by the run.
  const std::vector<KR_Data*> l_vBefore = Elements();
  korvel_test::LogCapture l_cLog;
  Settings([](wxDialog* p_pcDialog) { EXPECT_EQ("Settings for generating twin nets", p_pcDialog->GetTitle().utf8_string()); });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  Settle();
  // Messages() writes each dialog as "title: text". The settings dialog has a title and no
  // message, hence the bare colon, and a list of one entry also proves that no error box followed.
  EXPECT_EQ((Strings{"Settings for generating twin nets: "}), widgets_test::Messages());
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_TRUE(l_cLog.Contains("A Twin net has been generated.\n"));

  // Dot stays declared beside CS because the fusion place and the arcs at it still use it. The
  // variable x ranges over CS.
  EXPECT_EQ("Dot|dot|dot|| / CS|enum|a-b|| ; x|CS|", Declarations());
  EXPECT_EQ((Strings{"p", "q", "Fusion"}), Names(wxT("Place")));
  EXPECT_EQ((Strings{"t", "ExT0", "ExT1"}), Names(wxT("Transition")));
  EXPECT_EQ((Strings{"Schedule"}), Names(wxT("Scheduled Transition")));
  EXPECT_EQ((Strings{"Exchange"}), Names(wxT("Coarse Place")));
  EXPECT_EQ((Strings{"k"}), Names(wxT("Parameter")));
  // The two drawn arcs keep their place in the list and only change their inscription from dot to
  // x. Each exchange transition then takes x from its place and gives +x back to it, and the
  // schedule feeds the fusion place.
  EXPECT_EQ((Strings{"p->t:x", "t->q:x", "p->ExT0:x", "ExT0->p:+x", "q->ExT1:x", "ExT1->q:+x", "Schedule->Fusion:dot"}),
            Edges(wxT("Edge")));
  // One read arc for each exchange transition: they test the token on Fusion and do not consume
  // it, so a single token can enable both.
  EXPECT_EQ((Strings{"Fusion->ExT0:dot", "Fusion->ExT1:dot"}), Edges(wxT("Read Edge")));
  for (KR_DS_Node* l_pcPlace : {m_pcP, m_pcQ}) {
    EXPECT_EQ("1", Value(l_pcPlace, wxT("Logic")));
    EXPECT_EQ("CS", Value(l_pcPlace, wxT("Colorset")));
    // The marking table is still there but without rows. Had it gone missing, Rows() would give
    // "no table" and the check would fail.
    EXPECT_EQ("", Rows(l_pcPlace, wxT("MarkingList")));
  }
  KR_DS_Node* l_pcFusion = Named(wxT("Place"), wxT("Fusion"));
  ASSERT_NE(nullptr, l_pcFusion);
  EXPECT_EQ("Dot", Value(l_pcFusion, wxT("Colorset")));
  EXPECT_EQ("1", Value(l_pcFusion, wxT("Logic")));
  // The first cell is the predicate and the second the rate. The k in it is the parameter the run
  // makes, so the two names have to agree.
  for (const wxChar* l_pchName : {wxT("ExT0"), wxT("ExT1")})
    EXPECT_EQ("true|MassAction(k)", Rows(Named(wxT("Transition"), l_pchName), wxT("FunctionList"))) << l_pchName;
  EXPECT_EQ("1", Table(Named(wxT("Parameter"), wxT("k")), wxT("ParameterList"))->GetCell(0, 1).utf8_string());

  // Where everything stands: copies 100 below the lowest place, each exchange transition 100
  // below its copy and a fusion graphic 100 below that, all inside the coarse place's subnet.
  KR_DS_Node* l_pcCoarse = Named(wxT("Coarse Place"), wxT("Exchange"));
  ASSERT_NE(nullptr, l_pcCoarse);
  ASSERT_NE(nullptr, l_pcCoarse->GetCoarse());
  // The number of the new subnet is given out by the program, so it is read from the coarse place
  // and put into the expected positions instead of being written as a constant.
  const std::string l_sIn = std::to_string(l_pcCoarse->GetCoarse()->GetNetnumber());
  // The schedule, the fusion graphic it feeds, the coarse place and the parameter stand in one
  // row below the net, clear of it.
  KR_Graphic* l_pcRow = l_pcCoarse->GetGraphics()->front();
  // The height of the row depends on how far the drawn shapes and labels reach down, which varies
  // with the font. It is taken from the coarse place, and the other members of the row are then
  // held to the same value.
  const std::string l_sRow = std::to_string(int(l_pcRow->GetPosY()));
  // 200 is the height of t, the lowest node drawn, so the row must lie beneath it.
  EXPECT_GT(l_pcRow->GetPosY(), 200);
  // Along the row the steps are 150: Schedule at 150, the fusion graphic at 300, the coarse place
  // at 450 and the parameter at 600.
  EXPECT_EQ((Strings{"(450," + l_sRow + ")@1"}), Places(l_pcCoarse));
  // Both places are at height 100, so the copies stand at 200, the exchange transitions at 300 and
  // the fusion graphics at 400. The x of the drawn place is kept all the way down: 100 for p and
  // 300 for q.
  EXPECT_EQ((Strings{"(100,100)@1", "(100,200)@" + l_sIn}), Places(m_pcP));
  EXPECT_EQ((Strings{"(300,100)@1", "(300,200)@" + l_sIn}), Places(m_pcQ));
  EXPECT_EQ((Strings{"(100,300)@" + l_sIn}), Places(Named(wxT("Transition"), wxT("ExT0"))));
  EXPECT_EQ((Strings{"(300,300)@" + l_sIn}), Places(Named(wxT("Transition"), wxT("ExT1"))));
  // Fusion is one place with three graphics: one under each exchange transition inside the subnet,
  // and one in the top-level row where the arc from Schedule ends.
  EXPECT_EQ((Strings{"(100,400)@" + l_sIn, "(300,400)@" + l_sIn, "(300," + l_sRow + ")@1"}), Places(l_pcFusion));
  EXPECT_EQ((Strings{"(150," + l_sRow + ")@1"}), Places(Named(wxT("Scheduled Transition"), wxT("Schedule"))));
  EXPECT_EQ((Strings{"(600," + l_sRow + ")@1"}), Places(Named(wxT("Parameter"), wxT("k"))));
  ExpectNewNodesApart(l_vBefore);
  // The read arcs are drawn wholly inside the coarse place, because each joins a fusion graphic
  // there to its exchange transition.
  for (KR_DS_Edge* l_pcEdge : *m_pcGraph->GetEdgeclass(wxT("Read Edge"))->GetElements())
    EXPECT_EQ(l_sIn, std::to_string(l_pcEdge->GetGraphics()->front()->GetNetnumber()));
}

// Side conditions on: each transition gets its place ExP0, ExP1 ... read with x, below it, but
// further down where another node stands there already; the exchange transitions of the side
// conditions follow those of the places, and nothing new touches what was drawn.
TEST_F(Folding, SideConditionsStandBelowTheirTransitionsWhereNothingElseIs) {
  PQT("Colored Stochastic Petri Net");
  // Stands exactly 100 below t at (200, 200), the spot that ExP0 would otherwise get.
  KR_DS_Node* l_pcUnder = Node(wxT("Place"), wxT("r"), 200, 300);
  Arc(wxT("Edge"), m_pcT, l_pcUnder, wxT("dot"));
  m_pcDoc->Modify(false);
  const std::vector<KR_Data*> l_vBefore = Elements();
  Settings([](wxDialog* p_pcDialog) {
    dynamic_cast<KR_DLG_TwinNetSetting*>(p_pcDialog)->GetSideConditionsBox()->SetValue(true);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  Settle();
  EXPECT_EQ((Strings{"p", "q", "r", "ExP0", "Fusion"}), Names(wxT("Place")));
  // Three drawn places take ExT0 to ExT2, and the one side condition ExP0 takes ExT3.
  EXPECT_EQ((Strings{"t", "ExT0", "ExT1", "ExT2", "ExT3"}), Names(wxT("Transition")));
  KR_DS_Node* l_pcSide = Named(wxT("Place"), wxT("ExP0"));
  ASSERT_NE(nullptr, l_pcSide);
  // ExP0 has an exchange transition too and so more than one graphic; the one in net 1 is the one
  // that has to avoid r.
  KR_Graphic* l_pcSideGraphic = l_pcSide->GetGraphicInSubnet(1);
  ASSERT_NE(nullptr, l_pcSideGraphic);
  EXPECT_EQ(200, int(l_pcSideGraphic->GetPosX()));
  // The column of t is kept and only the height gives way, so the place ends somewhere below r.
  // How far below depends on the sizes of shapes and labels, so only the direction is fixed.
  EXPECT_GT(l_pcSideGraphic->GetPosY(), 300);
  const Strings l_vRead = Edges(wxT("Read Edge"));
  ASSERT_FALSE(l_vRead.empty());
  // The read arcs of side conditions are made before those of the fusion place, which puts this
  // one at the front of the list.
  EXPECT_EQ("ExP0->t:x", l_vRead.front());
  ExpectNewNodesApart(l_vBefore);
  korvel_test::TakeShownDialogs();
}

// Every name the run would give is looked at first: a clash changes nothing.
TEST_F(Folding, TwinNetsRefuseTakenNamesAndUnfitNetsBeforeAnyChange) {
  PQT("Colored Stochastic Petri Net");
  // ExP0 is the name the first side condition would get from the proposed prefix "ExP" and the
  // number 0. It clashes only because the box for side conditions is ticked below.
  Node(wxT("Place"), wxT("ExP0"), 500, 100);
  m_pcDoc->Modify(false);
  const std::string l_sBefore = Declarations();
  Settings([](wxDialog* p_pcDialog) {
    dynamic_cast<KR_DLG_TwinNetSetting*>(p_pcDialog)->GetSideConditionsBox()->SetValue(true);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  EXPECT_EQ((Strings{"Settings for generating twin nets: ",
                     "Generate twin nets: The name \"ExP0\" is taken already, in the net or by another new element. "
                     "Please choose other names; the net is unchanged."}),
            widgets_test::Messages());
  EXPECT_EQ(l_sBefore, Declarations());
  EXPECT_EQ((Strings{"p", "q", "ExP0"}), Names(wxT("Place")));
  EXPECT_EQ((Strings{"t"}), Names(wxT("Transition")));
  EXPECT_EQ((Strings{"p->t:dot", "t->q:dot"}), Edges(wxT("Edge")));
  EXPECT_FALSE(m_pcDoc->IsModified());

  // The parameter's name may not be a place's either: rate functions name both.
  Settings([](wxDialog* p_pcDialog) {
    // The side conditions are off again in this new dialog, so the place ExP0 no longer stands in
    // the way and the parameter's name is the sole clash.
    dynamic_cast<KR_DLG_TwinNetSetting*>(p_pcDialog)->GetField(KR_DLG_TwinNetSetting::ID_PARAMETER)->SetValue(wxT("q"));
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  const Strings l_vMessages = widgets_test::Messages();
  // Messages() handed out and cleared the earlier entries, so two remain: the settings dialog at
  // index 0 and the refusal at index 1.
  ASSERT_EQ(2u, l_vMessages.size());
  EXPECT_NE(std::string::npos, l_vMessages[1].find("\"q\" is taken"));
  EXPECT_FALSE(m_pcDoc->IsModified());

  // Places of one name are refused before the dialog.
  KR_DS_Node* l_pcTwin = Node(wxT("Place"), wxT("p"), 700, 100);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  EXPECT_EQ((Strings{"Notification: Two places with empty or identical names are not allowed!"}), widgets_test::Messages());
  // With p, q, ExP0 and r the place names are distinct again, so the next run gets past the name
  // check and as far as its settings.
  l_pcTwin->GetAttribute(wxT("Name"))->SetValueString(wxT("r"), true);

  // Cancel in the settings changes nothing.
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  EXPECT_EQ(l_sBefore, Declarations());
  EXPECT_FALSE(m_pcDoc->IsModified());
  korvel_test::TakeShownDialogs();
}

// An attribute that the run writes, missing on an element it changes or on the prototype of the
// elements it makes: refused before anything changes, with a message naming what is missing.
TEST_F(Folding, ATwinNetRunThatMeetsAMissingAttributeChangesNothing) {
  PQT("Colored Stochastic Petri Net");
  // One attribute to take away, the element or prototype that loses it, and the part of the
  // refusal that names both.
  struct Case {
    KR_Data* m_pcElement;
    const wxChar* m_pchAttribute;
    const char* m_pchMessage;
  };
  // The table is filled after PQT because it copies the pointers of the drawn elements. The last
  // two rows use the prototype of a class: new elements are made after it, so a gap there would
  // only come to light halfway through the run.
  const Case l_aCases[] = {
      {m_pcQ, wxT("MarkingList"), "Place \"q\" has no \"MarkingList\""},
      {m_pcQ, wxT("Logic"), "Place \"q\" has no \"Logic\""},
      {m_pcTQ, wxT("ExpressionList"), "Edge from \"t\" to \"q\" has no \"ExpressionList\""},
      {m_pcGraph->GetNodeclass(wxT("Transition"))->GetPrototype(), wxT("FunctionList"),
       "A new Transition has no \"FunctionList\""},
      {m_pcGraph->GetNodeclass(wxT("Parameter"))->GetPrototype(), wxT("ParameterList"),
       "A new Parameter has no \"ParameterList\""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchMessage);
    KR_DS_Attribute* l_pcAttribute = l_rCase.m_pcElement->GetAttribute(l_rCase.m_pchAttribute);
    ASSERT_NE(nullptr, l_pcAttribute);
    // The removed attribute is handed back and not destroyed. The pointer is kept and put back at
    // the end of the round.
    ASSERT_EQ(l_pcAttribute, l_rCase.m_pcElement->RemoveAttribute(l_pcAttribute));
    // Taken after the removal, so the comparison below shows only what the command did and not the
    // missing attribute itself.
    const std::string l_sBefore = Dump();
    korvel_test::LogCapture l_cLog;
    // Should the run reach its settings, they are confirmed as proposed; the message box that
    // refuses the run instead is answered with OK.
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
      if (dynamic_cast<KR_DLG_TwinNetSetting*>(p_pcDialog))
        widgets_test::Press(p_pcDialog, wxID_OK);
      else
        korvel_test::AnswerMessageDialog(p_pcDialog, wxID_OK);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
    Settle();
    EXPECT_EQ((Strings{std::string("Generate twin nets: ") + l_rCase.m_pchMessage +
                       ", which the twin net needs. The net is unchanged."}),
              widgets_test::Messages());
    // Compared as a plain truth value, because EXPECT_EQ would print both complete net files on a
    // failure.
    EXPECT_TRUE(l_sBefore == Dump()) << "the net changed";
    EXPECT_FALSE(m_pcDoc->IsModified());
    EXPECT_FALSE(l_cLog.Contains("A Twin net has been generated."));
    // Makes the net whole again, so the next case lacks one attribute and not two. Without this
    // the run would name the earlier gap first and the expected message would not fit.
    l_rCase.m_pcElement->AddAttribute(l_pcAttribute);
    korvel_test::TakeShownDialogs();
  }
}

// A net that is coloured already, as the user has it (transitions of three kinds, compound and
// alias colour sets, a function, guards and predicates over its variables, a description drawn
// at the top): before OK the settings say what the run replaces and that it can not be undone,
// Cancel keeps the net, and OK then does what the settings said. The twin net passes Check Net,
// its coloured token game fires, and its new nodes stand clear of what was drawn before.
TEST_F(Folding, TwinNetSettingsSayWhatTheRunReplacesInAColouredNet) {
  Open("print_shop.colspn");
  Settle();
  korvel_test::TakeShownDialogs();
  const std::string l_sBefore = Dump();
  // Makes sure the net does not already have the declarations that the run produces; otherwise
  // finding them later would prove nothing.
  ASSERT_NE("Dot|dot|dot|| / CS|enum|a-b|| ; x|CS|", Declarations());
  std::string l_sNote;
  // Capturing by reference is fine here: the action runs inside the ChooseMenuEntry call below,
  // while l_sNote still exists.
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    ASSERT_NE(nullptr, dynamic_cast<KR_DLG_TwinNetSetting*>(p_pcDialog));
    // Every text the dialog shows, its wrapping undone.
    for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
      if (auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild))
        if (l_pcText->IsShown()) l_sNote += l_pcText->GetLabel().utf8_string() + " ";
    // A phrase may be broken over two lines in the dialog, as "can not" and "be undone". With the
    // breaks turned into spaces the searches below find it in one piece.
    std::replace(l_sNote.begin(), l_sNote.end(), '\n', ' ');
    widgets_test::Press(p_pcDialog, wxID_CANCEL);
    // Ends the dialog if the press has left it open, since the menu command would otherwise not
    // return.
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  Settle();
  for (const char* l_pchReplaced : {"can not be undone", "compound and alias color sets", "functions", "variables",
                                    "initial marking", "inscription", "logical", "guard", "one rate"})
    EXPECT_NE(std::string::npos, l_sNote.find(l_pchReplaced)) << l_pchReplaced << " in: " << l_sNote;
  EXPECT_TRUE(l_sBefore == Dump()) << "the net changed";
  EXPECT_FALSE(m_pcDoc->IsModified());

  // Gathered before the run on purpose. The run adds its exchange transitions to the class
  // Transition, and their arcs with "+x" and "dot" would fail the check that every arc reads x.
  std::vector<KR_DS_Node*> l_vTransitions;
  for (const wxChar* l_pchClass : {wxT("Transition"), wxT("Immediate Transition"), wxT("Deterministic Transition")})
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(l_pchClass)->GetElements()) l_vTransitions.push_back(l_pcNode);
  ASSERT_EQ(4u, l_vTransitions.size());
  const std::vector<KR_Data*> l_vBefore = Elements();
  // An empty action: the dialog is confirmed just as it proposes itself.
  Settings([](wxDialog*) {});
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  Settle();
  EXPECT_EQ("Dot|dot|dot|| / CS|enum|a-b|| ; x|CS|", Declarations());
  // The run empties these tables and leaves the attributes in place, so the result is an empty
  // string and not "no table".
  EXPECT_EQ("", Rows(m_pcGraph->GetMetadataclass(wxT("Structured Colorset Class"))->GetElements()->front(), wxT("StructuredColorsetList")));
  EXPECT_EQ("", Rows(m_pcGraph->GetMetadataclass(wxT("Alias Colorset Class"))->GetElements()->front(), wxT("AliasColorsetList")));
  EXPECT_EQ("", Rows(m_pcGraph->GetMetadataclass(wxT("Function Class"))->GetElements()->front(), wxT("FunctionList")));
  for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    const std::string l_sName = Value(l_pcPlace, wxT("Name"));
    // The fusion place is made by the run and carries Dot, so the rules for the places drawn
    // before do not fit it.
    if (l_sName == "Fusion") continue;
    EXPECT_EQ("", Rows(l_pcPlace, wxT("MarkingList"))) << l_sName;
    EXPECT_EQ("CS", Value(l_pcPlace, wxT("Colorset"))) << l_sName;
    EXPECT_EQ("1", Value(l_pcPlace, wxT("Logic"))) << l_sName;
  }
  // Every arc at every kind of transition, in and out, reads the variable; guards are gone and
  // each transition keeps the rate of its first predicate for every binding.
  for (KR_DS_Node* l_pcTransition : l_vTransitions) {
    const std::string l_sName = Value(l_pcTransition, wxT("Name"));
    for (KR_EdgeList* l_plEdges : {l_pcTransition->GetSourceEdges(), l_pcTransition->GetTargetEdges()})
      for (KR_DS_Edge* l_pcEdge : *l_plEdges) EXPECT_EQ("x", Inscription(l_pcEdge)) << l_sName;
    // The guard row itself remains with its label "Main"; only the cell with the condition is
    // blank.
    EXPECT_EQ("Main|", Rows(l_pcTransition, wxT("GuardList"))) << l_sName;
  }
  // Pairs each transition with the table that holds its rate: "repair" has its value in DelayList,
  // the other three in FunctionList. Afterwards a single row with the predicate "true" is left in
  // each, so the rate holds for all colours alike.
  const std::map<std::string, std::pair<const wxChar*, std::string>> l_mRates = {
      {"arrive", {wxT("FunctionList"), "true|MassAction(lambda)"}},
      {"finish", {wxT("FunctionList"), "true|MassAction(mu)"}},
      {"start", {wxT("FunctionList"), "true|2"}},
      {"repair", {wxT("DelayList"), "true|10"}}};
  for (KR_DS_Node* l_pcTransition : l_vTransitions) {
    // Uses at() so that a transition outside the map ends the test with an exception instead of
    // adding an empty entry.
    const auto& l_rRate = l_mRates.at(Value(l_pcTransition, wxT("Name")));
    EXPECT_EQ(l_rRate.second, Rows(l_pcTransition, l_rRate.first)) << Value(l_pcTransition, wxT("Name"));
  }
  EXPECT_TRUE(m_pcDoc->IsModified());
  ExpectNewNodesApart(l_vBefore);
  korvel_test::TakeShownDialogs();

  // Check Net from the menu: the twin net is sound.
  {
    korvel_test::LogCapture l_cLog;
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { widgets_test::Press(p_pcDialog, wxID_OK); });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_CHECK_NET));
    std::string l_sLog;
    // The lines are joined because the result stands among other lines, and the whole log can then
    // be printed if the search fails.
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_sLog += l_rLine.text + "\n";
    EXPECT_NE(std::string::npos, l_sLog.find(" No errors found. \n")) << l_sLog;
  }

  // The coloured token game from the menu: a click on "arrive" unfolds the net (its dialog's
  // "Start") and fires the transition with the binding chosen; a token of that colour lies on
  // "queue".
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_ANIM_MODE));
  ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
  KR_DS_Animation* l_pcGame = KR_Core::Instance()->GetCurrentAnimation();
  ASSERT_NE(nullptr, l_pcGame);
  Settle();
  std::vector<std::string> l_vGameDialogs;
  // One answer serves both dialogs by looking at their type, and it notes the order in which they
  // came.
  auto l_fAnswer = [&l_vGameDialogs](wxDialog* p_pcDialog) {
    if (auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog)) {
      l_vGameDialogs.push_back("unfolding");
      // The button's event is made by hand and sent to the button, which runs its handler at once
      // without a real mouse click.
      wxCommandEvent l_cPress(wxEVT_BUTTON, l_pcUnfolding->GetStartButton()->GetId());
      l_cPress.SetEventObject(l_pcUnfolding->GetStartButton());
      l_pcUnfolding->GetStartButton()->ProcessWindowEvent(l_cPress);
      if (l_pcUnfolding->IsModal()) l_pcUnfolding->EndModal(wxID_CANCEL);
    } else if (auto* l_pcBindings = dynamic_cast<KR_DLG_BindingSelection*>(p_pcDialog)) {
      l_vGameDialogs.push_back("binding");
      // Takes the first binding listed. Which colour that is stays open, and the check of the
      // marking at the end allows for both.
      l_pcBindings->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      widgets_test::Press(p_pcDialog, wxID_OK);
    } else {
      // An unexpected dialog is noted by its title and closed, so the test goes on and the
      // comparison of the list names the intruder.
      l_vGameDialogs.push_back(p_pcDialog->GetTitle().utf8_string());
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    }
  };
  // Each push answers one dialog, and two are expected: the unfolding and then the choice of a
  // binding.
  korvel_test::PushDialogAction(l_fAnswer);
  korvel_test::PushDialogAction(l_fAnswer);
  KR_Graphic* l_pcArrive = Named(wxT("Transition"), wxT("arrive"))->GetGraphics()->front();
  // Calls the graphic's click handler directly at the centre of the shape, so the result does not
  // depend on scrolling, zoom or the window's place on the screen.
  l_pcArrive->GetPrimitive()->GetEventHandler()->OnLeftClick(l_pcArrive->GetPosX(), l_pcArrive->GetPosY(), 0, 0);
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  // Drives the animation by hand instead of waiting for real time. The limit of 1000 ticks turns a
  // game that does not come to rest into a failure on the next line rather than a hanging test.
  for (int l_n = 0; l_n < 1000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
  ASSERT_FALSE(l_pcGame->IsTimerRunning());
  EXPECT_EQ((Strings{"unfolding", "binding"}), l_vGameDialogs);
  const std::string l_sQueue = Rows(Named(wxT("Place"), wxT("queue")), wxT("MarkingList"));
  // rfind with position 0 tests whether the text begins with the given row. "a|1" and "b|1" are
  // both right, as the binding was taken without looking at its colour.
  EXPECT_TRUE(l_sQueue.rfind("a|1", 0) == 0 || l_sQueue.rfind("b|1", 0) == 0) << l_sQueue;
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_ANIM_MODE));
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  m_pcDoc->Modify(false);
  korvel_test::TakeShownDialogs();
}

// A place and a transition are there but no arc joins them. No answer is queued, because the
// refusal must come before the settings, and the single message confirms that.
TEST_F(Folding, TwinNetsNeedAPlaceATransitionAndAnArc) {
  NewNet("Colored Stochastic Petri Net");
  Node(wxT("Place"), wxT("p"), 100, 100);
  Node(wxT("Transition"), wxT("t"), 200, 100);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_TWIN_NETS));
  EXPECT_EQ((Strings{"Generate twin nets: Please open or draw a Petri Net"}), widgets_test::Messages());
  EXPECT_EQ((Strings{"p"}), Names(wxT("Place")));
}

TEST_F(Folding, ColouriseChangesTheDeclarationsAndTheSelectedPlacesAndArcs) {
  PQT("Colored Petri Net");
  const std::string l_sMarkings = Rows(m_pcP, wxT("MarkingList"));
  // Only transitions selected: the declarations change, nothing else.
  SelectOnly({m_pcT->GetGraphics()->front()});
  // The form without the exchange machinery is expected here, since colourising makes no new
  // nodes.
  Settings([](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_TwinNetSetting*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    EXPECT_EQ("Colorizing a subnet", l_pcDialog->GetTitle().utf8_string());
    EXPECT_FALSE(l_pcDialog->IsFullForm());
  });
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_COLORIZE));
  // The declarations belong to the whole net, so they are rewritten even though the selection
  // holds no place or arc.
  EXPECT_EQ("Dot|dot|dot|| / CS|enum|a-b|| ; x|CS|", Declarations());
  EXPECT_EQ("Dot", Value(m_pcP, wxT("Colorset")));
  EXPECT_EQ("Dot", Value(m_pcQ, wxT("Colorset")));
  EXPECT_EQ(l_sMarkings, Rows(m_pcP, wxT("MarkingList")));
  // t is selected but its arcs are not, and selecting a transition does not reach out to them.
  EXPECT_EQ((Strings{"p->t:dot", "t->q:dot"}), Edges(wxT("Edge")));
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_TRUE(l_cLog.Contains("A colored net has been generated.\n"));
  korvel_test::TakeShownDialogs();

  // A place and its arc: the place gets the colour set, the arc the variable.
  SelectOnly({m_pcP->GetGraphics()->front(), m_pcT->GetGraphics()->front(), m_pcPT->GetGraphics()->front()});
  Settings([](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_TwinNetSetting*>(p_pcDialog);
    l_pcDialog->GetField(KR_DLG_TwinNetSetting::ID_COLORSET)->SetValue(wxT("Num"));
    l_pcDialog->GetTypeChoice()->SetStringSelection(wxT("int"));
    // Setting the selection from code sends no wxEVT_CHOICE, so the event is sent by hand. The
    // dialog's handler then fills in the colours "1-2" that the declaration below expects.
    wxCommandEvent l_cChoice(wxEVT_CHOICE, KR_DLG_TwinNetSetting::ID_TYPE);
    l_cChoice.SetEventObject(l_pcDialog->GetTypeChoice());
    l_pcDialog->GetTypeChoice()->ProcessWindowEvent(l_cChoice);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_COLORIZE));
  // The second run replaces the CS of the first with Num and moves x over to it, instead of adding
  // a third colour set.
  EXPECT_EQ("Dot|dot|dot|| / Num|int|1-2|| ; x|Num|", Declarations());
  EXPECT_EQ("Num", Value(m_pcP, wxT("Colorset")));
  EXPECT_EQ("Dot", Value(m_pcQ, wxT("Colorset")));
  // Only p -> t was selected, so t -> q keeps its dot although it hangs on the same transition.
  EXPECT_EQ((Strings{"p->t:x", "t->q:dot"}), Edges(wxT("Edge")));
  korvel_test::TakeShownDialogs();

  // Nothing selected: refused before the dialog.
  m_pcView->SelectAll(false);
  // The dialog queue is empty here, so the one message must be the refusal itself and the settings
  // have not been opened.
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_COLORIZE));
  EXPECT_EQ((Strings{"Colorizing a subnet: Please select a subnet"}), widgets_test::Messages());
}

TEST_F(Folding, MasterNetFromTheFileNamedInItsSettings) {
  PQT("Colored Petri Net");
  const std::string l_sFile = m_cDir.file("net.inv");
  // A file with a single invariant, which contains t once. The name of t is written through
  // TransitionKey, so the file uses the very form that the generator looks for.
  korvel_test::WriteFile(l_sFile, "transition invariants =\n\n\t1 |\t" +
                                      KR_CPN_GenMasterNet::TransitionKey(m_pcT).utf8_string() + "\t:\t1\n\n");
  // Cancel: nothing.
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_MASTER_NETS));
  EXPECT_FALSE(m_pcDoc->IsModified());
  EXPECT_EQ((Strings{"Colorizing: "}), widgets_test::Messages());

  korvel_test::LogCapture l_cLog;
  Settings([&](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ChooseMasterNet*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
    l_pcDialog->GetColorSetField()->SetValue(wxT("Sub"));
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_MASTER_NETS));
  EXPECT_EQ((Strings{"Colorizing: "}), widgets_test::Messages());
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_TRUE(l_cLog.Contains("A master net has been generated.\n"));
  // One invariant in the file means one subnet, so the colours run from 1 to 1. Unlike in the twin
  // net, Dot is not kept: no place or arc is left that uses it.
  EXPECT_EQ("Sub|int|1-1|| ; x|Sub|", Declarations());
  // t occurs in subnet 1 alone, so its guard lets x take that one value.
  EXPECT_EQ("x=1", Table(m_pcT, wxT("GuardList"))->GetCell(0, 1).utf8_string());
  EXPECT_EQ((Strings{"p->t:x", "t->q:x"}), Edges(wxT("Edge")));
}

// The settings with the subnet file left empty: the run is refused with its one reason, in the
// box and once in the log, and nothing else is logged or changed.
TEST_F(Folding, AMasterNetRunWithoutItsSubnetFileLogsItsOneReason) {
  PQT("Colored Petri Net");
  korvel_test::LogCapture l_cLog;
  Settings([](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ChooseMasterNet*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcDialog);
    l_pcDialog->GetFilePicker()->SetPath(wxEmptyString);
  });
  // Called for its effect: it empties the record of dialogs, so the list compared below starts
  // with this run.
  widgets_test::Messages();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_MASTER_NETS));
  EXPECT_EQ((Strings{"Colorizing: ", "Generate a master net: Failed to open a file specifying subnets"}),
            widgets_test::Messages());
  std::vector<std::string> l_vLines;
  // All logged lines are taken, not just searched for one, so an additional line or a repeated
  // reason would fail the comparison.
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_vLines.push_back(l_rLine.text);
  EXPECT_EQ((Strings{"Failed to open a file specifying subnets: no file was chosen"}), l_vLines);
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// With an empty net the refusal comes before the settings dialog, so no answer is queued.
TEST_F(Folding, MasterNetsNeedANet) {
  NewNet("Colored Petri Net");
  ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), KR_ID_MASTER_NETS));
  EXPECT_EQ((Strings{"Generate a master net: Please open a Petri Net first"}), widgets_test::Messages());
  EXPECT_FALSE(m_pcDoc->IsModified());
}

TEST(FoldingDialogs, TwinNetSettingsInTheirTwoForms) {
  // Both dialogs of this test are built alike except for the title, and it is the title that
  // decides between the full and the short form. The command therefore has to pass exactly this
  // text.
  KR_DLG_TwinNetSetting l_cFull(nullptr, wxT("Settings for generating twin nets"));
  ASSERT_TRUE(l_cFull.IsFullForm());
  // These proposals are what the twin net tests above accept with OK, so a changed default alters
  // the names and inscriptions they expect.
  const std::map<int, std::string> l_mDefaults = {
      {KR_DLG_TwinNetSetting::ID_COLORSET, "CS"},     {KR_DLG_TwinNetSetting::ID_COLORS, "a-b"},
      {KR_DLG_TwinNetSetting::ID_VARIABLE, "x"},      {KR_DLG_TwinNetSetting::ID_FUSION, "Fusion"},
      {KR_DLG_TwinNetSetting::ID_SCHEDULE, "Schedule"}, {KR_DLG_TwinNetSetting::ID_COARSE, "Exchange"},
      {KR_DLG_TwinNetSetting::ID_PLACES, "ExP"},      {KR_DLG_TwinNetSetting::ID_TRANSITIONS, "ExT"},
      {KR_DLG_TwinNetSetting::ID_PARAMETER, "k"},     {KR_DLG_TwinNetSetting::ID_VALUE, "1"}};
  for (const auto& l_rField : l_mDefaults) {
    ASSERT_NE(nullptr, l_cFull.GetField(l_rField.first)) << l_rField.first;
    EXPECT_EQ(l_rField.second, l_cFull.GetField(l_rField.first)->GetValue().utf8_string()) << l_rField.first;
  }
  EXPECT_EQ("enum", l_cFull.GetTypeChoice()->GetStringSelection().utf8_string());
  EXPECT_FALSE(l_cFull.GetSideConditionsBox()->GetValue());
  // A chosen type writes its colours over what was typed.
  l_cFull.GetField(KR_DLG_TwinNetSetting::ID_COLORS)->SetValue(wxT("mine"));
  // "enum" comes last on purpose: it leaves the dialog with its proposed type and colours, which
  // the results after OK are compared with.
  for (const auto& l_rCase : std::vector<std::pair<const char*, const char*>>{
           {"bool", "true,false"}, {"int", "1-2"}, {"string", "a-b"}, {"enum", "a-b"}}) {
    l_cFull.GetTypeChoice()->SetStringSelection(wxString::FromUTF8(l_rCase.first));
    wxCommandEvent l_cEvent(wxEVT_CHOICE, KR_DLG_TwinNetSetting::ID_TYPE);
    l_cEvent.SetEventObject(l_cFull.GetTypeChoice());
    l_cFull.GetTypeChoice()->ProcessWindowEvent(l_cEvent);
    EXPECT_EQ(l_rCase.second, l_cFull.GetField(KR_DLG_TwinNetSetting::ID_COLORS)->GetValue().utf8_string());
  }
  // Results only after OK; empty fields are handed on as typed.
  EXPECT_TRUE(l_cFull.GetSettings().m_sColorSetName.IsEmpty());
  // An empty name is neither refused nor replaced by "Fusion" in the dialog. Judging the names is
  // left to the run.
  l_cFull.GetField(KR_DLG_TwinNetSetting::ID_FUSION)->SetValue(wxEmptyString);
  l_cFull.GetSideConditionsBox()->SetValue(true);
  ASSERT_TRUE(widgets_test::Press(&l_cFull, wxID_OK));
  EXPECT_EQ(wxID_OK, l_cFull.GetReturnCode());
  EXPECT_EQ("CS", l_cFull.GetSettings().m_sColorSetName.utf8_string());
  EXPECT_EQ("enum", l_cFull.GetSettings().m_sColorSetType.utf8_string());
  EXPECT_EQ("", l_cFull.GetSettings().m_sFusionPlace.utf8_string());
  EXPECT_EQ("ExT", l_cFull.GetSettings().m_sTransitionPrefix.utf8_string());
  EXPECT_EQ("1", l_cFull.GetSettings().m_sParameterValue.utf8_string());
  EXPECT_TRUE(l_cFull.GetSettings().m_bSideConditions);

  KR_DLG_TwinNetSetting l_cShort(nullptr, wxT("Colorizing a subnet"));
  EXPECT_FALSE(l_cShort.IsFullForm());
  // Goes through the ids from the fusion place to the side conditions, which works as long as they
  // stay consecutive and in this order. The short form does not merely hide these controls, it
  // does not have them at all.
  for (int l_nId = KR_DLG_TwinNetSetting::ID_FUSION; l_nId <= KR_DLG_TwinNetSetting::ID_SIDE_CONDITIONS; ++l_nId)
    EXPECT_EQ(nullptr, l_cShort.FindWindow(l_nId)) << l_nId;
  ASSERT_TRUE(widgets_test::Press(&l_cShort, wxID_OK));
  EXPECT_EQ("x", l_cShort.GetSettings().m_sVariableName.utf8_string());
  // What the short form can not ask for comes back empty or false, not with the defaults of the
  // full form.
  EXPECT_EQ("", l_cShort.GetSettings().m_sFusionPlace.utf8_string());
  EXPECT_EQ("", l_cShort.GetSettings().m_sParameterName.utf8_string());
  EXPECT_FALSE(l_cShort.GetSettings().m_bSideConditions);
}

TEST(FoldingDialogs, MasterNetSettingsTakeWhatIsTyped) {
  KR_DLG_ChooseMasterNet l_cDialog(nullptr, wxT("Colorizing"));
  EXPECT_EQ("", l_cDialog.GetFilePicker()->GetPath().utf8_string());
  EXPECT_EQ("CS", l_cDialog.GetColorSetField()->GetValue().utf8_string());
  EXPECT_EQ("x", l_cDialog.GetVariableField()->GetValue().utf8_string());
  EXPECT_EQ("", l_cDialog.GetFile().utf8_string());
  // The folder does not exist, and the dialog takes the path all the same. Whether the file can be
  // opened shows only when the run reads it.
  l_cDialog.GetFilePicker()->SetPath(wxT("/no/such/folder/sets.inv"));
  l_cDialog.GetVariableField()->SetValue(wxEmptyString);
  ASSERT_TRUE(widgets_test::Press(&l_cDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, l_cDialog.GetReturnCode());
  EXPECT_EQ("/no/such/folder/sets.inv", l_cDialog.GetFile().utf8_string());
  EXPECT_EQ("CS", l_cDialog.GetColorSetName().utf8_string());
  // The emptied field is passed on as it is and does not fall back to "x".
  EXPECT_EQ("", l_cDialog.GetVariableName().utf8_string());
}

namespace {

// The settings dialog of the command as the user sees it, reached through the menu: the texts
// of its name fields ("CS", "x") and of its OK button are drawn. The dialog is cancelled.
class FoldingScreens : public Folding {
 protected:
  // Opens the settings through the menu and takes the picture while the dialog stands, from inside
  // the queued action, as the menu call returns only after the dialog has closed.
  void Shoot(int p_nId, const std::string& p_sPicture) {
    PQT("Colored Stochastic Petri Net");
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      // The checks on the picture live inside the action, so without this flag a dialog that never
      // opened would let the test pass.
      l_bShown = true;
      const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(p_pcDialog, Picture(p_sPicture), [&]() {
        std::vector<gui_test::ScreenProbe> l_vProbes;
        // The ids 2 and 3 belong to name fields in both settings dialogs, which lets one method
        // serve both.
        for (int l_nId : {2, 3, int(wxID_OK)}) {
          wxWindow* l_pcField = p_pcDialog->FindWindow(l_nId);
          EXPECT_NE(nullptr, l_pcField) << l_nId;
          if (!l_pcField) continue;
          const wxRect l_cRect = gui_test::RectIn(p_pcDialog, l_pcField);
          // Leaves out 2 pixels on each side so that the border of a field is not taken for text:
          // a field of 100 by 24 is probed over 96 by 20.
          l_vProbes.push_back({"text", wxRect(l_cRect.x + 2, l_cRect.y + 2, l_cRect.width - 4, l_cRect.height - 4), true});
        }
        return l_vProbes;
      });
      // The probes report what they did not find drawn, so an empty list means that every field
      // showed its text.
      EXPECT_EQ(Strings{}, l_vWrong);
      widgets_test::Press(p_pcDialog, wxID_CANCEL);
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(Frame(), p_nId));
    EXPECT_TRUE(l_bShown);
    korvel_test::TakeShownDialogs();
    // Looking at the settings and cancelling must leave the net as it was.
    EXPECT_FALSE(m_pcDoc->IsModified());
  }
};

}  // namespace

TEST_F(FoldingScreens, ScreenshotOfTheMasterNetSettings) { Shoot(KR_ID_MASTER_NETS, "master-net-settings"); }

TEST_F(FoldingScreens, ScreenshotOfTheTwinNetSettings) { Shoot(KR_ID_TWIN_NETS, "twin-net-settings"); }
