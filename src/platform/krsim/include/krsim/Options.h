// Named options of a simulator, kept in the order they were added.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

namespace krsim {

// Value kinds (the first integer of AddOption) and display kinds (the last).
enum OptionValueKind { OPTION_BOOL = 0, OPTION_INTEGER = 1, OPTION_REAL = 2, OPTION_TEXT = 3, OPTION_CHOICE = 4 };
enum OptionDisplayKind { DISPLAY_NUMBER = 0, DISPLAY_CHOICE = 1, DISPLAY_BOOL = 2, DISPLAY_TEXT = 3 };

class Option {
 public:
  Option(int p_nValueKind, const wxString& p_sName, const wxString& p_sDefault, const wxString& p_sDescription,
         int p_nDisplayKind, double p_dMin, double p_dMax, const std::vector<wxString>& p_asAllowed);

  const wxString& GetName() const { return m_sName; }
  const wxString& GetDescription() const { return m_sDescription; }
  const wxString& GetDefault() const { return m_sDefault; }
  const wxString& GetValue() const { return m_sValue; }
  // Stores the text as given; the range check is the editor's.
  void SetValue(const wxString& p_sValue) { m_sValue = p_sValue; }
  // The value as a whole number (a real is truncated); 0 when the text is no number.
  long GetValueInt() const;
  // "1" or "true" (any case) is true.
  bool GetValueBool() const;
  // The value as a real; 0 when the text is no number.
  double GetValueDouble() const;
  // Display kind: 0 number within [GetMin(), GetMax()], 1 one of GetPossibleValues(), 2 "0" or "1".
  int GetType() const { return m_nDisplayKind; }
  int GetValueKind() const { return m_nValueKind; }
  const std::vector<wxString>& GetPossibleValues() const { return m_asAllowed; }
  double GetMin() const { return m_dMin; }
  double GetMax() const { return m_dMax; }

 private:
  int m_nValueKind;
  wxString m_sName;
  wxString m_sDefault;
  wxString m_sDescription;
  int m_nDisplayKind;
  double m_dMin;
  double m_dMax;
  std::vector<wxString> m_asAllowed;
  wxString m_sValue;
};

class SimulatorOptions {
 public:
  SimulatorOptions() = default;
  SimulatorOptions(const SimulatorOptions&) = delete;
  SimulatorOptions& operator=(const SimulatorOptions&) = delete;

  // Adds an option, or returns the existing one of that name unchanged. Without a range a number
  // option gets [0, 2147483647] for whole numbers and the whole real axis otherwise.
  Option* AddOption(int p_nValueKind, const wxString& p_sName, const wxString& p_sDefault,
                    const wxString& p_sDescription, int p_nDisplayKind);
  Option* AddOption(int p_nValueKind, const wxString& p_sName, const wxString& p_sDefault,
                    const wxString& p_sDescription, int p_nDisplayKind, double p_dMin, double p_dMax,
                    const std::vector<wxString>& p_asAllowed = {});
  // Null when absent.
  Option* GetOption(const wxString& p_sName) const;
  Option* GetOption(std::size_t p_nIndex) const;
  std::size_t GetOptionCount() const { return m_apcOptions.size(); }
  const std::vector<Option*>& GetOptions() const { return m_apcView; }

 private:
  std::vector<std::unique_ptr<Option>> m_apcOptions;
  std::vector<Option*> m_apcView;
};

}  // namespace krsim
