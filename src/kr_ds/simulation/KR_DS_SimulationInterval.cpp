/*
 * Parses and checks the three typed values of an output interval, stopping at the first refusal.
 */
#include "kr_ds/simulation/KR_DS_SimulationInterval.h"

#include <cmath>

KR_DS_SimulationInterval KR_DS_SimulationInterval::Check(const wxString& p_sStart, const wxString& p_sEnd,
                                                         const wxString& p_sCount) {
  KR_DS_SimulationInterval l_cInterval;
  // Returns a copy of the interval as filled so far, with the refusal noted in it.
  auto l_fRefuse = [&l_cInterval](Field p_eField, const wxChar* p_pchMessage) {
    l_cInterval.m_eFailed = p_eField;
    l_cInterval.m_sMessage = p_pchMessage;
    return l_cInterval;
  };
  // Not finite would give an endless or empty grid; "nan" and "inf" read as numbers.
  if (!p_sEnd.Strip(wxString::both).ToCDouble(&l_cInterval.m_dEnd) || !std::isfinite(l_cInterval.m_dEnd) ||
      !(l_cInterval.m_dEnd > 0))
    return l_fRefuse(END, wxT("The interval end value must be non-negative real number >0. The inputed value is invalid."));
  // The comparison needs the end, which has passed its check by now; a start equal to it is
  // refused.
  if (!p_sStart.Strip(wxString::both).ToCDouble(&l_cInterval.m_dStart) || !std::isfinite(l_cInterval.m_dStart) ||
      l_cInterval.m_dStart < 0 || !(l_cInterval.m_dStart < l_cInterval.m_dEnd))
    return l_fRefuse(START, wxT("The interval start value must be smaller than the interval end value. The inputed "
                                "values are invalid."));
  // The whole text must be a decimal integer, so "10.5" is refused. At least 1 also keeps GetStep
  // from dividing by zero: 0 to 10 in 5 intervals gives a step of 2.
  if (!p_sCount.Strip(wxString::both).ToLong(&l_cInterval.m_nCount, 10) || l_cInterval.m_nCount <= 0)
    return l_fRefuse(COUNT, wxT("The output interval count value must be positive real number. The inputed value is "
                                "invalid."));
  return l_cInterval;
}
