// What the tests of long exports share: a record of what an export told the progress of its
// context, the progress that stops it at a chosen report, the writes stopped at each stage, and
// a watch on the progress window of File/Export that presses its Cancel.
#pragma once
#include <wx/eventfilter.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

// The reports an export gave the progress, in order.
class KR_Error;
struct KR_ExportContext;

class ProgressLog {
 public:
  struct Report {
    double m_dDone;
    std::string m_sWhat;
  };
  // The progress that keeps every report and never asks to stop.
  std::function<bool(double, const wxString&)> Keeper();
  // The stages in the order they were told; checks that the share done grows from 0 and stays
  // below 1.
  std::vector<std::string> Stages() const;
  // How many reports the stage gave.
  size_t CountOf(const std::string& p_sStage) const;
  // The reports a stop is tried at: the first of each stage, then the one halfway.
  std::vector<size_t> Stops() const;

  std::vector<Report> m_vReports;
};

// The progress that asks to stop at the report of that number (counted from 0), counting every
// report it is given in *p_pnCalls.
std::function<bool(double, const wxString&)> StopAt(size_t p_nReport, size_t* p_pnCalls);

// Writes once per stop of the reports (ProgressLog::Stops) with the context's progress asking to
// stop there, the last write into the fresh file and the others into the file: each must give
// false, cancelled and without an error, after the reports up to its stop, logging the line of
// the stop once and no failure. p_fLeft then looks at what the write left.
void ExpectEachStopCancels(const ProgressLog& p_rReports, KR_ExportContext& p_rContext,
                           const std::function<bool(const std::string&)>& p_fWrite, const KR_Error& p_rState,
                           const std::string& p_sStopped, const std::string& p_sFile, const std::string& p_sFresh,
                           const std::function<void()>& p_fLeft);

// Watches the progress window of an export: keeps each text it shows and, once it shows the
// stage named (none: never), presses its Cancel button as the user does.
class ProgressWatch : public wxEventFilter {
 public:
  explicit ProgressWatch(std::string p_sCancelAt);
  ~ProgressWatch() override;
  int FilterEvent(wxEvent& p_rEvent) override;

  std::vector<std::string> m_vTexts;
  bool m_bPressed = false;

 private:
  std::string m_sCancelAt;
};
