// The colours of one colour set, in the set's order. A list holds either its texts, or a run of
// successive whole numbers by its first number and its length: the run's texts ("7", as an int
// set writes them) are then made on demand, and its size, the text at a place, the place of a
// text and membership are answered by arithmetic, without writing a text per colour.
//
// The vector reads (a text by reference, iteration, the list as a std::vector) write a run's
// texts once, on first use, and keep them; they then answer exactly as the texts of the same
// numbers would. Every change turns a run into plain texts first. A long list of texts finds
// the place of a text through a hash table of places, made on its first look-up and dropped by
// every change (Edit included: no look-up may come between Edit and the last change through
// its vector). Reads from several threads at once are safe; a change is not.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

class KR_CPN_ColorList {
 public:
  typedef std::vector<wxString>::const_iterator const_iterator;
  static constexpr size_t npos = static_cast<size_t>(-1);

  KR_CPN_ColorList() = default;
  KR_CPN_ColorList(const KR_CPN_ColorList& p_rcOther);
  KR_CPN_ColorList& operator=(const KR_CPN_ColorList& p_rcOther);
  KR_CPN_ColorList(KR_CPN_ColorList&& p_rcOther) noexcept;
  KR_CPN_ColorList& operator=(KR_CPN_ColorList&& p_rcOther) noexcept;
  KR_CPN_ColorList& operator=(const std::vector<wxString>& p_rvTexts);
  KR_CPN_ColorList& operator=(std::vector<wxString>&& p_rvTexts);
  KR_CPN_ColorList& operator=(std::initializer_list<wxString> p_lTexts);

  // The text of a whole number as an int set writes it (as "%u" would).
  static wxString Decimal(uint32_t p_nValue);
  // Appends that text.
  static void AppendDecimal(std::vector<wxString>& p_rvTexts, uint32_t p_nValue);
  // The number a text of decimal digits without a leading zero (or "0" itself) denotes; false
  // for any other text and beyond 19 digits.
  static bool DecimalValue(const wxString& p_sText, unsigned long long& p_rnValue);

  // Replaces the list by the numbers p_nFirst, p_nFirst + 1, ... (p_nLength of them, none
  // beyond 2^32 - 1).
  void AssignRun(uint32_t p_nFirst, size_t p_nLength);
  bool IsRun() const { return m_nRunLength > 0; }
  // The first number of a run (0 for texts).
  uint32_t RunFirst() const { return IsRun() ? m_nRunFirst : 0; }

  size_t size() const { return IsRun() ? m_nRunLength : m_vTexts.size(); }
  bool empty() const { return size() == 0; }
  // The text at a place (below size()), a run's made for the call.
  wxString At(size_t p_nPlace) const;
  wxString front() const { return At(0); }
  wxString back() const { return At(size() - 1); }
  // The first place of a text, npos for a text outside the list.
  size_t IndexOf(const wxString& p_sColor) const;
  // The same for a text given by its characters.
  size_t IndexOf(const wchar_t* p_pwcColor, size_t p_nLength) const;
  bool Contains(const wxString& p_sColor) const { return IndexOf(p_sColor) != npos; }

  // The list as texts (a run's written once).
  const std::vector<wxString>& Texts() const;
  operator const std::vector<wxString>&() const { return Texts(); }
  const wxString& operator[](size_t p_nPlace) const { return Texts()[p_nPlace]; }
  const_iterator begin() const { return Texts().begin(); }
  const_iterator end() const { return Texts().end(); }

  // The texts to change: a run becomes plain texts.
  std::vector<wxString>& Edit();
  void push_back(const wxString& p_sColor) { Edit().push_back(p_sColor); }
  void reserve(size_t p_nCount) { Edit().reserve(p_nCount); }
  void clear();
  template <class It>
  void append(It p_itFirst, It p_itLast) {
    std::vector<wxString>& l_rvTexts = Edit();
    l_rvTexts.insert(l_rvTexts.end(), p_itFirst, p_itLast);
  }

 private:
  // Plain texts, or the texts written for a run (m_bWritten).
  mutable std::vector<wxString> m_vTexts;
  uint32_t m_nRunFirst = 0;
  size_t m_nRunLength = 0;
  mutable std::atomic<bool> m_bWritten{false};
  mutable std::mutex m_cWriting;
  // Lists of texts from this length on are looked up through the table.
  static constexpr size_t INDEXED_FROM = 16;
  // Open addressing over a power of two of slots: 0 is empty, else the first place + 1.
  mutable std::vector<uint32_t> m_vIndex;
  mutable std::atomic<bool> m_bIndexed{false};
  void DropIndex();
  void MakeIndex() const;
};
