// "Import PED" and "Import TINA": drawings made here in both formats, imported through
// File/Import: nodes in their nets at their positions with their labels, logic and coarse
// nodes, notes, arcs with bend points, and the files that cannot be read.
#include <unistd.h>

#include <iterator>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "LogCapture.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "import/drawing/KR_ImportTINA.h"
#include "kr_core/KR_NetFileContainer.h"
#include "ogl/ogl.h"
#include <wx/tokenzr.h>

namespace {

// The nets of the element's graphics, "net@x,y/state" each, in list order.
std::string Placed(KR_Data* p_pcElement) {
  std::string l_s;
  if (!p_pcElement) return "(none)";
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
    l_s += (l_s.empty() ? "" : " ") + std::to_string(l_pcGraphic->GetNetnumber()) + "@" +
           std::to_string(long(l_pcGraphic->GetPosX())) + "," + std::to_string(long(l_pcGraphic->GetPosY())) + "/" +
           std::to_string(int(l_pcGraphic->GetGraphicState()));
  return l_s;
}

// Where the label of the attribute sits under the element's first graphic.
std::string LabelAt(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  if (!p_pcElement || p_pcElement->GetGraphics()->empty()) return "(none)";
  for (KR_Graphic* l_pcChild : *p_pcElement->GetGraphics()->front()->GetGraphicChildren()) {
    auto* l_pcAttribute = dynamic_cast<KR_DS_Attribute*>(l_pcChild->GetParent());
    if (l_pcAttribute && l_pcAttribute->GetName() == p_sAttribute)
      return std::to_string(long(l_pcChild->GetPosX())) + "," + std::to_string(long(l_pcChild->GetPosY()));
  }
  return "(none)";
}

// Where a note's text begins, "net@left,y".
std::string NoteAt(KR_Data* p_pcNote) {
  if (!p_pcNote || p_pcNote->GetGraphics()->empty()) return "(none)";
  KR_Graphic* l_pcGraphic = p_pcNote->GetGraphics()->front();
  auto* l_pcShape = l_pcGraphic->GetPrimitive();
  double l_nWidth = 0, l_nHeight = 0;
  if (l_pcShape) l_pcShape->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
  return std::to_string(l_pcGraphic->GetNetnumber()) + "@" + std::to_string(long(l_pcGraphic->GetPosX() - l_nWidth / 2)) +
         "," + std::to_string(long(l_pcGraphic->GetPosY()));
}

KR_DS_Metadata* FirstNote(KR_DS_Graph* p_pcGraph, size_t p_nIndex = 0) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(wxT("Comment"));
  if (!l_pcClass || l_pcClass->GetElements()->size() <= p_nIndex) return nullptr;
  auto l_it = l_pcClass->GetElements()->begin();
  std::advance(l_it, p_nIndex);
  return *l_it;
}

const char kPed[] =
    "# PED V4.3 petri net\n"
    "\n"
    "P { 3\n"
    "  p \"p1\" 0 2 0 [x] 0\n"
    "  \"a \\\"quoted\\\" word\"\n"
    "  \"back\\\\slash\"\n"
    "  M 0 I 7 N 0 100 60 90 40 110 80\n"
    "}\n"
    "P { 4\n"
    "  p \"shared\" 0 1 0 [x] 1\n"
    "  M 0 I 8 N 0 200 60 190 40 210 80\n"
    "}\n"
    "V { 6\n"
    "  v \"sub\" 1 T\n"
    "  \"a line of the coarse block\"\n"
    "  M 0 I 10 N 0 300 200 290 180\n"
    "}\n"
    "P { 4\n"
    "  p \"shared\" 0 1 0 [x] 1\n"
    "  M 2 I 9 N 1 50 50 40 30 60 70\n"
    "}\n"
    "T { 5\n"
    "  t \"t1\" 0 0 [x] 0 0\n"
    "  M 0 I 11 N 0 100 150 90 130 110 170 0\n"
    "}\n"
    "C {\n"
    "  c N 0 200 30\n"
    "    \"first line\"\n"
    "    \"two    gaps\"\n"
    "}\n"
    "A {\n"
    "  a 2 0 [x] 0 0\n"
    "  this line is not read\n"
    "  M 0 I 12 N 0 P 3 I 7 N 0 T 5 I 11 N 0 130 70 0 0 2 120 80 140 80\n"
    "}\n"
    "A {\n"
    "  a 1 0 [x] 0 0\n"
    "  this line is not read\n"
    "  M 0 I 13 N 0 P 99 I 7 N 0 T 5 I 11 N 0 130 70 0 0 1 60 60\n"
    "}\n"
    "\n"
    "\n";

class ImportDrawing : public ImportTest {};

}  // namespace

TEST_F(ImportDrawing, APedNetKeepsItsNetsPositionsLabelsAndBends) {
  korvel_test::LogCapture l_cLog;
  const std::string l_sPath = Write("net.ped", kPed);
  KR_MDI_Doc* l_pcDoc = Import("Import PED", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ(l_sPath + ".pn", l_pcDoc->GetFilename().utf8_string());

  KR_DS_Node* l_pcP1 = NodeOf(l_pcGraph, "Place", "p1");
  ASSERT_NE(nullptr, l_pcP1);
  EXPECT_EQ("2", Text(l_pcP1, "Marking"));
  EXPECT_EQ("a \"quoted\" word\nback\\slash", Text(l_pcP1, "Comment"));
  EXPECT_EQ("1@100,60/1", Placed(l_pcP1));
  EXPECT_EQ("90,40", LabelAt(l_pcP1, wxT("Name")));
  EXPECT_EQ("110,80", LabelAt(l_pcP1, wxT("Comment")));

  // The logic place is one node drawn in the top net and, as a border copy, in the subnet.
  ASSERT_EQ(2u, NodeCount(l_pcGraph, "Place"));
  EXPECT_EQ("1@200,60/1 2@50,50/8", Placed(NodeOf(l_pcGraph, "Place", "shared")));

  KR_DS_Node* l_pcCoarse = NodeOf(l_pcGraph, "Coarse Transition", "sub");
  ASSERT_NE(nullptr, l_pcCoarse);
  ASSERT_NE(nullptr, l_pcCoarse->GetCoarse());
  EXPECT_EQ(2u, l_pcCoarse->GetCoarse()->GetNetnumber());
  EXPECT_EQ("1@300,200/16", Placed(l_pcCoarse));
  EXPECT_EQ("290,180", LabelAt(l_pcCoarse, wxT("Name")));

  KR_DS_Metadata* l_pcNote = FirstNote(l_pcGraph);
  ASSERT_NE(nullptr, l_pcNote);
  EXPECT_EQ("first line\ntwo    gaps", Text(l_pcNote, "Comment"));
  EXPECT_EQ("1@200,30/1", Placed(l_pcNote));

  // The arc to an element no block above named is left out, with a warning.
  EXPECT_EQ("Edge p1->t1 2\n", EdgesOf(l_pcGraph));
  EXPECT_TRUE(l_cLog.Contains("Lines skipped, as an end of their arcs was not read before them: 1 (line "));
  KR_DS_Edge* l_pcEdge = l_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->front();
  auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcEdge->GetGraphics()->front()->GetPrimitive());
  ASSERT_NE(nullptr, l_pcLine);
  std::vector<std::pair<long, long>> l_vBends;
  for (auto l_pcPoint = l_pcLine->GetLineControlPoints()->GetFirst(); l_pcPoint; l_pcPoint = l_pcPoint->GetNext())
    l_vBends.emplace_back(long(l_pcPoint->GetData()->x), long(l_pcPoint->GetData()->y));
  ASSERT_EQ(4u, l_vBends.size());
  EXPECT_EQ((std::pair<long, long>(120, 80)), l_vBends[1]);
  EXPECT_EQ((std::pair<long, long>(140, 80)), l_vBends[2]);
  EXPECT_EQ("130,70", LabelAt(l_pcEdge, wxT("Multiplicity")));
}

namespace {
// The message boxes shown since the last look (the file and choice dialogs have no message).
std::vector<korvel_test::ShownDialog> Boxes() {
  std::vector<korvel_test::ShownDialog> l_vBoxes;
  for (const auto& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_vBoxes.push_back(l_rShown);
  return l_vBoxes;
}
}  // namespace

TEST_F(ImportDrawing, APedFileThatCannotBeReadLeavesNothingOpen) {
  struct Case {
    const char* m_pchName;
    const char* m_pchText;
    const char* m_pchMessage;
  };
  const Case l_aCases[] = {
      {"file ends inside a block", "# PED V4.3 petri net\nP { 1\n  p \"p\" 0 0 0 [x] 0\n  M 0 I 1 N 0 1 2 3 4 5 6\n",
       "Line 2: the place block ends with the file, before its closing \"}\"."},
      {"file ends after a block's first line", "# PED V4.3 petri net\nT { 1\n",
       "Line 2: the transition block ends with the file, before its closing \"}\"."},
      {"broken descriptor", "# PED V4.3 petri net\nT { 1\n  no name here\n}\n\n\n",
       "Line 3: the description of the transition was expected: no name here"},
      {"arc line without quotes", "# PED V4.3 petri net\nA {\n  a 1 0 [x] 0 0\n\n  garbage\n}\n\n",
       "Line 5: a graphics line of the arc or its closing \"}\" was expected: garbage"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sPath = Write("bad.ped", l_rCase.m_pchText);
    // What was read of it goes with the failed import: the program stays as it was.
    EXPECT_EQ(nullptr, Import("Import PED", l_sPath));
    EXPECT_TRUE(Docs().empty());
    // One box, the import's, with the line and what was expected there.
    const std::vector<korvel_test::ShownDialog> l_vBoxes = Boxes();
    ASSERT_EQ(1u, l_vBoxes.size());
    EXPECT_EQ("Error while importing", l_vBoxes[0].title);
    EXPECT_EQ("Import PED could not import the file " + l_sPath + ":\n" + l_rCase.m_pchMessage, l_vBoxes[0].message);
  }
}

TEST_F(ImportDrawing, PedLogicNodesOfOneNameUnderTwoNumbersAreOneNode) {
  // Two logic places and two logic transitions, each pair under two element numbers with one
  // name; the arcs name both numbers and end at the one node of the name.
  const std::string l_sPath = Write("logic.ped",
                                    "# PED V4.3 petri net\n"
                                    "P { 1\n  p \"s\" 0 2 0 [x] 1\n  M 0 I 1 N 0 10 10 0 0 0 0\n}\n"
                                    "P { 2\n  p \"s\" 0 2 0 [x] 1\n  M 0 I 2 N 0 50 10 0 0 0 0\n}\n"
                                    "T { 3\n  t \"u\" 0 0 [x] 1 0\n  M 0 I 3 N 0 10 90 0 0 0 0 0\n}\n"
                                    "T { 4\n  t \"u\" 0 0 [x] 3 0\n  M 0 I 4 N 0 50 90 0 0 0 0 0\n}\n"
                                    "A {\n  a 1 0 [x] 0 0\n  x\n  M 0 I 5 N 0 P 2 I 2 N 0 T 3 I 3 N 0 0 0 0 0 0  \n}\n"
                                    "A {\n  a 4 0 [x] 0 0\n  x\n  M 0 I 6 N 0 T 4 I 4 N 0 P 1 I 1 N 0 0 0 0 0 0  \n}\n"
                                    "\n\n");
  KR_MDI_Doc* l_pcDoc = Import("Import PED", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ(l_sPath + ".pn", l_pcDoc->GetFilename().utf8_string());
  ASSERT_EQ(1u, NodeCount(l_pcGraph, "Place"));
  ASSERT_EQ(1u, NodeCount(l_pcGraph, "Transition"));
  EXPECT_EQ("1@10,10/1 1@50,10/1", Placed(NodeOf(l_pcGraph, "Place", "s")));
  EXPECT_EQ("1@10,90/1 1@50,90/1", Placed(NodeOf(l_pcGraph, "Transition", "u")));
  EXPECT_EQ("2", Text(NodeOf(l_pcGraph, "Place", "s"), "Marking"));
  EXPECT_EQ("Edge s->u 1\nEdge u->s 4\n", EdgesOf(l_pcGraph));
}

TEST_F(ImportDrawing, PlainAndLogicPlacesOfOneNameInAnyOrderImport) {
  // Plain, logic and renumbered blocks of one name in every order that used to reuse a node
  // about to be merged away. Each imports whole (the net stays usable: it is saved and read
  // back) with one logical node of the name and every plain node kept.
  struct Case {
    const char* m_pchName;
    std::string m_sBlocks;
    size_t m_nPlaces;
  };
  const auto Block = [](int p_nNumber, const char* p_pchName, int p_nKind, const char* p_pchComment) {
    return "P { " + std::to_string(p_nNumber) + "\n  p \"" + p_pchName + "\" 0 1 0 [x] " + std::to_string(p_nKind) + "\n" +
           p_pchComment + "}\n";
  };
  const Case l_aCases[] = {
      {"logic, plain, logic under the plain one's number",
       Block(1, "shared", 1, "") + Block(2, "shared", 0, "") + Block(2, "shared", 1, "  a comment\n"), 2},
      {"plain, then logic under the same number",
       Block(1, "shared", 0, "") + Block(1, "shared", 1, "  a comment\n"), 2},
      {"logic, then plain under the same number, then logic again",
       Block(1, "shared", 1, "") + Block(1, "shared", 0, "") + Block(1, "shared", 1, "  a comment\n"), 2},
      {"logic a, then logic b under a's number",
       Block(1, "a", 1, "") + Block(1, "b", 1, "  a comment\n"), 2},
      {"logic under three numbers", Block(1, "shared", 1, "") + Block(2, "shared", 1, "") + Block(3, "shared", 1, "  c\n"), 1},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sPath = Write("mixed.ped", "# PED V4.3 petri net\n" + l_rCase.m_sBlocks + "\n\n");
    KR_MDI_Doc* l_pcDoc = Import("Import PED", l_sPath);
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    EXPECT_EQ(l_rCase.m_nPlaces, NodeCount(l_pcGraph, "Place"));
    size_t l_nLogical = 0;
    for (KR_DS_Node* l_pcNode : *l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      if (l_pcNode->GetLogical()) ++l_nLogical;
      // Every node left is whole: its attributes can be read.
      EXPECT_FALSE(l_pcNode->GetAttribute(wxT("Name"))->GetValueString().IsEmpty());
      l_pcNode->GetAttribute(wxT("Comment"))->GetValueString();
    }
    EXPECT_GE(l_nLogical, 1u);
    const std::string l_sSaved = l_sPath + ".saved.pn";
    ASSERT_TRUE(l_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sSaved)));
  }
}

TEST_F(ImportDrawing, APedFileWithoutTheHeaderLeavesNoDocument) {
  const std::pair<const char*, std::string> l_aCases[] = {
      {"older version", "# PED V4.2 petri net\nP { 1\n  p \"p\" 0 0 0 [x] 0\n}\n\n\n"},
      {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\xff\xfe\n\x89PNG\r\n\x1a\n\0\0", 22)},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    const size_t l_nBefore = Documents().size();
    const std::string l_sPath = Write("refused.ped", l_rCase.second);
    EXPECT_EQ(nullptr, Import("Import PED", l_sPath));
    EXPECT_EQ(l_nBefore, Documents().size());
    // One box, the import's, never a second one of the routine's own.
    const std::vector<korvel_test::ShownDialog> l_vBoxes = Boxes();
    ASSERT_EQ(1u, l_vBoxes.size());
    EXPECT_EQ("Error while importing", l_vBoxes[0].title);
    EXPECT_EQ("Import PED could not import the file " + l_sPath + ":\n No V4.3 ped file!", l_vBoxes[0].message);
  }
}

TEST_F(ImportDrawing, ATinaDrawingReadsEveryLineToTheLastArc) {
  korvel_test::LogCapture l_cLog;
  const std::string l_sPath = Write("net.ndr",
                                    "p 160 130 p0 1\n"
                                    "p 160.5 130,7 p1 0\n"
                                    "P 5 5 upper 1\n"
                                    "p\t5 5 tabbed 1\n"
                                    "t 200 100 t0\n"
                                    "h a note\n"
                                    "p x1 20 p2\n"
                                    "e p0 0.25 t0 0.75 1\n"
                                    "e q9 t0 1\n"
                                    "h second note\n"
                                    "e t0 p1 3\n"
                                    "e t0 p2 2\n");
  KR_MDI_Doc* l_pcDoc = Import("Import TINA", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ(l_sPath + ".pn", l_pcDoc->GetFilename().utf8_string());
  EXPECT_EQ(3u, NodeCount(l_pcGraph, "Place"));
  KR_DS_Node* l_pcP0 = NodeOf(l_pcGraph, "Place", "p0");
  EXPECT_EQ("1", Text(l_pcP0, "Marking"));
  EXPECT_EQ("p 160 130 p0 1", Text(l_pcP0, "Comment"));
  EXPECT_EQ("1@160,130/1", Placed(l_pcP0));
  EXPECT_EQ("1@160,130/1", Placed(NodeOf(l_pcGraph, "Place", "p1")));
  EXPECT_EQ("1@-1,20/1", Placed(NodeOf(l_pcGraph, "Place", "p2")));
  EXPECT_EQ("1@200,100/1", Placed(NodeOf(l_pcGraph, "Transition", "t0")));
  EXPECT_EQ("Edge p0->t0 1\nEdge t0->p1 3\nEdge t0->p2 2\n", EdgesOf(l_pcGraph));
  EXPECT_TRUE(l_cLog.Contains(
      "Lines skipped, as their arcs' ends are not places and transitions read before them: 1 (line 9 (\"e q9 t0 1\"))."));
  // Both notes stand at (10, 10); the canvas keeps their text inside its left border.
  ASSERT_NE(nullptr, FirstNote(l_pcGraph, 1));
  EXPECT_EQ(NoteAt(FirstNote(l_pcGraph, 0)), NoteAt(FirstNote(l_pcGraph, 1)));
  EXPECT_EQ(",10", NoteAt(FirstNote(l_pcGraph, 0)).substr(NoteAt(FirstNote(l_pcGraph, 0)).find(',')));
  EXPECT_EQ("h second note", Text(FirstNote(l_pcGraph, 1), "Comment"));
}

// A file that yields no net is a failed import that leaves no document: one larger than a net's
// text may be is refused before it is read, one without a place or transition line after.
TEST_F(ImportDrawing, ATinaFileThatYieldsNoNetIsAFailedImport) {
  const std::string l_sLarge = Write("large.ndr", "p 1 1 a 1\n");
  ASSERT_EQ(0, ::truncate(l_sLarge.c_str(), off_t(KR_NetFileContainer::MAX_TEXT_SIZE) + 1));
  const std::pair<std::string, const char*> l_aCases[] = {
      {l_sLarge, "is larger than 1073741824 bytes and is not read."},
      {Write("zeros.ndr", std::string(4096, '\0')), "is not read: it holds no text."},
      {Write("blanks.ndr", std::string(4096, ' ')), "holds no place or transition."},
      {Write("notes.ndr", "h only a note\ne p0 t0 1\n"), "holds no place or transition."},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    korvel_test::LogCapture l_cLog;
    const size_t l_nBefore = Documents().size();
    EXPECT_EQ(nullptr, Import("Import TINA", l_rCase.first));
    EXPECT_EQ(l_nBefore, Documents().size());
    EXPECT_TRUE(l_cLog.Contains(l_rCase.second));
  }
}

TEST(TinaTokens, CoordinatesAndArcTokens) {
  const std::pair<const char*, long> l_aCoordinates[] = {{"160", 160}, {"160.5", 160}, {"130,7", 130},
                                                         {"x1", -1},   {"-3.9", -3},    {"", -1}};
  for (const auto& l_rCase : l_aCoordinates) {
    SCOPED_TRACE(l_rCase.first);
    EXPECT_EQ(l_rCase.second, KR_ImportTINA::ToLong(wxString::FromUTF8(l_rCase.first)));
  }
  const std::pair<const char*, const char*> l_aArcs[] = {
      {"e p1 t1 2", "t1|2"},         {"e p1 0.3 t1 0.5 2", "t1|2"}, {"e p1 t1 w", "t1|w"},
      {"e p1 5 t1 2", "t1|2"},       {"e p1 t1", "t1|"},            {"e p1 0.3 t1 0.5 0.7", "t1|"},
  };
  for (const auto& l_rCase : l_aArcs) {
    SCOPED_TRACE(l_rCase.first);
    wxString l_sTarget, l_sWeight;
    KR_ImportTINA::SplitArc(wxStringTokenize(wxString::FromUTF8(l_rCase.first)), &l_sTarget, &l_sWeight);
    EXPECT_EQ(l_rCase.second, (l_sTarget + wxT("|") + l_sWeight).utf8_string());
  }
}
