// The coloured contest models as graphs: the utility library's coloured net model (as the PNML
// reader gives it) written into a graph of the matching coloured class, with its declaration
// tables, places with marking rows, transitions with guards and arcs with inscriptions, the
// texts rewritten into the inscription language. all() in only some components of a tuple becomes
// the sum of its tuples, and a multiset difference, which the inscriptions lack, a sum of guarded
// terms. A model the graph cannot hold is refused with the reason.
#pragma once
#include <memory>
#include <string>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "zelk/andl/Net.h"

namespace korvel_test {

struct ContestGraph {
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;  // outlives the graph
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::string m_sRefusal;  // why the model is not expressed; empty when it is
};

ContestGraph ColouredGraphOf(const zelkmc::andl::Net& p_net);

// The model of a PNML file as the library's reader gives it, its printing swallowed; null when
// the reader refuses it.
std::shared_ptr<zelkmc::andl::Net> ReadContestModel(const std::string& p_sFile);

// "&&" to "&", "||" to "|", "==" to "=", "!=" to "<>", the word "all" to "all()".
std::string InscriptionText(const std::string& p_sText);

}  // namespace korvel_test
