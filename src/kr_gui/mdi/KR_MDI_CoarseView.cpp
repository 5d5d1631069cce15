#include "kr_gui/mdi/KR_MDI_CoarseView.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_CoarseView, KR_MDI_View);
