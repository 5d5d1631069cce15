// The PDF run of a report: the outside LaTeX compiler started on the report's main file in the
// folder it lies in (the report's files written aside), its output collected in the folder
// "AUX" there, and the PDF moved beside the main file. The compiler never gets a shell escape, reads and writes only below its working
// folder, reads nothing from the terminal and is stopped after a time limit.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class KR_ReportPdfRun {
 public:
  // The compiler of that name found on the search path, else the bare name.
  static wxString DefaultCompiler(bool p_bLatexmk);
  // The argument lists of the runs, the program first: three pdflatex runs, or one latexmk run
  // whose pdflatex is the one in the folder of p_sCompiler.
  static std::vector<wxArrayString> Arguments(const wxString& p_sCompiler, bool p_bLatexmk,
                                              const wxString& p_sJobFile);
  // The seconds one run may take before it is stopped.
  static void SetTimeLimit(int p_nSeconds);
  static int GetTimeLimit();

  // Runs the compiler in the folder (absolute, with a trailing "/") on the main file that lies
  // there. False, with the reason and the path of the compiler's log in the error text, when the
  // compiler could not start, ended with an error or made no PDF; the folder's PDF of that name
  // is then left as it was.
  bool Run(const wxString& p_sFolder, const wxString& p_sMainFile, const wxString& p_sCompiler,
           bool p_bLatexmk);
  const wxString& GetError() const { return m_sError; }
  // The PDF beside the main file after a successful run.
  const wxString& GetPdfPath() const { return m_sPdf; }

 private:
  // Runs one argument list; false with the error text set.
  bool RunOne(const wxArrayString& p_asArgs, const wxString& p_sFolder, const wxString& p_sLog);

  wxString m_sError;
  wxString m_sPdf;
};
