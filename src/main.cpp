#include "kr_core/korvel.h"

wxIMPLEMENT_APP(Korvel);
