// How far a long export has come, told to the progress its context gives (the export dialog
// shows it in a window with Cancel). An export goes through stages, each with its text and its
// share of the whole, and counts the steps of the stage under way; about once per hundredth of a
// stage the share done is told. Once the progress asks to stop, the owner is marked cancelled
// (the user's decision, no failure), the log says so once, and every later call answers false:
// the writer stops and writes nothing, so that the file it was to replace stays as it was.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <vector>

class KR_Error;
struct KR_ExportContext;

class KR_ExportProgress {
 public:
  struct Stage {
    const wxChar* m_pchText;
    double m_dFrom;   // the share done when the stage begins
    double m_dShare;  // its own share of the whole
  };

  // The context and the owner are borrowed: the routine's own members, read at every report
  // (a routine gets its context anew for each write). p_sStopped is the log line of a stop.
  KR_ExportProgress(const KR_ExportContext& p_rContext, KR_Error& p_rOwner, std::vector<Stage> p_vStages,
                    wxString p_sStopped);

  // A new export: nothing stopped yet.
  void Reset();
  // Begins the stage (its index among the stages) of the number of steps given; the stages
  // before it count as done. False once the user asked to stop, as Step.
  bool Begin(size_t p_nStage, size_t p_nSteps);
  // The stage's number of steps, where it is known only once the stage has begun.
  void SetSteps(size_t p_nSteps) { m_nSteps = p_nSteps; }
  // One step of the stage done. False once the user asked to stop.
  bool Step();
  // Whether the user asked to stop this export.
  bool Stopped() const { return m_bStopped; }

 private:
  // Tells the share done; false (the export cancelled) once the progress asks to stop.
  bool Report(double p_dDone);

  const KR_ExportContext& m_rContext;
  KR_Error& m_rOwner;
  std::vector<Stage> m_vStages;
  wxString m_sStopped;
  size_t m_nStage = 0;
  size_t m_nSteps = 0;
  size_t m_nDone = 0;
  size_t m_nNextReport = 0;
  bool m_bStopped = false;
};
