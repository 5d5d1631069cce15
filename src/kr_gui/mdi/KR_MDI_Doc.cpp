#include "kr_gui/mdi/KR_MDI_Doc.h"

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <list>
#include <memory>
#include <optional>
#include <vector>

#include "kr_core/KR_UserCommand.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_DS_Transformer.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/KR_Signer.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/animators/KR_DS_GameRules.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/dialogs/KR_DLG_ChooseInvariant.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ReduceFTree.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_Doc, wxDocument);

namespace {

const wxChar* const g_sSaveError = wxT("Error while saving");

}  // namespace

KR_MDI_Doc::KR_MDI_Doc() {
  if (KR_GPR_Canvas* l_pcPrefs = KR_GPR_Canvas::Instance()) m_bCompress = l_pcPrefs->GetCompressFile();
}

KR_MDI_Doc::~KR_MDI_Doc() {
  // A subnet document still open must not reach back into this one.
  for (KR_MDI_Doc* l_pcSub : m_setCoarseDocs) l_pcSub->SetParentDoc(nullptr);
  m_setCoarseDocs.clear();
  if (wxCommandProcessor* l_pcProcessor = GetCommandProcessor()) l_pcProcessor->ClearCommands();
  m_cDiagram.RemoveAllShapes();
  RemoveGraphTree();
  delete m_pcGraph;
  m_pcGraph = nullptr;
}

void KR_MDI_Doc::RemoveGraphTree() {
  KR_WDG_GraphTreectrl* l_pcTree = m_pcGraphTree;
  m_pcGraphTree = nullptr;
  if (l_pcTree) l_pcTree->Remove();
}

KR_DS_Graph* KR_MDI_Doc::InitGraph(KR_DS_Netclass* p_pcNetclass) {
  KR_LOGDEBUG_(wxT("InitGraph"));
  if (!p_pcNetclass) return nullptr;
  m_sNetclassName = p_pcNetclass->GetName();
  if (m_pcGraph) return m_pcGraph;

  m_pcGraph = new KR_DS_Graph(p_pcNetclass);
  // Without a main frame (tests of the model) there are no side-pane trees.
  m_pcGraph->CreateCoarseTree();
  KR_WDG_DeclarationTreectrl* l_pcDeclarationTree = m_pcGraph->CreateDeclarationTree();
  if (l_pcDeclarationTree) m_pcGraph->AddToDeclarationTreectrl(l_pcDeclarationTree);
  if (KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe()) {
    m_pcGraphTree = new KR_WDG_GraphTreectrl(l_pcMainframe->GetElementContainer(), wxID_ANY);
    // The frame may destroy the tree before the document goes (the program ends).
    m_pcGraphTree->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& p_cEvent) {
      if (p_cEvent.GetEventObject() == m_pcGraphTree) m_pcGraphTree = nullptr;
      p_cEvent.Skip();
    });
    m_pcGraphTree->SetGraph(m_pcGraph);
    m_pcGraph->AddToTreectrl(m_pcGraphTree);
    l_pcMainframe->ShowTreesOf(this);
  }

  if (auto* l_pcView = dynamic_cast<KR_MDI_View*>(GetFirstView()))
    if (auto* l_pcFrame = dynamic_cast<KR_GUI_Childframe*>(l_pcView->GetFrame()))
    {
      l_pcFrame->AddGraphToMenu(m_pcGraph);
      l_pcFrame->AddFrameMenus();
    }

  unsigned l_nNet = m_pcGraph->GetNextNetnumber();
  for (wxView* l_pcView : GetViewsVector())
    if (auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView)) l_pcNetView->SetNetnumber(l_nNet);
  DrawAllElements(false, false);
  return m_pcGraph;
}

bool KR_MDI_Doc::OnOpenDocument(const wxString& p_sPath) {
  std::optional<KR_StopWatch> l_cWatch(std::in_place, wxT("Start loading file ") + p_sPath,
                                       wxT("Finished loading in"));
  // A file that was not loaded gets no time of loading.
  const auto l_fNotLoaded = [&l_cWatch]() {
    wxLogNull l_cQuiet;
    l_cWatch.reset();
  };
  if (auto* l_pcTemplate = dynamic_cast<KR_GM_DocTemplate*>(GetDocumentTemplate()))
    InitGraph(l_pcTemplate->GetNetclass());
  if (!m_pcGraph) {
    l_fNotLoaded();
    return false;
  }

  KR_XmlReader l_cReader;
  if (!l_cReader.Read(m_pcGraph, p_sPath)) {
    l_fNotLoaded();
    // Nothing usable was read: the document must not stand for the file, or a later save
    // would replace the net by an empty one.
    wxString l_sText = l_cReader.GetLastError().IsEmpty()
                           ? wxString::Format(wxT("The file %s could not be read."), p_sPath)
                           : l_cReader.GetLastError();
    // The message box is the user's one report; an error line of the log would be a second.
    KR_LOGMESSAGE_(l_sText);
    if (auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(GetDocumentManager()))
      l_pcManager->SetLastOpenError(l_sText);
    KR_GM_Docmanager::ForgetInsertedWindow();
    KR_MESSAGEBOX(l_sText, wxT("Error while opening"), wxOK | wxICON_ERROR);
    return false;
  }
  // A coloured net needs one element of each declaration class: one the file lacks is added
  // (the simple colour sets with "Dot"); the file's own stay, and no second one is made.
  if (KR_DS_NetclassFlags::ForName(m_sNetclassName).m_bColored && m_pcGraph->GetNetclass())
    m_pcGraph->GetNetclass()->CreateInitialElements(m_pcGraph);
  if (KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe())
    if (l_pcMainframe->GetStatusBar() && l_cReader.IsError())
      l_pcMainframe->SetStatusText(l_cReader.GetLastError(), 0);

  SetFilename(p_sPath, true);
  // Part of the file was lost in the read: saving over it must be the user's decision, so
  // the document counts as changed.
  Modify(l_cReader.IsError());
  SetDocumentSaved(true);
  // Older files and other tools leave names and transition kinds behind that the checks
  // repair; what they reported is a change to save.
  KR_DS_Transformer l_cTransformer;
  if (!l_cTransformer.Check(m_pcGraph)) {
    Modify(true);
    Refresh();
  }
  // The declarations tree lists what the file declared (a coloured net's tree also paints its
  // places in their colour sets' colours).
  if (KR_WDG_DeclarationTreectrl* l_pcDeclarations = m_pcGraph->CreateDeclarationTree())
    l_pcDeclarations->UpdateOtherTree();
  // The net is drawn once its window is shown: text is measured on a realised window only.
  return true;
}

void KR_MDI_Doc::VerifySignature() {
  const wxString l_sPath = GetFilename();
  if (l_sPath.IsEmpty() || !wxFileExists(l_sPath + wxT(".sgn"))) return;
  KR_Signer l_cSigner(l_sPath);
  bool l_bUnchanged = false;
  bool l_bStructure = false;
  wxString l_sStamp;
  if (!l_cSigner.verifyFile(&l_bUnchanged) ||
      (!l_bUnchanged && !l_cSigner.verifyStructure(&l_bStructure)) ||
      !l_cSigner.getTimeStampInSgnFile(&l_sStamp)) {
    KR_LOGERROR_(l_cSigner.GetLastError());
    KR_MESSAGEBOX(l_cSigner.GetLastError(), wxT("Error..."), wxOK | wxICON_EXCLAMATION);
    return;
  }
  wxString l_sText;
  long l_nStyle = wxOK;
  if (l_bUnchanged) {
    l_sText = wxT("The graph has not been changed.\n\nDate of signature: %s");
    l_nStyle |= wxICON_INFORMATION;
  } else if (l_bStructure) {
    l_sText = wxT("The graph's layout has been changed,\nbut the structure is still unchanged.\n\nDate of signature: %s");
    l_nStyle |= wxICON_EXCLAMATION;
  } else {
    l_sText = wxT("The graph has been changed.\n\nDate of signature: %s");
    l_nStyle |= wxICON_ERROR;
  }
  l_sText = wxString::Format(l_sText, l_sStamp);
  // Earlier versions digested a text in which characters outside ASCII could not be told apart.
  if (l_cSigner.UsedFoldedDigest())
    l_sText += wxT("\n\nThe signature was made by an earlier version, which does not tell ")
               wxT("characters outside ASCII apart: changes between them are not seen.");
  KR_MESSAGEBOX(l_sText, wxT("Verification result..."), l_nStyle);
}

bool KR_MDI_Doc::Sign() {
  KR_Signer l_cSigner(GetFilename());
  if (!l_cSigner.updateSignatureFile()) {
    KR_LOGERROR_(l_cSigner.GetLastError());
    KR_MESSAGEBOX(l_cSigner.GetLastError(), wxT("Error..."), wxOK | wxICON_EXCLAMATION);
    return false;
  }
  KR_MESSAGEBOX(wxT("The graph has been successfully signed.\nThe signature file has been ")
                wxT("written to the file's directory."),
                wxT("Message..."), wxOK | wxCENTRE);
  return true;
}

bool KR_MDI_Doc::OnSaveDocument(const wxString& p_sPath) {
  KR_UserCommand l_cCommand(wxT("Save"));
  if (!m_pcGraph) {
    wxString l_sText = wxT("There is no net to save.");
    KR_LOGERROR_(l_sText);
    KR_MESSAGEBOX(l_sText, g_sSaveError, wxOK | wxICON_EXCLAMATION);
    return false;
  }
  KR_StopWatch l_cWatch(wxT("Start saving file ") + p_sPath, wxT("Finished saving in"));
  {
    std::unique_ptr<wxBusyInfo> l_pcBusy;
    if (KR_GUI_Mainframe::GetMainframe() && KR_GUI_Mainframe::GetMainframe()->IsShown())
      l_pcBusy = std::make_unique<wxBusyInfo>(wxT("Please wait, saving..."));
    // The colouring on screen is saved with the net and stays when the browser closes.
    if (m_pcChooseInvariant) static_cast<KR_DLG_ChooseInvariant*>(m_pcChooseInvariant.get())->DiscardColours();
    KR_XmlWriter l_cWriter;
    // What the Hide command hid waits outside the net, drawn faintly on the canvases, and is
    // written where it stood, with the numbers it has there; the canvases stay as they are.
    const bool l_bWritten = KR_CMD_Edit::WithHiddenElements(m_pcGraph, [&] {
      m_pcGraph->SqueezeIdAttributes();
      return l_cWriter.Write(m_pcGraph, p_sPath);
    });
    if (!l_bWritten) {
      l_cWatch.EndAs(wxT("Saving failed after"));
      l_pcBusy.reset();
      KR_LOGERROR_(l_cWriter.GetLastError());
      KR_MESSAGEBOX(l_cWriter.GetLastError(), g_sSaveError, wxOK | wxICON_EXCLAMATION);
      return false;
    }
  }
  Modify(false);
  SetDocumentSaved(true);
  SetFilename(p_sPath, false);
  Refresh();
  return true;
}

namespace {

// The extra control of the Save As dialog. Without the compression preference the box is
// unchecked and cannot be changed.
class KR_CompressPanel : public wxPanel {
 public:
  explicit KR_CompressPanel(wxWindow* p_pcParent)
      : wxPanel(p_pcParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxTAB_TRAVERSAL | wxNO_BORDER) {
    m_pcCheck = new wxCheckBox(this, wxID_ANY, wxT("Compress File"));
    KR_GPR_Canvas* l_pcPrefs = KR_GPR_Canvas::Instance();
    if (l_pcPrefs && l_pcPrefs->GetCompressFile()) {
      m_pcCheck->SetValue(s_bCurrent);
    } else {
      m_pcCheck->SetValue(false);
      m_pcCheck->Enable(false);
    }
    auto* l_pcSizer = new wxBoxSizer(wxHORIZONTAL);
    l_pcSizer->Add(m_pcCheck, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 50);
    SetSizerAndFit(l_pcSizer);
  }
  bool GetValue() const { return m_pcCheck->GetValue(); }
  static wxWindow* Create(wxWindow* p_pcParent) { return new KR_CompressPanel(p_pcParent); }
  // The compress flag of the document being saved, shown by the next panel.
  static bool s_bCurrent;

 private:
  wxCheckBox* m_pcCheck;
};
bool KR_CompressPanel::s_bCurrent = false;

}  // namespace

wxWindow* KR_MDI_Doc::CreateCompressPanel(wxWindow* p_pcParent, bool p_bCompress) {
  KR_CompressPanel::s_bCurrent = p_bCompress;
  return KR_CompressPanel::Create(p_pcParent);
}

bool KR_MDI_Doc::GetCompressPanelValue(wxWindow* p_pcPanel, bool* p_pbValue) {
  auto* l_pcPanel = dynamic_cast<KR_CompressPanel*>(p_pcPanel);
  if (!l_pcPanel || !p_pbValue) return false;
  *p_pbValue = l_pcPanel->GetValue();
  return true;
}

bool KR_MDI_Doc::SaveAs() {
  wxDocTemplate* l_pcTemplate = GetDocumentTemplate();
  if (!l_pcTemplate) return false;
  // The dialog starts in the net's own folder; a net without a file in the class's or the last one.
  wxString l_sDir = wxFileName(GetFilename()).GetPath();
  if (l_sDir.IsEmpty()) l_sDir = l_pcTemplate->GetDirectory();
  if (l_sDir.IsEmpty() && GetDocumentManager()) l_sDir = GetDocumentManager()->GetLastDirectory();

  wxFileDialog l_cDialog(GetDocumentWindow(), _("Save As"), l_sDir,
                         wxFileNameFromPath(GetFilename()), l_pcTemplate->GetFileFilter(),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  KR_CompressPanel::s_bCurrent = m_bCompress;
  l_cDialog.SetExtraControlCreator(&KR_CompressPanel::Create);
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  wxString l_sPath = l_cDialog.GetPath();
  bool l_bCompress = m_bCompress;
  if (GetCompressPanelValue(l_cDialog.GetExtraControl(), &l_bCompress)) m_bCompress = l_bCompress;
  return SaveAsPath(l_sPath);
}

bool KR_MDI_Doc::SaveAsPath(const wxString& p_sChosen) {
  if (p_sChosen.IsEmpty()) return false;
  wxDocTemplate* l_pcTemplate = GetDocumentTemplate();
  const wxString l_sEnding = l_pcTemplate ? l_pcTemplate->GetDefaultExtension() : wxString();
  // A name typed whole over the name the dialog selects has the class's ending once; one typed
  // without extension gets it.
  wxString l_sPath = KR_EndingOnce(p_sChosen, l_sEnding);
  if (wxFileName(l_sPath).GetExt().IsEmpty() && !l_sEnding.IsEmpty()) l_sPath += wxT(".") + l_sEnding;
  // The dialog asked before replacing the file it was given, not this one.
  if (l_sPath != p_sChosen && wxFileName::FileExists(l_sPath) &&
      KR_MESSAGEBOX(wxT("The file ") + l_sPath + wxT(" already exists. Do you want to replace it?"), _("Save As"),
                    wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) != wxYES)
    return false;
  // A file under another class's extension would open as that class next time: refuse
  // before anything is written.
  if (l_pcTemplate && !l_pcTemplate->FileMatchesTemplate(l_sPath)) {
    KR_MESSAGEBOX(wxT("The extension name should not be changed while saving as. Please choose "
                      "export if you want to change from one net class to another."),
                  g_sSaveError, wxOK | wxICON_EXCLAMATION);
    return false;
  }
  if (!OnSaveDocument(l_sPath)) return false;
  SetTitle(wxFileNameFromPath(l_sPath));
  SetFilename(l_sPath, true);
  if (GetDocumentManager()) GetDocumentManager()->AddFileToHistory(l_sPath);
  return true;
}

void KR_MDI_Doc::Modify(bool p_bModified) {
  SetOwnModify(p_bModified);
  for (KR_MDI_Doc* l_pcSub : m_setCoarseDocs) l_pcSub->SetOwnModify(p_bModified);
}

void KR_MDI_Doc::DoSetModify(bool p_bModified, KR_MDI_Doc* p_pcExcept) {
  SetOwnModify(p_bModified);
  for (KR_MDI_Doc* l_pcSub : m_setCoarseDocs)
    if (l_pcSub != p_pcExcept) l_pcSub->SetOwnModify(p_bModified);
}

bool KR_MDI_Doc::MayClose() const {
  if (!m_pcGraph || !KR_Core::Instance()->GetSimulationMode(m_pcGraph)) return true;
  // A simulation window holds the net's graph and may be running it; the user decides what
  // becomes of its results before the net can go.
  KR_MESSAGEBOX(wxString::Format(wxT("%s stays open while its simulation window is open: close it first."),
                                 GetUserReadableName()),
                wxTheApp->GetAppDisplayName(), wxOK | wxICON_INFORMATION, GetDocumentWindow());
  return false;
}

bool KR_MDI_Doc::Close() { return MayClose() && wxDocument::Close(); }

void KR_MDI_Doc::CloseOwnWindows() {
  // Closing a net ends its game, as End Anim-Mode does.
  KR_Core* l_pcCore = KR_Core::Instance();
  KR_DS_Animation* l_pcGame = l_pcCore->GetAnimMode() ? l_pcCore->GetCurrentAnimation() : nullptr;
  if (m_pcGraph && l_pcGame && l_pcGame->GetGraph() == m_pcGraph) m_pcGraph->OnToggleAnim(false);
  // The dialogs the net's windows opened are their children, which the toolkit would destroy
  // only after the graph has gone; some give the graph its colours back as they go.
  std::vector<KR_MDI_Doc*> l_vDocs(m_setCoarseDocs.begin(), m_setCoarseDocs.end());
  l_vDocs.push_back(this);
  std::vector<wxWindow*> l_vOwn;
  for (KR_MDI_Doc* l_pcDoc : l_vDocs)
    for (wxView* l_pcView : l_pcDoc->GetViewsVector())
      if (wxWindow* l_pcFrame = l_pcView->GetFrame())
        for (wxWindow* l_pcChild : l_pcFrame->GetChildren())
          if (l_pcChild->IsTopLevel()) l_vOwn.push_back(l_pcChild);
  for (wxWindow* l_pcWindow : l_vOwn) delete l_pcWindow;
}

bool KR_MDI_Doc::OnCloseDocument() {
  if (!m_pcParentDoc) CloseOwnWindows();
  // The net leaves every interaction connection, as source and as target, while its graph
  // is still there for the commands to be undone on.
  if (!m_pcParentDoc)
    if (KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager())
      l_pcManager->DisconnectNet(GetFilename(), true);
  // Deleting a subnet document's last view deletes the document, which leaves the set.
  std::set<KR_MDI_Doc*> l_setSubs = m_setCoarseDocs;
  for (KR_MDI_Doc* l_pcSub : l_setSubs) l_pcSub->CloseForGood();
  // A game paused in this net ends with it.
  KR_Core::Instance()->ForgetDocument(this);
  return wxDocument::OnCloseDocument();
}

int KR_MDI_Doc::AskToSave() {
  switch (KR_MESSAGEBOX(wxString::Format(_("Do you want to save changes to %s?"), GetUserReadableName()),
                        wxTheApp->GetAppDisplayName(), wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE,
                        GetDocumentWindow())) {
    case wxYES:
      return Save() ? wxYES : wxCANCEL;
    case wxNO:
      return wxNO;
    default:
      return wxCANCEL;
  }
}

void KR_MDI_Doc::TakeKeptMarking() {
  if (m_pcParentDoc || !m_pcGraph) return;
  KR_Core* l_pcCore = KR_Core::Instance();
  KR_DS_Animation* l_pcGame = l_pcCore->GetPausedAnimation(this);
  if (!l_pcGame && l_pcCore->GetAnimMode()) l_pcGame = l_pcCore->GetCurrentAnimation();
  if (l_pcGame && l_pcGame->GetGraph() == m_pcGraph && KR_DS_KeepMarkingBeforeClose(l_pcGame)) Modify(true);
}

bool KR_MDI_Doc::OnSaveModified() {
  TakeKeptMarking();
  if (!IsModified()) return true;
  const int l_nAnswer = AskToSave();
  if (l_nAnswer == wxNO) Modify(false);
  return l_nAnswer != wxCANCEL;
}

void KR_MDI_Doc::CloseForGood() {
  SetClose(true);
  SetOwnModify(false);
  DeleteAllViews();
}

void KR_MDI_Doc::SetFilename(const wxString& p_sPath, bool p_bNotifyViews) {
  SetTitle(wxFileNameFromPath(p_sPath));
  wxDocument::SetFilename(p_sPath, p_bNotifyViews);
  // The tab carries the new name, with the mark of a net that closing would ask to save.
  if (wxView* l_pcView = GetFirstView()) l_pcView->OnChangeFilename();
  KR_MDI_View::RenameSearchIdDialog(this, wxFileNameFromPath(p_sPath));
  // The subnet windows carry the net's file name and title.
  for (KR_MDI_Doc* l_pcSub : m_setCoarseDocs) {
    l_pcSub->wxDocument::SetFilename(p_sPath, false);
    l_pcSub->SetNameSuffix(l_pcSub->GetNameSuffix());
  }
}

void KR_MDI_Doc::Refresh() {
  for (wxView* l_pcView : GetViewsVector())
    if (auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView))
      if (KR_GUI_Canvas* l_pcCanvas = l_pcNetView->GetCanvas()) l_pcCanvas->Refresh();
}

bool KR_MDI_Doc::DrawAllElements(bool p_bOnlyShownViews, bool p_bWithSubDocuments) {
  if (!m_pcGraph) return false;
  bool l_bOk = true;
  for (wxView* l_pcView : GetViewsVector()) {
    auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView);
    KR_GUI_Canvas* l_pcCanvas = l_pcNetView ? l_pcNetView->GetCanvas() : nullptr;
    if (!l_pcCanvas) continue;
    if (p_bOnlyShownViews && !l_pcCanvas->IsShownOnScreen()) continue;
    l_bOk = m_pcGraph->ShowOnCanvas(l_pcCanvas, true) && l_bOk;
    l_pcCanvas->Refresh();
  }
  if (p_bWithSubDocuments)
    for (KR_MDI_Doc* l_pcSub : m_setCoarseDocs) l_bOk = l_pcSub->DrawAllElements(false, true) && l_bOk;
  return l_bOk;
}

bool KR_MDI_Doc::ShowAll() {
  bool l_bOk = true;
  for (wxView* l_pcView : GetViewsVector())
    if (auto* l_pcNetView = dynamic_cast<KR_MDI_View*>(l_pcView))
      l_bOk = l_pcNetView->ShowFrame() && l_bOk;
  return l_bOk;
}

KR_DLG_ChooseInvariant* KR_MDI_Doc::GetChooseInvariantDialog() {
  if (m_pcParentDoc) return m_pcParentDoc->GetChooseInvariantDialog();
  if (m_pcChooseInvariant) return static_cast<KR_DLG_ChooseInvariant*>(m_pcChooseInvariant.get());
  if (!m_pcGraph) return nullptr;
  const wxVector<wxView*> l_vViews = GetViewsVector();
  wxWindow* l_pcParent = l_vViews.empty() ? nullptr : l_vViews.front()->GetFrame();
  if (!l_pcParent) return nullptr;
  auto* l_pcDialog = new KR_DLG_ChooseInvariant(m_pcGraph, l_pcParent, wxT("Colour Node Vector"));
  m_pcChooseInvariant = l_pcDialog;
  KR_LOGDEBUG_(wxT("new Invariant Choosing Dialog created"));
  return l_pcDialog;
}

KR_DLG_ReduceFTree* KR_MDI_Doc::GetReduceFTDialog() {
  if (m_pcParentDoc) return m_pcParentDoc->GetReduceFTDialog();
  if (m_pcReduceFTree) return static_cast<KR_DLG_ReduceFTree*>(m_pcReduceFTree.get());
  if (!m_pcGraph) return nullptr;
  const wxVector<wxView*> l_vViews = GetViewsVector();
  wxWindow* l_pcParent = l_vViews.empty() ? nullptr : l_vViews.front()->GetFrame();
  if (!l_pcParent) return nullptr;
  auto* l_pcDialog = new KR_DLG_ReduceFTree(m_pcGraph, l_pcParent, wxT("Reduction Rules"));
  m_pcReduceFTree = l_pcDialog;
  KR_LOGDEBUG_(wxT("new search dialog created"));
  return l_pcDialog;
}

KR_MDI_Doc* KR_MDI_Doc::FindDocument(KR_DS_Graph* p_pcGraph) {
  wxDocManager* l_pcManager = wxDocManager::GetDocumentManager();
  if (!p_pcGraph || !l_pcManager) return nullptr;
  for (wxDocument* l_pcDoc : l_pcManager->GetDocumentsVector())
    if (auto* l_pcNetDoc = dynamic_cast<KR_MDI_Doc*>(l_pcDoc))
      if (l_pcNetDoc->GetGraph() == p_pcGraph &&
          !l_pcNetDoc->IsKindOf(CLASSINFO(KR_MDI_CoarseDoc)))
        return l_pcNetDoc;
  return nullptr;
}
