// A text kept once for the whole program and shared by every holder of an equal text: the
// names, label formats and colours that every element of a large net repeats. A holder keeps
// one pointer instead of a string of its own. The texts stay until the program ends, so only
// texts from a small set (names from the class tables, colour names) belong here, not values.
#pragma once
#include <wx/string.h>

class KR_SharedText {
 public:
  KR_SharedText() : m_psText(Intern(wxString())) {}
  KR_SharedText(const wxString& p_sText) : m_psText(Intern(p_sText)) {}  // NOLINT: a text is one
  KR_SharedText(const wxChar* p_pchText) : m_psText(Intern(wxString(p_pchText))) {}  // NOLINT

  KR_SharedText& operator=(const wxString& p_sText) {
    m_psText = Intern(p_sText);
    return *this;
  }
  operator const wxString&() const { return *m_psText; }  // NOLINT: reads as the text
  const wxString& Get() const { return *m_psText; }
  bool IsEmpty() const { return m_psText->IsEmpty(); }

 private:
  // The one kept text equal to the given one (safe from any thread).
  static const wxString* Intern(const wxString& p_sText);

  const wxString* m_psText;
};
