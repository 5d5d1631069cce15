/*
 * Implements the fixtures that net-model tests run on: a counting label, a small net class built
 * from a table, a canvas and a graph to fill. NetTest::SetUp resets the core, registers the net
 * class there and builds the graph on it, so the other NetTest methods work just between SetUp and
 * TearDown.
 */
#include "DsFixtures.h"

#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"

namespace ds_test {

// A parent that is null or not an attribute gives null. The clone gets a shape of its own and the
// same offsets, but counts its updates from 0.
KR_Graphic* TestAttributeGraphic::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
  auto* l_pcClone = new TestAttributeGraphic(p_pcParent, m_nOffsetX, m_nOffsetY);
  CloneBase(l_pcClone);
  return l_pcClone;
}

// True comes back even when nothing was added, as for a canvas that shows another net or a shape
// already on a canvas.
bool TestAttributeGraphic::AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double, double, int) {
  if (p_pcCanvas && p_pcCanvas->GetNetnumber() == GetNetnumber() && !m_pcShape->GetCanvas())
    p_pcCanvas->AddShape(m_pcShape);
  return true;
}

namespace {

using korvel_test::TextLabel;
using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;

// Node classes need a Name attribute here, since NewNode writes it through the prototype.
KR_DS_ClassTable TestNetTable() {
  return {{
      Class::Node(wxT("Place")).Shape(&korvel_test::CircleShape).Attributes({
          Attr(wxT("Name"), Text).Label(TextLabel, 20, 0, true),
          Attr(wxT("ID"), &KR_DS_NewIdAttribute),
          Attr(wxT("Logic"), &KR_DS_NewLogicAttribute),
      }),
      Class::Node(wxT("Transition")).Shape(&korvel_test::CircleShape).Attributes({
          Attr(wxT("Name"), Text).Label(TextLabel, 20, 0, true),
          Attr(wxT("ID"), &KR_DS_NewIdAttribute),
      }),
      Class::Node(wxT("Immediate Transition"))
          .SharesCounterOf(wxT("Transition"))
          .Shape(&korvel_test::CircleShape)
          .Attributes({Attr(wxT("Name"), Text), Attr(wxT("ID"), &KR_DS_NewIdAttribute)}),
      Class::Node(wxT("Coarse Place")).Shape(&korvel_test::CircleShape).Coarse(wxT("Place"))
          .Attributes({Attr(wxT("Name"), Text).Label(TextLabel, 20, 0, true)}),
      Class::Edge(wxT("Edge")).Shape(&korvel_test::ArrowShape).Attributes({
          Attr(wxT("Weight"), Text, wxT("1")).Label(TextLabel, 0, 10, true),
      }),
      Class::Metadata(wxT("Comment")).Shape(&korvel_test::BoxShape).Attributes({
          Attr(wxT("Comment"), Text).Label(TextLabel, 0, 0, true),
      }),
  }};
}

// Compares class names, so Place to Transition passes and Place to Place is refused; Transition to
// Immediate Transition passes too, despite the shared counter.
bool OtherClasses(KR_DS_Edgeclass*, KR_Data* p_pcSrc, KR_Data* p_pcTrg) {
  return p_pcSrc->GetClassName() != p_pcTrg->GetClassName();
}

}  // namespace

TestNetclass::TestNetclass(const wxString& p_sName)
    : TableNetclass(p_sName, TestNetTable(), &korvel_test::NotNamedNope, &OtherClasses) {}

CanvasFixture::CanvasFixture(unsigned p_nNet) {
  m_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("ds"), wxDefaultPosition, wxSize(400, 300));
  m_cView.SetNetnumber(p_nNet);
  m_pcCanvas = new KR_GUI_Canvas(&m_cView, m_pcFrame);
  m_cView.SetCanvas(m_pcCanvas);
  m_pcCanvas->SetDiagram(&m_cDiagram);
  m_cDiagram.SetCanvas(m_pcCanvas);
}

CanvasFixture::~CanvasFixture() {
  // The shapes belong to their graphics, so they are taken off the diagram and not deleted. The
  // view lets go of the canvas before the frame, its parent, destroys it.
  m_cDiagram.RemoveAllShapes();
  m_cView.SetCanvas(nullptr);
  delete m_pcFrame;
}

bool CanvasFixture::Holds(wxShape* p_pcShape) {
  for (auto l_node = m_cDiagram.GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext())
    if (l_node->GetData() == p_pcShape) return true;
  return false;
}

void NetTest::SetUp() {
  CoreTest::SetUp();
  m_pcNetclass = new TestNetclass;
  KR_Core::Instance()->AddNetclass(m_pcNetclass);
  m_pcGraph = new KR_DS_Graph(m_pcNetclass);
  // The result is dropped on purpose: the call uses up the first net number, the 1 that the
  // helpers take as their default net.
  m_pcGraph->GetNextNetnumber();
}

void NetTest::TearDown() {
  // The graph goes before the core, because graphics built on ShapeOwner unregister through the
  // core when they die.
  delete m_pcGraph;
  m_pcGraph = nullptr;
  CoreTest::TearDown();
}

KR_DS_Node* NetTest::NewNode(const wxString& p_sClass, const wxString& p_sName, unsigned p_nNet,
                             double p_nX, double p_nY) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  // The name goes in through the prototype so that the net class judges the named clone.
  KR_DS_Node* l_pcProto = l_pcClass->GetPrototype();
  l_pcProto->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(p_nNet);
  // The prototype is cleared even when the clone was refused, so that the next node does not
  // inherit the name. For "nope" the result is null, which callers have to expect.
  l_pcProto->GetAttribute(wxT("Name"))->SetValueString(wxEmptyString, false);
  if (l_pcNode) l_pcNode->GetGraphics()->front()->SetPosXY(p_nX, p_nY);
  return l_pcNode;
}

KR_DS_Node* NetTest::NewPlace(const wxString& p_sName, unsigned p_nNet, double p_nX,
                              double p_nY) {
  return NewNode(wxT("Place"), p_sName, p_nNet, p_nX, p_nY);
}

// Edges join graphics, not nodes, so both nodes need a graphic in p_nNet.
KR_DS_Edge* NetTest::Connect(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, unsigned p_nNet) {
  return m_pcGraph->GetEdgeclass(wxT("Edge"))
      ->NewElement(p_nNet, p_pcFrom->GetGraphicInSubnet(p_nNet), p_pcTo->GetGraphicInSubnet(p_nNet));
}

// An unknown class name gives 0, just like a class without elements.
size_t NetTest::Count(const wxString& p_sClass) {
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass))
    return l_pcClass->GetElements()->size();
  if (KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass))
    return l_pcClass->GetElements()->size();
  if (KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(p_sClass))
    return l_pcClass->GetElements()->size();
  return 0;
}

// A null element or a missing attribute gives a marker text, which stays distinct from an empty
// value.
wxString ValueOf(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcElement ? p_pcElement->GetAttribute(p_sAttribute) : nullptr;
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString(wxT("<none>"));
}

}  // namespace ds_test
