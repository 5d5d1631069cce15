// The toolkit started bare (no program, no windows shown), for the model benchmarks that need its
// strings, pens and fonts. Run under xvfb-run.
#pragma once

// Starts the toolkit, runs the benchmarks named on the command line and shuts it down; the exit
// code (1 when the toolkit did not start).
int KR_BenchRunWithToolkit(int argc, char** argv);
