// The rate read for writing (KR_DS_RateReader) written again as the rate language itself (the
// ODE text, bracketed so that a reader takes it as the simulator does), as Octave and Matlab,
// as Modelica, or typeset as a LaTeX formula, each in its own functions, operators and order of
// binding; what a language has no form for is refused, naming it.
#pragma once
#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

#include "kr_ds/formulas/KR_DS_RateReader.h"

class KR_DS_RateWriter {
 public:
  // Rates: the simulator's own language (the ODE text); Octave: Octave and Matlab alike;
  // Modelica; Latex: a formula of LaTeX's math mode (amsmath's \binom among its commands), in the
  // usual order of mathematics: quotients as fractions, powers as superscripts, the functions
  // in their operators and brackets, comparisons and logic in their signs, products with "*",
  // a line break after each plus and minus. Every rate has a form there.
  enum class Language { Rates, Octave, Modelica, Latex };
  // The text of a Place or Value node in the language: its printed name, or what a script
  // reads it by.
  typedef std::function<wxString(const KR_DS_RateNode& p_rName)> NamePrinter;

  // p_sLanguage names the language in a refusal ("Octave", "Matlab", "Modelica").
  KR_DS_RateWriter(Language p_eLanguage, const wxString& p_sLanguage, NamePrinter p_fNames);
  // The name of the language in refusals.
  const wxString& LanguageName() const { return m_sLanguage; }
  // The values the names of the simulation's start and end stand for where the language's
  // program runs a fixed interval (the scripts run from 0 to 100); without them they are refused.
  void SetInterval(double p_dStart, double p_dEnd);

  // The tree as a text of the language. False, with the reason naming what the language has
  // not ("it calls binomial, which Modelica does not have"), where it has no form for a node.
  bool Write(const KR_DS_RateNode& p_rRoot, wxString* p_psText, wxString* p_psReason) const;
  // The transition's rate text read by the reader over the transition's pre-places and written
  // in the language. False, with the refusal naming the transition and its rate ("The rate
  // function of transition t cannot be read: <rate> (<reason>)", or "... cannot be written for
  // <language>: <reason>: <rate>"), where the rate does not read or has no form here. The tree
  // read goes into p_pcTree where one is given.
  bool WriteRateOf(const KR_DS_RateReader& p_rReader, KR_DS_Node* p_pcTransition, const wxString& p_sRate,
                   wxString* p_psText, wxString* p_psRefusal, KR_DS_RateNode* p_pcTree = nullptr) const;
  // The functions an Octave text of this writer may call that neither Octave nor Matlab has,
  // with the line that defines each in a function: "binomial".
  static const std::vector<std::pair<wxString, wxString>>& OctaveHelpers();
  // Every function name a text of the language may call, the helpers' too: names a variable
  // of the program must not take.
  static std::vector<wxString> CalledNames(Language p_eLanguage);
  // How tightly the operator binds in the language (higher binds tighter; an operand that is
  // no operation binds tighter than any), and how the language writes it.
  static int Level(Language p_eLanguage, krsim::engine::ExprOp p_eOp);
  static const int kOperandLevel = 20;
  static const wxChar* OperatorText(Language p_eLanguage, krsim::engine::ExprOp p_eOp);

 private:
  // The text of the node and how tightly it binds in the language (higher binds tighter);
  // p_bTruth asks for a truth value where the language tells truth from numbers (Modelica).
  bool Text(const KR_DS_RateNode& p_rNode, bool p_bTruth, wxString* p_psText, int* p_pnLevel, wxString* p_psReason) const;
  bool Lacks(const wxString& p_sWhat, wxString* p_psReason) const;
  // The same for a LaTeX formula.
  bool LatexText(const KR_DS_RateNode& p_rNode, wxString* p_psText, int* p_pnLevel, wxString* p_psReason) const;

  Language m_eLanguage;
  wxString m_sLanguage;
  NamePrinter m_fNames;
  bool m_bInterval = false;
  double m_dStart = 0;
  double m_dEnd = 0;
};
