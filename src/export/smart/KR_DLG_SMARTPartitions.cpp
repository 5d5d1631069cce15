// The configurator's partition page: the four partition modes, the buttons that build user
// partitions, and the partition files with the reader of their partition statement (which also
// reads the statement of a SMART file).
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_ExportSMART.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/kr_utilities.h"
#include "export/smart/KR_DLG_SMART.h"

namespace {

// Handles the partition page by changing the record first and then refilling the lists from it
// with UpdateListboxes, so the lists never hold a state of their own. The list lines count from 0
// but the record's partitions from 1, hence the "+ 1" in the calls. A partition file passes
// through Partition_Load, which cuts out the statement, and Load_Partition_fromDATA, which reads
// it token by token with getnextToken. The mode texts below are indexed by the box number minus 1.
const wxChar* const kModes[] = {wxT("none"), wxT("place=partition"), wxT("autopartition"), wxT("userdefinedpartition")};

void ShowError(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Error"), wxOK | wxICON_ERROR, nullptr, -1, -1);
}

// A single '/' is part of a name; only "//" separates, so "a/b" stays one token. The position must
// lie inside the text.
bool IsDelimiter(const wxString& p_sText, long p_nLength, long p_nPosition) {
  const wxUniChar l_c = p_sText[size_t(p_nPosition)];
  if (l_c == wxT('(') || l_c == wxT(')') || l_c == wxT(',') || l_c == wxT(':')) return true;
  return l_c == wxT('/') && p_nPosition + 1 < p_nLength && p_sText[size_t(p_nPosition + 1)] == wxT('/');
}

}  // namespace

// Runs after the box has already changed its tick. SetValue raises no click event, so setting the
// boxes here does not call the handlers again.
void KR_DLG_SMART::ClickModeBox(int p_nBox) {
  wxCheckBox* const l_apcBoxes[] = {m_pcCheckBoxPartition1, m_pcCheckBoxPartition2, m_pcCheckBoxPartition3,
                                    m_pcCheckBoxPartition4};
  // Has to come before the early return below. After mode 3 box 4 is ticked while the record still
  // says "autopartition"; a click on box 4 then unticks it, and this line is what makes the mode
  // user-defined before the tick is restored.
  m_pcConfiguration->SetConfigurationElement(wxT("partition"), true, kModes[p_nBox - 1]);
  wxCheckBox* l_pcClicked = l_apcBoxes[p_nBox - 1];
  // The boxes act as one group of choices: a click never leaves none chosen.
  if (!l_pcClicked->GetValue()) {
    l_pcClicked->SetValue(true);
    return;
  }
  for (wxCheckBox* l_pcBox : l_apcBoxes)
    if (l_pcBox != l_pcClicked) l_pcBox->SetValue(false);
  if (p_nBox != 3) return;
  // Brings the typed numbers into the record before AutoPartition runs; otherwise they would get
  // there only with savesettings.
  m_pcConfiguration->SetConfigurationElement(wxT("partition_depth"), false, m_pcTextCtrlPartitionDepth->GetValue());
  m_pcConfiguration->SetConfigurationElement(wxT("partition_min_number"), false,
                                             m_pcTextCtrlPartitionMinNumber->GetValue());
  m_pcExportSMART->AutoPartition();
  UpdateListboxes();
  // The automatic partition is shown for editing, but the mode stays automatic until the
  // user picks the user-defined one.
  m_pcCheckBoxPartition4->SetValue(true);
  m_pcCheckBoxPartition3->SetValue(false);
}

void KR_DLG_SMART::OnKlick_checkbox_partition1(wxCommandEvent&) { ClickModeBox(1); }
void KR_DLG_SMART::OnKlick_checkbox_partition2(wxCommandEvent&) { ClickModeBox(2); }
void KR_DLG_SMART::OnKlick_checkbox_partition3(wxCommandEvent&) { ClickModeBox(3); }
void KR_DLG_SMART::OnKlick_checkbox_partition4(wxCommandEvent&) { ClickModeBox(4); }

void KR_DLG_SMART::Partition_Button1(wxCommandEvent& p_cEvent) {
  ValidateAndTransfer();
  m_pcConfiguration->newPartition();
  UpdateListboxes();
  // The list was refilled just before, so its last line stands for the new partition. Selecting it
  // by code raises no event, which is why the click handler is called directly.
  m_pcListBoxPartitions->SetSelection(int(m_pcListBoxPartitions->GetCount()) - 1);
  PartitionList_Click(p_cEvent);
}

void KR_DLG_SMART::Partition_Button2(wxCommandEvent&) {
  ValidateAndTransfer();
  const int l_nSelected = m_pcListBoxPartitions->GetSelection();
  if (l_nSelected == wxNOT_FOUND) return;
  m_pcConfiguration->deletePartition(l_nSelected + 1);
  m_pcListBoxPartitions->SetSelection(wxNOT_FOUND);
  // Nothing is selected now, so choosing the same line again must show its places.
  m_nSelectedPartition = -1;
  UpdateListboxes();
}

// Moves the chosen free place into the chosen partition. The place's name is read first, because
// creating a partition refills the lists.
void KR_DLG_SMART::Partition_Button3(wxCommandEvent& p_cEvent) {
  ValidateAndTransfer();
  const wxString l_sPlace = m_pcListBoxFreePlaces->GetStringSelection();
  if (l_sPlace.IsEmpty()) return;
  // Without a chosen partition a new one is made and selected, so the selection read next is
  // valid.
  if (m_pcListBoxPartitions->GetSelection() == wxNOT_FOUND) Partition_Button1(p_cEvent);
  const int l_nPartition = m_pcListBoxPartitions->GetSelection();
  m_pcConfiguration->DeletefromAllusableElementsforPartition(l_sPlace);
  m_pcListBoxFreePlaces->SetSelection(0);
  m_pcConfiguration->AddElementtoPartition(l_nPartition + 1, l_sPlace);
  UpdateListboxes();
}

void KR_DLG_SMART::Partition_Button4(wxCommandEvent&) {
  ValidateAndTransfer();
  const int l_nPartition = m_pcListBoxPartitions->GetSelection();
  if (l_nPartition == wxNOT_FOUND) return;
  m_pcConfiguration->DeleteElementfromPartition(l_nPartition + 1, m_pcListBoxPartitionPlaces->GetStringSelection());
  m_pcListBoxPartitionPlaces->SetSelection(wxNOT_FOUND);
  UpdateListboxes();
}

// Also called directly by Partition_Button1. The remembered selection avoids filling the places
// list again for the same line; code that changes the selection itself must keep
// m_nSelectedPartition in step.
void KR_DLG_SMART::PartitionList_Click(wxCommandEvent&) {
  ValidateAndTransfer();
  const int l_nSelected = m_pcListBoxPartitions->GetSelection();
  if (l_nSelected == m_nSelectedPartition) return;
  m_nSelectedPartition = l_nSelected;
  m_pcListBoxPartitionPlaces->Clear();
  if (l_nSelected != wxNOT_FOUND)
    m_pcListBoxPartitionPlaces->Set(m_pcConfiguration->GetPartition_aswxArrayString(l_nSelected + 1));
}

void KR_DLG_SMART::Partition_Save(wxCommandEvent&) {
  ValidateAndTransfer();
  wxFileDialog l_cDialog(this, wxEmptyString, wxEmptyString, wxEmptyString, wxT("Partition Files (*.partition)|*.partition"),
                         wxFD_SAVE | wxFD_CHANGE_DIR);
  if (l_cDialog.ShowModal() != wxID_OK) return;
  const wxArrayString l_asItems = KR_ExportSMART::PartitionItems(*m_pcConfiguration);
  wxString l_sItems;
  // The separator goes before each item but the first: the items x and y give "partition(x, y)".
  // The two "//" lines above the statement are passed over when the file is loaded.
  for (size_t i = 0; i < l_asItems.size(); ++i) l_sItems += (i ? wxT(", ") : wxT("")) + l_asItems[i];
  const wxString l_sText = wxT("// netname ") + m_pcConfiguration->GetValue(wxT("netname")) + wxT("\n// export time ") +
                           KR_ExportSMART::AscTime(m_pcExportSMART->Now()) + wxT("\npartition(") + l_sItems + wxT(")\n");
  WriteText(l_cDialog.GetPath(), l_sText);
}

void KR_DLG_SMART::Partition_Load(wxCommandEvent&) {
  ValidateAndTransfer();
  wxFileDialog l_cDialog(this, wxEmptyString, wxEmptyString, wxEmptyString,
                         wxT("Partition Files (*.partition)|*.partition|SMART Files (*.smart)|*.smart"),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
  if (l_cDialog.ShowModal() != wxID_OK) return;
  wxString l_sContent, l_sReason;
  // A pipe or a device is not waited on; a file that cannot be read is told.
  if (!KR_ReadPlainFile(l_cDialog.GetPath(), wxConvUTF8, &l_sContent, &l_sReason)) {
    KR_MESSAGEBOX(l_sReason, wxT("Error"), wxOK | wxICON_ERROR);
    return;
  }
  wxString l_sText;
  bool l_bStarted = false;
  for (wxString l_sLine : wxSplit(l_sContent, wxT('\n'), wxT('\0'))) {
    if (l_sLine.IsEmpty()) continue;
    l_sLine.Trim(true).Trim(false);
    // Skips everything up to the first line that starts with the nine letters "partition". From
    // there on all lines are kept, since the statement may run over several; the reader stops at
    // its closing bracket.
    if (!l_bStarted && l_sLine.Left(9) != wxT("partition")) continue;
    if (l_bStarted) l_sText += wxT("\n");
    l_sText += l_sLine;
    l_bStarted = true;
  }
  // The reader takes a position at the end of the text for an unfinished statement. This line
  // break keeps one character behind a final ")", so a statement that ends the file is still
  // accepted.
  l_sText += wxT("\n");
  Load_Partition_fromDATA(l_sText, long(l_sText.length()));
}

// Returns a separator or the text up to the next separator or line end, blanks included; the
// callers trim it. "partition(a:b)" gives "partition", "(", "a", ":", "b", ")". At the end of the
// text the token is empty.
wxString KR_DLG_SMART::getnextToken(const wxString& p_sText, long p_nLength, long& p_nPosition) {
  wxString l_sToken;
  if (p_nPosition >= p_nLength) return l_sToken;
  while (p_nPosition < p_nLength && p_sText[size_t(p_nPosition)] == wxT('\n')) ++p_nPosition;
  if (p_nPosition >= p_nLength) return l_sToken;
  // Directly behind a "//" token the rest of the line is one token, whatever separators it
  // contains.
  const bool l_bComment =
      p_nPosition >= 2 && p_sText[size_t(p_nPosition - 2)] == wxT('/') && p_sText[size_t(p_nPosition - 1)] == wxT('/');
  while (p_nPosition < p_nLength && p_sText[size_t(p_nPosition)] != wxT('\n')) {
    if (!l_bComment && IsDelimiter(p_sText, p_nLength, p_nPosition)) break;
    l_sToken += p_sText[size_t(p_nPosition)];
    ++p_nPosition;
  }
  if (!l_sToken.IsEmpty() || l_bComment || p_nPosition >= p_nLength || p_sText[size_t(p_nPosition)] == wxT('\n'))
    return l_sToken;
  if (p_sText[size_t(p_nPosition)] == wxT('/')) {
    p_nPosition += 2;
    return wxT("//");
  }
  l_sToken = p_sText[size_t(p_nPosition)];
  ++p_nPosition;
  return l_sToken;
}

// Each round judges the token read before, then fetches the next. ":" adds a place to the current
// partition and "," closes it, so "partition(a:b,c)" gives partition 1 with a and b and partition
// 2 with c.
void KR_DLG_SMART::Load_Partition_fromDATA(const wxString& p_sText, long p_nLength) {
  enum State { kKeyword, kComment, kOpen, kName, kAfterName, kDone };
  if (p_nLength == 0) ShowError(wxT("Error: file empty"));
  p_nLength = std::min<long>(p_nLength, long(p_sText.length()));
  long l_nPosition = 0;
  wxString l_sToken = getnextToken(p_sText, p_nLength, l_nPosition).Trim(true).Trim(false);
  while (m_pcConfiguration->GetPartition_count() > 0) m_pcConfiguration->deletePartition(1);
  State l_eState = kKeyword;
  int l_nCurrent = 0;  // the partition names are added to; 0 for none
  unsigned long l_nLine = 1, l_nColumn = 0;
  // Shows the structure error at the present line and column; true.
  auto l_fStructure = [&](const wxString& p_sStart) {
    ShowError(p_sStart + wxString::Format(wxT("%lu at position %lu"), l_nLine, l_nColumn));
    return true;
  };
  while (l_eState != kDone) {
    if (l_nPosition >= p_nLength) {
      l_fStructure(wxT("Error in structure no correct Partition found, at line "));
      break;
    }
    // Line and column of the character that follows the token.
    l_nLine = 1;
    long l_nLineStart = 0;
    for (long i = 0; i <= l_nPosition; ++i)
      if (p_sText[size_t(i)] == wxT('\n')) {
        ++l_nLine;
        l_nLineStart = i + 1;
      }
    l_nColumn = p_sText[size_t(l_nPosition)] == wxT('\n') ? 0 : (unsigned long)(l_nPosition - l_nLineStart);
    bool l_bError = false;
    switch (l_eState) {
      case kKeyword:
        if (l_sToken == wxT("//"))
          l_eState = kComment;
        else if (l_sToken == wxT("partition"))
          l_eState = kOpen;
        else
          l_bError = l_fStructure(wxT("Error in structure, at line "));
        break;
      case kComment:
        l_eState = kKeyword;
        break;
      case kOpen:
        if (l_sToken == wxT("("))
          l_eState = kName;
        else
          l_bError = l_fStructure(wxT("Error in structure,after 'Partition must come'(' at line "));
        break;
      case kName:
        if (l_sToken == wxT(")")) {
          l_eState = kDone;
        } else if (l_sToken == wxT(":")) {
          l_bError = l_fStructure(wxT("Error in structure, at line "));
        } else if (l_sToken == wxT(",")) {
          // A comma where a name was due makes an empty partition: in "a,,b" the second comma
          // creates partition 2 and b goes to partition 3.
          m_pcConfiguration->newPartition();
        } else {
          // The partition is created with its first name, and later names joined by ":" find
          // l_nCurrent set. The record was emptied at the start, so the count is the new
          // partition's number.
          if (l_nCurrent == 0) {
            m_pcConfiguration->newPartition();
            l_nCurrent = m_pcConfiguration->GetPartition_count();
          }
          if (!l_sToken.IsEmpty()) {
            // A place joins the partition only if it could be taken out of the free places.
            // Otherwise the user is told and reading goes on, with the partition kept.
            if (m_pcConfiguration->DeletefromAllusableElementsforPartition(l_sToken))
              m_pcConfiguration->AddElementtoPartition(l_nCurrent, l_sToken);
            else
              KR_MESSAGEBOX(wxT("Place:") + l_sToken + wxT(" not in this Graph!"), wxT("Information"),
                            wxOK | wxICON_INFORMATION, nullptr, -1, -1);
          }
          l_eState = kAfterName;
        }
        break;
      case kAfterName:
        if (l_sToken == wxT(":")) {
          l_eState = kName;
        } else if (l_sToken == wxT(",")) {
          l_nCurrent = 0;
          l_eState = kName;
        } else if (l_sToken == wxT(")")) {
          l_eState = kDone;
        } else {
          l_bError = l_fStructure(wxT("Error in structure, at line "));
        }
        break;
      case kDone:
        break;
    }
    if (l_bError) break;
    // No token is fetched after the closing bracket, so whatever follows the statement is ignored.
    if (l_eState != kDone) l_sToken = getnextToken(p_sText, p_nLength, l_nPosition).Trim(true).Trim(false);
  }
  // Reached after an error as well, so the lists show the partitions read up to that point.
  UpdateListboxes();
}
