#include "kr_gui/korvel.h"

wxIMPLEMENT_APP(Korvel);
