// The application object: starts the program in the "C" locale, parses the command line and
// shows the main frame (KR_GUI_Mainframe); restores the locale at exit.
#pragma once
#include <wx/app.h>

#include <string>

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
};

wxDECLARE_APP(Korvel);
