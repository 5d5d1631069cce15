// Checks rate functions, weights, delays and schedules against parameter and place names, without
// a simulator: the net check uses it.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

namespace krsim {

class Transition;  // a transition of a loaded simulator; the check needs none

class Parser {
 public:
  Parser() = default;
  void SetParameterNames(const std::vector<wxString>& p_asNames);
  void SetParameterNames(const wxArrayString& p_asNames);
  // The names a text may read; they also count as the transition's pre-places, so _PrePlaces,
  // Multiplicity, Summation and Product resolve against them.
  void SetPlaceNames(const std::vector<wxString>& p_asNames);
  void SetPlaceNames(const wxArrayString& p_asNames);
  // Names of the net's look-up tables: each may be called with one argument.
  void SetLookupNames(const std::vector<wxString>& p_asNames);
  // True when p_sText is a rate function, a weight, or one of the firing forms ImmediateFiring(w),
  // TimedFiring(d), FixedTimedFiring_Single(t), FixedTimedFiring_Periodic(b, r, e). Each problem
  // goes to GetErrors() and, as an error, to the log hook.
  bool Parse(const wxString& p_sText, Transition* p_pcTransition = nullptr);
  // The problems of the last Parse.
  const std::vector<wxString>& GetErrors() const { return m_asErrors; }

 private:
  std::vector<wxString> m_asParameters;
  std::vector<wxString> m_asPlaces;
  std::vector<wxString> m_asLookups;
  std::vector<wxString> m_asErrors;
};

}  // namespace krsim
