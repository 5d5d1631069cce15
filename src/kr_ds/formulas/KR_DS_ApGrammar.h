// The atomic-proposition language: comparisons of arithmetic expressions over places, constants
// and numbers, joined by logic operators, several formulas separated by ";". The grammar and its
// process-wide keyword and name tables live in their own source file; this header is all that
// other files see of them. The name tables hold the names of the net loaded last; they are
// unguarded and used on the GUI thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kr_ds/formulas/RFDAG.h"

namespace client {

void ClearPlaces();
// An empty name is ignored; a name already present keeps its first position.
void AddPlace(const std::string& p_sName, uint32_t p_nPosition);
void ClearParameters();
void AddParameter(const std::string& p_sName, uint32_t p_nPosition);

// Parses the formulas of the text into one tree each, appended to p_rTrees. True when at least
// one formula was read; text after the last formula read is ignored. A missing expected
// element writes "Error! Expecting <element> here: "<rest>"" and a line break to standard
// output and fails.
bool ParseFormulas(const std::string& p_sText, std::vector<rfdag::RFDAG>& p_rTrees);

}  // namespace client
