// Codes and types shared by the simulator library's callers.
#pragma once
#include <wx/string.h>

#include <vector>

namespace krsim {

// Input arc types. 0, 1 and 8 or more are unknown and make Initialise fail.
enum ArcTypes {
  STANDARD_ARC = 2,
  READ_ARC = 3,
  EQUAL_ARC = 4,
  INHIBITOR_ARC = 5,
  MODIFIER_ARC = 6,
  RESET_ARC = 7,
  UNKNOWN_ARC = 8
};

// Transition kinds, passed to AddTransition as integers. 0 makes Initialise fail.
enum TransitionKind {
  OTHER_TRANSITION = 0,
  STOCHASTIC_TRANSITION = 1,
  CONTINUOUS_TRANSITION = 2,
  DETERMINISTIC_TRANSITION = 3,
  SCHEDULED_TRANSITION = 4,
  IMMEDIATE_TRANSITION = 5
};

// Solvers of the continuous part of a hybrid simulator.
enum ODESolverType { ODE_ARK = 0, ODE_BDF = 1, ODE_ADAMS = 2 };

// SetExportType: what the caller exports; from 2 on every run keeps its own matrices.
enum ExportType { EXPORT_NONE = 0, EXPORT_AVERAGED = 1, EXPORT_SINGLE_TRACE = 2, EXPORT_EXACT_TRACE = 3 };

// Log levels of the log hook; any other level is a plain message.
enum LogLevel { LOG_ERROR = 1, LOG_WARNING = 2, LOG_MESSAGE = 3 };

// The process-wide log hook; it may be called from the library's own threads.
typedef void (*LogFunction)(unsigned long p_nLevel, const wxString& p_sText);

// Rows are output points, columns places or transitions in load order.
typedef std::vector<std::vector<double>> ResultMatrix;

}  // namespace krsim
