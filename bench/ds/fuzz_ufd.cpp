// The fuzz target of the unfolding file reader: any bytes, decoded as a file is, then parsed.
// A parse either succeeds or fails with a message; it must never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize) {
  const std::string l_sText =
      KR_DS_ColUnfoldFile::Utf8Text(std::string(reinterpret_cast<const char*>(p_pData), p_nSize));
  KR_CPN_UnfoldingMaps l_cMaps;
  wxString l_sError;
  if (!KR_DS_ColUnfoldFile::ParseText(l_sText, l_cMaps, &l_sError) && l_sError.IsEmpty()) __builtin_trap();
  return 0;
}
