/*
 * Writes the differential equations, start values and reactions of a graph's continuous part as
 * LaTeX, chosen by the options of a dialog. Write shows the dialog, lets BuildText compose the
 * whole document in memory and only then touches the output file, so a refusal or a stop during
 * the build leaves an existing file alone. BuildText first collects the place names and builds the
 * equations, then makes one entry per place, parameter and, if asked, transition, and
 * AppendSection joins these into sections. The option members steer nearly all the formatting
 * methods, and the set of place names must be filled before any name is typeset, as it decides
 * which names get brackets.
 */
#include "export/equations/KR_ExportContPed2LaTeX.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stream.h>
#include <wx/valgen.h>

#include <algorithm>

#include "export/KR_LatexText.h"
#include "export/equations/KR_ExportContODE.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/formulas/KR_DS_PlaceODE.h"
#include "kr_ds/formulas/KR_DS_RateWriter.h"
#include "export/equations/KR_DLG_SaveContinuousEquationProperties.h"

KR_ExportContPed2LaTeX::KR_ExportContPed2LaTeX()
    : KR_ExportContPed2LaTeX(std::vector<wxString>{KR_DS_CONTINUOUSPED_CLASS}) {}

// The net classes given here are the ones AcceptsDoc compares with; the default constructor passes
// the continuous class alone.
KR_ExportContPed2LaTeX::KR_ExportContPed2LaTeX(std::vector<wxString> p_vClasses)
    : m_vClasses(std::move(p_vClasses)),
      m_cProgress(m_cContext, *this, KR_EquationStages(), wxT("The LaTeX export was cancelled; nothing is written.")) {}

namespace {

// A missing attribute reads as empty text, which callers treat like an empty one: a node without a
// name gets a label made from its ID.
wxString ValueText(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_pchAttribute);
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

// ASCII letters and digits only. Underscore and backslash end a word, so in "alpha_1" the parts
// "alpha" and "1" are looked up separately by ConvertGreek.
bool IsWordChar(wxUniChar p_cChar) {
  return (p_cChar >= 'a' && p_cChar <= 'z') || (p_cChar >= 'A' && p_cChar <= 'Z') || (p_cChar >= '0' && p_cChar <= '9');
}

// One entry of a section: its label (the entries sort by it) and its text.
struct Entry {
  // The label is the name as entered, not its typeset form, so sorting is not disturbed by LaTeX
  // commands.
  wxString m_sLabel;
  wxString m_sText;
};

}  // namespace

// The net class name must match an entry of the list exactly; a context without a graph is
// refused.
bool KR_ExportContPed2LaTeX::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  return std::find(m_vClasses.begin(), m_vClasses.end(), p_rContext.m_sNetclassName) != m_vClasses.end();
}

// Returns false for a cancelled dialog, a stopped or refused build and a failed write. Only the
// refusals and the failed write leave an error text; cancelling the dialog is marked by
// SetCancelled instead.
bool KR_ExportContPed2LaTeX::Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) {
  // An earlier refusal must not make this export report failure.
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_sFileName.IsEmpty()), return false);
  {
    // The inner block ends the dialog's life before the build starts; by then the options are held
    // in this object's members.
    KR_DLG_SaveContinuousEquationProperties l_cDialog(this, nullptr, wxT("Save Continuous Equations"),
                                                      wxDEFAULT_DIALOG_STYLE);
    const int l_nAnswer = l_cDialog.ShowModal();
    // The radio box is a child of the dialog and is destroyed with it, so the pointer is dropped
    // before it can dangle.
    m_pcRadio = nullptr;
    // Cancel leaves an existing file as it was.
    if (l_nAnswer == wxID_CANCEL) {
      SetCancelled();
      return false;
    }
  }
  wxString l_sText;
  m_cContext = p_rContext;
  // The text stage begins only if the build succeeded, and a stop noticed at that point also
  // prevents the write.
  const bool l_bBuilt = BuildText(p_rContext.m_pcGraph, &l_sText) && m_cProgress.Begin(KR_EQUATION_TEXT, 1);
  // Emptied on success and failure alike, before the early return, so no graph pointer of this
  // call stays behind in the member.
  m_cContext = KR_ExportContext();
  if (!l_bBuilt) return false;
  // The buffer may refer to storage inside l_sText, and the lambda below captures it by reference,
  // so both must stay alive and unchanged until the write returns.
  const wxScopedCharBuffer l_cBytes = l_sText.utf8_str();
  wxString l_sReason;
  const bool l_bWritten = KR_AtomicFile::Write(
      p_sFileName,
      [&l_cBytes](wxOutputStream& p_rOut, wxString*) {
        p_rOut.Write(l_cBytes.data(), l_cBytes.length());
        // The stream's state is the lambda's result, so a write that fails, for example on a full
        // disk, is reported as a failure with its reason.
        return p_rOut.IsOk();
      },
      &l_sReason);
  if (!l_bWritten) {
    SetLastError(wxString::Format(wxT("writing %s failed: %s"), p_sFileName, l_sReason));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  // An error recorded along the way makes the result false even though the file was written.
  return !IsError();
}

bool KR_ExportContPed2LaTeX::AddToSaveContinuousEquationDialog(KR_DLG_SaveContinuousEquationProperties* p_pcDialog,
                                                               wxSizer* p_pcSizer) {
  KR_CHECK_POINTER(p_pcDialog, return false);
  KR_CHECK_POINTER(p_pcSizer, return false);
  // The position of a choice is its meaning: the index is stored in m_nSelection and read by
  // EntryText and WritesReactions. Reordering or inserting a choice needs matching changes in
  // both, and in the count and the clamp below.
  const wxString l_asChoices[] = {wxT("LaTeX Formula Output"),
                                  wxT("LaTeX Start Value Output"),
                                  wxT("LaTeX Reaction Formula Output"),
                                  wxT("LaTeX Formula + Start Value Output"),
                                  wxT("LaTeX Formula + Reaction Formula Output"),
                                  wxT("LaTeX Start Value + Reaction Formula Output"),
                                  wxT("LaTeX Formula + Start Value + Reaction Formula Output")};
  m_pcRadio = new wxRadioBox(p_pcDialog, wxID_ANY, wxT("Choose Equation Output Format:"), wxDefaultPosition,
                             wxDefaultSize, 7, l_asChoices, 1, wxRA_SPECIFY_COLS);
  // Clamped to the valid range 0 to 6, so a stored -1 selects the first choice and a stored 9 the
  // last.
  m_pcRadio->SetSelection(std::min(std::max(m_nSelection, 0), 6));
  p_pcSizer->Add(m_pcRadio, 0, wxALL | wxEXPAND, 5);
  // Each caption is paired with the address of its option member. The validator copies the member
  // into the check box and back again when the dialog transfers its data, so these options need no
  // code in the OK handler.
  const std::pair<const wxChar*, bool*> l_aBoxes[] = {
      {wxT("Save LaTeX output in tabular format"), &m_bTabular},
      {wxT("Convert Greek Letter into LaTeX commands"), &m_bGreek},
      {wxT("Save places and transitions separated"), &m_bSeparated},
      {wxT("Mark constant places and parameters with '(const.)'"), &m_bConstMark},
      {wxT("Mark selected place and parameter values with bold letters"), &m_bBold},
      {wxT("Sort by Name"), &m_bSort},
      {wxT("Put Variable Name in Parentheses"), &m_bBrackets},
      {wxT("Convert special Characters"), &m_bSpecial}};
  for (const auto& l_rBox : l_aBoxes)
    p_pcSizer->Add(new wxCheckBox(p_pcDialog, wxID_ANY, l_rBox.first, wxDefaultPosition, wxDefaultSize, 0,
                                  wxGenericValidator(l_rBox.second)),
                   0, wxALL | wxEXPAND, 5);
  return true;
}

// The radio box has no validator, so its choice is fetched here; without a box the earlier
// selection stays.
bool KR_ExportContPed2LaTeX::OnSaveContinuousEquationPropertiesOK() {
  if (m_pcRadio) m_nSelection = m_pcRadio->GetSelection();
  return true;
}

wxString KR_ExportContPed2LaTeX::FormatTexString(const wxString& p_sText, bool p_bSpecial) {
  // The characters that are code in LaTeX print as themselves, as in the report; "$", "&" and
  // "#" in the form the special characters option gives them, and "_" as that option says.
  wxString l_sText;
  // One pass over the characters, because an escape itself contains characters that are escaped
  // here; successive replacements over the whole text would escape the backslashes they had just
  // added.
  for (wxUniChar l_cChar : p_sText) {
    const wxUint32 l_n = l_cChar.GetValue();
    if (l_n == '%' || l_n == '{' || l_n == '}' || l_n == '\\' || l_n == '~' || l_n == '^')
      l_sText << KR_LatexEscapeText(wxString(l_cChar), KR_LatexForm::Math);
    else if (!p_bSpecial && (l_n == '$' || l_n == '&' || l_n == '#'))
      l_sText << wxT("\\") << l_cChar;
    else
      l_sText << l_cChar;
  }
  // The option's form ends in a blank: "a&b" becomes "a\& b", and without the option "a\&b".
  if (p_bSpecial) {
    l_sText.Replace(wxT("$"), wxT("\\$ "));
    l_sText.Replace(wxT("&"), wxT("\\& "));
    l_sText.Replace(wxT("#"), wxT("\\# "));
  }
  // Each underscore opens a group that runs to the end of the text, so the groups nest and as many
  // braces are appended as underscores were replaced. "a_b_c" becomes "a_\mathrm{b_\mathrm{c}}".
  // With the special option a backslash goes before each underscore, which then prints as a
  // character instead of starting a subscript.
  const size_t l_nGroups = l_sText.Replace(wxT("_"), wxString(p_bSpecial ? wxT("\\") : wxT("")) + wxT("_\\mathrm{"));
  l_sText.Append(wxT('}'), l_nGroups);
  return l_sText;
}

// Works on the text after FormatTexString, so it also meets the commands inserted there and must
// leave them intact.
wxString KR_ExportContPed2LaTeX::ConvertGreek(const wxString& p_sText, bool p_bSpecial) {
  const wxString l_sText = FormatTexString(p_sText, p_bSpecial);
  // Whole words only: a Greek name inside a longer word, or a command's own name, stays.
  wxString l_sOut;
  size_t i = 0;
  while (i < l_sText.length()) {
    if (!IsWordChar(l_sText[i])) {
      l_sOut += l_sText[i++];
      continue;
    }
    size_t l_nEnd = i;
    while (l_nEnd < l_sText.length() && IsWordChar(l_sText[l_nEnd])) ++l_nEnd;
    const wxString l_sWord = l_sText.Mid(i, l_nEnd - i);
    // A word right after a backslash is a command name, such as the "mathrm" that an underscore
    // brings in, and is not looked up.
    const wxChar* l_pchCommand = (i > 0 && l_sText[i - 1] == '\\') ? nullptr : KR_LatexGreekCommand(l_sWord);
    // The blank ends the command, as a letter following directly would be read as part of its
    // name.
    if (l_pchCommand)
      l_sOut << l_pchCommand << wxT(" ");
    else
      l_sOut << l_sWord;
    i = l_nEnd;
  }
  // A blank before a backslash is not needed to end a command, so it is taken out again; this also
  // affects blanks that were in the name.
  l_sOut.Replace(wxT(" \\"), wxT("\\"));
  return l_sOut;
}

// Brackets depend on the text alone: it must equal a collected place name exactly. A place A gives
// "\left[\mathrm{A}\right]" with brackets on and "\mathrm{A}" with them off.
wxString KR_ExportContPed2LaTeX::ToTexString(const wxString& p_sText, bool p_bGreek, bool p_bBracket,
                                             bool p_bSpecial) const {
  const bool l_bBracket = p_bBracket && m_setPlaceNames.count(p_sText);
  wxString l_sText = l_bBracket ? wxT("\\left[") : wxT("");
  l_sText << wxT("\\mathrm{") << (p_bGreek ? ConvertGreek(p_sText, p_bSpecial) : FormatTexString(p_sText, p_bSpecial))
          << wxT("}");
  if (l_bBracket) l_sText << wxT("\\right]");
  return l_sText;
}

// The label is raw and typeset here, while the right side must already be LaTeX and goes in
// unchanged. In tabular form the two "&" put the equals sign in the second column and the right
// side in the third, matching the columns AppendSection declares.
wxString KR_ExportContPed2LaTeX::EquationToTexString(const wxString& p_sRightSide, const wxString& p_sLabel) const {
  const wxString N = ToTexString(p_sLabel, m_bGreek, m_bBrackets, m_bSpecial);
  const wxString& R = p_sRightSide;
  if (m_bTabular) return wxT("\\frac{d") + N + wxT("}{d\\mathrm{t}} & = &\n ") + R + wxT("\\\\ \n\\\\\n");
  return wxT("$$\\frac{d") + N + wxT("}{d\\mathrm{t}} = \n") + R + wxT("$$ \n\\\\\n");
}

// Without values there is no entry at all. In tabular form the values start in the third column,
// and a parameter's further values, already joined by "&", fill the columns after it. The constant
// mark goes only to fixed places, as it needs both p_bPlace and p_bConst.
wxString KR_ExportContPed2LaTeX::ValueToTexString(const wxString& p_sLabel, const wxString& p_sValues, bool p_bPlace,
                                                  bool p_bConst) const {
  if (p_sValues.empty()) return wxString();
  const wxString N = ToTexString(p_sLabel, m_bGreek, m_bBrackets, false);
  const wxString l_sMark =
      p_bPlace && p_bConst && m_bConstMark ? wxT("\\quad\\left(\\text{const.}\\right)") : wxT("");
  if (m_bTabular) return N + wxT(" & =\n & ") + p_sValues + l_sMark + wxT("\\\\ \n");
  return wxT("$$") + N + wxT(" =\n ") + p_sValues + l_sMark + wxT("$$ \n");
}

// Composes used places, arrow, made places and rate. On failure the error is set here and p_psText
// is not written, so the caller just returns false.
bool KR_ExportContPed2LaTeX::ReactionToTexString(KR_DS_Node* p_pcTransition, const wxString& p_sLabel,
                                                 KR_DS_PlaceODE& p_rEquations, const KR_DS_RateWriter& p_rWriter,
                                                 wxString* p_psText) {
  wxString l_sReason;
  // The coefficient of an arc's place: its weight as the equations read it, none for 1.
  auto l_fnCoefficient = [&](KR_DS_Edge* p_pcEdge, wxString* p_psOut) {
    // Cleared first because one string is reused for all arcs; otherwise an arc of weight 1 would
    // inherit the coefficient of the arc before it.
    p_psOut->clear();
    KR_DS_Attribute* l_pcWeight = p_pcEdge->GetAttribute(wxT("Multiplicity"));
    const wxString l_sWeight = l_pcWeight ? l_pcWeight->GetValueString().Strip(wxString::both) : wxString();
    // The comparison is textual, so a weight entered as "1.0" is still written out. A weight of 2
    // on place A gives "2\,\mathrm{A}".
    if (l_sWeight.empty() || l_sWeight == wxT("1")) return true;
    KR_DS_RateNode l_cWeight;
    wxString l_sWhy;
    // The weight is parsed into a tree and then typeset by the writer that also does the rates, so
    // numbers and names look alike in both. Either step can fail and gives its reason in l_sWhy.
    if (p_rEquations.ValueTree(l_sWeight, &l_cWeight, &l_sWhy) && p_rWriter.Write(l_cWeight, p_psOut, &l_sWhy)) {
      *p_psOut += wxT("\\,");
      return true;
    }
    l_sReason = wxT("the weight of an arc does not read: ") + l_sWeight + wxT(" (") + l_sWhy + wxT(")");
    return false;
  };
  // A missing node or name gives an empty typeset name instead of a failure.
  auto l_fnName = [this](KR_Data* p_pcNode) {
    KR_DS_Attribute* l_pcName = p_pcNode ? p_pcNode->GetAttribute(wxT("Name")) : nullptr;
    return ToTexString(l_pcName ? l_pcName->GetValueString() : wxString(), m_bGreek, m_bBrackets, m_bSpecial);
  };
  auto l_fnJoin = [](const wxString& p_sSide, const wxString& p_sTerm) {
    return p_sSide.empty() ? p_sTerm : p_sSide + wxT(" + ") + p_sTerm;
  };
  // Returns false so that callers can return its result directly; l_sReason must be set before the
  // call.
  auto l_fnRefuse = [&]() {
    SetLastError(wxT("The reaction of transition ") + kr_formula::NameOf(p_pcTransition) +
                 wxT(" cannot be written for LaTeX: ") + l_sReason + wxT("; nothing is written."));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  };
  // What a reaction uses and makes: its ordinary arcs; the places that steer it without being
  // used (read and modifier arcs) stand above the arrow, the ones that inhibit it below (in
  // braces, so that a bracket of a name does not end the arrow's optional argument).
  wxString l_sUsed, l_sMade, l_sSteering, l_sInhibiting, l_sCoefficient;
  // The arcs that end at the transition, so their sources are the places. An arc class that is
  // neither ordinary nor inhibitor counts as steering, and only ordinary arcs have their weight
  // read.
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    const wxString l_sKind = l_pcEdge->GetClassName();
    if (l_sKind == KR_DS_EDGE) {
      if (!l_fnCoefficient(l_pcEdge, &l_sCoefficient)) return l_fnRefuse();
      l_sUsed = l_fnJoin(l_sUsed, l_sCoefficient + l_fnName(l_pcEdge->GetSource()));
    } else if (l_sKind == KR_DS_INHIBITOR_EDGE) {
      l_sInhibiting = l_sInhibiting.empty() ? l_fnName(l_pcEdge->GetSource()) : l_sInhibiting + wxT(",") + l_fnName(l_pcEdge->GetSource());
    } else {
      l_sSteering = l_sSteering.empty() ? l_fnName(l_pcEdge->GetSource()) : l_sSteering + wxT(",") + l_fnName(l_pcEdge->GetSource());
    }
  }
  // Of the arcs that leave the transition only the ordinary ones make something; the others are
  // passed over.
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetSourceEdges())
    if (l_pcEdge->GetClassName() == KR_DS_EDGE) {
      if (!l_fnCoefficient(l_pcEdge, &l_sCoefficient)) return l_fnRefuse();
      l_sMade = l_fnJoin(l_sMade, l_sCoefficient + l_fnName(l_pcEdge->GetTarget()));
    }
  // The rate as the equations read it; a net without places has read none, and shows the text.
  wxString l_sRate;
  // The tree is preferred because the same reading stands in the equations. Without it the text of
  // the active rate is typeset as one name, without brackets.
  if (const KR_DS_RateNode* l_pcRate = p_rEquations.RateTreeOf(p_pcTransition)) {
    if (!p_rWriter.Write(*l_pcRate, &l_sRate, &l_sReason)) return l_fnRefuse();
  } else if (auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(p_pcTransition->GetAttribute(wxT("FunctionList")))) {
    const wxString l_sText = l_pcRates->GetActiveCellValue(1);
    if (!l_sText.empty()) l_sRate = ToTexString(l_sText, m_bGreek, false, m_bSpecial);
  }
  const wxString N = ToTexString(p_sLabel, m_bGreek, m_bBrackets, m_bSpecial);
  // An empty side prints as the empty set. Two of A turned into B and inhibited by C gives
  // "2\,\mathrm{A} \xrightarrow[{\mathrm{C}}]{} \mathrm{B}" when brackets are off. The arrow
  // command comes from amsmath, which the document that includes this text has to load.
  const wxString l_sReaction = (l_sUsed.empty() ? wxString(wxT("\\emptyset")) : l_sUsed) + wxT(" \\xrightarrow[{") +
                               l_sInhibiting + wxT("}]{") + l_sSteering + wxT("} ") +
                               (l_sMade.empty() ? wxString(wxT("\\emptyset")) : l_sMade) +
                               (l_sRate.empty() ? wxString() : wxT(",\\qquad v = ") + l_sRate);
  *p_psText = m_bTabular ? N + wxT(" & : &\n ") + l_sReaction + wxT("\\\\ \n\\\\\n")
                         : wxT("$$") + N + wxT(":\\quad \n") + l_sReaction + wxT("$$ \n\\\\\n");
  return true;
}

// True for choices 2, 4, 5 and 6, the ones whose caption names the reaction formula. BuildText
// asks this both for the step count and for the section itself, so the two agree.
bool KR_ExportContPed2LaTeX::WritesReactions() const { return m_nSelection == 2 || m_nSelection >= 4; }

wxString KR_ExportContPed2LaTeX::EntryText(const wxString& p_sRightSide, const wxString& p_sLabel,
                                           const wxString& p_sValues, bool p_bPlace, bool p_bConst) const {
  // A parameter has no equation: it gets its start values only.
  const wxString F = p_bPlace ? EquationToTexString(p_sRightSide, p_sLabel) : wxString();
  // Choices 0 and 4 fall to the default and give the equation alone. For the combined choices 3
  // and 6 the start value comes before the equation. Choice 2 gives empty text for every place and
  // parameter, and AppendSection then drops their sections.
  switch (m_nSelection) {
    case 1:
    case 5: return ValueToTexString(p_sLabel, p_sValues, p_bPlace, p_bConst);
    case 2: return wxString();
    case 3:
    case 6: return ValueToTexString(p_sLabel, p_sValues, p_bPlace, p_bConst) + F;
    default: return F;
  }
}

// Column 1 of each row holds the value of one value set. With values 1, 2 and 3, the second
// active, and both bold and tabular on, the result is "1 & \mathbf{2} & 3". The row count goes
// back to the caller, who needs the widest list for the array's columns; a missing list gives 0
// and empty text.
wxString KR_ExportContPed2LaTeX::FormatListValues(KR_DS_ColListAttribute* p_pcList, unsigned* p_pnRows) const {
  *p_pnRows = 0;
  if (!p_pcList) return wxString();
  wxString l_sText;
  *p_pnRows = p_pcList->GetRowCount();
  for (unsigned r = 0; r < p_pcList->GetRowCount(); ++r) {
    if (r > 0) l_sText += m_bTabular ? wxT(" & ") : wxT("; ");
    const wxString l_sValue = p_pcList->GetCell(r, 1);
    l_sText += m_bBold && r == p_pcList->GetActiveList() ? wxT("\\mathbf{") + l_sValue + wxT("}") : l_sValue;
  }
  return l_sText;
}

namespace {

// Appends a section of entries: sorted by label when asked, in one display array when tabular
// (with a column per value set for the parameters).
void AppendSection(std::vector<Entry>& l_vEntries, unsigned l_nMaxRows, bool l_bParameters, bool m_bSort,
                   bool m_bTabular, wxString* p_psText) {
  wxString& T = *p_psText;
  // A section whose entries are all empty is left out completely, so no array without rows is
  // opened.
  const bool l_bAny =
      std::any_of(l_vEntries.begin(), l_vEntries.end(), [](const Entry& p_rEntry) { return !p_rEntry.m_sText.empty(); });
  if (!l_bAny) return;
  // The comparison is case sensitive, so "B" comes before "a". The sort is stable: entries with
  // equal labels keep their element order.
  if (m_bSort)
    std::stable_sort(l_vEntries.begin(), l_vEntries.end(),
                     [](const Entry& p_rA, const Entry& p_rB) { return p_rA.m_sLabel.compare(p_rB.m_sLabel) < 0; });
  // Added to the fixed "rl" for the name and the equals sign. Places and reactions need one more
  // column; parameters get one per value set, so three sets give "rll|l|l".
  wxString l_sColumns = wxT("l");
  if (l_bParameters) {
    l_sColumns.clear();
    for (unsigned r = 0; r < l_nMaxRows; ++r) l_sColumns += r ? wxT("|l") : wxT("l");
  }
  if (m_bTabular) T += wxT("\\begin{displaymath}\\begin{array}{rl") + l_sColumns + wxT("}\n\n");
  for (const Entry& l_rEntry : l_vEntries) T += l_rEntry.m_sText;
  if (m_bTabular) T += wxT("\\end{array}\\end{displaymath}\n\n");
}

}  // namespace

// On false the text may be partly filled and must not be used. A stop by the user returns false
// without an error, a refusal returns false with one.
bool KR_ExportContPed2LaTeX::BuildText(KR_DS_Graph* p_pcGraph, wxString* p_psText) {
  p_psText->clear();
  m_cProgress.Reset();
  KR_CHECK_POINTER(p_pcGraph, return false);
  // The names come first because ToTexString consults them, already while the rates are typeset
  // during the build of the equations.
  m_setPlaceNames.clear();
  KR_DS_Nodeclass* l_pcPlaces = p_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
  KR_DS_Nodeclass* l_pcTransitions = p_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_TRANS);
  if (l_pcPlaces)
    for (KR_DS_Node* l_pcNode : *l_pcPlaces->GetElements()) m_setPlaceNames.insert(ValueText(l_pcNode, wxT("Name")));
  // The equations are built before the first entry is written: their rates take the most. Each
  // rate is read as the simulator reads it and typeset in LaTeX's own forms, a place or constant
  // by its name as the options set names (only a place in brackets).
  KR_DS_PlaceODE l_cEquations(p_pcGraph);
  // The kind of the name decides about brackets here, so a constant that shares its name with a
  // place stays without them inside a formula.
  const KR_DS_RateWriter l_cWriter(KR_DS_RateWriter::Language::Latex, wxT("LaTeX"), [this](const KR_DS_RateNode& p_rName) {
    return ToTexString(wxString::FromUTF8(p_rName.m_sName), m_bGreek,
                       m_bBrackets && p_rName.m_eKind == KR_DS_RateNode::Kind::Place, m_bSpecial);
  });
  // Set before the build, which checks that the rates can be written in this language.
  l_cEquations.SetRateWriter(&l_cWriter);
  if (l_pcPlaces && !KR_BuildEquations(l_cEquations, p_pcGraph, m_cProgress, *this)) return false;
  // The entries: every place and parameter, and every reaction where they are written.
  size_t l_nEntries = 0;
  // The total must match the calls of Step below: one for each place and parameter, and one for
  // each transition only if reactions are written. Classes the net does not have are skipped.
  for (KR_DS_Nodeclass* l_pcClass : {l_pcPlaces, p_pcGraph->GetNodeclass(KR_DS_PARAM), l_pcTransitions})
    if (l_pcClass && (l_pcClass != l_pcTransitions || WritesReactions())) l_nEntries += l_pcClass->GetElements()->size();
  if (!m_cProgress.Begin(KR_EQUATION_EQUATIONS, l_nEntries)) return false;
  wxString& T = *p_psText;
  // The sections of places and parameters follow the order of the graph's node classes, which is
  // not fixed here.
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    const bool l_bParameters = l_pcClass->GetName() == KR_DS_PARAM;
    const bool l_bPlaces = l_pcClass->GetName() == KR_DS_CONTINUOUS_PLACE;
    if (!l_bParameters && !l_bPlaces) continue;
    // One entry per element, even where two share a label.
    std::vector<Entry> l_vEntries;
    unsigned l_nMaxRows = 0;
    // The position of the place among the elements, by which RightSideTree finds its equation. It
    // has to advance for fixed places too, or the places after one would get the equation of
    // another.
    long p = 0;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (!m_cProgress.Step()) return false;
      const wxString l_sName = ValueText(l_pcNode, wxT("Name"));
      if (l_bParameters) {
        // A parameter without a name is labelled by its ID: ID 7 gives "\_pa7\_". Places and
        // transitions do the same with "\_p" and "\_t".
        const wxString l_sLabel = l_sName.empty() ? wxT("\\_pa") + ValueText(l_pcNode, wxT("ID")) + wxT("\\_") : l_sName;
        unsigned l_nRows = 0;
        const wxString l_sValues = FormatListValues(
            dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList"))), &l_nRows);
        // The widest parameter sets the number of columns for the whole section; those with fewer
        // values leave the last columns empty.
        l_nMaxRows = std::max(l_nMaxRows, l_nRows);
        l_vEntries.push_back({l_sLabel, EntryText(wxString(), l_sLabel, l_sValues, false, false)});
        continue;
      }
      const wxString l_sLabel = l_sName.empty() ? wxT("\\_p") + ValueText(l_pcNode, wxT("ID")) + wxT("\\_") : l_sName;
      auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed")));
      const bool l_bFixed = l_pcFixed && l_pcFixed->GetValue();
      // A fixed place keeps its value: its derivative is 0 whatever its arcs.
      wxString l_sRightSide = wxT("0");
      KR_DS_RateNode l_cRightSide;
      wxString l_sReason;
      // For a fixed place neither call is made and the "0" stands. Otherwise the tree is built
      // first and then typeset, and a failure of either ends the export with the place named.
      if (!l_bFixed && (!l_cEquations.RightSideTree(p, &l_cRightSide, &l_sReason) ||
                        !l_cWriter.Write(l_cRightSide, &l_sRightSide, &l_sReason))) {
        SetLastError(wxT("The equation of place ") + l_sName + wxT(" cannot be written for LaTeX: ") + l_sReason +
                     wxT("; nothing is written."));
        KR_LOGERROR_(KR_AT(GetLastError()));
        return false;
      }
      l_vEntries.push_back(
          {l_sLabel, EntryText(l_sRightSide, l_sLabel, ValueText(l_pcNode, wxT("Marking")), true, l_bFixed)});
      ++p;
    }
    AppendSection(l_vEntries, l_bParameters ? l_nMaxRows : 0, l_bParameters, m_bSort, m_bTabular, &T);
  }
  // The reactions, one per continuous transition, after the places and parameters.
  if (WritesReactions() && l_pcTransitions) {
    std::vector<Entry> l_vEntries;
    for (KR_DS_Node* l_pcNode : *l_pcTransitions->GetElements()) {
      if (!m_cProgress.Step()) return false;
      const wxString l_sName = ValueText(l_pcNode, wxT("Name"));
      const wxString l_sLabel = l_sName.empty() ? wxT("\\_t") + ValueText(l_pcNode, wxT("ID")) + wxT("\\_") : l_sName;
      wxString l_sReaction;
      // The error is already set and logged by the callee.
      if (!ReactionToTexString(l_pcNode, l_sLabel, l_cEquations, l_cWriter, &l_sReaction)) return false;
      l_vEntries.push_back({l_sLabel, l_sReaction});
    }
    // The row count is unused for a section that is not of parameters, so 0 is passed.
    AppendSection(l_vEntries, 0, false, m_bSort, m_bTabular, &T);
  }
  return true;
}
