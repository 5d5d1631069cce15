// What the definition parsers and the inscription language use of the rest of the program, for
// the fuzz build that compiles only them: the log and the message box do nothing, the net has
// no constants, and the continuous place class has its name.
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"

void KR_LOGDEBUG_(const wxString&) {}
void KR_LOGMESSAGE_(const wxString&) {}
void KR_LOGWARNING_(const wxString&) {}
void KR_LOGERROR_(const wxString&) {}

wxString KR_LocatedText(const char*, int, const wxString& p_sText) { return p_sText; }

int KR_MESSAGEBOX(const wxString&, const wxString&, long, wxWindow*, int, int) { return wxOK; }

bool KR_CPN_ColorProcessing::GetConstant(KR_CPN_VariableMap&) { return true; }

const wxString KR_DS_CONTINUOUS_PLACE = wxT("Place, Continuous");
