/*
 * Turns formula text into trees whose place and constant leaves carry both a position and a name.
 * Loading fills two stores in step: the grammar's shared tables, which lead from a name to its
 * position, and this object's name lists, which lead from the position back to the name. Parse
 * lets the grammar put positions into the leaves, then walks the trees and looks up the names.
 * Both stores must come from the same load, or positions and names no longer belong together.
 */
#include "kr_ds/formulas/KR_DS_ApParser.h"

#include <algorithm>
#include <stdexcept>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/formulas/KR_DS_ApGrammar.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

using kr_formula::Narrow;
using kr_formula::NameOf;

bool KR_DS_ApParser::Initialise() {
  if (KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic())
    LoadUnfoldedPlaces();
  else
    LoadPlaces();
  LoadParameters();
  return true;
}

// A position is the node's rank in the class's element list, counted from 0. Without a graph or a
// discrete place class the tables stay empty, and a formula that names a place cannot be read.
void KR_DS_ApParser::LoadPlaces() {
  client::ClearPlaces();
  m_mPlace2Pos.clear();
  m_asPlaceNames.clear();
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE) : nullptr;
  if (!l_pcClass) return;
  m_asPlaceNames.resize(l_pcClass->GetElements()->size());
  unsigned l_nPos = 0;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = NameOf(l_pcNode);
    m_mPlace2Pos[l_sName] = l_nPos;
    m_asPlaceNames[l_nPos] = l_sName;
    client::AddPlace(Narrow(l_sName), l_nPos);
    ++l_nPos;
  }
}

// Unfolded places keep their own positions and the coloured places are numbered after them: with 3
// unfolded and 2 coloured places, the coloured ones get 3 and 4. A position at or above the number
// of unfolded places therefore means a coloured place.
void KR_DS_ApParser::LoadUnfoldedPlaces() {
  client::ClearPlaces();
  m_mPlace2Pos.clear();
  m_asPlaceNames.clear();
  if (!m_pcUnfolded) {
    KR_LOGERROR_(KR_AT(wxT("No unfolding was given for the coloured net's formulas.")));
    return;
  }
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolded;
  for (const auto& l_rEntry : l_rcNet.PlacePositions())
    m_mPlace2Pos[l_rEntry.first] = static_cast<unsigned>(l_rEntry.second);
  m_asPlaceNames = l_rcNet.m_msPlaceNames;
  for (const wxString& l_sName : l_rcNet.m_msColoredPlaceNames) {
    m_mPlace2Pos[l_sName] = static_cast<unsigned>(m_asPlaceNames.size());
    m_asPlaceNames.push_back(l_sName);
  }
  // Runs in ascending order, so a name that is both unfolded and coloured keeps its unfolded
  // position in the grammar.
  for (unsigned p = 0; p < m_asPlaceNames.size(); ++p) client::AddPlace(Narrow(m_asPlaceNames[p]), p);
}

void KR_DS_ApParser::LoadParameters() {
  client::ClearParameters();
  m_mParameter2Pos.clear();
  m_asParameterNames.clear();
  KR_DS_Metadataclass* l_pcClass =
      m_pcGraph ? m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT) : nullptr;
  if (!l_pcClass) return;
  m_asParameterNames.resize(l_pcClass->GetElements()->size());
  unsigned l_nPos = 0;
  for (KR_DS_Metadata* l_pcConstant : *l_pcClass->GetElements()) {
    const wxString l_sName = NameOf(l_pcConstant);
    m_mParameter2Pos[l_sName] = l_nPos;
    m_asParameterNames[l_nPos] = l_sName;
    client::AddParameter(Narrow(l_sName), l_nPos);
    ++l_nPos;
  }
}

namespace {

// What the grammar expected, in the user's words.
wxString Expected(const std::string& p_sExpected) {
  if (p_sExpected == "\";\"") return wxT("\";\" between two formulas");
  if (p_sExpected == "<formula>") return wxT("a formula, such as P > 0");
  // The grammar's rule after a logic operator has no name, so "P > 0 &" is reported as an unnamed
  // rule.
  if (p_sExpected == "<unnamed-rule>" || p_sExpected == "<ap>") return wxT("a comparison, such as P > 0");
  if (p_sExpected == "<expr>" || p_sExpected == "<term>" || p_sExpected == "<factor>")
    return wxT("a number, a place, a constant or a function of them");
  return wxString(p_sExpected.c_str(), wxConvLibc);
}

// Where reading stopped: the character, counted from 1, and the text from there on.
wxString StoppedAt(const std::string& p_sText, size_t p_nPosition) {
  // substr throws for a start beyond the end, hence the clamp.
  const size_t l_nAt = std::min(p_nPosition, p_sText.size());
  const wxString l_sBefore(p_sText.substr(0, l_nAt).c_str(), wxConvLibc);
  wxString l_sRest(p_sText.substr(l_nAt).c_str(), wxConvLibc);
  if (l_sRest.IsEmpty()) return wxT("at the end of the text");
  const size_t l_nShown = 40;
  if (l_sRest.length() > l_nShown) l_sRest = l_sRest.Left(l_nShown) + wxT("...");
  // The position counts bytes, but the user is shown characters, so the text before it is
  // converted and measured. For "P > 0 Q", with P a place, the position is 6 and the message says
  // character 7, before "Q".
  return wxString::Format(wxT("at character %zu, before \""), l_sBefore.length() + 1) + l_sRest + wxT("\"");
}

}  // namespace

bool KR_DS_ApParser::Parse(const wxString& p_sFormula) {
  // The grammar appends to this list, so trees of an earlier call must go first. After a failure
  // it may still hold trees read before the stop.
  m_aExpressions.clear();
  m_sFormula = p_sFormula;
  m_sError.clear();
  const std::string l_sText = Narrow(p_sFormula);
  client::ParseStop l_cStop;
  if (!client::ParseFormulas(l_sText, m_aExpressions, &l_cStop)) {
    // A refusal comes before any reading, so position and expected element are not set then.
    m_sError = !l_cStop.refusal.empty() ? wxString::FromUTF8(l_cStop.refusal)
                                        : wxT("Reading stopped ") + StoppedAt(l_sText, l_cStop.position) + wxT(": ") +
                                              Expected(l_cStop.expected) + wxT(" is expected there.");
    KR_LOGERROR_(KR_AT(wxT("Parsing formula: ") + p_sFormula + wxT(" (") + m_sError + wxT(")")));
    return false;
  }
  try {
    for (rfdag::RFDAG& l_rTree : m_aExpressions) SetNames(l_rTree);
  } catch (const std::out_of_range&) {
    // The shared name tables were loaded for another net after this parser's Initialise.
    m_sError = wxT("The names of another net were loaded in the meantime; check again.");
    KR_LOGERROR_(KR_AT(wxT("Parsing formula: ") + p_sFormula + wxT(" (names of another net)")));
    return false;
  }
  return true;
}

// Recurses down to the leaves and keeps a name that is already set. The checked at() is what turns
// a position beyond the lists into the exception that Parse catches.
void KR_DS_ApParser::SetNames(rfdag::RFDAG& p_rTree) {
  switch (p_rTree.type) {
    case rfdag::PLACE:
    case rfdag::IDENT:
      if (p_rTree.name.empty()) p_rTree.name = Narrow(m_asPlaceNames.at(p_rTree.index));
      return;
    case rfdag::PARAMETER:
      if (p_rTree.name.empty()) p_rTree.name = Narrow(m_asParameterNames.at(p_rTree.index));
      return;
    default:
      for (rfdag::RFDAG& l_rChild : p_rTree.children) SetNames(l_rChild);
  }
}
