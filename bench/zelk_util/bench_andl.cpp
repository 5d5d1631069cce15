// Reading and writing an ANDL net with 100,000 places and 100,000 transitions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "zelk/andl/Net.h"
#include "zelk/andl/Reader.h"
#include "zelk/andl/Writer.h"

using namespace zelkmc::andl;

namespace {

constexpr int kSize = 100000;

// A stochastic net of kSize places and transitions in a ring: each transition takes a token
// from its place and puts one on the next, with a mass-action rate.
std::shared_ptr<Net> RingNet() {
  auto l_net = std::make_shared<Net>();
  l_net->type_ = SPN;
  l_net->name_ = "ring";
  *l_net->valuesets_ = {"main", "alt"};
  // The constant carries as many values as there are value sets, here two.
  l_net->constants_->push_back(std::make_shared<Constant>(CT_DOUBLE, "k", "all", std::vector<std::string>{"0.5", "2"}));
  for (int i = 0; i < kSize; ++i) {
    const std::string l_p = "p" + std::to_string(i);
    // Every tenth place starts with 10 tokens, which makes 10,000 marked places and 100,000 tokens
    // in the net.
    l_net->places_->push_back(std::make_shared<Place>(PL_DISCRETE, l_p, i % 10 == 0 ? "10" : "0"));
    auto l_t = std::make_shared<Transition>(TR_STOCHASTIC, "t" + std::to_string(i));
    // The modulo closes the ring: t99999 takes from p99999 and gives to p0, so no transition names
    // a place that was not added.
    const std::string l_next = "p" + std::to_string((i + 1) % kSize);
    l_t->addCondition(l_p, "1", COND_GREATER_EQUAL);
    l_t->addUpdate(l_p, "1", UPD_DECREASE);
    l_t->addUpdate(l_next, "1", UPD_INCREASE);
    l_t->function_ = "MassAction(k*" + l_p + ")";
    l_net->transitions_->push_back(l_t);
  }
  return l_net;
}

// The process id keeps simultaneous runs apart; within one run both file benchmarks use the same
// name, so each removes the file when it ends.
std::string TempName() { return "/tmp/bench_andl_" + std::to_string(::getpid()) + ".andl"; }

void BM_WriteAndl(benchmark::State& state) {
  auto l_net = RingNet();
  size_t l_nBytes = 0;
  for (auto _ : state) {
    std::ostringstream l_os;
    write(l_os, *l_net);
    // Each iteration writes the same net, so the last size holds for all; the copy that str()
    // makes is part of the measured time.
    l_nBytes = l_os.str().size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(l_nBytes) * state.iterations());
}
BENCHMARK(BM_WriteAndl)->Unit(benchmark::kMillisecond);

void BM_WriteAndlFile(benchmark::State& state) {
  auto l_net = RingNet();
  const std::string l_file = TempName();
  for (auto _ : state) benchmark::DoNotOptimize(writer(l_net)(l_file));
  std::remove(l_file.c_str());
}
BENCHMARK(BM_WriteAndlFile)->Unit(benchmark::kMillisecond);

void BM_ReadAndlFile(benchmark::State& state) {
  const std::string l_file = TempName();
  writer l_writer(RingNet());
  l_writer(l_file);
  // Opened at its end (ate), so that tellg gives the file's size.
  std::ifstream l_in(l_file, std::ios::binary | std::ios::ate);
  const auto l_nBytes = static_cast<int64_t>(l_in.tellg());
  for (auto _ : state) {
    // A new reader each iteration, so that no parsed net carries over; building and destroying it
    // is timed too.
    reader l_reader;
    benchmark::DoNotOptimize(l_reader(l_file));
  }
  state.SetBytesProcessed(l_nBytes * state.iterations());
  std::remove(l_file.c_str());
}
BENCHMARK(BM_ReadAndlFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
