// The stochastic example net of examples/ and the native file: the file is what the writer
// makes of its builder, it reads back to the same text, and the simulation objects it holds are
// kept on open, not made a second time.
// KORVEL_WRITE_EXAMPLES=1 makes the builder test write the file instead of comparing it.
#include <gtest/gtest.h>
#include <wx/sstream.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

namespace {

const char* const g_pchExample = "epidemic_vaccination.spn";

std::string ExamplePath() { return korvel_test::SourceDir() + "/examples/" + g_pchExample; }

void Set(KR_DS_Element* p_pcElement, const wxString& p_sAttribute, const wxString& p_sValue) {
  ASSERT_TRUE(p_pcElement->GetAttribute(p_sAttribute)->SetValueString(p_sValue, true))
      << p_sAttribute;
}

// Row 0 of a set attribute, cell by cell from column 1.
void SetMain(KR_DS_Element* p_pcElement, const wxString& p_sList,
             std::initializer_list<const wxChar*> p_lCells) {
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sList));
  unsigned l_nCol = 1;
  for (const wxChar* l_pchCell : p_lCells) l_pcList->SetCell(0, l_nCol++, l_pchCell);
}

KR_DS_Node* AddNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName,
                    double p_nX, double p_nY) {
  KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  Set(l_pcNode, wxT("Name"), p_sName);
  KR_Graphic* l_pcShape = l_pcNode->GetGraphics()->front();
  l_pcShape->Translate(p_nX - l_pcShape->GetPosX(), p_nY - l_pcShape->GetPosY());
  return l_pcNode;
}

// A straight line from the source's shape to the target's, its labels beside its middle.
KR_DS_Edge* AddEdge(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, KR_DS_Node* p_pcSource,
                    KR_DS_Node* p_pcTarget) {
  KR_Graphic* l_pcFrom = p_pcSource->GetGraphics()->front();
  KR_Graphic* l_pcTo = p_pcTarget->GetGraphics()->front();
  KR_DS_Edge* l_pcEdge = p_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, l_pcFrom, l_pcTo);
  auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front());
  wxRealPointList l_lEnds;
  l_lEnds.DeleteContents(true);
  for (KR_Graphic* l_pcEnd : {l_pcFrom, l_pcTo})
    l_lEnds.Append(new wxRealPoint(l_pcEnd->GetPosX(), l_pcEnd->GetPosY()));
  l_pcLine->SetControlPoints(&l_lEnds, 0);
  for (KR_Graphic* l_pcLabel : *l_pcLine->GetGraphicChildren())
    l_pcLabel->SetPosXY(l_pcLine->GetPosAttributesX() + l_pcLabel->GetOffsetX(),
                        l_pcLine->GetPosAttributesY() + l_pcLabel->GetOffsetY());
  return l_pcEdge;
}

// An outbreak in a population of 100, slowed by the immune and by vaccine doses that arrive
// every ten days; immunity wanes after thirty days.
std::unique_ptr<KR_DS_Graph> EpidemicWithVaccination(KR_DS_Netclass* p_pcNetclass) {
  auto l_pcGraph = std::make_unique<KR_DS_Graph>(p_pcNetclass);
  KR_DS_Graph* g = l_pcGraph.get();
  KR_DS_Metadata* l_pcGeneral = g->GetMetadataclass(wxT("General"))->GetElements()->front();
  Set(l_pcGeneral, wxT("Name"), wxT("Epidemic with vaccination"));
  // A fixed creation time keeps the file the same each time it is made.
  Set(l_pcGeneral, wxT("Created"), wxT("2026-12-17 12:00:00"));
  Set(l_pcGeneral, wxT("Authors"), wxT("Korvel examples"));
  Set(l_pcGeneral, wxT("Description"),
      wxT("Infections spread at a rate damped by the recovered; a dose of vaccine arrives every "
          "ten days and is given at once to a susceptible; immunity wanes after thirty days."));

  KR_DS_Metadata* l_pcBeta = g->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  Set(l_pcBeta, wxT("Name"), wxT("beta"));
  Set(l_pcBeta, wxT("Type"), wxT("double"));
  SetMain(l_pcBeta, wxT("ValueList"), {wxT("0.002")});

  KR_DS_Node* l_pcS = AddNode(g, wxT("Place"), wxT("susceptible"), 100, 100);
  KR_DS_Node* l_pcI = AddNode(g, wxT("Place"), wxT("infected"), 300, 100);
  KR_DS_Node* l_pcR = AddNode(g, wxT("Place"), wxT("recovered"), 500, 100);
  KR_DS_Node* l_pcDoses = AddNode(g, wxT("Place"), wxT("doses"), 100, 340);
  Set(l_pcS, wxT("Marking"), wxT("95"));
  Set(l_pcI, wxT("Marking"), wxT("5"));
  KR_DS_Node* l_pcInfect = AddNode(g, wxT("Transition"), wxT("infect"), 200, 40);
  SetMain(l_pcInfect, wxT("FunctionList"), {wxT("beta*susceptible*infected/(1+recovered/50)")});
  KR_DS_Node* l_pcRecover = AddNode(g, wxT("Transition"), wxT("recover"), 400, 40);
  SetMain(l_pcRecover, wxT("FunctionList"), {wxT("MassAction(0.1)")});
  KR_DS_Node* l_pcDeliver = AddNode(g, wxT("Scheduled Transition"), wxT("deliver"), 100, 460);
  SetMain(l_pcDeliver, wxT("PeriodicList"), {wxT("10"), wxT("10"), wxT("_SimEnd")});
  KR_DS_Node* l_pcVaccinate = AddNode(g, wxT("Immediate Transition"), wxT("vaccinate"), 300, 220);
  KR_DS_Node* l_pcWane = AddNode(g, wxT("Deterministic Transition"), wxT("wane"), 300, 400);
  SetMain(l_pcWane, wxT("DelayList"), {wxT("30")});
  KR_DS_Node* l_pcTable = AddNode(g, wxT("LookupTable"), wxT("contacts"), 560, 340);
  auto* l_pcRows = static_cast<KR_DS_ColListAttribute*>(l_pcTable->GetAttribute(wxT("MapList")));
  for (auto l_aRow : {std::make_pair(wxT("0"), wxT("1")), std::make_pair(wxT("50"), wxT("0.5"))}) {
    unsigned l_nRow = l_pcRows->AppendEmptyRow();
    l_pcRows->SetCell(l_nRow, 0u, l_aRow.first);
    l_pcRows->SetCell(l_nRow, 1u, l_aRow.second);
  }

  AddEdge(g, wxT("Edge"), l_pcS, l_pcInfect);
  AddEdge(g, wxT("Edge"), l_pcI, l_pcInfect);
  Set(AddEdge(g, wxT("Edge"), l_pcInfect, l_pcI), wxT("Multiplicity"), wxT("2"));
  AddEdge(g, wxT("Edge"), l_pcI, l_pcRecover);
  AddEdge(g, wxT("Edge"), l_pcRecover, l_pcR);
  AddEdge(g, wxT("Modifier Edge"), l_pcR, l_pcInfect);
  AddEdge(g, wxT("Edge"), l_pcDeliver, l_pcDoses);
  AddEdge(g, wxT("Edge"), l_pcDoses, l_pcVaccinate);
  AddEdge(g, wxT("Edge"), l_pcS, l_pcVaccinate);
  AddEdge(g, wxT("Edge"), l_pcVaccinate, l_pcR);
  AddEdge(g, wxT("Edge"), l_pcR, l_pcWane);
  AddEdge(g, wxT("Edge"), l_pcWane, l_pcS);

  KR_DS_Metadata* l_pcSettings = g->GetMetadataclass(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
  Set(l_pcSettings, wxT("interval end"), wxT("150"));
  Set(l_pcSettings, wxT("output step"), wxT("150"));
  return l_pcGraph;
}

std::string WriteText(KR_DS_Graph* p_pcGraph) {
  wxStringOutputStream l_cOut;
  KR_XmlWriter l_cWriter;
  EXPECT_TRUE(l_cWriter.Write(p_pcGraph, l_cOut)) << l_cWriter.GetLastError();
  return std::string(l_cOut.GetString().utf8_str());
}

// Ids come from a process-wide counter; the file's are not those of a net built again.
std::string WithoutIds(const std::string& p_sText) {
  return std::regex_replace(p_sText, std::regex(R"x(( (?:id|source|target|grparent)=")\d+")x"),
                            "$1#\"");
}

// The net read from the text, opened as a document opens it: the reader fills the graph, then
// the net class adds the initial objects the file did not hold.
std::unique_ptr<KR_DS_Graph> Open(KR_DS_Netclass* p_pcNetclass, const std::string& p_sPath) {
  auto l_pcGraph = std::make_unique<KR_DS_Graph>(p_pcNetclass);
  KR_XmlReader l_cReader;
  EXPECT_TRUE(l_cReader.Read(l_pcGraph.get(), wxString::FromUTF8(p_sPath))) << l_cReader.GetLastError();
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  p_pcNetclass->CreateInitialElements(l_pcGraph.get());
  return l_pcGraph;
}

size_t Count(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  return p_pcGraph->GetMetadataclass(p_sClass)->GetElements()->size();
}

}  // namespace

TEST(StochasticExampleNet, FileIsWhatTheWriterMakesOfItsBuilder) {
  KR_DS_EventSPN l_cNetclass;
  const std::string l_sText = WriteText(EpidemicWithVaccination(&l_cNetclass).get());
  if (std::getenv("KORVEL_WRITE_EXAMPLES")) korvel_test::WriteFile(ExamplePath(), l_sText);
  EXPECT_EQ(WithoutIds(l_sText), WithoutIds(korvel_test::ReadFile(ExamplePath())));
}

TEST(StochasticExampleNet, OpensWithItsOwnSimulationObjectsOnly) {
  KR_DS_EventSPN l_cNetclass;
  std::unique_ptr<KR_DS_Graph> l_pcGraph = Open(&l_cNetclass, ExamplePath());
  EXPECT_EQ(korvel_test::ReadFile(ExamplePath()), WriteText(l_pcGraph.get()));
  EXPECT_EQ(1u, Count(l_pcGraph.get(), wxT("General")));
  ASSERT_EQ(1u, Count(l_pcGraph.get(), KR_DS_META_SIMPROPERTIES));
  EXPECT_EQ(1u, Count(l_pcGraph.get(), KR_DS_META_SIMRESULTS));
  KR_DS_Metadata* l_pcSettings =
      l_pcGraph->GetMetadataclass(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
  EXPECT_EQ(150.0, wxAtof(l_pcSettings->GetAttribute(wxT("interval end"))->GetValueString()));
  EXPECT_EQ(wxT("150"), l_pcSettings->GetAttribute(wxT("output step"))->GetValueString());
  // The real-valued constant came back as one.
  KR_DS_Metadata* l_pcBeta =
      l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->front();
  EXPECT_EQ(wxT("double"), l_pcBeta->GetAttribute(wxT("Type"))->GetValueString());
}

// A file written before its net had simulation objects gets one of each on open.
TEST(StochasticExampleNet, FileWithoutSimulationObjectsGetsFreshOnes) {
  KR_DS_EventSPN l_cNetclass;
  std::unique_ptr<KR_DS_Graph> l_pcGraph = EpidemicWithVaccination(&l_cNetclass);
  for (const wxChar* l_pchClass : {KR_DS_META_SIMPROPERTIES, KR_DS_META_SIMRESULTS}) {
    KR_DS_Metadataclass* l_pcClass = l_pcGraph->GetMetadataclass(l_pchClass);
    KR_DS_Metadata* l_pcObject = l_pcClass->GetElements()->front();
    l_pcClass->RemoveElement(l_pcObject);
    delete l_pcObject;
  }
  korvel_test::TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("bare.spn");
  korvel_test::WriteFile(l_sPath, WriteText(l_pcGraph.get()));
  std::unique_ptr<KR_DS_Graph> l_pcOpened = Open(&l_cNetclass, l_sPath);
  ASSERT_EQ(1u, Count(l_pcOpened.get(), KR_DS_META_SIMPROPERTIES));
  EXPECT_EQ(1u, Count(l_pcOpened.get(), KR_DS_META_SIMRESULTS));
  KR_DS_Metadata* l_pcSettings =
      l_pcOpened->GetMetadataclass(KR_DS_META_SIMPROPERTIES)->GetElements()->front();
  EXPECT_EQ(100.0, wxAtof(l_pcSettings->GetAttribute(wxT("interval end"))->GetValueString()));
}
