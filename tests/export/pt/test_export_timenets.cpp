// A time net's timing through every export that takes a time net: every time net example
// written through File/Export and, where Korvel reads the text back (ANDL, APNN), read back
// through File/Import; where it does not, read from the file as its target reads it (TINA's net
// grammar, the Matlab script's bound lists) or, for the texts of untimed nets, taken as what an
// untimed net means (a new transition's timing for every transition). Each transition's
// interval and duration as the example file holds them comes through, or the export's one
// warning names that transition with what it leaves out.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../ColExportFixture.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "export/KR_ExportContext.h"
#include "export/KR_ExportRoutine.h"
#include "kr_gui/korvel.h"
#include "kr_gui/formats/KR_ExportManager.h"

namespace {

const char* const kAndl = "Export to ANDL (Tovrane & Pelund)";
const char* const kApnn = "Export to APNN ";
const char* const kLeftOut = ": the timing of these transitions is left out: ";

struct Timing {
  std::string m_sEft, m_sLft, m_sDuration;
};

// How the timing of a written file is told: read back by Korvel's import, read by the
// target's grammar, or none at all (the text of an untimed net).
enum class Reading { kImport, kTina, kMatlab, kUntimed };

struct TimedExport {
  const char* m_pchRoutine;
  const char* m_pchExtension;
  Reading m_eReading;
  const char* m_pchImport;     // Korvel's import of the text
  const char* m_pchClassBack;  // the net class it reads the text as
  // The routine asks for its own settings after the export dialog.
  bool m_bConfigurator;
};

// Every export that takes a time net and writes a net.
const TimedExport kTimedExports[] = {
    {kAndl, "andl", Reading::kImport, "Import ANDL", "Time Petri Net", false},
    {kApnn, "apnn", Reading::kImport, "Import APNN", "Time Petri Net", false},
    {"Export to TINA", "net", Reading::kTina, nullptr, nullptr, false},
    {"Export to Matlab ", "m", Reading::kMatlab, nullptr, nullptr, false},
    {"Export to LoLA", "net", Reading::kUntimed, nullptr, nullptr, false},
    {"Export to Maria", "pn", Reading::kUntimed, nullptr, nullptr, false},
    {"Export to Prod", "net", Reading::kUntimed, nullptr, nullptr, false},
    {"Export to PEP (low level, without layout)", "ll_net", Reading::kUntimed, nullptr, nullptr, false},
    {"Export to INA", "pnt", Reading::kUntimed, nullptr, nullptr, false},
    {"Export to SMART", "smart", Reading::kUntimed, nullptr, nullptr, true},
};

// The routines offered for a time net that write no net of their own kind, or only its timing:
// pictures, the report, INA's two time files and the time-free net.
const std::set<std::string> kOtherRoutines = {
    "Export to EPS", "Export to LaTex", "Export to Report", "Export to MIF", "Export to Xfig",
    "Export to INA - time intervalls", "Export to INA - time durations", "Export to time-free Petri Net"};

std::string ReadText(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

std::vector<std::string> Words(const std::string& p_sLine) {
  std::istringstream l_cIn(p_sLine);
  std::vector<std::string> l_vWords;
  for (std::string l_sWord; l_cIn >> l_sWord;) l_vWords.push_back(l_sWord);
  return l_vWords;
}

bool IsNumber(const std::string& p_sText) {
  if (p_sText.empty()) return false;
  for (char l_ch : p_sText)
    if (!std::isdigit(static_cast<unsigned char>(l_ch))) return false;
  return true;
}

// TINA's interval: "[" or "]", a whole number, ",", then a whole number and "]" or "[", or "w[";
// the interval itself, or empty when the text is none.
std::string TinaIntervalOf(const std::string& p_sText) {
  if (p_sText.size() < 5 || (p_sText[0] != '[' && p_sText[0] != ']')) return std::string();
  const size_t l_nComma = p_sText.find(',');
  if (l_nComma == std::string::npos || !IsNumber(p_sText.substr(1, l_nComma - 1))) return std::string();
  const std::string l_sUpper = p_sText.substr(l_nComma + 1);
  if (l_sUpper == "w[") return p_sText;
  const char l_chClose = l_sUpper.empty() ? 0 : l_sUpper.back();
  if ((l_chClose != ']' && l_chClose != '[') || !IsNumber(l_sUpper.substr(0, l_sUpper.size() - 1))) return std::string();
  return p_sText;
}

bool IsTinaName(const std::string& p_sText) {
  if (p_sText.empty()) return false;
  for (char l_ch : p_sText)
    if (!std::isalnum(static_cast<unsigned char>(l_ch)) && l_ch != '_' && l_ch != '\'') return false;
  return true;
}

// A place of an arc list: a name, "*" and a weight at the most.
bool IsTinaArc(const std::string& p_sText) {
  const size_t l_nStar = p_sText.find('*');
  return l_nStar == std::string::npos ? IsTinaName(p_sText)
                                      : IsTinaName(p_sText.substr(0, l_nStar)) && IsNumber(p_sText.substr(l_nStar + 1));
}

// The intervals of a TINA net by transition, as its grammar reads them: "net" name; "tr" name,
// an interval at the most, input places, "->", output places; "pl" name and a marking "(n)".
// A transition whose interval does not read is given an empty one; a line that does not read
// fails the test.
std::map<std::string, std::string> TinaIntervals(const std::string& p_sText) {
  std::map<std::string, std::string> l_mIntervals;
  std::istringstream l_cIn(p_sText);
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);) {
    const std::vector<std::string> l_vWords = Words(l_sLine);
    if (l_vWords.empty()) continue;
    SCOPED_TRACE(l_sLine);
    if (l_vWords[0] == "net") {
      EXPECT_EQ(2u, l_vWords.size());
    } else if (l_vWords.size() < 2) {
      ADD_FAILURE() << "no name";
    } else if (l_vWords[0] == "pl") {
      EXPECT_TRUE(IsTinaName(l_vWords[1]));
      if (l_vWords.size() > 2) {
        EXPECT_EQ(3u, l_vWords.size());
        const std::string& l_sMarking = l_vWords[2];
        EXPECT_TRUE(l_sMarking.size() > 2 && l_sMarking.front() == '(' && l_sMarking.back() == ')' &&
                    IsNumber(l_sMarking.substr(1, l_sMarking.size() - 2)));
      }
    } else if (l_vWords[0] == "tr") {
      EXPECT_TRUE(IsTinaName(l_vWords[1]));
      size_t l_nWord = 2;
      std::string& l_rInterval = l_mIntervals[l_vWords[1]];
      if (l_nWord < l_vWords.size() && (l_vWords[l_nWord][0] == '[' || l_vWords[l_nWord][0] == ']'))
        l_rInterval = TinaIntervalOf(l_vWords[l_nWord++]);
      int l_nArrows = 0;
      for (; l_nWord < l_vWords.size(); ++l_nWord)
        if (l_vWords[l_nWord] == "->")
          ++l_nArrows;
        else
          EXPECT_TRUE(IsTinaArc(l_vWords[l_nWord])) << l_vWords[l_nWord];
      EXPECT_EQ(1, l_nArrows);
    } else {
      ADD_FAILURE() << "no TINA line";
    }
  }
  return l_mIntervals;
}

// The items of a cell array line of the Matlab script, "<field> = {a, b};".
std::vector<std::string> MatlabCells(const std::string& p_sText, const std::string& p_sField) {
  const size_t l_nAt = p_sText.find("\n" + p_sField + " = {");
  if (l_nAt == std::string::npos) {
    ADD_FAILURE() << "no " << p_sField;
    return {};
  }
  const size_t l_nStart = l_nAt + p_sField.size() + 5;
  const size_t l_nEnd = p_sText.find("};\n", l_nStart);
  std::vector<std::string> l_vCells;
  std::istringstream l_cIn(p_sText.substr(l_nStart, l_nEnd - l_nStart));
  for (std::string l_sCell; std::getline(l_cIn, l_sCell, ',');) {
    const size_t l_nFirst = l_sCell.find_first_not_of(' ');
    l_vCells.push_back(l_nFirst == std::string::npos ? std::string() : l_sCell.substr(l_nFirst));
  }
  return l_vCells;
}

// The bounds "low,up" of the script by transition.
std::map<std::string, std::string> MatlabIntervals(const std::string& p_sText) {
  const std::vector<std::string> l_vNames = MatlabCells(p_sText, "pn.T");
  const std::vector<std::string> l_vLow = MatlabCells(p_sText, "pn.FLow");
  const std::vector<std::string> l_vUp = MatlabCells(p_sText, "pn.FUp");
  EXPECT_EQ(l_vNames.size(), l_vLow.size());
  EXPECT_EQ(l_vNames.size(), l_vUp.size());
  std::map<std::string, std::string> l_mIntervals;
  for (size_t l_n = 0; l_n < l_vNames.size() && l_n < l_vLow.size() && l_n < l_vUp.size(); ++l_n) {
    const std::string& l_sName = l_vNames[l_n];
    EXPECT_TRUE(l_sName.size() > 2 && l_sName.front() == '\'' && l_sName.back() == '\'') << l_sName;
    l_mIntervals[l_sName.substr(1, l_sName.size() - 2)] = l_vLow[l_n] + "," + l_vUp[l_n];
  }
  return l_mIntervals;
}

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

const TimedExport& ExportNamed(const std::string& p_sRoutine) {
  for (const TimedExport& l_rExport : kTimedExports)
    if (p_sRoutine == l_rExport.m_pchRoutine) return l_rExport;
  ADD_FAILURE() << "no such export: " << p_sRoutine;
  return kTimedExports[0];
}

// The interval as the target's text holds it, for the cells of a transition's interval: TINA's
// closed interval, "w[" for an unbounded upper bound; Matlab's bounds, Inf for an unbounded
// upper one; Korvel's cells otherwise. A new transition's "?" bounds are the interval from 0
// without an upper bound.
std::string IntervalAsTargetReads(Reading p_eReading, const Timing& p_rTiming) {
  const std::string l_sEft = p_rTiming.m_sEft == "?" ? "0" : p_rTiming.m_sEft;
  const bool l_bUnbounded = p_rTiming.m_sLft == "?" || p_rTiming.m_sLft == "oo";
  switch (p_eReading) {
    case Reading::kTina:
      return "[" + l_sEft + "," + (l_bUnbounded ? "w[" : p_rTiming.m_sLft + "]");
    case Reading::kMatlab:
      return l_sEft + "," + (l_bUnbounded ? "Inf" : p_rTiming.m_sLft);
    default:
      return p_rTiming.m_sEft + "," + p_rTiming.m_sLft;
  }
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
  Written ExportFrom(KR_MDI_Doc* p_pcDoc, const TimedExport& p_rExport, const std::string& p_sStem) {
    ViewOf(p_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(p_pcDoc);
    Settle();
    korvel_test::LogCapture l_cLog;
    const std::string l_sFile = m_sOut + "/" + p_sStem;
    bool l_bConfigured = false;
    std::map<std::string, std::vector<std::string>> l_mOffered;
    korvel_test::PushMultiChoiceAnswer({p_rExport.m_pchRoutine});
    korvel_test::PushDialogAction(SetsAnswer(l_sFile, {}, &l_mOffered));
    if (p_rExport.m_bConfigurator)
      // The routine's settings as they come, taken with OK.
      korvel_test::PushDialogAction([&l_bConfigured](wxDialog* p_pcDialog) {
        l_bConfigured = true;
        wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
        l_cPress.SetEventObject(p_pcDialog);
        p_pcDialog->ProcessWindowEvent(l_cPress);
      });
    EXPECT_TRUE(gui_test::ChooseMenuEntry(ViewOf(p_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    EXPECT_EQ(p_rExport.m_bConfigurator, l_bConfigured);
    const std::string l_sWritten = l_sFile + "." + p_rExport.m_pchExtension;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sWritten))) << l_sWritten;
    const std::vector<std::string> l_vWarnings = TimingWarnings(l_cLog);
    EXPECT_GE(1u, l_vWarnings.size());
    return {l_sWritten, l_vWarnings.empty() ? std::string() : l_vWarnings[0]};
  }
  Written ExportFrom(KR_MDI_Doc* p_pcDoc, const char* p_pchRoutine, const std::string& p_sStem) {
    return ExportFrom(p_pcDoc, ExportNamed(p_pchRoutine), p_sStem);
  }

  // The timing the file carries, by transition, its interval as IntervalAsTargetReads gives it:
  // read back through File/Import, read from the file by the target's grammar, or a new
  // transition's for the text of an untimed net. A transition the file does not hold has none.
  struct Carried {
    std::string m_sInterval, m_sDuration;
  };
  std::map<std::string, Carried> CarriedBy(const TimedExport& p_rExport, const Written& p_rWritten,
                                           const std::map<std::string, Timing>& p_rOracle) {
    std::map<std::string, Carried> l_mCarried;
    switch (p_rExport.m_eReading) {
      case Reading::kImport: {
        KR_MDI_Doc* l_pcBack = Import(p_rExport.m_pchImport, p_rWritten.m_sFile);
        EXPECT_NE(nullptr, l_pcBack);
        if (!l_pcBack) return l_mCarried;
        EXPECT_EQ(p_rExport.m_pchClassBack, l_pcBack->GetGraph()->GetNetclass()->GetName().utf8_string());
        for (const auto& l_rEntry : p_rOracle)
          if (KR_DS_Node* l_pcNode = TransitionOf(l_pcBack->GetGraph(), l_rEntry.first))
            l_mCarried[l_rEntry.first] = {
                ActiveCellOf(l_pcNode, wxT("Interval"), 1) + "," + ActiveCellOf(l_pcNode, wxT("Interval"), 2),
                ActiveCellOf(l_pcNode, wxT("Duration"), 1)};
        CloseAndSettle(l_pcBack);
        break;
      }
      case Reading::kTina:
      case Reading::kMatlab: {
        // The intervals as the text has them; there are no durations, so none but 0.
        const std::string l_sText = ReadText(p_rWritten.m_sFile);
        const std::map<std::string, std::string> l_mIntervals =
            p_rExport.m_eReading == Reading::kTina ? TinaIntervals(l_sText) : MatlabIntervals(l_sText);
        for (const auto& l_rEntry : l_mIntervals) l_mCarried[l_rEntry.first] = {l_rEntry.second, "0"};
        break;
      }
      case Reading::kUntimed:
        for (const auto& l_rEntry : p_rOracle) l_mCarried[l_rEntry.first] = {"?,?", "0"};
        break;
    }
    return l_mCarried;
  }

  // Each transition of the oracle comes through the file with its timing, or the export's
  // warning names what of it is lost, once. The names of the transitions that the warning
  // names.
  std::vector<std::string> CheckTiming(const TimedExport& p_rExport, const Written& p_rWritten,
                                       const std::map<std::string, Timing>& p_rOracle) {
    const std::map<std::string, Carried> l_mCarried = CarriedBy(p_rExport, p_rWritten, p_rOracle);
    std::vector<std::string> l_vNamed;
    for (const auto& l_rEntry : p_rOracle) {
      SCOPED_TRACE(l_rEntry.first);
      const Timing& l_rWritten = l_rEntry.second;
      const std::string l_sNamed = NamedFor(p_rWritten.m_sWarning, l_rEntry.first);
      auto l_itCarried = l_mCarried.find(l_rEntry.first);
      const bool l_bHeld = l_itCarried != l_mCarried.end();
      const std::string l_sBack = l_bHeld ? l_itCarried->second.m_sInterval : "(no transition)";
      const std::string l_sDuration = l_bHeld ? l_itCarried->second.m_sDuration : "(no transition)";
      if (l_sBack != IntervalAsTargetReads(p_rExport.m_eReading, l_rWritten))
        EXPECT_NE(std::string::npos, l_sNamed.find("interval [" + l_rWritten.m_sEft + "," + l_rWritten.m_sLft + "]"))
            << "back: " << l_sBack << "; warning: " << p_rWritten.m_sWarning;
      if (l_sDuration != l_rWritten.m_sDuration)
        EXPECT_NE(std::string::npos, l_sNamed.find("duration " + l_rWritten.m_sDuration))
            << "back: " << l_sDuration << "; warning: " << p_rWritten.m_sWarning;
      if (l_sNamed.empty()) continue;
      l_vNamed.push_back(l_rEntry.first);
      const std::string l_sItem = " " + l_rEntry.first + " (";
      EXPECT_EQ(p_rWritten.m_sWarning.find(l_sItem), p_rWritten.m_sWarning.rfind(l_sItem)) << p_rWritten.m_sWarning;
    }
    return l_vNamed;
  }
  std::vector<std::string> ReadBack(const Written& p_rWritten, const std::map<std::string, Timing>& p_rOracle,
                                    const char* p_pchImport, const std::string& p_sClassBack) {
    TimedExport l_cExport{"", "", Reading::kImport, p_pchImport, p_sClassBack.c_str(), false};
    return CheckTiming(l_cExport, p_rWritten, p_rOracle);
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

// Every time net example through every export that takes a time net. ANDL, LoLA, Maria, Prod,
// PEP, INA's net file and SMART carry no timing: their warnings name every transition of the
// traffic light with its interval, and its one duration. APNN, TINA and the Matlab script carry
// the intervals and no durations: theirs name only that duration.
TEST_F(TimeNetExport, EveryExampleComesBackWithItsTimingOrNamesItsLoss) {
  const std::vector<std::string> l_vAll = {"to_green", "to_red", "to_yellow"};
  const std::map<std::string, std::vector<std::string>> l_mTrafficLight = {
      {kApnn, {"to_yellow"}}, {"Export to TINA", {"to_yellow"}}, {"Export to Matlab ", {"to_yellow"}}};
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
    std::vector<Written> l_vWritten;
    int l_nFile = 0;
    for (const TimedExport& l_rExport : kTimedExports) {
      SCOPED_TRACE(l_rExport.m_pchRoutine);
      l_vWritten.push_back(ExportFrom(l_pcDoc, l_rExport, "f" + std::to_string(l_nExamples) + "_" + std::to_string(++l_nFile)));
    }
    CloseAndSettle(l_pcDoc);
    for (size_t l_n = 0; l_n < l_vWritten.size(); ++l_n) {
      const TimedExport& l_rExport = kTimedExports[l_n];
      SCOPED_TRACE(l_rExport.m_pchRoutine);
      const std::vector<std::string> l_vNamed = CheckTiming(l_rExport, l_vWritten[l_n], l_mOracle);
      if (l_sExample != "traffic_light.tpn") continue;
      auto l_itNamed = l_mTrafficLight.find(l_rExport.m_pchRoutine);
      EXPECT_EQ(l_itNamed == l_mTrafficLight.end() ? l_vAll : l_itNamed->second, l_vNamed);
    }
  }
  EXPECT_LE(1, l_nExamples);
}

// The table holds every export the export command offers for a time net, but those that write
// a picture, the report, only the timing, or a net without timing by name.
TEST_F(TimeNetExport, EveryExportOfATimeNetIsChecked) {
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("traffic_light.tpn"));
  ASSERT_NE(nullptr, l_pcDoc);
  std::set<std::string> l_setOffered;
  const KR_ExportContext l_cContext = KR_ExportManager::Context(l_pcDoc);
  for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
    if (l_pcRoutine->AcceptsDoc(l_cContext)) l_setOffered.insert(l_pcRoutine->GetName().utf8_string());
  std::set<std::string> l_setKnown = kOtherRoutines;
  for (const TimedExport& l_rExport : kTimedExports) l_setKnown.insert(l_rExport.m_pchRoutine);
  EXPECT_EQ(l_setKnown, l_setOffered);
  CloseAndSettle(l_pcDoc);
}

// The warnings word for word: each part that differs from a new transition's, in the net's
// order; a transition with a new transition's timing is not named, and TINA and the Matlab
// script write its interval as the one from 0 without an upper bound.
TEST_F(TimeNetExport, TheWarningsNameWhatTheTextsLeaveOut) {
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("traffic_light.tpn"));
  ASSERT_NE(nullptr, l_pcDoc);
  conversion_test::NetBuilder(l_pcDoc->GetGraph()).Node(wxT("Transition"), wxT("untimed"));
  const std::string l_sNoTiming = " no time intervals or durations";
  const std::string l_sAll =
      ": the timing of these transitions is left out: to_green (interval [30,40]), to_yellow (interval [25,25], "
      "duration 1), to_red (interval [3,5]).";
  const std::string l_sDurations = " has no durations: the timing of these transitions is left out: to_yellow (duration 1).";
  const struct {
    const char* m_pchRoutine;
    std::string m_sWarning;
  } l_aCases[] = {
      {kAndl, "ANDL has" + l_sNoTiming + l_sAll},
      {kApnn, "APNN" + l_sDurations},
      {"Export to TINA", "TINA" + l_sDurations},
      {"Export to Matlab ", "Matlab's net script" + l_sDurations},
      {"Export to LoLA", "LoLA has" + l_sNoTiming + l_sAll},
      {"Export to Maria", "Maria has" + l_sNoTiming + l_sAll},
      {"Export to Prod", "Prod has" + l_sNoTiming + l_sAll},
      {"Export to PEP (low level, without layout)", "PEP's low-level nets have" + l_sNoTiming + l_sAll},
      {"Export to INA", "INA's net file has" + l_sNoTiming +
                            " (\"Export to INA - time intervalls\" and \"Export to INA - time durations\" write them)" + l_sAll},
      {"Export to SMART", "SMART's model has" + l_sNoTiming + l_sAll},
  };
  std::map<std::string, Written> l_mWritten;
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchRoutine);
    const Written l_cWritten = ExportFrom(l_pcDoc, l_rCase.m_pchRoutine, "words" + std::to_string(l_mWritten.size()));
    l_mWritten[l_rCase.m_pchRoutine] = l_cWritten;
    const size_t l_nWhy = l_cWritten.m_sWarning.find(l_rCase.m_sWarning.substr(0, l_rCase.m_sWarning.find(' ')) + " ");
    ASSERT_NE(std::string::npos, l_nWhy) << l_cWritten.m_sWarning;
    EXPECT_EQ(l_rCase.m_sWarning, l_cWritten.m_sWarning.substr(l_nWhy));
  }
  CloseAndSettle(l_pcDoc);
  EXPECT_EQ("[0,w[", TinaIntervals(ReadText(l_mWritten["Export to TINA"].m_sFile))["untimed"]);
  EXPECT_EQ("0,Inf", MatlabIntervals(ReadText(l_mWritten["Export to Matlab "].m_sFile))["untimed"]);
}

// A net of more timed transitions than a warning names: the traffic light given t1 ... t25, each
// with the interval [1,2], through ANDL. The warning names the first 20 in the net's order (the
// light's three, then t1 ... t17) and counts the other 8, without a source position.
TEST_F(TimeNetExport, TheWarningNamesTheFirstTwentyTimingsAndCountsTheRest) {
  KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("traffic_light.tpn", "many.tpn"));
  ASSERT_NE(nullptr, l_pcDoc);
  conversion_test::NetBuilder b(l_pcDoc->GetGraph());
  std::string l_sNamed = "to_green (interval [30,40]), to_yellow (interval [25,25], duration 1), to_red (interval [3,5])";
  for (int l_n = 1; l_n <= 25; ++l_n) {
    KR_DS_Node* l_pcNode = b.Node(wxT("Transition"), wxString::Format(wxT("t%d"), l_n));
    ASSERT_NE(nullptr, l_pcNode);
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("Interval")));
    ASSERT_NE(nullptr, l_pcTable);
    l_pcTable->SetCell(l_pcTable->GetActiveList(), 1, wxT("1"));
    l_pcTable->SetCell(l_pcTable->GetActiveList(), 2, wxT("2"));
    if (l_n <= 17) l_sNamed += ", t" + std::to_string(l_n) + " (interval [1,2])";
  }
  const Written l_cWritten = ExportFrom(l_pcDoc, kAndl, "many");
  CloseAndSettle(l_pcDoc);
  EXPECT_EQ("ANDL has no time intervals or durations: the timing of these transitions is left out: " + l_sNamed +
                "; and 8 more.",
            l_cWritten.m_sWarning);
}

// An upper bound "oo" is written as the target's unbounded one; a bound TINA cannot read (not
// a whole number) is named with its interval, which the Matlab script carries.
TEST_F(TimeNetExport, BoundsAreWrittenAsTheTargetReadsThemOrNamed) {
  const std::string l_sCopy = CopyExample("traffic_light.tpn", "bounds.tpn");
  std::map<std::string, Timing> l_mOracle = TimingInFile(l_sCopy);
  KR_MDI_Doc* l_pcDoc = OpenDoc(l_sCopy);
  ASSERT_NE(nullptr, l_pcDoc);
  for (const auto& l_rBound : {std::make_tuple("to_green", 2, "oo"), std::make_tuple("to_red", 1, "2.5")}) {
    KR_DS_Node* l_pcNode = TransitionOf(l_pcDoc->GetGraph(), std::get<0>(l_rBound));
    ASSERT_NE(nullptr, l_pcNode);
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("Interval")));
    ASSERT_NE(nullptr, l_pcTable);
    l_pcTable->SetCell(l_pcTable->GetActiveList(), std::get<1>(l_rBound), wxString::FromUTF8(std::get<2>(l_rBound)));
    (std::get<1>(l_rBound) == 1 ? l_mOracle[std::get<0>(l_rBound)].m_sEft : l_mOracle[std::get<0>(l_rBound)].m_sLft) =
        std::get<2>(l_rBound);
  }
  const Written l_cTina = ExportFrom(l_pcDoc, "Export to TINA", "bounds");
  const Written l_cMatlab = ExportFrom(l_pcDoc, "Export to Matlab ", "bounds");
  CloseAndSettle(l_pcDoc);
  EXPECT_EQ((std::vector<std::string>{"to_red", "to_yellow"}), CheckTiming(ExportNamed("Export to TINA"), l_cTina, l_mOracle));
  EXPECT_EQ((std::vector<std::string>{"to_yellow"}), CheckTiming(ExportNamed("Export to Matlab "), l_cMatlab, l_mOracle));
  EXPECT_EQ("[30,w[", TinaIntervals(ReadText(l_cTina.m_sFile))["to_green"]);
  EXPECT_EQ("30,Inf", MatlabIntervals(ReadText(l_cMatlab.m_sFile))["to_green"]);
  ASSERT_NE(std::string::npos, l_cTina.m_sWarning.find("TINA "));
  EXPECT_EQ("TINA has no durations and reads only intervals of whole numbers: the timing of these transitions is left "
            "out: to_yellow (duration 1), to_red (interval [2.5,5]).",
            l_cTina.m_sWarning.substr(l_cTina.m_sWarning.find("TINA ")));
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
