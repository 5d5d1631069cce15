// The report's PDF run with a stand-in compiler, a script that records its arguments, its
// working folder, its environment and whether anything came on its input, and then writes or
// omits AUX/<job>.pdf and ends with the exit code the test chose.
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <wx/checkbox.h>
#include <wx/filepicker.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "ReportFixture.h"
#include "TestPaths.h"
#include "export/KR_DLG_ExportProperties.h"
#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportPdfRun.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

class ReportPdfRun : public ReportTest {
 protected:
  // The stand-in compiler: it makes the PDF when asked and exits with the code; it can also
  // take longer than the time limit.
  std::string FakeCompiler(bool p_bMakesPdf, int p_nExit, int p_nSleep = 0, bool p_bLog = false) {
    const std::string l_sPath = m_cDir.file("bin/fakelatex");
    if (!wxDirExists(wxString::FromUTF8(m_cDir.file("bin")))) wxMkdir(wxString::FromUTF8(m_cDir.file("bin")));
    m_sRecord = m_cDir.file("record.txt");
    std::string l_sScript =
        "#!/bin/sh\n"
        "{ printf 'cwd=%s\\n' \"$(pwd -P)\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done;\n"
        "  printf 'env=%s,%s\\n' \"$openin_any\" \"$openout_any\";\n"
        "  if read -r line; then echo 'stdin=data'; else echo 'stdin=none'; fi; } >> '" + m_sRecord + "'\n";
    if (p_nSleep) l_sScript += "sleep " + std::to_string(p_nSleep) + "\n";
    l_sScript += "for last in \"$@\"; do :; done\n";
    if (p_bMakesPdf) l_sScript += "mkdir -p AUX && printf '%%PDF-1.4 fake' > \"AUX/${last%.*}.pdf\"\n";
    if (p_bLog) l_sScript += "mkdir -p AUX && printf 'a log of the run' > \"AUX/${last%.*}.log\"\n";
    l_sScript += "exit " + std::to_string(p_nExit) + "\n";
    korvel_test::WriteFile(l_sPath, l_sScript);
    ::chmod(l_sPath.c_str(), 0755);
    return l_sPath;
  }
  // The dialog's part of an export through the menu: the PDF ticked (as it is by default), made
  // by that compiler.
  static std::function<void(KR_DLG_ExportProperties*, KR_ExportReport*)> WithCompiler(const std::string& p_sCompiler) {
    return [p_sCompiler](KR_DLG_ExportProperties*, KR_ExportReport* p_pcReport) {
      EXPECT_TRUE(p_pcReport->m_pcGeneratePdfCheckBox->GetValue());
      p_pcReport->m_pcCompilerPathPicker->SetPath(wxString::FromUTF8(p_sCompiler));
    };
  }
  // The example net opened, the report routine the export offers for it, and the empty folder
  // "report/" of the test's folder for its report.
  void OpenForReport(KR_MDI_Doc** p_ppcDoc, KR_ExportReport** p_ppcReport) {
    *p_ppcDoc = OpenNet("refined_consumer.pn");
    ASSERT_NE(nullptr, *p_ppcDoc);
    *p_ppcReport = ReportRoutine(m_pcApp->GetExportManager(), *p_ppcDoc);
    ASSERT_NE(nullptr, *p_ppcReport);
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(m_cDir.file("report/"))));
  }
  // The messages of the boxes shown since the last look, one a line.
  static std::string ShownMessages() {
    std::string l_sShown;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_sShown += l_rShown.message + "\n";
    return l_sShown;
  }
  std::string Record() { return wxFileExists(wxString::FromUTF8(m_sRecord)) ? Read(m_sRecord) : std::string(); }
  // The report's folder as the system names it, without links.
  std::string RealFolder(const std::string& p_sFolder) {
    char* l_pch = ::realpath(p_sFolder.c_str(), nullptr);
    std::string l_s = l_pch ? l_pch : p_sFolder;
    std::free(l_pch);
    return l_s;
  }
  KR_ReportChoiceValues Choices(const std::string& p_sCompiler, bool p_bLatexmk) {
    KR_ReportChoiceValues l_c;
    l_c.m_sCompilerPath = wxString::FromUTF8(p_sCompiler);
    l_c.m_bLatexmk = p_bLatexmk;
    return l_c;
  }
  std::string m_sRecord;
};

// The compiler works on the report's files written aside, in a hidden folder beside the main
// file, and what it makes is put in place with them.
TEST_F(ReportPdfRun, PdflatexRunsThreeTimesOnTheFilesWrittenAsideAndThePdfGoesBesideTheMainFile) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sCompiler = FakeCompiler(true, 0);
  const std::string l_sFolder = m_cDir.file("out dir");
  ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
  const wxString l_sCwd = wxGetCwd();
  KR_ExportReport l_cReport;
  ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFolder + "/my report.tex"), Choices(l_sCompiler, false)))
      << l_cReport.GetLastError().utf8_string();
  EXPECT_EQ(l_sCwd, wxGetCwd());
  const std::string l_sRecord = Record();
  const std::string l_sAside = "cwd=" + RealFolder(l_sFolder) + "/.korvel-report-";
  ASSERT_EQ(0u, l_sRecord.rfind(l_sAside, 0)) << l_sRecord;
  const std::string l_sCwdLine = l_sRecord.substr(0, l_sRecord.find('\n') + 1);
  std::string l_sRun = l_sCwdLine + "[-no-shell-escape]\n[-interaction=nonstopmode]\n"
                       "[-output-directory=./AUX]\n[my report.tex]\nenv=p,p\nstdin=none\n";
  EXPECT_EQ(l_sRun + l_sRun + l_sRun, l_sRecord);
  // The folder written aside is gone.
  EXPECT_FALSE(wxDirExists(wxString::FromUTF8(l_sCwdLine.substr(4, l_sCwdLine.size() - 5))));
  EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sFolder + "/my report.pdf")));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFolder + "/AUX/my report.pdf")));
}

TEST_F(ReportPdfRun, LatexmkRunsOnceNonStopWithoutShellEscapeOrRcFiles) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sCompiler = FakeCompiler(true, 0);
  KR_ExportReport l_cReport;
  ASSERT_TRUE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("net.tex")), Choices(l_sCompiler, true)))
      << l_cReport.GetLastError().utf8_string();
  const std::string l_sRecord = Record();
  ASSERT_EQ(0u, l_sRecord.rfind("cwd=" + RealFolder(m_cDir.file("")) + "/.korvel-report-", 0)) << l_sRecord;
  EXPECT_EQ("\n[-norc]\n[-pdf]\n[-pdflatex='" + m_cDir.file("bin") +
                "/pdflatex' -no-shell-escape -interaction=nonstopmode -halt-on-error %O %S]\n[-no-shell-escape]\n"
                "[-interaction=nonstopmode]\n[-halt-on-error]\n[-jobname=net]\n[-output-directory=./AUX]\n[net.tex]\n"
                "env=p,p\nstdin=none\n",
            l_sRecord.substr(l_sRecord.find('\n')));
  EXPECT_TRUE(wxFileExists(wxString::FromUTF8(m_cDir.file("net.pdf"))));
}

struct FailureCase {
  const char* m_pchName;
  bool m_bMakesPdf;
  int m_nExit;
  int m_nSleep;
  const char* m_pchSays;
  bool m_bLog;
};

// A failed run is an error that names the compiler's log, kept outside the report's folder
// (a stand-in compiler leaves none), and writes nothing into the folder.
TEST_F(ReportPdfRun, AFailingOrMissingCompilerIsAnErrorNamingTheLog) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::vector<FailureCase> l_vCases = {
      {"exit code", true, 1, 0, "failed (exit code 1)", true},
      {"no PDF", false, 0, 0, "made no PDF file", false},
      {"too slow", true, 0, 30, "was stopped after 1 seconds", false},
      {"missing", false, 0, 0, "Cannot start the LaTeX compiler", false},
  };
  const int l_nLimit = KR_ReportPdfRun::GetTimeLimit();
  KR_ReportPdfRun::SetTimeLimit(1);
  int l_nRun = 0;
  for (const FailureCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    std::string l_sCompiler = FakeCompiler(l_rCase.m_bMakesPdf, l_rCase.m_nExit, l_rCase.m_nSleep, l_rCase.m_bLog);
    if (std::string(l_rCase.m_pchName) == "missing") l_sCompiler = m_cDir.file("bin/nothing-here");
    const std::string l_sFolder = m_cDir.file("f" + std::to_string(l_nRun++));
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
    KR_ExportReport l_cReport;
    EXPECT_FALSE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFolder + "/r.tex"), Choices(l_sCompiler, false)));
    const std::string l_sError = l_cReport.GetLastError().utf8_string();
    EXPECT_NE(std::string::npos, l_sError.find(l_rCase.m_pchSays)) << l_sError;
    if (l_rCase.m_bLog) {
      // "...; see its log <file>": a copy of the run's log, outside the report's folder.
      const size_t l_nAt = l_sError.find("see its log ");
      ASSERT_NE(std::string::npos, l_nAt) << l_sError;
      const std::string l_sLog = l_sError.substr(l_nAt + 12);
      EXPECT_EQ(std::string::npos, l_sLog.find(l_sFolder)) << l_sLog;
      EXPECT_EQ("a log of the run", korvel_test::ReadFile(l_sLog)) << l_sLog;
      wxRemoveFile(wxString::FromUTF8(l_sLog));
    } else if (std::string(l_rCase.m_pchName) != "missing") {
      EXPECT_NE(std::string::npos, l_sError.find("it left no log")) << l_sError;
    }
    wxArrayString l_asLeft;
    wxDir::GetAllFiles(wxString::FromUTF8(l_sFolder), &l_asLeft, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    EXPECT_TRUE(l_asLeft.empty()) << l_asLeft.size() << " files, the first " << (l_asLeft.empty() ? wxString() : l_asLeft[0]);
  }
  KR_ReportPdfRun::SetTimeLimit(l_nLimit);
}

TEST(ReportPdfDefaults, TheDefaultCompilersAreFoundOnTheSearchPath) {
  for (bool l_bLatexmk : {false, true}) {
    const wxString l_sName = l_bLatexmk ? wxT("latexmk") : wxT("pdflatex");
    const wxString l_sFound = KR_ReportPdfRun::DefaultCompiler(l_bLatexmk);
    EXPECT_TRUE(l_sFound.EndsWith(wxT("/") + l_sName) || l_sFound == l_sName) << l_sFound;
    if (l_sFound != l_sName) {
      EXPECT_TRUE(wxFileExists(l_sFound));
    }
  }
}

}  // namespace

// The files a report with its PDF would write: its main file, its own folder's files, its PDF
// and the LaTeX run's scratch files named after it in "AUX"; a second report in the same folder
// names none of them.
TEST_F(ReportPdfRun, TheFilesToReplaceAreTheReportsOwnWithItsPdfAndScratchFiles) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sCompiler = FakeCompiler(true, 0);
  const std::string l_sFolder = m_cDir.file("shared");
  ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
  KR_ExportReport l_cReport;
  for (bool l_bLatexmk : {false, true}) {
    SCOPED_TRACE(l_bLatexmk);
    std::set<std::string> l_setFiles;
    for (const wxString& l_sFile :
         l_cReport.FilesToWriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFolder + "/first.tex"), Choices(l_sCompiler, l_bLatexmk)))
      l_setFiles.insert(l_sFile.utf8_string());
    for (const char* l_pchFile : {"/first.tex", "/first.pdf", "/AUX/first.aux", "/AUX/first.log", "/AUX/first.toc",
                                  "/AUX/first.out", "/first-files/Basics.tex", "/first-files/TitlePage.tex"})
      EXPECT_EQ(1u, l_setFiles.count(l_sFolder + l_pchFile)) << l_pchFile;
    EXPECT_EQ(l_bLatexmk ? 1u : 0u, l_setFiles.count(l_sFolder + "/AUX/first.fdb_latexmk"));
    for (const std::string& l_sFile : l_setFiles)
      EXPECT_TRUE(l_sFile.rfind(l_sFolder + "/first", 0) == 0 || l_sFile.rfind(l_sFolder + "/AUX/first.", 0) == 0)
          << l_sFile;
  }
  // Nothing was written while the files were listed.
  wxArrayString l_asLeft;
  wxDir::GetAllFiles(wxString::FromUTF8(l_sFolder), &l_asLeft, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  EXPECT_TRUE(l_asLeft.empty());
}

namespace {

// The paths whose bytes differ between the two listings, or that only one of them has.
std::set<std::string> Changed(const std::map<std::string, std::string>& p_mBefore,
                              const std::map<std::string, std::string>& p_mAfter) {
  std::set<std::string> l_setChanged;
  for (const auto& l_rFile : p_mBefore) {
    auto l_it = p_mAfter.find(l_rFile.first);
    if (l_it == p_mAfter.end() || l_it->second != l_rFile.second) l_setChanged.insert(l_rFile.first);
  }
  for (const auto& l_rFile : p_mAfter)
    if (!p_mBefore.count(l_rFile.first)) l_setChanged.insert(l_rFile.first);
  return l_setChanged;
}

}  // namespace

// A report made by pdflatex through File/Export, with a broken leftover "AUX/net.aux" beside it,
// is exported again over itself, Yes answered to replacing it: with a compiler that fails, and
// with one that makes no PDF, the export fails in a box and every file of the folder is as it
// was, byte for byte, with nothing left beside them; No to replacing keeps them as well. pdflatex
// itself then replaces the whole report, the leftover file no hindrance, since it typesets the
// files written aside.
TEST_F(ReportPdfRun, AFailedPdfRunOverAnExistingReportKeepsEveryFileAsItWas) {
  KR_MDI_Doc* l_pcDoc = nullptr;
  KR_ExportReport* l_pcReport = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenForReport(&l_pcDoc, &l_pcReport));
  const std::string l_sFolder = m_cDir.file("report/");
  const std::string l_sMain = l_sFolder + "net.tex";
  const std::string l_sPdflatex = KR_ReportPdfRun::DefaultCompiler(false).utf8_string();
  korvel_test::TakeShownDialogs();
  ExportReportThroughMenu(ViewOf(l_pcDoc), l_pcReport, l_sMain, WithCompiler(l_sPdflatex));
  std::string l_sShown = ShownMessages();
  ASSERT_EQ(std::string::npos, l_sShown.find("failed")) << l_sShown;
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sFolder + "net.pdf")));
  ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sFolder + "AUX/net.toc")));
  korvel_test::WriteFile(l_sFolder + "AUX/net.aux", "\\relax\n\\@writefile{toc}{\\contentsline {section}{\n");
  const std::map<std::string, std::string> l_mBefore = FilesWithTexts(l_sFolder);
  ASSERT_LT(10u, l_mBefore.size());

  struct Failure {
    const char* m_pchName;
    bool m_bMakesPdf;
    int m_nExit;
    const char* m_pchSays;
  };
  for (const Failure& l_rFailure : {Failure{"failing", true, 1, "failed (exit code 1)"},
                                    Failure{"no PDF", false, 0, "made no PDF file"}}) {
    SCOPED_TRACE(l_rFailure.m_pchName);
    const std::string l_sCompiler = FakeCompiler(l_rFailure.m_bMakesPdf, l_rFailure.m_nExit);
    korvel_test::PushDialogAnswer(wxID_YES);
    ExportReportThroughMenu(ViewOf(l_pcDoc), l_pcReport, l_sMain, WithCompiler(l_sCompiler));
    l_sShown = ShownMessages();
    EXPECT_NE(std::string::npos, l_sShown.find("The export failed")) << l_sShown;
    EXPECT_NE(std::string::npos, l_sShown.find(l_rFailure.m_pchSays)) << l_sShown;
    // The compiler ran, on the files written aside.
    EXPECT_NE(std::string::npos, Record().find("[net.tex]")) << Record();
    EXPECT_EQ(std::set<std::string>{}, Changed(l_mBefore, FilesWithTexts(l_sFolder)));
  }
  korvel_test::PushDialogAnswer(wxID_NO);
  ExportReportThroughMenu(ViewOf(l_pcDoc), l_pcReport, l_sMain, WithCompiler(l_sPdflatex));
  l_sShown = ShownMessages();
  EXPECT_EQ(std::string::npos, l_sShown.find("failed")) << l_sShown;
  EXPECT_EQ(std::set<std::string>{}, Changed(l_mBefore, FilesWithTexts(l_sFolder)));

  korvel_test::PushDialogAnswer(wxID_YES);
  ExportReportThroughMenu(ViewOf(l_pcDoc), l_pcReport, l_sMain, WithCompiler(l_sPdflatex));
  l_sShown = ShownMessages();
  EXPECT_EQ(std::string::npos, l_sShown.find("failed")) << l_sShown;
  // The same files, the leftover one among those replaced, and a PDF again.
  const std::map<std::string, std::string> l_mAfter = FilesWithTexts(l_sFolder);
  std::set<std::string> l_setNames, l_setNamesBefore;
  for (const auto& l_rFile : l_mAfter) l_setNames.insert(l_rFile.first);
  for (const auto& l_rFile : l_mBefore) l_setNamesBefore.insert(l_rFile.first);
  EXPECT_EQ(l_setNamesBefore, l_setNames);
  EXPECT_EQ(1u, Changed(l_mBefore, l_mAfter).count("AUX/net.aux"));
  EXPECT_EQ(0u, l_mAfter.at("net.pdf").rfind("%PDF", 0));
  l_pcDoc->Modify(false);
}

namespace {

// Whether the system lets the file be made unchangeable (and so unmovable) by chattr, as root
// on a file system that keeps the flag.
bool CanHoldFast(const std::string& p_sFile, bool p_bFast) {
  return std::system(("chattr " + std::string(p_bFast ? "+i" : "-i") + " '" + p_sFile + "' 2>/dev/null").c_str()) == 0;
}

}  // namespace

// A report over an earlier one whose last file cannot be replaced (its log made unchangeable),
// when the section folder it had put in place cannot be taken away again (the run left an
// unchangeable file in it): the earlier section folder cannot come back, and it stays whole in
// the folder written aside, which the box names; every other file is back as it was.
TEST_F(ReportPdfRun, AReplacedFolderThatCannotComeBackIsKeptAndNamed) {
  const std::string l_sProbe = m_cDir.file("probe");
  korvel_test::WriteFile(l_sProbe, "x");
  if (!CanHoldFast(l_sProbe, true)) GTEST_SKIP() << "chattr +i is not allowed here";
  CanHoldFast(l_sProbe, false);
  KR_MDI_Doc* l_pcDoc = nullptr;
  KR_ExportReport* l_pcReport = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenForReport(&l_pcDoc, &l_pcReport));
  const std::string l_sFolder = m_cDir.file("report/");
  const std::string l_sMain = l_sFolder + "net.tex";
  korvel_test::TakeShownDialogs();
  ExportReportThroughMenu(ViewOf(l_pcDoc), l_pcReport, l_sMain, WithCompiler(FakeCompiler(true, 0, 0, true)));
  std::string l_sShown = ShownMessages();
  ASSERT_EQ(std::string::npos, l_sShown.find("failed")) << l_sShown;
  const std::map<std::string, std::string> l_mBefore = FilesWithTexts(l_sFolder);
  ASSERT_EQ(1u, l_mBefore.count("AUX/net.log"));
  std::map<std::string, std::string> l_mSections;
  for (const auto& l_rFile : l_mBefore)
    if (l_rFile.first.rfind("net-files/", 0) == 0) l_mSections[l_rFile.first.substr(10)] = l_rFile.second;
  ASSERT_LT(2u, l_mSections.size());

  // The second run makes its PDF and log, and leaves an unchangeable file in the section folder.
  const std::string l_sCompiler = m_cDir.file("bin/holdinglatex");
  korvel_test::WriteFile(l_sCompiler,
                         "#!/bin/sh\nfor last in \"$@\"; do :; done\nstem=${last%.*}\n"
                         "mkdir -p AUX \"$stem-files/held\" && printf '%%PDF-1.4 new' > \"AUX/$stem.pdf\"\n"
                         "printf 'new log' > \"AUX/$stem.log\"\nprintf 'held' > \"$stem-files/held/file\"\n"
                         "chattr +i \"$stem-files/held/file\"\n");
  ::chmod(l_sCompiler.c_str(), 0755);
  ASSERT_TRUE(CanHoldFast(l_sFolder + "AUX/net.log", true));
  korvel_test::PushDialogAnswer(wxID_YES);
  ExportReportThroughMenu(ViewOf(l_pcDoc), l_pcReport, l_sMain, WithCompiler(l_sCompiler));
  l_sShown = ShownMessages();
  CanHoldFast(l_sFolder + "AUX/net.log", false);
  CanHoldFast(l_sFolder + "net-files/held/file", false);
  const std::string l_sSays = "they are kept in the folder ";
  const size_t l_nAt = l_sShown.find(l_sSays);
  ASSERT_NE(std::string::npos, l_sShown.find("Cannot put the report in place: " + l_sFolder + "AUX/net.log")) << l_sShown;
  ASSERT_NE(std::string::npos, l_nAt) << l_sShown;
  const std::string l_sKept = l_sShown.substr(l_nAt + l_sSays.size(), l_sShown.find_first_of("\n", l_nAt) - l_nAt - l_sSays.size());
  ASSERT_EQ(0u, l_sKept.rfind(l_sFolder + ".korvel-report-", 0)) << l_sKept;
  // The earlier section folder waits there whole; the main file, the PDF and the log are back.
  EXPECT_EQ(l_mSections, FilesWithTexts(l_sKept + "/previous-0/"));
  const std::map<std::string, std::string> l_mAfter = FilesWithTexts(l_sFolder);
  for (const char* l_pchFile : {"net.tex", "net.pdf", "AUX/net.log"}) EXPECT_EQ(l_mBefore.at(l_pchFile), l_mAfter.at(l_pchFile)) << l_pchFile;
  l_pcDoc->Modify(false);
}
