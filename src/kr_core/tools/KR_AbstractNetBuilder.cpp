/*
 * Supplies what builders need to turn a graph into a net description: the net's type and name, the
 * kinds of its nodes, attribute texts and value sets. Most readers accept a null element or a
 * missing attribute and fall back to an empty result, and Guarded turns an exception into a logged
 * failure. Value sets take two steps: RegisterValueSets settles the list and order of the sets,
 * and SetValues then gives one element's values in that order.
 */
#include "kr_core/tools/KR_AbstractNetBuilder.h"

#include <wx/filename.h>

#include <algorithm>
#include <exception>

#include "kr_core/KR_CaughtException.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Net.h"

KR_AbstractNetBuilder::KR_AbstractNetBuilder() = default;

// One source shared by all builders, created on first use and returned by reference so that it can
// be assigned. It starts out empty, which is why NetName tests it before calling.
KR_AbstractNetBuilder::DocumentNameSource& KR_AbstractNetBuilder::DocumentNames() {
  static DocumentNameSource s_fSource;
  return s_fSource;
}
KR_AbstractNetBuilder::~KR_AbstractNetBuilder() = default;

// A null graph and a class the graph does not have both count as having no nodes.
bool KR_AbstractNetBuilder::HasNodes(const wxString& p_sNodeClass) const {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sNodeClass) : nullptr;
  return l_pcClass && !l_pcClass->GetElements()->empty();
}

// Returns -1 without a graph or net class.
int KR_AbstractNetBuilder::NetType() const {
  const int l_nType =
      m_pcGraph && m_pcGraph->GetNetclass() ? KR_DS_NetclassNetModel(m_pcGraph->GetNetclass()->GetName()) : -1;
  // Only the stochastic classes look at their transition classes.
  if (l_nType != zelkmc::andl::SPN && l_nType != zelkmc::andl::COLSPN) return l_nType;
  // The offset is 0 for SPN and the distance from SPN to COLSPN for a colored net. Adding it to
  // XSPN or GSPN gives the colored counterpart only while the enumerators keep that same spacing.
  const int l_nOffset = l_nType - zelkmc::andl::SPN;
  // Tested before the immediate transitions, so a net that has both kinds becomes XSPN and not
  // GSPN.
  if (HasNodes(KR_DS_DETERMINISTIC_TRANS) || HasNodes(KR_DS_SCHEDULED_TRANS)) return zelkmc::andl::XSPN + l_nOffset;
  if (HasNodes(KR_DS_IMMEDIATE_TRANS)) return zelkmc::andl::GSPN + l_nOffset;
  return l_nType;
}

// Prefers the "Name" of the first "General" element, then the document's file name without folder
// and ending: "nets/my net.pn" gives "my_net". A leading digit stays, and with neither source the
// name is empty.
wxString KR_AbstractNetBuilder::NetName() const {
  wxString l_sName;
  KR_DS_Metadataclass* l_pcGeneral = m_pcGraph ? m_pcGraph->GetMetadataclass(wxT("General")) : nullptr;
  if (l_pcGeneral && !l_pcGeneral->GetElements()->empty())
    l_sName = TextOf(l_pcGeneral->GetElements()->front(), wxT("Name"));
  if (l_sName.IsEmpty() && DocumentNames()) l_sName = wxFileName(DocumentNames()(m_pcGraph)).GetName();
  return KR_NormalizeString(l_sName, false);
}

// A false result may come from the body itself, in which case nothing is logged here, or from an
// exception, which is logged and goes no further.
bool KR_AbstractNetBuilder::Guarded(const std::function<bool()>& p_fBody) {
  try {
    return p_fBody();
  } catch (const std::exception& l_rcExc) {
    KR_LOGERROR_(KR_AT(wxString::FromUTF8(l_rcExc.what())));
  } catch (...) {
    KR_LOGERROR_(KR_AT(KR_CaughtExceptionText()));
  }
  return false;
}

// Only the first word counts, in any case, and a blank must follow it: "Discrete Place" gives
// PL_DISCRETE, while "Continuous" alone and "Place, Continuous" both give PL_NONE.
int KR_AbstractNetBuilder::PlaceKind(const wxString& p_sDisplayName) {
  if (!p_sDisplayName.Contains(wxT(" "))) return zelkmc::andl::PL_NONE;
  const wxString l_sWord = p_sDisplayName.BeforeFirst(wxT(' ')).Lower();
  if (l_sWord == wxT("discrete")) return zelkmc::andl::PL_DISCRETE;
  if (l_sWord == wxT("continuous")) return zelkmc::andl::PL_CONTINUOUS;
  return zelkmc::andl::PL_NONE;
}

int KR_AbstractNetBuilder::TransitionKind(const wxString& p_sDisplayName) {
  if (!p_sDisplayName.Contains(wxT(" "))) return zelkmc::andl::TR_NONE;
  const wxString l_sWord = p_sDisplayName.BeforeFirst(wxT(' ')).Lower();
  // The words must be in lower case, because the display name is lowered before it is compared.
  static const struct {
    const wxChar* m_pchWord;
    int m_nKind;
  } s_aKinds[] = {{wxT("stochastic"), zelkmc::andl::TR_STOCHASTIC},
                  {wxT("immediate"), zelkmc::andl::TR_IMMEDIATE},
                  {wxT("scheduled"), zelkmc::andl::TR_SCHEDULED},
                  {wxT("deterministic"), zelkmc::andl::TR_DETERMINISTIC},
                  {wxT("continuous"), zelkmc::andl::TR_CONTINUOUS}};
  for (const auto& l_rKind : s_aKinds)
    if (l_sWord == l_rKind.m_pchWord) return l_rKind.m_nKind;
  return zelkmc::andl::TR_NONE;
}

// Coarse nodes do not count as places, and a null class gives false.
bool KR_AbstractNetBuilder::IsPlaceClass(const KR_DS_Nodeclass* p_pcClass) {
  return p_pcClass && p_pcClass->GetKind() == KR_DS_NodeKind::Place && !p_pcClass->IsCoarse();
}

bool KR_AbstractNetBuilder::IsTransitionClass(const KR_DS_Nodeclass* p_pcClass) {
  return p_pcClass && p_pcClass->GetKind() == KR_DS_NodeKind::Transition && !p_pcClass->IsCoarse();
}

// Only a missing name attribute is logged; a name that is present but empty is returned silently.
wxString KR_AbstractNetBuilder::NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  if (l_pcName) return l_pcName->GetValueString();
  KR_LOGERROR_(KR_AT(wxT("an element of the class '") + (p_pcElement ? p_pcElement->GetClassName() : wxString()) +
                     wxT("' has no name; read as empty")));
  return wxString();
}

wxString KR_AbstractNetBuilder::TextOf(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttribute = p_pcElement ? p_pcElement->GetAttribute(p_sAttribute) : nullptr;
  if (l_pcAttribute) return l_pcAttribute->GetValueString();
  // NameOf runs while this message is put together, so for a null or nameless element its own
  // error line comes first.
  KR_LOGERROR_(KR_AT(wxT("'") + NameOf(p_pcElement) + wxT("' has no attribute '") + p_sAttribute +
                     wxT("'; read as empty")));
  return wxString();
}

// Writes p_rbValue only on success, so the caller can preset a default. An attribute of another
// type counts as missing. The element must not be null, unlike in TextOf and TableOf.
bool KR_AbstractNetBuilder::FlagOf(KR_Data* p_pcElement, const wxString& p_sAttribute, bool& p_rbValue) {
  auto* l_pcFlag = dynamic_cast<KR_DS_BoolAttribute*>(p_pcElement->GetAttribute(p_sAttribute));
  if (!l_pcFlag) return false;
  p_rbValue = l_pcFlag->GetValue();
  return true;
}

KR_DS_ColListAttribute* KR_AbstractNetBuilder::TableOf(KR_Data* p_pcElement, const wxString& p_sTable) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)) : nullptr;
}

// Collects the distinct set names from column 0 of all the elements' tables, in the order first
// seen. Names are compared after normalizing, so "set 1" and "set-1" are both "set_1" and count
// once.
std::vector<std::string> KR_AbstractNetBuilder::RegisterValueSets(zelkmc::andl::simple_net_builder& p_rcBuilder,
                                                                 const std::vector<KR_Data*>& p_vElements,
                                                                 const wxString& p_sTable) {
  std::vector<std::string> l_vSets;
  for (KR_Data* l_pcElement : p_vElements) {
    KR_DS_ColListAttribute* l_pcSets = TableOf(l_pcElement, p_sTable);
    for (unsigned l_nRow = 0; l_pcSets && l_nRow < l_pcSets->GetRowCount(); ++l_nRow) {
      const std::string l_sSet = Narrow(KR_NormalizeString(l_pcSets->GetCell(l_nRow, 0u), true));
      if (std::find(l_vSets.begin(), l_vSets.end(), l_sSet) == l_vSets.end()) l_vSets.push_back(l_sSet);
    }
  }
  // With fewer than two sets there is nothing to choose between: none is registered, and the empty
  // list tells SetValues to read the rows directly.
  if (l_vSets.size() < 2) return {};
  for (const std::string& l_sSet : l_vSets) p_rcBuilder.registerValueSet(l_sSet);
  return l_vSets;
}

std::vector<std::string> KR_AbstractNetBuilder::SetValues(KR_Data* p_pcElement, const wxString& p_sTable,
                                                         const std::vector<std::string>& p_vSets) {
  std::vector<std::string> l_vValues;
  KR_DS_ColListAttribute* l_pcValues = TableOf(p_pcElement, p_sTable);
  if (!l_pcValues) {
    TextOf(p_pcElement, p_sTable);  // logs the missing table
    return l_vValues;
  }
  // Without sets, column 1 of each row is a value of its own, so three rows give three values.
  if (p_vSets.empty()) {
    for (unsigned l_nRow = 0; l_nRow < l_pcValues->GetRowCount(); ++l_nRow)
      l_vValues.push_back(Narrow(l_pcValues->GetCell(l_nRow, 1u)));
    return l_vValues;
  }
  // The row's name has to be normalized exactly as in RegisterValueSets, or it would never match.
  for (const std::string& l_sSet : p_vSets) {
    unsigned l_nRow = 0;
    while (l_nRow < l_pcValues->GetRowCount() &&
           Narrow(KR_NormalizeString(l_pcValues->GetCell(l_nRow, 0u), true)) != l_sSet)
      ++l_nRow;
    // An element without a row for this set contributes its active value, so the result keeps one
    // entry per set and stays aligned with p_vSets. With the sets "Main" and "Fast", and a table
    // holding only an active "Main" row of 3, the result is 3, 3.
    l_vValues.push_back(Narrow(l_nRow < l_pcValues->GetRowCount() ? l_pcValues->GetCell(l_nRow, 1u)
                                                                   : l_pcValues->GetActiveCellValue(1)));
  }
  return l_vValues;
}

// Converts to UTF-8, so a character outside ASCII takes several bytes. Normalized set names are
// plain ASCII, but cell values may not be.
std::string KR_AbstractNetBuilder::Narrow(const wxString& p_sText) { return p_sText.utf8_string(); }
