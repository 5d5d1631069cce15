// The SMART export's net side: the lists of SMART records built from the base's records, the
// net hierarchy of coarse nodes, and the lines of the model block.
#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_ExportSMART.h"
#include "export/smart/KR_IL_SMART.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

namespace {

// The lists hold plain pointers and own their records, so each record is deleted before its list
// is cleared; a bare clear() would leak them.
template <class RECORD>
void DeleteAll(std::list<RECORD*>& p_rList) {
  for (RECORD* l_pcRecord : p_rList) delete l_pcRecord;
  p_rList.clear();
}

}  // namespace

// Empties the five lists that Preprocessing fills. The hierarchy is not among them, because
// LoadHierarchy_Net empties it itself before rebuilding it.
void KR_ExportSMART::ClearLists() {
  DeleteAll(m_lPlaces);
  DeleteAll(m_lTransitions);
  DeleteAll(m_lArcs);
  DeleteAll(m_lInhibitorArcs);
  DeleteAll(m_lGuards);
}

// Builds the records in an order the steps depend on: printed names first, then places, arcs and
// transitions. Rates come after the arcs because Functiontransform looks up the transition's input
// arcs and the place names. A refusal is remembered and reported at the end, so the lists are
// complete even when the result is false.
bool KR_ExportSMART::Preprocessing() {
  m_bNamesValid = true;
  // Off until a rate needs it: Transform_BioLevelInterpretation switches it on again while the
  // rates are translated further down.
  m_pcConfiguration->SetConfigurationElement(wxT("scaling_factor"), false, wxString());
  ClearLists();
  m_nPlaceCount = m_nTransitionCount = m_nArcCount = 0;
  m_asPlaceNames.Clear();
  // One printed name per node for every line of this export; names that would print alike
  // are told apart by their ids.
  m_mPlaceNamesById = PrintedNames(m_mPlaceIds, wxT("place"));
  m_mTransitionNamesById = PrintedNames(m_mTransitionIds, wxT("tr"));
  // A name that is a command word of SMART is printed with its id, as the other writers print
  // a reserved word, with a warning naming both.
  SettleCommandNames(m_mPlaceNamesById, wxT("place"));
  SettleCommandNames(m_mTransitionNamesById, wxT("tr"));
  m_mPlaceNamesByName.clear();
  // Has to follow the settling of command names, so that a rate naming place "buffer" finds the
  // final "buffer_2" and not the name before it was changed.
  AddPrintedByName(m_mPlaceIds, m_mPlaceNamesById, &m_mPlaceNamesByName);
  for (const auto& l_rPlace : m_mPlaceIds) {
    ++m_nPlaceCount;
    auto* l_pcPlace = new KR_SMART_Place;
    l_pcPlace->m_sName = checkname(m_mPlaceNamesById[l_rPlace.first]);
    // The marking is kept as decimal text; WriteInit later recognises an unmarked place by
    // comparing with "0".
    l_pcPlace->m_sMarking = wxString::Format(wxT("%u"), unsigned(l_rPlace.second->m_nMarking));
    l_pcPlace->m_nId = l_rPlace.first;
    m_lPlaces.push_back(l_pcPlace);
    // Puts the place into the pool from which AutoPartition takes its places, under the same
    // printed name.
    m_pcConfiguration->AddtoAllusableElementsforPartition(l_pcPlace->m_sName);
    m_asPlaceNames.Add(l_pcPlace->m_sName);
  }
  m_pcCTL_SMART->SetPlacenamelist(m_asPlaceNames);
  m_pcIL_SMART->SetPlacenamelist(m_asPlaceNames);

  // Consuming arcs go to the arcs; read and equal arcs only guard the transition, inhibitor
  // arcs only inhibit it. SMART has no reset arc.
  wxString l_sRefusal;
  // Returns the guard record of a transition and creates it on first use, so that several read and
  // equal arcs end up in one guard item per transition.
  auto l_fGuard = [this](const wxString& p_sTransition) {
    for (KR_SMART_Guard* l_pcGuard : m_lGuards)
      if (l_pcGuard->m_sTransition == p_sTransition) return l_pcGuard;
    auto* l_pcGuard = new KR_SMART_Guard;
    l_pcGuard->m_sTransition = p_sTransition;
    m_lGuards.push_back(l_pcGuard);
    return l_pcGuard;
  };
  // The caller takes over the new record and must put it into one of the arc lists, where
  // ClearLists deletes it.
  auto l_fArc = [](const wxString& p_sSource, const wxString& p_sTarget, const wxString& p_sMultiplicity) {
    auto* l_pcArc = new KR_SMART_Arc;
    l_pcArc->m_sSource = p_sSource;
    l_pcArc->m_sTarget = p_sTarget;
    l_pcArc->m_sMultiplicity = p_sMultiplicity;
    return l_pcArc;
  };
  for (const auto& l_rTransition : m_mTransitionIds) {
    const wxString l_sTransition = m_mTransitionNamesById[l_rTransition.first];
    std::vector<KR_SMART_Arc*> l_vOutputs;
    for (auto l_pmArcs : {&m_mTransitionInArcs, &m_mTransitionOutArcs}) {
      auto l_itArcs = l_pmArcs->find(l_rTransition.first);
      if (l_itArcs == l_pmArcs->end()) continue;
      // The address of the map tells the direction: arcs from the in-map run from place to
      // transition, the others from transition to place.
      const bool l_bInput = l_pmArcs == &m_mTransitionInArcs;
      for (KR_DiscrArc* l_pcArc : *l_itArcs->second) {
        ++m_nArcCount;
        auto l_itPlace = m_mPlaceNamesById.find(l_pcArc->m_nId);
        if (l_itPlace == m_mPlaceNamesById.end()) {
          KR_LOGWARNING_(KR_AT(wxString::Format(wxT("an arc of transition %s has no place at its other end; it is left out"),
                                                l_sTransition)));
          continue;
        }
        const wxString& l_sPlace = l_itPlace->second;
        const wxString l_sMultiplicity = wxString::Format(wxT("%u"), unsigned(l_pcArc->m_nMultiplicity));
        // Arcs to output places are written alike whatever their edge class; the distinction by
        // class below concerns input arcs.
        if (!l_bInput) {
          m_lArcs.push_back(l_fArc(l_sTransition, l_sPlace, l_sMultiplicity));
          continue;
        }
        // An arc record without an edge counts as an ordinary consuming arc.
        const wxString l_sClass = l_pcArc->m_pcEdge ? l_pcArc->m_pcEdge->GetClassName() : wxString(KR_DS_EDGE);
        if (l_sClass == KR_DS_EDGE) {
          m_lArcs.push_back(l_fArc(l_sPlace, l_sTransition, l_sMultiplicity));
        } else if (l_sClass == wxT("Read Edge")) {
          // Appended, not assigned: a transition with two read arcs needs both conditions to hold.
          l_fGuard(l_sTransition)->m_sGuard += wxT("&(tk(") + l_sPlace + wxT(")>=") + l_sMultiplicity + wxT(")");
        } else if (l_sClass == wxT("Equal Edge")) {
          l_fGuard(l_sTransition)->m_sGuard += wxT("&(tk(") + l_sPlace + wxT(")==") + l_sMultiplicity + wxT(")");
        } else if (l_sClass == wxT("Inhibitor Edge")) {
          l_fGuard(l_sTransition);
          m_lInhibitorArcs.push_back(l_fArc(l_sPlace, l_sTransition, l_sMultiplicity));
        } else if (l_sClass == wxT("Reset Edge")) {
          // Keeps the first reason found. The walk goes on, and a later reset arc or failing rate
          // does not replace the message.
          if (l_sRefusal.IsEmpty())
            l_sRefusal = wxT("SMART has no reset arcs: the reset arc from place '") + l_sPlace + wxT("' to transition '") +
                         l_sTransition + wxT("' cannot be written");
        }
        // A modifier arc only changes the rate, which names its place itself.
      }
    }
  }
  for (const auto& l_rTransition : m_mTransitionIds) {
    ++m_nTransitionCount;
    auto* l_pcTransition = new KR_SMART_Transition;
    l_pcTransition->m_sName = checkname(m_mTransitionNamesById[l_rTransition.first]);
    // Only a stochastic net writes rates, and each must stand in SMART.
    if (m_bRates) {
      // A fresh error text per transition; a non-empty one is what marks the rate as
      // untranslatable.
      wxString l_sError;
      l_pcTransition->m_sFunction = Functiontransform(l_rTransition.second, &l_sError);
      if (!l_sError.IsEmpty() && l_sRefusal.IsEmpty())
        l_sRefusal = wxT("the rate '") + l_rTransition.second->m_sFunction + wxT("' of transition '") +
                     l_pcTransition->m_sName + wxT("' cannot be translated: ") + l_sError;
    }
    m_lTransitions.push_back(l_pcTransition);
  }
  // Needs the places already in the list, since it writes the net number into their records.
  LoadHierarchy_Net();
  if (!l_sRefusal.IsEmpty()) {
    Fail(l_sRefusal);
    return false;
  }
  return true;
}

// Records one parent link per coarse node that has a subnet and gives each matching place the
// number of the net it lies in. Without a graph the hierarchy stays empty and the places keep
// empty net numbers.
bool KR_ExportSMART::LoadHierarchy_Net() {
  DeleteAll(m_lHierarchy);
  if (!m_graph) return true;
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses()) {
    const wxString l_sClass = l_pcClass->GetName();
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_sClass == KR_DS_COARSE_PLACE || l_sClass == KR_DS_COARSE_TRANSITION) {
        if (!l_pcNode->GetCoarse()) continue;
        auto* l_pcRecord = new KR_SMART_Hierarchy;
        l_pcRecord->m_sNet = wxString::Format(wxT("%u"), l_pcNode->GetCoarse()->GetNetnumber());
        l_pcRecord->m_sParentNet = wxString::Format(wxT("%u"), l_pcNode->GetNetnumber());
        m_lHierarchy.push_back(l_pcRecord);
      } else if (l_sClass == KR_DS_DISCRETE_PLACE) {
        KR_DS_Attribute* l_pcId = l_pcNode->GetAttribute(wxT("ID"));
        long l_nId = 0;
        // The node is tied to its record by the numeric ID attribute, not by name, because the
        // printed name may differ from the node's own. A node without a readable number is passed
        // over.
        if (!l_pcId || !l_pcId->GetValueString().ToLong(&l_nId)) continue;
        for (KR_SMART_Place* l_pcPlace : m_lPlaces) {
          if (l_pcPlace->m_nId != l_nId) continue;
          l_pcPlace->m_sNetnumber = wxString::Format(wxT("%u"), l_pcNode->GetNetnumber());
          break;
        }
      }
    }
  }
  return true;
}

// Climbs from the net of the first place to a net that has no parent record. With the records 2
// under 1 and 3 under 2 and a start in net 3, the first walk reaches 2, the second 1, and the
// third moves nothing and ends the loop. Without places the result is empty.
wxString KR_ExportSMART::GetRootofHierarchy() {
  wxString l_sNet = m_lPlaces.empty() ? wxString() : m_lPlaces.front()->m_sNetnumber;
  // Up one level per walk; a bounded number of walks, so that a cycle cannot hang.
  for (size_t l_nWalk = 0; l_nWalk <= m_lHierarchy.size(); ++l_nWalk) {
    bool l_bMoved = false;
    for (KR_SMART_Hierarchy* l_pcRecord : m_lHierarchy) {
      if (l_pcRecord->m_sNet != l_sNet) continue;
      l_sNet = l_pcRecord->m_sParentNet;
      l_bMoved = true;
    }
    if (!l_bMoved) break;
  }
  return l_sNet;
}

// Lists the direct subnets first and then, if recursive, the descendants of each. With 2 and 3
// under 1 and 4 under 2, net 1 gives 2, 3, 4. A net reached through two records appears twice,
// which is why AutoPartition removes repeats.
wxArrayString KR_ExportSMART::GetChildofNet(const wxString& p_sNet, bool p_bRecursive) {
  wxArrayString l_asChildren;
  for (KR_SMART_Hierarchy* l_pcRecord : m_lHierarchy)
    if (l_pcRecord->m_sParentNet == p_sNet) l_asChildren.Add(l_pcRecord->m_sNet);
  if (!p_bRecursive) return l_asChildren;
  wxArrayString l_asAll = l_asChildren;
  // The comparison keeps a net recorded as its own child from being entered again.
  for (const wxString& l_sChild : l_asChildren)
    if (l_sChild != p_sNet) WX_APPEND_ARRAY(l_asAll, GetChildofNet(l_sChild, true));
  return l_asAll;
}

void KR_ExportSMART::WriteSection(const wxString& p_sOpen, const wxArrayString& p_asItems, const wxString& p_sSeparator,
                                  const wxString& p_sClose) {
  // Leaving out the whole line avoids an empty statement such as "inhibitor( );" for a net without
  // inhibitor arcs.
  if (p_asItems.IsEmpty()) return;
  wxString l_sLine = p_sOpen + wxT(" ") + p_asItems[0];
  for (size_t i = 1; i < p_asItems.size(); ++i) l_sLine += p_sSeparator + p_asItems[i];
  m_file.Write(l_sLine + p_sClose);
}

namespace {

// Gives source, target and weight, for example "A:t1:2" for a consuming arc and "t1:B:1" for a
// producing one.
wxArrayString ArcItems(const std::list<KR_SMART_Arc*>& p_rArcs) {
  wxArrayString l_asItems;
  for (KR_SMART_Arc* l_pcArc : p_rArcs)
    l_asItems.Add(l_pcArc->m_sSource + wxT(":") + l_pcArc->m_sTarget + wxT(":") + l_pcArc->m_sMultiplicity);
  return l_asItems;
}

}  // namespace

bool KR_ExportSMART::WritePlaces() {
  wxArrayString l_asItems;
  for (KR_SMART_Place* l_pcPlace : m_lPlaces) l_asItems.Add(l_pcPlace->m_sName);
  WriteSection(wxT("  place  "), l_asItems, wxT(" ,"), wxT(";\n"));
  return true;
}

// A place marked 3 is written as "A:3" without the parameter, as "A:n*3" in multiply mode and as
// "A:n" otherwise.
bool KR_ExportSMART::WriteInit() {
  const bool l_bParameter = m_pcConfiguration->IsEnabled(wxT("init_option"));
  const bool l_bMultiply = m_pcConfiguration->GetValue(wxT("init_option")) == wxT("multiply");
  wxArrayString l_asItems;
  for (KR_SMART_Place* l_pcPlace : m_lPlaces) {
    // Unmarked places are left out, so a parameter n never puts tokens on them; a net without
    // tokens gets no init line.
    if (l_pcPlace->m_sMarking == wxT("0")) continue;
    const wxString l_sValue =
        !l_bParameter ? l_pcPlace->m_sMarking : l_bMultiply ? wxT("n*") + l_pcPlace->m_sMarking : wxString(wxT("n"));
    l_asItems.Add(checkname(l_pcPlace->m_sName) + wxT(":") + l_sValue);
  }
  WriteSection(wxT("  init("), l_asItems, wxT(", "), wxT(");\n"));
  return true;
}

bool KR_ExportSMART::WriteTransitions() {
  wxArrayString l_asItems;
  for (KR_SMART_Transition* l_pcTransition : m_lTransitions) l_asItems.Add(l_pcTransition->m_sName);
  WriteSection(wxT("  trans "), l_asItems, wxT(" ,"), wxT(";\n"));
  return true;
}

bool KR_ExportSMART::WriteArcs() {
  WriteSection(wxT("  arcs("), ArcItems(m_lArcs), wxT(", "), wxT(");\n"));
  return true;
}

bool KR_ExportSMART::WriteGuards() {
  wxArrayString l_asItems;
  for (KR_SMART_Guard* l_pcGuard : m_lGuards) l_asItems.Add(l_pcGuard->m_sTransition + wxT(":") + l_pcGuard->m_sGuard);
  WriteSection(wxT("  guard("), l_asItems, wxT(", "), wxT(");\n"));
  return true;
}

bool KR_ExportSMART::WriteInhibitor() {
  WriteSection(wxT("  inhibitor("), ArcItems(m_lInhibitorArcs), wxT(", "), wxT(");\n"));
  return true;
}

// Depends on Preprocessing having translated the rates, which it does only with m_bRates set;
// otherwise the function is empty and an item would read "t1:expo()".
bool KR_ExportSMART::WriteFiring() {
  wxArrayString l_asItems;
  for (KR_SMART_Transition* l_pcTransition : m_lTransitions)
    l_asItems.Add(l_pcTransition->m_sName + wxT(":expo(") + l_pcTransition->m_sFunction + wxT(")"));
  WriteSection(wxT("  firing ("), l_asItems, wxT(" ,"), wxT(");\n"));
  return true;
}

// The option values become the arguments in lower case, so "TRUE" is written as
// "num_states(true)".
bool KR_ExportSMART::WriteIn() {
  m_file.Write(wxT("\n"));
  if (m_pcConfiguration->IsEnabled(wxT("num_states")))
    m_file.Write(wxT("  bigint numstates := num_states(") + m_pcConfiguration->GetValue(wxT("num_states")).Lower() + wxT(");\n"));
  if (m_pcConfiguration->IsEnabled(wxT("num_arcs")))
    m_file.Write(wxT("  bigint numarcs   := num_arcs(") + m_pcConfiguration->GetValue(wxT("num_arcs")).Lower() + wxT(");\n"));
  // Nothing is added here, so each statement has to bring its own indentation and line end.
  for (const wxString& l_sStatement : m_asInnerStatements) m_file.Write(l_sStatement);
  return true;
}
