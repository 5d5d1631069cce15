#include "DsFixtures.h"

#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

namespace ds_test {

KR_Graphic* TestNodeGraphic::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  auto* l_pcClone = new TestNodeGraphic(static_cast<KR_DS_Node*>(p_pcParent));
  CloneBase(l_pcClone);
  return l_pcClone;
}

KR_Graphic* TestEdgeGraphic::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_EDGE) return nullptr;
  auto* l_pcClone = new TestEdgeGraphic(static_cast<KR_DS_Edge*>(p_pcParent));
  CloneBase(l_pcClone);
  return l_pcClone;
}

KR_Graphic* TestAttributeGraphic::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
  auto* l_pcClone = new TestAttributeGraphic(p_pcParent, m_nOffsetX, m_nOffsetY);
  CloneBase(l_pcClone);
  return l_pcClone;
}

bool TestAttributeGraphic::AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double, double, int) {
  if (p_pcCanvas && p_pcCanvas->GetNetnumber() == GetNetnumber() && !m_pcShape->GetCanvas())
    p_pcCanvas->AddShape(m_pcShape);
  return true;
}

KR_Graphic* TestMetaGraphic::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_METADATA) return nullptr;
  auto* l_pcClone = new TestMetaGraphic(static_cast<KR_DS_Metadata*>(p_pcParent));
  CloneBase(l_pcClone);
  return l_pcClone;
}

bool TestMetaGraphic::AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int) {
  if (!p_pcCanvas) return false;
  if (p_pcCanvas->GetNetnumber() != GetNetnumber() || m_pcShape->GetCanvas()) return true;
  if (p_nX != -1 && p_nY != -1) SetPosXY(p_nX, p_nY);
  p_pcCanvas->InsertShape(m_pcShape);
  return true;
}

namespace {
// Adds an attribute with a label graphic to a class's prototype.
template <class CLASS>
KR_DS_Attribute* AddShown(CLASS* p_pcClass, KR_DS_Attribute* p_pcAttr, double p_nOffsetX,
                          double p_nOffsetY) {
  KR_DS_Attribute* l_pcAttr = p_pcClass->AddAttribute(p_pcAttr);
  l_pcAttr->AddGraphic(new TestAttributeGraphic(l_pcAttr, p_nOffsetX, p_nOffsetY));
  return l_pcAttr;
}
}  // namespace

KR_DS_Graph* TestNetclass::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_Netclass::CreateGraph(p_pcGraph)) return nullptr;
  auto* l_pcPlace = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Place")));
  AddShown(l_pcPlace, new KR_DS_TextAttribute(wxT("Name"), wxEmptyString), 20, 0);
  l_pcPlace->AddAttribute(new KR_DS_IdAttribute(wxT("ID")));
  l_pcPlace->AddAttribute(new KR_DS_LogicAttribute(wxT("Logic"), wxT("Name"), false));
  l_pcPlace->SetGraphic(new TestNodeGraphic(l_pcPlace->GetPrototype()));

  auto* l_pcTrans = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Transition")));
  AddShown(l_pcTrans, new KR_DS_TextAttribute(wxT("Name"), wxEmptyString), 20, 0);
  l_pcTrans->AddAttribute(new KR_DS_IdAttribute(wxT("ID")));
  l_pcTrans->SetGraphic(new TestNodeGraphic(l_pcTrans->GetPrototype()));

  auto* l_pcImmediate = p_pcGraph->AddNodeclass(
      new KR_DS_Nodeclass(p_pcGraph, wxT("Immediate Transition"), l_pcTrans->GetIdCountPtr()));
  l_pcImmediate->AddAttribute(new KR_DS_TextAttribute(wxT("Name"), wxEmptyString));
  l_pcImmediate->AddAttribute(new KR_DS_IdAttribute(wxT("ID")));
  l_pcImmediate->SetGraphic(new TestNodeGraphic(l_pcImmediate->GetPrototype()));

  auto* l_pcCoarse = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Coarse Place")));
  AddShown(l_pcCoarse, new KR_DS_TextAttribute(wxT("Name"), wxEmptyString), 20, 0);
  l_pcCoarse->SetGraphic(new TestNodeGraphic(l_pcCoarse->GetPrototype()));
  auto* l_pcLink = new KR_DS_Coarse(wxT("Subnet"), wxT("Place"), p_pcGraph, false);
  l_pcLink->SetLabelAttributeName(wxT("Name"));
  l_pcCoarse->SetCoarse(l_pcLink);

  auto* l_pcEdge = p_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(p_pcGraph, wxT("Edge")));
  AddShown(l_pcEdge, new KR_DS_TextAttribute(wxT("Weight"), wxT("1")), 0, 10);
  l_pcEdge->SetGraphic(new TestEdgeGraphic(l_pcEdge->GetPrototype()));

  auto* l_pcComment = p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, wxT("Comment")));
  AddShown(l_pcComment, new KR_DS_TextAttribute(wxT("Comment"), wxEmptyString), 0, 0);
  l_pcComment->SetGraphic(new TestMetaGraphic(l_pcComment->GetPrototype()));
  return p_pcGraph;
}

bool TestNetclass::NodeRequirement(KR_DS_Node* p_pcNode) {
  if (!KR_DS_Netclass::NodeRequirement(p_pcNode)) return false;
  if (ValueOf(p_pcNode, wxT("Name")) == wxT("nope")) {
    ++m_nRefusedNodes;
    return false;
  }
  return true;
}

bool TestNetclass::EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc,
                                   KR_Data* p_pcTrg) {
  if (!KR_DS_Netclass::EdgeRequirement(p_pcClass, p_pcSrc, p_pcTrg)) return false;
  return p_pcSrc->GetClassName() != p_pcTrg->GetClassName();
}

CanvasFixture::CanvasFixture(unsigned p_nNet) {
  m_pcFrame = new wxFrame(nullptr, wxID_ANY, wxT("ds"), wxDefaultPosition, wxSize(400, 300));
  m_cView.SetNetnumber(p_nNet);
  m_pcCanvas = new KR_GUI_Canvas(&m_cView, m_pcFrame);
  m_cView.SetCanvas(m_pcCanvas);
  m_pcCanvas->SetDiagram(&m_cDiagram);
  m_cDiagram.SetCanvas(m_pcCanvas);
}

CanvasFixture::~CanvasFixture() {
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
  m_pcGraph->GetNextNetnumber();
}

void NetTest::TearDown() {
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
  l_pcProto->GetAttribute(wxT("Name"))->SetValueString(wxEmptyString, false);
  if (l_pcNode) l_pcNode->GetGraphics()->front()->SetPosXY(p_nX, p_nY);
  return l_pcNode;
}

KR_DS_Node* NetTest::NewPlace(const wxString& p_sName, unsigned p_nNet, double p_nX,
                              double p_nY) {
  return NewNode(wxT("Place"), p_sName, p_nNet, p_nX, p_nY);
}

KR_DS_Edge* NetTest::Connect(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, unsigned p_nNet) {
  return m_pcGraph->GetEdgeclass(wxT("Edge"))
      ->NewElement(p_nNet, p_pcFrom->GetGraphicInSubnet(p_nNet), p_pcTo->GetGraphicInSubnet(p_nNet));
}

size_t NetTest::Count(const wxString& p_sClass) {
  if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass))
    return l_pcClass->GetElements()->size();
  if (KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass))
    return l_pcClass->GetElements()->size();
  if (KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(p_sClass))
    return l_pcClass->GetElements()->size();
  return 0;
}

wxString ValueOf(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcElement ? p_pcElement->GetAttribute(p_sAttribute) : nullptr;
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString(wxT("<none>"));
}

}  // namespace ds_test
