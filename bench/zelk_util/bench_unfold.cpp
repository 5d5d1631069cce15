// Unfolding the coloured contest models with both guard representations, interleaved in one
// run, against reading each model's plain twin with the same reader. Reports medians per model
// as counters: the unfolded counts, unfolding : reading the twin (goal: at most 2), IDD : Gecode,
// and for VehicularWifi (no twin, the largest) its time per unfolded arc against the median of
// the small models (goal: within 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "zelk/andl/Reader.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

using namespace zelkmc;

namespace {

std::string modelPath(const std::string& p_name) {
  const char* l_dir = std::getenv("KORVEL_TESTDATA");
  return std::string(l_dir ? l_dir : KORVEL_DEFAULT_TESTDATA) + "/pnml/" + p_name + ".pnml";
}

struct Model {
  const char* name;
  bool twin;
  bool gecode;  // the search engine understands its guards
  bool idd;     // the diagram engine runs it
};
const Model kModels[] = {
    {"Philosophers-000005", true, true, true},     {"Referendum-0010", true, true, true},
    {"TokenRing-005", true, true, true},           {"DrinkVendingMachine-02", true, true, true},
    {"Peterson-2", true, true, true},              {"AirplaneLD-0010", false, true, true},
    {"BridgeAndVehicles-V04P05N02", false, true, true}, {"DatabaseWithMutex-02", false, true, true},
    {"NeoElection-2", false, true, true},          {"Sudoku-AN01", false, true, true},
    {"UtilityControlRoom-Z2T3N04", false, true, true}, {"VehicularWifi-none", false, true, true},
};

double seconds(std::chrono::steady_clock::time_point p_start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - p_start).count();
}

std::shared_ptr<andl::Net> read(const std::string& p_file, double& p_time) {
  const auto l_start = std::chrono::steady_clock::now();
  andl::reader l_reader;
  if (!l_reader(p_file)) throw std::runtime_error("cannot read " + p_file);
  p_time = seconds(l_start);
  return l_reader.get();
}

template <class Rep>
std::shared_ptr<andl::Net> unfold(const std::string& p_file, double& p_time) {
  const auto l_start = std::chrono::steady_clock::now();
  andl::reader l_reader;
  if (!l_reader(p_file)) throw std::runtime_error("cannot read " + p_file);
  functions::FunctionRegistry l_registry;
  unfolding::net_unfolder<Rep> l_unfolder(l_reader.get(), l_registry);
  l_unfolder(true, true);
  p_time = seconds(l_start);
  return l_unfolder.result();
}

double median(std::vector<double> p_values) {
  if (p_values.empty()) return 0;
  std::sort(p_values.begin(), p_values.end());
  return p_values[p_values.size() / 2];
}

// The ratios of two series round by round (each round's pair ran back to back): median, least
// and greatest as counters under the name.
void ratioCounters(benchmark::State& p_state, const std::string& p_name, const std::vector<double>& p_num,
                   const std::vector<double>& p_den) {
  std::vector<double> l_ratios;
  for (size_t i = 0; i < p_num.size() && i < p_den.size(); ++i) l_ratios.push_back(p_num[i] / p_den[i]);
  if (l_ratios.empty()) return;
  p_state.counters[p_name] = median(l_ratios);
  p_state.counters[p_name + "_min"] = *std::min_element(l_ratios.begin(), l_ratios.end());
  p_state.counters[p_name + "_max"] = *std::max_element(l_ratios.begin(), l_ratios.end());
}

void BM_UnfoldContestModels(benchmark::State& state) {
  const int kRounds = static_cast<int>(state.range(0));
  std::map<std::string, std::vector<double>> l_times;
  std::map<std::string, double> l_counts;
  for (auto _ : state) {
    for (int l_round = 0; l_round < kRounds; ++l_round) {
      for (const Model& l_model : kModels) {
        const std::string l_name = l_model.name;
        const std::string l_file = modelPath(l_name + "-COL");
        double l_time = 0;
        std::shared_ptr<andl::Net> l_net;
        if (l_model.gecode) {
          l_net = unfold<unfolding::gecode_guard_representation>(l_file, l_time);
          l_times[l_name + ".gecode"].push_back(l_time);
        }
        if (l_model.idd) {
          l_net = unfold<unfolding::idd_guard_representation>(l_file, l_time);
          l_times[l_name + ".idd"].push_back(l_time);
        }
        if (l_model.twin) {
          read(modelPath(l_name + "-PT"), l_time);
          l_times[l_name + ".twin"].push_back(l_time);
        }
        l_counts[l_name + ".P"] = double(l_net->places_->size());
        l_counts[l_name + ".T"] = double(l_net->transitions_->size());
        l_counts[l_name + ".A"] = double(l_net->nrArcs());
      }
    }
  }
  std::vector<double> l_smallPerArc, l_smallIddPerArc;
  for (const Model& l_model : kModels) {
    const std::string l_name = l_model.name;
    const double l_gecode = median(l_times[l_name + ".gecode"]), l_idd = median(l_times[l_name + ".idd"]);
    const double l_best = l_model.gecode ? l_gecode : l_idd;
    state.counters[l_name + ".P"] = l_counts[l_name + ".P"];
    state.counters[l_name + ".T"] = l_counts[l_name + ".T"];
    state.counters[l_name + ".A"] = l_counts[l_name + ".A"];
    state.counters[l_name + ".gecode_ms"] = l_gecode * 1e3;
    if (l_model.idd) state.counters[l_name + ".idd_ms"] = l_idd * 1e3;
    if (l_model.idd && l_model.gecode)
      ratioCounters(state, l_name + ".idd:gecode", l_times[l_name + ".idd"], l_times[l_name + ".gecode"]);
    if (l_model.twin) {
      const double l_twin = median(l_times[l_name + ".twin"]);
      state.counters[l_name + ".twin_ms"] = l_twin * 1e3;
      ratioCounters(state, l_name + ".gecode:twin", l_times[l_name + ".gecode"], l_times[l_name + ".twin"]);
      if (l_model.idd) ratioCounters(state, l_name + ".idd:twin", l_times[l_name + ".idd"], l_times[l_name + ".twin"]);
    }
    if (std::string(l_model.name) != "VehicularWifi-none") {
      l_smallPerArc.push_back(l_best / l_counts[l_name + ".A"]);
      l_smallIddPerArc.push_back(l_idd / l_counts[l_name + ".A"]);
    }
  }
  const double l_wifiPerArc = median(l_times["VehicularWifi-none.gecode"]) / l_counts["VehicularWifi-none.A"];
  state.counters["VehicularWifi.perArc:smallMedianPerArc"] = l_wifiPerArc / median(l_smallPerArc);
  const double l_wifiIddPerArc = median(l_times["VehicularWifi-none.idd"]) / l_counts["VehicularWifi-none.A"];
  state.counters["VehicularWifi.idd.perArc:smallMedianPerArc"] = l_wifiIddPerArc / median(l_smallIddPerArc);
}
BENCHMARK(BM_UnfoldContestModels)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
