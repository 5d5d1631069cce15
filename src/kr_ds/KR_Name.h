// A name by which things are looked up, a display name shown to users and an abbreviation.
#pragma once
#include <wx/string.h>

class KR_Name {
 public:
  KR_Name(const wxString& p_sName, const wxString& p_sAbbreviation)
      : m_sName(p_sName), m_sDisplayName(p_sName), m_sAbbreviation(p_sAbbreviation) {}
  virtual ~KR_Name() = default;

  virtual wxString GetName() const { return m_sName; }
  // Leaves the display name alone.
  virtual const wxString& SetName(const wxString& p_sName) {
    m_sName = p_sName;
    return m_sName;
  }
  virtual wxString GetDisplayName() const { return m_sDisplayName; }
  virtual const wxString& SetDisplayName(const wxString& p_sName) {
    m_sDisplayName = p_sName;
    return m_sDisplayName;
  }
  // The stored abbreviation, or the first character of the name when none is stored.
  virtual wxString GetAbbreviation() const {
    if (!m_sAbbreviation.IsEmpty()) return m_sAbbreviation;
    return m_sName.Left(1);
  }
  virtual const wxString& SetAbbreviation(const wxString& p_sAbbreviation) {
    m_sAbbreviation = p_sAbbreviation;
    return m_sAbbreviation;
  }

 private:
  wxString m_sName;
  wxString m_sDisplayName;
  wxString m_sAbbreviation;
};
