// Refused values of any length: a net file opened through File/Open, and an ANDL text imported
// through File/Import, whose markings are long sums the net refuses. The "Values not allowed"
// box names each refused value by its start and its length, so its text stays short however long
// the values are, and the net is read within a bounded address space.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "ImportFixture.h"
#include "AddressSanitizer.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// A marking "1+1+...+1" of that many ones.
std::string LongSum(size_t p_nTerms) {
  std::string l_s = "1";
  l_s.reserve(2 * p_nTerms);
  for (size_t l_n = 1; l_n < p_nTerms; ++l_n) l_s += "+1";
  return l_s;
}

class ImportLongValues : public ImportTest {
 protected:
  // Runs the action with the address space limited to what the process holds and p_nRoom more.
  void WithinAddressSpace(size_t p_nRoom, const std::function<void()>& p_fAction) {
    long l_nPages = 0;
    std::ifstream("/proc/self/statm") >> l_nPages;
    struct rlimit l_cWas;
    ASSERT_EQ(0, getrlimit(RLIMIT_AS, &l_cWas));
    struct rlimit l_cLimit = l_cWas;
    l_cLimit.rlim_cur = rlim_t(l_nPages) * rlim_t(sysconf(_SC_PAGESIZE)) + rlim_t(p_nRoom);
    ASSERT_EQ(0, setrlimit(RLIMIT_AS, &l_cLimit));
    p_fAction();
    setrlimit(RLIMIT_AS, &l_cWas);
  }
  // The message of the one "Values not allowed" box shown: its lines after the first name
  // each refused value, by the text's start and its length.
  void ExpectShortBox(size_t p_nValues, size_t p_nTerms, const std::string& p_sElement) {
    std::vector<std::string> l_vBoxes;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Values not allowed") l_vBoxes.push_back(l_rShown.message);
    ASSERT_EQ(1u, l_vBoxes.size());
    const std::string& l_sBox = l_vBoxes[0];
    EXPECT_LT(l_sBox.size(), 1000 * p_nValues) << l_sBox.substr(0, 2000);
    const std::regex l_cLine(p_sElement + " [A-Za-z0-9_]+, Marking \"1\\+1\\+1[+1]*\\.\\.\\. \\(" +
                             std::to_string(2 * p_nTerms - 1) + " characters\\)\": .*; 0 is used");
    size_t l_nLines = 0;
    std::istringstream l_in(l_sBox);
    for (std::string l_sLine; std::getline(l_in, l_sLine);) {
      if (l_sLine.rfind(p_sElement + " ", 0) != 0) continue;
      ++l_nLines;
      // A line holding a value whole is not matched (the matcher would recurse through it).
      ASSERT_LT(l_sLine.size(), 500u) << l_sLine.substr(0, 500);
      EXPECT_TRUE(std::regex_match(l_sLine, l_cLine)) << l_sLine;
    }
    EXPECT_EQ(p_nValues, l_nLines) << l_sBox.substr(0, 2000);
  }
};

}  // namespace

// Five places, each marked with a sum of 2 MiB, in a place/transition net file opened through
// File/Open with 1 GiB of address space to spare: each place opens marked 0, and the box names
// the five values shortly.
TEST_F(ImportLongValues, ANetFileOfLongRefusedMarkingsOpensWithAShortBox) {
  if (korvel_test::ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
  std::string l_sNet = korvel_test::ReadFile(korvel_test::SourceDir() + "/examples/producer_consumer.pn");
  const std::regex l_cMarking("(<attribute name=\"Marking\" id=\"[0-9]+\" net=\"1\">\\s*<!\\[CDATA\\[)[0-9]+\\]\\]>");
  const size_t l_nTerms = size_t(1) << 20;
  const std::string l_sSum = LongSum(l_nTerms);
  std::string l_sFile;
  size_t l_nPlaces = 0;
  auto l_it = std::sregex_iterator(l_sNet.begin(), l_sNet.end(), l_cMarking);
  size_t l_nAt = 0;
  for (; l_it != std::sregex_iterator(); ++l_it, ++l_nPlaces) {
    l_sFile += l_sNet.substr(l_nAt, size_t(l_it->position()) - l_nAt) + (*l_it)[1].str() + l_sSum + "]]>";
    l_nAt = size_t(l_it->position() + l_it->length());
  }
  l_sFile += l_sNet.substr(l_nAt);
  ASSERT_EQ(5u, l_nPlaces);
  const std::string l_sPath = Write("long_markings.pn", l_sFile);
  l_sFile = std::string();
  korvel_test::TakeShownDialogs();
  WithinAddressSpace(size_t(1) << 30, [&] {
    korvel_test::PushFileAnswer(l_sPath);
    EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcApp->GetMainframe(), wxID_OPEN));
    Settle();
  });
  ASSERT_EQ(1u, Documents().size());
  ExpectShortBox(5, l_nTerms, "Place");
  KR_DS_Nodeclass* l_pcPlaces = Documents()[0]->GetGraph()->GetNodeclass(wxT("Place"));
  ASSERT_NE(nullptr, l_pcPlaces);
  ASSERT_EQ(5u, l_pcPlaces->GetElements()->size());
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) EXPECT_EQ("0", Text(l_pcPlace, "Marking"));
}

// Such sums, of 512 KiB each, as the markings of an ANDL text's places, imported through
// File/Import with 1 GiB of address space to spare (the import counts 320 bytes a byte).
TEST_F(ImportLongValues, AnAndlTextOfLongRefusedMarkingsImportsWithAShortBox) {
  if (korvel_test::ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
  const size_t l_nTerms = size_t(1) << 18;
  const std::string l_sSum = LongSum(l_nTerms);
  std::string l_sText = "pn [long]\n{\nplaces:\n";
  for (int l_n = 0; l_n < 3; ++l_n) l_sText += "  P" + std::to_string(l_n) + " = " + l_sSum + ";\n";
  l_sText += "transitions:\n  T : : [P0 - 1] ;\n}\n";
  const std::string l_sPath = Write("long_markings.andl", l_sText);
  l_sText = std::string();
  korvel_test::TakeShownDialogs();
  KR_MDI_Doc* l_pcDoc = nullptr;
  WithinAddressSpace(size_t(1) << 30, [&] { l_pcDoc = Import("Import ANDL", l_sPath); });
  ASSERT_NE(nullptr, l_pcDoc);
  ExpectShortBox(3, l_nTerms, "Place");
  for (const char* l_pchPlace : {"P0", "P1", "P2"}) {
    KR_DS_Node* l_pcPlace = NodeOf(l_pcDoc->GetGraph(), "Place", l_pchPlace);
    ASSERT_NE(nullptr, l_pcPlace) << l_pchPlace;
    EXPECT_EQ("0", Text(l_pcPlace, "Marking"));
  }
}
