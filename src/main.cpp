// The program's entry. The application object is made by the toolkit through the factory
// below; wxGetApp lives beside the application class in the library, so that every part of
// the program can reach it.
#include <wx/init.h>

#include "kr_gui/korvel.h"

namespace {
wxAppConsole* CreateKorvel() {
  wxAppConsole::CheckBuildOptions(WX_BUILD_OPTIONS_SIGNATURE, "Korvel");
  return new Korvel;
}
wxAppInitializer g_cInitializer(CreateKorvel);
}  // namespace

int main(int argc, char** argv) { return wxEntry(argc, argv); }
