/*
 * Builds a small net with a real document, view and canvas, drives it with mouse events and writes
 * its state out as text. SetUp wires the objects together, and TearDown takes them apart in an
 * order that matters because they point at each other. Tests create elements with NewNode and
 * Connect, then call Show to put them on the canvas, and send input through Mouse, Click and Drag.
 * Dump walks the graph class by class and prints model data beside the state of the shapes, so two
 * dumps can be compared as strings.
 */
#include "GrFixtures.h"

#include <wx/app.h>
#include <wx/cmdproc.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "WaitUntil.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"

namespace gr_test {

// --- the test net class -------------------------------------------------------------------

namespace {

using korvel_test::TextLabel;
using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;

// Gives each node class the same two attributes, Name and ID. NewNode depends on the Name
// attribute being there, so a node class built without it could not be used with that method.
Class NodeClass(const wxChar* p_pchName, KR_DS_ClassDesc::ShapeMaker p_fShape) {
  return Class::Node(p_pchName).Shape(p_fShape).Attributes({
      Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_TextAttribute>).Label(TextLabel, 20, -20, true),
      Attr(wxT("ID"), &KR_DS_NewIdAttribute),
  });
}

KR_DS_ClassTable Table() {
  // Place is built apart from the table because it alone gets a Logic attribute, which has to be
  // appended before the class is copied into the list. Coarse Place comes from a fresh NodeClass
  // call and so does not carry Logic.
  Class l_cPlace = NodeClass(wxT("Place"), &korvel_test::CircleShape);
  l_cPlace.m_vAttributes.push_back(Attr(wxT("Logic"), &KR_DS_NewLogicAttribute));
  return {{
      l_cPlace,
      NodeClass(wxT("Transition"), &korvel_test::SquareShape),
      NodeClass(wxT("Immediate Transition"), &korvel_test::SquareShape)
          .SharesCounterOf(wxT("Transition")),
      NodeClass(wxT("Coarse Place"), &korvel_test::CircleShape).Coarse(wxT("Place")),
      NodeClass(wxT("Coarse Transition"), &korvel_test::SquareShape).Coarse(wxT("Transition")),
      Class::Edge(wxT("Edge")).Shape(&korvel_test::ArrowShape).Attributes({
          Attr(wxT("Weight"), &KR_DS_NewAttribute<KR_DS_TextAttribute>, wxT("1"))
              .Label(TextLabel, 0, 10, true),
      }),
      Class::Metadata(wxT("Comment")).Shape(&korvel_test::BoxShape).Attributes({
          Attr(wxT("Comment"), &KR_DS_NewAttribute<KR_DS_TextAttribute>),
      }),
  }};
}

// Matches by substring, so the immediate and coarse variants count as transitions too: Coarse
// Transition to Transition is refused, while Place to Place is allowed. The edge class plays no
// part in the decision.
bool NoTwoTransitions(KR_DS_Edgeclass*, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  return !(p_pcSrc->GetClassName().Contains(wxT("Transition")) &&
           p_pcTrg->GetClassName().Contains(wxT("Transition")));
}

}  // namespace

GrNetclass::GrNetclass()
    : TableNetclass(wxT("Graphics Test Net"), Table(), &korvel_test::NotNamedNope,
                    &NoTwoTransitions) {}

// --- the document, view and canvas ---------------------------------------------------------

void NetFixture::SetUp() {
  // Drops whatever registry an earlier test left behind; the next Instance() call then works on a
  // new one, so net classes do not pile up between tests.
  delete KR_Core::Instance();
  m_pcNetclass = new GrNetclass;
  KR_Core::Instance()->AddNetclass(m_pcNetclass);
  m_pcGraph = new KR_DS_Graph(m_pcNetclass);
  m_pcGraph->GetNextNetnumber();
  m_pcManager = new wxDocManager;
  m_pcDoc = new KR_MDI_Doc;
  m_pcDoc->SetGraph(m_pcGraph);
  // wxWidgets attaches the command processor when a document template creates the document. This
  // document is made by hand, so the step is done here; Processor() would otherwise have nothing
  // to return.
  m_pcDoc->SetCommandProcessor(m_pcDoc->OnCreateCommandProcessor());
  m_pcManager->AddDocument(m_pcDoc);
  m_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("gr"), wxPoint(700, 100), wxSize(420, 360));
  m_pcView = new KR_MDI_View;
  // Net 1 is also the default net of NewNode, Connect, G and E, so elements made without a net
  // number belong to the net this view shows.
  m_pcView->SetNetnumber(1);
  m_pcCanvas = new KR_GUI_Canvas(m_pcView, m_pcFrame);
  m_pcView->SetCanvas(m_pcCanvas);
  // wxView::SetDocument also enters the view in the document's list of views. TearDown relies on
  // that link when it deletes the view.
  m_pcView->SetDocument(m_pcDoc);
  // Canvas and diagram need to know each other: the canvas finds shapes through the diagram, and
  // OnCanvas checks both ends.
  m_pcCanvas->SetDiagram(&m_cDiagram);
  m_cDiagram.SetCanvas(m_pcCanvas);
  m_pcFrame->Show();
}

void NetFixture::TearDown() {
  // A test may stop in the middle of a drag. wxWidgets asserts when a window is destroyed while it
  // still holds the mouse capture.
  if (m_pcCanvas->HasCapture()) m_pcCanvas->ReleaseMouse();
  m_pcCanvas->SetEditElement(nullptr);
  // The history refers to the net; it goes first. An unmodified document goes with its last
  // view, and the graph with the document.
  Processor()->ClearCommands();
  // Deleting the last view makes wxWidgets ask whether to save a modified document. Clearing the
  // flag avoids a dialog that would block the test run, and lets the document be deleted.
  m_pcDoc->Modify(false);
  m_pcManager->RemoveDocument(m_pcDoc);
  m_pcView->SetCanvas(nullptr);
  delete m_pcView;
  // The diagram is a member of the fixture and outlives the canvas, so the two are separated
  // before the frame goes.
  m_cDiagram.RemoveAllShapes();
  m_pcCanvas->SetDiagram(nullptr);
  // Destroy only queues the frame for deletion. Settle then runs until that queue is empty, so the
  // frame and its canvas are gone before the manager and the core they may still use.
  m_pcFrame->Destroy();
  Settle();
  delete m_pcManager;
  delete KR_Core::Instance();
}

// Passes the name in through the class prototype, so that it is already set when NewElement runs
// and the net class can refuse the node by name. Returns null on refusal. The class name must
// exist in the graph, as the lookup result is used unchecked.
KR_DS_Node* NetFixture::NewNode(const wxString& p_sClass, const wxString& p_sName, double p_nX,
                                double p_nY, unsigned p_nNet) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  KR_DS_Node* l_pcProto = l_pcClass->GetPrototype();
  l_pcProto->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(p_nNet);
  // Resets the prototype before the null check, so a refused name does not stay behind for the
  // next node either.
  l_pcProto->GetAttribute(wxT("Name"))->SetValueString(wxEmptyString, false);
  if (l_pcNode) l_pcNode->GetGraphics()->front()->SetPosXY(p_nX, p_nY);
  return l_pcNode;
}

// Returns null if the net class refuses the edge, for instance between two transitions. Both nodes
// must have a graphic in the given net, since their positions become the end points. From
// (100,100) to (200,100) with a bend at (150,50), the line gets three control points in that
// order.
KR_DS_Edge* NetFixture::Connect(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, unsigned p_nNet,
                                const std::vector<wxRealPoint>& p_vBends) {
  KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))
                             ->NewElement(p_nNet, G(p_pcFrom, p_nNet), G(p_pcTo, p_nNet));
  if (!l_pcEdge) return nullptr;
  KR_GR_Edge* l_pcLine = E(l_pcEdge, p_nNet);
  wxRealPointList l_lPoints;
  std::vector<wxRealPoint> l_vPoints;
  l_vPoints.push_back(wxRealPoint(G(p_pcFrom, p_nNet)->GetPosX(), G(p_pcFrom, p_nNet)->GetPosY()));
  l_vPoints.insert(l_vPoints.end(), p_vBends.begin(), p_vBends.end());
  l_vPoints.push_back(wxRealPoint(G(p_pcTo, p_nNet)->GetPosX(), G(p_pcTo, p_nNet)->GetPosY()));
  // The list stores the addresses of the vector's elements, so it is filled only after the last
  // push_back; a later reallocation would leave it pointing at freed memory.
  for (wxRealPoint& l_cPoint : l_vPoints) l_lPoints.Append(&l_cPoint);
  l_pcLine->SetControlPoints(&l_lPoints, 0);
  return l_pcEdge;
}

void NetFixture::Show() {
  m_pcDoc->DrawAllElements(false, true);
  // Lays the lines out between their shapes.
  wxShapeList* l_plShapes = m_cDiagram.GetShapeList();
  // Collects the shapes first, so the loop that moves them does not walk the diagram's own list.
  // Lines and control points are left out. The zero offset keeps every shape where it is while its
  // attached lines are updated.
  std::vector<wxShape*> l_vShapes;
  for (auto l_node = l_plShapes->GetFirst(); l_node; l_node = l_node->GetNext())
    if (!l_node->GetData()->IsKindOf(CLASSINFO(wxLineShape)) &&
        !l_node->GetData()->IsKindOf(CLASSINFO(wxControlPoint)))
      l_vShapes.push_back(l_node->GetData());
  for (wxShape* l_pcShape : l_vShapes) m_pcCanvas->MoveShape(l_pcShape, 0, 0);
}

// Looks the name up among node, edge and metadata classes in turn and counts elements of all nets,
// not just the shown one. An unknown name gives 0, the same as a class without elements, so a
// misspelt name goes unnoticed when 0 is expected.
size_t NetFixture::Count(const wxString& p_sClass) {
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass))
    return l_pcClass->GetElements()->size();
  if (KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass))
    return l_pcClass->GetElements()->size();
  if (KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(p_sClass))
    return l_pcClass->GetElements()->size();
  return 0;
}

// False for a null graphic or one without a shape. A shape has to belong to both this canvas and
// this diagram to count.
bool NetFixture::OnCanvas(KR_Graphic* p_pcGraphic) {
  wxShape* l_pcShape = p_pcGraphic ? p_pcGraphic->GetPrimitive() : nullptr;
  return l_pcShape && l_pcShape->GetCanvas() == m_pcCanvas && l_pcShape->GetDiagram() == &m_cDiagram;
}

namespace {
std::string IdOf(KR_Graphic* p_pcGraphic) {
  return p_pcGraphic ? "g" + std::to_string(p_pcGraphic->GetId()) : "-";
}

// Goes from the shape back to its graphic through the core's mapping. A null shape and a shape
// with no mapped graphic both print as "-".
std::string IdOfShape(wxShape* p_pcShape) {
  return p_pcShape ? IdOf(KR_Core::Instance()->ResolveExtern(p_pcShape)) : "-";
}

// Takes the vector by value, so the caller's order stays untouched.
template <class T, class F>
std::vector<T> SortedBy(std::vector<T> p_vItems, F p_fKey) {
  std::sort(p_vItems.begin(), p_vItems.end(),
            [&](const T& a, const T& b) { return p_fKey(a) < p_fKey(b); });
  return p_vItems;
}

// Two fixed decimals keep tiny rounding differences out of most comparisons: 12.5 prints as
// "12.50".
std::string Num(double p_nValue) {
  char l_achBuffer[32];
  std::snprintf(l_achBuffer, sizeof l_achBuffer, "%.2f", p_nValue);
  return l_achBuffer;
}
}  // namespace

// Empty for null, for a shape that is not a line and for a line without control points.
std::string PointsOf(wxShape* p_pcLine) {
  auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcLine);
  std::string l_sOut;
  if (!l_pcLine || !l_pcLine->GetLineControlPoints()) return l_sOut;
  for (auto l_node = l_pcLine->GetLineControlPoints()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    if (!l_sOut.empty()) l_sOut += " ";
    l_sOut += "(" + Num(l_node->GetData()->x) + "," + Num(l_node->GetData()->y) + ")";
  }
  return l_sOut;
}

// Writes each head as type@end/size, such as "3@1/10.00", in the order of the line's list. That
// order is not sorted away, so swapped heads show up as a difference.
std::string HeadsOf(wxShape* p_pcLine) {
  auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcLine);
  std::string l_sOut;
  if (!l_pcLine) return l_sOut;
  for (auto l_node = l_pcLine->GetArrows().GetFirst(); l_node; l_node = l_node->GetNext()) {
    if (!l_sOut.empty()) l_sOut += " ";
    l_sOut += std::to_string(l_node->GetData()->GetArrowType()) + "@" +
              std::to_string(l_node->GetData()->GetArrowEnd()) + "/" +
              Num(l_node->GetData()->GetArrowSize());
  }
  return l_sOut;
}

// Three nested lambdas print graphics, elements and classes into one stream. Elements and graphics
// are sorted by id, but classes and attributes keep their list order, so a change there does alter
// the dump.
std::string NetFixture::Dump() {
  std::ostringstream l_cOut;
  auto l_fGraphic = [&](KR_Graphic* p_pcGraphic, const std::string& p_sIndent) {
    wxShape* l_pcShape = p_pcGraphic->GetPrimitive();
    l_cOut << p_sIndent << IdOf(p_pcGraphic) << " type=" << p_pcGraphic->GetGraphicType()
           << " state=" << p_pcGraphic->GetGraphicState() << " net=" << p_pcGraphic->GetNetnumber()
           << " show=" << p_pcGraphic->GetShow() << " hide=" << p_pcGraphic->GetHide()
           << " del=" << p_pcGraphic->GetDelete() << " canvas=" << OnCanvas(p_pcGraphic)
           << " mapped=" << (KR_Core::Instance()->ResolveExtern(l_pcShape) == p_pcGraphic)
           << " parent="
           << (p_pcGraphic->GetGraphicParent() == p_pcGraphic ? "self"
                                                               : IdOf(p_pcGraphic->GetGraphicParent()));
    std::vector<KR_Graphic*> l_vChildren(p_pcGraphic->GetGraphicChildren()->begin(),
                                         p_pcGraphic->GetGraphicChildren()->end());
    l_cOut << " children=";
    for (KR_Graphic* l_pcChild : SortedBy(l_vChildren, [](KR_Graphic* g) { return g->GetId(); }))
      l_cOut << IdOf(l_pcChild) << ",";
    if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE) {
      auto* l_pcEdge = static_cast<KR_GR_Edge*>(p_pcGraphic);
      auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcShape);
      // Prints the ends twice, once from the graphic and once from the shapes the line is attached
      // to, so a line left on the wrong shape is visible. An edge graphic must have a line shape
      // here.
      l_cOut << " from=" << IdOf(l_pcEdge->GetSource()) << " to=" << IdOf(l_pcEdge->GetTarget())
             << " line=" << IdOfShape(l_pcLine->GetFrom()) << ">" << IdOfShape(l_pcLine->GetTo())
             << " pts=" << PointsOf(l_pcLine) << " heads=" << HeadsOf(l_pcLine);
    } else {
      l_cOut << " at=(" << Num(p_pcGraphic->GetPosX()) << "," << Num(p_pcGraphic->GetPosY()) << ")";
      std::vector<std::string> l_vLines;
      for (auto l_node = l_pcShape->GetLines().GetFirst(); l_node; l_node = l_node->GetNext())
        l_vLines.push_back(IdOfShape(l_node->GetData()));
      // Sorts as text, so "g10" comes before "g9"; the order only has to be repeatable.
      std::sort(l_vLines.begin(), l_vLines.end());
      l_cOut << " lines=";
      for (const std::string& l_sLine : l_vLines) l_cOut << l_sLine << ",";
    }
    l_cOut << "\n";
  };
  auto l_fElement = [&](KR_Data* p_pcElement) {
    l_cOut << "  e" << p_pcElement->GetId() << " net=" << p_pcElement->GetNetnumber()
           << " hide=" << p_pcElement->GetHide() << " logical=" << p_pcElement->GetLogical()
           << " listed=" << p_pcElement->GetListed();
    if (auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcElement)) {
      std::vector<int64_t> l_vOut, l_vIn;
      for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges()) l_vOut.push_back(l_pcEdge->GetId());
      for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges()) l_vIn.push_back(l_pcEdge->GetId());
      std::sort(l_vOut.begin(), l_vOut.end());
      std::sort(l_vIn.begin(), l_vIn.end());
      l_cOut << " out=";
      for (int64_t l_nId : l_vOut) l_cOut << "e" << l_nId << ",";
      l_cOut << " in=";
      for (int64_t l_nId : l_vIn) l_cOut << "e" << l_nId << ",";
      if (l_pcNode->GetCoarse()) l_cOut << " subnet=" << l_pcNode->GetCoarse()->GetNetnumber();
    }
    // A missing end prints as e-1.
    if (auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(p_pcElement))
      l_cOut << " src=e" << (l_pcEdge->GetSource() ? l_pcEdge->GetSource()->GetId() : -1)
             << " trg=e" << (l_pcEdge->GetTarget() ? l_pcEdge->GetTarget()->GetId() : -1);
    l_cOut << "\n";
    if (KR_AttributeList* l_plAttributes = p_pcElement->GetAttributes())
      for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
        l_cOut << "    " << l_pcAttr->GetName().utf8_string() << "="
               << l_pcAttr->GetValueString().utf8_string() << " hide=" << l_pcAttr->GetHide()
               << "\n";
        std::vector<KR_Graphic*> l_vGraphics(l_pcAttr->GetGraphics()->begin(),
                                             l_pcAttr->GetGraphics()->end());
        for (KR_Graphic* l_pcGraphic :
             SortedBy(l_vGraphics, [](KR_Graphic* g) { return g->GetId(); }))
          l_fGraphic(l_pcGraphic, "      ");
      }
    std::vector<KR_Graphic*> l_vGraphics(p_pcElement->GetGraphics()->begin(),
                                         p_pcElement->GetGraphics()->end());
    for (KR_Graphic* l_pcGraphic : SortedBy(l_vGraphics, [](KR_Graphic* g) { return g->GetId(); }))
      l_fGraphic(l_pcGraphic, "    ");
  };
  auto l_fClass = [&](const wxString& p_sName, auto* p_plElements) {
    l_cOut << "class " << p_sName.utf8_string() << "\n";
    std::vector<KR_Data*> l_vElements(p_plElements->begin(), p_plElements->end());
    for (KR_Data* l_pcElement : SortedBy(l_vElements, [](KR_Data* e) { return e->GetId(); }))
      l_fElement(l_pcElement);
  };
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    l_fClass(l_pcClass->GetName(), l_pcClass->GetElements());
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
    l_fClass(l_pcClass->GetName(), l_pcClass->GetElements());
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses())
    l_fClass(l_pcClass->GetName(), l_pcClass->GetElements());
  return l_cOut.str();
}

// --- mouse ---------------------------------------------------------------------------------

void NetFixture::Mouse(wxEventType p_eType, int p_nX, int p_nY, int p_nKeys, bool p_bLeftHeld) {
  wxMouseEvent l_cEvent(p_eType);
  l_cEvent.m_x = p_nX;
  l_cEvent.m_y = p_nY;
  l_cEvent.m_shiftDown = (p_nKeys & Shift) != 0;
  l_cEvent.m_controlDown = (p_nKeys & Ctrl) != 0;
  // wxMouseEvent::Dragging() needs a button that is down, so motions in a drag must pass true,
  // while the release passes false.
  l_cEvent.m_leftDown = p_bLeftHeld;
  l_cEvent.SetEventObject(m_pcCanvas);
  m_pcCanvas->OnMouseEvent(l_cEvent);
}

void NetFixture::Click(int p_nX, int p_nY, int p_nKeys) {
  Mouse(wxEVT_LEFT_DOWN, p_nX, p_nY, p_nKeys, true);
  Mouse(wxEVT_LEFT_UP, p_nX, p_nY, p_nKeys);
}

// The path needs at least one point. Three points give a press at the first, motions to the second
// and third, and a release at the third; a single point acts like Click.
void NetFixture::Drag(const std::vector<wxPoint>& p_vPath, int p_nKeys) {
  Mouse(wxEVT_LEFT_DOWN, p_vPath[0].x, p_vPath[0].y, p_nKeys, true);
  for (size_t l_n = 1; l_n < p_vPath.size(); ++l_n)
    Mouse(wxEVT_MOTION, p_vPath[l_n].x, p_vPath[l_n].y, p_nKeys, true);
  Mouse(wxEVT_LEFT_UP, p_vPath.back().x, p_vPath.back().y, p_nKeys);
}

void NetFixture::Settle() {
  // Idle processing is what frees the objects in wxPendingDelete. Handling one event can queue
  // another, so both conditions are tested again after each round.
  korvel_test::WaitUntil(
      [] {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        return !wxTheApp->HasPendingEvents() && wxPendingDelete.IsEmpty();
      },
      korvel_test::WAIT_BOUND, "the queued events and deletions to be handled");
}

wxString ValueOf(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcElement ? p_pcElement->GetAttribute(p_sAttribute) : nullptr;
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString(wxT("<none>"));
}

}  // namespace gr_test
