// Builds, for every continuous place of a net, the right-hand side of its differential
// equation as text: the rates of the transitions that fill the place minus those that empty
// it, weighted with the arcs' multiplicities; read, equal and inhibitor arcs add their
// conditions as factors to their transition's rate. Failures leave a pointer-check text in
// the error state and make Initialize false.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kr_core/KR_Error.h"
#include "kr_ds/formulas/KR_DS_RateReader.h"

class KR_DS_Attribute;
class KR_DS_ContinuousPlaceFormula;
class KR_DS_Edge;
class KR_DS_RateWriter;
class KR_DS_Graph;
class KR_DS_Node;

enum ConnectionType {
  KR_DS_CONNECTION_STANDARD = 1,
  KR_DS_CONNECTION_READ = 2,
  KR_DS_CONNECTION_EQUAL = 3,
  KR_DS_CONNECTION_INHIBITOR = 4,
  KR_DS_CONNECTION_MODIFIER = 5,
  KR_DS_CONNECTION_OTHER = 6
};

// One arc between a place and a transition.
struct PlaceTransitions {
  long m_nTransition;
  ConnectionType m_eType;
  wxString m_sWeight;  // the "Multiplicity" text as written
};

namespace kr_formula {

// Whether a rate text, as the simulator is given it, stays at or above 0 by its form, with the
// places and the parameters of at least 0 taken as never negative (the constants under the
// value sets chosen now). A rate that is not reversible and may fall below 0 is held at 0 by
// the simulator, and its equations write it "max(0,(rate))"; every other rate flows as it is.
class RateSigns {
 public:
  // The places: those named, else the graph's discrete and continuous places.
  explicit RateSigns(KR_DS_Graph* p_pcGraph, const std::vector<wxString>* p_pvsPlaces = nullptr);
  bool NeverNegative(const wxString& p_sRate) const;

 private:
  std::map<std::string, double> m_mParameters;
  std::set<std::string> m_setPlaces;
};

}  // namespace kr_formula

class KR_DS_PlaceODE : public KR_Error {
 public:
  // The graph is borrowed.
  explicit KR_DS_PlaceODE(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}
  virtual ~KR_DS_PlaceODE() = default;

  virtual bool LoadPlaces();
  virtual bool LoadPlacesOfType(const wxString& p_sClass);
  virtual bool LoadTransitions();
  virtual bool LoadConnections();
  virtual bool FillInPreConnection(KR_DS_Node* p_pcPlaceNode);
  virtual bool FillInPostConnection(KR_DS_Node* p_pcPlaceNode);
  virtual ConnectionType GetConnectionType(KR_DS_Edge* p_pcEdge);
  // The "ID" text read as an unsigned decimal; -1 without one.
  virtual long GetNodeID(KR_DS_Node* p_pcNode);
  virtual KR_DS_Attribute* GetEdgeAttribute(KR_DS_Edge* p_pcEdge);
  virtual bool AddExtendedArcsEffects();
  // "Read(w,P)", "Equal(w,P)" or "Inhibit(w,P)" for post-connection k of place p, else empty.
  virtual wxString ConstructExtendedFunction(const uint64_t& p_nConnection, const uint64_t& p_nPlace);
  virtual bool IsExtendedArc(const ConnectionType& p_eType);
  // The names a program text gives the places and constants, by their own names, for the
  // right-hand sides built after it (borrowed; null keeps the own names).
  void SetPrintedNames(const std::map<wxString, wxString>* p_pmNames) { m_pmPrinted = p_pmNames; }
  // The writer of the rates in the right-hand sides built after it: each rate read as the
  // simulator reads it and written in the writer's language (borrowed; null writes them as the
  // continuous formula prints them). A rate the writer cannot write makes Initialize false,
  // with the reason.
  void SetRateWriter(const KR_DS_RateWriter* p_pcWriter) { m_pcWriter = p_pcWriter; }
  // Asked before each transition's rate is read (the rates take the most of Initialize); an
  // answer of false stops Initialize there, which then answers false with no error set.
  void SetStep(std::function<bool()> p_fStep) { m_fStep = std::move(p_fStep); }
  // Whether the step asked the last Initialize to stop.
  bool Stopped() const { return m_bStopped; }
  // Loads places, transitions with their expanded rates, and arcs; false at the first failure.
  virtual bool Initialize();
  // The equation text of the place at the index; empty (with an error) for an index out of range.
  virtual wxString ConstructODE(const long& p_nPlace);
  // The same right-hand side as one tree of the rates read for writing, for a writer that lays
  // out the whole formula (a writer must have been given before Initialize): the weighted terms
  // of the transitions that fill the place, minus those of the ones that empty it, each a rate
  // held at 0 as max(0, rate) and multiplied by its read, equal and inhibitor arcs' conditions,
  // the comparisons P >= w, P = w and P < w; 0 without a term. False, with the reason,
  // for an index out of range or a weight that does not read.
  bool RightSideTree(long p_nPlace, KR_DS_RateNode* p_pcTree, wxString* p_psReason);
  // The rate of the transition as read for the writer by the last Initialize; null without one.
  const KR_DS_RateNode* RateTreeOf(KR_DS_Node* p_pcTransition);
  // A text of numbers, constants and places (an arc's weight) read as the simulator reads it.
  // False, with the reason, for one it does not read.
  bool ValueTree(const wxString& p_sText, KR_DS_RateNode* p_pcTree, wxString* p_psReason);

  uint64_t GetPlaceCount() const { return m_nPlaceCount; }

  // A transition's rate as its equation terms write it: "max(0,(rate))" when it is held at 0,
  // else "(rate)".
  static wxString RateTerm(const wxString& p_sRate, bool p_bHeld);

 protected:
  // Shared by both directions: the edges of the place, their neighbours and the list to fill.
  bool FillInConnections(KR_DS_Node* p_pcPlaceNode, bool p_bPre);
  // The rate text of the transition as the right-hand sides write it: by the writer, or by
  // the formula given where there is none; false, with the error set, for one that cannot be
  // written.
  // With the writer, the tree read is kept in p_pcTree.
  bool RateOf(KR_DS_Node* p_pcTransition, const wxString& p_sText, KR_DS_ContinuousPlaceFormula* p_pcFormula,
              wxString* p_psRate, KR_DS_RateNode* p_pcTree);
  // The reader of the rates for the writer: the net's constants, then its places.
  KR_DS_RateReader Reader() const;

  uint64_t m_nPlaceCount = 0;
  uint64_t m_nTransitionCount = 0;
  KR_DS_Graph* m_pcGraph;
  std::vector<uint32_t> m_anTransitionFlags;
  std::vector<wxString> m_asTransitionRates;
  // Per transition, with a writer: its rate as read, whether it is held at 0, and its
  // conditions (read, equal and inhibitor arcs as the place's index and the arc's in its
  // post-connections).
  std::vector<KR_DS_RateNode> m_vRateTrees;
  std::vector<bool> m_vbHeld;
  std::vector<std::vector<std::pair<uint64_t, uint64_t>>> m_vConditions;
  std::vector<KR_DS_Node*> m_apcTransitions;
  // The weights read so far, by their text.
  std::map<wxString, KR_DS_RateNode> m_mValueTrees;
  std::vector<std::vector<PlaceTransitions>> m_aPreConnections;
  std::vector<std::vector<PlaceTransitions>> m_aPostConnections;
  std::map<long, long> m_mTransitionId2Index;
  std::map<long, long> m_mPlaceId2Index;
  std::vector<KR_DS_Node*> m_apcPlaces;
  std::vector<wxString> m_asPlaceNames;
  const std::map<wxString, wxString>* m_pmPrinted = nullptr;
  const KR_DS_RateWriter* m_pcWriter = nullptr;
  // The names the rates read, for the writer: the constants', then the places'.
  std::set<std::string> m_setValueNames;
  std::set<std::string> m_setPlaceNames;
  std::function<bool()> m_fStep;
  bool m_bStopped = false;
};
