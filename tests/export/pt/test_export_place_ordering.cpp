// The place orderings of the PRISM and GCM exports and the checks of their input files: the six
// orderings on small nets (the two weight heuristics against orders worked out by hand), the
// ordering file read once when the page is confirmed, and every message of the boundedness and
// ordering files as the message box shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "../ExportNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/pt/KR_ExportGCM.h"
#include "export/pt/KR_ExportPRISM.h"
#include "export/pt/KR_PlaceOrdering.h"
#include "kr_gui/formats/KR_ExportManager.h"

using export_test::Net;
using export_test::ReadFile;

namespace {

const wxString kSPN = wxT("Stochastic Petri Net");

// Places of ids 3, 1, 2 (in that order of creation) named by their ids.
void ThreePlaces(Net& p_rNet) {
  for (long l_nId : {3L, 1L, 2L}) p_rNet.Node(wxT("Place"), l_nId, wxString::Format(wxT("p%ld"), l_nId), wxT("1"));
}

// A chain a -> b -> c -> d whose ids do not follow it: a 2, b 0, c 3, d 1.
void Chain(Net& p_rNet) {
  KR_DS_Node* l_apPlaces[] = {p_rNet.Node(wxT("Place"), 2, wxT("a")), p_rNet.Node(wxT("Place"), 0, wxT("b")),
                              p_rNet.Node(wxT("Place"), 3, wxT("c")), p_rNet.Node(wxT("Place"), 1, wxT("d"))};
  for (long i = 0; i < 3; ++i) {
    KR_DS_Node* l_pcT = p_rNet.Node(wxT("Transition"), i, wxString::Format(wxT("t%ld"), i));
    p_rNet.Edge(wxT("Edge"), l_apPlaces[i], l_pcT, wxT("1"));
    p_rNet.Edge(wxT("Edge"), l_pcT, l_apPlaces[i + 1], wxT("1"));
  }
}

// Two equal branches: p0 -> t0 -> p2 and p1 -> t1 -> p3.
void TwoBranches(Net& p_rNet) {
  KR_DS_Node* l_apPlaces[4];
  for (long i = 0; i < 4; ++i) l_apPlaces[i] = p_rNet.Node(wxT("Place"), i, wxString::Format(wxT("p%ld"), i));
  for (long i = 0; i < 2; ++i) {
    KR_DS_Node* l_pcT = p_rNet.Node(wxT("Transition"), i, wxString::Format(wxT("t%ld"), i));
    p_rNet.Edge(wxT("Edge"), l_apPlaces[i], l_pcT, wxT("1"));
    p_rNet.Edge(wxT("Edge"), l_pcT, l_apPlaces[i + 2], wxT("1"));
  }
}

// The place names in the order of the PRISM declarations.
std::vector<std::string> Declared(const std::string& p_sModel) {
  std::vector<std::string> l_vNames;
  const std::regex l_cDeclaration("\n([^\n:]+):  \\[ 0\\.\\.");
  for (std::sregex_iterator l_it(p_sModel.begin(), p_sModel.end(), l_cDeclaration), l_itEnd; l_it != l_itEnd; ++l_it)
    l_vNames.push_back((*l_it)[1]);
  return l_vNames;
}

std::vector<std::string> Ordered(Net& p_rNet, KR_ExportPRISM& p_rRoutine, KR_PlaceOrdering::Choice p_eChoice) {
  korvel_test::TempDir l_cDir;
  p_rRoutine.GetOrdering().SetChoice(p_eChoice);
  EXPECT_TRUE(p_rRoutine.Write(KR_ExportManager::Context(&p_rNet.doc), wxString::FromUTF8(l_cDir.file("net.sm")))) << p_rRoutine.GetLastError();
  return Declared(ReadFile(l_cDir.file("net.sm")));
}

void WriteText(const std::string& p_sPath, const std::string& p_sText) { std::ofstream(p_sPath) << p_sText; }

typedef std::vector<std::string> Names;

}  // namespace

TEST(PlaceOrdering, EachOrderingOnSmallNets) {
  struct Case {
    const char* name;
    void (*net)(Net&);
    KR_PlaceOrdering::Choice choice;
    Names order;
  };
  const Case l_aCases[] = {
      {"plain is ascending id", ThreePlaces, KR_PlaceOrdering::PLAIN, {"p1", "p2", "p3"}},
      {"reverse is descending id", ThreePlaces, KR_PlaceOrdering::REVERSE, {"p3", "p2", "p1"}},
      // Without arcs no place has a weight: each step takes the first place left, from the back.
      {"noack1 without arcs", ThreePlaces, KR_PlaceOrdering::NOACK1, {"p3", "p2", "p1"}},
      {"noack2 without arcs", ThreePlaces, KR_PlaceOrdering::NOACK2, {"p3", "p2", "p1"}},
      // The chain's head weighs most (1.2 against 0.65, 0.65, 0.1; the second heuristic 1.2
      // against 0.7, 0.7, 0.2) and ends last; each next place along the chain then weighs most
      // (1.1, then 1.0; the second heuristic 1.1, then 1.0).
      {"noack1 on a chain", Chain, KR_PlaceOrdering::NOACK1, {"d", "c", "b", "a"}},
      {"noack2 on a chain", Chain, KR_PlaceOrdering::NOACK2, {"d", "c", "b", "a"}},
      {"plain on the chain", Chain, KR_PlaceOrdering::PLAIN, {"b", "d", "a", "c"}},
      // p0 and p1 weigh 1.2 both: p0, the lower id, is taken first and ends after p1.
      {"equal weights", TwoBranches, KR_PlaceOrdering::NOACK1, {"p3", "p2", "p1", "p0"}},
      {"equal weights, second heuristic", TwoBranches, KR_PlaceOrdering::NOACK2, {"p3", "p2", "p1", "p0"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    Net l_cNet(kSPN);
    l_rCase.net(l_cNet);
    KR_ExportPRISM l_cRoutine;
    EXPECT_EQ(l_rCase.order, Ordered(l_cNet, l_cRoutine, l_rCase.choice));
  }
}

TEST(PlaceOrdering, FindIdxOfMaxTakesTheFirstLargestWeightElseTheFirstPlaceLeft) {
  const float l_fNaN = std::nanf("");
  EXPECT_EQ(1u, KR_PlaceOrdering::FindIdxOfMax({0.5f, 2.0f, 2.0f}, {false, false, false}));
  EXPECT_EQ(2u, KR_PlaceOrdering::FindIdxOfMax({l_fNaN, 0.0f, 0.1f}, {false, false, false}));
  EXPECT_EQ(1u, KR_PlaceOrdering::FindIdxOfMax({0.0f, l_fNaN, l_fNaN}, {true, false, false}));
  EXPECT_EQ(0u, KR_PlaceOrdering::FindIdxOfMax({0.0f, 0.0f}, {true, true}));
}

TEST(PlaceOrdering, RandomIsAPermutationThatTheSeedRepeats) {
  Net l_cNet(kSPN);
  for (long l_nId = 0; l_nId < 8; ++l_nId) l_cNet.Node(wxT("Place"), l_nId, wxString::Format(wxT("p%ld"), l_nId));
  KR_ExportPRISM l_cRoutine;
  l_cRoutine.GetOrdering().SetSeed(7);
  const Names l_vFirst = Ordered(l_cNet, l_cRoutine, KR_PlaceOrdering::RANDOM);
  l_cRoutine.GetOrdering().SetSeed(7);
  EXPECT_EQ(l_vFirst, Ordered(l_cNet, l_cRoutine, KR_PlaceOrdering::RANDOM));
  Names l_vSorted = l_vFirst;
  std::sort(l_vSorted.begin(), l_vSorted.end());
  EXPECT_EQ((Names{"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"}), l_vSorted);
}

// The ordering file is read when the page is confirmed; a file changed afterwards changes
// nothing, and an order that no longer fits the places falls back to the plain one.
TEST(PlaceOrdering, TheOrderingFileIsReadOnceAtTheConfirmation) {
  korvel_test::TempDir l_cDir;
  const std::string l_sFile = l_cDir.file("order.txt");
  WriteText(l_sFile, "p2 first\n\np3\np1 extra fields\n");
  Net l_cNet(kSPN);
  ThreePlaces(l_cNet);
  for (int l_nRoutine = 0; l_nRoutine < 2; ++l_nRoutine) {
    SCOPED_TRACE(l_nRoutine == 0 ? "PRISM" : "GCM");
    KR_ExportPRISM l_cPrism;
    KR_ExportGCM l_cGcm;
    KR_PlaceOrdering& l_rOrdering = l_nRoutine == 0 ? l_cPrism.GetOrdering() : l_cGcm.GetOrdering();
    l_rOrdering.SetChoice(KR_PlaceOrdering::FROM_FILE);
    l_rOrdering.SetOrderingFile(wxString::FromUTF8(l_sFile));
    ASSERT_TRUE(l_rOrdering.Check(l_cNet.doc.GetGraph()));
    WriteText(l_sFile, "p1\np2\n");
    korvel_test::LogCapture l_cLog;
    if (l_nRoutine == 0) {
      EXPECT_EQ((Names{"p2", "p3", "p1"}), Ordered(l_cNet, l_cPrism, KR_PlaceOrdering::FROM_FILE));
    } else {
      const std::string l_sPath = l_cDir.file("net.gcm");
      ASSERT_TRUE(l_cGcm.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_sPath)));
      const std::string l_sModel = ReadFile(l_sPath);
      EXPECT_NE(std::string::npos, l_sModel.find("initially\n\tp2 = 1,\n\tp3 = 1,\n\tp1 = 1;\n")) << l_sModel;
    }
    WriteText(l_sFile, "p2 first\n\np3\np1 extra fields\n");
  }
  // The net loses a place after the confirmation: the places are written in the plain order.
  KR_ExportPRISM l_cRoutine;
  l_cRoutine.GetOrdering().SetChoice(KR_PlaceOrdering::FROM_FILE);
  l_cRoutine.GetOrdering().SetOrderingFile(wxString::FromUTF8(l_sFile));
  ASSERT_TRUE(l_cRoutine.GetOrdering().Check(l_cNet.doc.GetGraph()));
  Net l_cSmaller(kSPN);
  l_cSmaller.Node(wxT("Place"), 1, wxT("p1"));
  l_cSmaller.Node(wxT("Place"), 3, wxT("p3"));
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ((Names{"p1", "p3"}), Ordered(l_cSmaller, l_cRoutine, KR_PlaceOrdering::FROM_FILE));
  EXPECT_TRUE(l_cLog.Contains("does not name the places of this net; they are written in the plain order"));
}

namespace {

struct FileCase {
  const char* name;
  KR_PlaceOrdering::Choice choice;
  const char* bounds;    // null: no boundedness file
  const char* ordering;  // null: no ordering file
  const char* message;   // null: accepted
};

std::string TwentyLinesThen(const std::string& p_sLast) {
  std::string l_sText = "p1 1\np2 2\np3 3\n";
  for (int i = 0; i < 17; ++i) l_sText += "q" + std::to_string(i) + " 1\n";
  return l_sText + p_sLast;
}

}  // namespace

// Every message of the file checks, in a message box captioned "Notification", and the
// confirmation refused after it.
TEST(PlaceOrdering, TheFileChecksShowTheirMessages) {
  const std::string l_s21 = TwentyLinesThen("p4 x\n");
  const FileCase l_aCases[] = {
      {"from file without a file", KR_PlaceOrdering::FROM_FILE, "p1 x\n", nullptr, "Please select a file"},
      {"three fields", KR_PlaceOrdering::PLAIN, "p1 1 2\np2 1\np3 1\n", nullptr,
       "The inputed file is not legal, please reinput."},
      {"a line of blanks", KR_PlaceOrdering::PLAIN, "p1 1\n  \t \np2 1\np3 1\n", nullptr,
       "The inputed file is not legal, please reinput."},
      {"1st", KR_PlaceOrdering::PLAIN, "p1 1a\np2 1\np3 1\n", nullptr,
       "There are illegal characters in the 1st line. Please modify it"},
      {"2nd", KR_PlaceOrdering::PLAIN, "p1 1\np2 0x2\np3 1\n", nullptr,
       "There are illegal characters in the 2nd line. Please modify it"},
      {"3rd after an empty line", KR_PlaceOrdering::PLAIN, "p1 1\n\np2 2\np3 1.5\n", nullptr,
       "There are illegal characters in the 3rd line. Please modify it"},
      {"4th negative", KR_PlaceOrdering::PLAIN, "p1 1\np2 2\np3 3\np4 -1\n", nullptr,
       "The maximum value in the 4th line should not be less than zero. Please modify it"},
      {"21th", KR_PlaceOrdering::PLAIN, l_s21.c_str(), nullptr,
       "There are illegal characters in the 21th line. Please modify it"},
      {"too large", KR_PlaceOrdering::PLAIN, "p1 99999999999999999999\np2 1\np3 1\n", nullptr,
       "There are illegal characters in the 1st line. Please modify it"},
      {"wrong case", KR_PlaceOrdering::PLAIN, "P1 1\np2 2\np3 3\n", nullptr, "The places from the file are wrong"},
      {"a place short", KR_PlaceOrdering::PLAIN, "p1 1\np2 2\n", nullptr, "The places from the file are wrong"},
      {"an unreadable boundedness file", KR_PlaceOrdering::PLAIN, "", nullptr, "The places from the file are wrong"},
      {"ordering: a place twice", KR_PlaceOrdering::FROM_FILE, nullptr, "p1\np1\np3\n",
       "The place of p2 is not found in the file. Please modify it"},
      {"ordering: a place short", KR_PlaceOrdering::FROM_FILE, nullptr, "p1\np2\n", "The places from the file are wrong"},
      {"ordering: a line of blanks", KR_PlaceOrdering::FROM_FILE, nullptr, "p1\n \np3\n",
       "The place of p2 is not found in the file. Please modify it"},
      {"both files good", KR_PlaceOrdering::FROM_FILE, "p3 5\n\np1 0\np2 +7\n", "p3\np1\np2\n", nullptr},
  };
  Net l_cNet(kSPN);
  ThreePlaces(l_cNet);
  for (const FileCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    korvel_test::TempDir l_cDir;
    KR_ExportGCM l_cRoutine;
    KR_PlaceOrdering& l_rOrdering = l_cRoutine.GetOrdering();
    l_rOrdering.SetChoice(l_rCase.choice);
    if (l_rCase.bounds) {
      // An empty text stands for a file that is not there.
      if (*l_rCase.bounds) WriteText(l_cDir.file("bounds.txt"), l_rCase.bounds);
      l_rOrdering.SetBoundednessFile(wxString::FromUTF8(l_cDir.file("bounds.txt")));
    }
    if (l_rCase.ordering) {
      WriteText(l_cDir.file("order.txt"), l_rCase.ordering);
      l_rOrdering.SetOrderingFile(wxString::FromUTF8(l_cDir.file("order.txt")));
    }
    korvel_test::TakeShownDialogs();
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(l_rCase.message == nullptr, l_rOrdering.Check(l_cNet.doc.GetGraph()));
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    if (l_rCase.message) {
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ("Notification", l_vShown[0].title);
      EXPECT_EQ(l_rCase.message, l_vShown[0].message);
    } else {
      EXPECT_TRUE(l_vShown.empty());
      EXPECT_EQ((Names{"p3", "p1", "p2"}), [&] {
        Names l_vNames;
        for (const wxString& l_sName : l_rOrdering.GetBoundedNames()) l_vNames.push_back(l_sName.utf8_string());
        return l_vNames;
      }());
      EXPECT_EQ("+7", l_rOrdering.GetMax(wxT("p2")).utf8_string());
    }
  }
}

// A refused confirmation keeps what was read up to the fault, and the order read at an
// earlier confirmation.
TEST(PlaceOrdering, ARefusedConfirmationKeepsWhatWasRead) {
  korvel_test::TempDir l_cDir;
  Net l_cNet(kSPN);
  ThreePlaces(l_cNet);
  KR_ExportPRISM l_cRoutine;
  KR_PlaceOrdering& l_rOrdering = l_cRoutine.GetOrdering();
  WriteText(l_cDir.file("order.txt"), "p3\np2\np1\n");
  l_rOrdering.SetChoice(KR_PlaceOrdering::FROM_FILE);
  l_rOrdering.SetOrderingFile(wxString::FromUTF8(l_cDir.file("order.txt")));
  ASSERT_TRUE(l_rOrdering.Check(l_cNet.doc.GetGraph()));
  WriteText(l_cDir.file("order.txt"), "p3\np3\np1\n");
  WriteText(l_cDir.file("bounds.txt"), "p1 4\np2 x\np3 1\n");
  l_rOrdering.SetBoundednessFile(wxString::FromUTF8(l_cDir.file("bounds.txt")));
  korvel_test::TakeShownDialogs();
  EXPECT_FALSE(l_rOrdering.Check(l_cNet.doc.GetGraph()));
  EXPECT_EQ(1u, l_rOrdering.GetBoundedNames().size());
  EXPECT_EQ("4", l_rOrdering.GetMax(wxT("p1")).utf8_string());
  WriteText(l_cDir.file("bounds.txt"), "p1 4\np2 2\np3 1\n");
  EXPECT_FALSE(l_rOrdering.Check(l_cNet.doc.GetGraph()));
  ASSERT_EQ(2u, korvel_test::TakeShownDialogs().size());
  // The ordering refused, the order of the first confirmation stands.
  l_rOrdering.SetBoundednessFile(wxString());
  EXPECT_EQ((Names{"p3", "p2", "p1"}), Ordered(l_cNet, l_cRoutine, KR_PlaceOrdering::FROM_FILE));
}
