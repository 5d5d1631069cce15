// The two kinetic rate patterns of stochastic nets, MassAction(k) and LevelInterpretation(k),
// written out as explicit products over a transition's pre-places for the model languages that
// have no such functions. A pattern is recognised only when the whole rate (blanks removed) is
// that one call, so "2*MassAction(k)" or "MassAction(k)*x" stay expressions. The factor and
// product texts differ between the languages; each writer gives its own Form.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KR_KineticRate {
 public:
  enum Kind { NONE, MASS_ACTION, LEVEL_INTERPRETATION };

  // One pre-place of the transition: its printed name and the arc's multiplicity.
  struct Factor {
    wxString m_sPlace;
    uint32_t m_nMultiplicity;
  };

  // How a language writes the product.
  struct Form {
    // Between two factors ("*" or " * ").
    wxString m_sTimes;
    // The factor of a place taken m times (m >= 2): the binomial coefficient.
    wxString (*m_fnBinomial)(const wxString& p_sPlace, uint32_t p_nMultiplicity);
    // The scaling term of a level interpretation over n pre-places ("func(pow, SF,n-1)").
    wxString (*m_fnLevel)(long p_nPreplaces);
  };

  // The rate text with every blank, tab, carriage return and line feed removed.
  static wxString Strip(const wxString& p_sRate);
  // The pattern of a stripped rate and its argument (the text between the call's parentheses).
  static KR_KineticRate Of(const wxString& p_sStripped);

  Kind GetKind() const { return m_eKind; }
  const wxString& GetArgument() const { return m_sArgument; }
  // Whether the stripped rate names a pattern without being that one call.
  static bool NamesPattern(const wxString& p_sStripped);

  // The factors of the pre-places in their order, each after the form's times sign:
  // a mass action takes a place once per token it needs (its binomial coefficient), a level
  // interpretation takes each place once and the scaling term at the end.
  wxString Factors(const std::vector<Factor>& p_vPreplaces, const Form& p_rForm) const;

  // The factors a mass action takes over the pre-places (Factors of a MassAction call).
  static wxString MassActionFactors(const std::vector<Factor>& p_vPreplaces, const Form& p_rForm);
  // Every call of MassAction in the text (the identifier itself, not the end of a longer name,
  // followed by "(") replaced by its bracketed argument followed by the factors, wherever the
  // call stands: "2*MassAction(k)/3" with "*A" gives "2*(k)*A/3". False, the text unchanged,
  // without such a call (or with one whose parenthesis never closes).
  static bool ExpandMassActionCalls(wxString& p_rsText, const wxString& p_sFactors);

  // The value of a text of numbers and the names the map holds, joined by + - * / ^ with
  // brackets, read by the simulation's own parser. False for any other text (a place, a call, a
  // name the map does not hold), a division by 0 or a value that is no finite number.
  static bool ConstantValue(const wxString& p_sText, const std::map<std::string, double>& p_mValues,
                            double* p_pdValue);

  // "(" + "(P+1-1)/1*(P+1-2)/2*..." + ")" for m >= 2: the form shared by PRISM and GCM.
  static wxString PlainBinomial(const wxString& p_sPlace, uint32_t p_nMultiplicity);

 private:
  Kind m_eKind = NONE;
  wxString m_sArgument;
};
