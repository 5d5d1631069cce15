// One table of attributes of every class, with their packed and framed forms written out by hand.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SocketPair.h"
#include <krsa/ds/attributes/Attribute.h>

namespace steering_test {

struct AttributeCase {
  const char* m_pchName;
  // The attribute with its values, and one of the same class and shape holding other values.
  std::function<krsa::Attribute*()> m_fMake;
  std::function<krsa::Attribute*()> m_fBlank;
  int m_nType;
  std::string m_sPacked;
  // What SendValue puts on the connection, seen from the sending library.
  std::vector<Step> m_aFramed;
};

const std::vector<AttributeCase>& AttributeCases();
// The packed form of an attribute, written through PackValue into a buffer of GetPackungSize.
std::string Packed(const krsa::Attribute& p_cAttribute);

}  // namespace steering_test
