#include "FaultTreeEditFixture.h"

#include <algorithm>
#include <functional>
#include <random>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/faulttree/KR_DS_FTreeCreater.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

void FaultTreeEditTest::SetUpTree(const wxString& p_sNetclass) {
  ASSERT_TRUE(Start({}));
  KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 900, 700);
  ASSERT_NE(nullptr, NewTree(p_sNetclass));
  Settle();
}

KR_MDI_Doc* FaultTreeEditTest::NewTree(const wxString& p_sNetclass) {
  auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
  KR_GM_DocTemplate* l_pcTemplate = l_pcManager ? l_pcManager->GetTemplate(p_sNetclass) : nullptr;
  if (!l_pcTemplate) return nullptr;
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(l_pcTemplate->CreateDocument(wxEmptyString, wxDOC_NEW));
  if (!l_pcDoc) return nullptr;
  l_pcDoc->OnNewDocument();
  m_pcGraph = l_pcDoc->InitGraph(l_pcTemplate->GetNetclass());
  l_pcDoc->ShowAll();
  m_pcDoc = l_pcDoc;
  m_pcView = ViewOf(l_pcDoc);
  m_nPlaced = 0;
  return l_pcDoc;
}

KR_DS_Node* FaultTreeEditTest::Node(const wxChar* p_pchClass) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_pchClass);
  EXPECT_NE(nullptr, l_pcClass) << p_pchClass;
  if (!l_pcClass) return nullptr;
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(m_pcView->GetCanvas()->GetNetnumber());
  EXPECT_NE(nullptr, l_pcNode) << p_pchClass;
  if (!l_pcNode) return nullptr;
  ++m_nPlaced;
  l_pcNode->ShowOnCanvas(m_pcView->GetCanvas(), false, 40 + 50 * (m_nPlaced % 15),
                         40 + 60 * (m_nPlaced / 15), 0);
  return l_pcNode;
}

KR_DS_Node* FaultTreeEditTest::Leaf(long p_nId, bool p_bShared) {
  KR_DS_Node* l_pcLeaf = Node(wxT("Basic Event"));
  l_pcLeaf->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
  l_pcLeaf->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("e%ld"), p_nId), false);
  if (p_bShared) {
    l_pcLeaf->GetAttribute(wxT("Logic"))->SetValueString(wxT("1"), true);
    l_pcLeaf->SetLogical(true);
  }
  return l_pcLeaf;
}

bool FaultTreeEditTest::Edge(KR_DS_Node* p_pcInput, KR_DS_Node* p_pcAbove) {
  return KR_DS_FTreeCreater::DrawEdge(m_pcGraph, p_pcAbove, p_pcInput);
}

KR_DS_Node* FaultTreeEditTest::Gate(const wxChar* p_pchClass, const std::vector<KR_DS_Node*>& p_vInputs) {
  KR_DS_Node* l_pcGate = Node(p_pchClass);
  for (KR_DS_Node* l_pcInput : p_vInputs) EXPECT_TRUE(Edge(l_pcInput, l_pcGate)) << p_pchClass;
  return l_pcGate;
}

KR_DS_Node* FaultTreeEditTest::Top(KR_DS_Node* p_pcInput) {
  return Gate(wxT("Top Event"), p_pcInput ? std::vector<KR_DS_Node*>{p_pcInput} : std::vector<KR_DS_Node*>{});
}

KR_DS_Node* FaultTreeEditTest::RandomTree(unsigned p_nSeed, int p_nLeaves) {
  std::mt19937 l_cRandom(p_nSeed);
  auto l_fPick = [&](int p_nFrom, int p_nTo) {
    return std::uniform_int_distribution<int>(p_nFrom, p_nTo)(l_cRandom);
  };
  std::vector<KR_DS_Node*> l_vLeaves(p_nLeaves + 1, nullptr);
  std::function<KR_DS_Node*(int, bool)> l_fBuild = [&](int p_nDepth, bool p_bGate) -> KR_DS_Node* {
    if (!p_bGate && (p_nDepth == 0 || l_fPick(0, 9) < 3)) {
      const int l_nId = l_fPick(1, p_nLeaves);
      KR_DS_Node*& l_rLeaf = l_vLeaves[l_nId];
      if (!l_rLeaf) {
        l_rLeaf = Leaf(l_nId);
      } else if (!l_rLeaf->GetLogical()) {
        // A second use: the event is shared from now on.
        l_rLeaf->GetAttribute(wxT("Logic"))->SetValueString(wxT("1"), true);
        l_rLeaf->SetLogical(true);
      }
      return l_rLeaf;
    }
    // The gate under the top's negation is no negation itself; a tree drawn and then dropped
    // would stay in the drawing without leading to the top event.
    const int l_nKind = l_fPick(0, p_bGate ? 3 : 4);
    if (l_nKind == 4) return Gate(wxT("NEG"), {l_fBuild(p_nDepth - 1, false)});
    std::vector<KR_DS_Node*> l_vInputs;
    for (int l_n = l_fPick(2, 3); l_n > 0; --l_n) {
      KR_DS_Node* l_pcInput = l_fBuild(p_nDepth - 1, false);
      // One gate takes an event once.
      if (std::find(l_vInputs.begin(), l_vInputs.end(), l_pcInput) == l_vInputs.end())
        l_vInputs.push_back(l_pcInput);
    }
    return Gate(l_nKind < 2 ? wxT("AND") : wxT("OR"), l_vInputs);
  };
  return Top(Gate(wxT("NEG"), {l_fBuild(3, true)}));
}

size_t FaultTreeEditTest::Nodes(KR_DS_Graph* p_pcGraph) const {
  size_t l_nCount = 0;
  for (KR_DS_Nodeclass* l_pcClass : *(p_pcGraph ? p_pcGraph : m_pcGraph)->GetNodeclasses())
    l_nCount += l_pcClass->GetElements()->size();
  return l_nCount;
}

size_t FaultTreeEditTest::Count(const wxChar* p_pchClass, KR_DS_Graph* p_pcGraph) const {
  KR_DS_Nodeclass* l_pcClass = (p_pcGraph ? p_pcGraph : m_pcGraph)->GetNodeclass(p_pchClass);
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

KR_DS_Node* FaultTreeEditTest::First(KR_DS_Graph* p_pcGraph, const wxChar* p_pchClass) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_pchClass);
  return l_pcClass && !l_pcClass->GetElements()->empty() ? l_pcClass->GetElements()->front() : nullptr;
}

ds_test::FaultTreeTable FaultTreeEditTest::Table(KR_DS_Graph* p_pcGraph) {
  KR_DS_Node* l_pcTop = First(p_pcGraph, wxT("Top Event"));
  EXPECT_NE(nullptr, l_pcTop);
  return l_pcTop ? ds_test::FaultTreeTruthTable(l_pcTop) : ds_test::FaultTreeTable();
}

std::string FaultTreeEditTest::Inputs(KR_DS_Node* p_pcNode) {
  std::string l_sText = p_pcNode->GetClassName().utf8_string() + "(";
  bool l_bFirst = true;
  for (KR_DS_Edge* l_pcEdge : *p_pcNode->GetTargetEdges()) {
    l_sText += (l_bFirst ? "" : ",") +
               static_cast<KR_DS_Node*>(l_pcEdge->GetSource())->GetClassName().utf8_string();
    l_bFirst = false;
  }
  return l_sText + ")";
}
