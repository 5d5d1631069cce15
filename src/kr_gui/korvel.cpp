#include "kr_gui/korvel.h"

#include <wx/cmdline.h>
#include <wx/image.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

Korvel::Korvel() { std::srand(unsigned(std::time(nullptr))); }

bool Korvel::OnInit() {
  KR_UserServices::Install(&m_cServices);
  if (const char* l_pchLocale = std::setlocale(LC_ALL, nullptr)) m_sLocale = l_pchLocale;
  std::setlocale(LC_ALL, "C");

  static const wxCmdLineEntryDesc s_desc[] = {
      {wxCMD_LINE_SWITCH, "hw", "help", "", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
      {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
       wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE},
      {wxCMD_LINE_NONE}};
  wxCmdLineParser l_parser(s_desc, argc, argv);
  switch (l_parser.Parse()) {
    case -1:
      KR_LOGMESSAGE_(wxT("Help was provided, terminating."));
      return false;
    case 0:
      break;
    default:
      KR_MESSAGEBOX(wxT("Syntax error detected, aborting."), wxT("Error in command line"));
      return false;
  }

  wxInitAllImageHandlers();
  auto* l_pcFrame = new KR_GUI_Mainframe(nullptr, KR_APP_LONG_NAME, wxPoint(m_nMainX, m_nMainY),
                                         wxSize(m_nMainWidth, m_nMainHeight));
  l_pcFrame->Show(true);
  SetTopWindow(l_pcFrame);
  return true;
}

int Korvel::OnExit() {
  KR_UserServices::Install(nullptr);
  if (!m_sLocale.empty()) std::setlocale(LC_ALL, m_sLocale.c_str());
  return wxApp::OnExit();
}
