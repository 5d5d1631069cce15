/*
 * Writes a net as APNN text between \beginnet and \endnet, section after section, each closed by
 * an empty line. The plain exporter prints the records its base class holds and numbers places and
 * transitions by their ids. The coloured exporter unfolds the net first and copies the result into
 * parallel lists, where an entry's index is its number in the text, so arcs find their ends by
 * position. It has to know the net model before it unfolds, since the model decides which marking
 * is read and whether rates are written. Values without a whole-number form are rounded up or
 * refused, and parts without any form are named in warnings.
 */
#include "export/pt/KR_ExportAPNN.h"

#include "leftout/KR_ArcsLeftOut.h"
#include "leftout/KR_MadeDiscrete.h"
#include "export/pt/KR_TimingLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "zelk/andl/Net.h"

#include <algorithm>

// Both exporters use this mapping for arcs into a transition; arcs out of one are printed as
// "ordinary" without asking. An edge class that gets a type of its own needs a line here, or its
// arcs are written as ordinary ones.
wxString KR_APNNArcType(const wxString& p_sEdgeclass) {
  if (p_sEdgeclass == KR_DS_READ_EDGE) return wxT("readarc");
  if (p_sEdgeclass == KR_DS_INHIBITOR_EDGE) return wxT("inhibitor");
  if (p_sEdgeclass == KR_DS_RESET_EDGE) return wxT("resetarc");
  if (p_sEdgeclass == KR_DS_EQUAL_EDGE) return wxT("equalarc");
  if (p_sEdgeclass == KR_DS_MODIFIER_EDGE) return wxT("modifierarc");
  return wxT("ordinary");
}

wxString KR_APNNFunctionPart(const wxString& p_sFunction) {
  if (p_sFunction.IsEmpty()) return wxString();
  wxString l_sFunction = p_sFunction;
  // Blanks inside the text go as well as those at its ends: "k1 * A" is returned as "
  // \function{k1*A}". The leading blank of the result separates it from the closing brace of the
  // name.
  for (const wxChar* l_pchBlank : {wxT(" "), wxT("\t"), wxT("\r"), wxT("\n")}) l_sFunction.Replace(l_pchBlank, wxT(""));
  return wxT(" \\function{") + l_sFunction + wxT("}");
}

namespace {

wxString Header(const wxString& p_sName) { return wxT("\\beginnet{") + p_sName + wxT("}\n\n"); }
const wxChar* const kTrailer = wxT("\n\\endnet\n");

// Both exporters print parameters through this function, so the type is "double" for each of them,
// whatever the value.
wxString ParameterLine(const wxString& p_sName, double p_dValue) {
  return wxT("\\const{\\type{double}\\name{") + p_sName + wxT("}\\value{") + KR_DS_ColUnfoldFile::RealText(p_dValue) +
         wxT("}}\n");
}

// Import APNN reads a file back as a time net when every function is an interval of two bounds
// between one comma, without brackets; the function is written without blanks. A bound that
// breaks that form makes the whole file a stochastic net's, which has no timing at all.
bool BoundReadsBack(const wxString& p_sBound) {
  // Blanks at the ends do no harm because KR_APNNFunctionPart removes them, but one inside would
  // vanish too and join two pieces into a different bound. So " 3 " passes, while "1 2" and
  // "f(1,2)" do not. An empty bound passes.
  wxString l_sBound = p_sBound;
  l_sBound.Trim(true).Trim(false);
  return l_sBound.find_first_of(wxT(" \t\r\n,()[]{}")) == wxString::npos;
}

// The name as an identifier, the change logged as "<kind> name <old> was changed to <new>".
wxString Identifier(const wxString& p_sName, const wxString& p_sKind) {
  const wxString l_sWritten = KR_ExportPT::NormalizeString(p_sName);
  // Names that are identifiers already stay out of the log, so a warning appears just for those
  // that look different in the file.
  if (l_sWritten != p_sName)
    KR_LOGWARNING_(KR_AT(wxString::Format(wxT("%s name %s was changed to %s"), p_sKind, p_sName, l_sWritten)));
  return l_sWritten;
}

}  // namespace

KR_ExportAPNN::KR_ExportAPNN()
    : KR_ExportPT({KR_DS_PN_CLASS, KR_DS_EXTPN_CLASS, KR_DS_TIMEPN_CLASS, KR_DS_SPN_CLASS}) {}

bool KR_ExportAPNN::DoWrite() {
  // The order of the calls is the order of the sections in the file. The trailer is written even
  // when an error was set on the way; the return value alone tells the caller of it.
  m_file.Write(Header(GetNetName(m_fileName)));
  WriteConstants();
  WriteParameters();
  WritePlaces();
  WriteTransitions();
  WriteArcs();
  m_file.Write(kTrailer);
  WarnPartsLeftOut();
  return !IsError();
}

void KR_ExportAPNN::WarnPartsLeftOut() const {
  KR_ArcsLeftOut l_cLeftOut;
  // The limit is set before anything is added, so that a large net gives a warning of bounded
  // length.
  l_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  l_cLeftOut.AddLookupTables(m_graph);
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      // A node without a "Fixed" attribute, or with one that is not a Boolean, gives null here and
      // is skipped. That is why the loop can run over all node classes instead of picking out the
      // places.
      auto* l_pcFixed = dynamic_cast<KR_DS_BoolAttribute*>(l_pcNode->GetAttribute(wxT("Fixed")));
      if (l_pcFixed && l_pcFixed->GetValue())
        l_cLeftOut.Add(KR_ArcsLeftOut::Element(l_pcNode) + wxT(", its \"Fixed\" on left out"));
    }
  if (!l_cLeftOut.IsEmpty()) KR_LOGWARNING_(l_cLeftOut.Text(wxT("APNN has no form for these parts")));
}

bool KR_ExportAPNN::WriteConstants() {
  for (const auto& l_rEntry : m_mConstantNames) {
    const KR_Constant& l_rConstant = *l_rEntry.second;
    // The type "int" is spelled "integer" in the text; any other type name goes out as it stands.
    const wxString l_sType = l_rConstant.m_sType == wxT("int") ? wxString(wxT("integer")) : l_rConstant.m_sType;
    m_file.Write(wxT("\\const{\\type{") + l_sType + wxT("}\\name{") + l_rConstant.m_sName + wxT("}\\value{") +
                 l_rConstant.m_sValue + wxT("}}\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportAPNN::WriteParameters() {
  for (const auto& l_rEntry : m_mParameterNames) m_file.Write(ParameterLine(l_rEntry.first, l_rEntry.second->m_dValue));
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportAPNN::WritePlaces() {
  for (const auto& l_rEntry : m_mPlaceIds) {
    const KR_Place& l_rPlace = *l_rEntry.second;
    const wxString l_sName = Identifier(l_rPlace.m_sName, wxT("place"));
    // A marking given as text, for instance the name of a constant, takes precedence over the
    // number. The number is printed when that text is empty.
    const wxString l_sInit = l_rPlace.m_sMarking.IsEmpty() ? wxString::Format(wxT("%u"), l_rPlace.m_nMarking)
                                                           : l_rPlace.m_sMarking;
    // The number after "P_" is the place's id, not its position. WriteArcs names places by the
    // same ids, so the two have to stay in step.
    m_file.Write(wxString::Format(wxT("\\place{P_%ld}{\\name{%s}\\init{%s}}\n"), l_rPlace.m_nId, l_sName, l_sInit));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportAPNN::WriteTransitions() {
  for (const auto& l_rEntry : m_mTransitionIds) {
    const KR_Transition& l_rTransition = *l_rEntry.second;
    const wxString l_sName = Identifier(l_rTransition.m_sName, wxT("tr"));
    m_file.Write(wxString::Format(wxT("\\transition{T_%ld}{\\name{"), l_rTransition.m_nId) + l_sName + wxT("}") +
                 KR_APNNFunctionPart(l_rTransition.m_sFunction) + wxT("}\n"));
  }
  m_file.Write(wxT("\n"));
  // The timing warning belongs here because a transition's interval is written as its function, in
  // the lines just above.
  WarnTimingLeftOut();
  return true;
}

void KR_ExportAPNN::WarnTimingLeftOut() const {
  // A time net's interval is written as its transition's function; its duration has no place.
  const std::vector<KR_TransitionTiming> l_vTimings = KR_TransitionTimings(m_graph);
  // One bad bound decides for the whole net: with the intervals 1 to 2 and f(1,2) to 5 the flag is
  // false, and all intervals count as left out, not just the second. For a net without timings the
  // list is empty and the flag is true.
  const bool l_bIntervalsBack = std::all_of(l_vTimings.begin(), l_vTimings.end(), [](const KR_TransitionTiming& p_rTiming) {
    return BoundReadsBack(p_rTiming.m_sEft) && BoundReadsBack(p_rTiming.m_sLft);
  });
  KR_WarnTimingLeftOut(l_bIntervalsBack ? wxT("APNN has no durations")
                                        : wxT("APNN has no durations, and its functions read back as intervals only when "
                                              "each is two bounds without blanks, commas or brackets"),
                       KR_TimingsLeftOut(l_vTimings, l_bIntervalsBack, l_bIntervalsBack));
}

bool KR_ExportAPNN::WriteArcs() {
  // The counter runs on across transitions and is never reset, which keeps arc names unique in the
  // file. A first transition with two arcs in and one out uses A_0 to A_2, and the next one starts
  // at A_3.
  uint32_t l_nArc = 0;
  for (const auto& l_rEntry : m_mTransitionIds) {
    const long l_nTransition = l_rEntry.first;
    for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionInArcs, l_nTransition)) {
      // A record may come without an edge or its class. The empty name then leads KR_APNNArcType
      // to "ordinary".
      const wxString l_sClass = l_pcArc->m_pcEdge && l_pcArc->m_pcEdge->GetEdgeclass()
                                    ? l_pcArc->m_pcEdge->GetEdgeclass()->GetName()
                                    : wxString();
      // The record's m_nId is the id of the place at the other end, not of the arc; the arc is
      // named by the counter.
      m_file.Write(wxString::Format(wxT("\\arc{A_%u}{\\from{P_%ld} \\to{T_%ld} \\weight{%u} \\type{%s}}\n"), l_nArc++,
                                    l_pcArc->m_nId, l_nTransition, l_pcArc->m_nMultiplicity, KR_APNNArcType(l_sClass)));
    }
    for (const KR_DiscrArc* l_pcArc : ArcsOf(m_mTransitionOutArcs, l_nTransition))
      m_file.Write(wxString::Format(wxT("\\arc{A_%u}{\\from{T_%ld} \\to{P_%ld} \\weight{%u} \\type{ordinary}}\n"),
                                    l_nArc++, l_nTransition, l_pcArc->m_nId, l_pcArc->m_nMultiplicity));
  }
  m_file.Write(wxT("\n"));
  return true;
}

KR_ExportColPN2APNN::KR_ExportColPN2APNN()
    : KR_ExportPT({KR_DS_COLPN_CLASS, KR_DS_COLEPN_CLASS, KR_DS_COLSPN_CLASS, KR_DS_COLCPN_CLASS, KR_DS_COLHPN_CLASS}) {}

// Decides both whether WriteParameters is called and whether functions are read and written. It is
// meaningful only after DoWrite has set the net model; at the initial -1 it is false.
bool KR_ExportColPN2APNN::HasRates() const {
  return m_nNetModel == zelkmc::andl::COLSPN || m_nNetModel == zelkmc::andl::COLCPN ||
         m_nNetModel == zelkmc::andl::COLHPN;
}

bool KR_ExportColPN2APNN::DoWrite() {
  m_sNetClassName = m_graph->GetNetclass()->GetName();
  // The model must be set before Initialize, which chooses the marking vector and the rate
  // functions by it.
  m_nNetModel = KR_DS_NetclassNetModel(m_sNetClassName);
  if (!Initialize()) {
    SetLastError(wxT("The net was not unfolded; nothing is exported."));
    return false;
  }
  // Without this, a second export with the same object would report the elements of the first one
  // again.
  m_cMadeDiscrete.Clear();
  // An unfolded net names thousands of instances: the warning names the first and counts the rest.
  m_cMadeDiscrete.KeepFirst(KR_ArcsLeftOut::SHOWN);
  m_file.Write(Header(GetNetName(m_fileName)));
  if (HasRates()) WriteParameters();
  WritePlaces();
  WriteTransitions();
  WriteArcs();
  m_file.Write(kTrailer);
  // A refused value sets the error while the sections are being written, and writing goes on to
  // the trailer. The check comes before the warnings, so a failed export reports its error without
  // also listing what was rounded.
  if (IsError()) return false;
  if (!m_cMadeDiscrete.IsEmpty()) KR_LOGWARNING_(m_cMadeDiscrete.Text(wxT("APNN")));
  KR_WarnInstancesLeftOut(m_vIsolated);
  return true;
}

bool KR_ExportColPN2APNN::IsContinuous(const wxString& p_sClass) const {
  // A class name the graph does not know counts as not continuous.
  KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(p_sClass);
  return l_pcClass && l_pcClass->IsContinuous();
}

wxString KR_ExportColPN2APNN::WholeNumber(size_t p_nKey, const wxString& p_sElement, const wxString& p_sWhat,
                                          const wxString& p_sValue) {
  bool l_bKept = false;
  // A marking of "2.5" comes back as "3" and is noted with both values. If the value has no
  // whole-number form, the flag is set and the value is returned unchanged, so the caller can
  // finish its line.
  const wxString l_sRounded = KR_MadeDiscrete::RoundedUp(p_sValue, &l_bKept);
  if (l_bKept) {
    // Import APNN would read a discrete place or arc with a value no discrete net holds.
    if (!IsError()) SetLastError(KR_MadeDiscrete::Refusal(p_sWhat, p_sValue, wxString(), p_sElement, wxT("APNN")));
    return p_sValue;
  }
  if (KR_MadeDiscrete::ChangesValue(p_sValue, l_sRounded))
    m_cMadeDiscrete.NoteRounded(reinterpret_cast<const void*>(p_nKey), p_sElement, p_sWhat, p_sValue, wxString(),
                                l_sRounded);
  return l_sRounded;
}

bool KR_ExportColPN2APNN::Initialize() {
  // The unfolding object lives only as long as this call, and so does the net it hands out by
  // reference. Everything the writers need later is therefore copied into members.
  KR_DS_ColPN_Unfolding l_cUnfolding;
  l_cUnfolding.SetGraph(m_graph);
  if (!l_cUnfolding.UnfoldingFor(*this)) return false;
  const KR_DS_UnfoldedNet& l_rcNet = l_cUnfolding.GetUnfolded();
  m_vsPlaceNames = l_rcNet.m_msPlaceNames;
  m_vsTransitionNames = l_rcNet.m_msTransitionNames;
  m_vsTransitionKinds.assign(l_rcNet.m_msTransNodeTypes.begin(), l_rcNet.m_msTransNodeTypes.end());
  m_vsPlaceKinds.assign(l_rcNet.m_msPlaceNodeTypes.begin(), l_rcNet.m_msPlaceNodeTypes.end());
  // Both lists are emptied first, because just one of them is filled below. If the unfolded net
  // has no marking vector, both stay empty and WritePlaces prints 0 for each place.
  m_vnMarkings.clear();
  m_vdMarkings.clear();
  // Continuous and hybrid nets carry real markings, the other models whole ones. WritePlaces makes
  // the same distinction and must be changed together with this one.
  if (m_nNetModel == zelkmc::andl::COLCPN) {
    if (const std::vector<double>* l_pv = l_cUnfolding.GetUnfolded().GetCurCPNMarking()) m_vdMarkings = *l_pv;
  } else if (m_nNetModel == zelkmc::andl::COLHPN) {
    if (const std::vector<double>* l_pv = l_cUnfolding.GetUnfolded().GetCurHybPNMarking()) m_vdMarkings = *l_pv;
  } else if (const std::vector<long>* l_pv = l_cUnfolding.GetUnfolded().GetCurColStMarking()) {
    m_vnMarkings = *l_pv;
  }
  // For models without rates the list is left alone; WriteTransitions asks HasRates before it
  // looks into it.
  if (HasRates()) {
    m_vsRateFunctions.clear();
    if (const std::vector<wxString>* l_pv = l_cUnfolding.GetUnfolded().GetCurRateFunction()) m_vsRateFunctions = *l_pv;
  }
  m_vInputArcs = l_rcNet.m_vInputArcs;
  m_vOutputArcs = l_rcNet.m_vOutputArcs;
  m_vIsolated = KR_IsolatedMarkedInstances(m_graph, l_rcNet);
  return true;
}

bool KR_ExportColPN2APNN::WriteParameters() {
  // Parameters come from the graph itself, not from the unfolded net, because unfolding does not
  // go through them here. A net without the node class gets just the empty line.
  if (KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(KR_DS_PARAM))
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
      auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("ParameterList")));
      double l_dValue = 0;
      // The value is taken from column 1 of the active value set. ToCDouble expects a decimal
      // point whatever the locale. A node without a table is written with the value 0.
      if (l_pcTable) l_pcTable->GetActiveCellValue(1).ToCDouble(&l_dValue);
      m_file.Write(ParameterLine(Identifier(l_pcName ? l_pcName->GetValueString() : wxString(), wxT("parameter")),
                                 l_dValue));
    }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2APNN::WritePlaces() {
  const bool l_bReal = m_nNetModel == zelkmc::andl::COLCPN || m_nNetModel == zelkmc::andl::COLHPN;
  for (size_t i = 0; i < m_vsPlaceNames.size(); ++i) {
    const wxString l_sName = Identifier(m_vsPlaceNames[i], wxT("place"));
    wxString l_sInit;
    if (l_bReal)
      l_sInit = KR_DS_ColUnfoldFile::RealText(i < m_vdMarkings.size() ? m_vdMarkings[i] : 0.0);
    else
      l_sInit = wxString::Format(wxT("%ld"), i < m_vnMarkings.size() ? m_vnMarkings[i] : 0L);
    // APNN places are discrete: Import APNN makes places of whole numbers of tokens.
    if (l_bReal) {
      const bool l_bContinuous = i < m_vsPlaceKinds.size() && IsContinuous(m_vsPlaceKinds[i]);
      const wxString l_sElement = KR_MadeDiscrete::NodeName(KR_DS_NodeKind::Place, l_bContinuous, l_sName);
      if (l_bContinuous) m_cMadeDiscrete.Note(reinterpret_cast<const void*>(2 * i), l_sElement);
      // Discrete places of a hybrid net pass through here too, not just continuous ones. The key
      // is the same as in the note above, so both entries belong to one element: place 3,
      // continuous with marking 2.5, has key 6 and is written with 3.
      l_sInit = WholeNumber(2 * i, l_sElement, wxT("marking"), l_sInit);
    }
    // The number is the index in the list, which is what m_nPlacePos of an arc refers to. Skipping
    // or sorting entries here would attach arcs to the wrong places.
    m_file.Write(wxString::Format(wxT("\\place{P_%u}{\\name{%s}\\init{%s}}\n"), unsigned(i), l_sName, l_sInit));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2APNN::WriteTransitions() {
  for (size_t i = 0; i < m_vsTransitionNames.size(); ++i) {
    const wxString l_sName = Identifier(m_vsTransitionNames[i], wxT("transition"));
    if (i < m_vsTransitionKinds.size() && IsContinuous(m_vsTransitionKinds[i]))
      m_cMadeDiscrete.Note(reinterpret_cast<const void*>(2 * i + 1),
                           KR_MadeDiscrete::NodeName(KR_DS_NodeKind::Transition, true, l_sName));
    wxString l_sLine = wxString::Format(wxT("\\transition{T_%u}{\\name{"), unsigned(i)) + l_sName + wxT("}");
    // An empty rate is skipped before the wrapping below; otherwise an immediate transition would
    // get "ImmediateFiring()" instead of no function.
    if (HasRates() && i < m_vsRateFunctions.size() && !m_vsRateFunctions[i].IsEmpty()) {
      const wxString l_sKind = i < m_vsTransitionKinds.size() ? m_vsTransitionKinds[i] : wxString();
      wxString l_sRate = m_vsRateFunctions[i];
      // The wrapper carries the firing kind, since the line has no other field for it. A
      // deterministic transition with the delay 5 gets "TimedFiring(5)"; stochastic and continuous
      // rates stay bare.
      if (l_sKind == KR_DS_IMMEDIATE_TRANS) l_sRate = wxT("ImmediateFiring(") + l_sRate + wxT(")");
      else if (l_sKind == KR_DS_DETERMINISTIC_TRANS) l_sRate = wxT("TimedFiring(") + l_sRate + wxT(")");
      else if (l_sKind == KR_DS_SCHEDULED_TRANS) l_sRate = wxT("FixedTimedFiring_Periodic(") + l_sRate + wxT(")");
      l_sLine += KR_APNNFunctionPart(l_sRate);
    }
    m_file.Write(l_sLine + wxT("}\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColPN2APNN::WriteArcs() {
  uint32_t l_nArc = 0;
  // An arc's weight is a whole number in APNN; the key of an arc's entry follows the places'
  // and transitions' keys.
  const size_t l_nFirstKey = 2 * std::max(m_vsPlaceNames.size(), m_vsTransitionNames.size());
  // The counter is captured by reference, so the key follows the arc being written. The call must
  // therefore come before the line that increments the counter. The direction decides in which
  // order the two ends are named in a message.
  auto l_fWeight = [&](const KR_CPN_ContinuousArc& p_rArc, const wxString& p_sWeight, bool p_bIn) {
    auto l_fName = [](const std::vector<wxString>& p_vNames, long p_nPos) {
      return p_nPos >= 0 && size_t(p_nPos) < p_vNames.size() ? p_vNames[size_t(p_nPos)] : wxString();
    };
    const wxString l_sPlace = l_fName(m_vsPlaceNames, p_rArc.m_nPlacePos);
    const wxString l_sTransition = l_fName(m_vsTransitionNames, p_rArc.m_nTransPos);
    const wxString l_sArc = KR_ArcsLeftOut::Arc(p_bIn ? p_rArc.m_sArcType.Get() : wxString(KR_DS_EDGE),
                                                p_bIn ? l_sPlace : l_sTransition, p_bIn ? l_sTransition : l_sPlace);
    return WholeNumber(l_nFirstKey + l_nArc, l_sArc, wxT("multiplicity"), p_sWeight);
  };
  for (const KR_CPN_ContinuousArc& l_rArc : m_vInputArcs) {
    const wxString l_sWeight = l_fWeight(l_rArc, l_rArc.Weight(), true);
    m_file.Write(wxString::Format(wxT("\\arc{A_%u}{\\from{P_%ld} \\to{T_%ld} \\weight{%s} \\type{%s}}\n"), l_nArc++,
                                  l_rArc.m_nPlacePos, l_rArc.m_nTransPos, l_sWeight, KR_APNNArcType(l_rArc.m_sArcType)));
  }
  // The counter is not reset between the loops, so that output arcs continue the names and the
  // keys of the input arcs.
  for (const KR_CPN_ContinuousArc& l_rArc : m_vOutputArcs) {
    const wxString l_sWeight = l_fWeight(l_rArc, l_rArc.m_sMultiplicity.Get(), false);
    m_file.Write(wxString::Format(wxT("\\arc{A_%u}{\\from{T_%ld} \\to{P_%ld} \\weight{%s} \\type{ordinary}}\n"),
                                  l_nArc++, l_rArc.m_nTransPos, l_rArc.m_nPlacePos, l_sWeight));
  }
  m_file.Write(wxT("\n"));
  return true;
}
