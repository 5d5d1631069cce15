// The contest models of the outside test data, each imported through File/Import: plain PNML
// through "Import ANDL", coloured PNML through "Import CANDL" (the selectors' "All files"). The
// document holds the reader's net; saved natively and reopened it dumps the same; written back
// as ANDL or CANDL from the document and imported again it dumps the same; and a coloured one
// unfolds, from the document, to the counts the library unfolder gives for the file.
#include <wx/filefn.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "NetShape.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_core/tools/KR_SimpleNetBuilder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Reader.h"
#include "zelk/andl/Writer.h"
#include "zelk/candl/CandlWriter.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

using namespace zelkmc::andl;

namespace {

std::string NativeDump(KR_DS_Graph* p_pcGraph) {
  wxStringOutputStream l_cOut;
  KR_XmlWriter l_cWriter;
  l_cWriter.Write(p_pcGraph, l_cOut);
  return l_cOut.GetString().utf8_string();
}

// The dump up to positions: element and graphic ids (which run on across documents) renumbered
// in the order of their first use, and the x and y of graphics left out.
std::string Canonical(const std::string& p_sDump) {
  std::map<std::string, std::string> l_mIds;
  std::string l_sOut;
  l_sOut.reserve(p_sDump.size());
  size_t l_n = 0;
  while (l_n < p_sDump.size()) {
    const size_t l_nQuote = p_sDump.find("=\"", l_n);
    if (l_nQuote == std::string::npos) {
      l_sOut.append(p_sDump, l_n, std::string::npos);
      break;
    }
    size_t l_nName = l_nQuote;
    while (l_nName > l_n && std::isalpha(static_cast<unsigned char>(p_sDump[l_nName - 1]))) --l_nName;
    const std::string l_sName = p_sDump.substr(l_nName, l_nQuote - l_nName);
    const size_t l_nEnd = p_sDump.find('"', l_nQuote + 2);
    if (l_nEnd == std::string::npos) {
      l_sOut.append(p_sDump, l_n, std::string::npos);
      break;
    }
    const std::string l_sValue = p_sDump.substr(l_nQuote + 2, l_nEnd - l_nQuote - 2);
    if (l_sName == "x" || l_sName == "y") {
      l_sOut.append(p_sDump, l_n, l_nName - l_n);
    } else if (l_sName == "id" || l_sName == "grparent" || l_sName == "source" || l_sName == "target") {
      auto l_it = l_mIds.emplace(l_sValue, std::to_string(l_mIds.size())).first;
      l_sOut.append(p_sDump, l_n, l_nQuote + 2 - l_n);
      l_sOut += l_it->second + "\"";
    } else {
      l_sOut.append(p_sDump, l_n, l_nEnd + 1 - l_n);
    }
    l_n = l_nEnd + 1;
  }
  // The time a document was made.
  for (size_t l_nPos = l_sOut.find("<![CDATA[20"); l_nPos != std::string::npos; l_nPos = l_sOut.find("<![CDATA[20", l_nPos + 1))
    if (l_nPos + 28 < l_sOut.size() && l_sOut[l_nPos + 13] == '-' && l_sOut[l_nPos + 22] == ':')
      l_sOut.replace(l_nPos + 9, 19, "(time)");
  return l_sOut;
}

// Where two dumps part: the first differing line of each with its number, empty when they are
// equal (the dumps of the large models are too long for a full diff).
std::string FirstDifference(const std::string& p_sOne, const std::string& p_sOther) {
  std::istringstream l_cOne(p_sOne), l_cOther(p_sOther);
  std::string l_sOne, l_sOther;
  for (size_t l_nLine = 1;; ++l_nLine) {
    const bool l_bOne = bool(std::getline(l_cOne, l_sOne)), l_bOther = bool(std::getline(l_cOther, l_sOther));
    if (!l_bOne && !l_bOther) return std::string();
    if (l_bOne != l_bOther || l_sOne != l_sOther)
      return "line " + std::to_string(l_nLine) + ":\n" + (l_bOne ? l_sOne : "(end)") + "\n" + (l_bOther ? l_sOther : "(end)");
  }
}

// Whether a place or transition of the PNML file is named by a text that is no identifier
// ("t10.2"): the import keeps the file's names, and the check every import ends with then asks
// how to repair them.
bool NamesNeedRepair(const std::string& p_sFile) {
  std::ifstream l_in(p_sFile, std::ios::binary);
  std::ostringstream l_cText;
  l_cText << l_in.rdbuf();
  const std::string l_sText = l_cText.str();
  static const std::regex s_cNamed(R"(<(place|transition)\b[^>]*>\s*<name>\s*<text>([^<]*)</text>)");
  static const std::regex s_cIdentifier("[A-Za-z_][A-Za-z0-9_]*");
  for (auto l_it = std::sregex_iterator(l_sText.begin(), l_sText.end(), s_cNamed); l_it != std::sregex_iterator(); ++l_it)
    if (!std::regex_match((*l_it)[2].str(), s_cIdentifier)) return true;
  return false;
}

// The dump without the old names that the name check notes in the comments.
std::string WithoutOldNames(const std::string& p_sDump) {
  static const std::regex s_cOldName(R"((\n)?//old name:[^\n\]]*)");
  return std::regex_replace(p_sDump, s_cOldName, "");
}

std::shared_ptr<Net> ReadModel(const std::string& p_sFile) {
  reader l_cReader;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  bool l_bOk = false;
  try {
    l_bOk = l_cReader(p_sFile);
  } catch (const std::exception&) {
  }
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return l_bOk ? l_cReader.get() : nullptr;
}

class ImportContest : public ImportTest {
 protected:
  // The document's net through the program's own builders.
  static std::shared_ptr<Net> NetOf(KR_DS_Graph* p_pcGraph, bool p_bColoured) {
    if (p_bColoured) {
      KR_ColoredNetBuilder l_cBuilder;
      return l_cBuilder(p_pcGraph) ? l_cBuilder.m_pcNet : nullptr;
    }
    KR_SimpleNetBuilder l_cBuilder;
    return l_cBuilder(p_pcGraph) ? l_cBuilder.m_pcNet : nullptr;
  }
  void Close(KR_MDI_Doc* p_pcDoc) {
    p_pcDoc->Modify(false);
    p_pcDoc->DeleteAllViews();
    korvel_test::TakeShownDialogs();
  }
};

}  // namespace

TEST_F(ImportContest, EveryModelImportsAndComesBackUnchanged) {
  const std::vector<std::string> l_vFiles = korvel_test::TestDataFiles("pnml", ".pnml");
  // Every document unfolds, also the model that counts a nested sum of tuples at once in its
  // initial marking ("1`(((a,b)++(a,c))++...)"): its rows take one colour each.
  std::map<std::string, std::string> l_mNotUnfolded;
  // The models the library refuses to unfold, with whether it says they are too large.
  std::map<std::string, bool> l_mTooLarge;
  std::map<std::string, bool> l_mExpectedTooLarge;
  for (const std::string& l_sFile : l_vFiles) {
    if (l_sFile.find("/BART-002-COL.pnml") != std::string::npos) l_mExpectedTooLarge["BART-002-COL.pnml"] = true;
  }
  // The question of the names the file gives is answered as the user converts them.
  const ConvertNamesWhenAsked l_cConvert;
  for (const std::string& l_sFile : l_vFiles) {
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    SCOPED_TRACE(l_sModel);
    const std::shared_ptr<Net> l_pcModel = ReadModel(l_sFile);
    ASSERT_NE(nullptr, l_pcModel) << "the reader refuses it";
    const bool l_bColoured = isColoured(l_pcModel->type_);
    // A model named by texts that are no identifiers ("t10.2") gets them converted by the
    // check the import ends with, as the user chooses there: the document then has the
    // reader's identifiers, and the old names in the comments.
    const bool l_bRepaired = NamesNeedRepair(l_sFile);

    // A copy in the test's folder, which the file selector lists at once.
    const std::string l_sCopy = m_cDir.file(l_sModel);
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(l_sFile), wxString::FromUTF8(l_sCopy)));
    KR_MDI_Doc* l_pcDoc = Import(l_bColoured ? "Import CANDL" : "Import ANDL", l_sCopy);
    bool l_bAsked = false;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      l_bAsked |= l_rShown.title == "Change name.";
    EXPECT_EQ(l_bRepaired, l_bAsked);
    ASSERT_NE(nullptr, l_pcDoc) << "not imported";
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    const std::shared_ptr<Net> l_pcImported = NetOf(l_pcGraph, l_bColoured);
    ASSERT_NE(nullptr, l_pcImported);
    const std::string l_sDump = NativeDump(l_pcGraph);
    if (!l_bColoured) {
      EXPECT_EQ("", FirstDifference(NetContent(*l_pcModel), NetContent(*l_pcImported)));
    } else {
      // Texts the classes hold in their own form (markings as count and colour rows, colour
      // sets as table rows) compare by what they unfold to.
      using zelkmc::unfolding::idd_guard_representation;
      zelk_test::Shape l_cFile, l_cOurs;
      try {
        l_cFile = zelk_test::unfolded<idd_guard_representation>(l_pcModel, false);
      } catch (const std::exception& l_rcExc) {
        // Refused read directly: the imported net must be refused alike.
        l_mTooLarge[l_sModel] = std::string(l_rcExc.what()).find("the unfolding is too large") != std::string::npos;
        EXPECT_THROW(zelk_test::unfolded<idd_guard_representation>(l_pcImported, false), std::exception);
      }
      if (!l_mTooLarge.count(l_sModel)) try {
          l_cOurs = zelk_test::unfolded<idd_guard_representation>(l_pcImported, false);
        } catch (const std::exception& l_rcExc) {
          l_mNotUnfolded[l_sModel] = std::string(l_rcExc.what()).substr(0, 60);
        }
      if (!l_mNotUnfolded.count(l_sModel) && !l_mTooLarge.count(l_sModel)) {
        EXPECT_EQ(l_cFile.places, l_cOurs.places);
        EXPECT_EQ(l_cFile.transitions, l_cOurs.transitions);
        EXPECT_EQ(l_cFile.arcs, l_cOurs.arcs);
        EXPECT_EQ(l_cFile.tokens, l_cOurs.tokens);
        EXPECT_TRUE(l_cFile.signatures == l_cOurs.signatures);
      }
      EXPECT_EQ(l_pcModel->places_->size(), l_pcImported->places_->size());
      EXPECT_EQ(l_pcModel->transitions_->size(), l_pcImported->transitions_->size());
      EXPECT_EQ(l_pcModel->variables_->size(), l_pcImported->variables_->size());
    }

    // Saved natively and opened again.
    const std::string l_sNative = m_cDir.file("model." + l_pcGraph->GetNetclass()->GetExtension().utf8_string());
    ASSERT_TRUE(l_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sNative)));
    Close(l_pcDoc);
    wxDocument* l_pcAgain = m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sNative), wxDOC_SILENT);
    ASSERT_NE(nullptr, l_pcAgain);
    EXPECT_EQ("", FirstDifference(l_sDump, NativeDump(static_cast<KR_MDI_Doc*>(l_pcAgain)->GetGraph())));
    Close(static_cast<KR_MDI_Doc*>(l_pcAgain));

    // Written back from the document and imported again.
    const std::string l_sText = m_cDir.file(l_bColoured ? "model.candl" : "model.andl");
    testing::internal::CaptureStdout();
    const bool l_bWritten = l_bColoured ? zelkmc::candl::writer(l_pcImported)(l_sText) : writer(l_pcImported)(l_sText);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(l_bWritten);
    KR_MDI_Doc* l_pcSecond = Import(l_bColoured ? "Import CANDL" : "Import ANDL", l_sText);
    korvel_test::TakeShownDialogs();
    ASSERT_NE(nullptr, l_pcSecond);
    // The text written back has the converted names only: the old names noted in the
    // comments stay behind.
    EXPECT_EQ("", FirstDifference(Canonical(l_bRepaired ? WithoutOldNames(l_sDump) : l_sDump), Canonical(NativeDump(l_pcSecond->GetGraph()))));
    Close(l_pcSecond);
  }
  EXPECT_TRUE(l_mNotUnfolded.empty()) << l_mNotUnfolded.begin()->first << ": " << l_mNotUnfolded.begin()->second;
  // BART's train transitions bind seven variables, about 1.4e9 combinations before their guards.
  EXPECT_EQ(l_mTooLarge, l_mExpectedTooLarge);
}
