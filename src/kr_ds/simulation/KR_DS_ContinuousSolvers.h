// The solvers of the continuous simulation, one table pairing each stored index with its label
// and its solver, so that a label always selects the solver it names and a stored index keeps
// its solver. Under bio semantics all eight are offered, under adaptive semantics the two CVODE
// methods with their adaptive semantics.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

namespace krsim {
class ContinuousSimulator;
}

class KR_DS_ContinuousSolvers {
 public:
  enum Semantics { BIO = 0, ADAPTIVE = 1 };

  // The labels offered under the semantics; a label's position is its stored index.
  static wxArrayString Labels(long p_nSemantics);
  // A new solver for the index (the caller owns it). An index the semantics does not offer gives
  // its index-0 solver, and *p_psMessage the text to log; otherwise the message is emptied.
  static krsim::ContinuousSimulator* Create(long p_nSemantics, int p_nIndex, wxString* p_psMessage);
};
