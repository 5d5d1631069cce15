/*
 * Turns a coloured Petri net into the ANDL text of its unfolded net. DoWrite fixes the net model,
 * runs the unfolding, then writes the keyword line, constants, places and transitions in that
 * order. The net model decides which maps of the unfolded net are read and whether constants and
 * rates appear. The class writers go down to one entry per instance, and WriteArcs turns arcs into
 * condition and update terms. Names go through Printed, whose two tables serve one export, so an
 * arc names a place just as the places section did.
 */
#include "export/coloured/KR_ExportColPN2ANDL.h"

#include "export/coloured/KR_ColouredValuesLeftOut.h"
#include "export/coloured/KR_ExportANDL.h"
#include "export/coloured/KR_UnfoldedMarkings.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

namespace {

const wxChar* const kColonLine = wxT("\n        : ");

void AddTerm(wxString& p_rsText, const wxString& p_sTerm) {
  if (!p_rsText.IsEmpty()) p_rsText << wxT(" & ");
  p_rsText << p_sTerm;
}

}  // namespace

// A class added here also needs its branches in DoWrite, HasRates, WritePlaces and
// WriteTransitions: without them it is written under the keyword "pn", with its discrete places
// and stochastic transitions and without constants or rates.
KR_ExportColPN2ANDL::KR_ExportColPN2ANDL()
    : KR_ExportPT({KR_DS_COLPN_CLASS, KR_DS_COLEPN_CLASS, KR_DS_COLSPN_CLASS, KR_DS_COLCPN_CLASS, KR_DS_COLHPN_CLASS}) {}

// Gates both the constants section and the rate field of the transitions. It reads m_nNetModel, so
// DoWrite must have set that first.
bool KR_ExportColPN2ANDL::HasRates() const {
  return m_nNetModel == zelkmc::andl::COLSPN || m_nNetModel == zelkmc::andl::COLCPN ||
         m_nNetModel == zelkmc::andl::COLHPN;
}

// Looks the name up first, so only its first use can pick a suffix or log a warning. Without the
// lookup a name would collide with its own entry in m_sTaken and get a new suffix at every use.
wxString KR_ExportColPN2ANDL::Printed(const wxString& p_sName) {
  auto l_it = m_mPrinted.find(p_sName);
  if (l_it != m_mPrinted.end()) return l_it->second;
  wxString l_sPrinted = NormalizeString(p_sName);
  if (m_sTaken.count(l_sPrinted)) {
    wxString l_sUnique;
    // The empty l_sUnique forces the first round. With "p" and "p_1" already taken, round 1 gives
    // "p_1", which is taken, and round 2 gives "p_2", which ends the loop.
    for (unsigned l_n = 1; l_sUnique.IsEmpty() || m_sTaken.count(l_sUnique); ++l_n)
      l_sUnique = l_sPrinted + wxString::Format(wxT("_%u"), l_n);
    KR_LOGWARNING_(wxT("name ") + p_sName + wxT(" is written as ") + l_sUnique + wxT(", as another node is written as ") +
                   l_sPrinted);
    l_sPrinted = l_sUnique;
  } else if (l_sPrinted != p_sName) {
    KR_LOGWARNING_(wxString::Format(wxT("name %s was changed to %s"), p_sName, l_sPrinted));
  }
  m_sTaken.insert(l_sPrinted);
  m_mPrinted[p_sName] = l_sPrinted;
  return l_sPrinted;
}

bool KR_ExportColPN2ANDL::DoWrite() {
  m_sNetClassName = m_graph->GetNetclass()->GetName();
  m_nNetModel = KR_DS_NetclassNetModel(m_sNetClassName);
  // Names left from an earlier export by the same object would make this one add suffixes to names
  // that are free.
  m_mPrinted.clear();
  m_sTaken.clear();
  auto l_pcUnfolding = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcUnfolding->SetGraph(m_graph);
  // Comes before the first write to m_file. The unfolding object has to outlive the place and
  // transition writers, which read the net obtained from it.
  if (!l_pcUnfolding->UnfoldingFor(*this, wxT("The net was not unfolded; nothing is exported."))) return false;
  wxString l_sKeyword = wxT("pn");
  if (m_nNetModel == zelkmc::andl::COLXPN) {
    l_sKeyword = wxT("xpn");
  } else if (m_nNetModel == zelkmc::andl::COLSPN) {
    auto l_fHas = [this](const wxString& p_sClass) {
      KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(p_sClass);
      return l_pcClass && !l_pcClass->GetElements()->empty();
    };
    l_sKeyword = wxT("spn");
    // The later test wins: immediate transitions alone give "gspn", but a deterministic or
    // scheduled one gives "xspn" with or without them. The coloured graph is asked here, not the
    // unfolded instances.
    if (l_fHas(KR_DS_IMMEDIATE_TRANS)) l_sKeyword = wxT("gspn");
    if (l_fHas(KR_DS_DETERMINISTIC_TRANS) || l_fHas(KR_DS_SCHEDULED_TRANS)) l_sKeyword = wxT("xspn");
  } else if (m_nNetModel == zelkmc::andl::COLCPN) {
    l_sKeyword = wxT("cpn");
  } else if (m_nNetModel == zelkmc::andl::COLHPN) {
    l_sKeyword = wxT("hpn");
  }
  m_file.Write(l_sKeyword + wxT(" [") + GetNetName(m_fileName) + wxT("]\n{\n"));
  if (HasRates()) WriteParameters();
  WritePlaces(l_pcUnfolding->GetUnfolded());
  WriteTransitions(l_pcUnfolding->GetUnfolded());
  m_file.Write(wxT("}\n"));
  if (!IsError()) KR_ColouredValuesLeftOut::WarnOtherSets(m_graph, wxT("The ANDL text"));
  return !IsError();
}

bool KR_ExportColPN2ANDL::WriteParameters() {
  m_file.Write(wxT("constants:\n"));
  // Every parameter set, the one chosen in the export dialog first, as the library's texts write
  // them, so that Import ANDL keeps each set and puts the chosen one in force.
  KR_ColoredNetBuilder l_cBuilder;
  // The library's net supplies only set names and values; the parameters themselves are walked on
  // the graph below. If the build gives no net or no constants, l_mValues stays empty and each
  // parameter falls back to its own table.
  l_cBuilder(m_graph);
  std::map<wxString, std::vector<std::string>> l_mValues;
  if (l_cBuilder.m_pcNet && l_cBuilder.m_pcNet->constants_) {
    zelkmc::andl::Net& l_rNet = *l_cBuilder.m_pcNet;
    // Has to come before the loops below, since they copy values and set names in the order they
    // find.
    KR_ChosenSetFirst(m_graph, l_rNet, GetExtension().Upper());
    for (const auto& l_pcConstant : *l_rNet.constants_)
      if (l_pcConstant && l_pcConstant->group_ == "param")
        l_mValues.emplace(wxString::FromUTF8(l_pcConstant->name_), l_pcConstant->values_);
    // A single set needs no list. Two sets named A and B give "valuesets[A:B]", and the value
    // lists of the parameters match it by position.
    if (l_rNet.valuesets_ && l_rNet.valuesets_->size() > 1 && !l_mValues.empty()) {
      wxString l_sSets;
      for (const std::string& l_sSet : *l_rNet.valuesets_)
        l_sSets << (l_sSets.IsEmpty() ? wxT("") : wxT(":")) << wxString::FromUTF8(l_sSet);
      m_file.Write(wxT("    valuesets[") + l_sSets + wxT("]\n"));
    }
  }
  if (KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(KR_DS_PARAM))
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
      const wxString l_sName = l_pcName ? l_pcName->GetValueString() : wxString();
      wxString l_sValue;
      auto l_itValues = l_mValues.find(l_sName);
      // A parameter with the values 0.1 and 0.5 in two sets is written "[0.1:0.5]". With a single
      // value, or none found under its name, the active row's cell in column 1 is used, or the
      // first row's if that one is empty.
      if (l_itValues != l_mValues.end() && l_itValues->second.size() > 1) {
        for (const std::string& l_sSetValue : l_itValues->second)
          l_sValue << (l_sValue.IsEmpty() ? wxT("[") : wxT(":")) << wxString::FromUTF8(l_sSetValue);
        l_sValue << wxT("]");
      } else if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")))) {
        l_sValue = l_pcTable->GetActiveCellValue(1);
        if (l_sValue.IsEmpty() && l_pcTable->GetRowCount()) l_sValue = l_pcTable->GetCell(0, 1);
      }
      m_file.Write(wxT("    double ") + Printed(l_sName) + wxT(" = ") + l_sValue + wxT(";\n"));
    }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2ANDL::WritePlaces(const KR_DS_UnfoldedNet& p_rcNet) {
  m_file.Write(wxT("places:\n"));
  const KR_CPN_UnfoldedPlaces& l_mDiscrete = p_rcNet.UnfoldedDiscPlaces();
  const KR_CPN_UnfoldedPlaces& l_mContinuous = p_rcNet.UnfoldedContPlaces();
  // Only a hybrid net gets headings, as only there discrete and continuous places stand side by
  // side; an empty map gets none.
  if (m_nNetModel == zelkmc::andl::COLCPN) {
    if (!l_mContinuous.empty()) WritePlaceClass(l_mContinuous);
  } else if (m_nNetModel == zelkmc::andl::COLHPN) {
    if (!l_mDiscrete.empty()) {
      m_file.Write(wxT("  discrete:\n"));
      WritePlaceClass(l_mDiscrete);
    }
    if (!l_mContinuous.empty()) {
      m_file.Write(wxT("  continuous:\n"));
      WritePlaceClass(l_mContinuous);
    }
  } else if (!l_mDiscrete.empty()) {
    WritePlaceClass(l_mDiscrete);
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2ANDL::WriteTransitions(const KR_DS_UnfoldedNet& p_rcNet) {
  m_file.Write(wxT("transitions:\n"));
  struct Block {
    const wxChar* m_pchHeading;
    const KR_CPN_UnfoldedTransitions* m_pmTransitions;
  };
  std::vector<Block> l_vBlocks;
  auto l_fAdd = [&l_vBlocks](const wxChar* p_pchHeading, const KR_CPN_UnfoldedTransitions& p_mTransitions) {
    l_vBlocks.push_back({p_pchHeading, &p_mTransitions});
  };
  if (m_nNetModel == zelkmc::andl::COLSPN) {
    l_fAdd(wxT("  stochastic:\n"), p_rcNet.UnfoldedStochTransitions());
    l_fAdd(wxT("  immediate:\n"), p_rcNet.UnfoldedImmTransitions());
    l_fAdd(wxT("  deterministic:\n"), p_rcNet.UnfoldedDetTransitions());
    l_fAdd(wxT("  scheduled:\n"), p_rcNet.UnfoldedSchedTransitions());
  } else if (m_nNetModel == zelkmc::andl::COLCPN) {
    l_fAdd(wxT("  continuous:\n"), p_rcNet.UnfoldedContTransitions());
  } else if (m_nNetModel == zelkmc::andl::COLHPN) {
    l_fAdd(wxT("  stochastic:\n"), p_rcNet.UnfoldedStochTransitions());
    l_fAdd(wxT("  continuous:\n"), p_rcNet.UnfoldedContTransitions());
    l_fAdd(wxT("  immediate:\n"), p_rcNet.UnfoldedImmTransitions());
    l_fAdd(wxT("  deterministic:\n"), p_rcNet.UnfoldedDetTransitions());
    l_fAdd(wxT("  scheduled:\n"), p_rcNet.UnfoldedSchedTransitions());
  } else {
    // The remaining nets have their transitions in the stochastic map, written without a heading;
    // l_vBlocks stays empty and the loop below does nothing.
    WriteTransitionClass(p_rcNet.UnfoldedStochTransitions());
  }
  for (const Block& l_rBlock : l_vBlocks) {
    if (l_rBlock.m_pmTransitions->empty()) continue;
    m_file.Write(l_rBlock.m_pchHeading);
    WriteTransitionClass(*l_rBlock.m_pmTransitions);
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2ANDL::WritePlaceClass(const KR_CPN_UnfoldedPlaces& p_mPlaces) {
  KR_ForEachPlaceInstance(m_graph, p_mPlaces, [this](const KR_PlaceInstanceMarking& p_rPlace) {
    const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = p_rPlace.m_rInfo;
    wxString l_sLine =
        wxT("    ") + Printed(KR_DS_UnfoldedNet::UnfoldedPlaceName(p_rPlace.m_rsPlace, p_rPlace.m_rsColour));
    if (l_rcInfo.m_bFixed) l_sLine << wxT("{fix}");
    if (l_rcInfo.m_sNodeType == KR_DS_DISCRETE_PLACE)
      l_sLine << wxT(" = ") << KR_DS_ColUnfoldFile::IntText(p_rPlace.m_nMarking);
    else if (l_rcInfo.m_sNodeType == KR_DS_CONTINUOUS_PLACE)
      l_sLine << wxT(" = ") << KR_DS_ColUnfoldFile::RealText(p_rPlace.m_dMarking);
    m_file.Write(l_sLine + wxT(";\n"));
  });
  return true;
}

bool KR_ExportColPN2ANDL::WriteTransitionClass(const KR_CPN_UnfoldedTransitions& p_mTransitions) {
  bool l_bSetKnown = false;
  unsigned l_nSet = 0;
  for (const auto& l_rTransition : p_mTransitions)
    for (const auto& l_rInstance : l_rTransition.second) {
      const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rInstance.second;
      // The active set is asked for once per call, with the class of the first instance, as each
      // caller passes the map of one transition kind. That kind also decides which table is asked:
      // delays, periods or functions.
      if (!l_bSetKnown) {
        const wxString& l_sClass = l_rcInfo.m_sNodeType;
        const wxChar* l_pchTable = l_sClass == KR_DS_DETERMINISTIC_TRANS ? wxT("DelayList")
                                   : l_sClass == KR_DS_SCHEDULED_TRANS   ? wxT("PeriodicList")
                                                                         : wxT("FunctionList");
        l_nSet = KR_ActiveSet(m_graph, l_sClass, l_pchTable);
        l_bSetKnown = true;
      }
      wxString l_sEntry =
          wxT("    ") + Printed(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rTransition.first, l_rInstance.first));
      if (l_rcInfo.m_bReversible) l_sEntry << wxT("{rev}");
      wxString l_sRate;
      if (HasRates()) l_sRate << kColonLine << KR_AtSet<wxString>(l_rcInfo.m_vsRateFunctions, l_nSet, wxString());
      wxString l_sConditions, l_sUpdates;
      // Output arcs must go first, because a reset arc looks for the production term already in
      // the updates. For a place reset and filled with 2, inputs first would give "[p = 0] & [p +
      // 2]" instead of "[p = 2]".
      WriteArcs(l_rcInfo.m_vOutputArcs, l_sConditions, l_sUpdates, false);
      WriteArcs(l_rcInfo.m_vInputArcs, l_sConditions, l_sUpdates, true);
      // Empty conditions or updates still leave their colon, so the fields can be told apart by
      // position.
      l_sEntry << kColonLine << l_sConditions << kColonLine << l_sUpdates << l_sRate << wxT(";\n");
      m_file.Write(l_sEntry);
    }
  return true;
}

bool KR_ExportColPN2ANDL::WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs,
                                    wxString& p_rsConditions, wxString& p_rsUpdates, bool p_bInput) {
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
    const wxString l_sPlace = Printed(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rcArc.m_sColPlaceName, l_rcArc.m_sColor));
    wxString l_sWeight = l_rcArc.m_sMultiplicity;
    // A multiplicity given as text wins; otherwise the kind of place at the arc's end decides
    // between the integer and the real number.
    if (l_sWeight.IsEmpty())
      l_sWeight = l_rcArc.m_sDiscContType == KR_DS_DISCRETE_PLACE ? KR_DS_ColUnfoldFile::IntText(l_rcArc.m_nMultiplicity)
                                                                  : KR_DS_ColUnfoldFile::RealText(l_rcArc.m_dMultiplicity);
    if (!p_bInput) {
      AddTerm(p_rsUpdates, wxT("[") + l_sPlace + wxT(" + ") + l_sWeight + wxT("]"));
    } else if (l_rcArc.m_sArcType == KR_DS_EDGE) {
      AddTerm(p_rsUpdates, wxT("[") + l_sPlace + wxT(" - ") + l_sWeight + wxT("]"));
    } else if (l_rcArc.m_sArcType == KR_DS_RESET_EDGE) {
      // Only a production term of this very place: "[" before its name, " + " after it.
      if (!p_rsUpdates.Replace(wxT("[") + l_sPlace + wxT(" + "), wxT("[") + l_sPlace + wxT(" = ")))
        AddTerm(p_rsUpdates, wxT("[") + l_sPlace + wxT(" = 0]"));
    } else if (l_rcArc.m_sArcType == KR_DS_READ_EDGE) {
      AddTerm(p_rsConditions, wxT("[") + l_sPlace + wxT(" >= ") + l_sWeight + wxT("]"));
    } else if (l_rcArc.m_sArcType == KR_DS_INHIBITOR_EDGE) {
      AddTerm(p_rsConditions, wxT("[") + l_sPlace + wxT(" < ") + l_sWeight + wxT("]"));
    } else if (l_rcArc.m_sArcType == KR_DS_EQUAL_EDGE) {
      AddTerm(p_rsConditions, wxT("[") + l_sPlace + wxT(" = ") + l_sWeight + wxT("]"));
    } else if (l_rcArc.m_sArcType == KR_DS_MODIFIER_EDGE) {
      AddTerm(p_rsConditions, wxT("[") + l_sPlace + wxT("]"));
    }
  }
  return true;
}
