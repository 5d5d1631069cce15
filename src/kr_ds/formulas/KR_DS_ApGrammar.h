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

// Where reading stopped in a text that was refused, and what was expected there, in the
// grammar's words: a rule in angle brackets ("<expr>", "<formula>"), a sign in double quotes
// ("\")\"", "\";\"").
struct ParseStop {
  size_t position = 0;  // bytes into the text
  std::string expected;
  // Why a text that nests too deeply was refused before it was read; empty otherwise.
  std::string refusal;
};

// Parses the formulas of the text, separated by ";" (one may end the last), into one tree each,
// appended to p_rTrees. True when the whole text was read; text that is left over, where a ";"
// and the next formula would have to follow, makes it fail as well. A missing expected element
// also writes "Error! Expecting <element> here: "<rest>"" and a line break to standard output.
// On failure p_pStop, when given, says where and what.
bool ParseFormulas(const std::string& p_sText, std::vector<rfdag::RFDAG>& p_rTrees, ParseStop* p_pStop = nullptr);

}  // namespace client
