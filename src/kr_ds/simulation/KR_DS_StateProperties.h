// The state properties of a stochastic run: the formula text the user loads or types, and the
// check of its atomic-proposition formulae against a result matrix. Used by the simulation
// dialogs, which own one and show its commands; no window is involved here.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_ApParser;
class KR_DS_ApFormula;
namespace krsim {
class Simulator;
}
namespace rfdag {
class RFDAG;
}

class KR_DS_StateProperties : public KR_Error {
 public:
  // The graph is borrowed and must outlive this object.
  explicit KR_DS_StateProperties(KR_DS_Graph* p_pcGraph);
  virtual ~KR_DS_StateProperties();

  const wxString& GetText() const { return m_sText; }
  void SetText(const wxString& p_sText) { m_sText = p_sText; }

  // Reads the file's lines, joined as they stand (no separator), as the new text and checks its
  // syntax (a rejected text stays, and GetSyntaxError says why). False, with the text kept,
  // when the file cannot be read.
  bool LoadApFormulae(const wxString& p_sPath);
  // The answer of the entry box. A cancelled entry keeps the text. A non-empty answer is
  // syntax-checked like a loaded one.
  void EnterApFormulae(const wxString& p_sAnswer, bool p_bAccepted);
  // Why the text was refused by the last syntax check or formula check: the text, where reading
  // stopped and what was expected there; empty when it was read (or is empty).
  const wxString& GetSyntaxError() const { return m_sSyntaxError; }
  // Evaluates every formula at every row of p_aadResults (the averaged place results: one row per
  // output point, the first p_nPlaceCount columns are the places) and logs, per formula, its text
  // and the value at the first row where it was positive (0 when it never was). Logs nothing
  // when the text is empty or rejected (GetSyntaxError then says why), or when there are no rows.
  void CheckApFormulae(const std::vector<std::vector<double>>& p_aadResults, unsigned long p_nPlaceCount);
  // The same on the simulator's place results averaged over the runs that wrote each row (its
  // plain matrix holds sums, which would make "P > 5" true for three runs of a place at 2).
  void CheckApFormulae(const krsim::Simulator& p_rSimulator);

  const std::vector<wxString>& GetFormulaTexts() const { return m_asFormulaTexts; }
  const std::vector<double>& GetResults() const { return m_adResults; }
  const std::vector<bool>& GetReached() const { return m_abReached; }

 protected:
  // Hooks for the coloured dialogs: the parser and the formula evaluator of the net.
  virtual std::unique_ptr<KR_DS_ApParser> MakeParser();
  virtual std::unique_ptr<KR_DS_ApFormula> MakeFormula(const rfdag::RFDAG& p_cExpression);
  // Syntax check only; false for a rejected text, whose reason GetSyntaxError gives.
  bool CheckSyntax();

  KR_DS_Graph* m_pcGraph;

 private:
  void NoteRefusal(const KR_DS_ApParser& p_rParser);

  wxString m_sText;
  wxString m_sSyntaxError;
  std::unique_ptr<KR_DS_ApParser> m_pcParser;
  std::vector<std::unique_ptr<KR_DS_ApFormula>> m_apcFormulae;
  std::vector<wxString> m_asFormulaTexts;
  std::vector<bool> m_abReached;
  std::vector<double> m_adResults;
};
