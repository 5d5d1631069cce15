// The lines of a file that an import passes over, or reads only in part, for one reason: counted
// however many there are, the first few kept by their numbers (and what each names), and told in
// one summary, so that a file of millions of such lines neither floods the log nor fills the
// memory.
#pragma once
#include <wx/string.h>

#include <utility>
#include <vector>

class KR_ImportSkipped {
 public:
  // How many of the lines the summary names by their numbers.
  static const size_t NAMED_LINES = 5;
  // The longest name the summary gives whole; a longer one is cut there.
  static const size_t NAMED_LENGTH = 60;

  // One more line (numbered from 1), with what it names, if anything.
  void Add(unsigned long long p_nLine, const wxString& p_sName = wxString());
  unsigned long long Count() const { return m_nCount; }
  void Clear();
  // "<What>, as <why>: <count> (lines 3 ("a"), 4, ...)."
  wxString Summary(const wxString& p_sWhat, const wxString& p_sWhy) const;
  // The summary as one warning of the log; nothing when no line was added.
  void Tell(const wxString& p_sWhat, const wxString& p_sWhy) const;

 private:
  unsigned long long m_nCount = 0;
  std::vector<std::pair<unsigned long long, wxString>> m_vFirst;
};
