/*
 * Stores element names and carries a rename into the texts that refer to the old name. SetValue
 * expands the placeholder, asks through the prompt until the name is an identifier, and then calls
 * SetValueInAttribute once with the former name. From there RenameInnerNodes rewrites the names
 * inside a coarse owner, and the tables found by RateTables go through
 * ReplaceValueInColListAttribute and ReplaceIdentifier. The prompt is one pointer shared by all
 * names.
 */
#include "kr_ds/attributes/KR_DS_NameAttribute.h"

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

namespace {
// ASCII only on purpose of the test: an accented letter is no identifier character, so it fails
// IsOk and counts as a boundary in ReplaceIdentifier.
bool AsciiLetter(wxUniChar p_c) { return (p_c >= 'a' && p_c <= 'z') || (p_c >= 'A' && p_c <= 'Z'); }
bool IdentifierChar(wxUniChar p_c) {
  return AsciiLetter(p_c) || (p_c >= '0' && p_c <= '9') || p_c == '_';
}

bool DialogPrompt(const wxString& p_sCaption, const wxString& p_sMessage, wxString& p_sName) {
  return KR_UserServices::Get()->PromptText(p_sCaption, p_sMessage, &p_sName);
}

// Never null, since SetNamePrompt puts DialogPrompt in place of a null; SetValue calls it without
// a test.
KR_DS_NameAttribute::NamePrompt g_pfNamePrompt = &DialogPrompt;

// Decides in SetValue whether a name is tested and propagated at all; with no parent, or a parent
// of another type, it is just stored.
bool IsElement(KR_Data* p_pcData) {
  if (!p_pcData) return false;
  unsigned l_nType = p_pcData->GetElementType();
  return l_nType == KR_ELEMENT_NODE || l_nType == KR_ELEMENT_EDGE || l_nType == KR_ELEMENT_METADATA;
}

// The graph of the element's class, or null.
KR_DS_Graph* ClassGraph(KR_Data* p_pcElement) {
  if (!p_pcElement || !p_pcElement->GetClassObject()) return nullptr;
  return p_pcElement->GetClassObject()->GetParentGraph();
}
}  // namespace

// Passing the returned pointer back in restores the prompt that was active before.
KR_DS_NameAttribute::NamePrompt KR_DS_NameAttribute::SetNamePrompt(NamePrompt p_pfPrompt) {
  NamePrompt l_pfOld = g_pfNamePrompt;
  g_pfNamePrompt = p_pfPrompt ? p_pfPrompt : &DialogPrompt;
  return l_pfOld;
}

KR_DS_Attribute* KR_DS_NameAttribute::Clone(bool p_bWithGraphics) {
  return CloneBase(new KR_DS_NameAttribute(GetName(), m_sValue), p_bWithGraphics);
}

bool KR_DS_NameAttribute::SetValueString(const wxString& p_sValue, bool p_bCheck) {
  if (p_bCheck) return SetValue(p_sValue);
  m_sValue = p_sValue;
  return true;
}

wxString KR_DS_NameAttribute::GetValue() {
  if (!m_sValue.IsEmpty()) return m_sValue;
  return MakeParentName();
}

// Accepts "p_1" and "_a", refuses "1a" and "a::b". The first character needs its own test because
// the loop would let a digit through.
bool KR_DS_NameAttribute::IsOk() {
  if (m_sValue.IsEmpty()) return true;
  if (!AsciiLetter(m_sValue[0]) && m_sValue[0] != '_') return false;
  for (wxUniChar l_c : m_sValue)
    if (!IdentifierChar(l_c)) return false;
  return true;
}

bool KR_DS_NameAttribute::SetValue(const wxString& p_sValue) {
  // Stored once: the text (a long one may come from a file) is copied only where the
  // placeholder is replaced, and the former name is kept for the prompt's Cancel.
  wxString l_sOld = m_sValue;
  if (p_sValue.find(KR_WILDCARD) == wxString::npos) {
    m_sValue = p_sValue;
  } else {
    // With the present name "p1", the input "<*>_a" becomes "p1_a".
    wxString l_sValue = p_sValue;
    l_sValue.Replace(KR_WILDCARD, l_sOld);
    m_sValue.swap(l_sValue);
  }
  if (!IsElement(GetParent())) return true;
  while (!IsOk()) {
    // The prompt edits a copy. What it returns is stored as typed: a placeholder in it is not
    // expanded and, being no identifier, leads to another question.
    wxString l_sEntered = m_sValue;
    if (!g_pfNamePrompt(wxT("Change name."),
                        wxT("The name does not fit the requirements.\n") +
                            wxString(wxT("The name has to begin with a letter and \n")) +
                            wxT("only letters, numbers and underscore are allowed: "),
                        l_sEntered)) {
      // The former name may itself fail IsOk, as a hierarchical "a::b" does, so the loop must be
      // left here instead of testing again. As the name is then unchanged, nothing is propagated
      // below.
      m_sValue = l_sOld;
      break;
    }
    m_sValue = l_sEntered;
  }
  if (m_sValue != l_sOld) SetValueInAttribute(l_sOld);
  return true;
}

// Expects the new name to be stored already and reads it through GetValue, so after a name is
// cleared the references receive the generated name. With an empty old name there is no text to
// look for, and nothing is rewritten.
bool KR_DS_NameAttribute::SetValueInAttribute(const wxString& p_sOldName) {
  if (p_sOldName.IsEmpty()) return true;
  wxString l_sNew = GetValue();
  KR_Data* l_pcOwner = GetParent();
  if (!l_pcOwner) return true;
  if (l_pcOwner->GetCoarse()) RenameInnerNodes(p_sOldName, l_sNew);
  for (KR_DS_Attribute* l_pcRates : RateTables())
    ReplaceValueInColListAttribute(l_pcRates, p_sOldName, l_sNew);
  return true;
}

// Chooses the tables by the owner's class: a place reaches only the targets of its outgoing edges,
// while a parameter, constant or function can occur in any transition. Two edges to the same
// transition list its table twice.
KR_AttributeList KR_DS_NameAttribute::RateTables() {
  KR_AttributeList l_lTables;
  KR_Data* l_pcOwner = GetParent();
  if (!l_pcOwner || !l_pcOwner->GetClassObject()) return l_lTables;
  wxString l_sClass = l_pcOwner->GetClassName();
  if ((l_sClass == KR_DS_DISCRETE_PLACE || l_sClass == KR_DS_CONTINUOUS_PLACE) &&
      l_pcOwner->GetElementType() == KR_ELEMENT_NODE) {
    // Only the rate functions of the transitions that the place feeds can name it.
    for (KR_DS_Edge* l_pcEdge : *static_cast<KR_DS_Node*>(l_pcOwner)->GetSourceEdges()) {
      KR_Data* l_pcTarget = l_pcEdge->GetTarget();
      if (!l_pcTarget) continue;
      if (KR_DS_Attribute* l_pcRates = l_pcTarget->GetAttribute(wxT("FunctionList")))
        l_lTables.push_back(l_pcRates);
    }
  } else if (l_sClass == KR_DS_PARAM || l_sClass == KR_DS_META_CONSTANT ||
             l_sClass == KR_DS_META_FUNCTION) {
    l_lTables = AllRateTables();
  }
  return l_lTables;
}

KR_AttributeList KR_DS_NameAttribute::AllRateTables() {
  KR_AttributeList l_lTables;
  KR_DS_Graph* l_pcGraph = ClassGraph(GetParent());
  if (!l_pcGraph) return l_lTables;
  for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses()) {
    // The prototype stands for its class: when it has no "FunctionList", the whole class is
    // skipped without visiting its nodes.
    if (l_pcClass->GetKind() != KR_DS_NodeKind::Transition) continue;
    if (!l_pcClass->GetPrototype() || !l_pcClass->GetPrototype()->GetAttribute(wxT("FunctionList")))
      continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (KR_DS_Attribute* l_pcRates = l_pcNode->GetAttribute(wxT("FunctionList")))
        l_lTables.push_back(l_pcRates);
  }
  return l_lTables;
}

// Finds the inner nodes by net number: it walks all node classes of the coarse node's graph and
// keeps the nodes whose number equals that of the coarse node. Nodes without a name attribute are
// left out.
KR_AttributeList KR_DS_NameAttribute::InnerNames() {
  KR_AttributeList l_lNames;
  KR_DS_Coarse* l_pcCoarse = GetParent() ? GetParent()->GetCoarse() : nullptr;
  KR_DS_Graph* l_pcGraph = l_pcCoarse ? l_pcCoarse->GetGraph() : nullptr;
  if (!l_pcGraph) return l_lNames;
  unsigned l_nNet = l_pcCoarse->GetNetnumber();
  for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_pcNode->GetNetnumber() != l_nNet) continue;
      if (KR_DS_Attribute* l_pcName = l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME))
        l_lNames.push_back(l_pcName);
    }
  return l_lNames;
}

// Built from the same two helpers that SetValueInAttribute works with, so the list has to be taken
// while the edges and net numbers are those the rename will meet.
KR_AttributeList KR_DS_NameAttribute::RenameTargets() {
  KR_AttributeList l_lTargets = InnerNames();
  l_lTargets.splice(l_lTargets.end(), RateTables());
  return l_lTargets;
}

void KR_DS_NameAttribute::RenameInnerNodes(const wxString& p_sOldName, const wxString& p_sNewName) {
  // The "::" belongs to the suffix so that only a whole last part matches. Renaming "C" to "D"
  // turns "p1::C" into "p1::D" and leaves "p1::AC" alone; a name ending in a bare "::", such as
  // "p1::", gets the new name appended.
  const wxString l_sOldSuffix = wxT("::") + p_sOldName;
  for (KR_DS_Attribute* l_pcName : InnerNames()) {
    wxString l_sName = l_pcName->GetValueString();
    wxString l_sRenamed = l_sName;
    if (l_sRenamed.EndsWith(l_sOldSuffix))
      l_sRenamed.Replace(l_sOldSuffix, wxT("::") + p_sNewName);
    else if (l_sRenamed.EndsWith(wxT("::")))
      l_sRenamed << p_sNewName;
    // Hierarchical names are no identifiers by design: stored without the identifier test,
    // which would ask the user about every inner node.
    if (l_sRenamed != l_sName) l_pcName->SetValueString(l_sRenamed, false);
  }
}

// Unlike SetValueInAttribute, this ignores the owner's class and leaves its inner nodes alone; the
// stored name is not touched either.
bool KR_DS_NameAttribute::ReplaceNameInNode(const wxString& p_sOldName,
                                            const wxString& p_sNewName) {
  for (KR_DS_Attribute* l_pcRates : AllRateTables())
    ReplaceValueInColListAttribute(l_pcRates, p_sOldName, p_sNewName);
  return true;
}

bool KR_DS_NameAttribute::ReplaceValueInColListAttribute(KR_DS_Attribute* p_pcAttribute,
                                                         const wxString& p_sOldName,
                                                         const wxString& p_sNewName) {
  // A null or another kind of attribute is passed over and still reported as true, so the result
  // does not tell whether a cell was changed.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttribute);
  if (!l_pcTable || l_pcTable->GetColCount() < 2) return true;
  // Column 0 names the function set and is never renamed.
  for (unsigned l_nCol = 1; l_nCol < l_pcTable->GetColCount(); ++l_nCol) {
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      wxString l_sCell = l_pcTable->GetCell(l_nRow, l_nCol);
      wxString l_sRenamed = ReplaceIdentifier(l_sCell, p_sOldName, p_sNewName);
      // Unchanged cells are not written back, so they also keep the blanks that the trimming below
      // would remove.
      if (l_sRenamed == l_sCell) continue;
      l_sRenamed.Trim(true).Trim(false);
      l_pcTable->SetCell(l_nRow, l_nCol, l_sRenamed);
    }
  }
  return true;
}

// Renaming "p1" to "q" in "k*p1+p10*p1" gives "k*q+p10*q": the match at 5 is followed by "0" and
// is rejected, those at 2 and 9 are bounded on both sides.
wxString KR_DS_NameAttribute::ReplaceIdentifier(const wxString& p_sText, const wxString& p_sOldName,
                                                const wxString& p_sNewName) {
  // An empty name would be found again at the same position without end.
  if (p_sOldName.IsEmpty()) return p_sText;
  // The old name is matched as plain text, bounded on both sides by a character that cannot
  // continue an identifier (or the text's end); neighbouring occurrences share a boundary.
  wxString l_sResult;
  size_t l_nDone = 0;
  size_t l_nLength = p_sOldName.length();
  size_t l_nAt = p_sText.find(p_sOldName);
  while (l_nAt != wxString::npos) {
    bool l_bStart = l_nAt == 0 || !IdentifierChar(p_sText[l_nAt - 1]);
    bool l_bEnd =
        l_nAt + l_nLength >= p_sText.length() || !IdentifierChar(p_sText[l_nAt + l_nLength]);
    if (l_bStart && l_bEnd) {
      l_sResult << p_sText.Mid(l_nDone, l_nAt - l_nDone) << p_sNewName;
      l_nDone = l_nAt + l_nLength;
      // The search goes on in the original text, after the match, so a new name that contains the
      // old one is not replaced again.
      l_nAt = p_sText.find(p_sOldName, l_nDone);
    } else {
      // Only one character further, so that an occurrence overlapping the rejected one is still
      // tested.
      l_nAt = p_sText.find(p_sOldName, l_nAt + 1);
    }
  }
  l_sResult << p_sText.Mid(l_nDone);
  return l_sResult;
}
