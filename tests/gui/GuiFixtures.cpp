#include "GuiFixtures.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/collpane.h>
#include <wx/dataview.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <sstream>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "WindowsSettled.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_toolkit/KR_TreeItemdata.h"

namespace gui_test {

NamedGraph::NamedGraph(const wxString& p_sNetclass)
    : m_pcNetclass(new korvel_test::TableNetclass(p_sNetclass)), m_pcGraph(new KR_DS_Graph(m_pcNetclass.get())) {}

KR_DS_Nodeclass* NamedGraph::AddNodes(const wxString& p_sName, bool p_bListed,
                                      const wxString& p_sShortcut) {
  auto* l_pcClass = m_pcGraph->AddNodeclass(new KR_DS_Nodeclass(m_pcGraph.get(), p_sName));
  l_pcClass->SetShowInElementTree(p_bListed);
  l_pcClass->SetShortcut(p_sShortcut);
  m_mNames[l_pcClass] = p_sName.utf8_string();
  return l_pcClass;
}

KR_DS_Edgeclass* NamedGraph::AddEdges(const wxString& p_sName, bool p_bListed) {
  auto* l_pcClass = m_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(m_pcGraph.get(), p_sName));
  l_pcClass->SetShowInElementTree(p_bListed);
  m_mNames[l_pcClass] = p_sName.utf8_string();
  return l_pcClass;
}

KR_DS_Metadataclass* NamedGraph::AddMetadata(const wxString& p_sName, bool p_bListed) {
  auto* l_pcClass = m_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(m_pcGraph.get(), p_sName));
  l_pcClass->SetShowInElementTree(p_bListed);
  m_mNames[l_pcClass] = p_sName.utf8_string();
  return l_pcClass;
}

void NamedGraph::AddIdAttribute(KR_DS_Nodeclass* p_pcClass) {
  p_pcClass->AddAttribute(new KR_DS_IdAttribute(wxT("ID")));
}

std::string DumpMenu(wxMenu* p_pcMenu) {
  std::string l_s;
  for (wxMenuItem* l_pcItem : p_pcMenu->GetMenuItems()) {
    if (!l_s.empty()) l_s += ' ';
    if (l_pcItem->IsSeparator()) {
      l_s += '-';
      continue;
    }
    l_s += std::to_string(l_pcItem->GetId());
    if (l_pcItem->IsCheckable()) l_s += l_pcItem->IsChecked() ? 'C' : 'c';
    if (!l_pcItem->IsEnabled()) l_s += '!';
    if (l_pcItem->IsSubMenu()) l_s += '{' + DumpMenu(l_pcItem->GetSubMenu()) + '}';
  }
  return l_s;
}

wxMenuItem* OpenMenuAt(wxFrame* p_pcFrame, int p_nId) {
  wxMenuBar* l_pcBar = p_pcFrame ? p_pcFrame->GetMenuBar() : nullptr;
  wxMenu* l_pcMenu = nullptr;
  wxMenuItem* l_pcItem = l_pcBar ? l_pcBar->FindItem(p_nId, &l_pcMenu) : nullptr;
  if (!l_pcItem) return nullptr;
  // The toolkit updates a menu, and each submenu on its way, as it opens.
  std::vector<wxMenu*> l_vPath;
  for (wxMenu* l_pcAt = l_pcMenu; l_pcAt; l_pcAt = l_pcAt->GetParent()) l_vPath.insert(l_vPath.begin(), l_pcAt);
  for (wxMenu* l_pcAt : l_vPath) l_pcAt->UpdateUI();
  return l_pcItem;
}

namespace {
// Lists, trees, books and multi-line texts scroll; a gauge's bar has no content to cut.
bool Scrolls(wxWindow* p_pcWindow) {
  if (dynamic_cast<wxGauge*>(p_pcWindow)) return true;
  if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(p_pcWindow)) return l_pcText->IsMultiLine();
  return dynamic_cast<wxListBox*>(p_pcWindow) || dynamic_cast<wxListCtrl*>(p_pcWindow) ||
         dynamic_cast<wxTreeCtrl*>(p_pcWindow) || dynamic_cast<wxDataViewCtrl*>(p_pcWindow) ||
         dynamic_cast<wxBookCtrlBase*>(p_pcWindow);
}

void AddSquashed(wxWindow* p_pcWindow, std::string& p_rsLines) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    if (!l_pcChild->IsShownOnScreen() || l_pcChild->IsTopLevel()) continue;
    if (auto* l_pcPane = dynamic_cast<wxCollapsiblePane*>(l_pcChild))
      if (l_pcPane->IsCollapsed()) continue;
    // A table's column shows its heading whole: the heading and the gaps the table leaves
    // beside it at either edge of the column.
    if (auto* l_pcGrid = dynamic_cast<wxGrid*>(l_pcChild)) {
      wxClientDC l_cDC(l_pcGrid);
      l_cDC.SetFont(l_pcGrid->GetLabelFont());
      for (int l_nCol = 0; l_nCol < l_pcGrid->GetNumberCols(); ++l_nCol) {
        if (!l_pcGrid->IsColShown(l_nCol)) continue;
        const int l_nNeeds = l_cDC.GetMultiLineTextExtent(l_pcGrid->GetColLabelValue(l_nCol)).x + 4;
        if (l_pcGrid->GetColSize(l_nCol) < l_nNeeds)
          p_rsLines += "wxGrid column '" + l_pcGrid->GetColLabelValue(l_nCol).utf8_string() + "': " +
                       std::to_string(l_pcGrid->GetColSize(l_nCol)) + " wide, needs " + std::to_string(l_nNeeds) + "\n";
      }
    }
    if (dynamic_cast<wxControl*>(l_pcChild) && !Scrolls(l_pcChild)) {
      // A label that does not resize itself keeps the best size of its first text.
      if (dynamic_cast<wxStaticText*>(l_pcChild)) l_pcChild->InvalidateBestSize();
      const wxSize l_cSize = l_pcChild->GetSize(), l_cBest = l_pcChild->GetBestSize();
      if (l_cSize.x < l_cBest.x || l_cSize.y < l_cBest.y) {
        std::ostringstream l_cLine;
        l_cLine << wxString(l_pcChild->GetClassInfo()->GetClassName()).utf8_string() << " '"
                << l_pcChild->GetLabel().utf8_string() << "': " << l_cSize.x << "x" << l_cSize.y << ", needs "
                << l_cBest.x << "x" << l_cBest.y << "\n";
        p_rsLines += l_cLine.str();
      }
    }
    AddSquashed(l_pcChild, p_rsLines);
  }
}
}  // namespace

std::string SquashedControls(wxWindow* p_pcWindow) {
  std::string l_sLines;
  AddSquashed(p_pcWindow, l_sLines);
  return l_sLines;
}

void PressButton(wxWindow* p_pcButton) {
  wxCommandEvent l_cEvent(wxEVT_BUTTON, p_pcButton->GetId());
  l_cEvent.SetEventObject(p_pcButton);
  p_pcButton->ProcessWindowEvent(l_cEvent);
}

bool ChooseMenuEntry(wxFrame* p_pcFrame, int p_nId) {
  wxMenuItem* l_pcItem = OpenMenuAt(p_pcFrame, p_nId);
  if (!l_pcItem || !l_pcItem->IsEnabled()) return false;
  int l_nChecked = -1;
  if (l_pcItem->IsCheckable()) {
    l_pcItem->Toggle();
    l_nChecked = l_pcItem->IsChecked();
  }
  return l_pcItem->GetMenu()->SendEvent(p_nId, l_nChecked);
}

wxRadioButton* RadioOf(wxWindow* p_pcWindow, const std::string& p_sLabel) {
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    auto* l_pcRadio = dynamic_cast<wxRadioButton*>(l_pcChild);
    if (l_pcRadio && l_pcRadio->GetLabelText().utf8_string() == p_sLabel) return l_pcRadio;
    if (wxRadioButton* l_pcFound = RadioOf(l_pcChild, p_sLabel)) return l_pcFound;
  }
  return nullptr;
}

namespace {
void DumpItem(wxTreeCtrl* p_pcTree, const wxTreeItemId& p_cItem, int p_nDepth,
              const std::map<const KR_Type*, std::string>& p_mNames, std::string& p_s) {
  p_s += std::string(2 * p_nDepth, ' ') + p_pcTree->GetItemText(p_cItem).utf8_string();
  if (p_pcTree->IsExpanded(p_cItem)) p_s += '+';
  p_s += " [" + std::to_string(p_pcTree->GetItemImage(p_cItem, wxTreeItemIcon_Normal)) + ',' +
         std::to_string(p_pcTree->GetItemImage(p_cItem, wxTreeItemIcon_Selected)) + ',' +
         std::to_string(p_pcTree->GetItemImage(p_cItem, wxTreeItemIcon_Expanded)) + "] ";
  auto* l_pcData = dynamic_cast<KR_TreeItemdata*>(p_pcTree->GetItemData(p_cItem));
  p_s += l_pcData ? l_pcData->GetText().utf8_string() : std::string("(no data)");
  KR_Type* l_pcClass = nullptr;
  if (auto* l_pcGraphData = dynamic_cast<KR_GraphTreeItemdata*>(l_pcData))
    l_pcClass = l_pcGraphData->GetClass();
  if (auto* l_pcDeclData = dynamic_cast<KR_DeclarationTreeItemdata*>(l_pcData))
    l_pcClass = l_pcDeclData->GetClass();
  auto l_it = p_mNames.find(l_pcClass);
  p_s += ' ' + (!l_pcClass ? std::string("-") : l_it == p_mNames.end() ? std::string("?") : l_it->second);
  p_s += '\n';
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = p_pcTree->GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = p_pcTree->GetNextChild(p_cItem, l_cCookie))
    DumpItem(p_pcTree, l_cChild, p_nDepth + 1, p_mNames, p_s);
}
}  // namespace

std::string DumpTree(wxTreeCtrl* p_pcTree, const std::map<const KR_Type*, std::string>& p_mNames) {
  std::string l_s;
  if (p_pcTree->GetRootItem().IsOk()) DumpItem(p_pcTree, p_pcTree->GetRootItem(), 0, p_mNames, l_s);
  return l_s;
}

wxRect RectIn(wxWindow* p_pcTop, wxWindow* p_pcChild) {
  wxRect l_cRect = p_pcChild->GetScreenRect();
  l_cRect.Offset(-p_pcTop->ClientToScreen(wxPoint(0, 0)));
  return l_cRect;
}

namespace {
bool HasDark(const wxImage& p_cImage, const wxRect& p_cRect) {
  for (int l_nY = std::max(0, p_cRect.y); l_nY < std::min(p_cImage.GetHeight(), p_cRect.GetBottom()); ++l_nY)
    for (int l_nX = std::max(0, p_cRect.x); l_nX < std::min(p_cImage.GetWidth(), p_cRect.GetRight()); ++l_nX)
      if (p_cImage.GetRed(l_nX, l_nY) + p_cImage.GetGreen(l_nX, l_nY) + p_cImage.GetBlue(l_nX, l_nY) < 250)
        return true;
  return false;
}
}  // namespace

std::vector<std::string> GrabAndProbe(wxWindow* p_pcWindow, const std::string& p_sPng,
                                      const std::function<std::vector<ScreenProbe>()>& p_fProbes) {
  std::vector<std::string> l_vWrong{"nothing grabbed"};
  for (int l_nAttempt = 0; l_nAttempt < 5 && !l_vWrong.empty(); ++l_nAttempt) {
    p_pcWindow->Raise();
    p_pcWindow->Refresh();
    p_pcWindow->Update();
    // The window is mapped and painted only once the toolkit has handled its events.
    korvel_test::WaitUntilSettled(p_pcWindow);
    const wxSize l_cSize = p_pcWindow->GetClientSize();
    const wxPoint l_cOrigin = p_pcWindow->ClientToScreen(wxPoint(0, 0));
    wxImage l_cShot = korvel_test::GrabScreen(wxRect(l_cOrigin, l_cSize));
    wxImage l_cImage;
    if (!l_cShot.SaveFile(wxString::FromUTF8(p_sPng), wxBITMAP_TYPE_PNG) ||
        !l_cImage.LoadFile(wxString::FromUTF8(p_sPng), wxBITMAP_TYPE_PNG))
      continue;
    l_vWrong.clear();
    for (const ScreenProbe& l_rProbe : p_fProbes())
      if (HasDark(l_cImage, l_rProbe.m_cRect) != l_rProbe.m_bDark) l_vWrong.push_back(l_rProbe.m_pchWhat);
  }
  return l_vWrong;
}

wxTreeItemId ItemWithText(wxTreeCtrl* p_pcTree, const wxString& p_sText) {
  for (wxTreeItemId l_cItem = p_pcTree->GetRootItem(); l_cItem.IsOk(); l_cItem = p_pcTree->GetNext(l_cItem))
    if (p_pcTree->GetItemText(l_cItem) == p_sText) return l_cItem;
  return wxTreeItemId();
}

std::vector<std::string> TakeMessageBoxes() {
  std::vector<std::string> l_vShown;
  for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
    if (!l_rShown.message.empty()) l_vShown.push_back(l_rShown.title + ": " + l_rShown.message);
  return l_vShown;
}

KR_DS_Animation* CurrentGame() {
  KR_Core* l_pcCore = KR_Core::Instance();
  return l_pcCore->GetAnimMode() ? l_pcCore->GetCurrentAnimation() : nullptr;
}

KR_DLG_Animation* ControlWindowOf(KR_DS_Animation* p_pcGame) {
  auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
  return l_pcServices && p_pcGame ? l_pcServices->GetAnimationWindow(p_pcGame) : nullptr;
}

}  // namespace gui_test
