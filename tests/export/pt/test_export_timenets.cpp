// A time net's timing through the two texts that its exports write and its imports read back:
// every time net example written through File/Export as ANDL and as APNN and read back through
// File/Import. Each transition's interval and duration as the example file holds them comes
// back equal, or the export's one warning names that transition with what it leaves out.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <map>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace {

const char* const kAndl = "Export to ANDL (Tovrane & Pelund)";
const char* const kApnn = "Export to APNN ";
const char* const kLeftOut = ": the timing of these transitions is left out: ";

struct Timing {
  std::string m_sEft, m_sLft, m_sDuration;
};

wxXmlNode* Child(wxXmlNode* p_pcNode, const wxString& p_sName, const wxString& p_sKey = wxString(),
                 const wxString& p_sValue = wxString()) {
  for (wxXmlNode* l_pcChild = p_pcNode ? p_pcNode->GetChildren() : nullptr; l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetName() == p_sName && (p_sKey.empty() || l_pcChild->GetAttribute(p_sKey) == p_sValue)) return l_pcChild;
  return nullptr;
}

std::string Content(wxXmlNode* p_pcNode) {
  wxString l_sText = p_pcNode ? p_pcNode->GetNodeContent() : wxString();
  return l_sText.Trim(true).Trim(false).utf8_string();
}

// The cell of the active row of a table attribute of the net file.
std::string ActiveCell(wxXmlNode* p_pcAttribute, int p_nColumn) {
  wxXmlNode* l_pcList = Child(p_pcAttribute, wxT("colList"));
  if (!l_pcList) return std::string();
  wxXmlNode* l_pcRow = Child(Child(l_pcList, wxT("colList_body")), wxT("colList_row"), wxT("nr"),
                             l_pcList->GetAttribute(wxT("active_row"), wxT("0")));
  return Content(Child(l_pcRow, wxT("colList_col"), wxT("nr"), wxString::Format(wxT("%d"), p_nColumn)));
}

// The transitions' timing as the net file holds it, by name: read from its XML, not through the
// program's reader.
std::map<std::string, Timing> TimingInFile(const std::string& p_sPath) {
  std::map<std::string, Timing> l_mTimings;
  wxXmlDocument l_cFile;
  EXPECT_TRUE(l_cFile.Load(wxString::FromUTF8(p_sPath))) << p_sPath;
  wxXmlNode* l_pcClasses = Child(l_cFile.GetRoot(), wxT("nodeclasses"));
  for (wxXmlNode* l_pcClass = l_pcClasses ? l_pcClasses->GetChildren() : nullptr; l_pcClass; l_pcClass = l_pcClass->GetNext())
    for (wxXmlNode* l_pcNode = l_pcClass->GetChildren(); l_pcNode; l_pcNode = l_pcNode->GetNext()) {
      wxXmlNode* l_pcInterval = Child(l_pcNode, wxT("attribute"), wxT("name"), wxT("Interval"));
      if (!l_pcInterval) continue;
      wxXmlNode* l_pcDuration = Child(l_pcNode, wxT("attribute"), wxT("name"), wxT("Duration"));
      l_mTimings[Content(Child(l_pcNode, wxT("attribute"), wxT("name"), wxT("Name")))] = {
          ActiveCell(l_pcInterval, 1), ActiveCell(l_pcInterval, 2), ActiveCell(l_pcDuration, 1)};
    }
  return l_mTimings;
}

// The active cell of a transition's table in the imported net.
std::string ActiveCellOf(KR_DS_Node* p_pcNode, const wxChar* p_pchTable, unsigned p_nColumn) {
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_pchTable));
  return l_pcTable ? l_pcTable->GetActiveCellValue(p_nColumn).utf8_string() : std::string("(no table)");
}

KR_DS_Node* TransitionOf(KR_DS_Graph* p_pcGraph, const std::string& p_sName) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
      if (l_pcName && l_pcName->GetValueString().utf8_string() == p_sName && l_pcNode->GetAttribute(wxT("Interval")))
        return l_pcNode;
    }
  return nullptr;
}

// The warnings that name timing left out.
std::vector<std::string> TimingWarnings(korvel_test::LogCapture& p_rLog) {
  std::vector<std::string> l_vWarnings;
  for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
    if (l_rLine.text.find(kLeftOut) != std::string::npos) {
      EXPECT_EQ(wxLOG_Warning, l_rLine.level) << l_rLine.text;
      l_vWarnings.push_back(l_rLine.text);
    }
  return l_vWarnings;
}

// What the warning says of the transition: the text between "name (" and its ")"; empty when
// it does not name it.
std::string NamedFor(const std::string& p_sWarning, const std::string& p_sName) {
  const size_t l_nList = p_sWarning.find(kLeftOut);
  if (l_nList == std::string::npos) return std::string();
  for (size_t l_nAt = p_sWarning.find(p_sName + " (", l_nList); l_nAt != std::string::npos;
       l_nAt = p_sWarning.find(p_sName + " (", l_nAt + 1)) {
    const char l_chBefore = p_sWarning[l_nAt - 1];
    if (l_chBefore != ' ') continue;
    // Up to the bracket that closes the item: a bound may hold brackets of its own.
    const size_t l_nOpen = l_nAt + p_sName.size() + 2;
    int l_nDepth = 1;
    size_t l_nClose = l_nOpen;
    for (; l_nClose < p_sWarning.size() && l_nDepth > 0; ++l_nClose)
      l_nDepth += p_sWarning[l_nClose] == '(' ? 1 : p_sWarning[l_nClose] == ')' ? -1 : 0;
    return p_sWarning.substr(l_nOpen, l_nClose - 1 - l_nOpen);
  }
  return std::string();
}

class TimeNetExport : public ColExportTest {
 protected:
  void SetUp() override {
    ColExportTest::SetUp();
    ASSERT_TRUE(Start({}));
    Settle();
    // The files are written apart from the copies the import reads.
    m_sOut = m_cDir.file("written");
    ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(m_sOut)));
  }

  struct Written {
    std::string m_sFile;
    // The export's warnings of timing left out; one at the most.
    std::string m_sWarning;
  };
  // File/Export in the document's window, made the active one: the file and the warning.
  Written ExportFrom(KR_MDI_Doc* p_pcDoc, const char* p_pchExport, const std::string& p_sStem) {
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    korvel_test::LogCapture l_cLog;
    const std::string l_sFile = m_sOut + "/" + p_sStem;
    ExportThroughMenu(p_pcDoc, p_pchExport, l_sFile, Unfolding::kNone);
    const std::vector<std::string> l_vWarnings = TimingWarnings(l_cLog);
    EXPECT_GE(1u, l_vWarnings.size());
    return {l_sFile + (p_pchExport == kAndl ? ".andl" : ".apnn"), l_vWarnings.empty() ? std::string() : l_vWarnings[0]};
  }

  // The file read back through File/Import: each transition of the oracle comes back with its
  // timing, or the export's warning names what of it is lost. The names of the transitions
  // that the warning names.
  std::vector<std::string> ReadBack(const Written& p_rWritten, const std::map<std::string, Timing>& p_rOracle,
                                    const char* p_pchImport, const std::string& p_sClassBack) {
    KR_MDI_Doc* l_pcBack = Import(p_pchImport, p_rWritten.m_sFile);
    EXPECT_NE(nullptr, l_pcBack);
    if (!l_pcBack) return {};
    EXPECT_EQ(p_sClassBack, l_pcBack->GetGraph()->GetNetclass()->GetName().utf8_string());
    std::vector<std::string> l_vNamed;
    for (const auto& l_rEntry : p_rOracle) {
      SCOPED_TRACE(l_rEntry.first);
      KR_DS_Node* l_pcNode = TransitionOf(l_pcBack->GetGraph(), l_rEntry.first);
      const std::string l_sNamed = NamedFor(p_rWritten.m_sWarning, l_rEntry.first);
      const Timing& l_rWritten = l_rEntry.second;
      const std::string l_sEft = l_pcNode ? ActiveCellOf(l_pcNode, wxT("Interval"), 1) : "(no transition)";
      const std::string l_sLft = l_pcNode ? ActiveCellOf(l_pcNode, wxT("Interval"), 2) : "(no transition)";
      const std::string l_sDuration = l_pcNode ? ActiveCellOf(l_pcNode, wxT("Duration"), 1) : "(no transition)";
      if (l_sEft != l_rWritten.m_sEft || l_sLft != l_rWritten.m_sLft)
        EXPECT_NE(std::string::npos, l_sNamed.find("interval [" + l_rWritten.m_sEft + "," + l_rWritten.m_sLft + "]"))
            << "back: " << l_sEft << "," << l_sLft << "; warning: " << p_rWritten.m_sWarning;
      if (l_sDuration != l_rWritten.m_sDuration)
        EXPECT_NE(std::string::npos, l_sNamed.find("duration " + l_rWritten.m_sDuration))
            << "back: " << l_sDuration << "; warning: " << p_rWritten.m_sWarning;
      if (!l_sNamed.empty()) l_vNamed.push_back(l_rEntry.first);
    }
    CloseAndSettle(l_pcBack);
    return l_vNamed;
  }

  // Closes the document and lets its window go, so that File/Import is chosen in the frame
  // left.
  void CloseAndSettle(KR_MDI_Doc* p_pcDoc) {
    Close(p_pcDoc);
    Settle();
  }

  std::string m_sOut;
};

}  // namespace

// Every time net example through ANDL, which has no form for timing, and APNN, which carries
// the interval as the transition's function and has no durations. ANDL's warning names every
// transition of the traffic light with its interval, and its one duration; APNN's only that
// duration, the intervals reading back as they were written.
TEST_F(TimeNetExport, EveryExampleComesBackWithItsTimingOrNamesItsLoss) {
  int l_nExamples = 0;
  for (const std::string& l_sExample : Examples()) {
    if (l_sExample.size() < 4 || l_sExample.compare(l_sExample.size() - 4, 4, ".tpn") != 0) continue;
    SCOPED_TRACE(l_sExample);
    ++l_nExamples;
    const std::string l_sCopy = CopyExample(l_sExample);
    const std::map<std::string, Timing> l_mOracle = TimingInFile(l_sCopy);
    ASSERT_FALSE(l_mOracle.empty());
    KR_MDI_Doc* l_pcDoc = OpenDoc(l_sCopy);
    ASSERT_NE(nullptr, l_pcDoc);
    const Written l_cAndl = ExportFrom(l_pcDoc, kAndl, "andl_" + std::to_string(l_nExamples));
    const Written l_cApnn = ExportFrom(l_pcDoc, kApnn, "apnn_" + std::to_string(l_nExamples));
    CloseAndSettle(l_pcDoc);
    const std::vector<std::string> l_vAndl = ReadBack(l_cAndl, l_mOracle, "Import ANDL", "Time Petri Net");
    const std::vector<std::string> l_vApnn = ReadBack(l_cApnn, l_mOracle, "Import APNN", "Time Petri Net");
    if (l_sExample == "traffic_light.tpn") {
      EXPECT_EQ((std::vector<std::string>{"to_green", "to_red", "to_yellow"}), l_vAndl);
      EXPECT_EQ((std::vector<std::string>{"to_yellow"}), l_vApnn);
    }
  }
  EXPECT_LE(1, l_nExamples);
}

// The warnings word for word: each part that differs from a new transition's, in the net's
// order; a transition with a new transition's timing is not named.
TEST_F(TimeNetExport, TheWarningsNameWhatTheTextsLeaveOut) {
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("traffic_light.tpn"));
  ASSERT_NE(nullptr, l_pcDoc);
  conversion_test::NetBuilder(l_pcDoc->GetGraph()).Node(wxT("Transition"), wxT("untimed"));
  const Written l_cAndl = ExportFrom(l_pcDoc, kAndl, "words");
  const Written l_cApnn = ExportFrom(l_pcDoc, kApnn, "words");
  CloseAndSettle(l_pcDoc);
  ASSERT_FALSE(l_cAndl.m_sWarning.empty());
  ASSERT_FALSE(l_cApnn.m_sWarning.empty());
  EXPECT_EQ("ANDL has no time intervals or durations: the timing of these transitions is left out: to_green "
            "(interval [30,40]), to_yellow (interval [25,25], duration 1), to_red (interval [3,5]).",
            l_cAndl.m_sWarning.substr(l_cAndl.m_sWarning.find("ANDL ")));
  EXPECT_EQ("APNN has no durations: the timing of these transitions is left out: to_yellow (duration 1).",
            l_cApnn.m_sWarning.substr(l_cApnn.m_sWarning.find("APNN ")));
}

// A bound that the APNN text cannot give back (brackets, a comma) makes the file a stochastic
// net's when it is read, which has no timing: the warning then names every transition's
// interval and duration.
TEST_F(TimeNetExport, AnApnnIntervalThatCannotComeBackNamesAllTiming) {
  int l_nFile = 0;
  for (const char* l_pchBound : {"(3)", "1,2"}) {
    SCOPED_TRACE(l_pchBound);
    const std::string l_sCopy = CopyExample("traffic_light.tpn", "bound" + std::to_string(l_nFile) + ".tpn");
    std::map<std::string, Timing> l_mOracle = TimingInFile(l_sCopy);
    KR_MDI_Doc* l_pcDoc = OpenDoc(l_sCopy);
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Node* l_pcToRed = TransitionOf(l_pcDoc->GetGraph(), "to_red");
    ASSERT_NE(nullptr, l_pcToRed);
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcToRed->GetAttribute(wxT("Interval")));
    ASSERT_NE(nullptr, l_pcTable);
    l_pcTable->SetCell(l_pcTable->GetActiveList(), 1, wxString::FromUTF8(l_pchBound));
    l_mOracle["to_red"].m_sEft = l_pchBound;
    const Written l_cApnn = ExportFrom(l_pcDoc, kApnn, "bound" + std::to_string(l_nFile++));
    CloseAndSettle(l_pcDoc);
    EXPECT_EQ((std::vector<std::string>{"to_green", "to_red", "to_yellow"}),
              ReadBack(l_cApnn, l_mOracle, "Import APNN", "Stochastic Petri Net"));
    EXPECT_NE(std::string::npos, l_cApnn.m_sWarning.find("to_green (interval [30,40], duration 0)")) << l_cApnn.m_sWarning;
  }
}
