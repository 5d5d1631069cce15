/*
 * Gives the tool bar's virtual destructor its one out-of-line definition.
 */
#include "kr_gui/widgets/KR_WDG_Toolbar.h"

KR_WDG_Toolbar::~KR_WDG_Toolbar() = default;
