// A text that its copies share and that goes with the last of them: the coloured place names,
// colours and classes that every arc record of a large unfolding repeats. A copy takes a
// reference instead of the characters. Unlike KR_SharedText, equal texts made apart are not
// merged and nothing is kept for the program's life, so values from a net or a file belong
// here. The text never changes once made: copies may be read and dropped from any thread.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

class KR_CountedText {
 public:
  KR_CountedText() = default;
  // Explicit, so that a choice between a text and a wxString ("?:") reads as the wxString.
  explicit KR_CountedText(const wxString& p_sText) : m_pcText(Make(wxString(p_sText))) {}
  explicit KR_CountedText(wxString&& p_sText) : m_pcText(Make(std::move(p_sText))) {}
  KR_CountedText(const KR_CountedText& p_rcOther) : m_pcText(p_rcOther.m_pcText) { Keep(m_pcText); }
  KR_CountedText(KR_CountedText&& p_rcOther) noexcept : m_pcText(p_rcOther.m_pcText) { p_rcOther.m_pcText = nullptr; }
  KR_CountedText& operator=(const KR_CountedText& p_rcOther) {
    Keep(p_rcOther.m_pcText);
    Drop(m_pcText);
    m_pcText = p_rcOther.m_pcText;
    return *this;
  }
  KR_CountedText& operator=(KR_CountedText&& p_rcOther) noexcept {
    if (this != &p_rcOther) {
      Drop(m_pcText);
      m_pcText = p_rcOther.m_pcText;
      p_rcOther.m_pcText = nullptr;
    }
    return *this;
  }
  ~KR_CountedText() { Drop(m_pcText); }

  // A text that is never freed and whose copies count nothing: for the few class and edge
  // names that every record of a large unfolding repeats, held by function-local statics.
  static KR_CountedText Lasting(const wxString& p_sText) {
    KR_CountedText l_cText;
    if (!p_sText.empty()) l_cText.m_pcText = new Text(wxString(p_sText), true);
    return l_cText;
  }

  // Anything a wxString is made from: a new text, not shared with any other.
  template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, KR_CountedText>::value &&
                                              std::is_constructible<wxString, T&&>::value>>
  KR_CountedText& operator=(T&& p_Text) {
    Text* l_pcText = Make(wxString(std::forward<T>(p_Text)));
    Drop(m_pcText);
    m_pcText = l_pcText;
    return *this;
  }

  operator const wxString&() const { return Get(); }  // NOLINT: reads as the text
  const wxString& Get() const { return m_pcText ? m_pcText->m_sText : Empty(); }
  // The forms of wxString that readers of the records use.
  bool IsEmpty() const { return !m_pcText; }
  bool empty() const { return !m_pcText; }
  size_t length() const { return Get().length(); }
  const wchar_t* wc_str() const { return Get().wc_str(); }
  std::string utf8_string() const { return Get().utf8_string(); }
  bool StartsWith(const wxString& p_sPrefix, wxString* p_psRest = nullptr) const {
    return Get().StartsWith(p_sPrefix, p_psRest);
  }

  friend bool operator==(const KR_CountedText& p_rcLeft, const KR_CountedText& p_rcRight) {
    return p_rcLeft.m_pcText == p_rcRight.m_pcText || p_rcLeft.Get() == p_rcRight.Get();
  }
  friend bool operator!=(const KR_CountedText& p_rcLeft, const KR_CountedText& p_rcRight) {
    return !(p_rcLeft == p_rcRight);
  }
  // Against anything a wxString compares with.
  template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, KR_CountedText>::value>>
  friend bool operator==(const KR_CountedText& p_rcLeft, const T& p_Right) {
    return p_rcLeft.Get() == p_Right;
  }
  template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, KR_CountedText>::value>>
  friend bool operator==(const T& p_Left, const KR_CountedText& p_rcRight) {
    return p_Left == p_rcRight.Get();
  }
  template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, KR_CountedText>::value>>
  friend bool operator!=(const KR_CountedText& p_rcLeft, const T& p_Right) {
    return !(p_rcLeft.Get() == p_Right);
  }
  template <class T, class = std::enable_if_t<!std::is_same<std::decay_t<T>, KR_CountedText>::value>>
  friend bool operator!=(const T& p_Left, const KR_CountedText& p_rcRight) {
    return !(p_Left == p_rcRight.Get());
  }
  friend std::ostream& operator<<(std::ostream& p_rcOut, const KR_CountedText& p_rcText) {
    return p_rcOut << p_rcText.Get();
  }

 private:
  // The text with the number of its holders; a record keeps one pointer to it.
  struct Text {
    explicit Text(wxString&& p_sText, bool p_bLasting = false) : m_bLasting(p_bLasting), m_sText(std::move(p_sText)) {}
    std::atomic<long> m_nHolders{1};
    const bool m_bLasting;  // never freed, not counted
    const wxString m_sText;
  };

  static Text* Make(wxString&& p_sText) { return p_sText.empty() ? nullptr : new Text(std::move(p_sText)); }
  static void Keep(Text* p_pcText) {
    if (p_pcText && !p_pcText->m_bLasting) p_pcText->m_nHolders.fetch_add(1, std::memory_order_relaxed);
  }
  static void Drop(Text* p_pcText) {
    if (p_pcText && !p_pcText->m_bLasting && p_pcText->m_nHolders.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete p_pcText;
  }
  static const wxString& Empty() {
    static const wxString s_sEmpty;
    return s_sEmpty;
  }

  Text* m_pcText = nullptr;  // null for the empty text
};
