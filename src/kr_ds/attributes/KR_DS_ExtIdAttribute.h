// The identifier of a fault-tree node: 0 until first read, then a number drawn from the class's
// counter. A drawn number is at least 1 and never one that another node already carries: for
// basic and undeveloped events (the leaves, which the analyses tell apart by number) among all
// leaves of the graph, for other nodes within their own class. Logical copies of one event share
// their identifier, so squeezing the graph's identifiers leaves these alone.
#pragma once
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

class KR_DS_ExtIdAttribute : public KR_DS_NumberAttribute {
 public:
  explicit KR_DS_ExtIdAttribute(const wxString& p_sName)
      : KR_DS_NumberAttribute(p_sName, 0, KR_ATTRIBUTE_ID) {}

  // A clone starts undrawn.
  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // Raises the class counter above the value and stores it; 0 makes the identifier undrawn.
  bool SetValue(int64_t p_nValue) override;
  // Draws the number on the first read; without owner or class it stays 0.
  int64_t GetValue() override;
  // Whether another node that the identifier must differ from carries this number.
  virtual bool ExistID(int64_t p_nId);
};
