/*
 * Holds a list of colour texts either as plain strings or as a run of successive numbers kept by
 * its bounds, and answers look-ups in both forms. In a run the place is computed from the number,
 * short lists are scanned, and longer ones go through a hash table built on first use. Texts and
 * MakeIndex fill their caches under one mutex and publish them through atomic flags, so that const
 * reads can share them. Changes go through Edit or AssignRun, which drop the table, while copy and
 * move carry the state over themselves.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorList.h"

#include <functional>
#include <string_view>
#include <utility>

namespace {

size_t HashOf(const wchar_t* p_pwcText, size_t p_nLength) {
  return std::hash<std::wstring_view>()(std::wstring_view(p_pwcText, p_nLength));
}

// The lengths are compared first, so the view over p_sText never reaches past its end.
bool SameText(const wxString& p_sText, const wchar_t* p_pwcText, size_t p_nLength) {
  return p_sText.length() == p_nLength && std::wstring_view(p_sText.wc_str(), p_nLength) == std::wstring_view(p_pwcText, p_nLength);
}

// The digits of a whole number, written backwards from the end of a buffer of 12.
const wchar_t* WriteDigits(wchar_t* p_pwcEnd, uint32_t p_nValue) {
  // A uint32_t needs at most ten digits (4294967295), so the buffer suffices. No terminator is
  // written: callers take the length from the distance to the end. The loop body runs once even
  // for 0, giving "0".
  wchar_t* l_pwcStart = p_pwcEnd;
  do {
    *--l_pwcStart = static_cast<wchar_t>(L'0' + p_nValue % 10);
    p_nValue /= 10;
  } while (p_nValue != 0);
  return l_pwcStart;
}

}  // namespace

KR_CPN_ColorList::KR_CPN_ColorList(const KR_CPN_ColorList& p_rcOther) { *this = p_rcOther; }

KR_CPN_ColorList& KR_CPN_ColorList::operator=(const KR_CPN_ColorList& p_rcOther) {
  if (this == &p_rcOther) return *this;
  // A run is copied by its bounds; its texts are written again if the copy needs them.
  m_nRunFirst = p_rcOther.m_nRunFirst;
  m_nRunLength = p_rcOther.m_nRunLength;
  // The copy starts without run texts even when the source has written its own, so a run of 1000
  // numbers is copied as two values.
  m_bWritten.store(false, std::memory_order_relaxed);
  DropIndex();
  if (IsRun())
    m_vTexts.clear();
  else
    m_vTexts = p_rcOther.m_vTexts;
  return *this;
}

KR_CPN_ColorList::KR_CPN_ColorList(KR_CPN_ColorList&& p_rcOther) noexcept { *this = std::move(p_rcOther); }

KR_CPN_ColorList& KR_CPN_ColorList::operator=(KR_CPN_ColorList&& p_rcOther) noexcept {
  if (this == &p_rcOther) return *this;
  m_nRunFirst = p_rcOther.m_nRunFirst;
  m_nRunLength = p_rcOther.m_nRunLength;
  m_vTexts = std::move(p_rcOther.m_vTexts);
  // Atomics cannot be moved, so the flag's value is carried over; it has to agree with the
  // m_vTexts taken just before.
  m_bWritten.store(p_rcOther.m_bWritten.load(std::memory_order_acquire), std::memory_order_relaxed);
  m_vIndex = std::move(p_rcOther.m_vIndex);
  m_bIndexed.store(p_rcOther.m_bIndexed.load(std::memory_order_acquire), std::memory_order_relaxed);
  p_rcOther.DropIndex();
  p_rcOther.m_vTexts.clear();
  // Length 0 makes the source an empty plain list; with its old bounds it would still count as a
  // run.
  p_rcOther.AssignRun(0, 0);
  return *this;
}

KR_CPN_ColorList& KR_CPN_ColorList::operator=(const std::vector<wxString>& p_rvTexts) {
  Edit() = p_rvTexts;
  return *this;
}

KR_CPN_ColorList& KR_CPN_ColorList::operator=(std::vector<wxString>&& p_rvTexts) {
  Edit() = std::move(p_rvTexts);
  return *this;
}

KR_CPN_ColorList& KR_CPN_ColorList::operator=(std::initializer_list<wxString> p_lTexts) {
  Edit().assign(p_lTexts);
  return *this;
}

wxString KR_CPN_ColorList::Decimal(uint32_t p_nValue) {
  wchar_t l_awcText[12];
  const wchar_t* l_pwcStart = WriteDigits(l_awcText + 12, p_nValue);
  return wxString(l_pwcStart, static_cast<size_t>(l_awcText + 12 - l_pwcStart));
}

void KR_CPN_ColorList::AppendDecimal(std::vector<wxString>& p_rvTexts, uint32_t p_nValue) {
  wchar_t l_awcText[12];
  const wchar_t* l_pwcStart = WriteDigits(l_awcText + 12, p_nValue);
  // Made in place: a text is copied, not moved, into the list.
  p_rvTexts.emplace_back(l_pwcStart, static_cast<size_t>(l_awcText + 12 - l_pwcStart));
}

bool KR_CPN_ColorList::DecimalValue(const wxString& p_sText, unsigned long long& p_rnValue) {
  const size_t l_nLength = p_sText.length();
  // Nineteen digits stay below 2^64, so the sum cannot overflow. Refusing "07" leaves one text per
  // number, so equal values mean equal texts. On failure p_rnValue is untouched.
  if (l_nLength == 0 || l_nLength > 19 || (l_nLength > 1 && p_sText[0] == wxT('0'))) return false;
  unsigned long long l_nValue = 0;
  for (wxUniChar l_c : p_sText) {
    if (l_c < wxT('0') || l_c > wxT('9')) return false;
    l_nValue = l_nValue * 10 + static_cast<unsigned>(l_c.GetValue() - wxT('0'));
  }
  p_rnValue = l_nValue;
  return true;
}

void KR_CPN_ColorList::AssignRun(uint32_t p_nFirst, size_t p_nLength) {
  m_vTexts.clear();
  DropIndex();
  m_bWritten.store(false, std::memory_order_relaxed);
  m_nRunFirst = p_nFirst;
  m_nRunLength = p_nLength;
}

wxString KR_CPN_ColorList::At(size_t p_nPlace) const {
  if (!IsRun()) return m_vTexts[p_nPlace];
  return Decimal(static_cast<uint32_t>(m_nRunFirst + p_nPlace));
}

size_t KR_CPN_ColorList::IndexOf(const wxString& p_sColor) const {
  if (IsRun()) {
    unsigned long long l_nValue = 0;
    // The lower bound is tested before the subtraction, which would otherwise wrap around. In a
    // run of 10 from 5, "12" is at place 7, while "15" gives 10 and is outside.
    if (!DecimalValue(p_sColor, l_nValue) || l_nValue < m_nRunFirst || l_nValue - m_nRunFirst >= m_nRunLength)
      return npos;
    return static_cast<size_t>(l_nValue - m_nRunFirst);
  }
  return IndexOf(p_sColor.wc_str(), p_sColor.length());
}

size_t KR_CPN_ColorList::IndexOf(const wchar_t* p_pwcColor, size_t p_nLength) const {
  if (IsRun()) return IndexOf(wxString(p_pwcColor, p_nLength));
  if (m_vTexts.size() < INDEXED_FROM) {
    for (size_t l_n = 0; l_n < m_vTexts.size(); ++l_n)
      if (SameText(m_vTexts[l_n], p_pwcColor, p_nLength)) return l_n;
    return npos;
  }
  // The acquire pairs with the release in MakeIndex: a thread that sees the flag set also sees the
  // finished table.
  if (!m_bIndexed.load(std::memory_order_acquire)) MakeIndex();
  const size_t l_nMask = m_vIndex.size() - 1;
  // Probing moves on slot by slot and wraps by the mask. It ends because at least half the slots
  // are empty.
  for (size_t l_nSlot = HashOf(p_pwcColor, p_nLength) & l_nMask;; l_nSlot = (l_nSlot + 1) & l_nMask) {
    const uint32_t l_nEntry = m_vIndex[l_nSlot];
    if (l_nEntry == 0) return npos;
    if (SameText(m_vTexts[l_nEntry - 1], p_pwcColor, p_nLength)) return l_nEntry - 1;
  }
}

void KR_CPN_ColorList::DropIndex() {
  m_vIndex.clear();
  m_vIndex.shrink_to_fit();
  m_bIndexed.store(false, std::memory_order_relaxed);
}

void KR_CPN_ColorList::MakeIndex() const {
  std::lock_guard<std::mutex> l_cLock(m_cWriting);
  // Another thread may have built the table while this one waited for the lock.
  if (m_bIndexed.load(std::memory_order_relaxed)) return;
  // The size is the first power of two that is at least twice the number of texts: 20 texts get 64
  // slots.
  size_t l_nSlots = 1;
  while (l_nSlots < 2 * m_vTexts.size()) l_nSlots <<= 1;
  m_vIndex.assign(l_nSlots, 0);
  const size_t l_nMask = l_nSlots - 1;
  for (size_t l_n = 0; l_n < m_vTexts.size(); ++l_n) {
    const wxString& l_rsText = m_vTexts[l_n];
    size_t l_nSlot = HashOf(l_rsText.wc_str(), l_rsText.length()) & l_nMask;
    // A text held twice keeps its first place.
    while (m_vIndex[l_nSlot] != 0 && !SameText(m_vTexts[m_vIndex[l_nSlot] - 1], l_rsText.wc_str(), l_rsText.length()))
      l_nSlot = (l_nSlot + 1) & l_nMask;
    if (m_vIndex[l_nSlot] == 0) m_vIndex[l_nSlot] = static_cast<uint32_t>(l_n + 1);
  }
  m_bIndexed.store(true, std::memory_order_release);
}

const std::vector<wxString>& KR_CPN_ColorList::Texts() const {
  if (!IsRun() || m_bWritten.load(std::memory_order_acquire)) return m_vTexts;
  std::lock_guard<std::mutex> l_cLock(m_cWriting);
  if (!m_bWritten.load(std::memory_order_relaxed)) {
    m_vTexts.clear();
    m_vTexts.reserve(m_nRunLength);
    for (size_t l_n = 0; l_n < m_nRunLength; ++l_n)
      AppendDecimal(m_vTexts, static_cast<uint32_t>(m_nRunFirst + l_n));
    m_bWritten.store(true, std::memory_order_release);
  }
  return m_vTexts;
}

std::vector<wxString>& KR_CPN_ColorList::Edit() {
  if (m_bIndexed.load(std::memory_order_relaxed)) DropIndex();
  if (IsRun()) {
    // The texts must be written while the length still marks a run; once it is 0, Texts would
    // return m_vTexts as it stands.
    Texts();
    m_nRunLength = 0;
    m_nRunFirst = 0;
    m_bWritten.store(false, std::memory_order_relaxed);
  }
  return m_vTexts;
}

void KR_CPN_ColorList::clear() { AssignRun(0, 0); }
