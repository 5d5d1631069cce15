// The program started as the user starts it, with an options file of its own, for the
// benchmarks that need its windows, documents and net classes. Run under xvfb-run.
#pragma once
#include <functional>

// Starts the program, runs the benchmarks named on the command line, calls p_fCleanUp and
// shuts the program down; the exit code (1 when the program did not start).
int KR_BenchRunInProgram(int argc, char** argv, const std::function<void()>& p_fCleanUp = {});
