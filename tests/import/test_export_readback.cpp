// The exports whose files our own imports read: each example net written through File/Export
// and read back through File/Import. ANDL of every plain class and CANDL of every coloured class
// give the library net they were made from; a coloured net written unfolded as ANDL reads back
// to the size of the library's unfolding; APNN of a stochastic net with every arc kind reads
// back to the same places, transitions and edges, and the worked example is written byte for
// byte; PNML is well-formed and reads back to the same places, transitions, arcs, markings and
// inscriptions. Every routine writes into a folder whose name holds a "ü".
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/filename.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../export/ConversionNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "DeclarationNets.h"
#include "ImportFixture.h"
#include "LogCapture.h"
#include "NetShape.h"
#include "export/coloured/KR_ExportColPN2ANDL.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/pt/KR_ExportSyRePa.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "TestPaths.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_core/tools/KR_SimpleNetBuilder.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/dialogs/coloured/KR_DLG_CPNDeclaration.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "zelk/andl/Net.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

using conversion_test::NetBuilder;
using conversion_test::ReadText;
using conversion_test::XmllintAccepts;

const char* const kAndl = "Export to ANDL (Tovrane & Pelund)";
const char* const kCandl = "Export to CANDL using zelk_util";
const char* const kUnfoldedAndl = "Export to ANDL using zelk_util";
const char* const kApnn = "Export to APNN ";
const char* const kPnml = "Export to PNML";

std::shared_ptr<zelkmc::andl::Net> NetOf(KR_DS_Graph* p_pcGraph, bool p_bColoured) {
  if (p_bColoured) {
    KR_ColoredNetBuilder l_cBuilder;
    return l_cBuilder(p_pcGraph) ? l_cBuilder.m_pcNet : nullptr;
  }
  KR_SimpleNetBuilder l_cBuilder;
  return l_cBuilder(p_pcGraph) ? l_cBuilder.m_pcNet : nullptr;
}

// The library net's content with each constant as its type, name and first value: the ANDL and
// CANDL imports file a constant without group under "all" and keep a parameter's further value
// sets in its own table, so only these come back as they were written.
std::string Comparable(const std::string& p_sContent) {
  std::istringstream l_cIn(p_sContent);
  std::string l_sOut;
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);) {
    if (l_sLine.rfind("constant ", 0) == 0) {
      const size_t l_nGroup = l_sLine.rfind(' ');
      const std::string l_sValues = l_sLine.substr(l_sLine.find('|', l_nGroup) + 1);
      l_sLine = l_sLine.substr(0, l_nGroup) + " " + l_sValues.substr(0, l_sValues.find('|'));
    }
    l_sOut += l_sLine + "\n";
  }
  return l_sOut;
}

// Every constant's group and value sets as the text writes them: "<group>:" heading the
// constants of the group, and the values of several sets as "[a:b]".
void ExpectConstantsWritten(const std::string& p_sContent, const std::string& p_sText) {
  std::istringstream l_cIn(p_sContent);
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);) {
    if (l_sLine.rfind("constant ", 0) != 0) continue;
    const std::string l_sTail = l_sLine.substr(l_sLine.rfind(' ') + 1);
    const std::string l_sGroup = l_sTail.substr(0, l_sTail.find('|'));
    if (!l_sGroup.empty()) {
      EXPECT_NE(std::string::npos, p_sText.find("\n" + l_sGroup + ":\n")) << l_sLine;
    }
    std::string l_sValues = l_sTail.substr(l_sTail.find('|') + 1);
    if (l_sValues.find('|') == std::string::npos) continue;
    std::replace(l_sValues.begin(), l_sValues.end(), '|', ':');
    EXPECT_NE(std::string::npos, p_sText.find("[" + l_sValues + "]")) << l_sLine;
  }
}

size_t Occurrences(const std::string& p_sText, const std::string& p_sWhat) {
  size_t l_nCount = 0;
  for (size_t i = p_sText.find(p_sWhat); i != std::string::npos; i = p_sText.find(p_sWhat, i + 1)) ++l_nCount;
  return l_nCount;
}

// Puts the last marking set of every coloured place class in use (the first when p_bLast is
// false); a class with one set keeps it.
void UseMarkingSet(KR_DS_Graph* p_pcGraph, bool p_bLast) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (!l_pcClass->GetElements()->empty())
      if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(
              l_pcClass->GetElements()->front()->GetAttribute(KR_DS_CPN_MARKINGLIST)))
        if (l_pcTable->GetColCount() >= 4) l_pcTable->SetActiveColumn(p_bLast ? l_pcTable->GetColCount() / 2 - 1 : 0);
}

// A PNML subterm, and a label of a node with its text and its structure.
std::string PnmlSub(const std::string& p_sTerm) { return "<subterm>" + p_sTerm + "</subterm>"; }
std::string PnmlLabel(const std::string& p_sName, const std::string& p_sTerm) {
  return "<" + p_sName + "><text>shown</text><structure>" + p_sTerm + "</structure></" + p_sName + ">";
}

}  // namespace

class ReadBack : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    // Every file of these tests goes into a folder whose name is not ASCII.
    m_sFolder = m_cDir.file("Entwürfe");
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(m_sFolder)));
  }
  void TearDown() override {
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
    ImportTest::TearDown();
  }
  std::string In(const std::string& p_sName) const { return m_sFolder + "/" + p_sName; }
  // The ANDL file read through File/Import as a plain net; null (a failure noted) when it is not.
  std::shared_ptr<zelkmc::andl::Net> ReadAndl(const std::string& p_sFile) {
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(p_sFile))) << p_sFile;
    KR_MDI_Doc* l_pcRead = Import("Import ANDL", p_sFile);
    korvel_test::TakeShownDialogs();
    EXPECT_NE(nullptr, l_pcRead) << p_sFile;
    if (!l_pcRead) return nullptr;
    std::shared_ptr<zelkmc::andl::Net> l_pcNet = NetOf(l_pcRead->GetGraph(), false);
    EXPECT_NE(nullptr, l_pcNet) << p_sFile;
    Close(l_pcRead);
    return l_pcNet;
  }

  // The example net opened as a document, its window active.
  KR_MDI_Doc* Open(const std::string& p_sExample) {
    const std::string l_sCopy = CopyExample(p_sExample);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sCopy), wxDOC_SILENT));
    EXPECT_NE(nullptr, l_pcDoc) << p_sExample;
    if (!l_pcDoc) return nullptr;
    Settle();
    korvel_test::TakeShownDialogs();
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
  // A new empty net of the class.
  KR_MDI_Doc* NewDoc(const wxString& p_sNetclass) {
    korvel_test::PushChoiceAnswer(p_sNetclass.utf8_string());
    korvel_test::PushDialogAnswer(wxID_OK);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    EXPECT_TRUE(l_pcDoc && l_pcDoc->GetGraph()) << p_sNetclass;
    if (!l_pcDoc || !l_pcDoc->GetGraph()) return nullptr;
    Settle();
    korvel_test::TakeShownDialogs();
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
  static void SetMarking(KR_DS_Node* p_pcNode, const wxString& p_sMarking) {
    if (KR_DS_Attribute* l_pcMarking = p_pcNode->GetAttribute(wxT("Marking"))) l_pcMarking->SetValueString(p_sMarking, false);
  }
  void Close(KR_MDI_Doc* p_pcDoc) {
    p_pcDoc->Modify(false);
    p_pcDoc->DeleteAllViews();
    Settle();
    korvel_test::TakeShownDialogs();
  }

  // File/Export in the document's window: the routine chosen, the file (without extension)
  // named and OK pressed; an unfolding dialog, when one comes, started. The written file.
  std::string Export(KR_MDI_Doc* p_pcDoc, const std::string& p_sRoutine, const std::string& p_sFile,
                     bool p_bUnfolds = false, bool p_bCancelUnfolding = false) {
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushDialogAction([p_sFile](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
      // A failed export keeps the dialog open: the user reads why and cancels.
      if (l_pcDialog->IsModal()) {
        wxCommandEvent l_cCancel(wxEVT_BUTTON, wxID_CANCEL);
        l_cCancel.SetEventObject(l_pcDialog);
        l_pcDialog->ProcessWindowEvent(l_cCancel);
      }
    });
    if (p_bUnfolds)
      korvel_test::PushDialogAction([p_bCancelUnfolding](wxDialog* p_pcDialog) {
        auto* l_pcDialog = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
        ASSERT_NE(nullptr, l_pcDialog);
        if (p_bCancelUnfolding) {
          l_pcDialog->EndModal(wxID_CANCEL);
          return;
        }
        wxCommandEvent l_cPress(wxEVT_BUTTON, l_pcDialog->GetStartButton()->GetId());
        l_cPress.SetEventObject(l_pcDialog->GetStartButton());
        l_pcDialog->GetStartButton()->ProcessWindowEvent(l_cPress);
      });
    testing::internal::CaptureStdout();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    testing::internal::GetCapturedStdout();
    KR_ExportRoutine* l_pcRoutine =
        m_pcApp->GetExportManager()->GetExportRoutine(wxString::FromUTF8(p_sRoutine), p_pcDoc);
    EXPECT_NE(nullptr, l_pcRoutine) << p_sRoutine;
    return l_pcRoutine ? p_sFile + "." + l_pcRoutine->GetExtension().utf8_string() : p_sFile;
  }

  std::string m_sFolder;
};

// Each plain class, with the stochastic net in its three kinds, through the ANDL export and the
// ANDL import: the file names the library's net type, and the imported document gives the same
// library net (net type, places, markings, transitions, functions, constants, conditions and
// updates) as the net that was written.
TEST_F(ReadBack, EachPlainClassComesBackThroughAndl) {
  struct Case {
    const char* m_pchExample;  // null: a small stochastic net with the transition class below
    const char* m_pchType;
    const char* m_pchTransition;
  };
  const Case l_aCases[] = {
      {"dining_philosophers.pn", "pn", nullptr},
      {"archived_requests.xpn", "xpn", nullptr},
      {nullptr, "spn", "Transition"},
      {nullptr, "gspn", "Immediate Transition"},
      {nullptr, "xspn", "Scheduled Transition"},
      {"epidemic_vaccination.spn", "xspn", nullptr},
      {"enzyme_reaction.cpn", "cpn", nullptr},
      {"tank_with_valve.hpn", "hpn", nullptr},
      {"traffic_light.tpn", "tpn", nullptr},
  };
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchExample ? l_rCase.m_pchExample : "new net") + " as " + l_rCase.m_pchType);
    KR_MDI_Doc* l_pcDoc = l_rCase.m_pchExample ? Open(l_rCase.m_pchExample) : NewDoc(wxT("Stochastic Petri Net"));
    ASSERT_NE(nullptr, l_pcDoc);
    if (!l_rCase.m_pchExample) {
      NetBuilder l_cNet(l_pcDoc->GetGraph());
      SetMarking(l_cNet.Node(wxT("Place"), wxT("idle")), wxT("3"));
      l_cNet.Node(wxT("Place"), wxT("busy"));
      l_cNet.Node(wxT("Transition"), wxT("begin"));
      l_cNet.Edge(wxT("Edge"), wxT("idle"), wxT("begin"), wxT("2"));
      l_cNet.Edge(wxT("Edge"), wxT("begin"), wxT("busy"));
      l_cNet.Edge(wxT("Inhibitor Edge"), wxT("busy"), wxT("begin"), wxT("4"));
      l_cNet.Node(wxString::FromUTF8(l_rCase.m_pchTransition), wxT("end"));
      l_cNet.Edge(wxT("Edge"), wxT("busy"), wxT("end"));
      l_cNet.Edge(wxT("Edge"), wxT("end"), wxT("idle"));
    }
    const std::shared_ptr<zelkmc::andl::Net> l_pcWritten = NetOf(l_pcDoc->GetGraph(), false);
    ASSERT_NE(nullptr, l_pcWritten);
    const std::string l_sFile = Export(l_pcDoc, kAndl, In("plain" + std::to_string(l_nFile++)));
    Close(l_pcDoc);
    const std::string l_sText = ReadText(l_sFile);
    EXPECT_EQ(l_rCase.m_pchType, l_sText.substr(0, l_sText.find_first_of(" \t\n"))) << l_sText.substr(0, 40);
    ExpectConstantsWritten(NetContent(*l_pcWritten), l_sText);
    KR_MDI_Doc* l_pcRead = Import("Import ANDL", l_sFile);
    korvel_test::TakeShownDialogs();
    ASSERT_NE(nullptr, l_pcRead);
    const std::shared_ptr<zelkmc::andl::Net> l_pcBack = NetOf(l_pcRead->GetGraph(), false);
    ASSERT_NE(nullptr, l_pcBack);
    EXPECT_EQ(l_pcWritten->type_, l_pcBack->type_);
    EXPECT_EQ(Comparable(NetContent(*l_pcWritten)), Comparable(NetContent(*l_pcBack)));
    Close(l_pcRead);
  }
}

// Each coloured example through the CANDL export and the CANDL import: declarations, markings,
// guards and inscriptions come back as the library net that was written; and the same net
// written unfolded as ANDL reads back to the size and tokens of the library's own unfolding.
TEST_F(ReadBack, EachColouredClassComesBackThroughCandlAndUnfoldedAndl) {
  const char* const l_apchExamples[] = {"shared_printers.colpn", "printers_with_priority.colxpn", "print_shop.colspn",
                                        "species_decay.colcpn", "two_tanks.colhpn"};
  int l_nFile = 0;
  for (const char* l_pchExample : l_apchExamples) {
    SCOPED_TRACE(l_pchExample);
    KR_MDI_Doc* l_pcDoc = Open(l_pchExample);
    ASSERT_NE(nullptr, l_pcDoc);
    const std::shared_ptr<zelkmc::andl::Net> l_pcWritten = NetOf(l_pcDoc->GetGraph(), true);
    ASSERT_NE(nullptr, l_pcWritten);
    const std::string l_sCandl = Export(l_pcDoc, kCandl, In("coloured" + std::to_string(l_nFile)));
    const std::string l_sAndl = Export(l_pcDoc, kUnfoldedAndl, In("unfolded" + std::to_string(l_nFile)));
    ++l_nFile;
    Close(l_pcDoc);

    KR_MDI_Doc* l_pcRead = Import("Import CANDL", l_sCandl);
    korvel_test::TakeShownDialogs();
    ASSERT_NE(nullptr, l_pcRead);
    const std::shared_ptr<zelkmc::andl::Net> l_pcBack = NetOf(l_pcRead->GetGraph(), true);
    ASSERT_NE(nullptr, l_pcBack);
    EXPECT_EQ(l_pcWritten->type_, l_pcBack->type_);
    EXPECT_EQ(Comparable(NetContent(*l_pcWritten)), Comparable(NetContent(*l_pcBack)));
    ExpectConstantsWritten(NetContent(*l_pcWritten), ReadText(l_sCandl));
    Close(l_pcRead);

    using zelkmc::unfolding::idd_guard_representation;
    const zelk_test::Shape l_cLibrary = zelk_test::unfolded<idd_guard_representation>(l_pcWritten, false);
    KR_MDI_Doc* l_pcPlain = Import("Import ANDL", l_sAndl);
    korvel_test::TakeShownDialogs();
    ASSERT_NE(nullptr, l_pcPlain);
    const std::shared_ptr<zelkmc::andl::Net> l_pcUnfolded = NetOf(l_pcPlain->GetGraph(), false);
    ASSERT_NE(nullptr, l_pcUnfolded);
    const zelk_test::Shape l_cRead = zelk_test::shapeOf(*l_pcUnfolded);
    EXPECT_EQ(l_cLibrary.places, l_cRead.places);
    EXPECT_EQ(l_cLibrary.transitions, l_cRead.transitions);
    EXPECT_EQ(l_cLibrary.arcs, l_cRead.arcs);
    EXPECT_EQ(l_cLibrary.tokens, l_cRead.tokens);
    Close(l_pcPlain);
  }
}

// The worked example of the APNN text, byte for byte: a "Petri Net" named N1 with one place of
// marking 1, one transition without function and one edge between them.
TEST_F(ReadBack, ApnnWritesTheWorkedExampleByteForByte) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Metadataclass* l_pcGeneral = l_pcDoc->GetGraph()->GetMetadataclass(wxT("General"));
  ASSERT_TRUE(l_pcGeneral && !l_pcGeneral->GetElements()->empty());
  l_pcGeneral->GetElements()->front()->GetAttribute(wxT("Name"))->SetValueString(wxT("N1"), false);
  NetBuilder l_cNet(l_pcDoc->GetGraph());
  SetMarking(l_cNet.Node(wxT("Place"), wxT("p")), wxT("1"));
  l_cNet.Node(wxT("Transition"), wxT("t"));
  l_cNet.Edge(wxT("Edge"), wxT("p"), wxT("t"), wxT("1"));
  const std::string l_sFile = Export(l_pcDoc, kApnn, In("worked"));
  EXPECT_EQ(
      "\\beginnet{N1}\n\n\n\n"
      "\\place{P_0}{\\name{p}\\init{1}}\n\n"
      "\\transition{T_0}{\\name{t}}\n\n"
      "\\arc{A_0}{\\from{P_0} \\to{T_0} \\weight{1} \\type{ordinary}}\n\n\n"
      "\\endnet\n",
      ReadText(l_sFile));
}

// A stochastic net with an arc of each kind, written as APNN and imported: the same places,
// transitions and edges (class, ends and weight) come back, the modifier arc as a modifier arc,
// the rate function without blanks;
// names that are no identifiers are written as identifiers, each change logged; and a
// parameter's value reads back as the same number.
TEST_F(ReadBack, ApnnOfAStochasticNetWithEveryArcKindComesBack) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Stochastic Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder l_cNet(l_pcDoc->GetGraph());
  const wxString l_asPlaces[] = {wxT("a"), wxT("b"), wxT("c"), wxT("d"), wxT("e"), wxT("f"), wxT("g")};
  for (const wxString& l_sPlace : l_asPlaces) SetMarking(l_cNet.Node(wxT("Place"), l_sPlace), wxT("2"));
  KR_DS_Node* l_pcT = l_cNet.Node(wxT("Transition"), wxT("t"));
  l_cNet.Node(wxT("Transition"), wxT("u"));
  l_cNet.Edge(wxT("Edge"), wxT("a"), wxT("t"), wxT("2"));
  l_cNet.Edge(wxT("Read Edge"), wxT("b"), wxT("t"), wxT("1"));
  l_cNet.Edge(wxT("Inhibitor Edge"), wxT("c"), wxT("t"), wxT("3"));
  l_cNet.Edge(wxT("Reset Edge"), wxT("d"), wxT("t"));
  l_cNet.Edge(wxT("Equal Edge"), wxT("e"), wxT("t"), wxT("2"));
  l_cNet.Edge(wxT("Modifier Edge"), wxT("f"), wxT("t"));
  l_cNet.Edge(wxT("Edge"), wxT("t"), wxT("g"), wxT("4"));
  l_cNet.Edge(wxT("Edge"), wxT("g"), wxT("u"));
  if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcT->GetAttribute(wxT("FunctionList"))))
    l_pcTable->SetCell(l_pcTable->GetActiveList(), 1, wxT("MassAction( 2 *\ta )\n"));
  const std::string l_sBefore = EdgesOf(l_pcDoc->GetGraph());
  const std::string l_sFile = Export(l_pcDoc, kApnn, In("every arc"));
  const std::string l_sText = ReadText(l_sFile);
  EXPECT_NE(std::string::npos, l_sText.find("\\name{t} \\function{MassAction(2*a)}}")) << l_sText;
  for (const char* l_pchType : {"readarc", "inhibitor", "resetarc", "equalarc", "modifierarc", "ordinary"}) {
    EXPECT_NE(std::string::npos, l_sText.find(std::string("\\type{") + l_pchType + "}")) << l_pchType;
  }
  KR_MDI_Doc* l_pcRead = Import("Import APNN", l_sFile);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcRead);
  EXPECT_EQ("Stochastic Petri Net", l_pcRead->GetGraph()->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ(l_sBefore, EdgesOf(l_pcRead->GetGraph()));
  for (const wxString& l_sPlace : l_asPlaces) {
    EXPECT_EQ("2", Text(NodeOf(l_pcRead->GetGraph(), "Place", l_sPlace.utf8_string()), "Marking"));
  }
  const std::string l_sRates = Rows(NodeOf(l_pcRead->GetGraph(), "Transition", "t"), "FunctionList");
  EXPECT_NE(std::string::npos, l_sRates.find("|MassAction(2*a)")) << l_sRates;
}

// A coloured stochastic net written as APNN through the unfolding dialog: one line per unfolded
// place and transition, the rate of an immediate or deterministic instance wrapped by its kind
// as the plain routine does (so a weight never reads back as a rate), the parameters as double
// constants that read back as their values; the APNN import gives a net of as many places,
// transitions and arcs.
TEST_F(ReadBack, ApnnOfAnUnfoldedColouredNetComesBack) {
  KR_MDI_Doc* l_pcDoc = Open("print_shop.colspn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sFile = Export(l_pcDoc, kApnn, In("print_shop"), true);
  const std::string l_sText = ReadText(l_sFile);
  ASSERT_EQ(0u, l_sText.find("\\beginnet{")) << l_sText.substr(0, 40);
  EXPECT_NE(std::string::npos, l_sText.find("\\const{\\type{double}\\name{lambda}\\value{0.5}}"));
  EXPECT_NE(std::string::npos, l_sText.find("\\const{\\type{double}\\name{mu}\\value{0.4}}"));
  // "start" is immediate, "repair" deterministic, "arrive" and "finish" stochastic.
  EXPECT_NE(std::string::npos, l_sText.find("\\name{start_")) << l_sText;
  for (size_t l_nAt = l_sText.find("\\name{start_"); l_nAt != std::string::npos;
       l_nAt = l_sText.find("\\name{start_", l_nAt + 1)) {
    const std::string l_sLine = l_sText.substr(l_nAt, l_sText.find('\n', l_nAt) - l_nAt);
    EXPECT_NE(std::string::npos, l_sLine.find("\\function{ImmediateFiring(")) << l_sLine;
  }
  for (size_t l_nAt = l_sText.find("\\name{repair_"); l_nAt != std::string::npos;
       l_nAt = l_sText.find("\\name{repair_", l_nAt + 1)) {
    const std::string l_sLine = l_sText.substr(l_nAt, l_sText.find('\n', l_nAt) - l_nAt);
    EXPECT_NE(std::string::npos, l_sLine.find("\\function{TimedFiring(10)}")) << l_sLine;
  }
  // With the unfolding cancelled nothing is written.
  const std::string l_sCancelled = Export(l_pcDoc, kApnn, In("cancelled"), true, true);
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sCancelled)));
  const size_t l_nPlaces = Occurrences(l_sText, "\\place{");
  const size_t l_nTransitions = Occurrences(l_sText, "\\transition{");
  const size_t l_nArcs = Occurrences(l_sText, "\\arc{");
  EXPECT_EQ(10u, l_nPlaces);
  EXPECT_EQ(11u, l_nTransitions);
  KR_MDI_Doc* l_pcRead = Import("Import APNN", l_sFile);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcRead);
  KR_DS_Graph* l_pcGraph = l_pcRead->GetGraph();
  EXPECT_EQ(l_nPlaces, NodeCount(l_pcGraph, "Place"));
  EXPECT_EQ(l_nTransitions, NodeCount(l_pcGraph, "Transition"));
  size_t l_nEdges = 0;
  for (const char* l_pchClass : {"Edge", "Read Edge", "Inhibitor Edge", "Reset Edge", "Equal Edge", "Modifier Edge"})
    l_nEdges += EdgeCount(l_pcGraph, l_pchClass);
  EXPECT_EQ(l_nArcs, l_nEdges);
}

// A contest place/transition model, imported and written as PNML: the document is well-formed
// XML and reads back to the same places and transitions, by their names, with the same arcs,
// markings and inscriptions; the net without a name of its own is named after its document.
TEST_F(ReadBack, PnmlOfAContestModelIsWellFormedAndComesBack) {
  const std::string l_sModel = korvel_test::TestDataFile("pnml/Dekker-010-PT.pnml");
  const std::string l_sCopy = m_cDir.file("Dekker-010-PT.pnml");
  ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(l_sModel), wxString::FromUTF8(l_sCopy)));
  KR_MDI_Doc* l_pcDoc = Import("Import ANDL", l_sCopy);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcDoc);
  const std::shared_ptr<zelkmc::andl::Net> l_pcWritten = NetOf(l_pcDoc->GetGraph(), false);
  ASSERT_NE(nullptr, l_pcWritten);
  const std::string l_sFile = Export(l_pcDoc, kPnml, In("dekker"));
  EXPECT_TRUE(XmllintAccepts(l_sFile));
  std::string l_sExpected;
  {
    std::istringstream l_cIn(Comparable(NetContent(*l_pcWritten)));
    std::multiset<std::string> l_sLines;
    for (std::string l_sLine; std::getline(l_cIn, l_sLine);) {
      std::istringstream l_cWords(l_sLine);
      std::string l_sWords;
      for (std::string l_sWord; l_cWords >> l_sWord;) l_sWords += l_sWord + " ";
      l_sLines.insert(l_sWords);
    }
    for (const std::string& l_sLine : l_sLines) l_sExpected += l_sLine + "\n";
  }
  const std::string l_sText = ReadText(l_sFile);
  EXPECT_NE(std::string::npos, l_sText.find("http://www.pnml.org/version-2009/grammar/ptnet"));
  EXPECT_EQ(std::string::npos, l_sText.find("graphics"));
  Close(l_pcDoc);
  KR_MDI_Doc* l_pcRead = Import("Import ANDL", l_sFile);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcRead);
  const std::shared_ptr<zelkmc::andl::Net> l_pcBack = NetOf(l_pcRead->GetGraph(), false);
  ASSERT_NE(nullptr, l_pcBack);
  EXPECT_EQ(l_pcWritten->places_->size(), l_pcBack->places_->size());
  EXPECT_EQ(l_pcWritten->transitions_->size(), l_pcBack->transitions_->size());
  std::string l_sRead;
  {
    std::istringstream l_cIn(Comparable(NetContent(*l_pcBack)));
    std::multiset<std::string> l_sLines;
    for (std::string l_sLine; std::getline(l_cIn, l_sLine);) {
      std::istringstream l_cWords(l_sLine);
      std::string l_sWords;
      for (std::string l_sWord; l_cWords >> l_sWord;) l_sWords += l_sWord + " ";
      l_sLines.insert(l_sWords);
    }
    for (const std::string& l_sLine : l_sLines) l_sRead += l_sLine + "\n";
  }
  EXPECT_EQ(l_sExpected, l_sRead);
  Close(l_pcRead);

  // A new net has no name: the document's.
  KR_MDI_Doc* l_pcNew = NewDoc(wxT("Petri Net"));
  ASSERT_NE(nullptr, l_pcNew);
  NetBuilder l_cNet(l_pcNew->GetGraph());
  l_cNet.Node(wxT("Place"), wxT("p"));
  const std::string l_sNamed = Export(l_pcNew, kPnml, In("named"));
  const std::string l_sDocName =
      KR_NormalizeString(wxFileName(l_pcNew->GetUserReadableName()).GetName(), true).utf8_string();
  ASSERT_FALSE(l_sDocName.empty());
  EXPECT_NE(std::string::npos, ReadText(l_sNamed).find("<net id=\"net0\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\">\n    <name>\n      <text>" + l_sDocName + "</text>")) << ReadText(l_sNamed);
}

// xmllint's list of what the XPath selects in the file, one a line: the oracle of what a PNML
// file holds, read without our code.
std::vector<std::string> XPathList(const std::string& p_sFile, const std::string& p_sPath) {
  std::vector<std::string> l_vItems;
  FILE* l_pcPipe = popen(("xmllint --xpath \"" + p_sPath + "\" '" + p_sFile + "' 2>/dev/null").c_str(), "r");
  if (!l_pcPipe) return l_vItems;
  std::string l_sOut;
  char l_ach[4096];
  for (size_t l_n; (l_n = fread(l_ach, 1, sizeof l_ach, l_pcPipe)) > 0;) l_sOut.append(l_ach, l_n);
  pclose(l_pcPipe);
  std::istringstream l_cIn(l_sOut);
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);) l_vItems.push_back(l_sLine);
  return l_vItems;
}

// A net drawn by hand, written through "Export to PNML" and read back through "Import ANDL":
// every place and transition comes back under the name the file gives it (xmllint reads the
// file's ids and names), the arcs still join the same nodes, and no node is named by its id.
TEST_F(ReadBack, PnmlRoundTripKeepsTheNames) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder l_cNet(l_pcDoc->GetGraph());
  l_cNet.Node(wxT("Place"), wxT("buffer"));
  l_cNet.Node(wxT("Place"), wxT("free_slots"));
  l_cNet.Node(wxT("Place"), wxT("done"));
  l_cNet.Node(wxT("Transition"), wxT("produce"));
  l_cNet.Node(wxT("Transition"), wxT("consume"));
  l_cNet.Edge(wxT("Edge"), wxT("free_slots"), wxT("produce"));
  l_cNet.Edge(wxT("Edge"), wxT("produce"), wxT("buffer"), wxT("2"));
  l_cNet.Edge(wxT("Edge"), wxT("buffer"), wxT("consume"), wxT("2"));
  l_cNet.Edge(wxT("Edge"), wxT("consume"), wxT("done"));
  SetMarking(l_cNet[wxT("free_slots")], wxT("3"));
  const std::string l_sEdges = EdgesOf(l_pcDoc->GetGraph());
  const std::string l_sFile = Export(l_pcDoc, kPnml, In("shop"));
  Close(l_pcDoc);

  const char* const kNodes = "//*[local-name()='place' or local-name()='transition']";
  const std::vector<std::string> l_vIds = XPathList(l_sFile, std::string(kNodes) + "/@id");
  const std::vector<std::string> l_vNames =
      XPathList(l_sFile, std::string(kNodes) + "/*[local-name()='name']/*[local-name()='text']/text()");
  ASSERT_EQ(5u, l_vIds.size());
  ASSERT_EQ(l_vIds.size(), l_vNames.size());
  EXPECT_EQ((std::multiset<std::string>{"buffer", "free_slots", "done", "produce", "consume"}),
            std::multiset<std::string>(l_vNames.begin(), l_vNames.end()));

  KR_MDI_Doc* l_pcRead = Import("Import ANDL", l_sFile);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcRead);
  KR_DS_Graph* l_pcGraph = l_pcRead->GetGraph();
  for (size_t l_n = 0; l_n < l_vIds.size(); ++l_n) {
    // ' id="p3"'
    const std::string l_sId = l_vIds[l_n].substr(l_vIds[l_n].find('"') + 1, l_vIds[l_n].rfind('"') - l_vIds[l_n].find('"') - 1);
    const char* l_pchClass = l_sId[0] == 'p' ? "Place" : "Transition";
    EXPECT_NE(nullptr, NodeOf(l_pcGraph, l_pchClass, l_vNames[l_n])) << l_sId << " " << l_vNames[l_n];
    EXPECT_EQ(nullptr, NodeOf(l_pcGraph, l_pchClass, l_sId)) << l_sId;
  }
  EXPECT_EQ(l_sEdges, EdgesOf(l_pcGraph));
  EXPECT_EQ("3", Text(NodeOf(l_pcGraph, "Place", "free_slots"), "Marking"));
  Close(l_pcRead);
}

// Names the file gives twice, or that are no identifiers, go through the check every import
// ends with: made unique or converted as the user chooses there.
TEST_F(ReadBack, PnmlNamesAreCheckedLikeEveryImportedName) {
  const std::string l_sFile = Write("twice.pnml",
      "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
      "<net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"pg\">\n"
      "<place id=\"a-1\"><name><text>stock</text></name></place>\n"
      "<place id=\"a-2\"><name><text>stock</text></name><initialMarking><text>4</text></initialMarking></place>\n"
      "<place id=\"q\"/>\n"
      "<transition id=\"t\"><name><text> move </text></name></transition>\n"
      "<arc id=\"r1\" source=\"a-2\" target=\"t\"/><arc id=\"r2\" source=\"t\" target=\"q\"/>\n"
      "</page></net></pnml>\n");
  // The layout is not run; the names are made unique.
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) { p_pcDialog->EndModal(wxID_CANCEL); });
  korvel_test::PushChoiceAnswer("Make all names unique.");
  korvel_test::PushDialogAnswer(wxID_OK);
  KR_MDI_Doc* l_pcRead = Import("Import ANDL", l_sFile);
  std::vector<std::string> l_vTitles;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vTitles.push_back(l_rShown.title);
  ASSERT_NE(nullptr, l_pcRead);
  EXPECT_NE(l_vTitles.end(), std::find(l_vTitles.begin(), l_vTitles.end(), "Duplicate name."));
  KR_DS_Graph* l_pcGraph = l_pcRead->GetGraph();
  std::set<std::string> l_sNames;
  for (KR_DS_Node* l_pcPlace : *l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) l_sNames.insert(Text(l_pcPlace, "Name"));
  EXPECT_EQ(3u, l_sNames.size());
  EXPECT_EQ(1u, l_sNames.count("stock"));
  // A place without a name keeps its id; the arcs follow the ids, the names trimmed.
  EXPECT_EQ(1u, l_sNames.count("q"));
  EXPECT_NE(std::string::npos, EdgesOf(l_pcGraph).find("Edge move->q 1")) << EdgesOf(l_pcGraph);
  size_t l_nMarked = 0;
  for (KR_DS_Node* l_pcPlace : *l_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
    if (Text(l_pcPlace, "Marking") == "4") {
      ++l_nMarked;
      EXPECT_NE(std::string::npos, EdgesOf(l_pcGraph).find("Edge " + Text(l_pcPlace, "Name") + "->move 1"));
    }
  EXPECT_EQ(1u, l_nMarked);
  Close(l_pcRead);
}

namespace {

KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sTable) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)) : nullptr;
}

// Sets the cells of a row, appending rows up to it.
void SetRow(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, const std::vector<wxString>& p_asCells) {
  ASSERT_NE(nullptr, p_pcTable);
  while (p_pcTable->GetRowCount() <= p_nRow) p_pcTable->AppendEmptyRow();
  for (unsigned l_nCol = 0; l_nCol < p_asCells.size(); ++l_nCol) p_pcTable->SetCell(p_nRow, l_nCol, p_asCells[l_nCol]);
}

}  // namespace

// The stochastic net of the worked CSV example: its table byte for byte.
TEST_F(ReadBack, CsvOfAStochasticNetWritesTheWorkedExample) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Stochastic Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder l_cNet(l_pcDoc->GetGraph());
  SetMarking(l_cNet.Node(wxT("Place"), wxT("P1")), wxT("5"));
  SetRow(TableOf(l_cNet.Node(wxT("Transition"), wxT("T1")), wxT("FunctionList")), 0, {wxT("Main"), wxT("MassAction(k)")});
  SetRow(TableOf(l_cNet.Constant(wxT("k"), wxT("double"), wxT("0.1")), wxT("ValueList")), 0, {wxT("Main"), wxT("0.1")});
  const std::string l_sFile = Export(l_pcDoc, "Export to CSV", In("worked"));
  EXPECT_EQ("Place;Marking\nP1;5\n\nTransition;Main\nT1;MassAction(k)\n\nConstant Class;Main\nk;0.1\n\n", ReadText(l_sFile));
}

// A stochastic net with two function sets, a rate over two lines, an immediate, a
// deterministic and a scheduled transition and a constant of two value sets, written as CSV
// and read back into the net after its values were overwritten: every table is as before, the
// line end of the rate a blank.
TEST_F(ReadBack, CsvOfAStochasticNetComesBackThroughItsImport) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Stochastic Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder l_cNet(l_pcDoc->GetGraph());
  SetMarking(l_cNet.Node(wxT("Place"), wxT("queue")), wxT("4"));
  SetMarking(l_cNet.Node(wxT("Place"), wxT("done")), wxT("0"));
  struct Row {
    const wxChar* m_pchClass;
    const wxChar* m_pchName;
    const wxChar* m_pchTable;
    std::vector<wxString> m_asMain, m_asFast;
  };
  const Row l_aTransitions[] = {
      {wxT("Transition"), wxT("serve"), wxT("FunctionList"), {wxT("Main"), wxT("MassAction(k)\n * 2")}, {wxT("Fast"), wxT("MassAction(k*10)")}},
      {wxT("Immediate Transition"), wxT("skip"), wxT("FunctionList"), {wxT("Main"), wxT("1")}, {wxT("Fast"), wxT("3")}},
      {wxT("Deterministic Transition"), wxT("wait"), wxT("DelayList"), {wxT("Main"), wxT("5")}, {wxT("Fast"), wxT("0.5")}},
      {wxT("Scheduled Transition"), wxT("tick"), wxT("PeriodicList"), {wxT("Main"), wxT("0"), wxT("1"), wxT("10")},
       {wxT("Fast"), wxT("0"), wxT("0.1"), wxT("10")}},
  };
  for (const Row& l_rRow : l_aTransitions) {
    KR_DS_ColListAttribute* l_pcTable = TableOf(l_cNet.Node(l_rRow.m_pchClass, l_rRow.m_pchName), l_rRow.m_pchTable);
    SetRow(l_pcTable, 0, l_rRow.m_asMain);
    SetRow(l_pcTable, 1, l_rRow.m_asFast);
    l_cNet.Edge(wxT("Edge"), wxT("queue"), l_rRow.m_pchName);
    l_cNet.Edge(wxT("Edge"), l_rRow.m_pchName, wxT("done"));
  }
  KR_DS_ColListAttribute* l_pcK = TableOf(l_cNet.Constant(wxT("k"), wxT("double"), wxT("0.25")), wxT("ValueList"));
  SetRow(l_pcK, 0, {wxT("Main"), wxT("0.25")});
  SetRow(l_pcK, 1, {wxT("Fast"), wxT("2.5")});

  auto l_fTables = [&]() {
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    std::string l_s = "queue " + Text(NodeOf(l_pcGraph, "Place", "queue"), "Marking") + "\n";
    for (const Row& l_rRow : l_aTransitions)
      l_s += Rows(NodeOf(l_pcGraph, wxString(l_rRow.m_pchClass).utf8_string(), wxString(l_rRow.m_pchName).utf8_string()),
                  wxString(l_rRow.m_pchTable).utf8_string()) + "\n";
    KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(wxT("Constant Class"));
    return l_s + Rows(l_pcConstants->GetElements()->front(), "ValueList") + "\n";
  };
  std::string l_sExpected = l_fTables();
  l_sExpected.replace(l_sExpected.find("\n * 2"), 1, " ");
  const std::string l_sFile = Export(l_pcDoc, "Export to CSV", In("several sets"));
  EXPECT_NE(std::string::npos, ReadText(l_sFile).find("Transition;Main;Fast\n"));

  // Overwritten, then read back.
  SetMarking(NodeOf(l_pcDoc->GetGraph(), "Place", "queue"), wxT("9"));
  for (const Row& l_rRow : l_aTransitions) {
    KR_DS_ColListAttribute* l_pcTable = TableOf(
        NodeOf(l_pcDoc->GetGraph(), wxString(l_rRow.m_pchClass).utf8_string(), wxString(l_rRow.m_pchName).utf8_string()),
        l_rRow.m_pchTable);
    SetRow(l_pcTable, 0, {wxT("Other"), wxT("7")});
  }
  SetRow(l_pcK, 1, {wxT("Other"), wxT("7")});
  ASSERT_NE(l_sExpected, l_fTables());
  ViewOf(l_pcDoc)->GetChildframe()->Activate();
  Settle();
  Import("Import CSV to stochastic Petri Net", l_sFile);
  EXPECT_EQ(l_sExpected, l_fTables());
}

// A coloured net without parameters, written as CSV: the export succeeds with the parameter
// section's heading and header alone; its marking tables, overwritten and read back through the
// coloured CSV import, are as before.
TEST_F(ReadBack, CsvOfAColouredNetWithoutParametersComesBack) {
  KR_MDI_Doc* l_pcDoc = Open("shared_printers.colpn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Nodeclass* l_pcPlaces = l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"));
  ASSERT_TRUE(l_pcPlaces && !l_pcPlaces->GetElements()->empty());
  ASSERT_EQ(nullptr, l_pcDoc->GetGraph()->GetNodeclass(wxT("Parameter")) &&
                         !l_pcDoc->GetGraph()->GetNodeclass(wxT("Parameter"))->GetElements()->empty()
                     ? l_pcDoc->GetGraph()->GetNodeclass(wxT("Parameter"))
                     : nullptr);
  auto l_fMarkings = [&]() {
    std::string l_s;
    for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements())
      l_s += Text(l_pcPlace, "Name") + ": " + Rows(l_pcPlace, "MarkingList") + "\n";
    return l_s;
  };
  const std::string l_sBefore = l_fMarkings();
  korvel_test::LogCapture l_cLog;
  const std::string l_sFile = Export(l_pcDoc, "Export to CSV", In("printers"));
  const std::string l_sText = ReadText(l_sFile);
  ASSERT_FALSE(l_sText.empty());
  EXPECT_EQ(0u, l_sText.find("Declarations:\n\n"));
  EXPECT_NE(std::string::npos, l_sText.find("\nPlace:\n\n\nPlace;"));
  EXPECT_EQ(l_sText.size() - std::string("Parameter:\n\nParameter\n\n").size(), l_sText.rfind("Parameter:\n\nParameter\n\n"));
  EXPECT_FALSE(l_cLog.Contains("error"));

  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) TableOf(l_pcPlace, wxT("MarkingList"))->Clear();
  ASSERT_NE(l_sBefore, l_fMarkings());
  ViewOf(l_pcDoc)->GetChildframe()->Activate();
  Settle();
  Import("Import Color Petri Net Declarations from CSV", l_sFile);
  EXPECT_EQ(l_sBefore, l_fMarkings());
}

// The terms of the unfolded ANDL text: outputs and standard inputs as updates, the test arcs as
// conditions; a reset arc turns the production of its own place into an assignment and touches
// no other place whose name ends alike.
TEST(ColouredAndlTerms, ArcsGiveTheirTermsAndAResetMatchesWholeTerms) {
  auto l_fArc = [](const wxString& p_sPlace, const wxString& p_sClass, int64_t p_nWeight) {
    KR_CPN_UnfoldedArcInfo l_cArc;
    l_cArc.m_sColPlaceName = p_sPlace;
    l_cArc.m_sColor = wxT("a");
    l_cArc.m_nMultiplicity = p_nWeight;
    l_cArc.m_sArcType = p_sClass;
    l_cArc.m_sDiscContType = wxT("Place");
    return l_cArc;
  };
  struct Case {
    const char* m_pchName;
    std::vector<KR_CPN_UnfoldedArcInfo> m_vOut, m_vIn;
    const char* m_pchConditions;
    const char* m_pchUpdates;
  };
  const Case l_aCases[] = {
      {"reset after production", {l_fArc(wxT("p"), wxT("Edge"), 2)}, {l_fArc(wxT("p"), wxT("Reset Edge"), 1)}, "",
       "[p_a = 2]"},
      {"reset beside a longer name", {l_fArc(wxT("xp"), wxT("Edge"), 1)}, {l_fArc(wxT("p"), wxT("Reset Edge"), 1)}, "",
       "[xp_a + 1] & [p_a = 0]"},
      {"every input kind",
       {},
       {l_fArc(wxT("a"), wxT("Edge"), 2), l_fArc(wxT("b"), wxT("Read Edge"), 1), l_fArc(wxT("c"), wxT("Inhibitor Edge"), 3),
        l_fArc(wxT("d"), wxT("Equal Edge"), 4), l_fArc(wxT("e"), wxT("Modifier Edge"), 1)},
       "[b_a >= 1] & [c_a < 3] & [d_a = 4] & [e_a]",
       "[a_a - 2]"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_ExportColPN2ANDL l_cRoutine;
    wxString l_sConditions, l_sUpdates;
    l_cRoutine.WriteArcs(l_rCase.m_vOut, l_sConditions, l_sUpdates, false);
    l_cRoutine.WriteArcs(l_rCase.m_vIn, l_sConditions, l_sUpdates, true);
    EXPECT_EQ(l_rCase.m_pchConditions, l_sConditions.utf8_string());
    EXPECT_EQ(l_rCase.m_pchUpdates, l_sUpdates.utf8_string());
  }
}

// The two unfolders agree: each coloured example written through File/Export by the program's
// unfolder (its own ANDL writer) and by the library unfolder reads back through the ANDL import
// to nets of equal places, transitions, arcs and tokens; the text carries the net type of the
// plain class and, for the hybrid net, its place sub-headings.
TEST_F(ReadBack, TheTwoUnfoldersWriteTheSameUnfoldedNet) {
  struct Case {
    const char* m_pchExample;
    const char* m_pchType;
    const char* m_pchPart;  // a text the file holds
  };
  const Case l_aCases[] = {
      {"shared_printers.colpn", "pn", "transitions:\n"},
      {"printers_with_priority.colxpn", "xpn", "transitions:\n"},
      {"print_shop.colspn", "xspn", "  immediate:\n"},
      {"species_decay.colcpn", "cpn", "  continuous:\n"},
      {"two_tanks.colhpn", "hpn", "  discrete:\n"},
  };
  int l_nFile = 0;
  // With the first and with the last marking set in use: each writer takes the set in use.
  for (bool l_bLastSet : {false, true})
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchExample) + (l_bLastSet ? ", last marking set" : ", first marking set"));
    KR_MDI_Doc* l_pcDoc = Open(l_rCase.m_pchExample);
    ASSERT_NE(nullptr, l_pcDoc);
    UseMarkingSet(l_pcDoc->GetGraph(), l_bLastSet);
    const std::string l_sOwn = Export(l_pcDoc, kAndl, In("own" + std::to_string(l_nFile)), true);
    const std::string l_sLibrary = Export(l_pcDoc, kUnfoldedAndl, In("library" + std::to_string(l_nFile)));
    ++l_nFile;
    Close(l_pcDoc);
    const std::string l_sText = ReadText(l_sOwn);
    EXPECT_EQ(l_rCase.m_pchType, l_sText.substr(0, l_sText.find(' ')));
    EXPECT_NE(std::string::npos, l_sText.find(l_rCase.m_pchPart)) << l_sText;
    zelk_test::Shape l_aShapes[2];
    const std::string l_asFiles[2] = {l_sOwn, l_sLibrary};
    for (int i = 0; i < 2; ++i) {
      KR_MDI_Doc* l_pcRead = Import("Import ANDL", l_asFiles[i]);
      korvel_test::TakeShownDialogs();
      ASSERT_NE(nullptr, l_pcRead) << l_asFiles[i];
      const std::shared_ptr<zelkmc::andl::Net> l_pcNet = NetOf(l_pcRead->GetGraph(), false);
      ASSERT_NE(nullptr, l_pcNet);
      l_aShapes[i] = zelk_test::shapeOf(*l_pcNet);
      Close(l_pcRead);
    }
    EXPECT_EQ(l_aShapes[1].places, l_aShapes[0].places);
    EXPECT_EQ(l_aShapes[1].transitions, l_aShapes[0].transitions);
    EXPECT_EQ(l_aShapes[1].arcs, l_aShapes[0].arcs);
    EXPECT_EQ(l_aShapes[1].tokens, l_aShapes[0].tokens);
  }
}

namespace {

// Evaluates a SyRePa formula ("a" AND binding before "o" OR, "-" negation, brackets, event ids)
// for the failed events.
class SyRePaFormula {
 public:
  SyRePaFormula(const std::string& p_sText, const std::set<std::string>& p_sFailed)
      : m_sText(p_sText), m_sFailed(p_sFailed) {}
  bool Value() {
    const bool l_b = Or();
    EXPECT_EQ(m_sText.size(), m_nAt) << m_sText;
    return l_b;
  }

 private:
  bool Or() {
    bool l_b = And();
    while (m_nAt < m_sText.size() && m_sText[m_nAt] == 'o') {
      ++m_nAt;
      l_b = And() || l_b;
    }
    return l_b;
  }
  bool And() {
    bool l_b = Unary();
    while (m_nAt < m_sText.size() && m_sText[m_nAt] == 'a') {
      ++m_nAt;
      l_b = Unary() && l_b;
    }
    return l_b;
  }
  bool Unary() {
    if (m_nAt >= m_sText.size()) return false;
    if (m_sText[m_nAt] == '-') {
      ++m_nAt;
      return !Unary();
    }
    if (m_sText[m_nAt] == '(') {
      ++m_nAt;
      const bool l_b = Or();
      if (m_nAt < m_sText.size() && m_sText[m_nAt] == ')') ++m_nAt;
      return l_b;
    }
    const size_t l_nStart = m_nAt;
    while (m_nAt < m_sText.size() && std::isdigit(static_cast<unsigned char>(m_sText[m_nAt]))) ++m_nAt;
    EXPECT_LT(l_nStart, m_nAt) << "no event at " << l_nStart << " of " << m_sText;
    return m_sFailed.count(m_sText.substr(l_nStart, m_nAt - l_nStart)) > 0;
  }

  std::string m_sText;
  std::set<std::string> m_sFailed;
  size_t m_nAt = 0;
};

void SetRate(KR_DS_Node* p_pcEvent, const wxChar* p_pchRate, double p_dValue) {
  auto* l_pcList = dynamic_cast<KR_DS_DoubleListAttribute*>(p_pcEvent->GetAttribute(p_pchRate));
  ASSERT_NE(nullptr, l_pcList) << wxString(p_pchRate);
  l_pcList->SetValueDouble(p_dValue);
}

}  // namespace

// The tree top <- OR(AND(X1, X2), X3) through File/Export: the formula file holds the bare
// formula over the events' ids, the rates file beside it "F<id>:" and "R<id>:" lines with up to
// sixteen digits; incomplete trees are refused in their error boxes and write nothing.
TEST_F(ReadBack, SyRePaWritesTheFormulaAndTheRatesOrRefusesAnIncompleteTree) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Fault Tree"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder l_cNet(l_pcDoc->GetGraph());
  KR_DS_Node* l_apEvents[] = {l_cNet.Node(wxT("Basic Event"), wxT("X1")), l_cNet.Node(wxT("Basic Event"), wxT("X2")),
                              l_cNet.Node(wxT("Basic Event"), wxT("X3"))};
  SetRate(l_apEvents[0], wxT("Failure Rate"), 0.5);
  SetRate(l_apEvents[0], wxT("Repair Rate"), 0.00001);
  SetRate(l_apEvents[1], wxT("Failure Rate"), 1.0 / 3);
  SetRate(l_apEvents[1], wxT("Repair Rate"), 2);
  SetRate(l_apEvents[2], wxT("Failure Rate"), 1e-12);
  SetRate(l_apEvents[2], wxT("Repair Rate"), 0.25);
  l_cNet.Node(wxT("AND"), wxT("both"));
  l_cNet.Node(wxT("OR"), wxT("either"));
  l_cNet.Node(wxT("Top Event"), wxT("top"));
  l_cNet.Edge(wxT("Edge"), wxT("X1"), wxT("both"));
  l_cNet.Edge(wxT("Edge"), wxT("X2"), wxT("both"));
  l_cNet.Edge(wxT("Edge"), wxT("both"), wxT("either"));
  l_cNet.Edge(wxT("Edge"), wxT("X3"), wxT("either"));
  l_cNet.Edge(wxT("Edge"), wxT("either"), wxT("top"));

  korvel_test::TakeShownDialogs();
  const std::string l_sFile = Export(l_pcDoc, "Export to SyRePa", In("tree"));
  std::string l_asIds[3];
  for (int i = 0; i < 3; ++i) l_asIds[i] = Text(l_apEvents[i], "ID");
  // The reader brackets the top event's input and every gate's group.
  EXPECT_EQ("(((" + l_asIds[0] + "a" + l_asIds[1] + ")o" + l_asIds[2] + "))", ReadText(l_sFile));
  const std::string l_sRates = wxFileName(wxString::FromUTF8(l_sFile)).GetPath().utf8_string() + "/tree_rates.TXT";
  EXPECT_EQ("F" + l_asIds[0] + ":0.5\nR" + l_asIds[0] + ":1E-05\nF" + l_asIds[1] + ":0.3333333333333333\nR" +
                l_asIds[1] + ":2\nF" + l_asIds[2] + ":1E-12\nR" + l_asIds[2] + ":0.25\n",
            ReadText(l_sRates));

  // Incomplete trees: a top event without input, an unconnected event, no top event.
  struct Broken {
    const char* m_pchName;
    std::function<void(NetBuilder&)> m_fDraw;
    const char* m_pchBox;
  };
  const Broken l_aBroken[] = {
      {"top event without input",
       [](NetBuilder& b) {
         b.Node(wxT("Basic Event"), wxT("e"));
         b.Node(wxT("OR"), wxT("g"));
         b.Edge(wxT("Edge"), wxT("e"), wxT("g"));
         b.Node(wxT("Top Event"), wxT("top"));
       },
       "  FaultTree not complete! "},
      {"unconnected event",
       [](NetBuilder& b) {
         b.Node(wxT("Basic Event"), wxT("e"));
         b.Node(wxT("Basic Event"), wxT("lonely"));
         b.Node(wxT("Top Event"), wxT("top"));
         b.Edge(wxT("Edge"), wxT("e"), wxT("top"));
       },
       "  FaultTree not complete! "},
      {"no top event",
       [](NetBuilder& b) {
         b.Node(wxT("Basic Event"), wxT("e"));
         b.Node(wxT("Basic Event"), wxT("f"));
         b.Node(wxT("AND"), wxT("g"));
         b.Node(wxT("OR"), wxT("h"));
         b.Edge(wxT("Edge"), wxT("e"), wxT("g"));
         b.Edge(wxT("Edge"), wxT("f"), wxT("g"));
         b.Edge(wxT("Edge"), wxT("g"), wxT("h"));
         b.Edge(wxT("Edge"), wxT("h"), wxT("g"));
       },
       "  FaultTree not complete! FaultTree without top event."},
  };
  int l_nFile = 0;
  for (const Broken& l_rBroken : l_aBroken) {
    SCOPED_TRACE(l_rBroken.m_pchName);
    KR_MDI_Doc* l_pcBrokenDoc = NewDoc(wxT("Fault Tree"));
    ASSERT_NE(nullptr, l_pcBrokenDoc);
    NetBuilder l_cBroken(l_pcBrokenDoc->GetGraph());
    l_rBroken.m_fDraw(l_cBroken);
    korvel_test::TakeShownDialogs();
    const std::string l_sBroken = Export(l_pcBrokenDoc, "Export to SyRePa", In("broken" + std::to_string(l_nFile++)));
    bool l_bBox = false;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      l_bBox |= l_rShown.title == "Error" && l_rShown.message == l_rBroken.m_pchBox;
    EXPECT_TRUE(l_bBox);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sBroken)));
    EXPECT_FALSE(wxFileExists(KR_ExportSyRePa::RateFileName(wxString::FromUTF8(l_sBroken))));
    Close(l_pcBrokenDoc);
  }
}

// The formula as a truth table equals the cut-set analysis of the same tree, on a few small
// trees of AND and OR gates with a shared event.
TEST_F(ReadBack, SyRePaFormulaAgreesWithTheCutSets) {
  struct Tree {
    const char* m_pchName;
    // Gates by name: class and inputs; "top" is fed by the gate named first.
    std::vector<std::pair<const wxChar*, std::vector<const wxChar*>>> m_vGates;
  };
  const Tree l_aTrees[] = {
      {"or of ands", {{wxT("OR"), {wxT("g1"), wxT("g2")}}, {wxT("AND"), {wxT("e1"), wxT("e2")}}, {wxT("AND"), {wxT("e2"), wxT("e3")}}}},
      {"and of ors", {{wxT("AND"), {wxT("g1"), wxT("g2")}}, {wxT("OR"), {wxT("e1"), wxT("e2")}}, {wxT("OR"), {wxT("e3"), wxT("e4")}}}},
      {"deep", {{wxT("OR"), {wxT("g1"), wxT("e4")}}, {wxT("AND"), {wxT("g2"), wxT("e3")}}, {wxT("OR"), {wxT("e1"), wxT("e2")}}}},
  };
  int l_nFile = 0;
  for (const Tree& l_rTree : l_aTrees) {
    SCOPED_TRACE(l_rTree.m_pchName);
    KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Fault Tree"));
    ASSERT_NE(nullptr, l_pcDoc);
    NetBuilder l_cNet(l_pcDoc->GetGraph());
    std::set<wxString> l_sEvents;
    for (const auto& l_rGate : l_rTree.m_vGates)
      for (const wxChar* l_pchInput : l_rGate.second)
        if (l_pchInput[0] == 'e' && l_sEvents.insert(l_pchInput).second) l_cNet.Node(wxT("Basic Event"), l_pchInput);
    for (size_t i = 0; i < l_rTree.m_vGates.size(); ++i)
      l_cNet.Node(l_rTree.m_vGates[i].first, wxString::Format(wxT("g%zu"), i));
    for (size_t i = 0; i < l_rTree.m_vGates.size(); ++i)
      for (const wxChar* l_pchInput : l_rTree.m_vGates[i].second)
        l_cNet.Edge(wxT("Edge"), l_pchInput, wxString::Format(wxT("g%zu"), i));
    KR_DS_Node* l_pcTop = l_cNet.Node(wxT("Top Event"), wxT("top"));
    l_cNet.Edge(wxT("Edge"), wxT("g0"), wxT("top"));
    const std::string l_sFile = Export(l_pcDoc, "Export to SyRePa", In("tree" + std::to_string(l_nFile++)));
    const std::string l_sFormula = ReadText(l_sFile);
    ASSERT_FALSE(l_sFormula.empty());
    // Every occurrence of an event has its pair of rate lines: e2 of the first tree feeds two gates.
    if (l_nFile == 1) {
      const std::string l_sRates = ReadText(KR_ExportSyRePa::RateFileName(wxString::FromUTF8(l_sFile)).utf8_string());
      EXPECT_EQ(2u, Occurrences(l_sRates, "\nF" + Text(NodeOf(l_pcDoc->GetGraph(), "Basic Event", "e2"), "ID") + ":"))
          << l_sRates;
    }

    KR_DS_FTreeLogicalExpressionReader l_cReader;
    l_cReader.FindLogicalExpression(l_pcTop);
    KR_DS_FTreeCutSetsCreater l_cCreater(l_pcDoc->GetGraph());
    l_cCreater.SelectCutSets(l_cReader.DoDeMorgan());
    std::vector<std::string> l_vIds;
    for (const wxString& l_sEvent : l_sEvents)
      l_vIds.push_back(Text(NodeOf(l_pcDoc->GetGraph(), "Basic Event", l_sEvent.utf8_string()), "ID"));
    for (unsigned l_nState = 0; l_nState < (1u << l_vIds.size()); ++l_nState) {
      std::set<std::string> l_sFailed;
      for (size_t i = 0; i < l_vIds.size(); ++i)
        if (l_nState & (1u << i)) l_sFailed.insert(l_vIds[i]);
      bool l_bCut = false;
      for (const auto& l_rSet : *l_cCreater.GetCutSets()) {
        bool l_bAll = true;
        for (KR_DS_Node* l_pcEvent : l_rSet) l_bAll &= l_sFailed.count(Text(l_pcEvent, "ID")) > 0;
        l_bCut |= l_bAll;
      }
      EXPECT_EQ(l_bCut, SyRePaFormula(l_sFormula, l_sFailed).Value()) << l_sFormula << " state " << l_nState;
    }
    Close(l_pcDoc);
  }
}

namespace {

// The rows of the declaration table of the metadata class's first element, replaced.
void SetDeclarations(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sTable,
                     const std::vector<std::vector<wxString>>& p_vRows) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(p_sClass);
  ASSERT_TRUE(l_pcClass && !l_pcClass->GetElements()->empty()) << p_sClass;
  KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcClass->GetElements()->front(), p_sTable);
  ASSERT_NE(nullptr, l_pcTable) << p_sTable;
  l_pcTable->Clear();
  for (unsigned l_nRow = 0; l_nRow < p_vRows.size(); ++l_nRow) SetRow(l_pcTable, l_nRow, p_vRows[l_nRow]);
}

}  // namespace

// The declaration text dialog, shown as a caller shows it: OK writes the worked example's ten
// lines; a file in a missing folder and a net without one of the declaration tables are shown
// by name, end the dialog with Cancel and leave no file.
TEST_F(ReadBack, TheDeclarationTextDialogWritesTheDeclarationsOrSaysWhyNot) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  SetDeclarations(l_pcGraph, wxT("Basic Colorset Class"), wxT("ColorsetList"),
                  {{wxT("Dot"), wxT("dot"), wxT("dot")}, {wxT("C"), wxT("int"), wxT("1-3")}});
  SetDeclarations(l_pcGraph, wxT("Structured Colorset Class"), wxT("StructuredColorsetList"), {});
  SetDeclarations(l_pcGraph, wxT("Variable Class"), wxT("VariableList"), {{wxT("x"), wxT("C")}});
  SetDeclarations(l_pcGraph, wxT("Constant Class"), wxT("ConstantList"), {});
  SetDeclarations(l_pcGraph, wxT("Function Class"), wxT("FunctionList"),
                  {{wxT("int"), wxT("f"), wxT("int a"), wxT("a+1")}});
  KR_Core::Instance()->ManageDocChange(l_pcDoc);

  auto l_fRun = [](const std::string& p_sFile) {
    korvel_test::PushDialogAction([p_sFile](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_CPNDeclaration*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      EXPECT_EQ("Declaration.txt", l_pcDialog->GetFilePicker()->GetPath().utf8_string());
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(p_sFile));
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    });
    KR_DLG_CPNDeclaration l_cDialog(nullptr, wxT("Declarations"));
    return l_cDialog.ShowModal();
  };
  const std::string l_sFile = In("Declaration.txt");
  korvel_test::TakeShownDialogs();
  EXPECT_EQ(wxID_OK, l_fRun(l_sFile));
  EXPECT_EQ(
      "Declarations:\n\nColorset Dot = dot;\nColorset C = int with 1-3;\n\n\nVariable x : C;\n\n\n"
      "Function int f( int a) { a+1; }\n",
      ReadText(l_sFile));

  struct Failure {
    const char* m_pchName;
    std::string m_sFile;
    const char* m_pchSaid;
  };
  const Failure l_aFailures[] = {
      {"a folder that is not there", In("missing/Declaration.txt"), "missing/Declaration.txt"},
      {"a net without declaration tables", In("plain net.txt"), "Basic Colorset Class"},
  };
  for (const Failure& l_rFailure : l_aFailures) {
    SCOPED_TRACE(l_rFailure.m_pchName);
    if (std::string(l_rFailure.m_pchSaid) == "Basic Colorset Class") {
      KR_MDI_Doc* l_pcPlain = NewDoc(wxT("Petri Net"));
      ASSERT_NE(nullptr, l_pcPlain);
      KR_Core::Instance()->ManageDocChange(l_pcPlain);
    }
    korvel_test::TakeShownDialogs();
    EXPECT_EQ(wxID_CANCEL, l_fRun(l_rFailure.m_sFile));
    bool l_bSaid = false;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      l_bSaid |= l_rShown.title == "Error" && l_rShown.message.find(l_rFailure.m_pchSaid) != std::string::npos;
    EXPECT_TRUE(l_bSaid);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_rFailure.m_sFile)));
  }
}

namespace {

// A small coloured net of the class: the place P over 1..10, each colour one token; the place Q
// over Dot, fixed where the class has the flag; t takes a colour of P below 3 and puts two dots
// on Q, which a reset arc (where the class has one) empties first. The stochastic net adds a
// parameter and an immediate transition that reads Q, the hybrid one a continuous place and
// transition. The coloured classes carry no reversible flag.
void DrawColouredNet(KR_DS_Graph* p_pcGraph) {
  ASSERT_TRUE(korvel_test::FillAllDeclarations(p_pcGraph, wxT("colorset: I | int | 1-10\nvariable: n | I\n")));
  NetBuilder l_cNet(p_pcGraph);
  auto l_fPlace = [&](const wxString& p_sClass, const wxString& p_sName, const wxString& p_sColours,
                      const std::vector<wxString>& p_vRow) {
    KR_DS_Node* l_pcPlace = l_cNet.Node(p_sClass, p_sName);
    ASSERT_NE(nullptr, l_pcPlace) << p_sClass;
    l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(p_sColours, false);
    SetRow(TableOf(l_pcPlace, wxT("MarkingList")), 0, p_vRow);
  };
  auto l_fArc = [&](const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo, const wxString& p_sText) {
    KR_DS_Edge* l_pcEdge = l_cNet.Edge(p_sClass, p_sFrom, p_sTo);
    ASSERT_NE(nullptr, l_pcEdge) << p_sClass;
    TableOf(l_pcEdge, wxT("ExpressionList"))->SetCell(0, 1u, p_sText);
  };
  auto l_fHas = [p_pcGraph](const wxString& p_sClass) { return p_pcGraph->GetNodeclass(p_sClass) != nullptr; };
  l_fPlace(wxT("Place"), wxT("P"), wxT("I"), {wxT("all()"), wxT("1")});
  l_fPlace(wxT("Place"), wxT("Q"), wxT("Dot"), {wxT("dot"), wxT("0")});
  if (KR_DS_Attribute* l_pcFixed = l_cNet[wxT("Q")]->GetAttribute(wxT("Fixed"))) l_pcFixed->SetValueString(wxT("1"), false);
  KR_DS_Node* l_pcT = l_cNet.Node(wxT("Transition"), wxT("t"));
  TableOf(l_pcT, wxT("GuardList"))->SetCell(0, 1u, wxT("n<3"));
  l_fArc(wxT("Edge"), wxT("P"), wxT("t"), wxT("n"));
  l_fArc(wxT("Edge"), wxT("t"), wxT("Q"), wxT("2`dot"));
  if (p_pcGraph->GetEdgeclass(wxT("Reset Edge"))) l_fArc(wxT("Reset Edge"), wxT("Q"), wxT("t"), wxT("dot"));
  if (l_fHas(wxT("Parameter"))) {
    KR_DS_Node* l_pcK = l_cNet.Node(wxT("Parameter"), wxT("k"));
    SetRow(TableOf(l_pcK, wxT("ParameterList")), 0, {wxT("Main"), wxT("0.25")});
    TableOf(l_pcT, wxT("FunctionList"))->SetCell(0, 1u, wxT("MassAction(k)"));
  }
  if (l_fHas(wxT("Immediate Transition")) && !l_fHas(wxT("Place, Continuous"))) {
    l_cNet.Node(wxT("Immediate Transition"), wxT("u"));
    l_fArc(wxT("Edge"), wxT("P"), wxT("u"), wxT("10"));
    l_fArc(wxT("Read Edge"), wxT("Q"), wxT("u"), wxT("dot"));
  }
  if (l_fHas(wxT("Place, Continuous"))) {
    l_fPlace(wxT("Place, Continuous"), wxT("C"), wxT("Dot"), {wxT("dot"), wxT("2.5")});
    l_cNet.Node(wxT("Transition, Continuous"), wxT("ct"));
    l_fArc(wxT("Edge"), wxT("C"), wxT("ct"), wxT("dot"));
    l_fArc(wxT("Edge"), wxT("ct"), wxT("P"), wxT("1`10"));
  }
}

}  // namespace

// The unfolded ANDL text of the program's own unfolder on small coloured nets, whole: the
// keyword of the class, the sub-headings, "{fix}", a reset arc merged into the
// production of its place, and the instances of a place in natural order (P_1, P_2, ..., P_10).
TEST_F(ReadBack, OwnUnfoldedAndlOfSmallColouredNets) {
  struct Case {
    const wxChar* m_pchClass;
    const char* m_pchText;
  };
  const Case l_aCases[] = {
      {wxT("Colored Petri Net"), R"(pn [small0]
{
places:
    P_1 = 1;
    P_2 = 1;
    P_3 = 1;
    P_4 = 1;
    P_5 = 1;
    P_6 = 1;
    P_7 = 1;
    P_8 = 1;
    P_9 = 1;
    P_10 = 1;
    Q_dot = 0;

transitions:
    t_1
        : 
        : [Q_dot + 2] & [P_1 - 1];
    t_2
        : 
        : [Q_dot + 2] & [P_2 - 1];

}
)"},
      {wxT("Colored Stochastic Petri Net"), R"(gspn [small1]
{
constants:
    double k = 0.25;

places:
    P_1 = 1;
    P_2 = 1;
    P_3 = 1;
    P_4 = 1;
    P_5 = 1;
    P_6 = 1;
    P_7 = 1;
    P_8 = 1;
    P_9 = 1;
    P_10 = 1;
    Q_dot{fix} = 0;

transitions:
  stochastic:
    t_1
        : 
        : [Q_dot = 2] & [P_1 - 1]
        : MassAction(k);
    t_2
        : 
        : [Q_dot = 2] & [P_2 - 1]
        : MassAction(k);
  immediate:
    u_constant
        : [Q_dot >= 1]
        : [P_10 - 1]
        : 1;

}
)"},
      {wxT("Colored Hybrid Petri Net"), R"(hpn [small2]
{
constants:
    double k = 0.25;

places:
  discrete:
    P_1 = 1;
    P_2 = 1;
    P_3 = 1;
    P_4 = 1;
    P_5 = 1;
    P_6 = 1;
    P_7 = 1;
    P_8 = 1;
    P_9 = 1;
    P_10 = 1;
    Q_dot{fix} = 0;
  continuous:
    C_dot = 2.5;

transitions:
  stochastic:
    t_1
        : 
        : [Q_dot = 2] & [P_1 - 1]
        : MassAction(k);
    t_2
        : 
        : [Q_dot = 2] & [P_2 - 1]
        : MassAction(k);
  continuous:
    ct_constant
        : 
        : [P_10 + 1] & [C_dot - 1]
        : MassAction(1);

}
)"},
  };
  int l_nFile = 0;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchClass).utf8_string());
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rCase.m_pchClass);
    ASSERT_NE(nullptr, l_pcDoc);
    DrawColouredNet(l_pcDoc->GetGraph());
    const std::string l_sFile = Export(l_pcDoc, kAndl, In("small" + std::to_string(l_nFile++)), true);
    Close(l_pcDoc);
    EXPECT_EQ(l_rCase.m_pchText, ReadText(l_sFile));
  }
}

namespace {

// The routine with its output file in reach: the section writers fed by hand.
class OpenColouredAndl : public KR_ExportColPN2ANDL {
 public:
  bool Open(const std::string& p_sPath) { return m_file.Open(wxString::FromUTF8(p_sPath), wxT("w")); }
  void Close() { m_file.Close(); }
};

}  // namespace

// A reversible instance gets "{rev}" after its name and a fixed one "{fix}"; instances follow in
// the natural order of their keys, whatever order they were made in. (No coloured class carries
// the reversible flag, so only records made by hand have it.)
TEST(ColouredAndlTerms, FlagsAndTheNaturalOrderOfInstances) {
  korvel_test::TempDir l_cDir;
  const std::string l_sFile = l_cDir.file("records.andl");
  KR_CPN_UnfoldedPlaces l_mPlaces;
  KR_CPN_UnfoldedTransitions l_mTransitions;
  for (const wxChar* l_pchKey : {wxT("10"), wxT("2"), wxT("1")}) {
    KR_CPN_UnfoldedPlaceInfo& l_rPlace = l_mPlaces[wxT("P")][l_pchKey];
    l_rPlace.m_sNodeType = wxT("Place");
    l_rPlace.m_anNetMarkings = {3};
    l_rPlace.m_bFixed = wxString(l_pchKey) == wxT("2");
    KR_CPN_UnfoldedTransInfo& l_rTransition = l_mTransitions[wxT("t")][l_pchKey];
    l_rTransition.m_sNodeType = wxT("Transition");
    l_rTransition.m_bReversible = wxString(l_pchKey) != wxT("2");
  }
  OpenColouredAndl l_cRoutine;
  ASSERT_TRUE(l_cRoutine.Open(l_sFile));
  l_cRoutine.WritePlaceClass(l_mPlaces);
  l_cRoutine.WriteTransitionClass(l_mTransitions);
  l_cRoutine.Close();
  EXPECT_EQ(
      "    P_1 = 3;\n    P_2{fix} = 3;\n    P_10 = 3;\n"
      "    t_1{rev}\n        : \n        : ;\n    t_2\n        : \n        : ;\n    t_10{rev}\n        : \n        : ;\n",
      ReadText(l_sFile));
}

// The coloured contest models that have a place/transition twin, imported and written unfolded
// through both routines (the program's own unfolder and the library's): each file reads back
// through the ANDL import to the twin's numbers of places, transitions and arcs. Both routines
// write every instance; the twin of Peterson leaves out its dead ones (6 places, 12 transitions),
// so there the file has the library's whole unfolding and the twin its unfolding without dead
// instances. Marking counts, colours and inscriptions that the models write in brackets
// ("(1)`((a),(b))") are imported as the program writes them, and guards join with "&" and "|".
TEST_F(ReadBack, UnfoldedAndlOfTheContestModelsHasTheirTwinsSizes) {
  const std::vector<std::string> l_vFiles = korvel_test::TestDataFiles("pnml", "-COL.pnml");
  const std::set<std::string> l_sWithDeadInstances = {"Peterson-2-COL.pnml"};
  // The program's own unfolder takes every twin after File/Import: DrinkVendingMachine's guards
  // compare enumeration colours by their order, Peterson's Bool sort of the colours false and
  // true is a bool set.
  std::set<std::string> l_sRefused;
  auto l_fShape = [this](const std::string& p_sFile) {
    const std::shared_ptr<zelkmc::andl::Net> l_pcNet = ReadAndl(p_sFile);
    return l_pcNet ? zelk_test::shapeOf(*l_pcNet) : zelk_test::Shape();
  };
  auto l_fExpectSize = [](const zelk_test::Shape& p_rcExpected, const zelk_test::Shape& p_rcRead) {
    EXPECT_EQ(p_rcExpected.places, p_rcRead.places);
    EXPECT_EQ(p_rcExpected.transitions, p_rcRead.transitions);
    EXPECT_EQ(p_rcExpected.arcs, p_rcRead.arcs);
  };
  int l_nFile = 0;
  for (const std::string& l_sFile : l_vFiles) {
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    const std::string l_sTwin = korvel_test::ContestTwinOf(l_sFile);
    if (l_sTwin.empty()) continue;
    SCOPED_TRACE(l_sModel);
    const std::string l_sCopy = m_cDir.file(l_sModel);
    const std::string l_sTwinCopy = m_cDir.file(l_sTwin.substr(l_sTwin.rfind('/') + 1));
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(l_sFile), wxString::FromUTF8(l_sCopy)));
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(l_sTwin), wxString::FromUTF8(l_sTwinCopy)));
    const zelk_test::Shape l_cTwin = l_fShape(l_sTwinCopy);
    KR_MDI_Doc* l_pcDoc = Import("Import CANDL", l_sCopy);
    korvel_test::TakeShownDialogs();
    ASSERT_NE(nullptr, l_pcDoc);
    const std::shared_ptr<zelkmc::andl::Net> l_pcColoured = NetOf(l_pcDoc->GetGraph(), true);
    ASSERT_NE(nullptr, l_pcColoured);
    using zelkmc::unfolding::idd_guard_representation;
    if (l_sModel == "BART-002-COL.pnml") {
      // Its train transitions bind seven variables, about 1.4e9 combinations before their
      // guards: the unfolding is refused with that count rather than taking the memory.
      std::string l_sWhy;
      try {
        zelk_test::unfolded<idd_guard_representation>(l_pcColoured, false);
      } catch (const std::exception& l_rcExc) {
        l_sWhy = l_rcExc.what();
      }
      EXPECT_NE(l_sWhy.find("the unfolding is too large"), std::string::npos) << l_sWhy;
      Close(l_pcDoc);
      continue;
    }
    zelk_test::Shape l_cWhole;
    try {
      l_cWhole = zelk_test::unfolded<idd_guard_representation>(l_pcColoured, false);
    } catch (const std::exception& l_rcExc) {
      // A model the library does not unfold fails alone; the others are still checked.
      ADD_FAILURE() << "the imported net does not unfold: " << l_rcExc.what();
      Close(l_pcDoc);
      continue;
    }
    if (l_sWithDeadInstances.count(l_sModel)) {
      l_fExpectSize(l_cTwin, zelk_test::unfolded<idd_guard_representation>(l_pcColoured, true));
    } else {
      l_fExpectSize(l_cTwin, l_cWhole);
    }
    const std::string l_sOwn = Export(l_pcDoc, kAndl, In("own" + std::to_string(l_nFile)), true);
    const std::string l_sLibrary = Export(l_pcDoc, kUnfoldedAndl, In("library" + std::to_string(l_nFile)));
    ++l_nFile;
    Close(l_pcDoc);
    std::vector<std::string> l_vWritten = {l_sLibrary};
    if (wxFileExists(wxString::FromUTF8(l_sOwn))) {
      l_vWritten.push_back(l_sOwn);
    } else {
      l_sRefused.insert(l_sModel);
    }
    for (const std::string& l_sWritten : l_vWritten) {
      SCOPED_TRACE(l_sWritten);
      l_fExpectSize(l_cWhole, l_fShape(l_sWritten));
    }
  }
  EXPECT_GT(l_nFile, 0);
  EXPECT_EQ(std::set<std::string>(), l_sRefused);
}

// Text between the elements of a sort declaration (a stray "$" after an enumeration) is no
// colour: the imported colour set has its three colours, the guard naming one of them is
// accepted, and both unfolders write the unfolding that the net has.
TEST_F(ReadBack, TextBetweenTheElementsOfASortIsNoColour) {
  const std::string l_sVar = "<variable refvariable=\"v\"/>";
  const std::string l_sOne = "<numberconstant value=\"1\"><positive/></numberconstant>";
  const std::string l_sText =
      "<pnml><net id=\"h\" type=\"http://www.pnml.org/version-2009/grammar/symmetricnet\"><declaration><structure>"
      "<declarations><namedsort id=\"C\" name=\"C\"><cyclicenumeration><feconstant id=\"c0\" name=\"0\"/>"
      "<feconstant id=\"c1\" name=\"1\"/><feconstant id=\"c2\" name=\"2\"/></cyclicenumeration>$</namedsort>"
      "<variabledecl id=\"v\" name=\"v\"><usersort declaration=\"C\"/></variabledecl></declarations></structure>"
      "</declaration><page id=\"pg\"><place id=\"p\">" +
      PnmlLabel("type", "<usersort declaration=\"C\"/>") +
      PnmlLabel("hlinitialMarking", "<numberof>" + PnmlSub(l_sOne) + PnmlSub("<all><usersort declaration=\"C\"/></all>") +
                                       "</numberof>") +
      "</place><place id=\"q\">" + PnmlLabel("type", "<usersort declaration=\"C\"/>") +
      "</place><transition id=\"t\">" +
      PnmlLabel("condition", "<inequality>" + PnmlSub(l_sVar) + PnmlSub("<useroperator declaration=\"c2\"/>") +
                                "</inequality>") +
      "</transition><arc id=\"a\" source=\"p\" target=\"t\">" +
      PnmlLabel("hlinscription", "<numberof>" + PnmlSub(l_sOne) + PnmlSub(l_sVar) + "</numberof>") +
      "</arc><arc id=\"b\" source=\"t\" target=\"q\">" +
      PnmlLabel("hlinscription", "<numberof>" + PnmlSub(l_sOne) + PnmlSub(l_sVar) + "</numberof>") +
      "</arc></page></net></pnml>";
  const std::string l_sFile = In("stray.pnml");
  korvel_test::WriteFile(l_sFile, l_sText);
  KR_MDI_Doc* l_pcDoc = Import("Import CANDL", l_sFile);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcDoc);
  const std::shared_ptr<zelkmc::andl::Net> l_pcColoured = NetOf(l_pcDoc->GetGraph(), true);
  ASSERT_NE(nullptr, l_pcColoured);
  std::string l_sDefinition;
  for (const auto& l_pcSet : *l_pcColoured->colorsets_)
    if (l_pcSet->name_ == "C") l_sDefinition = l_pcSet->definition_;
  EXPECT_EQ("{c0,c1,c2}", l_sDefinition);
  const std::string l_sOwn = Export(l_pcDoc, kAndl, In("stray_own"), true);
  const std::string l_sLibrary = Export(l_pcDoc, kUnfoldedAndl, In("stray_library"));
  Close(l_pcDoc);
  // t_c0 and t_c1 with two arcs each. The program's unfolder writes every place instance
  // (p and q of three colours), the library leaves out p_c2 and q_c2, which no arc joins.
  struct Written {
    std::string m_sFile;
    size_t m_nPlaces;
    long m_nTokens;
  };
  for (const Written& l_rWritten : {Written{l_sOwn, 6, 3}, Written{l_sLibrary, 4, 2}}) {
    const std::string& l_sWritten = l_rWritten.m_sFile;
    SCOPED_TRACE(l_sWritten);
    const std::shared_ptr<zelkmc::andl::Net> l_pcNet = ReadAndl(l_sWritten);
    ASSERT_NE(nullptr, l_pcNet);
    const zelk_test::Shape l_cShape = zelk_test::shapeOf(*l_pcNet);
    EXPECT_EQ(l_rWritten.m_nPlaces, l_cShape.places);
    EXPECT_EQ(2u, l_cShape.transitions);
    EXPECT_EQ(4u, l_cShape.arcs);
    EXPECT_EQ(l_rWritten.m_nTokens, l_cShape.tokens);
  }
}

// PNML's bool sort, imported through File/Import, is a bool set of the program: a guard that
// compares a variable of it with the constant true keeps one binding, and the program's own
// unfolder writes both colours of both places and the one transition instance.
TEST_F(ReadBack, PnmlBoolSortIsABoolColourSet) {
  const std::string l_sVar = "<variable refvariable=\"b\"/>";
  const std::string l_sOne = "<numberconstant value=\"1\"><positive/></numberconstant>";
  const std::string l_sArc = PnmlLabel("hlinscription", "<numberof>" + PnmlSub(l_sOne) + PnmlSub(l_sVar) + "</numberof>");
  const std::string l_sText =
      "<pnml><net id=\"h\" type=\"http://www.pnml.org/version-2009/grammar/symmetricnet\"><declaration><structure>"
      "<declarations><namedsort id=\"B\" name=\"B\"><bool/></namedsort>"
      "<variabledecl id=\"b\" name=\"b\"><usersort declaration=\"B\"/></variabledecl></declarations></structure>"
      "</declaration><page id=\"pg\"><place id=\"p\">" +
      PnmlLabel("type", "<usersort declaration=\"B\"/>") +
      PnmlLabel("hlinitialMarking", "<numberof>" + PnmlSub(l_sOne) + PnmlSub("<all><usersort declaration=\"B\"/></all>") +
                                       "</numberof>") +
      "</place><place id=\"q\">" + PnmlLabel("type", "<usersort declaration=\"B\"/>") + "</place><transition id=\"t\">" +
      PnmlLabel("condition", "<equality>" + PnmlSub(l_sVar) + PnmlSub("<booleanconstant value=\"true\"/>") + "</equality>") +
      "</transition><arc id=\"a\" source=\"p\" target=\"t\">" + l_sArc + "</arc><arc id=\"c\" source=\"t\" target=\"q\">" +
      l_sArc + "</arc></page></net></pnml>";
  const std::string l_sFile = In("bool.pnml");
  korvel_test::WriteFile(l_sFile, l_sText);
  KR_MDI_Doc* l_pcDoc = Import("Import CANDL", l_sFile);
  korvel_test::TakeShownDialogs();
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sOwn = Export(l_pcDoc, kAndl, In("bool_own"), true);
  Close(l_pcDoc);
  const std::shared_ptr<zelkmc::andl::Net> l_pcNet = ReadAndl(l_sOwn);
  ASSERT_NE(nullptr, l_pcNet);
  const zelk_test::Shape l_cShape = zelk_test::shapeOf(*l_pcNet);
  EXPECT_EQ(4u, l_cShape.places);
  EXPECT_EQ(1u, l_cShape.transitions);
  EXPECT_EQ(2u, l_cShape.arcs);
  EXPECT_EQ(2, l_cShape.tokens);
  std::vector<std::string> l_vTransitions;
  for (const auto& l_pcTransition : *l_pcNet->transitions_) l_vTransitions.push_back(l_pcTransition->name_);
  EXPECT_EQ(std::vector<std::string>{"t_true"}, l_vTransitions);
}

namespace {

// The elements of a document as texts, as the user sees them in the net: every place with its
// class, name and marking, every transition with its class and name, every arc with its class,
// its ends' names and its weight.
struct DocumentElements {
  std::multiset<std::string> places, transitions, arcs;
};

std::string NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? l_pcName->GetValueString().utf8_string() : std::string();
}

// A coloured table's rows of the active set as "count`colour" joined by "++", as the nets'
// own texts write them; a plain attribute's value as it stands.
std::string ValueOf(KR_Data* p_pcElement, const wxChar* p_pchPlain, const wxString& p_sTable) {
  if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable))) {
    std::string l_sText;
    const unsigned l_nColumn = l_pcTable->GetColCount() > 2 ? 2 * l_pcTable->GetActiveColumn() : 0;
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      const std::string l_sFirst = l_pcTable->GetCell(l_nRow, l_nColumn).utf8_string();
      const std::string l_sSecond = l_pcTable->GetCell(l_nRow, l_nColumn + 1).utf8_string();
      // A row of no tokens says nothing, whichever colour it names.
      if (l_pcTable->GetName() == KR_DS_CPN_MARKINGLIST && (l_sSecond.empty() || l_sSecond == "0")) continue;
      l_sText += (l_sText.empty() ? "" : "++") + l_sSecond + "`" + l_sFirst;
    }
    return l_sText;
  }
  KR_DS_Attribute* l_pcPlain = p_pcElement->GetAttribute(p_pchPlain);
  return l_pcPlain ? l_pcPlain->GetValueString().utf8_string() : std::string();
}

DocumentElements ElementsOf(KR_DS_Graph* p_pcGraph) {
  DocumentElements l_cElements;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    const wxString l_sClass = l_pcClass->GetName();
    if (l_sClass.Contains(wxT("Coarse"))) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_sClass.Contains(wxT("Place")))
        l_cElements.places.insert(l_sClass.utf8_string() + " " + NameOf(l_pcNode) + " = " +
                                  ValueOf(l_pcNode, wxT("Marking"), KR_DS_CPN_MARKINGLIST));
      else if (l_sClass.Contains(wxT("Transition")))
        l_cElements.transitions.insert(l_sClass.utf8_string() + " " + NameOf(l_pcNode));
    }
  }
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      l_cElements.arcs.insert(l_pcClass->GetName().utf8_string() + " " + NameOf(l_pcEdge->GetSource()) + " -> " +
                              NameOf(l_pcEdge->GetTarget()) + " : " +
                              ValueOf(l_pcEdge, wxT("Multiplicity"), KR_DS_CPN_INSCRIPTION));
  return l_cElements;
}

// Each text of the set through the change.
std::multiset<std::string> Changed(const std::multiset<std::string>& p_set,
                                   const std::function<std::string(const std::string&)>& p_fChange) {
  std::multiset<std::string> l_set;
  for (const std::string& l_s : p_set) {
    const std::string l_sNew = p_fChange(l_s);
    if (!l_sNew.empty()) l_set.insert(l_sNew);
  }
  return l_set;
}

std::string Replaced(std::string p_sText, const std::string& p_sFrom, const std::string& p_sTo) {
  for (size_t l_nAt = p_sText.find(p_sFrom); l_nAt != std::string::npos; l_nAt = p_sText.find(p_sFrom, l_nAt + p_sTo.size()))
    p_sText.replace(l_nAt, p_sFrom.size(), p_sTo);
  return p_sText;
}

// What one export and import carries: the routines, and what of the document's elements the
// format cannot hold, as a change of each element's text (empty: the element is not carried).
struct Carrier {
  const char* m_pchExport;
  // The import that reads the file of a net of that class back into a net of the same class;
  // empty when none does.
  std::function<std::string(const std::string&)> m_fImport;
  // Why the changes below are what they are.
  const char* m_pchCannotCarry;
  std::function<std::string(const std::string&)> m_fPlace, m_fTransition, m_fArc;
};

std::string Same(const std::string& p_s) { return p_s; }
// An immediate, deterministic or scheduled transition as the stochastic transition a format
// without these kinds reads back.
std::string Kindless(const std::string& p_s) {
  for (const char* l_pchKind : {"Immediate Transition ", "Deterministic Transition ", "Scheduled Transition "})
    if (p_s.rfind(l_pchKind, 0) == 0) return "Transition " + p_s.substr(std::string(l_pchKind).size());
  return p_s;
}
std::function<std::string(const std::string&)> Always(const char* p_pchImport) {
  return [p_pchImport](const std::string&) { return std::string(p_pchImport); };
}

}  // namespace

// Every example net through every export whose format an import reads as a net (ANDL, CANDL,
// APNN, PNML, SBML), exported through File/Export and read back through File/Import: the imported
// document holds the same places with their markings, transitions and arcs with their weights
// and names as the exported one, but for what the format cannot carry, named in the table. (The
// CSV of node values holds values only, which its import puts into an open net of the same
// structure: CsvOfAStochasticNetComesBackThroughItsImport reads them back.)
TEST_F(ReadBack, EveryExampleComesBackWithItsOwnElements) {
  const std::vector<Carrier> l_vCarriers = {
      {kAndl, Always("Import ANDL"), "everything of a plain net", Same, Same, Same},
      {kCandl, Always("Import CANDL"), "everything of a coloured net; of several marking sets only the one chosen",
       Same, Same, Same},
      {kApnn, Always("Import APNN"),
       "a plain net's places, arcs and transitions, but no transition kinds: an immediate, deterministic or "
       "scheduled transition comes back as a stochastic one whose rate names its firing",
       Same, Kindless, Same},
      {kPnml, Always("Import ANDL"), "a place/transition net's places, transitions, arcs, markings and weights",
       Same, Same, Same},
      {"Export to SBML",
       [](const std::string& p_sClass) {
         return std::string(p_sClass == "Continuous Petri Net"   ? "Import SBML to continuous Petri Net"
                            : p_sClass == "Stochastic Petri Net" ? "Import SBML to stochastic Petri Net"
                                                                 : "Import SBML to discrete Petri Net");
       },
       "species and reactions: places, transitions without their kinds (reactions come back as stochastic "
       "transitions) and the ordinary arcs into and out of reactions; a modifier arc comes back as one, while a "
       "read, inhibitor, equal or reset arc, which a reaction has not, does not come back",
       Same, Kindless,
       [](const std::string& p_s) {
         return p_s.rfind("Edge ", 0) == 0 || p_s.rfind("Modifier Edge ", 0) == 0 ? p_s : std::string();
       }},
  };
  std::vector<std::string> l_vExamples;
  for (const char* l_pch : {"dining_philosophers.pn", "mutual_exclusion.pn", "producer_consumer.pn",
                            "refined_consumer.pn", "archived_requests.xpn", "epidemic_vaccination.spn",
                            "enzyme_reaction.cpn", "tank_with_valve.hpn", "traffic_light.tpn", "shared_printers.colpn",
                            "printers_with_priority.colxpn", "print_shop.colspn", "species_decay.colcpn",
                            "two_tanks.colhpn"})
    l_vExamples.push_back(l_pch);
  int l_nFile = 0;
  size_t l_nCompared = 0;
  for (const std::string& l_sExample : l_vExamples) {
    KR_MDI_Doc* l_pcDoc = Open(l_sExample);
    ASSERT_NE(nullptr, l_pcDoc) << l_sExample;
    // A coloured net with several marking sets is written with its last one in use: the text
    // carries the set in use, not only the first.
    UseMarkingSet(l_pcDoc->GetGraph(), true);
    const DocumentElements l_cWritten = ElementsOf(l_pcDoc->GetGraph());
    const std::string l_sClass = l_pcDoc->GetNetclassName().utf8_string();
    std::vector<std::pair<const Carrier*, std::string>> l_vFiles;
    for (const Carrier& l_rCarrier : l_vCarriers) {
      KR_ExportRoutine* l_pcRoutine =
          m_pcApp->GetExportManager()->GetExportRoutine(wxString::FromUTF8(l_rCarrier.m_pchExport), l_pcDoc);
      // A routine of that name that unfolds writes another net; it is compared elsewhere.
      if (!l_pcRoutine || dynamic_cast<KR_ExportColPN2ANDL*>(l_pcRoutine) ||
          l_pcRoutine->GetDescr().Contains(wxT("Colored Petri Net")) ||
          l_rCarrier.m_fImport(l_pcDoc->GetNetclassName().utf8_string()).empty())
        continue;
      l_vFiles.emplace_back(&l_rCarrier, Export(l_pcDoc, l_rCarrier.m_pchExport, In("elements" + std::to_string(l_nFile++))));
    }
    Close(l_pcDoc);
    for (const auto& l_rFile : l_vFiles) {
      const Carrier& l_rCarrier = *l_rFile.first;
      SCOPED_TRACE(l_sExample + " by " + l_rCarrier.m_pchExport + " (" + l_rCarrier.m_pchCannotCarry + ")");
      if (!wxFileExists(wxString::FromUTF8(l_rFile.second))) {
        ADD_FAILURE() << "not written: " << l_rFile.second;
        continue;
      }
      // The SBML imports ask for their options first: the defaults, confirmed.
      if (std::string(l_rCarrier.m_pchExport) == "Export to SBML")
        korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
          wxWindow* l_pcOk = p_pcDialog->FindWindow(wxID_OK);
          ASSERT_NE(nullptr, l_pcOk);
          wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
          l_cPress.SetEventObject(l_pcOk);
          l_pcOk->ProcessWindowEvent(l_cPress);
        });
      KR_MDI_Doc* l_pcRead = Import(l_rCarrier.m_fImport(l_sClass), l_rFile.second);
      std::string l_sShown;
      for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_sShown += l_rShown.message + "\n";
      if (!l_pcRead) {
        ADD_FAILURE() << "not read: " << l_rFile.second << "\n" << l_sShown << ReadText(l_rFile.second).substr(0, 3000);
        continue;
      }
      const DocumentElements l_cRead = ElementsOf(l_pcRead->GetGraph());
      Close(l_pcRead);
      EXPECT_EQ(Changed(l_cWritten.places, l_rCarrier.m_fPlace), l_cRead.places);
      EXPECT_EQ(Changed(l_cWritten.transitions, l_rCarrier.m_fTransition), l_cRead.transitions);
      EXPECT_EQ(Changed(l_cWritten.arcs, l_rCarrier.m_fArc), l_cRead.arcs);
      ++l_nCompared;
    }
  }
  EXPECT_LT(20u, l_nCompared);
}
