// The values of a coloured net that a file of another tool has no form for, each noted by the
// element it belongs to for the export's one warning: the value sets other than the one written
// (marking, rate, guard and inscription sets), every rate, weight, delay and schedule with its
// sets, the parameters with their sets, and the alias colour sets and constants of kinds the
// file cannot declare. The texts and the coloured-net tool's document gather their entries here,
// so that a value is named alike whichever export left it out.
#pragma once
#include <wx/string.h>

#include <vector>

class KR_ArcsLeftOut;
class KR_DS_Graph;
class KR_DS_Node;

class KR_ColouredValuesLeftOut {
 public:
  // Which row of a table of guard or inscription sets the file holds: the set in use, or the
  // first one.
  enum class Written { kActive, kFirst };

  // Each place's marking sets other than the one in use that hold tokens: "the place queue: its
  // marking set Spare (small, 1) (large, 3)".
  static void OtherMarkingSets(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut);
  // Which rows of a marking set are named: those with tokens, or every row with a cell filled in
  // (for a file that would otherwise keep the table whole).
  enum class Rows { kTokens, kEveryCell };
  // Those of one place, each "its marking set Spare (small, 1) (large, 3)", a set by its name
  // ("Main" for the first set of a table whose labels name none); none for a node without sets.
  static std::vector<wxString> OtherMarkingSetsOf(KR_DS_Node* p_pcPlace, Rows p_eRows);
  // Each transition's rate, weight, delay or schedule sets other than the one in use: "the
  // stochastic transition t: its rate set Spare MassAction(2)".
  static void OtherRateSets(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut);
  // Each transition's guard sets and each arc's inscription sets other than the one written:
  // "the transition start: its guard set Spare p<=1".
  static void OtherGuardAndInscriptionSets(KR_DS_Graph* p_pcGraph, Written p_eWritten, KR_ArcsLeftOut& p_rLeftOut);
  // Every transition's rate, weight, delay or schedule in each of its sets: "the immediate
  // transition start: its weight [j=large] 2 ++ [j=small] 1" (with several sets, each named).
  static void Rates(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut);
  // Every parameter with its value in each set: "the parameter lambda 0.5 (Main), 1 (Spare)".
  static void Parameters(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut);
  // One warning naming the marking sets and rate sets other than the ones in use, which a text of
  // the unfolded net (p_sText: "ANDL") has no form for; nothing when there are none.
  static void WarnOtherSets(KR_DS_Graph* p_pcGraph, const wxString& p_sText);
  // The alias colour sets ("the alias colour set Task of Job") and the constants of another type
  // than int and double ("the constant b of the type bool = true").
  static void Declarations(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut);
};
