// The name of a basic event. Naming an event after another event of its class in the same graph
// asks whether both are the same event; Yes makes them one logical event drawn in both places,
// with one identifier, No keeps the old name. A name read from a file (without the check) is
// stored as it is.
#pragma once
#include "kr_ds/attributes/KR_DS_TextAttribute.h"

class KR_DS_Node;

class KR_DS_ExtTextAttribute : public KR_DS_TextAttribute {
 public:
  KR_DS_ExtTextAttribute(const wxString& p_sName, const wxString& p_sValue)
      : KR_DS_TextAttribute(p_sName, p_sValue) {}

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // With the check as SetValue; without, stored with no question and no join.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  // Joins a confirmed namesake, then stores; false (unchanged) when the user answers No or the
  // attribute belongs to no node.
  bool SetValue(const wxString& p_sValue) override;
  // Asks about the first namesake of the owner's class in the owner's graph and, on Yes, makes
  // it a drawing of the owner (the namesake's element goes); true when the name may be taken.
  bool CheckDuplicateNodes(const wxString& p_sValue);
  // Whether the text names a namesake that CheckDuplicateNodes would ask about.
  bool JoinsElements(const wxString& p_sValue) override { return Namesake(p_sValue) != nullptr; }

 private:
  // The first node of the owner's class, other than the owner, whose attribute of this name
  // holds the text ("<*>" standing for the present value); null when a change to the text asks
  // nothing: no change, another class, a logical owner, or no such node.
  KR_DS_Node* Namesake(const wxString& p_sValue);
};
