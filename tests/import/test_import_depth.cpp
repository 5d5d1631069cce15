// The imports whose reader, or the library it hands the text to, calls itself for each level
// of nesting, chosen through File/Import: a file nested as deep as the import's bound imports
// (under the address sanitizer too, whose frames are larger), and one nested 10,000 or 100,000
// levels deep is refused in the import's box with the bound, before anything reads it: no
// document is left, and the program goes on.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

namespace {

// Writes each file the lines of the list name (path, python codec, declared encoding, byte
// order mark or not, levels of unary minus, model name as UTF-8 in hex): the model of DeepLaw in
// that encoding, compressed as its name ends. For each file of as many levels as the second
// argument says, python3's libSBML reads it and prints the path, whether it holds a model, and
// the model's name in hex.
const char* const kWriteEncoded =
    "import sys, codecs, gzip, bz2, zipfile, libsbml\n"
    "def model(n, enc, name):\n"
    "    return ('<?xml version=\"1.0\" encoding=\"' + enc + '\"?>\\n'\n"
    "        '<sbml xmlns=\"http://www.sbml.org/sbml/level2/version4\" level=\"2\" version=\"4\">\\n'\n"
    "        '<model id=\"deep\" name=\"' + name + '\">\\n'\n"
    "        '<listOfCompartments><compartment id=\"c\" size=\"1\"/></listOfCompartments>\\n'\n"
    "        '<listOfSpecies><species id=\"S\" compartment=\"c\" initialAmount=\"10\"/></listOfSpecies>\\n'\n"
    "        '<listOfReactions><reaction id=\"r\" reversible=\"false\">\\n'\n"
    "        '<listOfReactants><speciesReference species=\"S\"/></listOfReactants>\\n'\n"
    "        '<kineticLaw><math xmlns=\"http://www.w3.org/1998/Math/MathML\">' + '<apply><minus/>' * n +\n"
    "        '<ci> S </ci>' + '</apply>' * n + '</math></kineticLaw>\\n</reaction></listOfReactions>\\n'\n"
    "        '</model>\\n</sbml>\\n')\n"
    "for line in open(sys.argv[1], encoding='ascii').read().splitlines():\n"
    "    path, codec, enc, bom, levels, name = line.split('\\t')\n"
    "    name = bytes.fromhex(name).decode('utf-8')\n"
    "    data = (('\\ufeff' if bom == '1' else '') + model(int(levels), enc, name)).encode(codec)\n"
    "    if path.endswith('.gz'): data = gzip.compress(data)\n"
    "    elif path.endswith('.bz2'): data = bz2.compress(data)\n"
    "    if path.endswith('.zip'):\n"
    "        with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z: z.writestr('model.xml', data)\n"
    "    else: open(path, 'wb').write(data)\n"
    "    if levels == sys.argv[2]:\n"
    "        m = libsbml.readSBML(path).getModel()\n"
    "        print(path + '\\t' + ('1' if m else '0') + '\\t' + (m.getName().encode('utf-8').hex() if m else ''))\n";

std::string Hex(const std::string& p_sText) {
  static const char* const l_pchDigits = "0123456789abcdef";
  std::string l_sHex;
  for (unsigned char l_ch : p_sText) l_sHex += std::string{l_pchDigits[l_ch >> 4], l_pchDigits[l_ch & 15]};
  return l_sHex;
}

}  // namespace

// A model in each encoding the file may come in, plain or compressed as its name tells: the
// depth counted is that of the text libSBML reads, unpacked and decoded, so that a name whose
// characters are markup bytes in another encoding (U+213C U+2D2D are "<!--" in UTF-16LE, U+2200
// holds a '"' in UTF-16BE) hides no level, nor does a compression. At the bound each imports as
// python3's libSBML reads it, with the model's name; a level deeper, and 10,000 deep, the box
// gives the bound and no document is left. An encoding the parser cannot decode fails in the box
// with libSBML's reason, at any depth.
TEST_F(ImportDepth, AnSbmlFileIsMeasuredInTheTextLibSbmlReads) {
  if (std::system("/usr/bin/python3 -c 'import libsbml' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "the oracle needs Debian's python3-sbml5";
  struct Encoding {
    const char* m_pchTag;
    const char* m_pchCodec;
    const char* m_pchDeclared;
    bool m_bBom;
    const char* m_pchName;
    // Whether the parser decodes it: else libSBML finds no model.
    bool m_bDecoded;
  };
  const Encoding l_acEncodings[] = {
      {"utf8", "utf-8", "UTF-8", false, "\xE2\x84\xBC\xE2\xB4\xAD \xE2\x88\x80", true},
      {"utf16le", "utf-16-le", "UTF-16", true, "\xE2\x84\xBC\xE2\xB4\xAD x", true},
      {"utf16be", "utf-16-be", "UTF-16", true, "\xE2\x88\x80 y", true},
      {"utf16le-nobom", "utf-16-le", "UTF-16LE", false, "\xE2\x84\xBC\xE2\xB4\xAD", true},
      {"utf32be", "utf-32-be", "UTF-32BE", false, "\xE2\x88\x80 z", true},
      {"utf32le-bom", "utf-32-le", "UTF-32", true, "\xE2\x88\x80", false},
      {"ebcdic", "cp037", "IBM037", false, "Zelle \xC3\xA4\xC3\xB6", true},
      {"utf7", "utf-7", "UTF-7", false, "\xE2\x88\x80\xE2\x84\xBC\xE2\xB4\xAD", true},
  };
  const size_t l_nBound = KR_ImportSBML::MAX_DEPTH - 7;
  struct File {
    const Encoding* m_pcEncoding;
    std::string m_sPath;
    size_t m_nLevels;
  };
  std::vector<File> l_vFiles;
  std::string l_sLines;
  // A plain text under a ".gz" name is read as it stands.
  for (const char* l_pchEnding : {".xml", ".xml.gz", ".xml.bz2", ".xml.zip", ".xml.gz/plain"})
    for (const Encoding& l_rEncoding : l_acEncodings)
      for (size_t l_nLevels : {l_nBound, l_nBound + 1, size_t(10000)}) {
        std::string l_sEnding = l_pchEnding;
        const bool l_bPlainGz = l_sEnding == ".xml.gz/plain";
        if (l_bPlainGz && std::string(l_rEncoding.m_pchTag) != "utf16be" && std::string(l_rEncoding.m_pchTag) != "utf8")
          continue;
        if (l_bPlainGz) l_sEnding = ".plain.xml.gz";
        const std::string l_sPath = m_cDir.file(std::string(l_rEncoding.m_pchTag) + "." + std::to_string(l_nLevels) + l_sEnding);
        l_vFiles.push_back({&l_rEncoding, l_sPath, l_nLevels});
        // The plain text is written under another name and moved under the ".gz" one.
        l_sLines += (l_bPlainGz ? l_sPath + ".txt" : l_sPath) + "\t" + l_rEncoding.m_pchCodec + "\t" +
                   l_rEncoding.m_pchDeclared + "\t" + (l_rEncoding.m_bBom ? "1" : "0") + "\t" + std::to_string(l_nLevels) +
                   "\t" + Hex(l_rEncoding.m_pchName) + "\n";
      }
  const std::string l_sList = Write("files.txt", l_sLines);
  const std::string l_sScript = Write("write.py", kWriteEncoded);
  const std::string l_sOut = m_cDir.file("oracle.txt");
  ASSERT_EQ(0, std::system(("/usr/bin/python3 " + l_sScript + " " + l_sList + " " + std::to_string(l_nBound) + " > " + l_sOut + " 2>/dev/null").c_str()))
      << korvel_test::ReadFile(l_sOut);
  std::map<std::string, std::string> l_mOracle;  // path: the model's name in hex, or "-"
  {
    std::istringstream l_cLines(korvel_test::ReadFile(l_sOut));
    for (std::string l_sLine; std::getline(l_cLines, l_sLine);) {
      const size_t l_nTab = l_sLine.find('\t');
      l_mOracle[l_sLine.substr(0, l_nTab)] = l_sLine[l_nTab + 1] == '1' ? l_sLine.substr(l_nTab + 3) : "-";
    }
  }
  size_t l_nRow = 0;
  for (const File& l_rFile : l_vFiles) {
    SCOPED_TRACE(l_rFile.m_sPath);
    std::string l_sPath = l_rFile.m_sPath;
    if (l_sPath.find(".plain.") != std::string::npos) {
      ASSERT_EQ(0, std::rename((l_sPath + ".txt").c_str(), l_sPath.c_str()));
      l_mOracle[l_sPath] = l_mOracle[l_sPath + ".txt"];
    }
    const SbmlRoutine& l_rRoutine = kSbmlRoutines[l_nRow++ % 3];
    korvel_test::TakeShownDialogs();
    if (l_rFile.m_nLevels == l_nBound) {
      // The oracle agrees with the table on what the parser decodes.
      ASSERT_EQ(1u, l_mOracle.count(l_sPath));
      ASSERT_EQ(l_rFile.m_pcEncoding->m_bDecoded ? Hex(l_rFile.m_pcEncoding->m_pchName) : "-", l_mOracle[l_sPath]);
    }
    if (l_rFile.m_nLevels == l_nBound && l_rFile.m_pcEncoding->m_bDecoded) {
      KR_MDI_Doc* l_pcDoc =
          ImportSbml(l_rRoutine.m_pchName, l_sPath, {}, SbmlProblems(l_sPath) ? wxID_YES : 0);
      const std::vector<std::string> l_vErrors = Errors();
      EXPECT_TRUE(l_vErrors.empty()) << l_vErrors.front().substr(0, 300);
      ASSERT_NE(nullptr, l_pcDoc);
      EXPECT_NE(nullptr, NodeOf(l_pcDoc->GetGraph(), l_rRoutine.m_bContinuous ? "Place, Continuous" : "Place", "S"));
      EXPECT_NE(std::string::npos, AllValues(l_pcDoc->GetGraph()).find("name=\"" + std::string(l_rFile.m_pcEncoding->m_pchName) + "\""));
      CloseAll();
      continue;
    }
    // A file too deep is refused before the options are asked.
    EXPECT_EQ(nullptr, l_rFile.m_pcEncoding->m_bDecoded ? Import(l_rRoutine.m_pchName, l_sPath)
                                                        : ImportSbml(l_rRoutine.m_pchName, l_sPath));
    const std::vector<std::string> l_vErrors = Errors();
    ASSERT_EQ(1u, l_vErrors.size());
    const std::string l_sHead = std::string(l_rRoutine.m_pchName) + " could not import the file " + l_sPath + ":\n";
    EXPECT_EQ(0u, l_vErrors[0].rfind(l_sHead, 0)) << l_vErrors[0].substr(0, 300);
    const std::string l_sReason =
        l_rFile.m_pcEncoding->m_bDecoded
            ? "The file " + l_sPath + " is not read: its elements are nested more than " +
                  std::to_string(KR_ImportSBML::MAX_DEPTH) + " deep."
            : "The file " + l_sPath + " cannot be imported as SBML: ";
    EXPECT_NE(std::string::npos, l_vErrors[0].find(l_sReason, l_sHead.size())) << l_vErrors[0].substr(0, 300);
    EXPECT_LT(l_vErrors[0].size(), l_sHead.size() + 400) << "the box holds no text of the file";
    EXPECT_TRUE(Documents().empty());
  }
}
