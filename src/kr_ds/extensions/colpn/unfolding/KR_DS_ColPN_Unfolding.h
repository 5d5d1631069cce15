// The unfolding of a coloured net into a flat one, kept for as long as its creator needs it:
// the seven maps of unfolded places and transitions that an engine fills, the numbering of
// their instances into the positions the simulators, animations, exports and formulas read,
// and the current markings and rate functions by position. It also serves the coloured syntax
// check with the instance names of every coloured place and the expansion of the place sums
// of rate functions, without running an unfolding.
#pragma once
#include <wx/stopwatch.h>
#include <wx/string.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

#include "kr_core/KR_Error.h"

class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_ColPN_Unfolding;
class KR_DS_ColPN_UnfoldingEngine;
class KR_CPN_ColorSetClass;
class KR_CPN_ValueAssign;

// One way of filling the holder's seven maps: reading a saved unfolding, the library unfolder
// over either guard representation, or the built-in engine. False ends the run; the engine has
// reported why.
typedef std::function<bool(KR_DS_ColPN_Unfolding&)> KR_CPN_UnfoldingEngine;
// The places where an engine plugs in. Load reads m_sLoadFileName, Write writes
// m_sWriteFileName; Transitions unfolds the transitions for the built-in engine once its
// places are unfolded.
enum class KR_CPN_UnfoldingEngineKind { Load, Write, IDD, Gecode, Transitions };

// What the unfolding dialog sets before a run: where a saved unfolding is read from or
// written to, and which engine runs on how many threads.
struct KR_DS_UnfoldingSettings {
  wxString m_sLoadFileName;
  wxString m_sWriteFileName;
  wxString m_sUnfoldingMode;  // "Unfold" or "Load"
  bool m_bWriteToFile = false;
  bool m_bIDDEngine = false;
  bool m_bGecodeEngine = false;
  bool m_bCSPEngine = false;
  uint64_t m_nThreadCount = 0;
};

class KR_DS_ColPN_Unfolding : public KR_Error {
 public:
  // The unfolded net of the last run, as its readers take it: the instances, their positions,
  // markings, rate functions and arcs. Only the engines that fill it (a saved unfolding read,
  // the library unfolder, the built-in engine's workers) and a caller building one by hand edit
  // it.
  const KR_DS_UnfoldedNet& GetUnfolded() const { return m_cUnfolded; }
  // Editing takes the records as maps: after a straight numbering they are made first, and the
  // next numbering numbers them again.
  KR_DS_UnfoldedNet& EditUnfolded() {
    if (m_cUnfolded.NumberedStraight()) {
      m_cUnfolded.MakeRecords();
      m_cUnfolded.SetNumberedStraight(false);
    }
    return m_cUnfolded;
  }

  // The settings of the next run. The unfolding dialog sets them, as does a caller that runs
  // the holder without the dialog; a run reads them.
  const KR_DS_UnfoldingSettings& GetSettings() const { return m_cSettings; }
  KR_DS_UnfoldingSettings& EditSettings() { return m_cSettings; }
  void SetSettings(const KR_DS_UnfoldingSettings& p_rcSettings) { EditSettings() = p_rcSettings; }

  KR_DS_ColPN_Unfolding();
  virtual ~KR_DS_ColPN_Unfolding();
  KR_DS_ColPN_Unfolding(const KR_DS_ColPN_Unfolding&) = delete;
  KR_DS_ColPN_Unfolding& operator=(const KR_DS_ColPN_Unfolding&) = delete;

  // The net the single operations read; the current document's while none is set.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_cUnfolded.m_pcGraph = p_pcGraph; }
  KR_DS_Graph* GetGraph() const { return m_cUnfolded.GetGraph(); }
  // The net class of the graph given, or of the current document when none is given, read
  // once a run starts (or by UseGraph); the getters of the current values decide by it.
  void UseGraph();

  // Places of "Place", then of "Place, Continuous": one record per colour of a place's initial
  // marking, marked isolated until an arc reaches it. False (with the reason reported) for a
  // place without colour set, an unknown set, a bad marking, or two places whose instances
  // would share a name.
  bool UnfoldPlaces();
  // Binds the holder to its net (UseGraph) and loads the declarations.
  bool Initialize();
  bool UnfoldPlaceNodeClass(const wxString& p_sNodeClassName);

  // Loads the declarations and fills the record's m_mPlaceInstances: for every place of
  // "Place", then of "Place, Continuous", its name to the names of its instances (name, "_",
  // each colour of its set cleaned by ModifyName), in the colour set's order. False when the
  // declarations do not load, or a place lacks "Colorset" or names an unknown set (the error
  // text says which).
  bool UnfoldPlacesForMarkingDependent();
  // Installs the engine of a kind for every holder; returns the one it replaces. An empty
  // engine leaves the kind without one: a run that needs it fails with a message.
  static KR_CPN_UnfoldingEngine InstallEngine(KR_CPN_UnfoldingEngineKind p_eKind, KR_CPN_UnfoldingEngine p_fEngine);
  // The whole run behind the modal unfolding dialog; after a successful run the statistics
  // are logged, else "Error while unfolding." is. The result of the run. A dialog the user
  // closed (or a run the user aborted) leaves the holder cancelled (IsCancelled), and the
  // user's command that asked for it tells no failure.
  bool Unfolding();
  // Unfolding() for a caller that reports through its error: cancelled when the user closed the
  // dialog, else given the refusal text when the unfolding failed.
  bool UnfoldingFor(KR_Error& p_rCaller, const wxString& p_sRefusal = wxString());
  // One run with the settings: the engine the settings choose (a saved unfolding, the library
  // unfolder over either guard representation, or the built-in engine after the coloured
  // syntax check and the place unfolding), then the numbering (ProcessResult), then the
  // optional writing of the unfolding, whose failure is reported without failing the run.
  bool Start();
  // Logs the run time and the size of the flat net.
  void ReportUnfoldingStatistics();
  // The size of the flat net as the report writes it.
  wxString FlatNetSizeText() const;

  static void ModifyName(wxString& p_sName) { KR_DS_UnfoldedNet::ModifyName(p_sName); }
  // Expands every "#(P)" of a rate function: with p_bKeepColoredName to the bare P (the check's
  // form), otherwise to "(P_c1+P_c2+...)" over the colours of P's set, each cleaned by
  // ModifyName as the unfolded place names are. P must be a key of the map (pre-place name to
  // colour-set name). True and unchanged without "#". False (logged) for a "#" with exactly one
  // character after it, a missing or unknown parameter or an unknown colour set; the text is
  // then left as it was.
  static bool SumPlaceInstances(const std::map<wxString, wxString>* p_pmPlaceColorSets, wxString& p_sText,
                         KR_CPN_ColorSetClass* p_pcDeclarations, bool p_bKeepColoredName);

  // Groups the digits of a number text by threes with "," (a sign stays in front).
  static wxString FormatByComma(const wxString& p_sDigits);

  // The progress of the built-in engine's run while it waits for its workers: the part of the
  // first chunk done, in percent.
  int Progress() const { return m_nProgress.load(); }
  // Ends a run of the built-in engine: every worker stops before its next transition and the
  // run fails. Any thread may call it.
  void Abort() { m_bAbort.store(true); }
  bool Aborted() const {
    if (s_bCountWork.load(std::memory_order_relaxed)) Looked();
    return m_bAbort.load();
  }
  // Every loop of a run over colours, instances, bindings or records, in every engine and in
  // the writing of the results, looks at Abort after at most kLookEvery units of the work done
  // on its thread since the last look.
  static constexpr uint64_t kLookEvery = 4096;
  // A thread's count of its work since its last look at Abort, which every loop of a run on
  // that thread adds to (ThreadPace), so that no loop's remainder goes unlooked at.
  class Pace {
   public:
    // Counts the units; true when a look is due.
    bool Due(uint64_t p_nUnits = 1) {
      CountWork(p_nUnits);
      m_nSince += p_nUnits;
      if (m_nSince < kLookEvery) return false;
      m_nSince = 0;
      return true;
    }

   private:
    uint64_t m_nSince = 0;
  };
  static Pace& ThreadPace();
  // Units of work done by a loop that looks at Abort by other means.
  static void CountWork(uint64_t p_nUnits) {
    if (s_bCountWork.load(std::memory_order_relaxed)) s_nWork.fetch_add(p_nUnits, std::memory_order_relaxed);
  }
  // For tests: while a probe is set, the work of every run is counted and the probe is called
  // at every look at Abort, on the thread that looks, with the work counted so far. Set only
  // while no run is going; returns the probe it replaces.
  typedef std::function<void(uint64_t)> LookProbe;
  static LookProbe SetLookProbe(LookProbe p_fProbe);
  // Asked every few thousand colours while the places are unfolded, on the thread that runs
  // Start: lets the dialog refresh (and so take the user's clicks) about ten times a second;
  // false once the run is aborted.
  bool PlacesGoOn();
  // Logs the legal bindings of one coloured transition of the graph (the guard page's list).
  void ComputeBindings(KR_DS_Node* p_pcTransition);

  // Numbers the instances of the seven maps: continuous place instances first, then discrete
  // ones, then the transition instances by class (stochastic, continuous, immediate,
  // deterministic, scheduled). False (reported) when two instances would share an unfolded
  // name or an arc reaches a place instance without a position. After an engine that numbered
  // its result straight in that order (the record's NumberedStraight), there is nothing left
  // to do.
  virtual bool ProcessResult();

  // Copies every instance of the source into the destination, replacing a record of one key.
  static void GetTransInstances(const KR_CPN_TransInstanceMap& p_mSource, KR_CPN_TransInstanceMap& p_mDest);

  // The bound of the preferences on the size of an unfolding, read by every engine at the
  // start of its run: the most instances a run may make. The built-in engine refuses a net that
  // surely makes more (one instance per colour of every place, every binding of a transition
  // without a guard) before its places are unfolded, and a transition whose variables have more
  // than BindingBound() combinations of colours, each of which is tried against its guard; the
  // library engines refuse up front what the colour sets prove too large and stop past the
  // bound's instances, or past kArcsPerInstance arcs for each.
  static double InstanceBound();
  static constexpr double kBindingsPerInstance = 5;
  static double BindingBound() { return kBindingsPerInstance * InstanceBound(); }
  static constexpr size_t kArcsPerInstance = 4;
  // The sentence that follows every refusal for the bound's sake.
  static wxString BoundHint();
  // A refusal for the bound's sake as every engine words it (zelkmc::unfolding::tooLargeText),
  // capitalised, with its full stop; BoundRefusal adds the hint.
  static wxString TooLarge(const std::string& p_sText);
  static wxString BoundRefusal(const std::string& p_sText) { return TooLarge(p_sText) + wxT(" ") + BoundHint(); }

  // True from the start of a run until it ends or is asked to end (Abort).
  bool Running() const { return m_bUnfolding && !Aborted(); }
  // Set by the dialog while the user pauses a run; the workers wait before their next transition.
  // A run starts and ends unpaused.
  void Pause(bool p_bPause) { m_bPause.store(p_bPause); }
  bool Paused() const { return m_bPause.load(); }
  // Called on the GUI thread at the start and end of a run and, while the built-in engine's
  // workers run, about ten times a second: the unfolding dialog shows the progress and the run
  // time there and handles the user's clicks (Pause, Abort) meanwhile. Empty for none.
  void SetRefresh(std::function<void()> p_fRefresh) { m_fRefresh = std::move(p_fRefresh); }
  const std::function<void()>& GetRefresh() const { return m_fRefresh; }
  // A worker's arc whose difference took more of a colour than there was: the warning is
  // logged once per arc and run (safe from any thread).
  void NoteShortDifference(const KR_DS_Edge* p_pcArc, const wxString& p_sWarning);
  // The run time so far, without the pauses after the workers.
  long ElapsedMilliseconds() const { return long(m_cUnfoldingStopWatch.TimeInMicro().GetValue() / 1000); }
 protected:
  KR_CPN_ColorSetClass& Declarations() { return *m_pcColorSetClass; }
  // Empties every table by position, as before a numbering.
  void ForgetPositions() {
    ClearPlaces();
    ClearTranss();
  }
  // The net class of the graph, read once a run starts (UseGraph).
  wxString m_sNetClassName;
  // The unfolded net the runs leave behind, and the settings of the next run.
  KR_DS_UnfoldedNet m_cUnfolded;
  KR_DS_UnfoldingSettings m_cSettings;

 private:
  // The built-in engine fills the transition maps and shows its progress through the holder.
  friend class KR_DS_ColPN_UnfoldingEngine;

  // Empties every position table and zeroes the arc counts.
  void ClearPlaces();
  void ClearTranss();
  // The transition instances and their input and output arcs of the maps visited, and what
  // else only the holder's own sources read (KR_DS_ColPN_UnfoldingInternals.h).
  struct RecordCounts;
  struct Internals;
  // Clears the isolated mark of every place instance that an arc of the map reaches; counts
  // the map's instances and arcs into p_rCounts.
  void FindIsolatedPlaces(const KR_CPN_UnfoldedTransitions& p_mmTransitions, RecordCounts& p_rCounts);
  // Places in name order, instances in natural order of their colours.
  bool AssignPlacePositions(const KR_CPN_UnfoldedPlaces& p_mmPlaces);
  // Places in name order, instances in the order of the colours of their colour set.
  bool AssignPlacePositionsNew(const KR_CPN_UnfoldedPlaces& p_mmPlaces);
  bool AssignTransPositions(const KR_CPN_UnfoldedTransitions& p_mmTransitions);
  bool SetContInputArcDeltaVector(long p_nTransPos, const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs);
  bool SetContOutputArcDeltaVector(long p_nTransPos, const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs);
  // Numbers one place instance; false when its unfolded name is taken.
  bool AssignPlaceInstance(const wxString& p_sPlace, const wxString& p_sColor, const KR_CPN_UnfoldedPlaceInfo& p_rcInfo);
  // Numbers the instances of one coloured place that are not isolated, in the order given.
  typedef const KR_CPN_PlaceInstanceMap::value_type* PlaceInstance;
  bool AssignPlaceColors(const wxString& p_sPlace, const std::vector<PlaceInstance>& p_vInstances,
                         const wxString& p_sColorSet);
  // The place position of an arc's instance and its unfolded name; null (reported) when it has
  // none.
  const wxString* ArcPlace(const KR_CPN_UnfoldedArcInfo& p_rcArc, long& p_rnPos);

  // The engine of the kind; false with a message when none is installed or it fails.
  bool RunEngine(KR_CPN_UnfoldingEngineKind p_eKind, const wxString& p_sFailure);
  // After a saved unfolding is read: the colour sets of its places from the records, and the
  // declarations of the net for the order of their colours where they load.
  void AdoptLoadedPlaces();

  // The probe's call at a look (SetLookProbe).
  static void Looked();
  static std::atomic<bool> s_bCountWork;
  static std::atomic<uint64_t> s_nWork;

  wxStopWatch m_cUnfoldingStopWatch;
  std::atomic<bool> m_bAbort{false};
  std::chrono::steady_clock::time_point m_tLastRefresh;
  std::atomic<int> m_nProgress{0};
  // While the numbering runs: the coloured place of each position (the key of its map).
  std::vector<const wxString*> m_vPlaceOwners;
  struct ArcPlaceCache;
  ArcPlaceCache* m_pcArcPlaces = nullptr;  // while the numbering runs
  std::unique_ptr<KR_CPN_ColorSetClass> m_pcColorSetClass;
  std::unique_ptr<KR_CPN_ValueAssign> m_pcValueAssign;

  bool m_bUnfolding = false;
  std::atomic<bool> m_bPause{false};
  std::unique_ptr<Internals> m_pcInternals;
  std::function<void()> m_fRefresh;
};
