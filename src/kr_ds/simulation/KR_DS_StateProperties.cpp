/*
 * Holds the text of state formulae and evaluates it against the rows of a simulation result.
 * Loading or entering a text replaces m_sText and runs CheckSyntax, which uses a parser of its own
 * and leaves earlier results alone. CheckApFormulae parses the text again, builds the formulae and
 * refills the result lists, which share one index per formula. SetText does neither, so a refusal
 * noted before it stays until the next check.
 */
#include "kr_ds/simulation/KR_DS_StateProperties.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

#include <algorithm>

#include "kr_core/KR_TextFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/formulas/KR_DS_ApFormula.h"
#include "kr_ds/formulas/KR_DS_ApParser.h"
#include "krsim/Simulator.h"

KR_DS_StateProperties::KR_DS_StateProperties(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

// Defined here because the header only declares the parser and formula classes, and the unique_ptr
// members need their full types to delete them.
KR_DS_StateProperties::~KR_DS_StateProperties() = default;

std::unique_ptr<KR_DS_ApParser> KR_DS_StateProperties::MakeParser() {
  return std::make_unique<KR_DS_ApParser>(m_pcGraph);
}

std::unique_ptr<KR_DS_ApFormula> KR_DS_StateProperties::MakeFormula(const rfdag::RFDAG& p_cExpression) {
  return std::make_unique<KR_DS_ApFormula>(m_pcGraph, p_cExpression);
}

bool KR_DS_StateProperties::CheckSyntax() {
  m_sSyntaxError.clear();
  if (m_sText.IsEmpty()) return true;
  std::unique_ptr<KR_DS_ApParser> l_pcParser = MakeParser();
  l_pcParser->Initialise();
  if (l_pcParser->Parse(m_sText)) return true;
  NoteRefusal(*l_pcParser);
  return false;
}

void KR_DS_StateProperties::NoteRefusal(const KR_DS_ApParser& p_rParser) {
  // A long text is named by its start: the reason says where in it reading stopped.
  const size_t l_nShown = 80;
  // A text of exactly 80 characters is shown whole; from 81 on it is cut to 80 and gets the dots.
  const wxString l_sShown = m_sText.length() > l_nShown ? m_sText.Left(l_nShown) + wxT("...") : m_sText;
  m_sSyntaxError = wxT("The state property \"") + l_sShown + wxT("\" cannot be read. ") + p_rParser.GetError();
}

bool KR_DS_StateProperties::LoadApFormulae(const wxString& p_sPath) {
  ResetError();
  wxTextFile l_cFile;
  // Read only when it is a plain file (never waiting on a pipe) within the bound of a net's text.
  wxString l_sReason;
  bool l_bOpen = false;
  {
    // The quiet object silences all logging while it lives. Its block must end before the error
    // line below, or that line would be lost as well.
    wxLogNull l_cQuiet;  // the failure is reported below, with the file's name
    l_bOpen = KR_OpenTextFile(l_cFile, p_sPath, &l_sReason);
  }
  if (!l_bOpen) {
    SetLastError(wxT("The formula file \"") + p_sPath + wxT("\" cannot be read; the formulae are unchanged. ") + l_sReason);
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  wxString l_sText;
  for (std::size_t l_nLine = 0; l_nLine < l_cFile.GetLineCount(); ++l_nLine) l_sText += l_cFile[l_nLine];
  l_cFile.Close();
  m_sText = l_sText;
  // The result is left to GetSyntaxError. The method returns true for any file it could read, even
  // when its text is refused.
  CheckSyntax();
  return true;
}

void KR_DS_StateProperties::EnterApFormulae(const wxString& p_sAnswer, bool p_bAccepted) {
  // The entry box answers an empty text when cancelled; taking that would throw away the
  // user's formulae.
  if (!p_bAccepted) return;
  m_sText = p_sAnswer;
  CheckSyntax();
}

void KR_DS_StateProperties::CheckApFormulae(const std::vector<std::vector<double>>& p_aadResults,
                                            unsigned long p_nPlaceCount) {
  // The old formulae go before the parser they were built from is replaced. The member order in
  // the header gives the same order on destruction.
  m_apcFormulae.clear();
  m_asFormulaTexts.clear();
  m_abReached.clear();
  m_adResults.clear();
  m_sSyntaxError.clear();
  m_pcParser = MakeParser();
  m_pcParser->Initialise();
  if (!m_sText.IsEmpty()) {
    if (m_pcParser->Parse(m_sText)) {
      for (const rfdag::RFDAG& l_cExpression : m_pcParser->GetExpressions()) {
        m_apcFormulae.push_back(MakeFormula(l_cExpression));
        m_asFormulaTexts.push_back(wxString::FromUTF8(l_cExpression.toString()));
      }
    } else {
      NoteRefusal(*m_pcParser);
    }
  }
  // Sized even when there are no rows, so that texts, flags and results can still be read by the
  // same index.
  m_abReached.assign(m_apcFormulae.size(), false);
  m_adResults.assign(m_apcFormulae.size(), 0.0);
  if (p_aadResults.empty()) return;

  std::vector<double> l_adMarking;
  for (const std::vector<double>& l_adRow : p_aadResults) {
    // The row may hold more columns than places, or fewer than asked for; the smaller number keeps
    // the copy inside the row.
    const std::size_t l_nCount = std::min<std::size_t>(p_nPlaceCount, l_adRow.size());
    l_adMarking.assign(l_adRow.begin(), l_adRow.begin() + std::ptrdiff_t(l_nCount));
    for (std::size_t j = 0; j < m_apcFormulae.size(); ++j) {
      // A formula is done at its first positive row: the values 0, 2, 7 give 2, and the 7 is never
      // computed.
      if (m_abReached[j]) continue;
      const double l_dValue = m_apcFormulae[j]->PostEvaluate(&l_adMarking);
      if (l_dValue > 0) {
        m_abReached[j] = true;
        m_adResults[j] += l_dValue;
      }
    }
  }
  for (std::size_t j = 0; j < m_apcFormulae.size(); ++j) {
    KR_LOGMESSAGE_(wxT("Result of formula ") + m_asFormulaTexts[j]);
    KR_LOGMESSAGE_(wxT("Prop: ") + wxString::Format(wxT("%g"), m_adResults[j]));
  }
}

void KR_DS_StateProperties::CheckApFormulae(const krsim::Simulator& p_rSimulator) {
  CheckApFormulae(p_rSimulator.GetAveragedResultMatrix(), p_rSimulator.GetPlaceCount());
}
