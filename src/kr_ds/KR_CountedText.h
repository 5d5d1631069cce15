// A text that its copies share and that goes with the last of them: the coloured place names,
// colours and classes that every arc record of a large unfolding repeats. A copy takes a
// reference instead of the characters. Unlike KR_SharedText, equal texts made apart are not
// merged and nothing is kept for the program's life, so values from a net or a file belong
// here. The text never changes once made: copies may be read and dropped from any thread.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <initializer_list>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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
  // The texts stay in one store for the program's life, so that they are still held once the
  // statics that copied them are destroyed at exit.
  static KR_CountedText Lasting(const wxString& p_sText) {
    KR_CountedText l_cText;
    if (!p_sText.empty()) l_cText.m_pcText = KeepLasting(new Text(wxString(p_sText), true));
    return l_cText;
  }

  // The lasting text of a count below 64 in digits, which nearly every arc weight of a large
  // unfolding is; null for another count.
  static const KR_CountedText* SmallCount(long long p_nCount) {
    static const std::vector<KR_CountedText> s_vCounts = [] {
      std::vector<KR_CountedText> l_vCounts;
      for (int l_nCount = 0; l_nCount < 64; ++l_nCount) l_vCounts.push_back(Lasting(wxString::Format(wxT("%d"), l_nCount)));
      return l_vCounts;
    }();
    return p_nCount >= 0 && p_nCount < 64 ? &s_vCounts[size_t(p_nCount)] : nullptr;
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
    // The characters are taken, not copied (the toolkit's strings have no moving constructor).
    explicit Text(wxString&& p_sText, bool p_bLasting = false) : m_bLasting(p_bLasting) { m_sText.swap(p_sText); }
    std::atomic<long> m_nHolders{1};
    const bool m_bLasting;  // never freed, not counted
    wxString m_sText;       // never changed once made
  };

  // Files the text in the store of lasting texts (safe from any thread) and gives it back.
  static Text* KeepLasting(Text* p_pcText);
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

// A list of texts that its copies share and that goes with the last of them: the rate
// functions of a transition instance, one per function set, which the tables by position and
// the instances of one transition mostly repeat. A copy takes a reference; a change (through
// Edit or the writing members) first takes a list of its own when others share it, so that a
// copy never sees another's change. Copies may be read and dropped from any thread.
class KR_CountedTexts {
 public:
  typedef std::vector<wxString>::const_iterator const_iterator;
  KR_CountedTexts() = default;
  KR_CountedTexts(std::vector<wxString> p_vTexts)  // NOLINT: reads as the list
      : m_pcList(p_vTexts.empty() ? nullptr : new List(std::move(p_vTexts))) {}
  KR_CountedTexts(std::initializer_list<wxString> p_lTexts) : KR_CountedTexts(std::vector<wxString>(p_lTexts)) {}
  KR_CountedTexts(const KR_CountedTexts& p_rcOther) : m_pcList(p_rcOther.m_pcList) { Keep(m_pcList); }
  KR_CountedTexts(KR_CountedTexts&& p_rcOther) noexcept : m_pcList(p_rcOther.m_pcList) { p_rcOther.m_pcList = nullptr; }
  KR_CountedTexts& operator=(const KR_CountedTexts& p_rcOther) {
    Keep(p_rcOther.m_pcList);
    Drop(m_pcList);
    m_pcList = p_rcOther.m_pcList;
    return *this;
  }
  KR_CountedTexts& operator=(KR_CountedTexts&& p_rcOther) noexcept {
    if (this != &p_rcOther) {
      Drop(m_pcList);
      m_pcList = p_rcOther.m_pcList;
      p_rcOther.m_pcList = nullptr;
    }
    return *this;
  }
  ~KR_CountedTexts() { Drop(m_pcList); }

  operator const std::vector<wxString>&() const { return Get(); }  // NOLINT: reads as the list
  const std::vector<wxString>& Get() const { return m_pcList ? m_pcList->m_vTexts : Empty(); }
  size_t size() const { return Get().size(); }
  bool empty() const { return Get().empty(); }
  const wxString& operator[](size_t p_nAt) const { return Get()[p_nAt]; }
  const wxString& front() const { return Get().front(); }
  const wxString& back() const { return Get().back(); }
  const_iterator begin() const { return Get().begin(); }
  const_iterator end() const { return Get().end(); }
  // Whether the two share one list (so they are equal without a look at the texts).
  bool SharesWith(const KR_CountedTexts& p_rcOther) const { return m_pcList == p_rcOther.m_pcList; }

  // The list to change, no longer shared with any copy.
  std::vector<wxString>& Edit() {
    if (!m_pcList) {
      m_pcList = new List(std::vector<wxString>());
    } else if (m_pcList->m_nHolders.load(std::memory_order_acquire) != 1) {
      List* l_pcOwn = new List(std::vector<wxString>(m_pcList->m_vTexts));
      Drop(m_pcList);
      m_pcList = l_pcOwn;
    }
    return m_pcList->m_vTexts;
  }
  void clear() {
    Drop(m_pcList);
    m_pcList = nullptr;
  }
  void push_back(const wxString& p_sText) { Edit().push_back(p_sText); }
  wxString& emplace_back() { return Edit().emplace_back(); }
  void assign(size_t p_nCount, const wxString& p_sText) {
    if (p_nCount == 0) {
      clear();
      return;
    }
    Edit().assign(p_nCount, p_sText);
  }

  friend bool operator==(const KR_CountedTexts& p_rcLeft, const KR_CountedTexts& p_rcRight) {
    return p_rcLeft.m_pcList == p_rcRight.m_pcList || p_rcLeft.Get() == p_rcRight.Get();
  }
  friend bool operator!=(const KR_CountedTexts& p_rcLeft, const KR_CountedTexts& p_rcRight) {
    return !(p_rcLeft == p_rcRight);
  }
  friend bool operator==(const KR_CountedTexts& p_rcLeft, const std::vector<wxString>& p_vRight) {
    return p_rcLeft.Get() == p_vRight;
  }
  friend bool operator==(const std::vector<wxString>& p_vLeft, const KR_CountedTexts& p_rcRight) {
    return p_vLeft == p_rcRight.Get();
  }
  friend std::ostream& operator<<(std::ostream& p_rcOut, const KR_CountedTexts& p_rcTexts) {
    p_rcOut << "{";
    for (size_t l_n = 0; l_n < p_rcTexts.size(); ++l_n) p_rcOut << (l_n ? ", \"" : "\"") << p_rcTexts[l_n] << "\"";
    return p_rcOut << "}";
  }

 private:
  struct List {
    explicit List(std::vector<wxString>&& p_vTexts) : m_vTexts(std::move(p_vTexts)) {}
    std::atomic<long> m_nHolders{1};
    std::vector<wxString> m_vTexts;
  };
  static void Keep(List* p_pcList) {
    if (p_pcList) p_pcList->m_nHolders.fetch_add(1, std::memory_order_relaxed);
  }
  static void Drop(List* p_pcList) {
    if (p_pcList && p_pcList->m_nHolders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete p_pcList;
  }
  static const std::vector<wxString>& Empty() {
    static const std::vector<wxString> s_vEmpty;
    return s_vEmpty;
  }

  List* m_pcList = nullptr;  // null for the empty list
};
