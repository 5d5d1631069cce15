// The library's interruption unit: a Ctrl-C flag and a wall-clock limit that long computations
// poll at their checkpoints. Hosts that want either install them; by default both stay inactive.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

#include "zelk/misc/Exception.h"

// Set by the Ctrl-C handler; the library never clears it.
extern std::atomic<bool> PROG_WAS_INTERRUPTED;
// The time limit in seconds; 0 means no limit.
extern int32_t TIME_TO_RUN;

// Signal handler: writes a notice to standard error and sets PROG_WAS_INTERRUPTED.
void sigh(int);
// Installs sigh for SIGINT.
void registerCtrlCHandler();
// Restarts the period the limit measures and sets the limit.
void setTimeout(int p_nSeconds);
// True once more whole seconds than TIME_TO_RUN have passed since the period started
// (callers test TIME_TO_RUN first: with 0 it turns true after one second).
bool timeout();
// The comparison behind timeout(): the limit against the whole seconds of an elapsed time.
bool timeLimitPassed(int32_t p_nLimit, std::chrono::nanoseconds p_elapsed);

// A checkpoint of a long computation: throws InterruptExc ("caught CTRL-C") after Ctrl-C,
// else TimeoutExc when a limit is set and has passed.
void checkInterruption(const zelkmc::exc::Exc::FileLine& p_where);
