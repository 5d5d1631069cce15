// The tokens of one coloured place during a token game: a count per colour text, kept in text
// order (so 10 comes before 2, B before a), and the name of the place's colour set. What is
// shown or written lists them in the set's order (KR_CPN_ColorOrder). The arc
// tests take the demand of an arc expression under one binding as a map of the same kind.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>

typedef std::map<wxString, int32_t> KR_CPN_MultiSetMap;

class KR_CPN_PlaceMultiSet {
 public:
  // True when the map has no entry (an entry with count 0 counts as one).
  bool IsEmpty() const { return m_mMultiSet.empty(); }
  // Removes every entry; the colour-set name stays.
  void clear() { m_mMultiSet.clear(); }
  // The sum of all counts.
  int Size() const;
  // Adds n to the colour's count; makes a new entry only for n > 0. An existing entry stays
  // even when its count drops to 0 or below.
  void AddMultiSet(const wxString& p_sColor, int p_nCount);
  // False (unchanged) when the colour holds fewer than n tokens or none; otherwise subtracts
  // and erases the entry at exactly 0.
  bool RemoveMultiSet(const wxString& p_sColor, int p_nCount);
  // Whether the place holds at least n tokens of the colour (always for n = 0).
  bool IsMarking(const wxString& p_sColor, int p_nCount) const;
  // Standard arc: every colour demanded with a non-zero count is held at least that often.
  bool IsMarking(KR_CPN_MultiSetMap p_mDemand) const;
  // Equal arc: every colour demanded with a non-zero count is held exactly that often.
  bool EqualArcTest(KR_CPN_MultiSetMap p_mDemand) const;
  // Inhibitor arc: no colour demanded with a non-zero count reaches its count in the place.
  bool InhibitorArcTest(KR_CPN_MultiSetMap p_mDemand) const;
  // Takes the demand out without a test (callers test with IsMarking first); entries at
  // exactly 0 are erased. True.
  bool RemoveMultiSet(KR_CPN_MultiSetMap p_mDemand);
  // Replaces every entry by a copy of the map's.
  void SetMultiSet(const KR_CPN_MultiSetMap& p_mMultiSet) { m_mMultiSet = p_mMultiSet; }
  void SetColorSetName(const wxString& p_sName) { m_sColorSetName = p_sName; }
  wxString GetColorSetName() const { return m_sColorSetName; }
  KR_CPN_MultiSetMap& GetMultiSetMap() { return m_mMultiSet; }
  const KR_CPN_MultiSetMap& GetMultiSetMap() const { return m_mMultiSet; }

 private:
  // The count of the colour, 0 without an entry.
  int32_t CountOf(const wxString& p_sColor, bool* p_pbHeld) const;

  KR_CPN_MultiSetMap m_mMultiSet;
  wxString m_sColorSetName;
};
