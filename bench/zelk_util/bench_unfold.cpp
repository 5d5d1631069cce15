// Unfolding the coloured contest models with both guard representations, interleaved in one
// run, against reading each model's plain twin with the same reader. Reports medians per model
// as counters: the unfolded counts, unfolding : reading the twin (goal: at most 2), IDD : Gecode,
// and for VehicularWifi (no twin, the largest) its time per unfolded arc against the median of
// the small models (goal: within 2). A second benchmark unfolds VehicularWifi and BART with and
// without dead instances, each run in a child process of its own, so that its peak memory is
// its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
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
std::shared_ptr<andl::Net> unfold(const std::string& p_file, double& p_time, bool p_prune = false) {
  const auto l_start = std::chrono::steady_clock::now();
  andl::reader l_reader;
  if (!l_reader(p_file)) throw std::runtime_error("cannot read " + p_file);
  functions::FunctionRegistry l_registry;
  unfolding::UnfoldOptions l_options;
  l_options.pruneDead = p_prune;
  unfolding::net_unfolder<Rep> l_unfolder(l_reader.get(), l_registry, l_options);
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

// What one unfolding in a child process gives: its time, its peak resident memory and the
// unfolded counts (arcs as written, arcs per place, transition and direction, and the pairs of a
// place and a transition joined in both directions).
struct ChildRun {
  double seconds = 0, peakMB = 0, startMB = 0;
  double places = 0, transitions = 0, arcsWritten = 0, arcs = 0, loops = 0;
  bool ok = false;
};

double peakMB() {
  struct rusage l_usage {};
  getrusage(RUSAGE_SELF, &l_usage);
  return double(l_usage.ru_maxrss) / 1024.0;
}

template <class Rep>
ChildRun runInChild(const std::string& p_file, bool p_prune) {
  int l_pipe[2];
  if (pipe(l_pipe) != 0) return ChildRun();
  const pid_t l_pid = fork();
  if (l_pid == 0) {
    close(l_pipe[0]);
    ChildRun l_run;
    l_run.startMB = peakMB();
    try {
      const std::shared_ptr<andl::Net> l_net = unfold<Rep>(p_file, l_run.seconds, p_prune);
      l_run.peakMB = peakMB();
      l_run.places = double(l_net->places_->size());
      l_run.transitions = double(l_net->transitions_->size());
      for (const auto& l_t : *l_net->transitions_) {
        std::set<std::string> l_in, l_out;
        for (const auto& l_c : *l_t->conditions_) l_in.insert(l_c->place_);
        for (const auto& l_u : *l_t->updates_) (l_u->type_ == andl::UPD_INCREASE ? l_out : l_in).insert(l_u->place_);
        l_run.arcsWritten += double(l_t->conditions_->size() + l_t->updates_->size());
        l_run.arcs += double(l_in.size() + l_out.size());
        for (const std::string& l_place : l_in) l_run.loops += double(l_out.count(l_place));
      }
      l_run.ok = true;
    } catch (const std::exception& l_e) {
      std::cerr << p_file << ": " << l_e.what() << "\n";
    }
    const ssize_t l_nWritten = write(l_pipe[1], &l_run, sizeof l_run);
    _exit(l_nWritten == ssize_t(sizeof l_run) ? 0 : 1);
  }
  close(l_pipe[1]);
  ChildRun l_run;
  if (::read(l_pipe[0], &l_run, sizeof l_run) != ssize_t(sizeof l_run)) l_run = ChildRun();
  close(l_pipe[0]);
  int l_status = 0;
  waitpid(l_pid, &l_status, 0);
  return l_run;
}

// VehicularWifi unfolded whole and without dead instances, the runs interleaved, with each guard
// representation: the pruned run's time and peak memory against the whole run's (goals: at most
// a quarter and an eighth), and the counts of both. BART, whose whole unfolding is refused as too
// large, unfolds without dead instances: its time and peak memory.
void BM_UnfoldWithoutDeadInstances(benchmark::State& state) {
  const int kRounds = static_cast<int>(state.range(0));
  const std::string l_wifi = modelPath("VehicularWifi-none-COL"), l_bart = modelPath("BART-002-COL");
  std::map<std::string, std::vector<double>> l_seconds, l_memory;
  std::map<std::string, ChildRun> l_last;
  auto l_record = [&](const std::string& p_name, const ChildRun& p_run) {
    if (!p_run.ok) return;
    l_seconds[p_name].push_back(p_run.seconds);
    l_memory[p_name].push_back(p_run.peakMB);
    l_last[p_name] = p_run;
  };
  for (auto _ : state) {
    for (int l_round = 0; l_round < kRounds; ++l_round) {
      l_record("wifi.idd.whole", runInChild<unfolding::idd_guard_representation>(l_wifi, false));
      l_record("wifi.idd.pruned", runInChild<unfolding::idd_guard_representation>(l_wifi, true));
      l_record("wifi.gecode.whole", runInChild<unfolding::gecode_guard_representation>(l_wifi, false));
      l_record("wifi.gecode.pruned", runInChild<unfolding::gecode_guard_representation>(l_wifi, true));
      l_record("bart.idd.pruned", runInChild<unfolding::idd_guard_representation>(l_bart, true));
      l_record("bart.gecode.pruned", runInChild<unfolding::gecode_guard_representation>(l_bart, true));
    }
  }
  for (const std::string l_rep : {"idd", "gecode"}) {
    const std::string l_whole = "wifi." + l_rep + ".whole", l_pruned = "wifi." + l_rep + ".pruned";
    ratioCounters(state, "wifi." + l_rep + ".time.pruned:whole", l_seconds[l_pruned], l_seconds[l_whole]);
    ratioCounters(state, "wifi." + l_rep + ".peakMB.pruned:whole", l_memory[l_pruned], l_memory[l_whole]);
    const std::string l_bartRun = "bart." + l_rep + ".pruned";
    for (const std::string& l_name : {l_whole, l_pruned, l_bartRun}) {
      state.counters[l_name + ".s"] = median(l_seconds[l_name]);
      state.counters[l_name + ".peakMB"] = median(l_memory[l_name]);
      const ChildRun& l_run = l_last[l_name];
      state.counters[l_name + ".startMB"] = l_run.startMB;
      state.counters[l_name + ".P"] = l_run.places;
      state.counters[l_name + ".T"] = l_run.transitions;
      state.counters[l_name + ".A"] = l_run.arcs;
      state.counters[l_name + ".Awritten"] = l_run.arcsWritten;
      state.counters[l_name + ".loops"] = l_run.loops;
    }
  }
}
BENCHMARK(BM_UnfoldWithoutDeadInstances)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
