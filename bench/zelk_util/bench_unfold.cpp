// Unfolding the coloured contest models with both guard representations, interleaved in one
// run, against reading each model's plain twin with the same reader. Reports medians per model
// as counters: the unfolded counts, unfolding : reading the twin (goal: at most 2), IDD : Gecode,
// and for VehicularWifi (no twin, the largest) its time per unfolded arc against the median of
// the small models (goal: within 2). A second benchmark unfolds the large models with and
// without dead instances, each run in a process of its own, so that its peak memory is its own.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zelk/andl/Reader.h"
#include "zelk/auxi/Text.h"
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
  double seconds = 0, cpuSeconds = 0, peakMB = 0, startMB = 0;
  double places = 0, transitions = 0, arcsWritten = 0, arcs = 0, loops = 0;
  bool ok = false;
};

double peakMB() {
  struct rusage l_usage {};
  getrusage(RUSAGE_SELF, &l_usage);
  return double(l_usage.ru_maxrss) / 1024.0;
}

// One unfolding in this process: its figures.
// The processor time of this process so far.
double cpuSeconds() {
  timespec l_time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &l_time);
  return double(l_time.tv_sec) + 1e-9 * double(l_time.tv_nsec);
}

template <class Rep>
ChildRun measure(const std::string& p_file, bool p_prune) {
  ChildRun l_run;
  l_run.startMB = peakMB();
  try {
    const double l_cpuStart = cpuSeconds();
    const std::shared_ptr<andl::Net> l_net = unfold<Rep>(p_file, l_run.seconds, p_prune);
    l_run.cpuSeconds = cpuSeconds() - l_cpuStart;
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
  return l_run;
}

// The unfolding of the model file (its name without the directory and ".pnml") in a fresh
// process of this program, so that the peak is the unfolding's alone and not what this process
// held when it forked.
ChildRun runInChild(const std::string& p_model, const std::string& p_rep, bool p_prune) {
  int l_pipe[2];
  if (pipe(l_pipe) != 0) return ChildRun();
  const pid_t l_pid = fork();
  if (l_pid == 0) {
    close(l_pipe[0]);
    // What the library prints goes nowhere: this program's output stays its report.
    const int l_null = open("/dev/null", O_WRONLY);
    if (l_null >= 0) dup2(l_null, STDOUT_FILENO);
    const std::string l_what = p_model + "," + p_rep + "," + (p_prune ? "pruned" : "whole");
    setenv("KORVEL_UNFOLD_ONE", l_what.c_str(), 1);
    setenv("KORVEL_UNFOLD_FD", std::to_string(l_pipe[1]).c_str(), 1);
    execl("/proc/self/exe", "bench_zelk_unfold", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(l_pipe[1]);
  ChildRun l_run;
  if (::read(l_pipe[0], &l_run, sizeof l_run) != ssize_t(sizeof l_run)) l_run = ChildRun();
  close(l_pipe[0]);
  int l_status = 0;
  waitpid(l_pid, &l_status, 0);
  return l_run;
}

// The large contest models unfolded whole and without dead instances with each guard
// representation, each run in a fresh process of its own, the runs interleaved (every other round
// starts with the pruned run): the pruned run's time and peak resident memory against the whole
// run's, the peak against the contest unfolder's on the review machine (in SOURCES.md; for
// BART-002 and VehicularWifi, whose contest unfoldings are those without dead instances, the
// figures taken from the review: 18 and 56 MB) and, where SOURCES.md gives it, the time against
// its time there. BART's whole unfolding is refused as too large.
struct LargeModel {
  const char* name;
  double contestMB;  // the contest unfolder's peak memory
  double contestSeconds;  // its time, 0 where none is known
  bool whole;  // the whole unfolding is not refused
};
const LargeModel kLargeModels[] = {
    {"BART-002", 18, 0, false},
    {"FamilyReunion-L00100M0010C005P005G002", 29, 1.1, true},
    {"GlobalResAllocation-06", 96, 6.7, true},
    {"VehicularWifi-none", 56, 0, true},
};

void BM_UnfoldLargeModels(benchmark::State& state) {
  const int kRounds = static_cast<int>(state.range(0));
  std::map<std::string, std::vector<double>> l_seconds, l_cpu, l_memory;
  std::map<std::string, ChildRun> l_last;
  auto l_record = [&](const std::string& p_name, const ChildRun& p_run) {
    if (!p_run.ok) return;
    l_seconds[p_name].push_back(p_run.seconds);
    l_cpu[p_name].push_back(p_run.cpuSeconds);
    l_memory[p_name].push_back(p_run.peakMB);
    l_last[p_name] = p_run;
  };
  for (auto _ : state) {
    for (int l_round = 0; l_round < kRounds; ++l_round) {
      for (const LargeModel& l_model : kLargeModels) {
        const std::string l_file = std::string(l_model.name) + "-COL", l_name = l_model.name;
        // Every other round starts with the pruned run.
        for (int l_nRun = 0; l_nRun < 2; ++l_nRun) {
          const bool l_bPrune = (l_nRun + l_round) % 2 == 1;
          if (!l_bPrune && !l_model.whole) continue;
          const std::string l_mode = l_bPrune ? ".pruned" : ".whole";
          l_record(l_name + ".idd" + l_mode, runInChild(l_file, "idd", l_bPrune));
          l_record(l_name + ".gecode" + l_mode, runInChild(l_file, "gecode", l_bPrune));
        }
      }
    }
  }
  for (const LargeModel& l_model : kLargeModels) {
    for (const std::string l_rep : {"idd", "gecode"}) {
      const std::string l_base = std::string(l_model.name) + "." + l_rep;
      ratioCounters(state, l_base + ".time.pruned:whole", l_seconds[l_base + ".pruned"], l_seconds[l_base + ".whole"]);
      ratioCounters(state, l_base + ".cpu.pruned:whole", l_cpu[l_base + ".pruned"], l_cpu[l_base + ".whole"]);
      ratioCounters(state, l_base + ".peakMB.pruned:whole", l_memory[l_base + ".pruned"], l_memory[l_base + ".whole"]);
      for (const std::string l_mode : {".whole", ".pruned"}) {
        const std::string l_run = l_base + l_mode;
        if (l_seconds[l_run].empty()) continue;
        state.counters[l_run + ".s"] = median(l_seconds[l_run]);
        state.counters[l_run + ".cpu_s"] = median(l_cpu[l_run]);
        state.counters[l_run + ".peakMB"] = median(l_memory[l_run]);
        state.counters[l_run + ".peakMB:contest"] = median(l_memory[l_run]) / l_model.contestMB;
        if (l_model.contestSeconds > 0)
          state.counters[l_run + ".time:contest"] = median(l_seconds[l_run]) / l_model.contestSeconds;
        if (l_model.contestSeconds > 0)
          state.counters[l_run + ".cpu:contest"] = median(l_cpu[l_run]) / l_model.contestSeconds;
        const ChildRun& l_child = l_last[l_run];
        state.counters[l_run + ".P"] = l_child.places;
        state.counters[l_run + ".T"] = l_child.transitions;
        state.counters[l_run + ".A"] = l_child.arcs;
        state.counters[l_run + ".Awritten"] = l_child.arcsWritten;
        state.counters[l_run + ".loops"] = l_child.loops;
      }
    }
  }
}
BENCHMARK(BM_UnfoldLargeModels)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);

// KORVEL_UNFOLD_ONE=model,idd|gecode,whole|pruned runs that unfolding once in this process
// (the model as its file is named, without ".pnml") and prints its figures, for profilers; with
// KORVEL_UNFOLD_FD, writes them to that file descriptor instead, for runInChild.
int unfoldOnce(const std::string& p_what) {
  std::vector<std::string> l_parts;
  aux::tokenize(p_what, l_parts, ",");
  if (l_parts.size() != 3) {
    std::cerr << "KORVEL_UNFOLD_ONE: model,idd|gecode,whole|pruned\n";
    return 2;
  }
  const std::string l_file = modelPath(l_parts[0]);
  const bool l_bPrune = l_parts[2] == "pruned";
  const ChildRun l_run = l_parts[1] == "gecode" ? measure<unfolding::gecode_guard_representation>(l_file, l_bPrune)
                                                : measure<unfolding::idd_guard_representation>(l_file, l_bPrune);
  if (const char* l_fd = std::getenv("KORVEL_UNFOLD_FD")) {
    const ssize_t l_nWritten = write(std::atoi(l_fd), &l_run, sizeof l_run);
    return l_nWritten == ssize_t(sizeof l_run) ? 0 : 1;
  }
  std::cout << p_what << ": " << l_run.seconds << " s (processor " << l_run.cpuSeconds << " s), peak " << l_run.peakMB << " MB (at the start "
            << l_run.startMB << "), " << l_run.places << " places, " << l_run.transitions << " transitions, "
            << l_run.arcs << " arcs (" << l_run.arcsWritten << " written)\n";
  return l_run.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* l_one = std::getenv("KORVEL_UNFOLD_ONE")) return unfoldOnce(l_one);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
