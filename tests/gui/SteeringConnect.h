// The steering windows' tests, with or without the X server's own input: the connect window as
// the View menu's entry opens it.
#pragma once
#include <wx/combobox.h>
#include <wx/toplevel.h>

#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace gui_test {

// The connect window that View/Start Steering-Mode opened, with the host and the port typed; null
// when none came up.
inline KR_GUI_ConnectToServer* OpenSteeringConnectWindow(unsigned short p_nPort) {
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  if (!l_pcFrame) return nullptr;
  wxCommandEvent l_cEvent(wxEVT_MENU, KR_ID_STEERING_MODE);
  l_cEvent.SetEventObject(l_pcFrame);
  l_pcFrame->ProcessWindowEvent(l_cEvent);
  KR_GUI_ConnectToServer* l_pcWindow = nullptr;
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (auto* l_pcConnect = dynamic_cast<KR_GUI_ConnectToServer*>(l_pcTop)) l_pcWindow = l_pcConnect;
  if (!l_pcWindow) return nullptr;
  l_pcWindow->m_pcHostCombo->SetValue(wxT("127.0.0.1"));
  l_pcWindow->m_pcPortCombo->SetValue(wxString::Format(wxT("%u"), unsigned(p_nPort)));
  return l_pcWindow;
}

}  // namespace gui_test
