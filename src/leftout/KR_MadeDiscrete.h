// What an export into a form without continuous places and transitions does to the continuous
// ones: each is written as a discrete one, and a marking or multiplicity that is no whole
// number is rounded up. Every such node, and every other element whose value was rounded, is
// named in one warning after the write, so that the conversions and the text writers name
// them alike. A value with no whole-number form cannot be written at all.
#pragma once
#include <wx/string.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

enum class KR_DS_NodeKind;

class KR_MadeDiscrete {
 public:
  // A node's name in the warning and the refusals: "the continuous place p1", "the transition
  // t" ("the " and the name alone for a node neither place nor transition).
  static wxString NodeName(KR_DS_NodeKind p_eKind, bool p_bContinuous, const wxString& p_sName);
  // The whole-number form of a text that reads as a decimal number: the smallest whole number
  // not less than it. A text that is no number is kept. A negative, infinite or undefined
  // number, or one of 2^32 or more, has no such form: it is kept and p_pbKept (when given) set.
  static wxString RoundedUp(const wxString& p_sText, bool* p_pbKept = nullptr);
  // Whether the text's value changes by RoundedUp (not merely its form: "4.0" is 4).
  static bool ChangesValue(const wxString& p_sText, const wxString& p_sRounded);
  // The refusal of a value with no whole-number form: "The <what> <value><where> of <element>
  // has no whole-number form in <target> ...".
  static wxString Refusal(const wxString& p_sWhat, const wxString& p_sValue, const wxString& p_sWhere,
                          const wxString& p_sElement, const wxString& p_sTarget);

  // Notes the element, known by that key, under its name in the warning (once).
  void Note(const void* p_pKey, const wxString& p_sName);
  // Notes "its <what> <value><where> rounded up to <rounded>" for the element.
  void NoteRounded(const void* p_pKey, const wxString& p_sName, const wxString& p_sWhat, const wxString& p_sValue,
                   const wxString& p_sWhere, const wxString& p_sRounded);
  // Notes the change as it is given for the element ("its delay 5 left out").
  void NoteChange(const void* p_pKey, const wxString& p_sName, const wxString& p_sChange);
  // Names only the first elements noted and counts the others, whose changes are not kept.
  void KeepFirst(size_t p_nKept) { m_nKept = p_nKept; }
  bool IsEmpty() const { return m_vEntries.empty() && m_setPassed.empty(); }
  void Clear();
  // "<target> has no continuous places or transitions; these are written as discrete ones, and
  // values that are no whole numbers are rounded up: <entry>; <entry>." Empty when nothing is
  // noted. p_sTarget: "The class \"Petri Net\"", "APNN".
  wxString Text(const wxString& p_sTarget) const;
  // "<intro>: <entry>; <entry>." with each element's changes after its name, and the count of
  // the elements only counted before the stop; empty when nothing is noted.
  wxString TextAfter(const wxString& p_sIntro) const;

 private:
  std::vector<std::pair<wxString, std::vector<wxString>>> m_vEntries;
  std::map<const void*, size_t> m_mIndex;
  size_t m_nKept = static_cast<size_t>(-1);
  // The elements beyond those named, each counted once.
  std::set<const void*> m_setPassed;
};
