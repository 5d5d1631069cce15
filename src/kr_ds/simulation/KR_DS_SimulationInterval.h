// The output interval of a continuous run as typed: the end, the start and the number of output
// intervals, checked in that order, each with the message that refuses it.
#pragma once
#include <wx/string.h>

struct KR_DS_SimulationInterval {
  enum Field { NONE, END, START, COUNT };

  double m_dStart = 0;
  double m_dEnd = 0;
  long m_nCount = 0;
  // The first field that was refused (NONE when all are fine) and its message.
  Field m_eFailed = NONE;
  wxString m_sMessage;

  // The values of the fields read before the refused one are kept.
  static KR_DS_SimulationInterval Check(const wxString& p_sStart, const wxString& p_sEnd, const wxString& p_sCount);
  bool IsValid() const { return m_eFailed == NONE; }
  double GetStep() const { return (m_dEnd - m_dStart) / double(m_nCount); }
};
