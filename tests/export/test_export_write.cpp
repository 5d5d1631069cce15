// The write sequence of the text exporters: its refusals and failures leave an existing target
// as it was, a damaged edge is left out while the file is still written, the error state tells
// of one write only; net names as identifiers; the constant and arc records of a small net.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/dir.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "DeclarationNets.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/KR_ExportPT.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// A text exporter whose hook writes one line and reports what it saw; it can be told to fail.
class StubExport : public KR_ExportPT {
 public:
  bool AcceptsDoc(const KR_ExportContext&) override { return true; }
  wxString GetName() override { return wxT("stub"); }
  wxString GetDescr() override { return wxString(); }
  wxString GetExtension() override { return wxT("txt"); }
  wxString GetFileDescr() override { return wxString(); }

  // Counts from the record maps, which are filled by the time Write calls this hook. An edge from
  // a place lies in the place's out list and an edge to a place in its in list, so the two sums
  // together count the arcs: p1 to t and t to p2 give 1 + 1 = 2. The line is written before
  // inspect runs, so an error that inspect raises meets a file that already has its text.
  bool DoWrite() override {
    ++calls;
    places = m_mPlaceIds.size();
    // Starts again from 0 because one exporter may write several times; calls, by contrast, adds
    // up over the writes.
    arcs = 0;
    for (auto& l_rEntry : m_mPlaceOutArcs) arcs += l_rEntry.second->size();
    for (auto& l_rEntry : m_mPlaceInArcs) arcs += l_rEntry.second->size();
    netName = GetNetName(m_fileName);
    m_file.Write(wxT("written\n"));
    // Checks on the records belong in this callback: once Write has returned, the maps can be
    // empty, as the test of the damaged edge shows.
    if (inspect) inspect(this);
    return !fail;
  }

  // Tells a refusal before the hook (0) from a failure in or after it (1).
  int calls = 0;
  size_t places = 0;
  size_t arcs = 0;
  wxString netName;
  // Makes the hook report failure without setting any error text.
  bool fail = false;
  std::function<void(StubExport*)> inspect;

  using KR_ExportPT::Fail;
  using KR_ExportPT::m_mConstantIds;
  using KR_ExportPT::m_mConstantNames;
  using KR_ExportPT::m_mPlaceInArcs;
  using KR_ExportPT::m_mPlaceOutArcs;
  using KR_ExportPT::m_mTransitionInArcs;
  using KR_ExportPT::m_mTransitionOutArcs;
};

// The id is set by hand because the tests look records up by it. No check for an id already in use
// is made here, which lets a test build a net with duplicates.
KR_DS_Node* AddNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName, long p_nId) {
  KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  l_pcNode->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
  return l_pcNode;
}

// The edge is made without ends and joined to its nodes afterwards by SetNodes.
KR_DS_Edge* AddEdge(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo,
                    const wxString& p_sMultiplicity) {
  KR_DS_Edge* l_pcEdge = p_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
  l_pcEdge->SetNodes(p_pcFrom, p_pcTo);
  // An edge class without this attribute leaves the multiplicity argument unused.
  if (KR_DS_Attribute* l_pcMult = l_pcEdge->GetAttribute(wxT("Multiplicity")))
    l_pcMult->SetValueString(p_sMultiplicity, true);
  return l_pcEdge;
}

// The value is given as text and may be a formula over other constants, such as "k*3". As with
// nodes, the id is taken as given, so two constants can share one.
KR_DS_Metadata* AddConstant(KR_DS_Graph* p_pcGraph, const wxString& p_sName, const wxString& p_sType,
                            const wxString& p_sValue, long p_nId) {
  KR_DS_Metadata* l_pcConstant = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(wxT("all"), false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(p_sType, true);
  l_pcConstant->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  // Emptied first, so that the row appended next is the only one and its value is the one the
  // constant has.
  l_pcList->Clear();
  const unsigned l_nRow = l_pcList->AppendEmptyRow();
  l_pcList->SetCell(l_nRow, 0, wxT("Main"));
  l_pcList->SetCell(l_nRow, 1, p_sValue);
  return l_pcConstant;
}

// Reads in binary mode, so that comparisons see the bytes as they are on disk. A file that cannot
// be opened gives an empty string, which differs from the texts expected here.
std::string ReadAll(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the text is on disk before the caller goes on.
void WriteAll(const std::string& p_sPath, const std::string& p_sText) {
  std::ofstream(p_sPath, std::ios::binary) << p_sText;
}

// A stochastic net in a document: places 1 and 2, transition 3.
struct SmallNet {
  // The graph keeps to the net class member and is handed to the document; this struct does not
  // delete it. The ids 1, 2 and 3 are the ones that the expected messages and record lookups name.
  SmallNet() {
    graph = new KR_DS_Graph(&netclass);
    doc.SetGraph(graph);
    p1 = AddNode(graph, KR_DS_DISCRETE_PLACE, wxT("p1"), 1);
    p2 = AddNode(graph, KR_DS_DISCRETE_PLACE, wxT("p2"), 2);
    t = AddNode(graph, KR_DS_DISCRETE_TRANS, wxT("t"), 3);
  }
  // Must stay declared before the document: members are destroyed in reverse order, so the net
  // class outlives the document whose graph was built on it.
  KR_DS_EventSPN netclass;
  KR_MDI_Doc doc;
  KR_DS_Graph* graph;
  KR_DS_Node* p1;
  KR_DS_Node* p2;
  KR_DS_Node* t;
};

}  // namespace

// Each case starts from a target that holds "previous" and expects Write to return false, the same
// text afterwards and no second file in the directory. The cases follow the order of a write:
// missing input, duplicate ids, the hook, and at last the rename.
TEST(ExportWrite, RefusalsAndFailuresLeaveTheTargetAsItWas) {
  struct Case {
    const char* name;
    // Returns the document to export: null, the second argument, which has no graph, or the small
    // net's own after changing it in place.
    std::function<KR_MDI_Doc*(SmallNet&, KR_MDI_Doc&)> prepare;
    bool emptyName;
    bool failHook;
    // Null where no text is compared: the failing hook gives no reason of its own.
    const char* errorEnd;  // the end of the error text
    // False for refusals that come before the hook; true for the last two cases, where the hook
    // has run and the target must still be untouched.
    bool hookRuns;
    bool renameFails = false;
  };
  const Case l_aCases[] = {
      {"null document", [](SmallNet&, KR_MDI_Doc&) -> KR_MDI_Doc* { return nullptr; }, false, false,
       ": p_rContext.m_pcGraph is NULL, we return FALSE", false},
      {"no graph", [](SmallNet&, KR_MDI_Doc& p_rEmpty) { return &p_rEmpty; }, false, false,
       ": p_rContext.m_pcGraph is NULL, we return FALSE", false},
      {"empty name", [](SmallNet& p_rNet, KR_MDI_Doc&) { return &p_rNet.doc; }, true, false,
       " (!p_fileName.IsEmpty()) is FALSE, we return FALSE", false},
      {"duplicate constant id",
       [](SmallNet& p_rNet, KR_MDI_Doc&) {
         // The names differ and only the id 7 is shared, so the refusal comes from the id.
         AddConstant(p_rNet.graph, wxT("a"), wxT("int"), wxT("1"), 7);
         AddConstant(p_rNet.graph, wxT("b"), wxT("int"), wxT("2"), 7);
         return &p_rNet.doc;
       },
       false, false, "duplicate constant id 7", false},
      {"duplicate place id",
       [](SmallNet& p_rNet, KR_MDI_Doc&) {
         // The small net's p2 already has the id 2.
         AddNode(p_rNet.graph, KR_DS_DISCRETE_PLACE, wxT("p9"), 2);
         return &p_rNet.doc;
       },
       false, false, "duplicate place id 2", false},
      {"the hook fails", [](SmallNet& p_rNet, KR_MDI_Doc&) { return &p_rNet.doc; }, false, true, nullptr, true},
      {"the final rename fails", [](SmallNet& p_rNet, KR_MDI_Doc&) { return &p_rNet.doc; }, false, false,
       "could not be replaced: Permission denied.", true, true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    korvel_test::TempDir l_cDir;
    const std::string l_sTarget = l_cDir.file("net.txt");
    WriteAll(l_sTarget, "previous\n");
    // Built anew for each case, since prepare may add duplicates that would make the following
    // cases fail for the wrong reason.
    SmallNet l_cNet;
    KR_MDI_Doc l_cEmpty;
    StubExport l_cExport;
    l_cExport.fail = l_rCase.failHook;
    KR_MDI_Doc* l_pcDoc = l_rCase.prepare(l_cNet, l_cEmpty);
    if (l_rCase.renameFails) {
      // Only the rename step gets an error number; the others get 0 and go ahead. The new text is
      // therefore complete when the replacement fails, and EACCES supplies the "Permission denied"
      // that the message ends with.
      KR_AtomicFile::SetFault([](KR_AtomicFile::Step p_eStep) { return p_eStep == KR_AtomicFile::SAVE_RENAME ? EACCES : 0; });
    }
    EXPECT_FALSE(l_cExport.Write(KR_ExportManager::Context(l_pcDoc), l_rCase.emptyName ? wxString() : wxString::FromUTF8(l_sTarget)));
    // The fault is set on the class and not on this exporter, so it would outlast the case and
    // break later saves if it were not cleared here.
    KR_AtomicFile::SetFault({});
    EXPECT_EQ(l_rCase.hookRuns ? 1 : 0, l_cExport.calls);
    if (l_rCase.errorEnd) {
      EXPECT_TRUE(l_cExport.GetLastError().EndsWith(wxString::FromUTF8(l_rCase.errorEnd)))
          << l_cExport.GetLastError();
    }
    EXPECT_EQ("previous\n", ReadAll(l_sTarget));
    // Nothing is left beside the target.
    wxArrayString l_asFiles;
    // Hidden files are counted too, so that a temporary file with a leading dot would show. The
    // one file expected is the target itself.
    EXPECT_EQ(1u, wxDir::GetAllFiles(wxString::FromUTF8(l_cDir.path()), &l_asFiles, wxEmptyString,
                                     wxDIR_FILES | wxDIR_HIDDEN));
  }
}

// Every failure of a write is logged once, at error level: a writer's error at the write's end,
// each one the writer said itself (Fail) where it happened and not again at the end, however
// many it said before going on; a write the user cancelled logs no failure.
TEST(ExportWrite, EachFailureIsLoggedOnce) {
  // The functions run as inspect inside the hook, which still returns true. Write must therefore
  // return false because of the error or cancel state alone.
  const struct {
    const char* m_pchWhat;
    std::function<void(StubExport*)> m_fFail;
    std::vector<std::string> m_vLogged;  // each once
  } l_aCases[] = {
      {"an error set", [](StubExport* p_pc) { p_pc->SetLastError(wxT("no good")); }, {"no good"}},
      {"two said on the way", [](StubExport* p_pc) {
         p_pc->Fail(wxT("first reason"));
         p_pc->Fail(wxT("second reason"));
       },
       {"first reason", "second reason"}},
      {"said, then another set", [](StubExport* p_pc) {
         // Both reasons are expected: the first is logged when Fail is called, the second at the
         // end of the write, because it was only set and not yet logged.
         p_pc->Fail(wxT("first reason"));
         p_pc->SetLastError(wxT("last reason"));
       },
       {"first reason", "last reason"}},
      {"cancelled", [](StubExport* p_pc) {
         // An error text is set here as well, yet no error line may follow, because the write
         // counts as cancelled.
         p_pc->SetLastError(wxT("stopped by the user"));
         p_pc->SetCancelled();
       },
       {}},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchWhat);
    korvel_test::TempDir l_cDir;
    SmallNet l_cNet;
    StubExport l_cExport;
    l_cExport.inspect = l_rCase.m_fFail;
    // Created after the net, so that only lines logged from here on are counted.
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(l_cExport.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_cDir.file("net.txt"))));
    size_t l_nErrors = 0;
    // Adds 1 for each line at error level. Comparing the total catches an additional error that
    // the list does not name, which the search by text below would miss.
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_nErrors += l_rLine.level == wxLOG_Error;
    EXPECT_EQ(l_rCase.m_vLogged.size(), l_nErrors);
    for (const std::string& l_sText : l_rCase.m_vLogged) EXPECT_EQ(1u, l_cLog.Count(l_sText, wxLOG_Error)) << l_sText;
  }
}

TEST(ExportWrite, ADamagedEdgeIsLeftOutTheFileWrittenAndTheNextWriteSucceeds) {
  korvel_test::TempDir l_cDir;
  const wxString l_sTarget = wxString::FromUTF8(l_cDir.file("net.txt"));
  SmallNet l_cNet;
  // The damaged edge comes first: the edges after it are still filed.
  KR_DS_Edge* l_pcDamaged = AddEdge(l_cNet.graph, KR_DS_EDGE, l_cNet.p1, l_cNet.t, wxT("1"));
  AddEdge(l_cNet.graph, KR_DS_EDGE, l_cNet.t, l_cNet.p2, wxT("1"));
  // The edge stays in the graph and keeps its target, which is how the error text can still name
  // transition 3.
  l_pcDamaged->SetSource(nullptr);
  StubExport l_cExport;
  korvel_test::LogCapture l_cLog;
  // False here means that an error was met, not that there is no file: the text is checked below.
  EXPECT_FALSE(l_cExport.Write(KR_ExportManager::Context(&l_cNet.doc), l_sTarget));
  EXPECT_EQ(wxT("from is null, target Transition id: 3"), l_cExport.GetLastError());
  // Only the edge from t to p2 is filed.
  EXPECT_EQ(1u, l_cExport.arcs);
  EXPECT_EQ("written\n", ReadAll(l_cDir.file("net.txt")));
  bool l_bWarned = false;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    l_bWarned = l_bWarned || (l_rLine.level == wxLOG_Warning &&
                              l_rLine.text.find("an edge is left out") != std::string::npos);
  EXPECT_TRUE(l_bWarned);

  // Mended, the same routine writes again: the earlier error does not stick, and the hook sees
  // the records of this write only.
  l_pcDamaged->SetSource(l_cNet.p1);
  EXPECT_TRUE(l_cExport.Write(KR_ExportManager::Context(&l_cNet.doc), l_sTarget));
  EXPECT_FALSE(l_cExport.IsError());
  // One arc from p1 and one to p2. If the first write's record had stayed, the sum would be 3.
  EXPECT_EQ(2u, l_cExport.arcs);
  EXPECT_EQ(2u, l_cExport.places);
  EXPECT_TRUE(l_cExport.m_mPlaceOutArcs.empty());
}

TEST(ExportNames, NormalizeStringAndNetName) {
  struct Case {
    const char* in;
    const char* out;
    bool logged;
  };
  // A leading digit keeps its place behind an added "_", while a leading minus is itself replaced,
  // so "-1" becomes "_1" and not "__1". The last name starts with one character of two bytes and
  // gets a single "_": characters are replaced, not bytes.
  const Case l_aCases[] = {
      {"", "", false},         {"ab_1", "ab_1", false}, {"a b", "a_b", true},
      {"1x", "_1x", true},     {"-1", "_1", true},      {"\xc3\xa4pfel", "_pfel", true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.in);
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(l_rCase.out, KR_ExportPT::NormalizeString(wxString::FromUTF8(l_rCase.in)).utf8_string());
    const std::string l_sLine = std::string("changed '") + l_rCase.in + "' to '" + l_rCase.out + "'";
    EXPECT_EQ(l_rCase.logged, l_cLog.Contains(l_sLine));
    // For an unchanged name the line sought above would read "changed 'x' to 'x'"; this also rules
    // out a change reported in other words.
    if (!l_rCase.logged) {
      EXPECT_FALSE(l_cLog.Contains("changed"));
    }
  }

  // The net's name comes from its "General" element, else from the file's stem.
  korvel_test::TempDir l_cDir;
  SmallNet l_cNet;
  StubExport l_cExport;
  // The stem is "my net": the extension is dropped and the blank becomes "_", which gives
  // "my_net".
  const wxString l_sFile = wxString::FromUTF8(l_cDir.file("my net.x"));
  KR_DS_Metadataclass* l_pcGeneral = l_cNet.graph->GetMetadataclass(wxT("General"));
  if (l_pcGeneral && !l_pcGeneral->GetElements()->empty()) {
    KR_DS_Attribute* l_pcName = l_pcGeneral->GetElements()->front()->GetAttribute(wxT("Name"));
    ASSERT_NE(nullptr, l_pcName);
    l_pcName->SetValueString(wxT("Philo 5"), false);
    ASSERT_TRUE(l_cExport.Write(KR_ExportManager::Context(&l_cNet.doc), l_sFile));
    EXPECT_EQ(wxT("Philo_5"), l_cExport.netName);
    // With the name empty but the element still there, the next write must fall back to the file's
    // stem.
    l_pcName->SetValueString(wxString(), false);
  }
  ASSERT_TRUE(l_cExport.Write(KR_ExportManager::Context(&l_cNet.doc), l_sFile));
  EXPECT_EQ(wxT("my_net"), l_cExport.netName);
  // Without a "General" element at all.
  if (l_pcGeneral) {
    // Loops over a copy of the list, because RemoveElement changes the original while the loop
    // runs.
    for (KR_DS_Metadata* l_pcElement : std::list<KR_DS_Metadata*>(*l_pcGeneral->GetElements()))
    {
      l_pcGeneral->RemoveElement(l_pcElement);
      delete l_pcElement;
    }
    ASSERT_TRUE(l_cExport.Write(KR_ExportManager::Context(&l_cNet.doc), l_sFile));
    EXPECT_EQ(wxT("my_net"), l_cExport.netName);
  }
}

// The edges give three records at t: p1's weights 2 and 3 merge into one of 5, while p2's read
// edge of weight 1 and its edge of weight 4 stay apart.
TEST(ExportRecords, ConstantsAndArcsOfASmallStochasticNet) {
  korvel_test::TempDir l_cDir;
  SmallNet l_cNet;
  AddConstant(l_cNet.graph, wxT("k"), wxT("int"), wxT("2"), 1);
  AddConstant(l_cNet.graph, wxT("m"), wxT("int"), wxT("k*3"), 2);
  AddConstant(l_cNet.graph, wxT("r"), wxT("double"), wxT("0.5"), 3);
  AddEdge(l_cNet.graph, KR_DS_EDGE, l_cNet.p1, l_cNet.t, wxT("2"));
  AddEdge(l_cNet.graph, KR_DS_EDGE, l_cNet.p1, l_cNet.t, wxT("3"));
  AddEdge(l_cNet.graph, KR_DS_READ_EDGE, l_cNet.p2, l_cNet.t, wxT("1"));
  AddEdge(l_cNet.graph, KR_DS_EDGE, l_cNet.p2, l_cNet.t, wxT("4"));
  StubExport l_cExport;
  // Shows that the callback ran; otherwise its checks could be skipped and the test would still
  // pass.
  bool l_bSeen = false;
  l_cExport.inspect = [&l_bSeen](StubExport* p_pcExport) {
    l_bSeen = true;
    const auto& l_rIds = p_pcExport->m_mConstantIds;
    // Inside the lambda a failed ASSERT leaves only the lambda. It still guards the lookups below,
    // and the test is marked as failed.
    ASSERT_EQ(3u, l_rIds.size());
    EXPECT_DOUBLE_EQ(2.0, l_rIds.at(1)->m_dValue);
    EXPECT_EQ(wxT("k*3"), l_rIds.at(2)->m_sValue);
    // The formula is computed with k = 2, so 2*3 = 6, while its text is kept beside the value.
    EXPECT_DOUBLE_EQ(6.0, l_rIds.at(2)->m_dValue);
    EXPECT_DOUBLE_EQ(0.5, l_rIds.at(3)->m_dValue);
    // Compares pointers: both maps must lead to the same record.
    EXPECT_EQ(l_rIds.at(3), p_pcExport->m_mConstantNames.at(wxT("r")));
    // Parallel edges of one class merge, in both lists.
    const auto& l_rOut = *p_pcExport->m_mPlaceOutArcs.at(1);
    ASSERT_EQ(1u, l_rOut.size());
    EXPECT_EQ(5u, l_rOut.front()->m_nMultiplicity);
    EXPECT_EQ(wxT("2+3"), l_rOut.front()->m_sMultiplicity);
    // A record names the node at the other end: the transition 3 in a place's list, the place in a
    // transition's list.
    EXPECT_EQ(3, l_rOut.front()->m_nId);
    // An edge and a read edge between the same nodes stay two records.
    const auto& l_rIn = *p_pcExport->m_mTransitionInArcs.at(3);
    ASSERT_EQ(3u, l_rIn.size());
    EXPECT_EQ(wxT("2+3"), l_rIn.front()->m_sMultiplicity);
    EXPECT_EQ(1, l_rIn.front()->m_nId);
    EXPECT_EQ(2, (*std::next(l_rIn.begin()))->m_nId);
    EXPECT_EQ(2, l_rIn.back()->m_nId);
    // The sum holds whichever of p2's two records comes first, so their order is left open.
    EXPECT_EQ(1u + 4u, (*std::next(l_rIn.begin()))->m_nMultiplicity + l_rIn.back()->m_nMultiplicity);
    EXPECT_TRUE(p_pcExport->m_mTransitionOutArcs.empty());
  };
  EXPECT_TRUE(l_cExport.Write(KR_ExportManager::Context(&l_cNet.doc), wxString::FromUTF8(l_cDir.file("net.txt"))));
  EXPECT_TRUE(l_bSeen);
}

TEST(ExportRecords, AColouredNetGivesNoConstantRecords) {
  KR_DS_ColPT l_cNetclass;
  KR_MDI_Doc l_cDoc;
  KR_DS_Graph* l_pcGraph = l_cDoc.SetGraph(new KR_DS_Graph(&l_cNetclass));
  StubExport l_cExport;
  bool l_bSeen = false;
  l_cExport.inspect = [&l_bSeen](StubExport* p_pcExport) {
    l_bSeen = true;
    EXPECT_TRUE(p_pcExport->m_mConstantIds.empty());
  };
  // Makes sure that the net class has constants at all, so that the empty map is not explained by
  // a missing class.
  ASSERT_NE(nullptr, l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT));
  korvel_test::TempDir l_cDir;
  EXPECT_TRUE(l_cExport.Write(KR_ExportManager::Context(&l_cDoc), wxString::FromUTF8(l_cDir.file("net.txt"))));
  EXPECT_TRUE(l_bSeen);
}

namespace {

// A text exporter that writes the declarations section alone (a new coloured net declares
// "Dot" already).
class DeclarationsExport : public StubExport {
 public:
  // Returns true whatever WriteDeclarations says, so that Write succeeds and leaves a file to
  // compare; the answer itself is kept in result.
  bool DoWrite() override {
    result = WriteDeclarations();
    return true;
  }
  bool result = false;
};

}  // namespace

// The answer is true only for the net with all the sections. The other two stop early and answer
// false, but what was written up to there stays in the file: the heading alone, or the heading and
// the simple colour sets.
TEST(ExportDeclarations, GoldenTextAndTheTwoShortSections) {
  struct Case {
    const char* name;
    bool coloured;
    const char* declarations;
    bool result;
    const char* golden;
  };
  // The third column is written for int ("with 1-3") but not for dot and bool, so "ignored" does
  // not appear. The function's body is replaced below by one with a line break, which comes out as
  // a blank: "a+ b".
  const Case l_aCases[] = {
      {"every kind", true,
       "colorset: Tok | dot | ignored\n"
       "colorset: B | bool | true,false\n"
       "colorset: D | Dot |\n"
       "colorset: A | int | 1-3\n"
       "compound: P | product | A,B\n"
       "variable: x | A\n"
       "constant: N | int | 4\n"
       "function: int | f | int a,int b | a+b\n",
       true,
       "Declarations:\n\n"
       "Colorset Dot = dot;\nColorset Tok = dot;\nColorset B = bool;\nColorset D = Dot with ;\nColorset A = int with 1-3;\n\n"
       "Colorset P = product with A,B;\n\n"
       "Variable x : A;\n\n"
       "Constant N = int with 4;\n\n"
       "Function int f( int a,int b) { a+ b; }\n\n\n"},
      {"no structured colour sets", false, "colorset: A | int | 1-3\n", false,
       "Declarations:\n\nColorset A = int with 1-3;\n\n"},
      {"a plain net", false, "", false, "Declarations:\n\n"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    korvel_test::TempDir l_cDir;
    // Both net classes are declared before the document, so that the one its graph uses is
    // destroyed after it.
    KR_DS_ColPT l_cColoured;
    KR_DS_EventSPN l_cPlain;
    KR_MDI_Doc l_cDoc;
    KR_DS_Graph* l_pcGraph =
        l_cDoc.SetGraph(new KR_DS_Graph(l_rCase.coloured ? static_cast<KR_DS_Netclass*>(&l_cColoured) : &l_cPlain));
    const wxString l_sText = wxString::FromUTF8(l_rCase.declarations);
    if (l_rCase.coloured) {
      ASSERT_TRUE(korvel_test::FillAllDeclarations(l_pcGraph, l_sText));
      // A body of two lines.
      korvel_test::DeclarationTable(l_pcGraph, wxT("FunctionList"))->SetCell(0, 3, wxT("a+\nb"));
    } else if (!l_sText.IsEmpty()) {
      ASSERT_TRUE(korvel_test::FillDeclarations(l_pcGraph, l_sText));
    }
    DeclarationsExport l_cExport;
    ASSERT_TRUE(l_cExport.Write(KR_ExportManager::Context(&l_cDoc), wxString::FromUTF8(l_cDir.file("decl.txt"))));
    EXPECT_EQ(l_rCase.result, l_cExport.result);
    EXPECT_EQ(l_rCase.golden, ReadAll(l_cDir.file("decl.txt")));
  }
}
