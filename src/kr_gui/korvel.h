// The application object: starts the program in the "C" locale, parses the command line and
// shows the main frame (KR_GUI_Mainframe); restores the locale at exit.
#pragma once
#include <wx/app.h>

#include <string>

#include "kr_gui/KR_GUI_UserServices.h"

class Korvel : public wxApp {
 public:
  Korvel();
  bool OnInit() override;
  int OnExit() override;

 protected:
  bool m_bMaximized = false;
  int m_nMainX = -1;
  int m_nMainY = -1;
  int m_nMainWidth = 800;
  int m_nMainHeight = 600;
  std::string m_sLocale;
  // Installed for the program's lifetime: the model talks to the user through them.
  KR_GUI_UserServices m_cServices;
};

wxDECLARE_APP(Korvel);
