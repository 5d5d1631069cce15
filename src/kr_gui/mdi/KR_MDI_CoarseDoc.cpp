#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_CoarseDoc, KR_MDI_Doc);

KR_MDI_CoarseDoc::~KR_MDI_CoarseDoc() { SetGraph(nullptr); }
