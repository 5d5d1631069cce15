// The imports whose reader, or the library it hands the text to, calls itself for each level
// of nesting, chosen through File/Import: a file nested as deep as the import's bound imports
// (under the address sanitizer too, whose frames are larger), and one nested 10,000 or 100,000
// levels deep is refused in the import's box with the bound, before anything reads it: no
// document is left, and the program goes on.
#include <functional>
#include <string>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "import/sbml/KR_ImportSBML.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "sbml/SbmlImportFixture.h"
#include "zelk/andl/AndlContext.h"
#include "zelk/xml/XmlContext.h"

namespace {

using korvel_test::Repeated;

// A model whose one reaction's law is S under that many unary minus signs: its innermost
// element lies 7 elements deeper than that count.
std::string DeepLaw(size_t p_nMinus) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<sbml xmlns=\"http://www.sbml.org/sbml/level2/version4\" level=\"2\" version=\"4\">\n"
         "<model id=\"deep\">\n"
         "<listOfCompartments><compartment id=\"c\" size=\"1\"/></listOfCompartments>\n"
         "<listOfSpecies><species id=\"S\" compartment=\"c\" initialAmount=\"10\"/></listOfSpecies>\n"
         "<listOfReactions><reaction id=\"r\" reversible=\"false\">\n"
         "<listOfReactants><speciesReference species=\"S\"/></listOfReactants>\n"
         "<kineticLaw><math xmlns=\"http://www.w3.org/1998/Math/MathML\">" +
         Repeated("<apply><minus/>", p_nMinus) + "<ci> S </ci>" + Repeated("</apply>", p_nMinus) +
         "</math></kineticLaw>\n</reaction></listOfReactions>\n</model>\n</sbml>\n";
}

struct DepthCase {
  const char* m_pchRoutine;
  const char* m_pchFile;
  // The file nested that many levels deep, and the deepest the import takes.
  std::function<std::string(size_t p_nLevels)> m_fText;
  size_t m_nDeepest;
  // The reason the box gives past the bound, after the file's path.
  std::string m_sRefusal;
  bool m_bSbml;
};

class ImportDepth : public SbmlImportTest {
 protected:
  std::vector<std::string> Errors() {
    std::vector<std::string> l_vErrors;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing") l_vErrors.push_back(l_rShown.message);
    return l_vErrors;
  }
};

TEST_F(ImportDepth, EachImportTakesItsDeepestFileAndRefusesDeeperOnesInItsBox) {
  const size_t l_nSbml = KR_ImportSBML::MAX_DEPTH - 7;
  const std::string l_sSbmlRefusal = "The file " + m_cDir.file("deep.xml") + " is not read: its elements are nested more than " +
                                     std::to_string(KR_ImportSBML::MAX_DEPTH) + " deep.";
  std::vector<DepthCase> l_vCases;
  for (const SbmlRoutine& l_rRoutine : kSbmlRoutines)
    l_vCases.push_back({l_rRoutine.m_pchName, "deep.xml", DeepLaw, l_nSbml, l_sSbmlRefusal, true});
  // The net's own brace is one of the brackets: the bracket one too many is the 5,000th of the
  // line, after its first 6 (10) characters.
  const size_t l_nAndl = size_t(zelkmc::andl::detail::kMaxAndlDepth) - 1;
  const std::string l_sAndlRefusal =
      "ANDL: the brackets nest more than 5000 deep on the line 3 (column 5006); a text nested deeper is not read";
  const std::string l_sCandlRefusal =
      "CANDL: the brackets nest more than 5000 deep on the line 5 (column 5010); a text nested deeper is not read";
  const std::string l_sPnmlRefusal = "XML: the elements nest more than 1000 deep on the line ";
  l_vCases.push_back({"Import ANDL", "deep.andl",
                      [](size_t n) { return "pn [n] {\nplaces:\n  p = " + Repeated("(", n) + "1" + Repeated(")", n) + ";\n}\n"; },
                      l_nAndl, l_sAndlRefusal, false});
  l_vCases.push_back({"Import CANDL", "deep.candl",
                      [](size_t n) {
                        return "colpn [n] {\ncolorsets:\n  Dot = {dot};\nplaces:\n  Dot p = " + Repeated("(", n) + "dot" +
                               Repeated(")", n) + ";\n}\n";
                      },
                      l_nAndl, l_sCandlRefusal, false});
  // Elements of no meaning to the net, inside its page: the page is 3 deep.
  l_vCases.push_back({"Import ANDL", "deep.pnml",
                      [](size_t n) {
                        return "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">"
                               "<net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"g\">"
                               "<place id=\"p\"><initialMarking><text>1</text></initialMarking></place>" +
                               Repeated("<x>", n) + Repeated("</x>", n) + "</page></net></pnml>\n";
                      },
                      size_t(zelkmc::xml::detail::kMaxXmlDepth) - 3, l_sPnmlRefusal + "2 (column ", false});
  // A guard of negations, each a term in its subterm, in a transition of a symmetric net: the
  // condition's structure is 6 deep.
  l_vCases.push_back({"Import CANDL", "terms.pnml",
                      [](size_t n) {
                        return "<pnml><net id=\"h\" type=\"http://www.pnml.org/version-2009/grammar/symmetricnet\">"
                               "<page id=\"g\"><transition id=\"t\"><condition><structure>" +
                               Repeated("<not><subterm>", n) + "<booleanconstant value=\"true\"/>" +
                               Repeated("</subterm></not>", n) + "</structure></condition></transition></page></net></pnml>\n";
                      },
                      (size_t(zelkmc::xml::detail::kMaxXmlDepth) - 7) / 2, l_sPnmlRefusal + "1 (column ", false});
  for (const DepthCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchRoutine);
    {
      SCOPED_TRACE("at the bound");
      const std::string l_sPath = Write(l_rCase.m_pchFile, l_rCase.m_fText(l_rCase.m_nDeepest));
      korvel_test::TakeShownDialogs();
      KR_MDI_Doc* l_pcDoc = l_rCase.m_bSbml ? ImportSbml(l_rCase.m_pchRoutine, l_sPath) : Import(l_rCase.m_pchRoutine, l_sPath);
      const std::vector<std::string> l_vErrors = Errors();
      EXPECT_TRUE(l_vErrors.empty()) << l_vErrors.front().substr(0, 300);
      EXPECT_NE(nullptr, l_pcDoc);
      CloseAll();
    }
    for (size_t l_nLevels : {size_t(10000), size_t(100000)}) {
      SCOPED_TRACE(l_nLevels);
      const std::string l_sPath = Write(l_rCase.m_pchFile, l_rCase.m_fText(l_nLevels));
      korvel_test::TakeShownDialogs();
      EXPECT_EQ(nullptr, Import(l_rCase.m_pchRoutine, l_sPath));
      const std::vector<std::string> l_vErrors = Errors();
      ASSERT_EQ(1u, l_vErrors.size());
      const std::string l_sHead = std::string(l_rCase.m_pchRoutine) + " could not import the file " + l_sPath + ":\n";
      EXPECT_EQ(0u, l_vErrors[0].rfind(l_sHead, 0)) << l_vErrors[0].substr(0, 300);
      EXPECT_NE(std::string::npos, l_vErrors[0].find(l_rCase.m_sRefusal, l_sHead.size()))
          << l_vErrors[0].substr(0, 300);
      // The user's words only: no place in the program's sources.
      for (const char* l_pchInner : {".y:", ".cpp:", ".h:", "Parse exception"})
        EXPECT_EQ(std::string::npos, l_vErrors[0].find(l_pchInner)) << l_vErrors[0].substr(0, 300);
      EXPECT_LT(l_vErrors[0].size(), l_sHead.size() + 400) << "the box holds no text of the file";
      EXPECT_TRUE(Documents().empty());
    }
  }
}

// An APNN file does not nest: its braces only mark where its parts begin and end, and its reader
// takes them in a row, so that no depth bounds it. Values nested 100,000 brackets deep are taken
// as the texts they are, each to be read where it is used, within that reader's bound.
TEST_F(ImportDepth, AnApnnFileTakesDeepValuesAsTheirTexts) {
  const std::string l_sDeep = Repeated("(", 100000) + "1" + Repeated(")", 100000);
  const std::string l_sPath = Write("deep.apnn", "\\beginnet{n}\n\\place{P_1}{\\name{p}\\init{" + l_sDeep +
                                                     "}}\n\\transition{T_1}{\\name{t}\\function{" + l_sDeep +
                                                     "}}\n\\arc{A_1}{\\from{P_1}\\to{T_1}\\weight{" + l_sDeep +
                                                     "}}\n\\endnet\n");
  korvel_test::TakeShownDialogs();
  KR_MDI_Doc* l_pcDoc = Import("Import APNN", l_sPath);
  EXPECT_TRUE(Errors().empty());
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ(l_sDeep, Text(NodeOf(l_pcGraph, "Place", "p"), "Marking"));
  EXPECT_EQ("Main|" + l_sDeep, Rows(NodeOf(l_pcGraph, "Transition", "t"), "FunctionList"));
  EXPECT_NE(std::string::npos, EdgesOf(l_pcGraph).find(l_sDeep));
  CloseAll();
}

}  // namespace
