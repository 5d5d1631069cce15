// Folding unfolded results into coloured columns, and the re-unfolding of a simulation's net,
// which replaces its unfolding only when the new one succeeded.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../CpnFixtures.h"
#include "TestPaths.h"
#include "../../UnfoldNets.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNSimulation.h"

namespace {

// Pins down how results per unfolded column are summed into one column per coloured node, first on
// the static Fold with literal tables, then through a simulation whose net is loaded from small
// files. The services double stands in for the dialog: a re-unfolding asks it to run a holder, the
// holder reads the file the test has just written, and the outcome decides whether the simulation
// changes holder. The file must therefore be rewritten before a reload. The last test covers a
// simulation with no holder at all.
TEST(CpnFolding, ColumnsOfEachColouredNodeAreSummedRowByRow) {
  typedef std::map<long, KR_CPN_ColCountInterval> Intervals;
  const struct {
    const char* m_pchName;
    KR_CPN_ResultMatrix m_vvUnfolded;
    // Sets the width of the folded rows, even where a node has no interval: with 3 nodes and
    // intervals for 0 and 2 only, the row {1, 2} becomes {3, 0, 2}.
    size_t m_nColored;
    // First and last column, both inclusive, so {4, 6} adds 10, 20 and 30 to 60. A last below the
    // first, as in {0, -1}, is an empty range, and {1, 5} on a two-column row stops at column 1.
    Intervals m_mIntervals;
    KR_CPN_ResultMatrix m_vvExpected;
  } l_aCases[] = {
      {"three colours at columns 4 to 6",
       {{1, 2, 3, 4, 10, 20, 30}, {0, 0, 0, 0, 0.5, 0.25, 0.125}},
       2,
       {{0, {0, 3}}, {1, {4, 6}}},
       {{10, 60}, {0, 0.875}}},
      {"one colour is its column", {{7, 8}, {9, 11}}, 2, {{0, {0, 0}}, {1, {1, 1}}}, {{7, 8}, {9, 11}}},
      {"an all-isolated first place folds to 0 and the next starts at 0",
       {{5, 6}},
       2,
       {{0, {0, -1}}, {1, {0, 1}}},
       {{0, 11}}},
      {"a coloured node without interval, and columns beyond the row", {{1, 2}}, 3, {{0, {0, 1}}, {2, {1, 5}}}, {{3, 0, 2}}},
      {"an empty matrix", {}, 2, {{0, {0, 1}}}, {}},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // Starts with a stale row so that a Fold that appended, or left its output alone on an empty
    // matrix, would fail.
    KR_CPN_ResultMatrix l_vvColored = {{99}};
    KR_DS_ColoredPNSimulation::Fold(l_rCase.m_vvUnfolded, l_rCase.m_nColored, l_rCase.m_mIntervals, l_vvColored);
    // Exact comparison of doubles works because 0.5, 0.25 and 0.125 are powers of two and add up
    // to exactly 0.875.
    EXPECT_EQ(l_vvColored, l_rCase.m_vvExpected);
  }
}

// Runs the holder as the dialog's start button does, and answers another net as the current
// document's: a re-unfolding must stay with its own net.
class RerunServices : public KR_UserServices {
 public:
  // Installs itself and keeps the services it displaced, which the destructor puts back so that
  // later tests don't see this object.
  explicit RerunServices(KR_DS_Graph* p_pcCurrent) : m_pcCurrent(p_pcCurrent) { m_pcPrevious = Install(this); }
  ~RerunServices() override { Install(m_pcPrevious); }
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override {
    // Recorded before the start, so failed runs are listed too.
    m_vGraphs.push_back(p_pcHolder->GetGraph());
    return p_pcHolder->Start() ? wxID_OK : wxID_CANCEL;
  }
  KR_DS_Graph* GetDocumentGraph(KR_MDI_Doc*) override { return m_pcCurrent; }
  int MessageBox(const wxString&, const wxString&, long, wxWindow*, int, int) override { return wxOK; }
  std::vector<KR_DS_Graph*> m_vGraphs;

 private:
  KR_DS_Graph* m_pcCurrent;
  KR_UserServices* m_pcPrevious = nullptr;
};

// The temporary stream closes at the end of the statement, so the text is on disk before a load
// reads it.
void Write(const std::string& p_sPath, const std::string& p_sText) { std::ofstream(p_sPath, std::ios::binary) << p_sText; }

// An unfolding file: coloured place p with the colours given, and transition t reading p_1.
std::string Unfolding(const std::vector<const char*>& p_vColors, const char* p_pchTransition) {
  std::string l_s = "\\place \\name{p}\n";
  for (const char* l_pchColor : p_vColors)
    l_s += std::string("\\color{") + l_pchColor + "}\\nodetype{Place}\\colorset{N}\\isolated{0}\\init{1}\n";
  l_s += std::string("\\transition \\name{") + p_pchTransition +
         "}\\binding{1}\\nodetype{Transition}\\animationname{t}\\function{1}"
         "\\inputarc \\coloredplacename{p}\\placecolor{1}\\arctypedc{Place}\\arctypespecial{Edge}\\multiplicity{1}\n";
  return l_s + "\\endnet\n";
}

TEST(CpnFolding, AReunfoldingReplacesTheUnfoldingOnlyWhenItSucceeds) {
  korvel_test::TempDir l_cDir;
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  ds_test::ColNet l_cOwn(ds_test::ColouredStochasticClass(), "colorset: N | int | 1-3\n");
  ds_test::ColNet l_cOther(ds_test::ColouredStochasticClass(), "colorset: N | int | 1-3\n");
  // Declared after both nets, hence destroyed before the graph it points to.
  RerunServices l_cServices(l_cOther.Graph());
  const std::string l_sPath = l_cDir.file("net.ufd");
  Write(l_sPath, Unfolding({"1", "2"}, "t"));
  auto* l_pcFirst = new KR_DS_ColPN_Unfolding;
  l_pcFirst->SetGraph(l_cOwn.Graph());
  l_pcFirst->EditSettings().m_sUnfoldingMode = wxT("Load");
  l_pcFirst->EditSettings().m_sLoadFileName = l_sPath;
  ASSERT_TRUE(l_pcFirst->Unfolding()) << cpn_test::Reports(l_cRecorder);
  const KR_DS_UnfoldedNet* l_pcFirstNet = &l_pcFirst->GetUnfolded();
  KR_DS_ColoredPNSimulation l_cSimulation(l_pcFirst);
  KR_CPN_ResultMatrix l_vvColored;
  l_cSimulation.GetColPlaceResults({{1, 2}}, l_vvColored);
  EXPECT_EQ(l_vvColored, (KR_CPN_ResultMatrix{{3}}));

  // A failed re-unfolding keeps the old holder and its tables.
  Write(l_sPath, "\\place \\name{p}\n");
  EXPECT_FALSE(l_cSimulation.LoadUnfoldedPlaces());
  // The same address as before shows that the failed attempt did not swap the holder.
  EXPECT_EQ(l_cSimulation.GetUnfolding(), l_pcFirstNet);
  l_cSimulation.GetColPlaceResults({{1, 2}}, l_vvColored);
  EXPECT_EQ(l_vvColored, (KR_CPN_ResultMatrix{{3}}));
  l_cRecorder.Take();

  // A successful one takes the new holder and its places, on the simulation's own net.
  Write(l_sPath, Unfolding({"1", "2", "3"}, "u"));
  ASSERT_TRUE(l_cSimulation.LoadUnfoldedPlaces()) << cpn_test::Reports(l_cRecorder);
  // The old pointer is only compared, not dereferenced, since its holder may be gone after the
  // swap.
  EXPECT_NE(l_cSimulation.GetUnfolding(), l_pcFirstNet);
  EXPECT_EQ(l_cSimulation.GetUnfolding()->GetGraph(), l_cOwn.Graph());
  EXPECT_EQ(l_cServices.m_vGraphs, (std::vector<KR_DS_Graph*>{l_cOwn.Graph(), l_cOwn.Graph(), l_cOwn.Graph()}));
  // Three columns now, and 1, 2 and 4 give 7 only if all three colours are counted; the old
  // two-colour interval would give 3.
  l_cSimulation.GetColPlaceResults({{1, 2, 4}}, l_vvColored);
  EXPECT_EQ(l_vvColored, (KR_CPN_ResultMatrix{{7}}));
  KR_CPN_ResultMatrix l_vvTransitions;
  l_cSimulation.GetColTransResults({{5}}, l_vvTransitions);
  EXPECT_EQ(l_vvTransitions, (KR_CPN_ResultMatrix{{5}}));
  // The file's transition was renamed from t to u, so the names must come from the new load as
  // well.
  EXPECT_EQ(l_cSimulation.GetUnfolding()->m_msColoredTransNames, std::vector<wxString>{wxT("u")});
  ASSERT_TRUE(l_cSimulation.LoadUnfoldingData());
}

TEST(CpnFolding, WithoutAnUnfoldingNothingIsLoaded) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  KR_DS_ColoredPNSimulation l_cSimulation(nullptr);
  EXPECT_EQ(cpn_test::Reports(l_cRecorder), "unexpected error, cannot locate the unfolding object");
  KR_CPN_ResultMatrix l_vvColored;
  l_cSimulation.GetColPlaceResults({{1, 2}}, l_vvColored);
  // The input row is kept but has no columns, as no coloured places are known.
  EXPECT_EQ(l_vvColored, (KR_CPN_ResultMatrix{{}}));
}

}  // namespace
