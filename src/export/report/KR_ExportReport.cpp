/*
 * Writes a LaTeX report about a net, as a main file plus a folder of section files, and on request
 * makes a PDF of it. WriteWith drives a run: StartDoc opens a staging folder and writes the
 * preamble, WriteLatex writes the body, EndDoc closes the main file, an optional compiler run
 * works on the staged files, Publish moves the result into place and DropStaging cleans up. These
 * steps share the staging paths, the main file's stream and the choices in m_pcChoices, so they
 * work only in that order. FilesToWriteWith finds the list of files by a trial run of the same
 * path in a temporary folder.
 */
#include "export/report/KR_ExportReport.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/log.h>
#include <wx/radiobut.h>

#include <cstdint>
#include <vector>

#include "export/KR_LatexText.h"
#include "export/report/KR_ReportPdfRun.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

const wxChar* const KR_ExportReport::kProgramCitations[2] = {wxT("KorvelEditor"), wxT("KorvelReport")};

// A null stream is ignored, so callers need not test for one. The length passed on counts UTF-8
// bytes, not characters: "ä" is one character but two bytes, and a character count would cut the
// text short.
void KR_ReportPut(FILE* p_pcFile, const wxString& p_sText) {
  if (!p_pcFile) return;
  const wxScopedCharBuffer l_cBytes = p_sText.utf8_str();
  std::fwrite(l_cBytes.data(), 1, l_cBytes.length(), p_pcFile);
}

KR_ExportReport::KR_ExportReport() {
  for (const wxChar* l_pch : {wxT("Basics"), wxT("Graph Elements"), wxT("Declarations"), wxT("Hierarchy")})
    m_asSectionNames.Add(l_pch);
  for (const wxChar* l_pch : {wxT("General Informations"), wxT("Net Informations"), wxT("Report Layout"),
                              wxT("Report Typography")})
    m_asBasicsSubsections.Add(l_pch);
  // Both orders start as 0, 1, 2, 3, the positions in the name lists above. WriteLatex switches on
  // the same section numbers, so 2 must stay "Declarations" in both places.
  for (int l_n = 0; l_n < 4; ++l_n) {
    m_anSectionOrder.Add(l_n);
    m_anBasicsSubsectionOrder.Add(l_n);
  }
  // The positions match the family table in StartDoc: 0 is roman, 1 sans serif, 2 monospace. A
  // change of order here needs the same change there.
  for (const wxChar* l_pch : {wxT("Roman (rm)"), wxT("Sans serif (sf)"), wxT("Monospace (tt)")})
    m_asFontFamilies.Add(l_pch);
  // These are option names of the LaTeX geometry package. StartDoc puts the chosen paper name into
  // that package's options unescaped, so a name the package does not know would break the LaTeX
  // run.
  for (const wxChar* l_pch :
       {wxT("a0paper"), wxT("a1paper"), wxT("a2paper"), wxT("a3paper"), wxT("a4paper"), wxT("a5paper"),
        wxT("a6paper"), wxT("b0paper"), wxT("b1paper"), wxT("b2paper"), wxT("b3paper"), wxT("b4paper"),
        wxT("b5paper"), wxT("b6paper"), wxT("letterpaper"), wxT("legalpaper"), wxT("executivepaper")})
    m_asPaperSizes.Add(l_pch);
}

KR_ExportReport::~KR_ExportReport() = default;

bool KR_ExportReport::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcDoc, return false);
  return true;
}

// The old state goes first, so that LoadData starts from empty lists and cannot mix two documents.
// The document pointer is remembered because WriteWith compares it to decide whether the loaded
// data still belong to the document it is given.
void KR_ExportReport::Prepare(const KR_ExportContext& p_rContext) {
  ClearState();
  m_cContext = p_rContext;
  m_pcDoc = p_rContext.m_pcDoc;
  LoadData();
}

// Empties what belongs to one document. The name, font and paper lists filled by the constructor
// stay, as they hold for every document; the context and document pointer are set by Prepare right
// after.
void KR_ExportReport::ClearState() {
  m_asGraphClassNames.clear();
  m_anGraphClassOrder.clear();
  m_mGraphClassName.clear();
  m_mGraphClassItems.clear();
  m_mGraphItemAttribute.clear();
  m_mGraphElementNames.clear();
  m_mNodeByName.clear();
  m_mEdgeByName.clear();
  m_mMetadataByName.clear();
  m_mEdgeEnds.clear();
  m_mEdgeElements.clear();
  m_vPlaceToTransition.clear();
  m_vTransitionToPlace.clear();
  m_asDeclarationClassNames.clear();
  m_anDeclarationClassOrder.clear();
  m_mDeclarationClassName.clear();
  m_mDeclarationClassItems.clear();
  m_mDeclarationItemColumn.clear();
  m_mDeclarationEntryNames.clear();
  m_mGraphPanel.clear();
  m_mGraphItemList.clear();
  m_mGraphElementList.clear();
  m_mGraphSelectAll.clear();
  m_mEdgeOrderBySource.clear();
  m_mEdgeOrderByTarget.clear();
  m_mEdgeGroupPlaceToTransition.clear();
  m_mEdgeGroupTransitionToPlace.clear();
  m_mDeclarationPanel.clear();
  m_mDeclarationItemList.clear();
  m_mDeclarationEntryList.clear();
  m_mDeclarationSelectAll.clear();
  m_nGraphCurrentClass = 0;
  m_nDeclarationCurrentClass = 0;
  m_mCitations.clear();
  m_mGlossary.clear();
  m_vGeneralInfoCheckBoxes.clear();
  m_vNetInfoCheckBoxes.clear();
  m_vLayoutCheckBoxes.clear();
  m_vLayoutTextCtrls.clear();
  m_mLevelNumbering.clear();
  m_mLevelByNetnumber.clear();
  // Without page choices, Write and GetFilesToWrite fall back to default values until new ones are
  // set.
  m_pcPageChoices.reset();
  m_pcGeneralMetadata = nullptr;
  m_pcCoarseTree = nullptr;
  m_pcGraph = nullptr;
}

bool KR_ExportReport::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  // Without the pages (a writer called outside the dialog) the pages' defaults hold.
  KR_ReportChoiceValues l_cDefaults;
  l_cDefaults.m_sCompilerPath = KR_ReportPdfRun::DefaultCompiler(false);
  return WriteWith(p_rContext, p_fileName, m_pcPageChoices ? *m_pcPageChoices : l_cDefaults);
}

// The page choices count only for the document they belong to; for another one the defaults decide
// the list. No compiler path is filled in here, since the trial run makes no PDF.
wxArrayString KR_ExportReport::GetFilesToWrite(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  KR_ReportChoiceValues l_cDefaults;
  return FilesToWriteWith(p_rContext, p_fileName,
                          m_pcPageChoices && p_rContext.m_pcDoc == m_pcDoc ? *m_pcPageChoices : l_cDefaults);
}

namespace {

// The choices of a trial run: the same files, without the PDF run.
class KR_ReportTrialChoices : public KR_ReportChoices {
 public:
  explicit KR_ReportTrialChoices(const KR_ReportChoices& p_rChoices) : m_rChoices(p_rChoices) {}
  std::vector<int> GetSectionOrder() const override { return m_rChoices.GetSectionOrder(); }
  // The one answer that differs from the wrapped choices. It keeps the compiler from running
  // during a mere listing; FilesToWriteWith adds the names of the PDF and the scratch files
  // itself.
  bool GetGeneratePdf() const override { return false; }
  bool GetUseLatexmk() const override { return m_rChoices.GetUseLatexmk(); }
  wxString GetCompilerPath() const override { return m_rChoices.GetCompilerPath(); }
  bool GetGeneralInfo(size_t p_nBox) const override { return m_rChoices.GetGeneralInfo(p_nBox); }
  bool GetNetInfo(size_t p_nBox) const override { return m_rChoices.GetNetInfo(p_nBox); }
  bool GetLayout(size_t p_nBox) const override { return m_rChoices.GetLayout(p_nBox); }
  wxString GetHeaderText() const override { return m_rChoices.GetHeaderText(); }
  wxString GetFooterText() const override { return m_rChoices.GetFooterText(); }
  bool GetLandscape() const override { return m_rChoices.GetLandscape(); }
  wxString GetPaperSize() const override { return m_rChoices.GetPaperSize(); }
  int GetFontFamily() const override { return m_rChoices.GetFontFamily(); }

 private:
  // Held by reference, so the wrapped choices must outlive this object.
  const KR_ReportChoices& m_rChoices;
};

}  // namespace

wxArrayString KR_ExportReport::FilesToWriteWith(const KR_ExportContext& p_rContext, const wxString& p_fileName,
                                                const KR_ReportChoices& p_rChoices) {
  wxFileName l_cMain(p_fileName);
  l_cMain.MakeAbsolute();
  const wxString l_sMain = l_cMain.GetFullPath();
  const wxString l_sFolder = l_cMain.GetPathWithSep();
  // The main file is the first entry whatever happens later, so the early returns below still give
  // a list with it.
  wxArrayString l_asFiles(1, &l_sMain);
  if (!p_rContext.m_pcDoc || p_fileName.IsEmpty()) return l_asFiles;
  wxString l_sTrial;
  {
    wxLogNull l_cQuiet;
    l_sTrial = wxFileName::CreateTempFileName(wxT("korvel-report"));
    // CreateTempFileName leaves an empty file under the name it found. That file has to go before
    // a folder can take the name.
    if (l_sTrial.empty() || !wxRemoveFile(l_sTrial) || !wxFileName::Mkdir(l_sTrial, 0700)) {
      KR_LOGERROR_(KR_AT(wxT("No folder for listing the report's files; only the main file is checked.")));
      return l_asFiles;
    }
  }
  const KR_ReportTrialChoices l_cTrial(p_rChoices);
  // The trial keeps the report's own file name, because the section folder's name is derived from
  // it. The result is not tested: a failed trial leaves fewer files to find, and the main file is
  // listed anyway.
  WriteWith(p_rContext, l_sTrial + wxT("/") + l_cMain.GetFullName(), l_cTrial);
  wxArrayString l_asMade;
  wxDir::GetAllFiles(l_sTrial, &l_asMade, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
  l_asMade.Sort();
  for (const wxString& l_sMade : l_asMade) {
    // Swaps the trial folder for the real one: with the trial folder "/tmp/t" and the report in
    // "/r/", "/tmp/t/net-files/a.tex" becomes "/r/net-files/a.tex". The 1 skips the slash after
    // the trial folder's name.
    const wxString l_sFile = l_sFolder + l_sMade.Mid(l_sTrial.length() + 1);
    if (l_sFile != l_sMain) l_asFiles.Add(l_sFile);
  }
  wxFileName::Rmdir(l_sTrial, wxPATH_RMDIR_RECURSIVE);
  // Asks the caller's choices, not the trial's, which answer false here.
  if (p_rChoices.GetGeneratePdf()) {
    l_asFiles.Add(l_sFolder + l_cMain.GetName() + wxT(".pdf"));
    // The compiler's scratch files, named after the report in the folder "AUX".
    for (const wxChar* l_pchEnding : ScratchEndings(p_rChoices.GetUseLatexmk()))
      l_asFiles.Add(l_sFolder + wxT("AUX/") + l_cMain.GetName() + wxT(".") + l_pchEnding);
  }
  return l_asFiles;
}

bool KR_ExportReport::WriteWith(const KR_ExportContext& p_rContext, const wxString& p_fileName,
                                const KR_ReportChoices& p_rChoices) {
  // An error left from an earlier run would make this one fail, as the return value also depends
  // on IsError.
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcDoc, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  // The names are read afresh: the document may have been saved under another since.
  if (p_rContext.m_pcDoc != m_pcDoc)
    Prepare(p_rContext);
  else
    m_cContext = p_rContext;
  // The writing steps read the choices through this pointer to the caller's object. It holds only
  // for this call and is set back to null before the return.
  m_pcChoices = &p_rChoices;
  m_printData = wxPrintData();
  // A typed relative name counts from the program's folder, as the dialog showed it.
  wxFileName l_cMain(p_fileName);
  l_cMain.MakeAbsolute();
  const wxString l_sMain = l_cMain.GetFullPath();
  bool l_bOk = StartDoc(l_sMain);
  if (l_bOk) {
    WriteLatex();
    l_bOk = EndDoc();
  }
  // The PDF is made from the files written aside, so that a failed run leaves every file of
  // the report written before as it was: nothing is put in place until all of it is made.
  const bool l_bPdf = p_rChoices.GetGeneratePdf();
  if (l_bOk && l_bPdf) {
    KR_ReportPdfRun l_cRun;
    wxString l_sCompiler = p_rChoices.GetCompilerPath();
    // An empty path means the default program for the chosen way of compiling. The path in use is
    // also stored in m_sCompilerPath.
    if (l_sCompiler.empty()) l_sCompiler = KR_ReportPdfRun::DefaultCompiler(p_rChoices.GetUseLatexmk());
    m_sCompilerPath = l_sCompiler;
    if (!l_cRun.Run(m_sStaging, m_printData.GetFilename(), l_sCompiler, p_rChoices.GetUseLatexmk())) {
      // KeptLog has to run before DropStaging, which deletes the folder where the log lies.
      SetLastError(KeptLog(l_cRun.GetError()));
      KR_LOGERROR_(KR_AT(GetLastError()));
      l_bOk = false;
    }
  }
  // Publish runs only when the writing and the wanted PDF both succeeded. Otherwise the files
  // already in the report's folder are not touched.
  l_bOk = l_bOk && Publish(l_bPdf, p_rChoices.GetUseLatexmk());
  // Runs after success and failure alike. After a success the staging folder holds the replaced
  // files, which go with it.
  DropStaging();
  KR_LOGMESSAGE_(wxT("End of end doc of export latex.."));
  m_pcChoices = nullptr;
  // An error recorded by any step makes the result false, even if the step's own return value said
  // nothing of it.
  return l_bOk && !IsError();
}

wxString KR_ExportReport::KeptLog(const wxString& p_sError) const {
  // The run's log lies in the folder written aside, which goes: a copy outside the report's
  // folder takes its place in the text, and the other files the text names are named by their
  // place in the report.
  const wxString l_sMark = wxT("; see its log ");
  wxString l_sError = p_sError;
  const int l_nAt = l_sError.Find(l_sMark);
  if (l_nAt != wxNOT_FOUND) {
    // Everything after the mark is taken as the log's path, so the mark and the path must come
    // last in the run's error text.
    const wxString l_sLog = l_sError.Mid(size_t(l_nAt) + l_sMark.length());
    wxString l_sKept;
    {
      wxLogNull l_cQuiet;
      if (wxFileExists(l_sLog)) l_sKept = wxFileName::CreateTempFileName(wxT("korvel-report-log-"));
      // The temporary file already exists, empty, so the copy must be allowed to overwrite it. If
      // the copy fails the empty file is removed, and the message says there is no log rather than
      // naming an empty one.
      if (!l_sKept.empty() && !wxCopyFile(l_sLog, l_sKept, true)) {
        wxRemoveFile(l_sKept);
        l_sKept.clear();
      }
    }
    l_sError = l_sError.Left(size_t(l_nAt)) + (l_sKept.empty() ? wxString(wxT("; it left no log")) : l_sMark + l_sKept);
  }
  // m_sStaging ends with a slash, so "<staging>net-files/a.tex" becomes "net-files/a.tex", a path
  // relative to the report. This comes last because the log's path above is still needed in full
  // for the copy.
  l_sError.Replace(m_sStaging, wxEmptyString);
  return l_sError;
}

// Used for the announced list in FilesToWriteWith and for the moves in Publish, so that both agree
// on the names. An ending added here reaches both.
std::vector<const wxChar*> KR_ExportReport::ScratchEndings(bool p_bLatexmk) {
  std::vector<const wxChar*> l_vEndings{wxT("aux"), wxT("log"), wxT("out"), wxT("toc")};
  if (p_bLatexmk) {
    l_vEndings.push_back(wxT("fls"));
    l_vEndings.push_back(wxT("fdb_latexmk"));
  }
  return l_vEndings;
}

bool KR_ExportReport::SetUpPrintData(wxPrintData& p_printData, const wxString& p_fileName) {
  p_printData.SetFilename(p_fileName);
  p_printData.SetPaperId(wxPAPER_A2);
  p_printData.SetOrientation(wxPORTRAIT);
  p_printData.SetPrintMode(wxPRINT_MODE_FILE);
  // An empty name is replaced by a new temporary file, so the print data leave here with a name
  // unless none could be created.
  if (p_printData.GetFilename().empty()) {
    const wxString l_sTemp = wxFileName::CreateTempFileName(wxT("tex"));
    KR_LOGDEBUG_(wxString::Format(wxT("writing to temporary file %s"), l_sTemp));
    p_printData.SetFilename(l_sTemp);
  }
  return true;
}

namespace {

wxString WithoutBlanks(wxString p_sText) {
  p_sText.Replace(wxT(" "), wxEmptyString);
  return p_sText;
}

}  // namespace

// Blanks are taken out before the escaping, so that blanks the escaping itself may add are not
// lost.
wxString KR_ExportReport::EditStringforLatex(wxString p_text, bool p_removeBlanks) {
  return KR_LatexEscapeText(p_removeBlanks ? WithoutBlanks(p_text) : p_text, KR_LatexForm::Text);
}

wxString KR_ExportReport::EditStringforLatexMath(wxString p_text, bool p_removeBlanks) {
  return KR_LatexEscapeText(p_removeBlanks ? WithoutBlanks(p_text) : p_text, KR_LatexForm::Math);
}

// Replaces each character that is not an ASCII letter or digit by one colon, so "p_1" and "p-1"
// both become "p:1". The result alone is therefore not unique; NodeLabel adds the id for that.
wxString KR_ExportReport::EditStringforCrossRef(wxString p_text) {
  wxString l_sOut;
  for (wxUniChar l_cChar : p_text) {
    const wxUint32 l_n = l_cChar.GetValue();
    const bool l_bKeep = (l_n >= 'A' && l_n <= 'Z') || (l_n >= 'a' && l_n <= 'z') || (l_n >= '0' && l_n <= '9');
    l_sOut << (l_bKeep ? wxUniChar(l_cChar) : wxUniChar(':'));
  }
  return l_sOut;
}

wxString KR_ExportReport::NodeLabel(KR_Data* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode ? p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  const wxString l_sName = l_pcName ? l_pcName->GetValueString() : wxString();
  // A node named "p_1" with id 42 gets "p:1:42". Without a name the part before the last colon is
  // empty, and a null node gives ":0".
  return EditStringforCrossRef(l_sName) + wxString::Format(wxT(":%lld"), p_pcNode ? (long long)p_pcNode->GetId() : 0LL);
}

wxString KR_ExportReport::FileStem(const wxString& p_sText) {
  wxString l_sStem;
  for (wxUniChar l_cChar : p_sText)
    if (EditStringforCrossRef(wxString(l_cChar)) != wxT(":")) l_sStem << l_cChar;
  return l_sStem;
}

bool KR_ExportReport::IsColoured() const {
  return KR_DS_NetclassFlags::ForName(m_sNetclassName).m_bColored;
}

// Opens a section file in the staging folder; CloseSection or CommitSection completes it. A
// failure is noted as well as returned, so EndDoc fails the whole report even if the caller just
// skips the section.
bool KR_ExportReport::OpenSection(const wxString& p_sFile, KR_AtomicFile::Session& p_rSession) {
  const wxString l_sPath = m_sOutputDir + p_sFile;
  KR_LOGMESSAGE_(l_sPath);
  wxPrintData l_cData;
  SetUpPrintData(l_cData, l_sPath);
  wxString l_sReason;
  if (!p_rSession.Open(l_cData.GetFilename(), &l_sReason)) {
    KR_LOGERROR_(KR_AT(_("Cannot open file for Latex output!")) + wxT(" ") + l_sReason);
    NoteSectionFailure(p_sFile, l_sReason);
    return false;
  }
  return true;
}

void KR_ExportReport::NoteSectionFailure(const wxString& p_sFile, const wxString& p_sReason) {
  // Only the first failure is kept. It names the file's final place, since the staging path would
  // mean nothing once that folder is gone.
  if (m_sSectionFailure.empty())
    m_sSectionFailure = wxT("Cannot write the report's file ") + m_sFilesDir + p_sFile + wxT(": ") + p_sReason;
}

// The path is relative to the main file, so it holds both while the compiler works in the staging
// folder and after Publish has moved everything.
wxString KR_ExportReport::Reference(const wxString& p_sFile) const { return wxT("./") + m_sFilesFolder + wxT("/") + p_sFile; }

wxString KR_ExportReport::FilesFolderName(const wxString& p_sMainFile) {
  const wxString l_sStem = wxFileName(p_sMainFile).GetName();
  // LaTeX reads the folder's name in its file names: only characters it takes as they are. A
  // name that had others gets a mark of the whole name, so that no two reports share a folder.
  wxString l_sClean;
  for (wxUniChar l_cChar : l_sStem) {
    const wxUint32 l_n = l_cChar.GetValue();
    const bool l_bKeep = (l_n >= 'A' && l_n <= 'Z') || (l_n >= 'a' && l_n <= 'z') || (l_n >= '0' && l_n <= '9') ||
                         l_n == '-' || l_n == '_' || l_n == '.';
    l_sClean << (l_bKeep ? l_cChar : wxUniChar('_'));
  }
  // "net_1" stays clean and gives "net_1-files". "net 1" also cleans to "net_1" but differs from
  // its stem, so it gets eight hexadecimal digits before "-files" and a folder of its own.
  if (l_sClean != l_sStem) {
    uint32_t l_nHash = 2166136261u;
    const wxScopedCharBuffer l_cBytes = l_sStem.utf8_str();
    // Mixes in each UTF-8 byte by exclusive or and then multiplies, wrapping at 32 bits. The same
    // stem has to give the same folder on each export; with other constants an earlier report's
    // folder would no longer be found and replaced.
    for (size_t l_n = 0; l_n < l_cBytes.length(); ++l_n) l_nHash = (l_nHash ^ uint8_t(l_cBytes.data()[l_n])) * 16777619u;
    l_sClean << wxString::Format(wxT("-%08x"), unsigned(l_nHash));
  }
  return l_sClean + wxT("-files");
}

bool KR_ExportReport::CloseSection(const wxString& p_sFile, KR_AtomicFile::Session& p_rSession) {
  return CommitSection(p_sFile, p_rSession, m_pcFile);
}

// Commits a section and then has the parent file read it in. The parent may be any open stream;
// with null the file is written but no \input line refers to it.
bool KR_ExportReport::CommitSection(const wxString& p_sFile, KR_AtomicFile::Session& p_rSession, FILE* p_pcParent,
                                    const wxString& p_sBeforeInput) {
  wxString l_sReason;
  if (!p_rSession.Commit(&l_sReason)) {
    KR_LOGERROR_(KR_AT(_("Cannot open file for Latex output!")) + wxT(" ") + l_sReason);
    NoteSectionFailure(p_sFile, l_sReason);
    return false;
  }
  // Written only after the commit succeeded, so the parent does not refer to a section that failed
  // and would stop the LaTeX run.
  if (p_pcParent) KR_ReportPut(p_pcParent, p_sBeforeInput + wxT("\\input{") + Reference(p_sFile) + wxT("}\n"));
  return true;
}

// Expects an absolute path, as WriteWith makes it, because the folder is cut off at the last
// slash. On success the staging folder exists, the main file is open and the preamble is written
// up to \begin{document}.
bool KR_ExportReport::StartDoc(const wxString& p_sFileName) {
  m_bFullSizeImages = false;
  m_sSectionFailure.clear();
  m_sMainFile = p_sFileName;
  const wxString l_sFolder = p_sFileName.BeforeLast(wxT('/')) + wxT("/");
  m_sFilesFolder = FilesFolderName(p_sFileName);
  m_sFilesDir = l_sFolder + m_sFilesFolder + wxT("/");
  // Everything is written into a hidden folder beside the report and put in place only once all
  // of it is written: a failure leaves nothing of this report, and the files of the report
  // written before stay whole.
  wxString l_sReason;
  {
    wxLogNull l_cQuiet;
    // The staging folder lies beside the report, normally on the same file system, so that Publish
    // can put files in place by renaming them.
    m_sStaging = wxFileName::DirExists(l_sFolder) ? wxFileName::CreateTempFileName(l_sFolder + wxT(".korvel-report-"))
                                                   : wxString();
    // The staging folder is open to its owner only. The section folder inside gets the usual
    // rights, since it is later moved into the report's folder as it is.
    if (!m_sStaging.empty() && (!wxRemoveFile(m_sStaging) || !wxFileName::Mkdir(m_sStaging, 0700) ||
                                !wxFileName::Mkdir(m_sStaging + wxT("/") + m_sFilesFolder, 0777)))
      m_sStaging.clear();
  }
  if (m_sStaging.empty()) {
    KR_LOGERROR_(KR_AT(_("Cannot open file for Latex output!")));
    SetLastError(wxT("Cannot write the report file ") + p_sFileName + wxT(": the folder ") + l_sFolder +
                 wxT(" cannot be written"));
    return false;
  }
  // The slash is added only after the folders are made; from here on, paths are built by plain
  // appending, and DropStaging and KeptLog count on this form.
  m_sStaging += wxT("/");
  m_sOutputDir = m_sStaging + m_sFilesFolder + wxT("/");
  SetUpPrintData(m_printData, m_sStaging + p_sFileName.AfterLast(wxT('/')));
  if (!m_cMainFile.Open(m_printData.GetFilename(), &l_sReason)) {
    KR_LOGERROR_(KR_AT(_("Cannot open file for Latex output!")));
    SetLastError(wxT("Cannot write the report file ") + p_sFileName + wxT(": ") + l_sReason);
    // WriteWith calls DropStaging again after this failure. That does no harm, because the first
    // call leaves m_sStaging empty.
    DropStaging();
    return false;
  }
  // The stream belongs to m_cMainFile. It may be used until EndDoc commits that file, which is why
  // EndDoc sets the pointer to null first.
  m_pcFile = m_cMainFile.GetStream();
  // The name is shown (title, header, file name line), so it keeps its blanks.
  m_sNetName = EditStringforLatex(m_cContext.m_sReadableName, false);
  const KR_ReportChoices& l_rChoices = *m_pcChoices;
  FILE* l_pcFile = m_pcFile;
  auto Put = [l_pcFile](const wxString& p_sText) { KR_ReportPut(l_pcFile, p_sText); };
  Put(wxT("\\documentclass[pdftex,12pt]{article}\n"));
  Put(wxT("\n"));
  // With "a4paper" and landscape the options read "[top=1.0in, a4paper, landscape ]".
  Put(wxT("\\usepackage[top=1.0in, ") + l_rChoices.GetPaperSize() +
      (l_rChoices.GetLandscape() ? wxT(", landscape ") : wxT("")) + wxT("]{geometry}\n\n"));
  for (const wxChar* l_pch :
       {wxT("\\usepackage[ddmmyyyy]{datetime}\n"), wxT("\\usepackage{url}\n"), wxT("\\usepackage{hyperref}\n"),
        wxT("\\usepackage{needspace}\n"), wxT("\\usepackage{lastpage}\n"), wxT("\\usepackage{multirow}\n"),
        wxT("\\usepackage{adjustbox}\n"), wxT("\\usepackage{longtable, tabu}\n"), wxT("\\usepackage{pgf}\n"),
        wxT("\\usepackage{tikz}\n"), wxT("\\usepackage{verbatim}\n"),
        wxT("\\usetikzlibrary{positioning,arrows,shapes,backgrounds,calc,patterns,trees}\n"),
        wxT("\\usepackage{fancyhdr}\n"), wxT("\\pagestyle{fancy}\n"), wxT("\n"),
        wxT("\\newlength{\\imagewidth}\n"), wxT("\\newlength{\\imagescale}\n"), wxT("\\pagestyle{empty}\n"),
        wxT("\n"), wxT("\\usepackage{amssymb}\n"), wxT("\\usepackage{pifont}\n"),
        wxT("\\newcommand{\\cmark}{\\ding{51}}\n"), wxT("\\newcommand{\\xmark}{\\ding{55}}\n")})
    Put(l_pch);
  static const wxChar* const s_apchFamilies[] = {wxT("\\renewcommand*{\\familydefault}{\\rmdefault}"),
                                                 wxT("\\renewcommand*{\\familydefault}{\\sfdefault}"),
                                                 wxT("\\renewcommand*{\\familydefault}{\\ttdefault}")};
  const int l_nFamily = l_rChoices.GetFontFamily();
  // An index outside 0 to 2 writes no family command, and LaTeX keeps its default font.
  Put(wxString(l_nFamily >= 0 && l_nFamily < 3 ? s_apchFamilies[l_nFamily] : wxT("")) +
      wxT("\\newcommand{\\UnderscoreCommands}{ \n\t") +
      wxT("\\do\\citeNP \\do\\citeA \\do\\citeANP \\do\\citeN \\do\\shortcite \n\t") +
      wxT("\\do\\shortciteNP \\do\\shortciteA \\do\\shortciteANP \\do\\shortciteN \n\t") +
      wxT("\\do\\citeyear \\do\\citeyearNP \n\t") + wxT("} \n") + wxT("\\usepackage[strings]{underscore}"));
  for (const wxChar* l_pch : {wxT("\n\\newcommand{\\linkto}[1]{\\phantomsection \\label{#1}}"),
                              wxT("\\newcounter{thumbnail}\n\n"), wxT("\\newbox\\savedimgs\n"),
                              wxT("\\setbox\\savedimgs\\vbox{}\n\n"), wxT("% thumbnail and appendix command\n")})
    Put(l_pch);
  // Shows an image 1 cm wide and links it to a 10 cm copy, which is collected in the box
  // \savedimgs. The counter gives each pair its own link targets; WriteLatex empties the box near
  // the end of the report.
  Put(wxT("\\newcommand{\\thumbnailandappendix}[1]{\n\t\\refstepcounter{thumbnail}\n\t"
          "\\hypertarget{small\\thethumbnail}{}\n\t"));
  Put(wxT("\\hyperlink{big\\thethumbnail}{\\includegraphics[width=1cm,height=1cm]{#1}}\n\t"
          "\\global\\setbox\\savedimgs\\vbox{\n\t\t\\unvbox\\savedimgs\n\t\t\\bigskip\n\t\t\\filbreak\n\t\t"
          "\\noindent\n\t\t\\hypertarget{big\\thethumbnail}{}\n\t\t"
          "\\hyperlink{small\\thethumbnail}{\\includegraphics[width=10cm,height=10cm]{#1}}\n\t}\n}\n"));
  Put(wxT("\\let\\realwrite\\write\n\n"));
  Put(wxT("\n\n\\begin{document}\n\n"));
  return true;
}

// Writes the parts in reading order: title page, page header and footer, contents, the chosen
// sections, images, references and glossary. It returns true in any case; a section that could not
// be opened or committed comes to light in EndDoc through m_sSectionFailure.
bool KR_ExportReport::WriteLatex() {
  const KR_ReportChoices& l_rChoices = *m_pcChoices;
  // The title page and the body both count from page 1: the pages before the body get no link
  // target, so that none is set twice.
  KR_ReportPut(m_pcFile, wxT("\\hypersetup{pageanchor=false}\n"));
  WriteTitlePage();
  KR_ReportPut(m_pcFile, wxT("\\pagestyle{fancy}\n"));
  KR_ReportPut(m_pcFile, wxT("\\fancyhf{}\n"));
  KR_ReportPut(m_pcFile, wxT("\\rhead{Korvel2\\LaTeX}\n"));
  // The layout boxes go by number: 0 page numbers, 1 date, 2 time, 3 own header text, 4 own footer
  // text.
  const bool l_bDate = l_rChoices.GetLayout(1), l_bTime = l_rChoices.GetLayout(2);
  if (l_bDate && l_bTime)
    KR_ReportPut(m_pcFile, wxT("\\lfoot{\\today \\hspace{1pt} \\currenttime}\n"));
  else if (l_bDate)
    KR_ReportPut(m_pcFile, wxT("\\lfoot{\\today}\n"));
  else if (l_bTime)
    KR_ReportPut(m_pcFile, wxT("\\lfoot{\\currenttime}\n"));
  if (l_rChoices.GetLayout(3))
    KR_ReportPut(m_pcFile, wxT("\\lhead{ ") + EditStringforLatex(l_rChoices.GetHeaderText(), false) + wxT(" }\n"));
  else
    KR_ReportPut(m_pcFile, wxT("\\lhead{ ") + m_sNetName + wxT(" }\n"));
  if (l_rChoices.GetLayout(4))
    KR_ReportPut(m_pcFile, wxT("\\cfoot{ ") + EditStringforLatex(l_rChoices.GetFooterText(), false) + wxT(" }\n"));
  KR_ReportPut(m_pcFile, wxT("\n\\newpage\n"));
  KR_ReportPut(m_pcFile, wxT("\\tableofcontents\n\n"));
  KR_ReportPut(m_pcFile, wxT("\\clearpage\n\\hypersetup{pageanchor=true}\n"));
  if (l_rChoices.GetLayout(0)) {
    KR_ReportPut(m_pcFile, wxT("\\pagenumbering{arabic}\n"));
    KR_ReportPut(m_pcFile, wxT("\\rfoot{Page \\thepage \\hspace{1pt} of \\pageref*{LastPage} }\n\n"));
  }
  // The list decides both order and selection: 2, 0 writes the declarations and then the basics
  // and leaves out the rest. Unknown numbers are passed over.
  for (int l_nSection : l_rChoices.GetSectionOrder()) {
    switch (l_nSection) {
      case 0: WriteBasics(); break;
      case 1: WriteGraphElements(); break;
      case 2:
        if (IsColoured())
          WriteDeclarations_Colored();
        else
          WriteDeclarations();
        break;
      case 3: WriteHierarchy(); break;
      default: break;
    }
  }
  // StartDoc clears this flag, so the section appears only if an image was added to the box during
  // this run.
  if (m_bFullSizeImages) {
    KR_ReportPut(m_pcFile, wxT("\\clearpage\n"));
    KR_ReportPut(m_pcFile, wxT("\\section{Full-size Images}\n\t"));
    KR_ReportPut(m_pcFile, wxT("\\unvbox\\savedimgs\n\n"));
  }
  WriteReferences();
  WriteGlossary();
  return true;
}

bool KR_ExportReport::EndDoc() {
  KR_ReportPut(m_pcFile, wxT("\n\\end{document}\n\n"));
  // The commit closes the file's session, so nothing may write through this pointer any longer.
  m_pcFile = nullptr;
  wxString l_sReason;
  bool l_bOk = m_cMainFile.Commit(&l_sReason);
  if (!l_bOk) {
    SetLastError(wxT("Cannot write the report file ") + m_sMainFile + wxT(": ") + l_sReason);
    KR_LOGERROR_(KR_AT(GetLastError()));
  } else if (!m_sSectionFailure.empty()) {
    // The main file is complete here, but it lacks a section. The report counts as failed and
    // WriteWith does not publish it.
    SetLastError(m_sSectionFailure);
    KR_LOGERROR_(KR_AT(GetLastError()));
    l_bOk = false;
  }
  return l_bOk;
}

// Puts the staged files in place by renaming and undoes all of it if one move fails. It needs the
// paths set by StartDoc and must run before DropStaging.
bool KR_ExportReport::Publish(bool p_bPdf, bool p_bLatexmk) {
  const wxString l_sFolder = m_sMainFile.BeforeLast(wxT('/')) + wxT("/");
  const wxString l_sStem = wxFileName(m_sMainFile).GetName();
  // What goes where: the section folder, the main file and, with the PDF, the PDF and the
  // run's scratch files named after the report. Each file it replaces is moved aside first,
  // and comes back when a later move fails.
  std::vector<std::pair<wxString, wxString>> l_vMoves;
  // BeforeLast takes off the closing slash, so that the folder itself is renamed.
  l_vMoves.emplace_back(m_sOutputDir.BeforeLast(wxT('/')), m_sFilesDir.BeforeLast(wxT('/')));
  l_vMoves.emplace_back(m_printData.GetFilename(), m_sMainFile);
  const wxString l_sAux = l_sFolder + wxT("AUX");
  if (p_bPdf) {
    l_vMoves.emplace_back(m_sStaging + l_sStem + wxT(".pdf"), l_sFolder + l_sStem + wxT(".pdf"));
    for (const wxChar* l_pchEnding : ScratchEndings(p_bLatexmk)) {
      const wxString l_sMade = m_sStaging + wxT("AUX/") + l_sStem + wxT(".") + l_pchEnding;
      // Only scratch files the run really made are moved; one that is missing is no error.
      if (wxFileExists(l_sMade)) l_vMoves.emplace_back(l_sMade, l_sAux + wxT("/") + l_sStem + wxT(".") + l_pchEnding);
    }
  }
  // Folder, main file and PDF make three moves, so more than three means that at least one scratch
  // file needs the folder "AUX". With an aux and a log file there are five.
  const bool l_bNewAux = p_bPdf && l_vMoves.size() > 3 && !wxFileName::DirExists(l_sAux);
  if (l_bNewAux && !wxFileName::Mkdir(l_sAux, 0777)) {
    SetLastError(wxT("Cannot put the report in place: the folder ") + l_sAux + wxT(" cannot be made"));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  std::vector<std::pair<wxString, wxString>> l_vKept;  // (replaced file, where it waits)
  size_t l_nDone = 0;
  bool l_bOk = true, l_bAllBack = true;
  wxString l_sFailed;
  {
    wxLogNull l_cQuiet;
    for (const auto& l_rMove : l_vMoves) {
      const bool l_bFolder = wxFileName::DirExists(l_rMove.second);
      if (l_bFolder || wxFileExists(l_rMove.second)) {
        // The replaced files wait in the staging folder as "previous-0", "previous-1" and so on,
        // so equal file names from different folders cannot clash.
        const wxString l_sAside = m_sStaging + wxString::Format(wxT("previous-%zu"), l_vKept.size());
        if (!wxRenameFile(l_rMove.second, l_sAside, false)) {
          l_bOk = false;
          l_sFailed = l_rMove.second;
          break;
        }
        l_vKept.emplace_back(l_rMove.second, l_sAside);
      }
      if (!wxRenameFile(l_rMove.first, l_rMove.second, false)) {
        l_bOk = false;
        l_sFailed = l_rMove.second;
        break;
      }
      // Counts finished moves in list order, so the first l_nDone entries are the ones to undo. If
      // the PDF, the third move, fails, the count is 2 and the section folder and main file are
      // taken away again.
      ++l_nDone;
    }
    if (!l_bOk) {
      // The report written before comes back whole.
      for (size_t l_n = 0; l_n < l_nDone; ++l_n) {
        // The new files must go before the old ones return, because the renaming below does not
        // overwrite.
        const wxString& l_sPlaced = l_vMoves[l_n].second;
        if (wxFileName::DirExists(l_sPlaced))
          wxFileName::Rmdir(l_sPlaced, wxPATH_RMDIR_RECURSIVE);
        else
          wxRemoveFile(l_sPlaced);
      }
      // One that cannot come back waits where it is, and the folder that holds it is kept.
      for (const auto& l_rKept : l_vKept)
        if (!wxRenameFile(l_rKept.second, l_rKept.first, false)) l_bAllBack = false;
      // A folder made for this report held none of the files it replaced.
      if (l_bNewAux) wxFileName::Rmdir(l_sAux);
    }
  }
  if (l_bOk) {
    if (p_bPdf) {
      KR_LOGMESSAGE_(wxT("Moving pdf to main directory: ") + l_sFolder + l_sStem + wxT(".pdf"));
      KR_LOGMESSAGE_(wxT("Export to PDF complete..."));
    }
    return true;
  }
  wxString l_sError = wxT("Cannot put the report in place: ") + l_sFailed;
  if (!l_bAllBack) {
    // Tells DropStaging to leave the folder, which now holds the only copy of some replaced files.
    // The error text names it so the user can find them.
    m_bKeepStaging = true;
    l_sError += wxT("; the files it was to replace could not all be put back, they are kept in the folder ") +
                m_sStaging.BeforeLast(wxT('/'));
  }
  SetLastError(l_sError);
  KR_LOGERROR_(KR_AT(GetLastError()));
  return false;
}

void KR_ExportReport::DropStaging() {
  // The main file's session is ended before its folder is deleted. After a successful EndDoc the
  // file is already committed.
  m_cMainFile.Discard();
  const bool l_bKeep = m_bKeepStaging;
  // The request to keep the folder holds for one call, so the next run cleans up as usual.
  m_bKeepStaging = false;
  if (!l_bKeep && !m_sStaging.empty() && wxFileName::DirExists(m_sStaging)) {
    wxLogNull l_cQuiet;
    wxFileName::Rmdir(m_sStaging, wxPATH_RMDIR_RECURSIVE);
  }
  m_sStaging.clear();
}

void KR_ExportReport::OnClickGeneratePDF(wxCommandEvent& p_cEvent) {
  const bool l_bOn = p_cEvent.IsChecked();
  KR_LOGMESSAGE_(l_bOn ? wxT("generate PDF") : wxT("generate PDF Else"));
  // The compiler controls matter only when a PDF is wanted. Each pointer is tested, as a control
  // may not exist.
  for (wxWindow* l_pcWindow : {static_cast<wxWindow*>(m_pcCompilerPathPicker),
                               static_cast<wxWindow*>(m_pcPdflatexRadio), static_cast<wxWindow*>(m_pcLatexmkRadio)})
    if (l_pcWindow) l_pcWindow->Enable(l_bOn);
}

// Choosing a compiler replaces the path by that compiler's default, in the member and in the
// picker, so a path typed before is lost.
void KR_ExportReport::OnSelectLatexCompiler_Pdflatex(wxCommandEvent&) {
  m_sCompilerPath = KR_ReportPdfRun::DefaultCompiler(false);
  if (m_pcCompilerPathPicker) m_pcCompilerPathPicker->SetPath(m_sCompilerPath);
}

void KR_ExportReport::OnSelectLatexCompiler_Latexmk(wxCommandEvent&) {
  m_sCompilerPath = KR_ReportPdfRun::DefaultCompiler(true);
  if (m_pcCompilerPathPicker) m_pcCompilerPathPicker->SetPath(m_sCompilerPath);
}

