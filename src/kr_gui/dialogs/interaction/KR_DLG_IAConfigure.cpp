/*
 * Connects the current net, the source, with other open nets, the targets, and chooses which
 * commands are active between them. The source and target fields hold the pair being edited, and
 * most handlers read the pair back from there. Registered commands are looked up by the net
 * classes of the pair, active ones by the file names. The manager is asked first and the lists
 * change only after it agrees, so they follow its state. Commands with equal triggers exclude each
 * other, which BlockCommands shows by taking them out of the registered list. A configuration can
 * be loaded from or saved to a file for the selected pair.
 */
#include "kr_gui/dialogs/interaction/KR_DLG_IAConfigure.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_Data.h"
#include "kr_gui/dialogs/interaction/KR_DLG_IACommandConfigure.h"
#include "kr_gui/interaction/KR_IA_Command.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/interaction/KR_IA_XMLReader.h"
#include "kr_gui/interaction/KR_IA_XMLWriter.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

wxIMPLEMENT_CLASS(KR_DLG_IAConfigure, wxDialog);

namespace {

const wxChar* const kWildcard = wxT("IA-Config Files (*.iac)|*.iac");

wxListBox* NewList(wxWindow* p_pcParent, int p_nId, const wxArrayString& p_asItems = wxArrayString()) {
  return new wxListBox(p_pcParent, p_nId, wxDefaultPosition, wxSize(-1, 100), p_asItems, wxLB_HSCROLL);
}

// A labelled list in a column.
wxSizer* Labelled(wxWindow* p_pcParent, const wxChar* p_pchLabel, wxListBox* p_pcList) {
  auto* l_pcColumn = new wxBoxSizer(wxVERTICAL);
  l_pcColumn->Add(new wxStaticText(p_pcParent, wxID_ANY, p_pchLabel), 0, wxBOTTOM, 5);
  l_pcColumn->Add(p_pcList, 1, wxEXPAND);
  return l_pcColumn;
}

// A labelled read-only field in a row.
wxSizer* Field(wxWindow* p_pcParent, const wxChar* p_pchLabel, const wxString& p_sValue,
               wxTextCtrl** p_ppcField) {
  // The new control is handed back through p_ppcField, because the return value is the row that
  // goes into the layout.
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcParent, wxID_ANY, p_pchLabel), 0, wxALIGN_CENTER_VERTICAL);
  *p_ppcField = new wxTextCtrl(p_pcParent, wxID_ANY, p_sValue, wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY);
  l_pcRow->Add(*p_ppcField, 1, wxEXPAND | wxLEFT, 5);
  return l_pcRow;
}

// The net document behind the current one (a subnet's window belongs to its net).
KR_MDI_Doc* CurrentNetDocument() {
  // Gives null when there is no document manager, no current document or one that is not a
  // KR_MDI_Doc. From a subnet the loop climbs through the parents until a document has none.
  wxDocManager* l_pcDocs = wxDocManager::GetDocumentManager();
  auto* l_pcDoc = l_pcDocs ? dynamic_cast<KR_MDI_Doc*>(l_pcDocs->GetCurrentDocument()) : nullptr;
  while (l_pcDoc && l_pcDoc->GetParentDoc()) l_pcDoc = l_pcDoc->GetParentDoc();
  return l_pcDoc;
}

}  // namespace

// The manager may be null; the dialog then shows empty lists and the handlers that need it return
// early. The numbers 0 to 10 given to the controls are the identifiers that the Bind calls at the
// end refer to.
KR_DLG_IAConfigure::KR_DLG_IAConfigure(wxWindow* p_pcParent, KR_IA_Manager* p_pcManager)
    : wxDialog(p_pcParent, wxID_ANY, wxT("Configure Interaction"), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_pcManager(p_pcManager) {
  const wxString l_sSource = GetSourceName();
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);

  auto* l_pcNets = new wxBoxSizer(wxHORIZONTAL);
  // GetOpenNets also fills m_mNetclasses, on which every later NetclassOf call relies. This is the
  // only place that runs it, so the classes are those of the nets open when the dialog was built.
  m_pcOpenNets = NewList(this, 0, GetOpenNets());
  l_pcNets->Add(Labelled(this, wxT("Currently open nets:"), m_pcOpenNets), 1, wxEXPAND);
  auto* l_pcConnect = new wxBoxSizer(wxVERTICAL);
  l_pcConnect->Add(new wxButton(this, 2, wxT("Connect")), 0, wxEXPAND | wxBOTTOM, 5);
  l_pcConnect->Add(new wxButton(this, 3, wxT("Disconnect")), 0, wxEXPAND);
  l_pcNets->Add(l_pcConnect, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 10);
  m_pcTargetNets =
      NewList(this, 1, m_pcManager ? m_pcManager->GetConnectedNets(l_sSource) : wxArrayString());
  l_pcNets->Add(Labelled(this, wxT("Connected target nets:"), m_pcTargetNets), 1, wxEXPAND);
  l_pcSizer->Add(l_pcNets, 0, wxEXPAND | wxALL, 10);
  l_pcSizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  l_pcSizer->Add(Field(this, wxT("Source Net: "), l_sSource, &m_pcSource), 0,
                 wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  l_pcSizer->Add(Field(this, wxT("Selected Target Net: "), wxEmptyString, &m_pcTarget), 0,
                 wxEXPAND | wxALL, 10);

  auto* l_pcCommands = new wxBoxSizer(wxHORIZONTAL);
  m_pcRegistered = NewList(this, 4);
  l_pcCommands->Add(Labelled(this, wxT("Registered Commands:"), m_pcRegistered), 1, wxEXPAND);
  auto* l_pcButtons = new wxBoxSizer(wxVERTICAL);
  m_pcConfigure = new wxButton(this, 6, wxT("Configure..."));
  // Disabled until OnSelectActiveCommand finds a selected command that can be configured.
  m_pcConfigure->Enable(false);
  l_pcButtons->Add(m_pcConfigure, 0, wxEXPAND | wxBOTTOM, 5);
  l_pcButtons->Add(new wxButton(this, 7, wxT("Activate")), 0, wxEXPAND | wxBOTTOM, 5);
  l_pcButtons->Add(new wxButton(this, 8, wxT("Deactivate")), 0, wxEXPAND);
  l_pcCommands->Add(l_pcButtons, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 10);
  m_pcActivated = NewList(this, 5);
  l_pcCommands->Add(Labelled(this, wxT("Activated Commands:"), m_pcActivated), 1, wxEXPAND);
  l_pcSizer->Add(l_pcCommands, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  l_pcSizer->Add(new wxStaticText(this, wxID_ANY, wxT("Command Description:")), 0,
                 wxLEFT | wxRIGHT | wxTOP, 10);
  m_pcDescription = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxTE_READONLY);
  l_pcSizer->Add(m_pcDescription, 1, wxEXPAND | wxALL, 10);
  l_pcSizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* l_pcBottom = new wxBoxSizer(wxHORIZONTAL);
  l_pcBottom->Add(new wxButton(this, 9, wxT("Load...")), 0, wxRIGHT, 5);
  l_pcBottom->Add(new wxButton(this, 10, wxT("Save...")), 0);
  l_pcBottom->AddStretchSpacer();
  l_pcBottom->Add(new wxButton(this, wxID_OK, wxT("Close")), 0);
  l_pcSizer->Add(l_pcBottom, 0, wxEXPAND | wxALL, 10);

  SetSizer(l_pcSizer);
  SetMinSize(wxSize(700, 650));
  Fit();
  Centre(wxBOTH);

  // The events are told apart by type and identifier: 0 open nets, 1 target nets, 2 connect, 3
  // disconnect, 4 registered commands, 5 activated commands, 6 configure, 7 activate, 8
  // deactivate, 9 load and 10 save. A double click in lists 0, 4 and 5 does the same as the
  // buttons 2, 7 and 6. A number changed here must also change at its control.
  Bind(wxEVT_LISTBOX_DCLICK, &KR_DLG_IAConfigure::OnConnect, this, 0);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnConnect, this, 2);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnDisconnect, this, 3);
  Bind(wxEVT_LISTBOX, &KR_DLG_IAConfigure::OnSelectTarget, this, 1);
  Bind(wxEVT_LISTBOX, &KR_DLG_IAConfigure::ShowDescription, this, 4);
  Bind(wxEVT_LISTBOX_DCLICK, &KR_DLG_IAConfigure::OnActivate, this, 4);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnActivate, this, 7);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnDeactivate, this, 8);
  Bind(wxEVT_LISTBOX, &KR_DLG_IAConfigure::OnSelectActiveCommand, this, 5);
  Bind(wxEVT_LISTBOX_DCLICK, &KR_DLG_IAConfigure::OnCommandConfig, this, 5);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnCommandConfig, this, 6);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnLoadConfig, this, 9);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnSaveConfig, this, 10);
  Bind(wxEVT_BUTTON, &KR_DLG_IAConfigure::OnDlgClose, this, wxID_OK);
  // Closing by the title bar is caught too, so that it also passes through Finish and the menus
  // are brought up to date.
  Bind(wxEVT_CLOSE_WINDOW, &KR_DLG_IAConfigure::OnCloseWindow, this);
}

// Returns the file names of the open nets and records their classes on the way. Without a document
// manager the list is empty.
wxArrayString KR_DLG_IAConfigure::GetOpenNets() {
  wxArrayString l_asNets;
  wxDocManager* l_pcDocs = wxDocManager::GetDocumentManager();
  if (!l_pcDocs) return l_asNets;
  for (wxDocument* l_pcDocument : l_pcDocs->GetDocumentsVector()) {
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(l_pcDocument);
    // Documents of other kinds and subnets are left out; a subnet is reached through its net.
    if (!l_pcDoc || l_pcDoc->GetParentDoc()) continue;
    const wxString l_sFile = l_pcDoc->GetFilename();
    m_mNetclasses[l_sFile] = l_pcDoc->GetNetclassName();
    // Nets with the same file name give one line, compared with case. The class recorded above is
    // then that of the last one.
    if (l_asNets.Index(l_sFile, true) == wxNOT_FOUND) l_asNets.Add(l_sFile);
  }
  return l_asNets;
}

wxString KR_DLG_IAConfigure::GetSourceName() {
  KR_MDI_Doc* l_pcDoc = CurrentNetDocument();
  return l_pcDoc ? l_pcDoc->GetFilename() : wxString();
}

// An unknown file gives an empty class instead of an entry in the map, which operator[] would have
// added.
wxString KR_DLG_IAConfigure::NetclassOf(const wxString& p_sFile) const {
  auto l_it = m_mNetclasses.find(p_sFile);
  return l_it == m_mNetclasses.end() ? wxString() : l_it->second;
}

wxString KR_DLG_IAConfigure::Source() const { return m_pcSource->GetValue(); }
wxString KR_DLG_IAConfigure::Target() const { return m_pcTarget->GetValue(); }

// Looks the name up among the registered commands even when the command is active, so that
// BlockCommands and OnDeactivate arrive at the same key for m_mBlocked. The manager must not be
// null here; the callers check that.
KR_IA_Event* KR_DLG_IAConfigure::TriggerOf(const wxString& p_sName) {
  KR_IA_Command* l_pcCommand =
      m_pcManager->GetRegisteredCommand(NetclassOf(Source()), NetclassOf(Target()), p_sName);
  return l_pcCommand ? l_pcCommand->GetTriggerEvent() : nullptr;
}

void KR_DLG_IAConfigure::OnConnect(wxCommandEvent&) {
  const int l_nSelected = m_pcOpenNets->GetSelection();
  if (!m_pcManager || l_nSelected == wxNOT_FOUND) return;
  const wxString l_sNet = m_pcOpenNets->GetString(l_nSelected);
  // The line is added only when the manager accepts the connection, so a refused one leaves the
  // list as it was.
  if (m_pcManager->ConnectNet(GetSourceName(), l_sNet)) m_pcTargetNets->Append(l_sNet);
}

void KR_DLG_IAConfigure::OnDisconnect(wxCommandEvent&) {
  const int l_nSelected = m_pcTargetNets->GetSelection();
  if (!m_pcManager || l_nSelected == wxNOT_FOUND) return;
  // The name is read before the line is deleted, as the index is no longer valid for it
  // afterwards.
  const wxString l_sNet = m_pcTargetNets->GetString(l_nSelected);
  if (!m_pcManager->DisconnectNet(GetSourceName(), l_sNet)) return;
  m_pcTargetNets->Delete(l_nSelected);
  // Disconnecting some other net leaves the pair being edited alone. If it was the selected
  // target, the field, both command lists and the description are emptied, since they describe a
  // pair that is no longer connected.
  if (l_sNet != Target()) return;
  m_pcTarget->Clear();
  m_pcRegistered->Clear();
  m_pcActivated->Clear();
  m_pcDescription->Clear();
  m_pcConfigure->Enable(false);
}

void KR_DLG_IAConfigure::OnSelectTarget(wxCommandEvent&) {
  const int l_nSelected = m_pcTargetNets->GetSelection();
  // ChangeValue sets the text without sending a text event. With no selection the target becomes
  // empty.
  m_pcTarget->ChangeValue(l_nSelected == wxNOT_FOUND ? wxString() : m_pcTargetNets->GetString(l_nSelected));
  FillCommandLists();
}

// Shows the commands of the current pair. Both lists are set before the loop, because
// BlockCommands searches the registered list and removes from it what the active commands exclude.
void KR_DLG_IAConfigure::FillCommandLists() {
  if (!m_pcManager) return;
  m_pcRegistered->Set(m_pcManager->GetRegisteredCommandNames(NetclassOf(Source()), NetclassOf(Target())));
  m_pcActivated->Set(m_pcManager->GetActiveCommandNames(Source(), Target()));
  for (const wxString& l_sName : m_pcActivated->GetStrings()) BlockCommands(TriggerOf(l_sName));
}

// Removes from the registered list each command whose trigger equals the given one. If A and B
// have equal triggers and A is activated, the names A and B are collected, both lines go, and
// OnDeactivate can put both back.
void KR_DLG_IAConfigure::BlockCommands(KR_IA_Event* p_pcTrigger) {
  if (!p_pcTrigger || !m_pcManager) return;
  auto l_it = m_mBlocked.find(p_pcTrigger);
  // The names are collected once for each trigger and kept. A second search after the lines are
  // gone would find none of them, and OnDeactivate would have nothing to restore.
  if (l_it == m_mBlocked.end()) {
    wxArrayString l_asEqual;
    // Only collects; the lines are deleted in the loop below, so the search sees the whole list.
    for (const wxString& l_sName : m_pcRegistered->GetStrings()) {
      KR_IA_Event* l_pcOther = TriggerOf(l_sName);
      if (l_pcOther && l_pcOther->Equals(p_pcTrigger, false)) l_asEqual.Add(l_sName);
    }
    l_it = m_mBlocked.emplace(p_pcTrigger, l_asEqual).first;
  }
  for (const wxString& l_sName : l_it->second) {
    // A name from a kept list may be missing by now, for instance when an equal command has
    // already removed it, and is then passed over.
    const int l_nAt = m_pcRegistered->FindString(l_sName, false);
    if (l_nAt != wxNOT_FOUND) m_pcRegistered->Delete(l_nAt);
  }
}

// The one way a command gets into the activated list by a user's click or a loaded file. The
// manager must not be null. On refusal both lists stay untouched; on success the name is added and
// its equals are blocked.
bool KR_DLG_IAConfigure::Activate(const wxString& p_sName) {
  if (!m_pcManager->ActivateCommand(Source(), Target(), p_sName)) return false;
  m_pcActivated->Append(p_sName);
  BlockCommands(TriggerOf(p_sName));
  return true;
}

void KR_DLG_IAConfigure::OnActivate(wxCommandEvent&) {
  const int l_nSelected = m_pcRegistered->GetSelection();
  if (!m_pcManager || l_nSelected == wxNOT_FOUND) return;
  // The result is not needed: after a failure the command simply stays in the registered list.
  Activate(m_pcRegistered->GetString(l_nSelected));
}

void KR_DLG_IAConfigure::OnDeactivate(wxCommandEvent&) {
  const int l_nSelected = m_pcActivated->GetSelection();
  if (!m_pcManager || l_nSelected == wxNOT_FOUND) return;
  // Read before the line is deleted, because both the manager and the trigger lookup below still
  // need the name.
  const wxString l_sName = m_pcActivated->GetString(l_nSelected);
  if (!m_pcManager->DeactivateCommand(Source(), Target(), l_sName)) return;
  m_pcActivated->Delete(l_nSelected);
  // Deleting the line also ends its selection, so there is nothing left to configure.
  m_pcConfigure->Enable(false);
  auto l_it = m_mBlocked.find(TriggerOf(l_sName));
  // Puts back the command and those blocked with it. They are appended at the end, so the list's
  // order can differ from the one FillCommandLists gives. The entry stays in the map and serves
  // the next activation.
  if (l_it != m_mBlocked.end()) m_pcRegistered->Append(l_it->second);
}

// Builds the text for both command lists. No command gives an empty text, and a command without a
// trigger keeps the headings but leaves trigger type and elements blank.
wxString KR_DLG_IAConfigure::CreateDescription(KR_IA_Command* p_pcCommand) {
  if (!p_pcCommand) return wxEmptyString;
  wxString l_sClasses;
  if (KR_IA_Event* l_pcTrigger = p_pcCommand->GetTriggerEvent())
    for (KR_Data* l_pcElement : l_pcTrigger->GetSourceElements()) {
      // The separator goes before every class but the first, so elements of the classes P and T
      // give "P, T" with no comma at the end.
      if (!l_sClasses.IsEmpty()) l_sClasses += wxT(", ");
      l_sClasses += l_pcElement->GetClassName();
    }
  const wxString l_sTrigger =
      p_pcCommand->GetTriggerEvent() ? p_pcCommand->GetTriggerEvent()->GetTriggerTypeString() : wxString();
  return wxT("COMMAND\nType: ") + p_pcCommand->GetCommandTypeString() + wxT("\n\nTRIGGER\nType: ") +
         l_sTrigger + wxT("\nElement(s): ") + l_sClasses + wxT("\n\nACTION ON TARGET:\n") +
         p_pcCommand->GetDescription();
}

// Describes the registered command, found by the net classes of the pair. The old description
// stays when nothing is selected or found.
void KR_DLG_IAConfigure::ShowDescription(wxCommandEvent&) {
  const int l_nSelected = m_pcRegistered->GetSelection();
  if (!m_pcManager || l_nSelected == wxNOT_FOUND) return;
  if (KR_IA_Command* l_pcCommand = m_pcManager->GetRegisteredCommand(
          NetclassOf(Source()), NetclassOf(Target()), m_pcRegistered->GetString(l_nSelected)))
    m_pcDescription->ChangeValue(CreateDescription(l_pcCommand));
}

void KR_DLG_IAConfigure::OnSelectActiveCommand(wxCommandEvent&) {
  const int l_nSelected = m_pcActivated->GetSelection();
  if (!m_pcManager || l_nSelected == wxNOT_FOUND) return;
  // Asks for the active command by the names of the two nets and not for the registered one, so
  // the description and the configurable state are those of the command in use between them.
  KR_IA_Command* l_pcCommand =
      m_pcManager->GetActiveCommand(Source(), Target(), m_pcActivated->GetString(l_nSelected));
  if (!l_pcCommand) return;
  m_pcDescription->ChangeValue(CreateDescription(l_pcCommand));
  m_pcConfigure->Enable(l_pcCommand->GetConfigurable());
}

// Also reached by a double click in the activated list, which the disabled button does not
// prevent, so GetConfigurable is tested again here.
void KR_DLG_IAConfigure::OnCommandConfig(wxCommandEvent&) {
  const int l_nSelected = m_pcActivated->GetSelection();
  if (!m_pcManager || l_nSelected == wxNOT_FOUND) return;
  KR_IA_Command* l_pcCommand =
      m_pcManager->GetActiveCommand(Source(), Target(), m_pcActivated->GetString(l_nSelected));
  if (!l_pcCommand || !l_pcCommand->GetConfigurable()) return;
  // Can live on the stack because ShowModal returns only when the dialog has ended.
  KR_DLG_IACommandConfigure l_cDialog(this, l_pcCommand);
  l_cDialog.ShowModal();
}

// An empty result means stop: there is no manager, no target is selected or the user cancelled.
// Both callers return on it without a message, as the missing target has been reported here. The
// style decides between opening and saving.
wxString KR_DLG_IAConfigure::AskForFile(long p_nStyle) {
  if (!m_pcManager) return wxEmptyString;
  if (Target().IsEmpty()) {
    KR_MESSAGEBOX(wxT("Please specify a target net."), wxT("Missing target..."), wxOK | wxICON_WARNING);
    return wxEmptyString;
  }
  wxFileDialog l_cAsk(this, wxEmptyString, wxEmptyString, wxEmptyString, kWildcard, p_nStyle);
  return l_cAsk.ShowModal() == wxID_OK ? l_cAsk.GetPath() : wxString();
}

// Reading and the class check come first, so a bad or unsuitable file leaves the active commands
// as they are. After that both directions are set up anew, first from target to source, then from
// source to target.
void KR_DLG_IAConfigure::OnLoadConfig(wxCommandEvent&) {
  const wxString l_sFile = AskForFile(wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
  if (l_sFile.IsEmpty()) return;
  const wxString l_sSource = Source(), l_sTarget = Target();
  KR_IA_XMLReader l_cReader;
  if (!l_cReader.Read(l_sFile)) {
    KR_MESSAGEBOX(wxT("Couldn't load the interaction configuration '") + l_sFile + wxT("':\n") +
                      l_cReader.GetLastError().Strip(wxString::both),
                  wxT("Error"), wxOK | wxICON_ERROR);
    return;
  }
  const wxString l_sClass1 = l_cReader.GetNet(true).first, l_sClass2 = l_cReader.GetNet(false).first;
  // Net 2 stands for the source when the classes say so, also when both are of one class.
  const bool l_bSecondIsSource =
      NetclassOf(l_sSource) == l_sClass2 && NetclassOf(l_sTarget) == l_sClass1;
  // The pair must fit the file in one of the two orders. With classes A and B in the file, source
  // B and target A fit with net 2 as the source, and source A and target B fit directly. Source A
  // and target A are refused, since neither order matches.
  if (NetclassOf(l_sSource) != (l_bSecondIsSource ? l_sClass2 : l_sClass1) ||
      NetclassOf(l_sTarget) != (l_bSecondIsSource ? l_sClass1 : l_sClass2)) {
    KR_MESSAGEBOX(wxT("Couldn't set up configuration.\n(Netclasses don't match.)"), wxT("Error"),
                  wxOK | wxICON_ERROR);
    return;
  }
  // Turns false at the first failure and stays so. In both loops the activation stands left of the
  // &&, so it is still called for the remaining commands after one has failed.
  bool l_bAll = true;
  // The direction from target to source does not appear in this dialog's lists, so it goes
  // straight to the manager and not through Activate.
  m_pcManager->DeactivateCommand(l_sTarget, l_sSource, wxEmptyString);
  // The flag picks the direction in the file. If net 2 is the source, the way back is asked for
  // with true here and the way forward with false in the last loop; otherwise the values are
  // swapped.
  const wxArrayString l_asBack = l_cReader.GetCommandNames(l_bSecondIsSource);
  if (!l_asBack.IsEmpty()) {
    // The connection back is made only if the file has commands for it, and before they are
    // activated.
    m_pcManager->ConnectNet(l_sTarget, l_sSource);
    for (const wxString& l_sName : l_asBack)
      l_bAll = m_pcManager->ActivateCommand(l_sTarget, l_sSource, l_sName) && l_bAll;
  }
  m_pcManager->DeactivateCommand(l_sSource, l_sTarget, wxEmptyString);
  // The full registered list must be back before Activate runs, because BlockCommands collects and
  // deletes names there. The activated list is cleared because Activate appends to it.
  m_pcRegistered->Set(m_pcManager->GetRegisteredCommandNames(NetclassOf(l_sSource), NetclassOf(l_sTarget)));
  m_pcActivated->Clear();
  for (const wxString& l_sName : l_cReader.GetCommandNames(!l_bSecondIsSource))
    l_bAll = Activate(l_sName) && l_bAll;
  // A partly activated configuration is kept and mentioned only in the debug log; the user sees
  // the result in the activated list.
  if (!l_bAll) KR_LOGDEBUG_(wxT("Warning: One or more commands couldn't be activated."));
}

void KR_DLG_IAConfigure::OnSaveConfig(wxCommandEvent&) {
  const wxString l_sChosen = AskForFile(wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
  if (l_sChosen.IsEmpty()) return;
  wxFileName l_cFile(l_sChosen);
  // Compared with case, so "net.txt", "net" and "net.IAC" count as renamed and "net.iac" does not.
  // The first two are both written as "net.iac", since SetExt replaces an extension or adds a
  // missing one.
  const bool l_bRenamed = !l_cFile.GetExt().IsSameAs(wxT("iac"));
  l_cFile.SetExt(wxT("iac"));
  const wxString l_sFile = l_cFile.GetFullPath();
  // The file dialog asked about the name chosen, not about the one written.
  if (l_bRenamed && l_cFile.FileExists() &&
      KR_MESSAGEBOX(wxT("The file '") + l_sFile + wxT("' already exists.\nDo you want to replace it?"),
                    wxT("Save"), wxYES_NO | wxICON_QUESTION) != wxYES)
    return;
  // The writer receives only the two file names, source first, and the path. A failure is reported
  // with the writer's own message.
  KR_IA_XMLWriter l_cWriter;
  if (!l_cWriter.Write(std::make_pair(Source(), Target()), l_sFile))
    KR_MESSAGEBOX(wxT("Couldn't save the interaction configuration '") + l_sFile + wxT("':\n") +
                      l_cWriter.GetLastError().Strip(wxString::both),
                  wxT("Error"), wxOK | wxICON_ERROR);
}

void KR_DLG_IAConfigure::OnDlgClose(wxCommandEvent&) { Finish(wxID_OK); }

void KR_DLG_IAConfigure::OnCloseWindow(wxCloseEvent&) { Finish(wxID_CANCEL); }

// The common end for the Close button, with wxID_OK, and the title bar, with wxID_CANCEL. EndModal
// is allowed only while the dialog is modal; otherwise the code is stored and the window hidden.
void KR_DLG_IAConfigure::Finish(int p_nCode) {
  if (IsModal()) {
    EndModal(p_nCode);
  } else {
    SetReturnCode(p_nCode);
    Hide();
  }
  // EndModal does not leave this method, so the menus are still updated afterwards. Each child
  // frame showing the current net rebuilds its interaction submenu; views in other kinds of frames
  // are passed over.
  if (KR_MDI_Doc* l_pcDoc = CurrentNetDocument())
    for (wxView* l_pcView : l_pcDoc->GetViewsVector())
      if (auto* l_pcFrame = dynamic_cast<KR_GUI_Childframe*>(l_pcView->GetFrame()))
        l_pcFrame->UpdateIASubMenu();
  // The keys are plain pointers to trigger events that belong to commands, so the collected names
  // are not carried over to a later showing.
  m_mBlocked.clear();
}
