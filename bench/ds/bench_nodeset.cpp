// Reading and writing node-set files of 1,000 sets over a net of 10,000 places, for growing
// numbers of entries a set. The time should grow linearly with the file (the complexity fit is
// against the file's size in bytes); writing also walks every set's full value list.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchToolkit.h"
#include "kr_core/vector/KR_VectorReader.h"
#include "kr_core/vector/KR_VectorWriter.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_NodeVectorSystem.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

// Times KR_VectorReader and KR_VectorWriter on generated set files. Both benchmarks share one net,
// from whose places the text of a file is composed; the text then goes to a temporary file, since
// reader and writer are given paths. Reading is timed from that file into a new vector system,
// while writing first loads the file untimed and then saves the loaded system repeatedly.
// Temporary files are removed after the loop, also when an error ended it early.
const int g_nPlaces = 10000;
const int g_nSets = 1000;

struct PlaceNet {
  KR_DS_SimplePed m_cNetclass;
  // Declared after the net class whose address it is given, so the graph is destroyed first.
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::vector<std::pair<long long, std::string>> m_vPlaces;  // id, name

  PlaceNet() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(wxT("Place"));
    for (int l_n = 0; l_n < g_nPlaces; ++l_n) {
      KR_DS_Node* l_pcPlace = l_pcPlaces->NewElement(1);
      const std::string l_sName = "P" + std::to_string(l_n);
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString(l_sName), false);
      // The ID is read back from the node rather than assumed to equal l_n, because the file text
      // must name the IDs the graph really gave. stoll throws if the value is not a number.
      m_vPlaces.emplace_back(std::stoll(l_pcPlace->GetAttribute(wxT("ID"))->GetValueString().ToStdString()),
                             l_sName);
    }
  }
};

// Built at the first call, which comes from inside a benchmark and not before main, then kept
// until the program ends.
PlaceNet& Net() {
  static PlaceNet s_cNet;
  return s_cNet;
}

// A file in the writer's own form: 1,000 sets of that many entries at random places.
std::string SetFile(int p_nEntries) {
  // Seeding with the entry count gives the read and write benchmarks the same text for the same
  // size. Places are drawn with replacement, so a set can name a place more than once.
  std::mt19937 l_cRandom(p_nEntries);
  const PlaceNet& l_rcNet = Net();
  std::string l_sText = "place invariants =\n\n";
  for (int l_nSet = 1; l_nSet <= g_nSets; ++l_nSet) {
    l_sText += "\t" + std::to_string(l_nSet) + " |\t";
    for (int l_n = 0; l_n < p_nEntries; ++l_n) {
      const auto& l_rcPlace = l_rcNet.m_vPlaces[l_cRandom() % l_rcNet.m_vPlaces.size()];
      // An entry is id.name, a colon and a value from 1 to 9, never 0. A comma and a continuation
      // line follow each entry but the last, which ends the set with a blank line: of 4 entries,
      // the first 3 get the comma.
      l_sText += std::to_string(l_rcPlace.first) + "." + l_rcPlace.second + "\t\t\t:\t" +
                 std::to_string(1 + l_cRandom() % 9) + (l_n + 1 < p_nEntries ? ",\n\t  |\t" : "\n\n");
    }
  }
  // After the @ line each set number from above comes again with a name and a comment, so both
  // loops must run over the same numbers.
  l_sText += "\n\n@\n\n";
  for (int l_nSet = 1; l_nSet <= g_nSets; ++l_nSet)
    l_sText += "\t" + std::to_string(l_nSet) + " |set " + std::to_string(l_nSet) + "|a comment|\n";
  return l_sText;
}

std::string WriteTemp(const std::string& p_sText) {
  const std::string l_sPath = wxFileName::CreateTempFileName(wxT("kr_nodeset")).ToStdString();
  // The unnamed stream closes at the end of this statement, so the file is complete before its
  // path is returned. Binary mode keeps line ends unchanged, and the file's size equals that of
  // the text.
  std::ofstream(l_sPath, std::ios::binary) << p_sText;
  return l_sPath;
}

void BM_ReadNodeSets(benchmark::State& p_state) {
  const std::string l_sText = SetFile(int(p_state.range(0)));
  const std::string l_sPath = WriteTemp(l_sText);
  KR_DS_Graph* l_pcGraph = Net().m_pcGraph.get();
  for (auto _ : p_state) {
    // A new system for each pass keeps sets from piling up; its construction and destruction are
    // part of the measured time.
    KR_DS_NodeVectorSystem l_cSystem(l_pcGraph);
    KR_VectorReader l_cReader(l_pcGraph);
    if (!l_cReader.Read(&l_cSystem, wxString(l_sPath))) {
      p_state.SkipWithError("the file does not read");
      break;
    }
    benchmark::DoNotOptimize(l_cSystem.Size());
  }
  std::remove(l_sPath.c_str());
  p_state.SetComplexityN(int64_t(l_sText.size()));
  p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(l_sText.size()));
  p_state.counters["file_bytes"] = double(l_sText.size());
}

void BM_WriteNodeSets(benchmark::State& p_state) {
  const std::string l_sText = SetFile(int(p_state.range(0)));
  const std::string l_sIn = WriteTemp(l_sText);
  KR_DS_Graph* l_pcGraph = Net().m_pcGraph.get();
  KR_DS_NodeVectorSystem l_cSystem(l_pcGraph);
  KR_VectorReader l_cReader(l_pcGraph);
  // After an error here the loop below runs no pass, but the clean-up still happens.
  if (!l_cReader.Read(&l_cSystem, wxString(l_sIn))) p_state.SkipWithError("the file does not read");
  const std::string l_sOut = l_sIn + ".out";
  for (auto _ : p_state) {
    KR_VectorWriter l_cWriter;
    if (!l_cWriter.Write(&l_cSystem, wxString(l_sOut))) {
      p_state.SkipWithError("the file is not written");
      break;
    }
  }
  std::remove(l_sIn.c_str());
  std::remove(l_sOut.c_str());
  p_state.SetComplexityN(int64_t(l_sText.size()));
  p_state.SetBytesProcessed(int64_t(p_state.iterations()) * int64_t(l_sText.size()));
  p_state.counters["file_bytes"] = double(l_sText.size());
}

}  // namespace

// The sizes are 4, 16, 64 and 256 entries a set, so the largest file holds 256,000 entries.
BENCHMARK(BM_ReadNodeSets)->RangeMultiplier(4)->Range(4, 256)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WriteNodeSets)->RangeMultiplier(4)->Range(4, 256)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) { return KR_BenchRunWithToolkit(argc, argv); }
