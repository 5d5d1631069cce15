// The fuzz target of the SMART query files: any bytes, decoded as the query pages read a file
// (UTF-8), then checked as a CTL query and, line by line as an interval-logic file gives its
// condition, as conditions; a query or condition that passes is also translated. A check
// either passes or names the error, a passed one translates; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_IL_SMART.h"

namespace {

wxArrayString PlaceNames() {
  wxArrayString l_asNames;
  l_asNames.Add(wxT("p1"));
  l_asNames.Add(wxT("p2"));
  l_asNames.Add(wxT("q"));
  return l_asNames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize) {
  // Bytes that are no UTF-8 read as no text, as the pages' file reader gives them.
  const wxString l_sText = wxString::FromUTF8(reinterpret_cast<const char*>(p_pData), p_nSize);
  KR_CTL_SMART l_cCTL;
  l_cCTL.SetPlacenamelist(PlaceNames());
  if (!l_sText.IsEmpty()) {
    if (l_cCTL.CTL_Check(l_sText).IsEmpty()) {
      if (l_cCTL.Transform_to_SMART(l_sText) == wxT("error")) __builtin_trap();
    }
  }
  KR_IL_SMART l_cIL;
  l_cIL.SetPlacenamelist(PlaceNames());
  for (wxString l_sLine : wxSplit(l_sText, wxT('\n'), wxT('\0'))) {
    l_sLine.Trim(true).Trim(false);
    if (l_sLine.IsEmpty() || l_sLine.StartsWith(wxT("//"))) continue;
    // A refused condition names its error; a passed one makes its two statements.
    const wxString l_sError = l_cIL.IL_Check(l_sLine);
    if (l_sError.IsEmpty()) {
      l_cIL.Transform_IL_prob_outer(wxT("1"));
      l_cIL.Transform_IL_prob_inner(wxT("1"));
    }
  }
  return 0;
}
