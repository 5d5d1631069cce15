// The toolkit started bare (no program, no windows shown), for the benchmarks of the model and the native file that need its
// strings, pens and fonts. Run under xvfb-run.
#pragma once
#include <functional>

// Starts the toolkit, runs the benchmarks named on the command line, calls p_fCleanUp while the
// toolkit still runs and shuts it down; the exit code (1 when the toolkit did not start).
int KR_BenchRunWithToolkit(int argc, char** argv, const std::function<void()>& p_fCleanUp = {});
