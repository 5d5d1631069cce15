// The language of continuous rate formulas: arithmetic over numbers, places and constants with
// "^", bracketed negation and the kinetic patterns MassAction and MichaelisMenten. The grammar
// and its process-wide keyword and name tables live in their own source file; this header is
// all that other files see of them. The name tables hold the names of the net loaded last;
// they are unguarded and used on the GUI thread only.
#pragma once
#include <cstdint>
#include <ostream>
#include <string>

#include "kr_ds/formulas/RFDAG.h"

namespace clientContinuous {

void ClearPlaces();
// An empty name is ignored; a name already present keeps its first index.
void AddPlace(const std::string& p_sName, uint32_t p_nIndex);
void ClearParameters();
void AddParameter(const std::string& p_sName, uint32_t p_nIndex);

// Parses the whole text (blanks skipped) into p_rTree; false when it does not parse or text is
// left over. A missing expected item writes "Error! Expecting <item> here: "<rest>"" and a
// line break to p_rErrors, one line for each enclosing expression that required it.
bool ParseExpression(const std::string& p_sText, rfdag::RFDAG& p_rTree, std::ostream& p_rErrors);

}  // namespace clientContinuous
