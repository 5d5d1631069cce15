// The translation of a coloured net with its declarations into the utility library's net
// model, which the library unfolder unfolds and the CANDL writer prints. Declarations and
// inscriptions pass as written, with the few rewrites into the library's colour-expression
// language; whether they parse is for the net's consumers to decide.
#pragma once
#include "kr_core/tools/KR_AbstractNetBuilder.h"

class KR_ColoredNetBuilder : public KR_AbstractNetBuilder {
 public:
  // False, silently, for a class that is not coloured; false with the text logged for a
  // library refusal (m_pcNet unchanged). False too when a declaration table is missing; the
  // net then stands incomplete in m_pcNet.
  bool operator()(KR_DS_Graph* p_pcGraph) override;

  // False when a declaration table that they need is missing (what was added stays).
  bool CreateConstants(zelkmc::andl::simple_net_builder& p_rcBuilder);
  bool CreateColorsets(zelkmc::andl::simple_net_builder& p_rcBuilder);
  bool CreateVariables(zelkmc::andl::simple_net_builder& p_rcBuilder);
  bool CreateColorFunctions(zelkmc::andl::simple_net_builder& p_rcBuilder);
  // True.
  bool CreatePlaces(zelkmc::andl::simple_net_builder& p_rcBuilder);
  bool CreateTransitions(zelkmc::andl::simple_net_builder& p_rcBuilder);

  // The marking set the places take: each place's active one (-1, the default), else this one
  // of every place (a set a place does not have gives it no tokens).
  void SetMarkingSet(int p_nSet) { m_nMarkingSet = p_nSet; }

  // "all()" to "all", "auto()" to "auto", "<>" to "!=".
  static wxString Rewrite(const wxString& p_sText);
  // What value set p_nSet of a coloured transition's rate, delay or schedule table says: each
  // row's value after its guard ("[x = a] 0.5 ++ [x = b] 2"; a schedule "begin,repetition,end").
  static wxString ValueSetText(KR_DS_ColListAttribute* p_pcTable, bool p_bPeriodic, unsigned p_nSet);

 private:
  int m_nMarkingSet = -1;
};
