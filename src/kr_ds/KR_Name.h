// A name by which things are looked up, a display name shown to users and an abbreviation.
// The texts are shared with every equal name (thousands of attributes carry the same few).
#pragma once
#include <wx/string.h>

#include "kr_ds/KR_SharedText.h"

class KR_Name {
 public:
  KR_Name(const wxString& p_sName, const wxString& p_sAbbreviation)
      : m_sName(p_sName), m_sDisplayName(p_sName), m_sAbbreviation(p_sAbbreviation) {}
  virtual ~KR_Name() = default;

  virtual wxString GetName() const { return m_sName.Get(); }
  // Leaves the display name alone.
  virtual const wxString& SetName(const wxString& p_sName) {
    m_sName = p_sName;
    return m_sName.Get();
  }
  virtual wxString GetDisplayName() const { return m_sDisplayName.Get(); }
  virtual const wxString& SetDisplayName(const wxString& p_sName) {
    m_sDisplayName = p_sName;
    return m_sDisplayName.Get();
  }
  // The stored abbreviation, or the first character of the name when none is stored.
  virtual wxString GetAbbreviation() const {
    if (!m_sAbbreviation.IsEmpty()) return m_sAbbreviation.Get();
    return m_sName.Get().Left(1);
  }
  virtual const wxString& SetAbbreviation(const wxString& p_sAbbreviation) {
    m_sAbbreviation = p_sAbbreviation;
    return m_sAbbreviation.Get();
  }

 private:
  KR_SharedText m_sName;
  KR_SharedText m_sDisplayName;
  KR_SharedText m_sAbbreviation;
};
