// The bindings of a clicked coloured transition as the binding dialogue reads them: made as
// they are asked for, in the order they are listed, so that a transition with a great many
// bindings shows its first ones at once and keeps only those the user has reached.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>

class KR_BindingSource {
 public:
  virtual ~KR_BindingSource() = default;
  // Makes the first p_nCount bindings known, or all there are when fewer; true when that many
  // exist.
  virtual bool Fetch(size_t p_nCount) = 0;
  // The number of bindings known so far.
  virtual size_t Known() const = 0;
  // True when every binding is known.
  virtual bool Complete() const = 0;
  // The text of a known binding ("x = 1;y = a;").
  virtual wxString Text(size_t p_nPosition) const = 0;
};

// A list given whole.
class KR_ListedBindings : public KR_BindingSource {
 public:
  explicit KR_ListedBindings(const wxArrayString& p_asTexts) : m_asTexts(p_asTexts) {}
  bool Fetch(size_t p_nCount) override { return p_nCount <= m_asTexts.size(); }
  size_t Known() const override { return m_asTexts.size(); }
  bool Complete() const override { return true; }
  wxString Text(size_t p_nPosition) const override { return m_asTexts[p_nPosition]; }

 private:
  wxArrayString m_asTexts;
};
