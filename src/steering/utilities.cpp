#include <krsa/utilities>

#include <wx/log.h>

namespace krsa {

void LOG(unsigned long p_nLevel, const wxString& p_sText) {
  wxLogLevel l_nLevel = static_cast<wxLogLevel>(p_nLevel);
  wxString l_sLine = p_sText;
  switch (p_nLevel) {
    case 0:  // the toolkit's fatal level would end the host program: a library only reports
    case 1:
      l_nLevel = wxLOG_Error;
      l_sLine = wxT("Error: ") + p_sText;
      break;
    case 2:
      l_nLevel = wxLOG_Warning;
      l_sLine = wxT("Warning: ") + p_sText;
      break;
    case 3:
      l_nLevel = wxLOG_Message;
      l_sLine = wxT("Notice: ") + p_sText;
      break;
    default:
      break;
  }
  // No GUI mutex here: in a console host the main thread holds it for good, so a worker that
  // entered it would block forever. The toolkit's log queues lines of other threads by itself
  // and hands them to the active target on the main thread.
  wxLogGeneric(l_nLevel, wxT("%s"), l_sLine);
}

}  // namespace krsa
