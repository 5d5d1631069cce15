// The report's PDF run with a stand-in compiler, a script that records its arguments, its
// working folder, its environment and whether anything came on its input, and then writes or
// omits AUX/<job>.pdf and ends with the exit code the test chose.
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "TestPaths.h"
#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportPdfRun.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

class ReportPdfRun : public ReportTest {
 protected:
  // The stand-in compiler: it makes the PDF when asked and exits with the code; it can also
  // take longer than the time limit.
  std::string FakeCompiler(bool p_bMakesPdf, int p_nExit, int p_nSleep = 0) {
    const std::string l_sPath = m_cDir.file("bin/fakelatex");
    if (!wxDirExists(wxString::FromUTF8(m_cDir.file("bin")))) wxMkdir(wxString::FromUTF8(m_cDir.file("bin")));
    m_sRecord = m_cDir.file("record.txt");
    std::string l_sScript =
        "#!/bin/sh\n"
        "{ printf 'cwd=%s\\n' \"$(pwd -P)\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done;\n"
        "  printf 'env=%s,%s\\n' \"$openin_any\" \"$openout_any\";\n"
        "  if read -r line; then echo 'stdin=data'; else echo 'stdin=none'; fi; } >> '" + m_sRecord + "'\n";
    if (p_nSleep) l_sScript += "sleep " + std::to_string(p_nSleep) + "\n";
    if (p_bMakesPdf)
      l_sScript += "for last in \"$@\"; do :; done\nmkdir -p AUX && printf '%%PDF-1.4 fake' > \"AUX/${last%.*}.pdf\"\n";
    l_sScript += "exit " + std::to_string(p_nExit) + "\n";
    korvel_test::WriteFile(l_sPath, l_sScript);
    ::chmod(l_sPath.c_str(), 0755);
    return l_sPath;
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

TEST_F(ReportPdfRun, PdflatexRunsThreeTimesInTheReportFolderAndThePdfMovesBesideTheMainFile) {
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
  std::string l_sRun = "cwd=" + RealFolder(l_sFolder) + "\n[-no-shell-escape]\n[-interaction=nonstopmode]\n"
                       "[-output-directory=./AUX]\n[my report.tex]\nenv=p,p\nstdin=none\n";
  EXPECT_EQ(l_sRun + l_sRun + l_sRun, Record());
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
  EXPECT_EQ("cwd=" + RealFolder(m_cDir.file("")) + "\n[-norc]\n[-pdf]\n[-pdflatex='" + m_cDir.file("bin") +
                "/pdflatex' -no-shell-escape -interaction=nonstopmode -halt-on-error %O %S]\n[-no-shell-escape]\n"
                "[-interaction=nonstopmode]\n[-halt-on-error]\n[-jobname=net]\n[-output-directory=./AUX]\n[net.tex]\n"
                "env=p,p\nstdin=none\n",
            Record());
  EXPECT_TRUE(wxFileExists(wxString::FromUTF8(m_cDir.file("net.pdf"))));
}

struct FailureCase {
  const char* m_pchName;
  bool m_bMakesPdf;
  int m_nExit;
  int m_nSleep;
  const char* m_pchSays;
};

TEST_F(ReportPdfRun, AFailingOrMissingCompilerIsAnErrorNamingTheLog) {
  KR_MDI_Doc* l_pcDoc = OpenNet("refined_consumer.pn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::vector<FailureCase> l_vCases = {
      {"exit code", true, 1, 0, "failed (exit code 1)"},
      {"no PDF", false, 0, 0, "made no PDF file"},
      {"too slow", true, 0, 30, "was stopped after 1 seconds"},
      {"missing", false, 0, 0, "Cannot start the LaTeX compiler"},
  };
  const int l_nLimit = KR_ReportPdfRun::GetTimeLimit();
  KR_ReportPdfRun::SetTimeLimit(1);
  int l_nRun = 0;
  for (const FailureCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    std::string l_sCompiler = FakeCompiler(l_rCase.m_bMakesPdf, l_rCase.m_nExit, l_rCase.m_nSleep);
    if (std::string(l_rCase.m_pchName) == "missing") l_sCompiler = m_cDir.file("bin/nothing-here");
    const std::string l_sFolder = m_cDir.file("f" + std::to_string(l_nRun++));
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(l_sFolder)));
    KR_ExportReport l_cReport;
    EXPECT_FALSE(l_cReport.WriteWith(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFolder + "/r.tex"), Choices(l_sCompiler, false)));
    const std::string l_sError = l_cReport.GetLastError().utf8_string();
    EXPECT_NE(std::string::npos, l_sError.find(l_rCase.m_pchSays)) << l_sError;
    if (std::string(l_rCase.m_pchName) != "missing") {
      EXPECT_NE(std::string::npos, l_sError.find(l_sFolder + "/AUX/r.log")) << l_sError;
    }
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFolder + "/r.pdf")));
    // The LaTeX files are there all the same.
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sFolder + "/r.tex")));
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
