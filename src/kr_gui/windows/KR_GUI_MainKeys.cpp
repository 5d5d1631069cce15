#include "kr_gui/windows/KR_GUI_MainKeys.h"

#include <wx/accel.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <memory>

namespace {

constexpr int kModifiers = wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT;

wxMenuItem* FindInMenu(wxMenu* p_pcMenu, int p_nKeyCode, int p_nModifiers) {
  for (wxMenuItem* l_pcItem : p_pcMenu->GetMenuItems()) {
    if (wxMenu* l_pcSub = l_pcItem->GetSubMenu()) {
      if (wxMenuItem* l_pcFound = FindInMenu(l_pcSub, p_nKeyCode, p_nModifiers)) return l_pcFound;
      continue;
    }
    const std::unique_ptr<wxAcceleratorEntry> l_pcAccel(l_pcItem->GetAccel());
    // The accelerator flags and the key's modifiers share their bits.
    if (l_pcAccel && l_pcAccel->GetKeyCode() == p_nKeyCode && (l_pcAccel->GetFlags() & kModifiers) == p_nModifiers)
      return l_pcItem;
  }
  return nullptr;
}

// Whether a modal dialog (or a window that stops all others, such as a progress window) runs.
bool OthersWait(wxFrame* p_pcMainframe) {
  if (!p_pcMainframe->IsEnabled()) return true;
  const wxEventLoopBase* l_pcLoop = wxEventLoopBase::GetActive();
  return l_pcLoop && wxTheApp && l_pcLoop != wxTheApp->GetMainLoop();
}

}  // namespace

KR_GUI_MainKeys::KR_GUI_MainKeys(wxFrame* p_pcMainframe) : m_pcMainframe(p_pcMainframe), m_pcApp(wxTheApp) {
  // What no window takes of a key reaches the application last.
  if (m_pcApp) m_pcApp->Bind(wxEVT_CHAR_HOOK, &KR_GUI_MainKeys::OnKey, this);
}

KR_GUI_MainKeys::~KR_GUI_MainKeys() {
  if (m_pcApp) m_pcApp->Unbind(wxEVT_CHAR_HOOK, &KR_GUI_MainKeys::OnKey, this);
}

bool KR_GUI_MainKeys::MayTake(int p_nKeyCode, int p_nModifiers) {
  if (p_nKeyCode >= WXK_F1 && p_nKeyCode <= WXK_F24) return true;
  if (!(p_nModifiers & (wxMOD_CONTROL | wxMOD_ALT))) return false;
  // Select all, copy, cut, paste, undo and redo mean the window's own text or list.
  if ((p_nModifiers & kModifiers) == wxMOD_CONTROL)
    for (int l_nOwn : {'A', 'C', 'V', 'X', 'Z', 'Y'})
      if (p_nKeyCode == l_nOwn) return false;
  return true;
}

wxMenuItem* KR_GUI_MainKeys::FindItem(wxMenuBar* p_pcMenus, int p_nKeyCode, int p_nModifiers) {
  if (!p_pcMenus) return nullptr;
  for (size_t l_n = 0; l_n < p_pcMenus->GetMenuCount(); ++l_n)
    if (wxMenuItem* l_pcItem = FindInMenu(p_pcMenus->GetMenu(l_n), p_nKeyCode, p_nModifiers & kModifiers))
      return l_pcItem;
  return nullptr;
}

void KR_GUI_MainKeys::OnKey(wxKeyEvent& p_cEvent) {
  p_cEvent.Skip();
  auto* l_pcSource = dynamic_cast<wxWindow*>(p_cEvent.GetEventObject());
  wxWindow* l_pcTop = l_pcSource ? wxGetTopLevelParent(l_pcSource) : nullptr;
  // The main window's own keys reach its menus without help.
  if (!l_pcTop || l_pcTop == m_pcMainframe || OthersWait(m_pcMainframe)) return;
  if (auto* l_pcDialog = dynamic_cast<wxDialog*>(l_pcTop))
    if (l_pcDialog->IsModal()) return;
  const int l_nCode = p_cEvent.GetKeyCode();
  const int l_nModifiers = p_cEvent.GetModifiers() & kModifiers;
  if (!MayTake(l_nCode, l_nModifiers)) return;
  // A window with menus of its own keeps their keys.
  if (auto* l_pcFrame = dynamic_cast<wxFrame*>(l_pcTop))
    if (FindItem(l_pcFrame->GetMenuBar(), l_nCode, l_nModifiers)) return;
  // The menus the main window shows: the net window's in front, else its own.
  wxFrame* l_pcMenus = m_pcMainframe;
  if (auto* l_pcParent = dynamic_cast<wxMDIParentFrame*>(m_pcMainframe))
    if (wxMDIChildFrame* l_pcChild = l_pcParent->GetActiveChild()) l_pcMenus = l_pcChild;
  wxMenuItem* l_pcItem = FindItem(l_pcMenus->GetMenuBar(), l_nCode, l_nModifiers);
  if (!l_pcItem) return;
  p_cEvent.Skip(false);
  // Chosen once the key's own dispatch is over: the command may take the window the key was
  // typed in with it (Close Window closes the net's dialogs).
  const int l_nId = l_pcItem->GetId();
  const wxWeakRef<wxFrame> l_rMenus(l_pcMenus), l_rMain(m_pcMainframe);
  m_pcApp->CallAfter([l_rMenus, l_rMain, l_nId] {
    // A dialog that an earlier key opened meanwhile keeps the others waiting, as when it was typed.
    if (!l_rMenus || !l_rMain || OthersWait(l_rMain)) return;
    // Enabled and checked as the menu shows them now, as when the key is typed in the main window.
    l_rMenus->DoMenuUpdates();
    wxMenuItem* l_pcNow = l_rMenus->GetMenuBar() ? l_rMenus->GetMenuBar()->FindItem(l_nId) : nullptr;
    if (l_pcNow && l_pcNow->IsEnabled()) l_rMenus->ProcessCommand(l_pcNow);
  });
}
