// The model languages of stochastic nets: the PRISM chain in both modes and the GCM model byte
// for byte on one net with every arc kind and both rate patterns, the PRISM files read back by
// the utility library's PRISM reader (no PRISM is packaged in Debian), and the FAU file with its
// counts, arc entries and rate constants, checked by xmllint.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ConsumerControl.h"
#include "../ExportNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportClock.h"
#include "export/pt/KR_ExportFAU.h"
#include "export/pt/KR_ExportGCM.h"
#include "export/pt/KR_ExportPRISM.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_ds/KR_DS_Node.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"
#include "zelk/misc/Exception.h"
#include "zelk/prism/PrismParser.h"
#include "kr_gui/formats/KR_ExportManager.h"

using export_test::Net;
using export_test::ReadFile;

namespace {

const wxString kSPN = wxT("Stochastic Petri Net");

// Fixes the date of the headers while it lives.
struct FixedClock {
  FixedClock() { KR_ExportClock::Set([] { return wxString(wxT("Fri Dec 18 04:00:00 2026")); }); }
  ~FixedClock() { KR_ExportClock::Set(nullptr); }
};

// Every arc kind and both rate patterns: t0 a mass action over A and B (twice), t1 a level
// interpretation with a read, an inhibitor and a modifier arc, t2 a pattern inside an
// expression with an equal arc, a reset beside an ordinary arc and a lone reset, t3 a level
// interpretation without pre-places. "x y" and "x_y" print alike.
void Mixed(Net& p_rNet, const wxString& p_sThird = wxT("x y"), bool p_bLevel = true) {
  KR_DS_Node* l_pcA = p_rNet.Node(wxT("Place"), 0, wxT("A"), wxT("2"));
  KR_DS_Node* l_pcB = p_rNet.Node(wxT("Place"), 1, wxT("B"), wxT("0"));
  KR_DS_Node* l_pcC = p_rNet.Node(wxT("Place"), 2, wxT("C"), wxT("1"));
  KR_DS_Node* l_pcX = p_rNet.Node(wxT("Place"), 3, p_sThird, wxT("0"));
  KR_DS_Node* l_pcY = p_rNet.Node(wxT("Place"), 4, wxT("x_y"), wxT("3"));
  p_rNet.Constant(0, wxT("k"), wxT("double"), wxT("0.5"));
  KR_DS_Node* l_pcT0 = p_rNet.Node(wxT("Transition"), 0, wxT("t0"));
  KR_DS_Node* l_pcT1 = p_rNet.Node(wxT("Transition"), 1, wxT("t1"));
  KR_DS_Node* l_pcT2 = p_rNet.Node(wxT("Transition"), 2, wxT("t2"));
  KR_DS_Node* l_pcT3 = p_rNet.Node(wxT("Transition"), 3, wxT("t3"));
  Net::SetCell(l_pcT0, wxT("FunctionList"), 1, wxT("MassAction(0.5)"));
  Net::SetCell(l_pcT1, wxT("FunctionList"), 1, p_bLevel ? wxT("LevelInterpretation( k )") : wxT("k*C"));
  Net::SetCell(l_pcT2, wxT("FunctionList"), 1, wxT("2*MassAction(k)"));
  Net::SetCell(l_pcT3, wxT("FunctionList"), 1, p_bLevel ? wxT("LevelInterpretation(1)") : wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcA, l_pcT0, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcB, l_pcT0, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcT0, l_pcC, wxT("1"));
  p_rNet.Edge(wxT("Read Edge"), l_pcC, l_pcT1, wxT("2"));
  p_rNet.Edge(wxT("Inhibitor Edge"), l_pcX, l_pcT1, wxT("3"));
  p_rNet.Edge(wxT("Modifier Edge"), l_pcA, l_pcT1);
  p_rNet.Edge(wxT("Edge"), l_pcT1, l_pcB, wxT("4"));
  p_rNet.Edge(wxT("Edge"), l_pcT1, l_pcX, wxT("1"));
  p_rNet.Edge(wxT("Equal Edge"), l_pcA, l_pcT2, wxT("0"));
  p_rNet.Edge(wxT("Edge"), l_pcC, l_pcT2, wxT("1"));
  p_rNet.Edge(wxT("Reset Edge"), l_pcC, l_pcT2);
  p_rNet.Edge(wxT("Reset Edge"), l_pcY, l_pcT2);
  p_rNet.Edge(wxT("Edge"), l_pcT2, l_pcC, wxT("2"));
  p_rNet.Edge(wxT("Edge"), l_pcT3, l_pcA, wxT("1"));
}

std::string PrismCommands(const std::string& p_sThird, const std::string& p_sFifth, const char* p_pchA,
                          const char* p_pchB, const char* p_pchC) {
  return
    "[t0]\n"
    "(A > 0) & (B > 1) & (C < " + std::string(p_pchC) + ")\n"
    " -> (0.5) * A * ((B+1-1)/1*(B+1-2)/2) : \n"
    "(A' = A-1) & (B' = B-2) & (C' = C+1);\n\n\n"
    "[t1]\n"
    "(C > 1) & (" + p_sThird + " < 3) & (B < " + p_pchB + ")\n"
    // The level interpretation is over the place t1 reads, not those of its inhibitor and
    // modifier arcs.
    " -> 0.5 * C * func(pow, SF,0)  : \n"
    "(B' = B+4) & (" + p_sThird + "' = " + p_sThird + "+1);\n\n\n"
    "[t2]\n"
    "(A = 0) & (C > 0)\n"
    " -> 2*MassAction(0.5) : \n"
    "(C' = 2) & (" + p_sFifth + "' = 0);\n\n\n"
    "[t3]\n"
    "(A < " + p_pchA + ")\n"
    " -> 1 * func(pow, SF,-1)  : \n"
    "(A' = A+1);\n\n\n"
    "\n";
}

// The PRISM text with the places A and C, which PRISM reads as its own words, as the export
// renames them.
std::string InPrism(const std::string& p_sText) {
  return std::regex_replace(std::regex_replace(p_sText, std::regex("\\bA\\b"), "A_0"), std::regex("\\bC\\b"), "C_2");
}

std::string Written(KR_ExportPT& p_rRoutine, Net& p_rNet, const std::string& p_sFile) {
  EXPECT_TRUE(p_rRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(p_sFile))) << p_rRoutine.GetLastError();
  return ReadFile(p_sFile);
}

struct ReadBack {
  bool ok = false;
  std::string error;
  std::shared_ptr<zelkmc::andl::Net> net;
};

ReadBack ReadPrism(const std::string& p_sText) {
  ReadBack l_cResult;
  zelkmc::andl::simple_net_builder l_cBuilder;
  try {
    zelkmc::prism::detail::parsePrism(p_sText, l_cBuilder);
    l_cResult.ok = true;
  } catch (const zelkmc::exc::Exc& l_rError) {
    l_cResult.error = l_rError.what();
  }
  l_cResult.net = l_cBuilder.get();
  return l_cResult;
}

}  // namespace

TEST(ExportPRISM, GoldenFilesInBothModes) {
  FixedClock l_cClock;
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  Mixed(l_cNet);
  KR_ExportPRISM l_cRoutine;
  l_cRoutine.GetOrdering().SetChoice(KR_PlaceOrdering::PLAIN);
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ("//created by Korvel 2\n//date: Fri Dec 18 04:00:00 2026\n\nctmc\n\n"
            "const int Max;\nconst int N;\nconst double SF;\nmodule  net\n\n"
            "A_0:  [ 0..Max ]  init 2*N;\n"
            "B:  [ 0..Max ]  init 0;\n"
            "C_2:  [ 0..Max ]  init 1*N;\n"
            "x_y:  [ 0..Max ]  init 0;\n"
            "x_y_4:  [ 0..Max ]  init 3*N;\n" +
                InPrism("\n\n" + PrismCommands("x_y", "x_y_4", "Max ", "Max-3 ", "Max ")) + "\n\nendmodule\n",
            Written(l_cRoutine, l_cNet, l_cDir.file("net.sm")));
  EXPECT_TRUE(l_cLog.Contains("place name x y was changed to x_y"));
  EXPECT_TRUE(l_cLog.Contains("place name x_y is printed already; place 4 is printed as x_y_4"));
  EXPECT_TRUE(l_cLog.Contains("the rate of tr t2 uses a rate pattern inside an expression"));
  EXPECT_TRUE(l_cLog.Contains("place name C is a word of PRISM; place 2 is printed as C_2"));

  // Mode 2: each place up to its bound from the file times N, and no Max. (A name with a blank
  // cannot stand in the file, so the third place is "z" here.)
  Net l_cBounded(kSPN);
  Mixed(l_cBounded, wxT("z"));
  std::ofstream(l_cDir.file("bounds.txt")) << "x_y 7\nA 5\n\nB 6\nC 2\nz 1\n";
  l_cRoutine.GetOrdering().SetBoundednessFile(wxString::FromUTF8(l_cDir.file("bounds.txt")));
  ASSERT_TRUE(l_cRoutine.GetOrdering().Check(l_cBounded.doc.GetGraph()));
  EXPECT_EQ("//created by Korvel 2\n//date: Fri Dec 18 04:00:00 2026\n\nctmc\n\n"
            "const int N;\nconst double SF;\nmodule  bounded\n\n"
            "A_0:  [ 0..5*N ]  init 2*N;\n"
            "B:  [ 0..6*N ]  init 0;\n"
            "C_2:  [ 0..2*N ]  init 1*N;\n"
            "z:  [ 0..1*N ]  init 0;\n"
            "x_y:  [ 0..7*N ]  init 3*N;\n" +
                InPrism("\n\n" + PrismCommands("z", "x_y", "5*N", "6*N-3", "2*N")) + "\n\nendmodule\n",
            Written(l_cRoutine, l_cBounded, l_cDir.file("bounded.sm")));
}

// The reader takes every construct of the files but the scaling term "func(pow, SF,n)" of a
// level interpretation, whose "func" it refuses; the files without one read back with their
// places and one command per transition.
TEST(ExportPRISM, TheFilesReadBackThroughThePrismReader) {
  korvel_test::TempDir l_cDir;
  {
    Net l_cNet(kSPN);
    Mixed(l_cNet);
    KR_ExportPRISM l_cRoutine;
    const ReadBack l_cRead = ReadPrism(Written(l_cRoutine, l_cNet, l_cDir.file("mixed.sm")));
    EXPECT_FALSE(l_cRead.ok);
    EXPECT_NE(std::string::npos, l_cRead.error.find("near \"func\"")) << l_cRead.error;
  }
  for (int l_nMode = 1; l_nMode <= 2; ++l_nMode) {
    SCOPED_TRACE(l_nMode);
    Net l_cNet(kSPN);
    Mixed(l_cNet, wxT("z"), false);
    KR_ExportPRISM l_cRoutine;
    l_cRoutine.GetOrdering().SetChoice(KR_PlaceOrdering::REVERSE);
    if (l_nMode == 2) {
      std::ofstream(l_cDir.file("bounds.txt")) << "x_y 7\nA 5\nB 6\nC 2\nz 1\n";
      l_cRoutine.GetOrdering().SetBoundednessFile(wxString::FromUTF8(l_cDir.file("bounds.txt")));
      ASSERT_TRUE(l_cRoutine.GetOrdering().Check(l_cNet.doc.GetGraph()));
    }
    const std::string l_sText = Written(l_cRoutine, l_cNet, l_cDir.file("small.sm"));
    EXPECT_EQ(std::string::npos, l_sText.find("SF"));
    const ReadBack l_cRead = ReadPrism(l_sText);
    ASSERT_TRUE(l_cRead.ok) << l_cRead.error << l_sText;
    std::vector<std::string> l_vPlaces, l_vTransitions;
    for (const auto& l_rPlace : *l_cRead.net->places_) l_vPlaces.push_back(l_rPlace->name_);
    for (const auto& l_rTransition : *l_cRead.net->transitions_) l_vTransitions.push_back(l_rTransition->name_);
    EXPECT_EQ((std::vector<std::string>{"x_y", "z", "C_2", "B", "A_0"}), l_vPlaces);
    EXPECT_EQ((std::vector<std::string>{"t0_0", "t1_0", "t2_0", "t3_0"}), l_vTransitions);
  }
}

TEST(ExportGCM, GoldenFile) {
  FixedClock l_cClock;
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  Mixed(l_cNet);
  l_cNet.Constant(1, wxT("big"), wxT("int"), wxT("1234567"));
  KR_ExportGCM l_cRoutine;
  l_cRoutine.GetOrdering().SetChoice(KR_PlaceOrdering::REVERSE);
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ("//created by Korvel 2\n//date: Fri Dec 18 04:00:00 2026\n\n"
            "initially\n"
            "\tx_y_4 = 3,\n"
            "\tx_y = 0,\n"
            "\tC = 1,\n"
            "\tB = 0,\n"
            "\tA = 2;\n"
            "\n\n"
            "constants\n"
            "\tbig = 1.23457e+06,\n"
            "\tk = 0.5;\n"
            "\n\n"
            "actions\n"
            "//t0\n"
            "A>0 & B>1 |- (0.5)*A*((B+1-1)/1*(B+1-2)/2) -> A--, B--, B--, C++;\n"
            "//t1\n"
            "C>1 & x_y<3 |- k*C*func(pow, SF,0) -> B++, B++, B++, B++, x_y++;\n"
            "//t2\n"
            "A=0 & C>0 |- 2*MassAction(k) -> C++;\n"
            "//t3\n"
            " |- 1*func(pow, SF,-1) -> A++;\n"
            "\n\n\n",
            Written(l_cRoutine, l_cNet, l_cDir.file("net.gcm")));
  EXPECT_TRUE(l_cLog.Contains("the rate of tr t2 uses a rate pattern inside an expression; it is written unchanged"));
  // A level interpretation is over the places t1 reads (C), not those of its inhibitor and
  // modifier arcs; t2's reset arcs, which no update can say, are left out, so t2 takes one C
  // and gives two, and are named in one warning.
  EXPECT_TRUE(l_cLog.Contains("GCM's actions take and give tokens one at a time, with no reset arcs: the reset arc "
                              "from C to t2 is left out; the reset arc from x_y_4 to t2 is left out."));
}

namespace {

// The GCM language as its model files are written: two comment lines, an "initially" block of
// place = count, a "constants" block of name = number, and an "actions" block of a comment
// line and a "guard |- rate -> update;" line per action. Rates are arithmetic over the names
// of the blocks and numbers, with the one function func; the answer is empty when the text
// is a GCM model, else the first line that is not.
std::string GcmGrammarError(const std::string& p_sText) {
  const std::string l_sId = "[A-Za-z_][A-Za-z0-9_]*";
  const std::string l_sNumber = "[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?";
  std::istringstream l_cIn(p_sText);
  std::string l_sLine;
  std::set<std::string> l_setNames;
  std::string l_sBlock;
  int l_nLine = 0;
  auto l_fExpression = [&](std::string p_sRate) {
    // Removing func( and checking that every word left is a known name or a number.
    std::smatch l_cWord;
    const std::regex l_cToken("^(\\s+|" + l_sNumber + "|" + l_sId + "\\(?|[-+*/(),])");
    int l_nDepth = 0;
    while (!p_sRate.empty()) {
      if (!std::regex_search(p_sRate, l_cWord, l_cToken)) return false;
      const std::string l_sToken = l_cWord.str(1);
      if (l_sToken.back() == '(' && l_sToken.size() > 1 && l_sToken != "func(") return false;
      if (std::isalpha(static_cast<unsigned char>(l_sToken[0])) && l_sToken.back() != '(' && l_sToken != "pow" &&
          !l_setNames.count(l_sToken))
        return false;
      if (l_sToken.back() == '(') ++l_nDepth;
      if (l_sToken == ")" && --l_nDepth < 0) return false;
      p_sRate = p_sRate.substr(l_sToken.size());
    }
    return l_nDepth == 0;
  };
  const std::regex l_cAssign("\t(" + l_sId + ") = (-?" + l_sNumber + ")[,;]");
  const std::regex l_cAction("(" + l_sId + "(<|>|=)-?[0-9]+( & " + l_sId + "(<|>|=)-?[0-9]+)*)? \\|- (.*) -> (" + l_sId +
                             "(\\+\\+|--)(, " + l_sId + "(\\+\\+|--))*)?;");
  bool l_bComment = false;
  while (std::getline(l_cIn, l_sLine)) {
    ++l_nLine;
    const std::string l_sWhere = std::to_string(l_nLine) + ": " + l_sLine;
    std::smatch l_cMatch;
    if (l_sLine.empty()) continue;
    if (l_sLine == "initially" || l_sLine == "constants" || l_sLine == "actions") {
      l_sBlock = l_sLine;
      continue;
    }
    if (l_sBlock.empty()) {
      if (l_sLine.compare(0, 2, "//") != 0) return l_sWhere;
    } else if (l_sBlock != "actions") {
      if (!std::regex_match(l_sLine, l_cMatch, l_cAssign)) return l_sWhere;
      l_setNames.insert(l_cMatch.str(1));
    } else if (!l_bComment) {
      if (!std::regex_match(l_sLine, std::regex("//" + l_sId))) return l_sWhere;
      l_bComment = true;
      continue;
    } else {
      if (!std::regex_match(l_sLine, l_cMatch, l_cAction) || !l_fExpression(l_cMatch.str(5))) return l_sWhere;
    }
    l_bComment = false;
  }
  return l_sBlock == "actions" && !l_bComment ? std::string() : "the model ends before its actions are complete";
}

}  // namespace

// GCM's actions have exponential rates: the immediate, deterministic and scheduled transitions
// are left out, with one warning naming each with its rate, and what is written is a GCM model.
TEST(ExportGCM, TransitionsOfTimedKindsAreLeftOutWithOneWarning) {
  FixedClock l_cClock;
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  KR_DS_Node* l_pcP = l_cNet.Node(wxT("Place"), 0, wxT("P"), wxT("3"));
  KR_DS_Node* l_pcQ = l_cNet.Node(wxT("Place"), 1, wxT("Q"), wxT("0"));
  l_cNet.Constant(0, wxT("k"), wxT("double"), wxT("0.5"));
  KR_DS_Node* l_pcT = l_cNet.Node(wxT("Transition"), 0, wxT("t"));
  KR_DS_Node* l_pcI = l_cNet.Node(wxT("Immediate Transition"), 1, wxT("i"));
  KR_DS_Node* l_pcD = l_cNet.Node(wxT("Deterministic Transition"), 2, wxT("d"));
  KR_DS_Node* l_pcS = l_cNet.Node(wxT("Scheduled Transition"), 3, wxT("s"));
  Net::SetCell(l_pcT, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  Net::SetCell(l_pcD, wxT("DelayList"), 1, wxT("30"));
  for (KR_DS_Node* l_pcTransition : {l_pcT, l_pcI, l_pcD, l_pcS}) {
    l_cNet.Edge(wxT("Edge"), l_pcP, l_pcTransition, wxT("1"));
    l_cNet.Edge(wxT("Edge"), l_pcTransition, l_pcQ, wxT("1"));
  }
  KR_ExportGCM l_cRoutine;
  korvel_test::LogCapture l_cLog;
  const std::string l_sText = Written(l_cRoutine, l_cNet, l_cDir.file("net.gcm"));
  EXPECT_EQ("", GcmGrammarError(l_sText)) << l_sText;
  EXPECT_NE(std::string::npos, l_sText.find("//t\nP>0 |- (k)*P -> P--, Q++;\n")) << l_sText;
  for (const char* l_pchGone : {"//i\n", "//d\n", "//s\n", "Firing"}) EXPECT_EQ(std::string::npos, l_sText.find(l_pchGone));
  size_t l_nWarnings = 0;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("left out") != std::string::npos) {
      ++l_nWarnings;
      EXPECT_EQ(wxLOG_Warning, l_rLine.level);
      EXPECT_NE(std::string::npos,
                l_rLine.text.find("GCM's actions have exponential rates only; these transitions are left out: "
                                  "i (ImmediateFiring(1)), d (TimedFiring(30)), s (FixedTimedFiring_Periodic("))
          << l_rLine.text;
    }
  EXPECT_EQ(1u, l_nWarnings);
  // The grammar refuses what the export wrote before: a timed rate in an action.
  EXPECT_NE("", GcmGrammarError("initially\n\tP = 1;\n\nconstants\n\nactions\n//i\nP>0 |- ImmediateFiring(1) -> P--;\n"));
}

// An export that fails leaves the previous file, and the next one that succeeds reports
// success: the error of the failed one is gone.
TEST(ExportPRISM, AFailedExportLeavesThePreviousFileAndTheNextOneSucceeds) {
  korvel_test::TempDir l_cDir;
  const std::string l_sFile = l_cDir.file("net.sm");
  std::ofstream(l_sFile) << "previous";
  Net l_cNet(kSPN);
  Mixed(l_cNet, wxT("z"));
  KR_ExportPRISM l_cRoutine;
  std::ofstream(l_cDir.file("bounds.txt")) << "x_y 7\nA 5\nB 6\nC 2\nz 1\n";
  l_cRoutine.GetOrdering().SetBoundednessFile(wxString::FromUTF8(l_cDir.file("bounds.txt")));
  ASSERT_TRUE(l_cRoutine.GetOrdering().Check(l_cNet.doc.GetGraph()));
  // A place added after the confirmation has no bound.
  l_cNet.Node(wxT("Place"), 9, wxT("late"));
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sFile)));
  EXPECT_EQ("the boundedness file gives no bound for the place late", l_cRoutine.GetLastError().utf8_string());
  EXPECT_EQ("previous", ReadFile(l_sFile));
  l_cRoutine.GetOrdering().SetBoundednessFile(wxString());
  EXPECT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sFile))) << l_cRoutine.GetLastError();
  EXPECT_NE(std::string::npos, ReadFile(l_sFile).find("late:  [ 0..Max ]  init 0;\n"));
  // The file system refuses: the previous file stays, for GCM and FAU alike.
  KR_ExportGCM l_cGcm;
  KR_ExportFAU l_cFau;
  for (KR_ExportPT* l_pcRoutine : std::initializer_list<KR_ExportPT*>{&l_cRoutine, &l_cGcm, &l_cFau}) {
    std::ofstream(l_sFile) << "previous";
    KR_AtomicFile::SetFault([](KR_AtomicFile::Step p_eStep) { return p_eStep == KR_AtomicFile::SAVE_RENAME ? EIO : 0; });
    EXPECT_FALSE(l_pcRoutine->Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sFile)));
    KR_AtomicFile::SetFault(nullptr);
    EXPECT_EQ("previous", ReadFile(l_sFile));
    EXPECT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sFile))) << l_pcRoutine->GetLastError();
  }
}

namespace {

// A stochastic net for the FAU file: an arc of weight 3, a weight "2*P1", an edge without
// weight text, parallel arcs, a read arc, rates over constants and literals, an
// immediate transition.
void Reactions(Net& p_rNet) {
  p_rNet.Constant(0, wxT("c"), wxT("double"), wxT("4"));
  KR_DS_Node* l_pcP1 = p_rNet.Node(wxT("Place"), 0, wxT("P1"), wxT("2"));
  KR_DS_Node* l_pcP2 = p_rNet.Node(wxT("Place"), 1, wxT("P 2"), wxT("0"));
  p_rNet.Constant(1, wxT("k"), wxT("double"), wxT("1e-07"));
  KR_DS_Node* l_pcT0 = p_rNet.Node(wxT("Transition"), 0, wxT("t0"));
  KR_DS_Node* l_pcT1 = p_rNet.Node(wxT("Transition"), 1, wxT("t1"));
  KR_DS_Node* l_pcT2 = p_rNet.Node(wxT("Transition"), 2, wxT("t2"));
  KR_DS_Node* l_pcT3 = p_rNet.Node(wxT("Immediate Transition"), 3, wxT("ti"));
  KR_DS_Node* l_pcT4 = p_rNet.Node(wxT("Transition"), 4, wxT("t4"));
  Net::SetCell(l_pcT0, wxT("FunctionList"), 1, wxT("MassAction(k)"));
  Net::SetCell(l_pcT1, wxT("FunctionList"), 1, wxT("MassAction( 0.5 )"));
  Net::SetCell(l_pcT2, wxT("FunctionList"), 1, wxT("MassAction(c)"));
  Net::SetCell(l_pcT4, wxT("FunctionList"), 1, wxT("k*P1"));
  p_rNet.Edge(wxT("Edge"), l_pcP1, l_pcT0, wxT("3"));
  p_rNet.Edge(wxT("Edge"), l_pcT0, l_pcP2, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcP1, l_pcT1, wxT("2*P1"));
  p_rNet.Edge(wxT("Read Edge"), l_pcP2, l_pcT1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT2, l_pcP1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcT2, l_pcP1, wxT("1"));
  p_rNet.Edge(wxT("Edge"), l_pcP2, l_pcT3, wxT("1"));
}

}  // namespace

TEST(ExportFAU, ModelFileWithCountsEntriesAndRateConstants) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  Reactions(l_cNet);
  KR_ExportFAU l_cRoutine;
  korvel_test::LogCapture l_cLog;
  const std::string l_sFile = l_cDir.file("net.xml");
  const std::string l_sText = Written(l_cRoutine, l_cNet, l_sFile);
  EXPECT_EQ("<?xml version='1.0'?>\n<model>\n\t<NR>5</NR>\n\t<NC>2</NC>\n\t<name2>Stochastic Petri Net</name2>\n"
            "\t<species>\n\t\t<value>P1</value>\n\t\t<value>P_2</value>\n\t</species>\n"
            "\t<class>\n\t\t<name2>t0</name2>\n\t\t<description>t0</description>\n"
            "\t\t<reactants>\n\t\t\t<value>P1</value>\n\t\t\t<value>P1</value>\n\t\t\t<value>P1</value>\n\t\t</reactants>\n"
            "\t\t<products>\n\t\t\t<value>P_2</value>\n\t\t</products>\n\t</class>\n"
            "\t<class>\n\t\t<name2>t1</name2>\n\t\t<description>t1</description>\n"
            "\t\t<reactants>\n\t\t\t<value>P1</value>\n\t\t\t<value>P1</value>\n\t\t\t<value>P_2</value>\n\t\t</reactants>\n"
            "\t\t<products>\n\t\t\t<value>P_2</value>\n\t\t</products>\n\t</class>\n"
            "\t<class>\n\t\t<name2>t2</name2>\n\t\t<description>t2</description>\n"
            "\t\t<reactants>\n\t\t</reactants>\n"
            "\t\t<products>\n\t\t\t<value>P1</value>\n\t\t\t<value>P1</value>\n\t\t</products>\n\t</class>\n"
            "\t<class>\n\t\t<name2>ti</name2>\n\t\t<description>ti</description>\n"
            "\t\t<reactants>\n\t\t\t<value>P_2</value>\n\t\t</reactants>\n"
            "\t\t<products>\n\t\t</products>\n\t</class>\n"
            "\t<class>\n\t\t<name2>t4</name2>\n\t\t<description>t4</description>\n"
            "\t\t<reactants>\n\t\t</reactants>\n"
            "\t\t<products>\n\t\t</products>\n\t</class>\n"
            "\t<parameters>\n\t\t<set>\n\t\t\t<name2>Set_0</name2>\n\t\t\t<time>1</time>\n\t\t\t<dump>1</dump>\n"
            "\t\t\t<lambda>10000</lambda>\n"
            "\t\t\t<initial>\n\t\t\t\t<value>2</value>\n\t\t\t\t<value>0</value>\n\t\t\t</initial>\n"
            "\t\t\t<deterministic>\n\t\t\t\t<value>false</value>\n\t\t\t\t<value>false</value>\n\t\t\t</deterministic>\n"
            "\t\t\t<constants>\n\t\t\t\t<value>1e-07</value>\n\t\t\t\t<value>0.5</value>\n\t\t\t\t<value>4</value>\n"
            "\t\t\t\t<value></value>\n\t\t\t\t<value></value>\n\t\t\t</constants>\n"
            "\t\t</set>\n\t</parameters>\n</model>\n",
            l_sText);
  EXPECT_TRUE(l_cLog.Contains("place name P 2 was changed to P_2"));
  EXPECT_TRUE(l_cLog.Contains("the rate ImmediateFiring(1) of tr ti gives no rate constant"));
  EXPECT_TRUE(l_cLog.Contains("the rate k*P1 of tr t4 gives no rate constant"));
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  EXPECT_EQ("", korvel_test::XmllintVerdict(l_sFile));
  // The counts are those of the blocks written.
  size_t l_nClasses = 0;
  for (size_t l_nAt = l_sText.find("\t<class>"); l_nAt != std::string::npos; l_nAt = l_sText.find("\t<class>", l_nAt + 1))
    ++l_nClasses;
  EXPECT_EQ(5u, l_nClasses);
}

// A reaction takes and makes only: t1's read arc from C (weight 2) is a reactant and a product
// of two C each, which takes and gives back what it tests; its inhibitor and modifier arcs, and
// t2's equal and reset arcs, have no such form and are left out, each named with its kind and
// ends in one warning. t2 takes one C by its ordinary arc and makes two.
TEST(ExportFAU, ReadArcsAreReactantsAndProductsAndTheOtherKindsAreLeftOutAndNamed) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  Mixed(l_cNet);
  KR_ExportFAU l_cRoutine;
  korvel_test::LogCapture l_cLog;
  const std::string l_sText = Written(l_cRoutine, l_cNet, l_cDir.file("net.xml"));
  auto l_fValues = [](const std::vector<const char*>& p_vPlaces) {
    std::string l_sLines;
    for (const char* l_pchPlace : p_vPlaces) l_sLines += std::string("\t\t\t<value>") + l_pchPlace + "</value>\n";
    return l_sLines;
  };
  EXPECT_NE(std::string::npos,
            l_sText.find("<name2>t1</name2>\n\t\t<description>t1</description>\n\t\t<reactants>\n" +
                         l_fValues({"C", "C"}) + "\t\t</reactants>\n\t\t<products>\n" +
                         l_fValues({"C", "C", "B", "B", "B", "B", "x_y"}) + "\t\t</products>"))
      << l_sText;
  EXPECT_NE(std::string::npos,
            l_sText.find("<name2>t2</name2>\n\t\t<description>t2</description>\n\t\t<reactants>\n" +
                         l_fValues({"C"}) + "\t\t</reactants>\n\t\t<products>\n" + l_fValues({"C", "C"}) +
                         "\t\t</products>"))
      << l_sText;
  EXPECT_TRUE(l_cLog.Contains("FAU's reactions have reactants and products only, no inhibitor, equal, reset or "
                              "modifier arcs: the inhibitor arc from x_y to t1 is left out; the modifier arc from A "
                              "to t1 is left out; the equal arc from A to t2 is left out; the reset arc from C to t2 "
                              "is left out; the reset arc from x_y_4 to t2 is left out."));
}

TEST(ExportFAU, ArcCountIsTheLeadingWholeNumber) {
  const std::pair<const char*, long> l_aCases[] = {{"3", 3}, {"2*P1", 2}, {"P1", 0}, {"-2", -2}, {"+4x", 4}, {"", 0}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    EXPECT_EQ(l_rCase.second, KR_ExportFAU::ArcCount(wxString::FromUTF8(l_rCase.first)));
  }
}

// A command without any condition or update says "true" for each; a place joined only by a
// reset arc is set to what the transition puts back (0 without an output arc).
TEST(ExportPRISM, EmptyGuardsAndUpdatesAndLoneResets) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  KR_DS_Node* l_pcQ = l_cNet.Node(wxT("Place"), 0, wxT("q"), wxT("1"));
  KR_DS_Node* l_pcT = l_cNet.Node(wxT("Transition"), 0, wxT("t"));
  KR_DS_Node* l_pcU = l_cNet.Node(wxT("Transition"), 1, wxT("u"));
  KR_DS_Node* l_pcV = l_cNet.Node(wxT("Transition"), 2, wxT("v"));
  for (KR_DS_Node* l_pcNode : {l_pcT, l_pcU, l_pcV}) Net::SetCell(l_pcNode, wxT("FunctionList"), 1, wxT("1"));
  l_cNet.Edge(wxT("Reset Edge"), l_pcQ, l_pcU);
  l_cNet.Edge(wxT("Edge"), l_pcU, l_pcQ, wxT("2"));
  l_cNet.Edge(wxT("Reset Edge"), l_pcQ, l_pcV);
  KR_ExportPRISM l_cRoutine;
  const std::string l_sText = Written(l_cRoutine, l_cNet, l_cDir.file("net.sm"));
  EXPECT_NE(std::string::npos, l_sText.find("\n\n[t]\ntrue\n -> 1 : \ntrue;\n\n\n"
                                            "[u]\ntrue\n -> 1 : \n(q' = 2);\n\n\n"
                                            "[v]\ntrue\n -> 1 : \n(q' = 0);\n\n\n\n"))
      << l_sText;
}
