// What the definition parsers use of the rest of the program, for the fuzz build that compiles
// only the parsers: the log and the message box do nothing, and the net has no constants.
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/KR_CPN_ColorProcessing.h"

void KR_LOGDEBUG_(const wxString&) {}
void KR_LOGMESSAGE_(const wxString&) {}
void KR_LOGWARNING_(const wxString&) {}
void KR_LOGERROR_(const wxString&) {}

wxString KR_LocatedText(const char*, int, const wxString& p_sText) { return p_sText; }

int KR_MESSAGEBOX(const wxString&, const wxString&, long, wxWindow*, int, int) { return wxOK; }

bool KR_CPN_ColorProcessing::GetConstant(KR_CPN_VariableMap&) { return true; }
