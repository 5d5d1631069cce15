/*
 * Keeps simulator options as text and converts them when they are read. An Option starts with its
 * default as its value, and its getters trim blanks and parse with the C locale, whatever the
 * user's locale is. SimulatorOptions owns the options and finds them by exact name or by position,
 * in the order they were added. The getters do not apply the stored range; ReadCount and ReadReal
 * in Simulator check their own bounds.
 */
#include "krsim/Options.h"

#include <cfloat>
#include <cmath>
#include <climits>

namespace krsim {

Option::Option(int p_nValueKind, const wxString& p_sName, const wxString& p_sDefault,
               const wxString& p_sDescription, int p_nDisplayKind, double p_dMin, double p_dMax,
               const std::vector<wxString>& p_asAllowed)
    : m_nValueKind(p_nValueKind),
      m_sName(p_sName),
      m_sDefault(p_sDefault),
      m_sDescription(p_sDescription),
      m_nDisplayKind(p_nDisplayKind),
      m_dMin(p_dMin),
      m_dMax(p_dMax),
      m_asAllowed(p_asAllowed),
      m_sValue(p_sDefault) {}

// Text that is no whole number goes through the double reading and is cut towards zero: "2.9"
// gives 2, "1e30" gives LONG_MAX and "abc" gives 0.
long Option::GetValueInt() const {
  long l_n = 0;
  if (m_sValue.Strip(wxString::both).ToCLong(&l_n)) return l_n;
  const double l_d = GetValueDouble();
  // The limits are tested before the cast, because casting a double that does not fit into long is
  // undefined.
  if (l_d >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (l_d <= static_cast<double>(LONG_MIN)) return LONG_MIN;
  return static_cast<long>(l_d);
}

bool Option::GetValueBool() const {
  const wxString l_s = m_sValue.Strip(wxString::both).Lower();
  return l_s == wxT("1") || l_s == wxT("true");
}

double Option::GetValueDouble() const {
  double l_d = 0;
  if (!m_sValue.Strip(wxString::both).ToCDouble(&l_d) || std::isnan(l_d)) return 0;
  return l_d;
}

Option* SimulatorOptions::AddOption(int p_nValueKind, const wxString& p_sName, const wxString& p_sDefault,
                                    const wxString& p_sDescription, int p_nDisplayKind) {
  // Without an explicit range, whole-number and yes/no options get 0 to INT_MAX, the others the
  // full range of double.
  const bool l_bWhole = p_nValueKind == OPTION_INTEGER || p_nValueKind == OPTION_BOOL;
  return AddOption(p_nValueKind, p_sName, p_sDefault, p_sDescription, p_nDisplayKind, l_bWhole ? 0.0 : -DBL_MAX,
                   l_bWhole ? static_cast<double>(INT_MAX) : DBL_MAX);
}

Option* SimulatorOptions::AddOption(int p_nValueKind, const wxString& p_sName, const wxString& p_sDefault,
                                    const wxString& p_sDescription, int p_nDisplayKind, double p_dMin, double p_dMax,
                                    const std::vector<wxString>& p_asAllowed) {
  // A name that is already registered wins: the existing option comes back unchanged and the new
  // default and range are dropped.
  if (Option* l_pcExisting = GetOption(p_sName)) return l_pcExisting;
  m_apcOptions.push_back(std::make_unique<Option>(p_nValueKind, p_sName, p_sDefault, p_sDescription, p_nDisplayKind,
                                                  p_dMin, p_dMax, p_asAllowed));
  // The raw pointer stays valid when the vectors grow, since the Option itself sits on the heap.
  m_apcView.push_back(m_apcOptions.back().get());
  return m_apcView.back();
}

Option* SimulatorOptions::GetOption(const wxString& p_sName) const {
  for (Option* l_pc : m_apcView)
    if (l_pc->GetName() == p_sName) return l_pc;
  return nullptr;
}

Option* SimulatorOptions::GetOption(std::size_t p_nIndex) const {
  return p_nIndex < m_apcView.size() ? m_apcView[p_nIndex] : nullptr;
}

}  // namespace krsim
