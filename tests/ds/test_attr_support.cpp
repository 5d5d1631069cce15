#include "test_attr_support.h"

#include <deque>

#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

using namespace ds_test;

namespace attr_test {

namespace {
template <class CLASS>
void WithGraphic(CLASS* p_pcClass) {
  p_pcClass->SetGraphic(new TestNodeGraphic(p_pcClass->GetPrototype()));
}

KR_DS_ColListAttribute* RateTable() {
  auto* l_pcTable = new KR_DS_ColListAttribute(wxT("FunctionList"), 5, 2);
  l_pcTable->SetColLabel(0, wxT("Function set"));
  l_pcTable->SetColLabel(1, wxT("Function"));
  l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(0, 0, wxT("Main"));
  l_pcTable->SetCell(0, 1, wxT("1"));
  return l_pcTable;
}

std::deque<wxString>& Answers() {
  static std::deque<wxString> s_answers;
  return s_answers;
}

bool AnswerPrompt(const wxString& p_sCaption, const wxString&, wxString& p_sName) {
  EXPECT_EQ(p_sCaption, wxT("Change name."));
  NamePromptAnswers::Shown().push_back(p_sName);
  if (Answers().empty()) return false;
  p_sName = Answers().front();
  Answers().pop_front();
  return true;
}
}  // namespace

KR_DS_Graph* ValueNetclass::CreateGraph(KR_DS_Graph* p_pcGraph) {
  if (!KR_DS_Netclass::CreateGraph(p_pcGraph)) return nullptr;
  auto* l_pcPlace = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Place")));
  l_pcPlace->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  l_pcPlace->AddAttribute(new KR_DS_MarkingAttribute(wxT("Marking"), wxT("0")));
  WithGraphic(l_pcPlace);

  auto* l_pcContinuous =
      p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Place, Continuous")));
  l_pcContinuous->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  l_pcContinuous->AddAttribute(new KR_DS_DoubleMarkingAttribute(wxT("Marking"), wxT("0")));
  WithGraphic(l_pcContinuous);

  for (const wxChar* l_pchClass : {wxT("Transition"), wxT("Immediate Transition")}) {
    auto* l_pcTrans = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, l_pchClass));
    l_pcTrans->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
    l_pcTrans->AddAttribute(RateTable());
    WithGraphic(l_pcTrans);
  }

  auto* l_pcParameter = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Parameter")));
  l_pcParameter->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  WithGraphic(l_pcParameter);

  auto* l_pcCoarse = p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, wxT("Coarse Place")));
  l_pcCoarse->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  WithGraphic(l_pcCoarse);
  auto* l_pcLink = new KR_DS_Coarse(wxT("Subnet"), wxT("Place"), p_pcGraph, false);
  l_pcLink->SetLabelAttributeName(wxT("Name"));
  l_pcCoarse->SetCoarse(l_pcLink);

  auto* l_pcEdge = p_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(p_pcGraph, wxT("Edge")));
  l_pcEdge->AddAttribute(new KR_DS_MultiplicityAttribute(wxT("Multiplicity"), wxT("1")));
  l_pcEdge->SetGraphic(new TestEdgeGraphic(l_pcEdge->GetPrototype()));
  auto* l_pcMd = p_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(p_pcGraph, wxT("MD Edge")));
  l_pcMd->AddAttribute(new KR_DS_MarkingDependentMultiplicity(wxT("Multiplicity"), wxT("1")));
  l_pcMd->SetGraphic(new TestEdgeGraphic(l_pcMd->GetPrototype()));
  auto* l_pcDoubleMd =
      p_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(p_pcGraph, wxT("Double MD Edge")));
  l_pcDoubleMd->AddAttribute(
      new KR_DS_DoubleMarkingDependentMultiplicity(wxT("Multiplicity"), wxT("1")));
  l_pcDoubleMd->SetGraphic(new TestEdgeGraphic(l_pcDoubleMd->GetPrototype()));

  auto* l_pcConstants =
      p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, wxT("Constant Class")));
  l_pcConstants->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  l_pcConstants->AddAttribute(new KR_DS_TextAttribute(wxT("Group"), wxT("all")));
  auto* l_pcValues = new KR_DS_ColListAttribute(wxT("ValueList"), 2, 2, wxT("Group"));
  l_pcValues->SetColLabel(0, wxT("Value set"));
  l_pcValues->SetColLabel(1, wxT("Value"));
  l_pcConstants->AddAttribute(l_pcValues);
  l_pcConstants->SetGraphic(new TestMetaGraphic(l_pcConstants->GetPrototype()));

  auto* l_pcFunctions =
      p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, wxT("Function Class")));
  l_pcFunctions->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
  l_pcFunctions->AddAttribute(new KR_DS_TextAttribute(wxT("Parameter"), wxEmptyString));
  l_pcFunctions->AddAttribute(new KR_DS_TextAttribute(wxT("Body"), wxEmptyString));
  l_pcFunctions->SetGraphic(new TestMetaGraphic(l_pcFunctions->GetPrototype()));
  return p_pcGraph;
}

void ValueNetTest::MakeGraph(const wxString& p_sNetclass) {
  CoreTest::SetUp();
  m_pcNetclass = new ValueNetclass(p_sNetclass);
  KR_Core::Instance()->AddNetclass(m_pcNetclass);
  m_pcGraph = new KR_DS_Graph(m_pcNetclass);
  m_pcGraph->GetNextNetnumber();
}

void ValueNetTest::TearDown() {
  delete m_pcGraph;
  m_pcGraph = nullptr;
  CoreTest::TearDown();
}

KR_DS_Node* ValueNetTest::Node(const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  if (l_pcNode) Name(l_pcNode)->SetValueString(p_sName, false);
  return l_pcNode;
}

KR_DS_Edge* ValueNetTest::Connect(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo,
                                  const wxString& p_sClass) {
  return m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, p_pcFrom->GetGraphicInSubnet(1),
                                                       p_pcTo->GetGraphicInSubnet(1));
}

KR_DS_Metadata* ValueNetTest::Constant(const wxString& p_sName,
                                       const std::vector<std::pair<wxString, wxString>>& p_vSets,
                                       const wxString& p_sGroup) {
  KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(wxT("Constant Class"))->NewElement(1);
  Name(l_pcConstant)->SetValueString(p_sName, false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(p_sGroup, false);
  auto* l_pcValues =
      static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  l_pcValues->Clear();
  for (const auto& l_set : p_vSets) {
    unsigned l_nRow = l_pcValues->AppendEmptyRow();
    l_pcValues->SetCell(l_nRow, 0, l_set.first);
    l_pcValues->SetCell(l_nRow, 1, l_set.second);
  }
  Registry()->invalidate();
  return l_pcConstant;
}

KR_DS_Metadata* ValueNetTest::Function(const wxString& p_sName, const wxString& p_sParameters,
                                       const wxString& p_sBody) {
  KR_DS_Metadata* l_pcFunction = m_pcGraph->GetMetadataclass(wxT("Function Class"))->NewElement(1);
  Name(l_pcFunction)->SetValueString(p_sName, false);
  l_pcFunction->GetAttribute(wxT("Parameter"))->SetValueString(p_sParameters, false);
  l_pcFunction->GetAttribute(wxT("Body"))->SetValueString(p_sBody, false);
  Registry()->invalidate();
  return l_pcFunction;
}

KR_DS_ColListAttribute* ValueNetTest::Rates(KR_DS_Node* p_pcNode) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(wxT("FunctionList")));
}

void ValueNetTest::SetRate(KR_DS_Node* p_pcNode, const wxString& p_sRate, unsigned p_nRow) {
  KR_DS_ColListAttribute* l_pcRates = Rates(p_pcNode);
  while (l_pcRates->GetRowCount() <= p_nRow) l_pcRates->AppendEmptyRow();
  l_pcRates->SetCell(p_nRow, 1, p_sRate);
}

KR_DS_MarkingAttribute* ValueNetTest::Marking(KR_DS_Node* p_pcNode) {
  return dynamic_cast<KR_DS_MarkingAttribute*>(p_pcNode->GetAttribute(wxT("Marking")));
}

KR_DS_NameAttribute* ValueNetTest::Name(KR_Data* p_pcElement) {
  return dynamic_cast<KR_DS_NameAttribute*>(p_pcElement->GetAttribute(wxT("Name")));
}

NamePromptAnswers::NamePromptAnswers(std::vector<wxString> p_vAnswers) {
  Answers().assign(p_vAnswers.begin(), p_vAnswers.end());
  Shown().clear();
  m_pfPrevious = KR_DS_NameAttribute::SetNamePrompt(&AnswerPrompt);
}

NamePromptAnswers::~NamePromptAnswers() {
  KR_DS_NameAttribute::SetNamePrompt(m_pfPrevious);
  Answers().clear();
}

std::vector<wxString>& NamePromptAnswers::Shown() {
  static std::vector<wxString> s_shown;
  return s_shown;
}

}  // namespace attr_test
