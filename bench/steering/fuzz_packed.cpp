// Fuzz target: packed forms from a peer, unpacked by every attribute class within their bounds.
// The first byte chooses the class; the rest is the buffer.
#include <cstdlib>
#include <memory>

#include "FuzzRecord.h"
#include <krsa/ds/attributes/PackedBuffer.h>

using namespace steering_fuzz;

namespace {
void Require(bool p_bHolds) {
  if (!p_bHolds) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_pData, size_t p_nSize) {
  if (p_nSize < 1) return 0;
  std::unique_ptr<krsa::Attribute> l_pcAttribute(MakeAttribute(p_pData[0]));
  krsa::PackedReader l_cReader(p_pData + 1, p_nSize - 1);
  if (!l_pcAttribute->UnPack(l_cReader)) return 0;
  Require(l_cReader.Consumed() <= p_nSize - 1);
  // What was accepted packs to its announced size, and packs the same after another round.
  const std::string l_sPacked = Packed(*l_pcAttribute);
  Require(l_sPacked.size() == l_pcAttribute->GetPackungSize());
  std::unique_ptr<krsa::Attribute> l_pcCopy(MakeAttribute(p_pData[0]));
  krsa::PackedReader l_cAgain(l_sPacked.data(), l_sPacked.size());
  Require(l_pcCopy->UnPack(l_cAgain) && l_cAgain.Remaining() == 0);
  Require(Packed(*l_pcCopy) == l_sPacked);
  return 0;
}
