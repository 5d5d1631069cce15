/*
 * Turns text into LaTeX source that prints it as it reads, and Greek letter names into math
 * commands. Apart from a few var forms with a table of their own, both ways go through
 * GreekLetter, which picks a command by code point: the escaper passes the character it stands on,
 * the name lookup works the code point out from the name's index in kGreekNames. That name table
 * and the two command tables in GreekLetter therefore share one order, and an entry moved in one
 * alone would give the wrong letter.
 */
#include "export/KR_LatexText.h"

namespace {

// The math-mode command of a Greek letter; the capitals that look like Latin ones are those.
// The letters' names in the order of their code points, final sigma among them.
const wxChar* const kGreekNames[] = {
    wxT("alpha"), wxT("beta"),  wxT("gamma"),    wxT("delta"), wxT("epsilon"), wxT("zeta"),    wxT("eta"),
    wxT("theta"), wxT("iota"),  wxT("kappa"),    wxT("lambda"), wxT("mu"),     wxT("nu"),      wxT("xi"),
    wxT("omicron"), wxT("pi"),  wxT("rho"),      wxT("varsigma"), wxT("sigma"), wxT("tau"),    wxT("upsilon"),
    wxT("phi"),   wxT("chi"),   wxT("psi"),      wxT("omega")};
const wxUint32 kGreekCount = sizeof kGreekNames / sizeof kGreekNames[0];

const wxChar* GreekLetter(wxUint32 p_nChar) {
  // Indexed by the offset from U+03B1, so the 25 entries must run without a gap up to U+03C9.
  // Omicron has no command in standard LaTeX and is the plain letter "o".
  static const wxChar* const s_aSmall[] = {
      wxT("\\alpha"), wxT("\\beta"),    wxT("\\gamma"), wxT("\\delta"), wxT("\\epsilon"), wxT("\\zeta"),
      wxT("\\eta"),   wxT("\\theta"),   wxT("\\iota"),  wxT("\\kappa"), wxT("\\lambda"),  wxT("\\mu"),
      wxT("\\nu"),    wxT("\\xi"),      wxT("o"),       wxT("\\pi"),    wxT("\\rho"),     wxT("\\varsigma"),
      wxT("\\sigma"), wxT("\\tau"),     wxT("\\upsilon"), wxT("\\phi"), wxT("\\chi"),     wxT("\\psi"),
      wxT("\\omega")};
  // The null at offset 17 holds the place of U+03A2, which Unicode leaves unassigned between Rho
  // and Sigma; without it every capital from Sigma on would come out one letter off.
  static const wxChar* const s_aCapital[] = {
      wxT("\\mathrm{A}"), wxT("\\mathrm{B}"), wxT("\\Gamma"),     wxT("\\Delta"),     wxT("\\mathrm{E}"),
      wxT("\\mathrm{Z}"), wxT("\\mathrm{H}"), wxT("\\Theta"),     wxT("\\mathrm{I}"), wxT("\\mathrm{K}"),
      wxT("\\Lambda"),    wxT("\\mathrm{M}"), wxT("\\mathrm{N}"), wxT("\\Xi"),        wxT("\\mathrm{O}"),
      wxT("\\Pi"),        wxT("\\mathrm{P}"), nullptr,            wxT("\\Sigma"),     wxT("\\mathrm{T}"),
      wxT("\\Upsilon"),   wxT("\\Phi"),       wxT("\\mathrm{X}"), wxT("\\Psi"),       wxT("\\Omega")};
  if (p_nChar >= 0x3B1 && p_nChar <= 0x3C9) return s_aSmall[p_nChar - 0x3B1];
  if (p_nChar >= 0x391 && p_nChar <= 0x3A9) return s_aCapital[p_nChar - 0x391];
  return nullptr;
}

}  // namespace

const wxChar* KR_LatexGreekCommand(const wxString& p_sName) {
  static const wxChar* const s_aVariants[][2] = {{wxT("varepsilon"), wxT("\\varepsilon")},
                                                 {wxT("vartheta"), wxT("\\vartheta")},
                                                 {wxT("varpi"), wxT("\\varpi")},
                                                 {wxT("varrho"), wxT("\\varrho")},
                                                 {wxT("varphi"), wxT("\\varphi")}};
  // These are tested first because kGreekNames does not hold them. "varsigma" is missing here
  // since the final sigma has its own code point and is found below.
  for (const auto& l_rVariant : s_aVariants)
    if (p_sName == l_rVariant[0]) return l_rVariant[1];
  // The first character is read next, so the empty name has to leave here.
  if (p_sName.empty()) return nullptr;
  const bool l_bCapital = p_sName[0] >= 'A' && p_sName[0] <= 'Z';
  wxString l_sSmall = p_sName;
  // Only the first letter is lowered: "Alpha" is found, "ALPHA" is not.
  if (l_bCapital) l_sSmall[0] = wxUniChar(p_sName[0].GetValue() - 'A' + 'a');
  for (wxUint32 i = 0; i < kGreekCount; ++i) {
    // "Delta" is compared as "delta" and matches at i = 3, and 0x391 + 3 is U+0394, the capital
    // delta.
    if (l_sSmall != kGreekNames[i]) continue;
    // The final sigma has no capital: null.
    return GreekLetter((l_bCapital ? 0x391 : 0x3B1) + i);
  }
  return nullptr;
}

wxString KR_LatexEscapeText(const wxString& p_sText, KR_LatexForm p_eForm) {
  // One row per character, one column per form. Each character of the text is looked at once,
  // so nothing a replacement puts in is replaced again.
  struct Replacement {
    wxUniChar m_cFrom;
    // The column is the numeric value of KR_LatexForm, so the columns have to keep the order of
    // its enumerators.
    const wxChar* m_apchTo[3];  // Picture, Text, Math
  };
  static const Replacement s_aReplacements[] = {
      {wxT('\\'), {wxT("\\textbackslash "), wxT("\\textbackslash{}"), wxT("\\backslash{}")}},
      {wxT('{'), {wxT("\\{"), wxT("\\{"), wxT("\\{")}},
      {wxT('}'), {wxT("\\}"), wxT("\\}"), wxT("\\}")}},
      {wxT('#'), {wxT("\\#"), wxT("\\#"), wxT("\\#")}},
      {wxT('$'), {wxT("\\$"), wxT("\\$"), wxT("\\$")}},
      {wxT('%'), {wxT("\\%"), wxT("\\%"), wxT("\\%")}},
      {wxT('&'), {wxT("\\&"), wxT("\\&"), wxT("\\&")}},
      {wxT('_'), {wxT("\\_"), wxT("\\_"), wxT("\\_")}},
      {wxT('^'), {wxT("\\^{}"), wxT("\\textasciicircum{}"), wxT("\\mbox{\\textasciicircum}")}},
      {wxT('~'), {wxT("\\~{}"), wxT("\\textasciitilde{}"), wxT("\\mbox{\\textasciitilde}")}},
      {wxT('|'), {wxT("\\textbar "), wxT("\\textbar{}"), wxT("|")}},
      {wxT('<'), {wxT("\\textless "), wxT("\\textless{}"), wxT("<")}},
      {wxT('>'), {wxT("\\textgreater "), wxT("\\textgreater{}"), wxT(">")}},
  };
  const size_t l_nForm = static_cast<size_t>(p_eForm);
  wxString l_sOut;
  for (wxUniChar l_cChar : p_sText) {
    const Replacement* l_pcRow = nullptr;
    for (const Replacement& l_rRow : s_aReplacements)
      if (l_rRow.m_cFrom == l_cChar) l_pcRow = &l_rRow;
    // Greek letters, frequent in net labels, have no text-mode glyph in LaTeX's default fonts.
    const wxChar* l_pchGreek = GreekLetter(l_cChar.GetValue());
    // A Greek letter needs no column per form, since \ensuremath works in text and in math mode
    // alike. A null from GreekLetter means no Greek letter of the tables, and the character passes
    // unchanged.
    if (l_pcRow)
      l_sOut << l_pcRow->m_apchTo[l_nForm];
    else if (l_pchGreek)
      l_sOut << wxT("\\ensuremath{") << l_pchGreek << wxT("}");
    else
      l_sOut << l_cChar;
  }
  return l_sOut;
}
