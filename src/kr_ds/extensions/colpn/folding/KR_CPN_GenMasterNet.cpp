/*
 * Rewrites a coloured net in place from a text listing of T-invariants. GenerateFromFile reads the
 * text, ReadSubnets turns it into a map from transition key to subnet labels, CheckCoverage
 * compares that map with the net, and Generate does the rewriting. The order inside Generate
 * carries data: ProcessTransition gathers arc weights from the old markings and inscriptions into
 * m_mPrePlaceWeights, ProcessPlace then clears those markings and writes new ones from the
 * gathered weights, and ProcessArc overwrites the inscriptions last. Run in another order, the
 * later steps would read texts that were already replaced. m_bChanged is raised as soon as a
 * graphic or a table is touched, so it can be true although the run returned false.
 */
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenMasterNet.h"

#include <wx/brush.h>
#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include "kr_core/KR_PlainFile.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"

namespace {

const wxChar* const kCaption = wxT("Generate a master net");
const wxChar* const kIllegalFile = wxT("Illegal T-invariant file. Please reinput.");

// Null covers three cases at once: no element, no attribute of that name, or an attribute that is
// not a column list. Callers therefore test one pointer before they use the table.
KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxString& p_sName) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName))
                     : nullptr;
}

wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// An element the rewriting cannot handle is left as it is, with a line in the log.
void SkipElement(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_LOGWARNING_(wxString::Format(wxT("Master net: %s \"%s\" has no \"%s\" and is left as it is."),
                                  p_pcElement->GetClassName(), NameOf(p_pcElement), p_sAttribute));
}

// ToLong succeeds only when the whole text is a number, so "3" passes while "3a" and "2`a++3" do
// not.
bool IsInteger(const wxString& p_sText, long* p_pnValue) {
  return !p_sText.IsEmpty() && p_sText.ToLong(p_pnValue);
}

}  // namespace

// A null graph is accepted: the class names fall back to the discrete ones, and the lookups in the
// other methods test the graph before they use it.
KR_CPN_GenMasterNet::KR_CPN_GenMasterNet(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {
  if (m_pcGraph && m_pcGraph->GetNetclass()) m_sNetclass = m_pcGraph->GetNetclass()->GetName();
  // A net class without discrete places (the coloured continuous nets) is rewritten on its
  // continuous places and transitions.
  const bool l_bDiscrete = !m_pcGraph || m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE);
  m_sPlaceClass = l_bDiscrete ? KR_DS_DISCRETE_PLACE : KR_DS_CONTINUOUS_PLACE;
  m_sTransitionClass = l_bDiscrete ? KR_DS_DISCRETE_TRANS : KR_DS_CONTINUOUS_TRANS;
}

// One node in either class is enough, so a net of places without transitions also counts as a net.
bool KR_CPN_GenMasterNet::HasNet() {
  if (!m_pcGraph) return false;
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(m_sPlaceClass);
  KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(m_sTransitionClass);
  return (l_pcPlaces && !l_pcPlaces->GetElements()->empty()) ||
         (l_pcTransitions && !l_pcTransitions->GetElements()->empty());
}

void KR_CPN_GenMasterNet::SetSettings(const wxString& p_sFile, const wxString& p_sColorSet,
                                      const wxString& p_sVariable) {
  m_sSubnetFile = p_sFile;
  m_sColorSetName = p_sColorSet;
  m_sVariableName = p_sVariable;
}

bool KR_CPN_GenMasterNet::GenerateFromFile() {
  // Emptied before the file is opened, so a run that fails to read leaves no subnets of an earlier
  // file behind.
  m_mTransitionSubnets.clear();
  wxString l_sText;
  if (!ReadFileText(m_sSubnetFile, &l_sText)) {
    // The refusal's one reason, in the log as in the box.
    KR_LOGMESSAGE_(wxT("Failed to open a file specifying subnets: ") +
                   (m_sSubnetFile.IsEmpty() ? wxString(wxT("no file was chosen")) : m_sSubnetFile));
    KR_MESSAGEBOX(wxT("Failed to open a file specifying subnets"), kCaption, wxOK | wxICON_ERROR);
    return false;
  }
  // Each result other than READ_OK ends the run with its message, while the net is still
  // untouched.
  switch (ReadSubnets(l_sText)) {
    case READ_OK:
      break;
    case READ_NO_FILE:
    case READ_EMPTY:
      KR_MESSAGEBOX(wxT("Illegal file. Please reinput."), kCaption, wxOK | wxICON_ERROR);
      return false;
    case READ_HEADER_ONLY:
      KR_MESSAGEBOX(wxT("The net is not covered by any T-invariant, or the file contains no T-invariant."),
                    kCaption, wxOK | wxICON_INFORMATION);
      return false;
    case READ_ILLEGAL:
      KR_MESSAGEBOX(kIllegalFile, kCaption, wxOK | wxICON_ERROR);
      return false;
  }
  // A transition that no invariant lists is coloured red but does not stop the run; a key in the
  // file that matches no transition does. The red colouring stays in that case too, which
  // HasChanged reports.
  if (!CheckCoverage()) {
    KR_MESSAGEBOX(kIllegalFile, kCaption, wxOK | wxICON_ERROR);
    return false;
  }
  return Generate();
}

bool KR_CPN_GenMasterNet::ReadFileText(const wxString& p_sPath, wxString* p_psText) {
  if (p_sPath.IsEmpty() || !p_psText) return false;
  // A byte-order mark wins; without one UTF-8 is tried and Latin-1 takes what it refuses. A pipe
  // or a device is not waited on.
  return KR_ReadPlainFile(p_sPath, wxConvAuto(wxFONTENCODING_ISO8859_1), p_psText, nullptr);
}

// Worked example: after the header, the line "1 | 4.bind :1" has the tokens "1", "|", "4.bind" and
// ":1", so key "4.bind" gets label "1". A following line "| 5.split :1" starts with the bar, so
// its key is the second token and it inherits label "1". Keys must be spelled as TransitionKey
// builds them, or CheckCoverage refuses the file.
KR_CPN_GenMasterNet::ReadResult KR_CPN_GenMasterNet::ReadSubnets(const wxString& p_sText) {
  m_mTransitionSubnets.clear();
  // Lines end at a line feed, a carriage return plus line feed, or a carriage return alone.
  wxString l_sText = p_sText;
  l_sText.Replace(wxT("\r\n"), wxT("\n"));
  l_sText.Replace(wxT("\r"), wxT("\n"));
  std::vector<wxString> l_vLines;
  // The '\0' switches off wxSplit's escape character; with the default one, a backslash at the end
  // of a line would join it to the next. A line made of blanks is not empty, so it is kept and
  // later yields READ_ILLEGAL for want of tokens.
  for (const wxString& l_sLine : wxSplit(l_sText, wxT('\n'), wxT('\0')))
    if (!l_sLine.IsEmpty()) l_vLines.push_back(l_sLine);
  if (l_vLines.empty()) return READ_EMPTY;

  wxString l_sLabel;
  size_t l_nRead = 0;
  for (size_t l_n = 1; l_n < l_vLines.size(); ++l_n) {
    const wxArrayString l_asTokens = wxStringTokenize(l_vLines[l_n], wxT(" \t\r\n"), wxTOKEN_STRTOK);
    // The node-set writer ends the invariants with "@"; names and comments follow.
    if (!l_asTokens.IsEmpty() && l_asTokens[0] == wxT("@")) break;
    // Keys read before the bad line stay in the map, so the map may be used only after READ_OK.
    if (l_asTokens.GetCount() < 3) return READ_ILLEGAL;
    wxString l_sKey;
    if (l_asTokens[0] == wxT("|")) {
      l_sKey = l_asTokens[1];
    } else {
      // The label is kept beyond this pass, since continuation lines that start with "|" belong to
      // the invariant opened last.
      l_sLabel = l_asTokens[0];
      l_sKey = l_asTokens[2];
    }
    m_mTransitionSubnets[l_sKey].push_back(l_sLabel);
    ++l_nRead;
  }
  if (l_nRead == 0) return READ_HEADER_ONLY;
  // The last label serves as the number of subnets, which relies on the file numbering its
  // invariants upwards from 1: labels 1, 2, 3 give "3" and later the colour range "1-3".
  m_sSubnetCount = l_sLabel;
  return READ_OK;
}

// The result compares two counts. With the keys "0.a" and "1.b" and the transitions a, b and c, c
// turns red, two transitions are covered and 2 == 2 gives true. One more key "7.z" without a
// transition makes it 2 against 3, hence false. This relies on no two transitions sharing a key.
bool KR_CPN_GenMasterNet::CheckCoverage() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(m_sTransitionClass) : nullptr;
  size_t l_nCovered = 0;
  if (l_pcClass) {
    for (KR_DS_Node* l_pcTransition : *l_pcClass->GetElements()) {
      if (m_mTransitionSubnets.count(TransitionKey(l_pcTransition))) {
        ++l_nCovered;
        continue;
      }
      for (KR_Graphic* l_pcGraphic : *l_pcTransition->GetGraphics()) {
        const wxBrush* l_pcBrush = l_pcGraphic->GetBrush();
        // The old brush style is kept, so a hatched node stays hatched in red. The brush belongs
        // to wxTheBrushList and must not be deleted here.
        l_pcGraphic->SetBrush(wxTheBrushList->FindOrCreateBrush(
            wxColour(255, 0, 0), l_pcBrush ? l_pcBrush->GetStyle() : wxBRUSHSTYLE_SOLID));
        l_pcGraphic->Update(true);
        m_bChanged = true;
      }
    }
  }
  return l_nCovered == m_mTransitionSubnets.size();
}

KR_DS_ColListAttribute* KR_CPN_GenMasterNet::DeclarationTable(const wxString& p_sClass,
                                                              const wxString& p_sTable) {
  return m_pcGraph ? m_pcGraph->GetFirstTable(p_sClass, p_sTable) : nullptr;
}

bool KR_CPN_GenMasterNet::Generate() {
  // Both declaration tables are looked up before anything changes, so that a net lacking one
  // is left whole.
  if (!DeclarationTable(KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList")) ||
      !DeclarationTable(KR_DS_CPN_VARIABLECLASS, wxT("VariableList")))
    return false;
  if (!GenerateDeclaration()) return false;
  ProcessTransition();
  ProcessPlace();
  // An edge class that the net does not have is passed over. ProcessArc's result is not used: arcs
  // without an inscription table are logged and skipped, and the run still counts as a rewriting.
  for (const wxChar* l_pchClass : {KR_DS_EDGE.wx_str(), KR_DS_READ_EDGE.wx_str(), KR_DS_RESET_EDGE.wx_str(),
                                   KR_DS_EQUAL_EDGE.wx_str(), KR_DS_INHIBITOR_EDGE.wx_str(),
                                   KR_DS_MODIFIER_EDGE.wx_str()})
    ProcessArc(l_pchClass);
  return true;
}

// Both tables are fetched before either is cleared, so a failure here cannot leave one emptied and
// the other intact.
bool KR_CPN_GenMasterNet::GenerateDeclaration() {
  KR_DS_ColListAttribute* l_pcSets = DeclarationTable(KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"));
  KR_DS_ColListAttribute* l_pcVariables = DeclarationTable(KR_DS_CPN_VARIABLECLASS, wxT("VariableList"));
  if (!l_pcSets || !l_pcVariables) return false;
  m_bChanged = true;
  l_pcSets->Clear();
  const unsigned l_nSet = l_pcSets->AppendEmptyRow();
  l_pcSets->SetCell(l_nSet, 0, m_sColorSetName);
  l_pcSets->SetCell(l_nSet, 1, wxT("int"));
  // Needs the count stored by ReadSubnets: with "3" the set's colours become "1-3", one colour per
  // subnet.
  l_pcSets->SetCell(l_nSet, 2, wxT("1-") + m_sSubnetCount);
  l_pcVariables->Clear();
  const unsigned l_nVariable = l_pcVariables->AppendEmptyRow();
  l_pcVariables->SetCell(l_nVariable, 0, m_sVariableName);
  l_pcVariables->SetCell(l_nVariable, 1, m_sColorSetName);
  return true;
}

void KR_CPN_GenMasterNet::ProcessTransition() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(m_sTransitionClass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcTransition : *l_pcClass->GetElements()) {
    KR_DS_ColListAttribute* l_pcGuards = Table(l_pcTransition, KR_DS_CPN_GUARDLIST);
    if (!l_pcGuards) {
      SkipElement(l_pcTransition, KR_DS_CPN_GUARDLIST);
      continue;
    }
    // A transition without an invariant is not an error here: it gets an empty label list, hence
    // an empty guard and no recorded weights.
    auto l_it = m_mTransitionSubnets.find(TransitionKey(l_pcTransition));
    const std::vector<wxString> l_vLabels =
        l_it == m_mTransitionSubnets.end() ? std::vector<wxString>() : l_it->second;
    wxString l_sGuard;
    // The labels are joined as alternatives: "1" and "3" with the variable x give "x=1|x=3".
    for (const wxString& l_sLabel : l_vLabels)
      l_sGuard << (l_sGuard.IsEmpty() ? wxT("") : wxT("|")) << m_sVariableName << wxT("=") << l_sLabel;
    l_pcGuards->SetCell(0, 1, l_sGuard);
    for (KR_Graphic* l_pcGraphic : *l_pcGuards->GetGraphics()) {
      l_pcGraphic->SetOffsetX(-45);
      l_pcGraphic->SetOffsetY(-25);
      l_pcGraphic->SetShow(true);
      l_pcGraphic->Update(true);
    }
    // Has to happen while the pre-places still hold their old markings and the arcs their old
    // inscriptions; both are overwritten once all transitions are done.
    GenerateInitialMarking(l_pcTransition, l_vLabels);
    l_pcTransition->Update(true);
  }
}

// Writes no marking itself. It records, under each label of the transition, the weight with which
// a marked pre-place feeds it, and ProcessPlace turns these records into marking rows.
void KR_CPN_GenMasterNet::GenerateInitialMarking(KR_DS_Node* p_pcTransition,
                                                 const std::vector<wxString>& p_vLabels) {
  if (!p_pcTransition) return;
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    KR_DS_ColListAttribute* l_pcInscription = Table(l_pcEdge, KR_DS_CPN_INSCRIPTION);
    KR_Data* l_pcPlace = l_pcEdge->GetSource();
    KR_DS_ColListAttribute* l_pcMarking = Table(l_pcPlace, KR_DS_CPN_MARKINGLIST);
    if (!l_pcInscription || !l_pcMarking) {
      SkipElement(l_pcInscription ? l_pcPlace : static_cast<KR_Data*>(l_pcEdge),
                  l_pcInscription ? KR_DS_CPN_MARKINGLIST : KR_DS_CPN_INSCRIPTION);
      continue;
    }
    const long l_nWeight = ArcWeight(l_pcInscription->GetCell(0, 1));
    if (l_pcMarking->GetRowCount() == 0) continue;
    // Only a table of one row and two columns is tested for a zero count. A larger table counts as
    // marked, whatever its cells hold.
    if (l_pcMarking->GetRowCount() == 1 && l_pcMarking->GetColCount() == 2) {
      const wxString l_sCount = l_pcMarking->GetCell(0, 1);
      if (l_sCount.IsEmpty() || l_sCount == wxT("0") || l_sCount == wxT("0.0")) continue;
    }
    // The weight is assigned, not added: if a place feeds two transitions of one subnet, the one
    // visited last decides. Label "2", place p and weight 3 end up as the row "2", "3" in p's
    // marking.
    for (const wxString& l_sLabel : p_vLabels) m_mPrePlaceWeights[l_sLabel][NameOf(l_pcPlace)] = l_nWeight;
  }
}

void KR_CPN_GenMasterNet::ProcessPlace() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(m_sPlaceClass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
    KR_DS_ColListAttribute* l_pcMarking = Table(l_pcPlace, KR_DS_CPN_MARKINGLIST);
    KR_DS_Attribute* l_pcColorset = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
    if (!l_pcMarking || !l_pcColorset) {
      SkipElement(l_pcPlace, l_pcMarking ? KR_DS_CPN_COLORSETNAME : KR_DS_CPN_MARKINGLIST);
      continue;
    }
    // One row of the main marking per subnet: the subnet's colour and the weight with which
    // the place feeds the subnet's transitions.
    l_pcMarking->Clear();
    const wxString l_sName = NameOf(l_pcPlace);
    long l_nTotal = 0;
    // The labels are texts, so the map yields them in text order and the row for "10" comes before
    // the row for "2".
    for (const auto& l_rLabel : m_mPrePlaceWeights) {
      auto l_it = l_rLabel.second.find(l_sName);
      const long l_nWeight = l_it == l_rLabel.second.end() ? 0 : l_it->second;
      if (l_nWeight == 0) continue;
      const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
      l_pcMarking->SetCell(l_nRow, 0, l_rLabel.first);
      l_pcMarking->SetCell(l_nRow, 1, wxString::Format(wxT("%ld"), l_nWeight));
      l_nTotal += l_nWeight;
    }
    l_pcColorset->SetValueString(m_sColorSetName, false);
    // The plain total is written only where the attribute exists. Rows with the weights 2 and 1
    // give "3"; a place without recorded weights ends with no rows and "0".
    if (KR_DS_Attribute* l_pcTotal = l_pcPlace->GetAttribute(wxT("Marking")))
      l_pcTotal->SetValueString(wxString::Format(wxT("%ld"), l_nTotal), false);
    l_pcPlace->Update(true);
  }
}

// True also when the net has no such edge class; false when at least one arc was skipped, though
// the remaining arcs are still rewritten.
bool KR_CPN_GenMasterNet::ProcessArc(const wxString& p_sEdgeClass) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetEdgeclass(p_sEdgeClass) : nullptr;
  if (!l_pcClass) return true;
  bool l_bAll = true;
  for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
    KR_DS_ColListAttribute* l_pcInscription = Table(l_pcEdge, KR_DS_CPN_INSCRIPTION);
    if (!l_pcInscription) {
      SkipElement(l_pcEdge, KR_DS_CPN_INSCRIPTION);
      l_bAll = false;
      continue;
    }
    const long l_nWeight = ArcWeight(l_pcInscription->GetCell(0, 1));
    // The weight survives and the colour expression is replaced: "3`dot" becomes "3`x", and a text
    // without a weight becomes "x". A second pass over "3`x" reads 3 again and writes the same
    // text.
    l_pcInscription->SetCell(0, 1, l_nWeight == 1 ? m_sVariableName
                                                  : wxString::Format(wxT("%ld`"), l_nWeight) + m_sVariableName);
    ShowArcExpression(l_pcInscription);
    l_pcEdge->Update(true);
  }
  return l_bAll;
}

void KR_CPN_GenMasterNet::ShowArcExpression(KR_DS_ColListAttribute* p_pcAttribute) {
  if (!p_pcAttribute) return;
  for (KR_Graphic* l_pcGraphic : *p_pcAttribute->GetGraphics()) {
    l_pcGraphic->SetShow(true);
    l_pcGraphic->Update(true);
  }
}

// ID 4 and name bind give "4.bind". Without an ID attribute the number is 0, as in "0.bind".
wxString KR_CPN_GenMasterNet::TransitionKey(KR_DS_Node* p_pcTransition) {
  KR_DS_Attribute* l_pcId = p_pcTransition ? p_pcTransition->GetAttribute(wxT("ID")) : nullptr;
  long l_nId = 0;
  if (l_pcId) l_pcId->GetValueString().ToLong(&l_nId);
  return wxString::Format(wxT("%ld."), l_nId) + NameOf(p_pcTransition);
}

// The text before the last backquote must be an integer as a whole: "2`a" gives 2, while "x",
// "n`a" and "2`a++3`b" all give 1.
long KR_CPN_GenMasterNet::ArcWeight(const wxString& p_sInscription) {
  const int l_nQuote = p_sInscription.Find(wxT('`'), true);
  long l_nWeight = 1;
  if (l_nQuote == wxNOT_FOUND || !IsInteger(p_sInscription.Left(l_nQuote), &l_nWeight)) return 1;
  return l_nWeight;
}
