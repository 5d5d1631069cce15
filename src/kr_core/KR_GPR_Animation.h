// The animation preferences: per net class, the token game's refresh interval and the duration
// of one step (both in milliseconds) and its stepping mode. The program holds one instance.
#pragma once
#include <wx/string.h>

#include <map>

class KR_GPR_Animation {
 public:
  // The program's instance.
  static KR_GPR_Animation* Instance();

  // Values that are not positive, and steppings other than 1 to 3, are not kept (the default
  // then applies).
  void SetRefresh(const wxString& p_sNetclass, long p_nRefresh);
  void SetDuration(const wxString& p_sNetclass, long p_nDuration);
  void SetStepping(const wxString& p_sNetclass, long p_nStepping);
  // 50, 2000 and 2 when nothing positive is stored for the net class.
  unsigned GetRefresh(const wxString& p_sNetclass) const;
  unsigned GetDuration(const wxString& p_sNetclass) const;
  unsigned GetStepping(const wxString& p_sNetclass) const;

 private:
  static void Set(std::map<wxString, unsigned>& p_mValues, const wxString& p_sNetclass,
                  long p_nValue);
  static unsigned Get(const std::map<wxString, unsigned>& p_mValues, const wxString& p_sNetclass,
                      unsigned p_nDefault);

  std::map<wxString, unsigned> m_mRefresh;
  std::map<wxString, unsigned> m_mDuration;
  std::map<wxString, unsigned> m_mStepping;
};
