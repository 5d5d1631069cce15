#include "export/KR_DLG_ExportProperties.h"

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/gbsizer.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <map>
#include <vector>

#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Error.h"
#include "kr_core/KR_UserCommand.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_toolkit/KR_WDG_Notebook.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {

// The steps of the progress window of a long export.
constexpr int kProgressRange = 1000;

// The net's chosen sets as an OK found them: the sets picked for an export become the net's own
// choice only once the file is written; a refused or failed export puts them back.
class KeptSets {
 public:
  ~KeptSets() {
    if (m_bCommitted) return;
    // Backwards, so that tables sharing one choice end at the first one's, kept before any moved.
    for (auto l_it = m_vKept.rbegin(); l_it != m_vKept.rend(); ++l_it) {
      l_it->m_pcTable->SetActiveList(l_it->m_nRow);
      l_it->m_pcTable->SetActiveColumn(l_it->m_nColumn);
    }
  }
  void Keep(KR_DS_ColListAttribute* p_pcTable) {
    m_vKept.push_back({p_pcTable, p_pcTable->GetActiveList(), p_pcTable->GetActiveColumn()});
  }
  void Commit() { m_bCommitted = true; }

 private:
  struct Kept {
    KR_DS_ColListAttribute* m_pcTable;
    unsigned m_nRow, m_nColumn;
  };
  std::vector<Kept> m_vKept;
  bool m_bCommitted = false;
};

// A table's value sets: the names in column 0 of its rows, or, when its column labels read
// "set:title", the set names of its columns; with p_bDistinct each name once, in the order
// first seen (a constant's sets are offered row by row, so that an item is its row).
wxArrayString ValueSetNames(KR_DS_ColListAttribute* p_pcAttr, bool p_bColumnShape, bool p_bDistinct = true) {
  wxArrayString l_asNames;
  auto l_fAdd = [&l_asNames, p_bDistinct](const wxString& p_sName) {
    if (!p_bDistinct || l_asNames.Index(p_sName) == wxNOT_FOUND) l_asNames.Add(p_sName);
  };
  if (p_bColumnShape) {
    for (unsigned c = 1; c < p_pcAttr->GetColCount(); ++c)
      l_fAdd(p_pcAttr->GetColLabel(c).BeforeFirst(wxT(':')));
  } else {
    for (unsigned r = 0; r < p_pcAttr->GetRowCount(); ++r) l_fAdd(p_pcAttr->GetCell(r, 0));
  }
  return l_asNames;
}

// A coloured marking table keeps a set in each pair of columns, its colours and their counts:
// column 0 "Color/Predicate/Function" (the first set, "Main") or "<set>: Color(s)", then
// "<set>: Color(s)" at every even column after it. Its rows are colours, not sets.
bool IsColourPairTable(KR_DS_ColListAttribute* p_pcAttr) {
  const unsigned l_nColumns = p_pcAttr->GetColCount();
  if (l_nColumns < 2 || l_nColumns % 2 != 0) return false;
  for (unsigned c = 0; c < l_nColumns; c += 2) {
    const wxString l_sLabel = p_pcAttr->GetColLabel(c);
    if (!l_sLabel.EndsWith(wxT(": Color(s)")) && !(c == 0 && l_sLabel == wxT("Color/Predicate/Function"))) return false;
  }
  return true;
}

// The sets of a coloured marking table, one per pair of columns.
wxArrayString ColourPairSetNames(KR_DS_ColListAttribute* p_pcAttr) {
  wxArrayString l_asNames;
  for (unsigned c = 0; c + 1 < p_pcAttr->GetColCount(); c += 2) {
    const wxString l_sLabel = p_pcAttr->GetColLabel(c);
    l_asNames.Add(l_sLabel.Find(wxT(':')) == wxNOT_FOUND ? wxString(wxT("Main")) : l_sLabel.BeforeFirst(wxT(':')));
  }
  return l_asNames;
}

// The files an export would replace, for its question: one a line, but those of a folder that
// holds several of them (a report's own folder holds dozens) on one line after the folder, so
// that the question and its buttons stay on the screen. Past a bound the names are counted; the
// log names every one.
wxString ReplacedFiles(const wxArrayString& p_asFiles) {
  std::vector<wxString> l_vFolders;
  std::map<wxString, wxArrayString> l_mNames;
  for (const wxString& l_sFile : p_asFiles) {
    const wxFileName l_cFile(l_sFile);
    if (!l_mNames.count(l_cFile.GetPath())) l_vFolders.push_back(l_cFile.GetPath());
    l_mNames[l_cFile.GetPath()].Add(l_cFile.GetFullName());
  }
  const size_t kNamed = 40;
  wxString l_sText;
  size_t l_nNamed = 0;
  for (const wxString& l_sFolder : l_vFolders) {
    const wxArrayString& l_asNames = l_mNames[l_sFolder];
    if (l_asNames.size() < 4) {
      for (const wxString& l_sName : l_asNames)
        if (l_nNamed++ < kNamed) l_sText << wxT("\n") << wxFileName(l_sFolder, l_sName).GetFullPath();
      continue;
    }
    wxString l_sNames;
    for (const wxString& l_sName : l_asNames)
      if (l_nNamed++ < kNamed) l_sNames << (l_sNames.empty() ? wxT("") : wxT(", ")) << l_sName;
    if (!l_sNames.empty()) l_sText << wxT("\nIn ") << l_sFolder << wxFileName::GetPathSeparator() << wxT(": ") << l_sNames;
  }
  if (l_nNamed > kNamed) {
    l_sText << wxString::Format(wxT("\nand %zu more (the log window lists them)"), l_nNamed - kNamed);
    for (const wxString& l_sFile : p_asFiles) KR_LOGMESSAGE_(wxT("Would be replaced: ") + l_sFile);
  }
  return l_sText;
}

}  // namespace

wxDocument* KR_DLG_ExportProperties::OpenNetOfFile(const wxString& p_sPath) {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  if (!l_pcManager || p_sPath.empty()) return nullptr;
  wxFileName l_cPath(p_sPath);
  l_cPath.MakeAbsolute();
  for (wxDocument* l_pcDoc : l_pcManager->GetDocumentsVector()) {
    if (l_pcDoc->GetFilename().empty()) continue;
    wxFileName l_cNet(l_pcDoc->GetFilename());
    l_cNet.MakeAbsolute();
    if (l_cNet.SameAs(l_cPath)) return l_pcDoc;
  }
  return nullptr;
}

bool KR_DLG_ExportProperties::MayWrite(const wxArrayString& p_asFiles) {
  // An open net's file is never replaced by an export: the net would be lost with its next
  // save or reload, and the export would stand where the user keeps the net.
  for (const wxString& l_sFile : p_asFiles)
    if (wxDocument* l_pcNet = OpenNetOfFile(l_sFile)) {
      KR_MESSAGEBOX(wxT("The file ") + l_sFile + wxT(" is the file of the net \"") + l_pcNet->GetUserReadableName() +
                        wxT("\", which is open. An export never writes over an open net; please choose another "
                            "file name."),
                    wxT("Export"), wxOK | wxICON_ERROR, this);
      return false;
    }
  wxArrayString l_asExisting;
  for (const wxString& l_sFile : p_asFiles)
    if (wxFileName::FileExists(l_sFile)) l_asExisting.Add(l_sFile);
  if (l_asExisting.empty()) return true;
  wxString l_sQuestion;
  if (l_asExisting.size() == 1) {
    l_sQuestion = wxT("File ") + l_asExisting[0] + wxT(" exists. Overwrite?");
  } else {
    l_sQuestion = wxString::Format(wxT("These %u files exist and would be replaced:\n"), unsigned(l_asExisting.size()));
    l_sQuestion << ReplacedFiles(l_asExisting);
    l_sQuestion << wxT("\n\nOverwrite them?");
  }
  if (KR_MESSAGEBOX(l_sQuestion, wxT("Overwrite?"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this) != wxYES)
    return false;
  for (const wxString& l_sFile : l_asExisting)
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("Overwriting file %s"), l_sFile)));
  return true;
}

KR_DLG_ExportProperties::KR_DLG_ExportProperties(KR_ExportRoutine* p_pcRoutine, wxWindow* p_pcParent,
                                                 const KR_ExportContext& p_rContext, const wxString& p_sFileName,
                                                 const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      m_pcExportRoutine(p_pcRoutine),
      m_cContext(p_rContext) {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  m_pcNotebook = new KR_WDG_Notebook(this, wxT("Export"), wxDefaultPosition, wxSize(400, 300), 0);
  m_pcSizer->Add(m_pcNotebook, 1, wxEXPAND | wxALL, 5);
  KR_WDG_NotebookPage* l_pcPage = m_pcNotebook->AddOrGetPage(wxT("General"), unsigned(-1));

  const wxString l_sExtension = p_pcRoutine ? p_pcRoutine->GetExtension() : wxString();
  const wxString l_sPath = p_sFileName + wxT(".") + l_sExtension;
  const wxString l_sWildcard = (p_pcRoutine ? p_pcRoutine->GetFileDescr() : wxString()) + wxT("(*.") +
                               l_sExtension + wxT(")|*.") + l_sExtension;
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(l_pcPage, wxID_ANY, wxT("Filename:")), 0, wxEXPAND | wxALL, 5);
  m_pcFilePickerCtrl = new wxFilePickerCtrl(l_pcPage, wxID_ANY, l_sPath, wxT("Browse"), l_sWildcard,
                                            wxDefaultPosition, wxDefaultSize,
                                            wxFLP_SAVE | wxFLP_USE_TEXTCTRL);
  m_pcFilePickerCtrl->SetPath(l_sPath);
  KR_WDG_WindowFit::WidenPathField(m_pcFilePickerCtrl);
  l_pcRow->Add(m_pcFilePickerCtrl, 1, wxEXPAND | wxALL, 5);
  l_pcPage->AddControl(l_pcRow, 0, wxEXPAND | wxALL, 5);

  auto* l_pcGrid = new wxGridBagSizer(5, 5);
  AddValueSetRows(l_pcGrid, l_pcPage);
  if (m_nRows > 0) l_pcGrid->AddGrowableCol(1);
  l_pcPage->AddControl(l_pcGrid, 1, wxEXPAND | wxALL, 5);

  m_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
  Bind(wxEVT_BUTTON, &KR_DLG_ExportProperties::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_ExportProperties::OnDlgCancel, this, wxID_CANCEL);

  if (p_pcRoutine) p_pcRoutine->AddToDialog(this, m_cContext);
  SetSizerAndFit(m_pcSizer);
  m_pcSizer->FitInside(this);
  KR_WDG_WindowFit::FitToPages(this, m_pcNotebook);
  Centre(wxBOTH);
}

void KR_DLG_ExportProperties::AddChoiceRow(wxGridBagSizer* p_pcGrid, KR_WDG_NotebookPage* p_pcPage,
                                           const wxString& p_sLabel, const wxArrayString& p_asItems,
                                           unsigned p_nSelection, KR_DS_ColListAttribute* p_pcAttr) {
  p_pcGrid->Add(new wxStaticText(p_pcPage, wxID_ANY, p_sLabel), wxGBPosition(m_nRows, 0));
  auto* l_pcChoice = new wxChoice(p_pcPage, wxID_ANY);
  for (const wxString& l_sItem : p_asItems) l_pcChoice->Append(l_sItem);
  if (p_nSelection < l_pcChoice->GetCount()) l_pcChoice->SetSelection(int(p_nSelection));
  p_pcGrid->Add(l_pcChoice, wxGBPosition(m_nRows, 1), wxDefaultSpan, wxEXPAND);
  m_mAttributeChoice[p_pcAttr] = l_pcChoice;
  ++m_nRows;
}

void KR_DLG_ExportProperties::AddValueSetRows(wxGridBagSizer* p_pcGrid, KR_WDG_NotebookPage* p_pcPage) {
  KR_DS_Graph* l_pcGraph = m_cContext.m_pcGraph;
  if (!l_pcGraph) return;
  for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses()) {
    if (l_pcClass->GetElements()->empty() || !l_pcClass->GetShowInElementTree()) continue;
    KR_DS_Node* l_pcPrototype = l_pcClass->GetPrototype();
    KR_DS_Node* l_pcFirst = l_pcClass->GetElements()->front();
    if (!l_pcPrototype || !l_pcPrototype->GetAttributes() || !l_pcFirst->GetAttributes()) continue;
    auto l_itProto = l_pcPrototype->GetAttributes()->begin();
    for (KR_DS_Attribute* l_pcAttr : *l_pcFirst->GetAttributes()) {
      if (l_itProto == l_pcPrototype->GetAttributes()->end()) break;
      KR_DS_Attribute* l_pcProtoAttr = *l_itProto++;
      if (l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST ||
          l_pcProtoAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST)
        continue;
      // A look-up table's rows are the points of its function, not sets to choose from.
      if (l_pcAttr->GetName() == wxT("MapList")) continue;
      auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(l_pcAttr);
      auto* l_pcProtoTable = static_cast<KR_DS_ColListAttribute*>(l_pcProtoAttr);
      const bool l_bPairs = IsColourPairTable(l_pcTable);
      const bool l_bColumnShape =
          l_bPairs || (l_pcProtoTable->GetColCount() > 1 && l_pcProtoTable->GetColLabel(1).Find(wxT(':')) != wxNOT_FOUND);
      // A column-shaped table keeps its chosen set in the active column, a row-shaped one in
      // the active list: the choice shows and sets only that index.
      if (l_bColumnShape) m_setColumnShaped.insert(l_pcTable);
      std::vector<KR_DS_ColListAttribute*>& l_rGoverned = m_mGoverned[l_pcTable];
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        if (auto* l_pcOwn = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(l_pcTable->GetName())))
          l_rGoverned.push_back(l_pcOwn);
      AddChoiceRow(p_pcGrid, p_pcPage, l_pcProtoAttr->GetDisplayName() + wxT(":"),
                   l_bPairs ? ColourPairSetNames(l_pcTable) : ValueSetNames(l_pcTable, l_bColumnShape),
                   l_bColumnShape ? l_pcTable->GetActiveColumn() : l_pcTable->GetActiveList(), l_pcTable);
    }
  }
  KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  if (!l_pcConstants || l_pcConstants->GetElements()->empty() ||
      KR_DS_NetclassTraits::OfGraph(l_pcGraph).m_bColored)
    return;
  wxArrayString l_asGroups;
  // The table each group's row is recorded under, in the order of l_asGroups.
  std::vector<KR_DS_ColListAttribute*> l_apcGroupTables;
  for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
    KR_DS_Attribute* l_pcGroup = l_pcConstant->GetAttribute(wxT("Group"));
    KR_DS_Attribute* l_pcValues = l_pcConstant->GetAttribute(wxT("ValueList"));
    if (!l_pcValues || l_pcValues->GetAttributeType() != KR_ATTRIBUTE_COLLIST) continue;
    const wxString l_sGroup = l_pcGroup ? l_pcGroup->GetValueString() : wxString();
    auto* l_pcTable = static_cast<KR_DS_ColListAttribute*>(l_pcValues);
    const int l_nGroup = l_asGroups.Index(l_sGroup);
    if (l_nGroup != wxNOT_FOUND) {
      m_mGoverned[l_apcGroupTables[size_t(l_nGroup)]].push_back(l_pcTable);
      continue;
    }
    l_asGroups.Add(l_sGroup);
    l_apcGroupTables.push_back(l_pcTable);
    m_mGoverned[l_pcTable].push_back(l_pcTable);
    AddChoiceRow(p_pcGrid, p_pcPage, l_sGroup + wxT(":"), ValueSetNames(l_pcTable, false, false),
                 l_pcTable->GetActiveList(), l_pcTable);
  }
}

KR_WDG_NotebookPage* KR_DLG_ExportProperties::AddPage(const wxString& p_sTitle) {
  return m_pcNotebook ? m_pcNotebook->AddOrGetPage(p_sTitle, unsigned(-1)) : nullptr;
}

void KR_DLG_ExportProperties::SetNotebookSize(int p_nWidth, int p_nHeight) {
  if (m_pcNotebook) m_pcNotebook->SetInitialSize(wxSize(p_nWidth, p_nHeight));
}

void KR_DLG_ExportProperties::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow() || !m_pcExportRoutine) return;
  wxString l_sPath = m_pcFilePickerCtrl->GetPath();
  KR_StopWatch l_cWatch(wxString::Format(wxT("Doing %s: %s\n"), m_pcExportRoutine->GetName(), l_sPath),
                        wxT("Finished export in"));
  const wxString l_sEnding = wxT(".") + m_pcExportRoutine->GetExtension();
  l_sPath = KR_EndingOnce(l_sPath, m_pcExportRoutine->GetExtension());
  if (!l_sPath.EndsWith(l_sEnding)) l_sPath += l_sEnding;
  // Every table is kept before any is set: tables may share one choice.
  KeptSets l_cKept;
  for (auto& l_rEntry : m_mAttributeChoice)
    if (l_rEntry.second->GetSelection() != wxNOT_FOUND)
      for (KR_DS_ColListAttribute* l_pcTable : Governed(l_rEntry.first)) l_cKept.Keep(l_pcTable);
  bool l_bSetsChanged = false;
  for (auto& l_rEntry : m_mAttributeChoice) {
    const int l_nSelection = l_rEntry.second->GetSelection();
    if (l_nSelection == wxNOT_FOUND) continue;
    for (KR_DS_ColListAttribute* l_pcTable : Governed(l_rEntry.first))
      if (ChooseSet(l_rEntry.first, l_pcTable, unsigned(l_nSelection))) l_bSetsChanged = true;
  }
  // The routine's options are checked before anything is asked: a user who agreed to replace a
  // file must not then be refused for a value typed on a page. A refused option: the routine has
  // said why.
  if (!m_pcExportRoutine->OnDialogOk()) {
    l_cWatch.EndAs(wxT("Export stopped after"));
    return;
  }
  if (!MayWrite(m_pcExportRoutine->GetFilesToWrite(m_cContext, l_sPath))) {
    l_cWatch.EndAs(wxT("Export cancelled after"));
    return;
  }
  // The outcome of this write alone: nothing an earlier export left counts.
  auto* l_pcError = dynamic_cast<KR_Error*>(m_pcExportRoutine);
  if (l_pcError) l_pcError->ResetError();
  // A failure the write has already told in an error box of its own is not told again.
  const unsigned long l_nErrorBoxes = KR_UserCommand::ErrorBoxesShown();
  bool l_bWritten;
  {
    // A routine that tells how far it has come gets a progress window with Cancel in place of
    // the busy notice, from its first report on.
    auto l_pcBusy = std::make_unique<wxBusyInfo>(wxT("Please wait, exporting..."));
    std::unique_ptr<wxProgressDialog> l_pcProgress;
    KR_ExportContext l_cContext = m_cContext;
    l_cContext.m_fProgress = [&](double p_dDone, const wxString& p_sWhat) {
      if (!l_pcProgress) {
        l_pcBusy.reset();
        l_pcProgress = std::make_unique<wxProgressDialog>(
            m_pcExportRoutine->GetName(), p_sWhat, kProgressRange, this,
            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
      }
      // The end of the range would close the window; the write ends it instead.
      const int l_nValue = int(std::lround((kProgressRange - 1) * std::min(1.0, std::max(0.0, p_dDone))));
      return l_pcProgress->Update(l_nValue, p_sWhat);
    };
    l_bWritten = m_pcExportRoutine->Write(l_cContext, l_sPath);
  }
  if (l_bWritten) {
    // The sets the file was written with are the net's choice now, to be saved with it.
    l_cKept.Commit();
    if (l_bSetsChanged && m_cContext.m_fSetModified) m_cContext.m_fSetModified(true);
    Finish(wxID_OK);
    return;
  }
  // The dialog stays open with the user's choices, to change them or to cancel.
  if (l_pcError && l_pcError->IsCancelled()) {
    l_cWatch.EndAs(wxT("Export cancelled after"));
    return;
  }
  l_cWatch.EndAs(wxT("Export failed after"));
  if (KR_UserCommand::ErrorBoxesShown() != l_nErrorBoxes) return;
  const wxString l_sReason = l_pcError ? KR_WithoutSourcePlaces(l_pcError->GetLastError()) : wxString();
  KR_MESSAGEBOX(l_sReason.IsEmpty() ? wxString(wxT("The export failed. The export gave no reason; the log window "
                                                   "may tell more."))
                                    : wxT("The export failed: ") + l_sReason,
                m_pcExportRoutine->GetName(), wxOK | wxICON_ERROR, this);
}

void KR_DLG_ExportProperties::OnDlgCancel(wxCommandEvent&) {
  // A refused or failed OK has put the net's chosen sets back already.
  Finish(wxID_CANCEL);
}

bool KR_DLG_ExportProperties::ChooseSet(KR_DS_ColListAttribute* p_pcChoice, KR_DS_ColListAttribute* p_pcTable,
                                        unsigned p_nSet) {
  return m_setColumnShaped.count(p_pcChoice) ? p_pcTable->SetActiveColumn(p_nSet) : p_pcTable->SetActiveList(p_nSet);
}

std::vector<KR_DS_ColListAttribute*> KR_DLG_ExportProperties::Governed(KR_DS_ColListAttribute* p_pcChoice) const {
  auto l_it = m_mGoverned.find(p_pcChoice);
  return l_it == m_mGoverned.end() ? std::vector<KR_DS_ColListAttribute*>{p_pcChoice} : l_it->second;
}

void KR_DLG_ExportProperties::Finish(int p_nCode) {
  if (IsModal()) {
    EndModal(p_nCode);
  } else {
    SetReturnCode(p_nCode);
    Hide();
  }
}
