// This program runs on an X server of its own, with a window manager.
#include "RealInput.h"

[[maybe_unused]] const bool g_bOwnDisplay = korvel_test::UseOwnDisplay(true);
