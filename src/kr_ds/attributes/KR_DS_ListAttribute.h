// An ordered list of texts with one entry chosen, and the number list built on it. The whole
// list travels as one value string: "(3) a; b; c" counts repeated entries of a plain list,
// "1; 2;# 3" marks the chosen entry of a marked list.
#pragma once
#include <utility>
#include <vector>

#include "kr_ds/attributes/KR_DS_Attribute.h"

class KR_DS_ListAttribute : public KR_DS_Attribute {
 public:
  // Starts empty and reads the text as a value string.
  KR_DS_ListAttribute(const wxString& p_sName, const wxString& p_sValue, bool p_bMarked);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  wxString GetValueString() override;
  // Replaces the entries (the chosen index stays unless the text marks one). A text whose
  // counts ask for more entries than a list may hold is refused: false, list unchanged.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  // Same entries with the same multiplicities, in any order; the choice is not compared.
  bool Equals(KR_DS_Attribute* p_pcOther, bool p_bValue, bool p_bName, bool p_bType) override;
  using KR_DS_Attribute::Equals;

  bool AddValue(const wxString& p_sValue);
  // Later entries move down; the choice stays on the same entry (when the chosen entry itself
  // goes, on the one that takes its place, or the new last). False for an index out of range.
  bool RemoveValue(long p_nIndex);
  // The chosen entry (entry 0 when the chosen index names none); false for an empty list.
  bool SetValue(const wxString& p_sValue);
  bool SetValue(const wxString& p_sValue, long p_nIndex);
  wxString GetValue();
  wxString GetValue(long p_nIndex);
  bool SetChoosenValueIndex(long p_nIndex);
  // The chosen index; 0 when it names no entry, -1 for an empty list.
  long GetChoosenValueIndex();
  int IndexOf(const wxString& p_sValue);
  // Whether the text's entries, with their counts, form a sub-multiset of this list's.
  bool Contains(const wxString& p_sValue);

  long GetCount() const { return static_cast<long>(m_vEntries.size()); }
  bool GetMarked() const { return m_bMarked; }
  int GetListKind() const { return m_nListKind; }

  // The most entries one value string may expand to.
  static const long MAX_ENTRIES = 1000000;

 protected:
  KR_DS_ListAttribute(const wxString& p_sName, const wxString& p_sValue, bool p_bMarked,
                      int p_nListKind);
  // The index that the chosen-entry operations use: the chosen one, or 0 when it names none.
  long ChosenOrFirst() const;

 private:
  std::vector<wxString> m_vEntries;
  long m_nChosen = 0;
  int m_nListKind;
  bool m_bMarked;
};

// A marked list of numbers; the chosen entry is the value in use. The entries are rates that
// the analyses compute with, so a checked text takes only numbers of 0 or more that are finite.
class KR_DS_DoubleListAttribute : public KR_DS_ListAttribute {
 public:
  KR_DS_DoubleListAttribute(const wxString& p_sName, const wxString& p_sValue);

  KR_DS_Attribute* Clone(bool p_bWithGraphics) override;
  // With the check, a text with an entry that is no such number is refused: the list stays as
  // it was, and the last error says which entry and why. Without it (a stored file) the text is
  // taken as it is; SettleEntries judges it afterwards.
  bool SetValueString(const wxString& p_sValue, bool p_bCheck) override;
  // Why the entry is no usable rate ("a negative value is not allowed here"), or empty.
  static wxString RefusalOf(const wxString& p_sEntry);
  // Each entry that the check would refuse becomes 0; for each, its text and why go to
  // p_pvRefused. False when one was replaced.
  bool SettleEntries(std::vector<std::pair<wxString, wxString>>* p_pvRefused);
  // Numbers are stored as "%.16G" of the double.
  bool AddValueDouble(long double p_nValue);
  bool SetValueDouble(long double p_nValue);
  bool SetValueDouble(long double p_nValue, long p_nIndex);
  // Entries are read up to the end of their leading number (0 without one).
  long double GetValueDouble();
  long double GetValueDouble(long p_nIndex);
};
