/*
 * Builds a net class whose elements carry value attributes, and gives tests a fixture that creates
 * elements of it in a graph. The maker functions in the unnamed namespaces feed one class table,
 * which the net class constructor passes to its base. MakeGraph has to run before the other
 * fixture helpers, since they find their classes by name in the graph it creates. Name prompts are
 * answered from a static queue that the prompt function and the guard object share, with a second
 * static list recording what was suggested.
 */
#include "test_attr_support.h"

#include <deque>

#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

using namespace ds_test;

namespace attr_test {

namespace {
// The default value that comes in as the second argument is ignored. The row written here is what
// gives a new transition the set Main with rate 1 before SetRate is called.
KR_DS_Attribute* RateTable(const wxString& p_sName, const wxString&) {
  auto* l_pcTable = new KR_DS_ColListAttribute(p_sName, 5, 2);
  l_pcTable->SetColLabel(0, wxT("Function set"));
  l_pcTable->SetColLabel(1, wxT("Function"));
  l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(0, 0, wxT("Main"));
  l_pcTable->SetCell(0, 1, wxT("1"));
  return l_pcTable;
}

// Static because the prompt is installed as a plain function pointer and can carry no state of its
// own.
std::deque<wxString>& Answers() {
  static std::deque<wxString> s_answers;
  return s_answers;
}

// p_sName comes in as the suggested name and goes out as the answer, so it is recorded before it
// is overwritten. With one queued name the first call returns true with that name; the second
// returns false and leaves p_sName as it was.
bool AnswerPrompt(const wxString& p_sCaption, const wxString&, wxString& p_sName) {
  EXPECT_EQ(p_sCaption, wxT("Change name."));
  NamePromptAnswers::Shown().push_back(p_sName);
  if (Answers().empty()) return false;
  p_sName = Answers().front();
  Answers().pop_front();
  return true;
}
}  // namespace

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
// Inside the members of ValueNetTest, Name means the method of that name, which hides this
// constant.
const auto Name = &KR_DS_NewAttribute<KR_DS_NameAttribute>;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;

// Unlike RateTable it starts without appending a row; Constant fills the rows in.
KR_DS_Attribute* ValueSets(const wxString& p_sName, const wxString&) {
  auto* l_pcValues = new KR_DS_ColListAttribute(p_sName, 2, 2, wxT("Group"));
  l_pcValues->SetColLabel(0, wxT("Value set"));
  l_pcValues->SetColLabel(1, wxT("Value"));
  return l_pcValues;
}

// Name goes in front of the extra attributes. The description is returned by value, so a caller
// can chain further settings, as Coarse Place does.
Class NamedNode(const wxChar* p_pchClass, std::vector<Attr> p_vMore = {}) {
  std::vector<Attr> l_vAttributes = {Attr(wxT("Name"), Name)};
  l_vAttributes.insert(l_vAttributes.end(), p_vMore.begin(), p_vMore.end());
  return Class::Node(p_pchClass).Shape(&korvel_test::CircleShape).Attributes(l_vAttributes);
}

// The edge classes differ only in the maker of their weight; each starts with weight 1.
Class EdgeClass(const wxChar* p_pchClass, KR_DS_AttributeDesc::Maker p_fWeight) {
  return Class::Edge(p_pchClass).Shape(&korvel_test::ArrowShape).Attributes({
      Attr(wxT("Multiplicity"), p_fWeight, wxT("1")),
  });
}

// The fixture looks classes and attributes up by these exact strings, so a name changed here has
// to change in the helpers too.
KR_DS_ClassTable ValueNetTable() {
  return {{
      NamedNode(wxT("Place"), {Attr(wxT("Marking"), &KR_DS_NewAttribute<KR_DS_MarkingAttribute>, wxT("0"))}),
      NamedNode(wxT("Place, Continuous"),
                {Attr(wxT("Marking"), &KR_DS_NewAttribute<KR_DS_DoubleMarkingAttribute>, wxT("0"))}),
      NamedNode(wxT("Transition"), {Attr(wxT("FunctionList"), &RateTable)}),
      NamedNode(wxT("Immediate Transition"), {Attr(wxT("FunctionList"), &RateTable)}),
      NamedNode(wxT("Parameter")),
      NamedNode(wxT("Coarse Place")).Coarse(wxT("Place")),
      EdgeClass(wxT("Edge"), &KR_DS_NewAttribute<KR_DS_MultiplicityAttribute>),
      EdgeClass(wxT("MD Edge"), &KR_DS_NewAttribute<KR_DS_MarkingDependentMultiplicity>),
      EdgeClass(wxT("Double MD Edge"),
                &KR_DS_NewAttribute<KR_DS_DoubleMarkingDependentMultiplicity>),
      Class::Metadata(wxT("Constant Class")).Shape(&korvel_test::BoxShape).Attributes({
          Attr(wxT("Name"), Name),
          Attr(wxT("Group"), Text, wxT("all")),
          Attr(wxT("ValueList"), &ValueSets),
      }),
      Class::Metadata(wxT("Function Class")).Shape(&korvel_test::BoxShape).Attributes({
          Attr(wxT("Name"), Name),
          Attr(wxT("Parameter"), Text),
          Attr(wxT("Body"), Text),
      }),
  }};
}

}  // namespace

ValueNetclass::ValueNetclass(const wxString& p_sName) : TableNetclass(p_sName, ValueNetTable()) {}

// Calls CoreTest::SetUp itself, so a fixture that overrides SetUp to choose another net class name
// calls only this.
void ValueNetTest::MakeGraph(const wxString& p_sNetclass) {
  CoreTest::SetUp();
  m_pcNetclass = new ValueNetclass(p_sNetclass);
  KR_Core::Instance()->AddNetclass(m_pcNetclass);
  m_pcGraph = new KR_DS_Graph(m_pcNetclass);
  // Takes the first net number for the top-level net, the 1 that the helpers pass on.
  m_pcGraph->GetNextNetnumber();
}

// The graph goes before the core is taken down, because it was built on a net class registered
// there. The net class itself is not deleted here.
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

// Both nodes need a graphic in net 1, as the edge is attached to graphics and not to the nodes.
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
  // Cleared first, so the constant holds exactly the rows of p_vSets, and none when that is empty.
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

// Appends rows until p_nRow exists. Row 2 on a new transition, which has one row, appends two; row
// 1 then stays empty and row 2 gets a rate but no set name.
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

// Puts back the prompt that was installed before. Shown is left alone, so its record can still be
// read until the next guard clears it.
NamePromptAnswers::~NamePromptAnswers() {
  KR_DS_NameAttribute::SetNamePrompt(m_pfPrevious);
  Answers().clear();
}

std::vector<wxString>& NamePromptAnswers::Shown() {
  static std::vector<wxString> s_shown;
  return s_shown;
}

}  // namespace attr_test
