// The common base of the four preference objects (canvas, animation, fonts, elements): each
// reads its settings from the user's options file and writes them back, and most keep them per
// net class. Also opens the options file, which a test can point at a file of its own.
#pragma once
#include <wx/string.h>

#include <initializer_list>
#include <memory>
#include <set>

class wxFileConfig;
class KR_WDG_NotebookPage;

class KR_GPR_Base {
 public:
  KR_GPR_Base() = default;
  virtual ~KR_GPR_Base() = default;
  KR_GPR_Base(const KR_GPR_Base&) = delete;
  KR_GPR_Base& operator=(const KR_GPR_Base&) = delete;

  // Adds this object's controls for the net class to a page of the preferences dialog (the
  // bodies live with the windows). Always true.
  virtual bool AddToDialogPage(const wxString& p_sNetclass, KR_WDG_NotebookPage* p_pcPage) = 0;
  // Takes the values of the controls built last into the settings of the net class.
  virtual bool OnDialogOk(const wxString& p_sNetclass) = 0;
  // Fills the set of net-class names (where the object uses it) and reads every setting;
  // an absent key gives its default. Always true.
  virtual bool UpdateFromConfig(wxFileConfig& p_cConfig) = 0;
  // Writes every setting of this object, and only its own keys. Always true.
  virtual bool WriteToConfig(wxFileConfig& p_cConfig) = 0;

  const std::set<wxString>& GetNetclasses() const { return m_sNetclasses; }

  // The user's options file (application and vendor name of the program, local and global
  // file); written when the object is dropped.
  static std::unique_ptr<wxFileConfig> OpenConfig();
  // Whether the name is one of the net classes of this program that have editable canvas,
  // font and element preferences (compared ignoring case).
  static bool IsEditableNetclass(const wxString& p_sNetclass);
  static bool IsOneOf(const wxString& p_sNetclass, std::initializer_list<const wxString*> p_lNames);
  // Makes OpenConfig use this file instead of the user's; an empty path restores the user's.
  static void SetConfigFile(const wxString& p_sPath);

 protected:
  // Takes the names of the net classes registered with the core registry into the set.
  void ReadNetclassNames();
  bool IsKnown(const wxString& p_sNetclass) const { return m_sNetclasses.count(p_sNetclass) > 0; }

  std::set<wxString> m_sNetclasses;
};

// The preference object in use, for callers that have no application object at hand: the one
// the application made, or, without one (tools and tests), a default object kept for the
// process. The newest living object of the kind is the current one.
template <class PREFS>
class KR_GPR_Current {
 public:
  static PREFS* Get() { return s_pcCurrent ? s_pcCurrent : Fallback(); }
  static void Enter(PREFS* p_pcPrefs) { s_pcCurrent = p_pcPrefs; }
  static void Leave(PREFS* p_pcPrefs) {
    if (s_pcCurrent == p_pcPrefs) s_pcCurrent = nullptr;
  }

 private:
  static PREFS* Fallback() {
    static PREFS* s_pcFallback = [] {
      auto* l_pcPrefs = new PREFS;  // kept to the end of the process, never deleted
      Leave(l_pcPrefs);
      return l_pcPrefs;
    }();
    return s_pcFallback;
  }
  static inline PREFS* s_pcCurrent = nullptr;
};
