// The library unfolder in the program: a coloured graph becomes the library's coloured net
// (KR_ColoredNetBuilder), the library unfolds it over a guard representation, and the unfolded
// places, transitions and arcs are copied into an unfolding holder's maps. Its two instances,
// over interval decision diagrams and over constraint search, are the holder's engines
// "IDD (zelk_util)" and "Gecode (zelk_util)"; they are installed in the holder when the
// program's library is loaded.
#pragma once
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class KR_DS_Graph;
class KR_DS_ColPN_Unfolding;
struct KR_DS_UnfoldedNet;

namespace zelkmc {
namespace andl {
class Net;
class Place;
}  // namespace andl
namespace unfolding {
struct UnfoldOptions;
class idd_guard_representation;
class gecode_guard_representation;
}  // namespace unfolding
}  // namespace zelkmc

template <class Rep>
class KR_AbstractNetUnfolder {
 public:
  // Builds the coloured net and unfolds it. The flags are the library unfolder's: marking
  // counts and arc weights evaluated to numbers. False (logged) without a graph, when the
  // builder fails (" while building colored net!") or the library throws (its text). The run
  // is refused past the holder's bound on instances (KR_DS_ColPN_Unfolding::InstanceBound),
  // up front where the colour sets prove it.
  bool operator()(KR_DS_Graph* p_pcGraph, bool p_bMarkingFlag, bool p_bWeightFlag);
  // Numbers the unfolded net of the last successful run into the holder's tables by position,
  // whose records are made from them when first read; false without one. A holder whose
  // settings name no library engine gets the records and numbers them itself. Every place
  // record holds its marking in each marking set of the graph, and the instances no arc reaches
  // are records too, marked isolated, with or without tokens, as the built-in engine keeps
  // every colour of a place. A colour of two components or more is written as a tuple,
  // "(1,a)", as the built-in engine writes it. Names without a coloured place or transition
  // before them are logged and left out.
  bool FillInResults(KR_DS_ColPN_Unfolding* p_pcUnfolding);
  // Asked while the library unfolds and while the results are filled in, every few thousand
  // units of work; false stops the run, which then fails (Aborted). Empty for never.
  void SetGoOn(std::function<bool()> p_fGoOn) { m_fGoOn = std::move(p_fGoOn); }
  bool Aborted() const { return m_bAborted; }
  // The log's counts of the unfolded net ("unfolding complete") are written as FillInResults
  // walks its transitions, instead of by a walk of their own after the unfolding.
  void CountWhenFilled() { m_bCountWhenFilled = true; }
  // A net with string colours is refused (GetStringRefusal says where): the library names their
  // instances without the quotes the holder's own engines keep ("V_x" for "V__x_"), so its net
  // would not be the one they give.
  void RefuseStrings() { m_bRefuseStrings = true; }

  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  std::shared_ptr<zelkmc::andl::Net> GetColoredNet() const { return m_pcColoredNet; }
  std::shared_ptr<zelkmc::andl::Net> GetUnfoldedNet() const { return m_pcUnfoldedNet; }
  // Whether the last run was stopped by the bound on records, and the library's text then.
  bool BeyondBound() const { return !m_sBoundRefusal.empty(); }
  const std::string& GetBoundRefusal() const { return m_sBoundRefusal; }
  // The library's text when the last run was refused because instances of two coloured nodes
  // would be named alike; empty otherwise.
  const std::string& GetNameClash() const { return m_sNameClash; }
  // The text of the last run's refusal of a net the library reads otherwise than the built-in
  // engines (string colours with RefuseStrings, a name both a variable and an enumeration's
  // value) or that no engine unfolds (an arc's variable of another kind than its place's set,
  // an output of a colour outside it); empty when there was none.
  const std::string& GetStringRefusal() const { return m_sStringRefusal; }
  // The place instances of the last run that no arc reaches and that hold tokens in the marking
  // set in use, as places of the result would be written; the unfolded net leaves them out.
  const std::list<std::shared_ptr<zelkmc::andl::Place>>& GetMarkedIsolated() const { return m_lMarkedIsolated; }

 private:
  KR_DS_Graph* m_pcGraph = nullptr;
  std::shared_ptr<zelkmc::andl::Net> m_pcColoredNet;
  std::shared_ptr<zelkmc::andl::Net> m_pcUnfoldedNet;
  std::string m_sBoundRefusal;
  std::string m_sNameClash;
  std::string m_sStringRefusal;
  std::function<bool()> m_fGoOn;
  bool m_bAborted = false;
  bool m_bCountWhenFilled = false;
  bool m_bRefuseStrings = false;
  std::string m_sTime;  // the library's time for the last unfolding, as its timer writes it
  // The isolated instances of the last run, marked or not (in any marking set), and by place
  // of the result and of that list its colour as a tuple where it is one (else empty).
  std::list<std::shared_ptr<zelkmc::andl::Place>> m_lIsolated;
  std::list<std::shared_ptr<zelkmc::andl::Place>> m_lMarkedIsolated;
  std::vector<std::string> m_vsColours, m_vsIsolatedColours;
  // With more than one marking set: instance name to marking text, one table per set.
  std::vector<std::unordered_map<std::string, std::string>> m_vmSetMarkings;

  // Fills m_vmSetMarkings from the places unfolded once per marking set, and adds the instances
  // marked in some set alone to m_lIsolated; false (logged) when a set cannot be unfolded.
  // Numbers the unfolded net straight into the holder's tables by position, keeping what its
  // records need besides; false (reported) as the holder's numbering fails, or when stopped.
  bool FillStraight(KR_DS_UnfoldedNet& p_rcNet);
  void LogCounts(size_t p_nTransitions, size_t p_nArcs) const;
  bool SetMarkings(KR_DS_Graph* p_pcGraph, bool p_bMarkingFlag, const zelkmc::unfolding::UnfoldOptions& p_cOptions);
};

extern template class KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation>;
extern template class KR_AbstractNetUnfolder<zelkmc::unfolding::gecode_guard_representation>;

// The holder's engine of that representation: unfolds the holder's graph with both flags set
// and fills the holder; false when either step fails. A run stopped by the bound is shown to
// the user with the way to raise it.
template <class Rep>
bool KR_RunLibraryUnfolding(KR_DS_ColPN_Unfolding& p_rcHolder);
