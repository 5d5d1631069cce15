/*
 * Writes a net as a net of another class, by overriding the steps of the XML writer. A run starts
 * by clearing the state of the last one and learning from an empty sample graph which classes and
 * attributes the target has; only then does the writer walk the net. Derived conversions steer the
 * walk with a rule table or with overrides of their own, and both rely on the same helpers for
 * arcs, rounding and class elements. Losses are noted in collectors on the way and told in one
 * warning at the end. Since this state lives in members, one object serves one export at a time.
 */
#include "export/conversions/KR_ExportConversion.h"

#include <algorithm>
#include <utility>

#include "leftout/KR_ArcsLeftOut.h"
#include "leftout/KR_MadeDiscrete.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/netclasses/KR_DS_TransitionKinds.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "ogl/ogl.h"

// The collectors are limited here once; the Clear calls of each run empty them between nets.
KR_ExportConversion::KR_ExportConversion(std::vector<wxString> p_vSources, const wxString& p_sTarget,
                                         const Texts& p_rTexts)
    : m_vSources(std::move(p_vSources)), m_sTarget(p_sTarget), m_cTexts(p_rTexts) {
  // The one warning names the first of each kind and counts the rest: a net of fifty thousand
  // transitions gives a line one can read, not megabytes.
  m_cArcsLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  m_cPartsLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  m_cMadeDiscrete.KeepFirst(KR_ArcsLeftOut::SHOWN);
  m_cTimingLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
}

// Looks at the name of the net class only, compared exactly; what the net contains plays no part.
// A context without a graph is refused.
bool KR_ExportConversion::AcceptsDoc(const KR_ExportContext& p_rContext) {
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  for (const wxString& l_sSource : m_vSources)
    if (p_rContext.m_sNetclassName == l_sSource) return true;
  return false;
}

// The context has to be stored before WriteGraph runs, because the lookup of the target class
// takes its template function from it. A direct call of WriteGraph works with whatever context the
// object holds at that time.
bool KR_ExportConversion::Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_rContext.m_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  m_cContext = p_rContext;
  return WriteGraph(p_rContext.m_pcGraph, p_fileName);
}

// Runs one export from clean state to final warning. Every member that a run fills is reset first,
// so a run that failed halfway leaves nothing behind for the next one.
bool KR_ExportConversion::WriteGraph(KR_DS_Graph* p_pcGraph, const wxString& p_fileName) {
  ResetError();
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_BOOL((!p_fileName.IsEmpty()), return false);
  m_graph = p_pcGraph;
  m_fileName = p_fileName;
  m_edgeClass.Clear();
  m_bColourMark = false;
  m_mKept.clear();
  m_sMerged.clear();
  m_mNodeCounts.clear();
  // Counted before writing starts, so that a class element which gathers several source classes
  // can state its total when it is opened. Adding up instead of assigning keeps the sum right if
  // two classes share a name.
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses())
    m_mNodeCounts[l_pcClass->GetName()] += l_pcClass->GetElements()->size();
  m_cPartsLeftOut.Clear();
  m_cArcsLeftOut.Clear();
  m_cMadeDiscrete.Clear();
  m_cTimingLeftOut.Clear();
  m_sRefusal.Clear();
  m_bTurnedCopy = false;
  m_mTargetAttributes.clear();
  m_mTargetMetadata.clear();
  m_setWritten.clear();
  m_setNamed.clear();
  // This must come before Prepare and the writing: FateOf, WrittenClassOf and ChangesKind all read
  // what it finds. The two maps are cleared above because the lookup only adds to them.
  m_setTargetEdges =
      TargetEdgeClasses(&m_bTargetDiscrete, &m_bTargetContinuous, &m_mTargetAttributes, &m_mTargetMetadata);
  Prepare();
  const bool l_bWritten = KR_XmlWriter::Write(m_graph, m_fileName);
  // Losses are told only for a file that exists. After a failed write the collectors are dropped,
  // and the refusal, if there is one, becomes the error.
  if (l_bWritten) NameWhatTheFileLacks();
  // The user reads why the net has no form in the target, not that the file was not written.
  if (!l_bWritten && !m_sRefusal.empty()) SetLastError(m_sRefusal);
  // Everything the file leaves out or writes otherwise, in one warning.
  if (l_bWritten) {
    const wxString l_sClass = wxT("The class \"") + m_sTarget + wxT("\"");
    std::vector<wxString> l_vTexts;
    // Empty texts are skipped, so an export without losses gives no warning at all. The collector
    // for changed kinds serves both directions, from continuous to discrete and back, and the
    // target decides how its text is introduced.
    for (const wxString& l_sText :
         {m_cPartsLeftOut.Text(l_sClass + wxT(" has no form for these parts")),
          m_cArcsLeftOut.Text(l_sClass + wxT(" has no arcs of these kinds")),
          m_bTargetContinuous
              ? m_cMadeDiscrete.TextAfter(l_sClass +
                                          wxT(" has no discrete places or transitions; these are written as continuous "
                                              "ones"))
              : m_cMadeDiscrete.Text(l_sClass),
          m_cTimingLeftOut.TextAfter(l_sClass + wxT(" has no form for these values"))})
      if (!l_sText.IsEmpty()) l_vTexts.push_back(l_sText);
    // Written for the user: no place in the program's sources before it.
    if (!l_vTexts.empty()) KR_LOGWARNING_(KR_ArcsLeftOut::Joined(l_vTexts, wxT(" ")));
  }
  // Cleared again at the end because the set of written elements holds bare pointers into the net,
  // which may be changed or deleted before the next run.
  m_cPartsLeftOut.Clear();
  m_cArcsLeftOut.Clear();
  m_cMadeDiscrete.Clear();
  m_cTimingLeftOut.Clear();
  m_setWritten.clear();
  m_setNamed.clear();
  return l_bWritten;
}

// Finds out what the target class can hold by asking an empty graph of that class. The template
// function of the context goes first, the program's own list of net classes second. If neither
// knows the class, the result is empty and both flags are false; FateOf reads an empty set as no
// restriction. Each output pointer may be null.
std::set<wxString> KR_ExportConversion::TargetEdgeClasses(bool* p_pbDiscrete, bool* p_pbContinuous,
                                                          std::map<wxString, std::set<wxString>>* p_pmAttributes,
                                                          std::map<wxString, std::set<wxString>>* p_pmMetadata) const {
  KR_DS_Netclass* l_pcNetclass = m_cContext.m_fTemplateNetclass ? m_cContext.m_fTemplateNetclass(m_sTarget) : nullptr;
  if (!l_pcNetclass) l_pcNetclass = KR_Core::Instance()->GetNetclass(m_sTarget);
  std::set<wxString> l_setClasses;
  if (p_pbDiscrete) *p_pbDiscrete = false;
  if (p_pbContinuous) *p_pbContinuous = false;
  if (!l_pcNetclass) return l_setClasses;
  // The sample graph ends with this function, so only names are copied out of it, never pointers
  // to its classes or prototypes.
  KR_DS_Graph l_cGraph(l_pcNetclass);
  for (KR_DS_Edgeclass* l_pcClass : *l_cGraph.GetEdgeclasses()) l_setClasses.insert(l_pcClass->GetName());
  if (p_pmMetadata)
    for (KR_DS_Metadataclass* l_pcClass : *l_cGraph.GetMetadataclasses()) {
      // The entry is made before the prototype is tested, so a metadata class without a prototype
      // is still known, with no attribute names. A node class without one gets no entry further
      // down.
      std::set<wxString>& l_rNames = (*p_pmMetadata)[l_pcClass->GetName()];
      if (l_pcClass->GetPrototype())
        for (KR_DS_Attribute* l_pcAttr : *l_pcClass->GetPrototype()->GetAttributes()) l_rNames.insert(l_pcAttr->GetName());
    }
  bool l_bPlaces = false, l_bContinuous = false, l_bDiscrete = false;
  for (KR_DS_Nodeclass* l_pcClass : *l_cGraph.GetNodeclasses()) {
    if (p_pmAttributes && l_pcClass->GetPrototype()) {
      std::set<wxString>& l_rNames = (*p_pmAttributes)[l_pcClass->GetName()];
      for (KR_DS_Attribute* l_pcAttr : *l_pcClass->GetPrototype()->GetAttributes()) l_rNames.insert(l_pcAttr->GetName());
    }
    l_bPlaces = l_bPlaces || l_pcClass->GetKind() == KR_DS_NodeKind::Place;
    l_bContinuous = l_bContinuous || l_pcClass->IsContinuous();
    // Comments and similar nodes, and coarse ones, do not make a target discrete, so a continuous
    // net with coarse places still counts as purely continuous.
    l_bDiscrete = l_bDiscrete || (l_pcClass->GetKind() != KR_DS_NodeKind::Other && !l_pcClass->IsCoarse() &&
                                  !l_pcClass->IsContinuous());
  }
  // A hybrid target has both sorts of node, so both flags stay false and neither rounding nor a
  // change of kind applies. A class without places gets false twice as well.
  if (p_pbDiscrete) *p_pbDiscrete = l_bPlaces && !l_bContinuous;
  if (p_pbContinuous) *p_pbContinuous = l_bPlaces && !l_bDiscrete;
  return l_setClasses;
}

// An edge counts as continuous if either of its ends is, since its multiplicity then may be a real
// number. Null, a node without a class and any other sort of element give false.
bool KR_ExportConversion::TouchesContinuous(KR_Data* p_pcElement) {
  auto l_fContinuous = [](KR_Data* p_pcNode) {
    auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcNode);
    return l_pcNode && l_pcNode->GetNodeclass() && l_pcNode->GetNodeclass()->IsContinuous();
  };
  if (auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(p_pcElement))
    return l_fContinuous(l_pcEdge->GetSource()) || l_fContinuous(l_pcEdge->GetTarget());
  return l_fContinuous(p_pcElement);
}


// True for a node that turns from continuous into discrete or the other way round. It depends on
// the two target flags, so the answer has meaning only once WriteGraph has set them.
bool KR_ExportConversion::ChangesKind(KR_Data* p_pcNode) const {
  auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcNode);
  KR_DS_Nodeclass* l_pcClass = l_pcNode ? l_pcNode->GetNodeclass() : nullptr;
  if (!l_pcClass || l_pcClass->GetKind() == KR_DS_NodeKind::Other || l_pcClass->IsCoarse()) return false;
  return l_pcClass->IsContinuous() ? m_bTargetDiscrete : m_bTargetContinuous;
}

// Names the class a node will have in the file, for looking up which attributes that class has. A
// rule of the table wins over the node's own class name, and that name over the fallback by kind.
// The discrete class is tried before the continuous one, so a target with both takes a place class
// it does not know as discrete. If nothing fits, the node's own name is returned, and the later
// lookup may find no entry for it.
wxString KR_ExportConversion::WrittenClassOf(KR_DS_Node* p_pcNode) const {
  const wxString l_sClass = p_pcNode->GetClassName();
  if (const ClassRule* l_pcRule = m_pcTable ? FindRule(m_pcTable->m_vNodes, l_sClass) : nullptr) return l_pcRule->m_sName;
  if (m_mTargetAttributes.count(l_sClass)) return l_sClass;
  // A class the target lacks is written as the target's place or transition class.
  const KR_DS_NodeKind l_eKind = KR_DS_Nodeclass::KindOf(p_pcNode);
  for (const wxString& l_sTarget : l_eKind == KR_DS_NodeKind::Place ? std::vector<wxString>{KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}
                                   : l_eKind == KR_DS_NodeKind::Transition
                                       ? std::vector<wxString>{KR_DS_DISCRETE_TRANS, KR_DS_CONTINUOUS_TRANS}
                                       : std::vector<wxString>())
    if (m_mTargetAttributes.count(l_sTarget)) return l_sTarget;
  return l_sClass;
}

// Notes what happens to an element before its data is written. The written nodes and metadata are
// remembered here, which is how a skipped one can be told apart afterwards; the turned copy of an
// edge is kept out because it is not part of the net.
bool KR_ExportConversion::WriteData(KR_Data* p_pcVal, KR_XmlWriterElement* p_pcNode) {
  NoteMadeDiscrete(p_pcVal);
  if (p_pcVal && !m_bTurnedCopy &&
      (p_pcVal->GetElementType() == KR_ELEMENT_NODE || p_pcVal->GetElementType() == KR_ELEMENT_METADATA))
    m_setWritten.insert(p_pcVal);
  auto* l_pcNode = p_pcVal && p_pcVal->GetElementType() == KR_ELEMENT_NODE ? dynamic_cast<KR_DS_Node*>(p_pcVal) : nullptr;
  if (l_pcNode) {
    // What the node loses: what the routine leaves out, and what the reader of the file drops
    // since the node's class there has no such attribute.
    std::vector<wxString> l_vLeftOut = m_pvLeftOutNow ? *m_pvLeftOutNow : std::vector<wxString>();
    auto l_itTarget = m_mTargetAttributes.find(WrittenClassOf(l_pcNode));
    // Adds the attributes missing from the target class to those the routine drops itself. The
    // search in the list keeps a name that is both from being noted twice.
    if (NamesValuesTheTargetLacks() && l_itTarget != m_mTargetAttributes.end())
      for (KR_DS_Attribute* l_pcAttr : *l_pcNode->GetAttributes())
        if (!l_itTarget->second.count(l_pcAttr->GetName()) &&
            std::find(l_vLeftOut.begin(), l_vLeftOut.end(), l_pcAttr->GetName()) == l_vLeftOut.end())
          l_vLeftOut.push_back(l_pcAttr->GetName());
    // A node coming through WriteNodeWithout is passed on even if its list is empty; any other
    // node only if it loses something.
    if (m_pvLeftOutNow || !l_vLeftOut.empty()) NoteTimingOf(l_pcNode, l_vLeftOut);
  }
  return KR_XmlWriter::WriteData(p_pcVal, p_pcNode);
}

// Decides what becomes of one class of arcs under a proposed name. Example for a target with
// ordinary and inhibitor arcs only: ordinary as ordinary is written, read as read is doubled, read
// as ordinary is doubled, inhibitor as ordinary is left out. Edge classes that are no arc kind are
// always written, and an empty name leaves an arc class out.
KR_ExportConversion::ArcFate KR_ExportConversion::FateOf(const wxString& p_sSource, const wxString& p_sWrittenAs) const {
  if (!KR_ArcsLeftOut::IsArcKind(p_sSource)) return ArcFate::kWritten;
  if (p_sWrittenAs.IsEmpty()) return ArcFate::kLeftOut;
  // An empty set means that the target class could not be looked up. Treating each name as held
  // then keeps arcs in the file instead of dropping them all.
  auto l_fHeld = [this](const wxString& p_sClass) {
    return m_setTargetEdges.empty() || m_setTargetEdges.count(p_sClass) > 0;
  };
  // A read arc tests without taking: an ordinary arc there and one back take and give back
  // what it tests, which means the same.
  const bool l_bDoubled = p_sSource == KR_DS_READ_EDGE && l_fHeld(KR_DS_EDGE);
  // Doubling is the second choice here: a read arc stays a read arc wherever the target has them.
  if (p_sSource == p_sWrittenAs) return l_fHeld(p_sWrittenAs) ? ArcFate::kWritten : l_bDoubled ? ArcFate::kDoubled : ArcFate::kLeftOut;
  if (p_sWrittenAs == KR_DS_EDGE && l_bDoubled) return ArcFate::kDoubled;
  // Any other arc under another kind's name would mean that kind.
  return ArcFate::kLeftOut;
}

// Writes one edge class as a single element, with FateOf having the last word over the name asked
// for. Leaving the class out is a regular result and returns true, with the arcs noted for the
// warning.
bool KR_ExportConversion::WriteEdgesAs(KR_DS_Edgeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot,
                                       const wxString& p_sWrittenAs) {
  KR_CHECK_POINTER(p_pcClass, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  const ArcFate l_eFate = FateOf(p_pcClass->GetName(), p_sWrittenAs);
  if (l_eFate == ArcFate::kLeftOut) {
    LeaveOutArcs(p_pcClass);
    return true;
  }
  // The source name is remembered, not the written one, because the palette is searched with it: a
  // doubled read arc can then still have the colour of read arcs.
  m_edgeClass = p_pcClass->GetName();
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "edgeclass", p_pcClass->GetElements()->size(),
                      l_eFate == ArcFate::kDoubled ? KR_DS_EDGE : p_sWrittenAs);
  for (KR_DS_Edge* l_pcEdge : *p_pcClass->GetElements()) {
    if (l_eFate == ArcFate::kDoubled)
      WriteEdgeWithTurnedCopy(l_pcEdge, l_pcElement);
    else
      WriteEdge(l_pcEdge, l_pcElement);
  }
  return true;
}

// Only the name of the target goes into the file; the source class passed in is tested for null
// and otherwise not used.
bool KR_ExportConversion::WriteNetclass(KR_DS_Netclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  p_pcRoot->AddElement("netclass")->AddAttribute("name", m_sTarget);
  return true;
}

// The mark is set only while the line of an edge is written, so nodes and other graphics keep
// their own colours. Ordinary edges are excluded, and without a palette nothing is marked.
bool KR_ExportConversion::WriteEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  m_bColourMark = !m_mPalette.empty() && m_edgeClass != wxT("Edge");
  const bool l_bOk = KR_XmlWriter::WriteEdgeGraphic(p_pcGraphic, p_pcRoot);
  m_bColourMark = false;
  return l_bOk;
}

// The drawing for the opposite direction needs the same mark, or the two lines of one edge would
// differ in colour.
bool KR_ExportConversion::WriteOppositeEdgeGraphic(KR_GR_Edge* p_pcGraphic, KR_XmlWriterElement* p_pcRoot) {
  m_bColourMark = !m_mPalette.empty() && m_edgeClass != wxT("Edge");
  const bool l_bOk = KR_XmlWriter::WriteOppositeEdgeGraphic(p_pcGraphic, p_pcRoot);
  m_bColourMark = false;
  return l_bOk;
}

// With the mark set, the palette replaces the colours of the graphic: an entry of 255,0,0 goes
// into both pen and brush. A class that has no entry gets empty values here and not its own
// colours; conversions that want those override this method.
bool KR_ExportConversion::WriteColourInformation(KR_Graphic* p_pcVal, KR_XmlWriterElement* p_pcNode) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcNode, return false);
  if (!m_bColourMark) return KR_XmlWriter::WriteColourInformation(p_pcVal, p_pcNode);
  auto l_it = m_mPalette.find(m_edgeClass);
  const wxString l_sColour = l_it == m_mPalette.end() ? wxString() : l_it->second;
  p_pcNode->AddAttribute("pen", l_sColour);
  p_pcNode->AddAttribute("brush", l_sColour);
  return true;
}

// The name is put into lower case because it serves as a word in the messages, where Marking reads
// as marking. The attribute's parent is the element that is named.
wxString KR_ExportConversion::RoundedValue(KR_DS_Attribute* p_pcAttr) {
  return RoundedValue(p_pcAttr->GetParent(), p_pcAttr->GetName().Lower(), p_pcAttr->GetValueString());
}

// Rounds a value up, or records why that cannot be done. A marking of 0.4 becomes 1 and is noted
// for the warning. A value that has no whole number form comes back unchanged, with the refusal
// stored and an error set. Callers still get a text to write, so they have to rely on the error
// state and not on the result.
wxString KR_ExportConversion::RoundedValue(KR_Data* p_pcElement, const wxString& p_sWhat, const wxString& p_sValue,
                                          const wxString& p_sWhere, bool p_bNote) {
  bool l_bKept = false;
  const wxString l_sRounded = KR_MadeDiscrete::RoundedUp(p_sValue, &l_bKept);
  if (l_bKept) {
    // The reader of the target would replace it by 0: nothing is written rather than that.
    if (m_sRefusal.empty())
      m_sRefusal = KR_MadeDiscrete::Refusal(p_sWhat, p_sValue, p_sWhere,
                                            p_pcElement ? ElementName(p_pcElement) : wxString(wxT("an element")),
                                            wxT("the class \"") + m_sTarget + wxT("\""));
    if (!IsError()) SetLastError(m_sRefusal);
    return p_sValue;
  }
  // No note is made without an element to name, when the caller asks for none, for a turned copy,
  // or when the number stays the same.
  if (p_pcElement && p_bNote && !m_bTurnedCopy && KR_MadeDiscrete::ChangesValue(p_sValue, l_sRounded))
    m_cMadeDiscrete.NoteRounded(p_pcElement, ElementName(p_pcElement), p_sWhat, p_sValue, p_sWhere, l_sRounded);
  return l_sRounded;
}

KR_XmlWriterElement* KR_ExportConversion::AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                                          size_t p_nCount, const wxString& p_sName) {
  KR_XmlWriterElement* l_pcElement = p_pcParent->AddElement(p_pchTag, true);
  l_pcElement->AddAttribute("count", wxString::Format(wxT("%zu"), p_nCount));
  l_pcElement->AddAttribute("name", p_sName);
  return l_pcElement;
}

// Writes a node without the listed attributes. The rest go through the virtual WriteAttribute, so
// renaming and rounding still apply to them. Additions by the callback follow the node's own
// attributes and come before its remaining data.
bool KR_ExportConversion::WriteNodeWithout(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot,
                                           const std::vector<wxString>& p_lLeftOut,
                                           const std::function<void(KR_XmlWriterElement*)>& p_fAfter) {
  KR_XmlWriterElement* l_pcElement = OpenElement(p_pcVal, p_pcRoot, "node");
  if (!l_pcElement) return false;
  for (KR_DS_Attribute* l_pcAttr : *p_pcVal->GetAttributes()) {
    const wxString l_sName = l_pcAttr->GetName();
    bool l_bLeftOut = false;
    for (const wxString& l_sLeftOut : p_lLeftOut) l_bLeftOut = l_bLeftOut || l_sName == l_sLeftOut;
    if (!l_bLeftOut) WriteAttribute(l_pcAttr, l_pcElement);
  }
  if (p_fAfter) p_fAfter(l_pcElement);
  // WriteData learns through this pointer which attributes were dropped. It points to the caller's
  // list and must be null again before returning, or the next node would be charged with these
  // losses and the list might be gone.
  m_pvLeftOutNow = &p_lLeftOut;
  const bool l_bOk = WriteData(p_pcVal, l_pcElement);
  m_pvLeftOutNow = nullptr;
  return l_bOk;
}

// The attribute list is tested as well, so that callers can loop over it without a test of their
// own. Nothing is added to the parent when a test fails.
KR_XmlWriterElement* KR_ExportConversion::OpenElement(KR_Data* p_pcVal, KR_XmlWriterElement* p_pcRoot,
                                                      const char* p_pchTag) {
  KR_CHECK_POINTER(p_pcVal, return nullptr);
  KR_CHECK_POINTER(p_pcRoot, return nullptr);
  KR_AttributeList* l_plAttributes = p_pcVal->GetAttributes();
  KR_CHECK_POINTER(l_plAttributes, return nullptr);
  return p_pcRoot->AddElement(p_pchTag);
}

// Gives an empty text when the element has no marking; should there be several, the last one
// counts.
wxString KR_ExportConversion::MarkingOf(KR_Data* p_pcVal) {
  wxString l_sMarking;
  for (KR_DS_Attribute* l_pcAttr : *p_pcVal->GetAttributes())
    if (l_pcAttr->GetName() == wxT("Marking")) l_sMarking = l_pcAttr->GetValueString();
  return l_sMarking;
}

void KR_ExportConversion::WriteNodes(KR_DS_Nodeclass* p_pcClass, KR_XmlWriterElement* p_pcElement) {
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements()) WriteNode(l_pcNode, p_pcElement);
}

// The value is replaced, but the data written after it is that of the original attribute, so its
// labels go along under the new name. There are no null tests here; the attribute and the parent
// must be valid.
bool KR_ExportConversion::WriteAttributeAs(KR_DS_Attribute* p_pcAttr, KR_XmlWriterElement* p_pcRoot,
                                           const wxString& p_sName, const wxString& p_sValue) {
  KR_XmlWriterElement* l_pcElement = p_pcRoot->AddElement("attribute");
  l_pcElement->AddAttribute("name", p_sName);
  l_pcElement->AddCData(p_sValue);
  return WriteData(p_pcAttr, l_pcElement);
}

KR_XmlWriterElement* KR_ExportConversion::AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                                          const wxString& p_sName) {
  KR_XmlWriterElement* l_pcElement = p_pcParent->AddElement(p_pchTag, true);
  l_pcElement->AddAttribute("name", p_sName);
  return l_pcElement;
}

// Opens a class element on the first call and returns the same one on later calls, so that several
// source classes can fill it. Parent and count matter on the first call only. The count must
// therefore be the total from the start: with 3 nodes in one class and 4 in another, NodeCount
// gives 7.
KR_XmlWriterElement* KR_ExportConversion::KeptClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                                           const size_t* p_pnCount, const wxString& p_sName) {
  // The reference leads into the map, so the assignment below also stores the element for the next
  // call. A new key starts out as null.
  KR_XmlWriterElement*& l_rpcKept = m_mKept[std::string(p_pchTag) + '\n' + p_sName.utf8_string()];
  if (!l_rpcKept)
    l_rpcKept = p_pnCount ? AddClassElement(p_pcParent, p_pchTag, *p_pnCount, p_sName)
                          : AddClassElement(p_pcParent, p_pchTag, p_sName);
  return l_rpcKept;
}

// A class the net does not have adds nothing, so callers can list every class that might take
// part.
size_t KR_ExportConversion::NodeCount(std::initializer_list<wxString> p_lClasses) const {
  size_t l_nCount = 0;
  for (const wxString& l_sClass : p_lClasses) {
    auto l_it = m_mNodeCounts.find(l_sClass);
    if (l_it != m_mNodeCounts.end()) l_nCount += l_it->second;
  }
  return l_nCount;
}

// The table is copied, so the caller's may be temporary. Having one at all switches the node and
// edge class writers from passing classes through to following rules.
void KR_ExportConversion::SetTable(const Table& p_rTable) { m_pcTable = std::make_unique<Table>(p_rTable); }

// The first matching rule wins, so a second one for the same source class has no effect. Null
// means there is no rule. The pointer leads into the table and ends with it.
const KR_ExportConversion::ClassRule* KR_ExportConversion::FindRule(const std::vector<ClassRule>& p_vRules,
                                                                    const wxString& p_sClass) const {
  for (const ClassRule& l_rRule : p_vRules)
    if (l_rRule.m_sSource == p_sClass) return &l_rRule;
  return nullptr;
}

// Picks which count the element shows. For a class of 3 elements merged with one of 4, the own
// count is 3, the group count is 7, and without a count the attribute is missing altogether. A
// class without a rule takes the default passed in.
KR_XmlWriterElement* KR_ExportConversion::AddClassElement(KR_XmlWriterElement* p_pcParent, const char* p_pchTag,
                                                          const ClassRule* p_pcRule, Count p_eOtherCount,
                                                          size_t p_nOwn, size_t p_nGroup, const wxString& p_sName) {
  const Count l_eCount = p_pcRule ? p_pcRule->m_eCount : p_eOtherCount;
  if (l_eCount == Count::kNone) return AddClassElement(p_pcParent, p_pchTag, p_sName);
  return AddClassElement(p_pcParent, p_pchTag, l_eCount == Count::kGroup ? p_nGroup : p_nOwn, p_sName);
}

// Without a table the class is written as it is. With one, the class that opens a group writes the
// nodes of all classes in it, and a class for which the table gives no group to write returns true
// with nothing added.
bool KR_ExportConversion::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  if (!m_pcTable) return KR_XmlWriter::WriteNodeclass(p_pcVal, p_pcRoot);
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  std::vector<KR_DS_Nodeclass*> l_vGroup;
  const ClassRule* l_pcRule = nullptr;
  wxString l_sName;
  if (!TableGroup(m_pcTable->m_vNodes, m_pcTable->m_bOtherNodes, p_pcVal, p_pcVal->GetParentGraph()->GetNodeclasses(),
                  "nodeclass", &l_vGroup, &l_pcRule, &l_sName))
    return true;
  size_t l_nGroup = 0;
  for (KR_DS_Nodeclass* l_pcClass : l_vGroup) l_nGroup += l_pcClass->GetElements()->size();
  KR_XmlWriterElement* l_pcElement = AddClassElement(p_pcRoot, "nodeclass", l_pcRule, m_pcTable->m_eOtherNodeCount,
                                                     p_pcVal->GetElements()->size(), l_nGroup, l_sName);
  // Each class is judged by its own rule and not by that of the class that opened the group, since
  // a group may join classes of which only some are treated as transitions.
  for (KR_DS_Nodeclass* l_pcClass : l_vGroup) {
    const ClassRule* l_pcClassRule = FindRule(m_pcTable->m_vNodes, l_pcClass->GetName());
    const bool l_bTransitions = l_pcClassRule && l_pcClassRule->m_bTransition;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (l_bTransitions)
        WriteTransition(l_pcNode, l_pcElement);
      else
        WriteNode(l_pcNode, l_pcElement);
    }
  }
  return true;
}

// The transition's extras are added through the callback, after its remaining attributes. The
// empty list is static because WriteNodeWithout keeps a pointer to the list while it writes.
bool KR_ExportConversion::WriteTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  static const std::vector<wxString> s_vNone;
  return WriteNodeWithout(p_pcVal, p_pcRoot, m_pcTable ? m_pcTable->m_vTransitionLeftOut : s_vNone,
                          [this, p_pcVal](KR_XmlWriterElement* p_pcElement) { AddToTransition(p_pcVal, p_pcElement); });
}

// Writes an edge class, or the whole group a table joins it into. In both cases FateOf is asked
// before an element is opened, so arcs are never placed under a name that would change their
// meaning.
bool KR_ExportConversion::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  m_edgeClass = p_pcVal->GetName();
  if (!m_pcTable) {
    // Written under its own name, unless the target has no arcs of its kind.
    const ArcFate l_eFate = FateOf(m_edgeClass, m_edgeClass);
    // The plain writer suffices when the kind is held by the target. Otherwise WriteEdgesAs asks
    // for the fate again and doubles the arcs or leaves them out.
    if (l_eFate == ArcFate::kWritten) return KR_XmlWriter::WriteEdgeclass(p_pcVal, p_pcRoot);
    return WriteEdgesAs(p_pcVal, p_pcRoot, m_edgeClass);
  }
  std::vector<KR_DS_Edgeclass*> l_vGroup;
  const ClassRule* l_pcRule = nullptr;
  wxString l_sName;
  if (!TableGroup(m_pcTable->m_vEdges, m_pcTable->m_bOtherEdges, p_pcVal, p_pcVal->GetParentGraph()->GetEdgeclasses(),
                  "edgeclass", &l_vGroup, &l_pcRule, &l_sName)) {
    // A class merged into one written before is written with it; any other stays behind.
    if (!(l_pcRule && l_pcRule->m_bMerged && !l_pcRule->m_sName.IsEmpty())) LeaveOutArcs(p_pcVal);
    return true;
  }
  // The classes whose arcs would mean another kind under that name stay behind.
  std::vector<std::pair<KR_DS_Edgeclass*, ArcFate>> l_vWritten;
  // The counts cover only the classes that stay. If 3 ordinary and 4 inhibitor arcs are grouped
  // under the ordinary name, the inhibitor arcs are left out and the group counts 3.
  size_t l_nGroup = 0, l_nOwn = 0;
  for (KR_DS_Edgeclass* l_pcClass : l_vGroup) {
    const ArcFate l_eFate = FateOf(l_pcClass->GetName(), l_sName);
    if (l_eFate == ArcFate::kLeftOut) {
      LeaveOutArcs(l_pcClass);
      continue;
    }
    l_vWritten.emplace_back(l_pcClass, l_eFate);
    l_nGroup += l_pcClass->GetElements()->size();
    if (l_pcClass == p_pcVal) l_nOwn = l_pcClass->GetElements()->size();
  }
  if (l_vWritten.empty()) return true;
  // Doubled arcs are ordinary ones, whatever name the table asked for. Among the arc kinds,
  // looking at the first class is enough: under the ordinary name both fates give the same element
  // name, and under another name only the class of that very name is kept.
  const bool l_bAsEdges = l_vWritten.front().second == ArcFate::kDoubled;
  KR_XmlWriterElement* l_pcElement = AddClassElement(p_pcRoot, "edgeclass", l_pcRule, Count::kOwn, l_nOwn, l_nGroup,
                                                     l_bAsEdges ? KR_DS_EDGE : l_sName);
  // Each edge is written while its own class is the one being written, for its colour and
  // for doubling.
  for (const auto& l_rWritten : l_vWritten) {
    m_edgeClass = l_rWritten.first->GetName();
    for (KR_DS_Edge* l_pcEdge : *l_rWritten.first->GetElements()) {
      if (l_rWritten.second == ArcFate::kDoubled)
        WriteEdgeWithTurnedCopy(l_pcEdge, l_pcElement);
      else
        WriteEdge(l_pcEdge, l_pcElement);
    }
  }
  return true;
}

// The table can name one source class to be doubled. The comparison uses the class being written
// now, which is why the callers set it before going through the edges.
bool KR_ExportConversion::WriteEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  if (m_pcTable && !m_pcTable->m_sDoubled.IsEmpty() && m_edgeClass == m_pcTable->m_sDoubled)
    return WriteEdgeWithTurnedCopy(p_pcVal, p_pcRoot);
  return KR_XmlWriter::WriteEdge(p_pcVal, p_pcRoot);
}

// Writes an edge and then the same edge running the other way. A read arc from p to t with
// multiplicity 2 becomes p to t with 2 and t to p with 2, so the transition still needs 2 tokens
// and gives both back. The net itself stays unchanged, as the second edge is a temporary clone.
bool KR_ExportConversion::WriteEdgeWithTurnedCopy(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // The writer's own method is named in full, since the virtual one could come back here for a
  // doubled class and never end.
  const bool l_bOk = KR_XmlWriter::WriteEdge(p_pcVal, p_pcRoot);
  KR_Data* l_pcSource = p_pcVal->GetSource();
  KR_Data* l_pcTarget = p_pcVal->GetTarget();
  // Without both ends there is nothing to turn round, so only the edge itself is written.
  if (!l_pcSource || !l_pcTarget) return l_bOk;
  std::unique_ptr<KR_DS_Edge> l_pcCopy(p_pcVal->Clone(true));
  if (!l_pcCopy) {
    KR_LOGWARNING_(KR_AT(p_pcVal->GetLastError()));
    return l_bOk;
  }
  // The copy points at its ends without being listed at them, so the nodes' own lists (and
  // any merging of parallel edges there) are never touched.
  l_pcCopy->SetSource(l_pcTarget);
  l_pcCopy->SetTarget(l_pcSource);
  // An edge can have a line in several nets, so each line is matched with the copy's line of the
  // same net number. A line without a partner in the copy is passed over.
  for (KR_Graphic* l_pcGraphic : *p_pcVal->GetGraphics()) {
    auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcGraphic);
    auto* l_pcTurned = dynamic_cast<KR_GR_Edge*>(l_pcCopy->GetGraphicInSubnet(l_pcGraphic->GetNetnumber()));
    if (!l_pcTurned) continue;
    l_pcTurned->SetSource(l_pcLine->GetTarget());
    l_pcTurned->SetTarget(l_pcLine->GetSource());
    // The bends in reverse order, so that the line runs back the way the edge came.
    wxRealPointList l_lPoints;
    // Bends stored as a, b, c are handed over as c, b, a. The list only borrows the points,
    // because a wxWidgets list does not delete its contents unless told to. A graphic without a
    // line shape gives an empty list.
    if (auto* l_pcShape = dynamic_cast<wxLineShape*>(l_pcLine->GetPrimitive()))
      if (wxRealPointList* l_plPoints = l_pcShape->GetLineControlPoints())
        for (auto l_it = l_plPoints->GetLast(); l_it; l_it = l_it->GetPrevious()) l_lPoints.Append(l_it->GetData());
    l_pcTurned->SetControlPoints(&l_lPoints, 0);
  }
  // The copy's values repeat the edge's, whose changes are named already.
  m_bTurnedCopy = true;
  // The copy is written only if the edge itself was. The flag keeps it from being noted a second
  // time and must be lowered right afterwards, or later elements would go unnoted.
  const bool l_bCopyOk = l_bOk && KR_XmlWriter::WriteEdge(l_pcCopy.get(), p_pcRoot);
  m_bTurnedCopy = false;
  // Listed neither at its ends nor in its class, the copy is simply destroyed; its lines leave
  // the node shapes as they go.
  l_pcCopy->SetSource(nullptr);
  l_pcCopy->SetTarget(nullptr);
  return l_bCopyOk;
}

// The test for whole numbers applies only if the table asks for it. False tells the caller that
// this metadata was not written.
bool KR_ExportConversion::WriteMetadata(KR_DS_Metadata* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  if (m_pcTable && m_pcTable->m_bWholeNumberMetadata && LeftOutUnlessWholeNumber(p_pcVal)) return false;
  return KR_XmlWriter::WriteMetadata(p_pcVal, p_pcRoot);
}

// A constant is judged by its type and a function by its return type; only the exact text int
// counts, so a constant of type double gives false. Metadata of other classes, or without that
// attribute, has nothing that speaks against it and gives true.
bool KR_ExportConversion::IsWholeNumberMetadata(KR_DS_Metadata* p_pcVal) {
  const wxString l_sClass = p_pcVal->GetClassName();
  const wxChar* l_pchType = l_sClass == KR_DS_META_CONSTANT   ? wxT("Type")
                            : l_sClass == KR_DS_META_FUNCTION ? wxT("Return")
                                                              : nullptr;
  KR_DS_Attribute* l_pcType = l_pchType ? p_pcVal->GetAttribute(l_pchType) : nullptr;
  return !l_pcType || l_pcType->GetValueString() == wxT("int");
}

// Attributes named by the table are dropped first, and true is returned because that is intended.
// Then single markings and multiplicities are rounded for a discrete target, but only next to a
// continuous node: a multiplicity of 0.5 on an edge from a continuous place is written as 1.
// Column lists go to the plain writer, since their values sit in a table.
bool KR_ExportConversion::WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  if (m_pcTable)
    for (const wxString& l_sLeftOut : m_pcTable->m_vLeftOut)
      if (p_pcVal->GetName() == l_sLeftOut) return true;
  // A discrete target holds whole numbers only.
  const wxString l_sName = p_pcVal->GetName();
  if (m_bTargetDiscrete && p_pcVal->GetAttributeType() != KR_ATTRIBUTE_COLLIST &&
      (l_sName == wxT("Marking") || l_sName == wxT("Multiplicity")) && TouchesContinuous(p_pcVal->GetParent()))
    return WriteAttributeAs(p_pcVal, p_pcRoot, l_sName, RoundedValue(p_pcVal));
  return KR_XmlWriter::WriteAttribute(p_pcVal, p_pcRoot);
}

// The type is tested before the static cast, which checks nothing itself. A null node, a missing
// attribute and one of another type all give null, so callers need a single test.
KR_DS_ColListAttribute* KR_ExportConversion::TableOf(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  KR_DS_Attribute* l_pcAttr = p_pcNode ? p_pcNode->GetAttribute(p_sName) : nullptr;
  if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) return nullptr;
  return static_cast<KR_DS_ColListAttribute*>(l_pcAttr);
}

// Gives a transition a rate function attribute for the file alone. It is never attached to the
// node and is destroyed on return, so the source net does not change. Since it takes the way
// through WriteAttribute, the rules for left out names apply to it too.
void KR_ExportConversion::WriteDefaultRateFunctions(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement,
                                                    bool p_bLabels) {
  std::unique_ptr<KR_DS_Attribute> l_pcFunctions(KR_DS_NewRateFunctions(wxT("FunctionList"), wxEmptyString));
  if (p_bLabels && p_pcNode->GetGraphics()) {
    l_pcFunctions->SetGlobalShow(true);
    // A label stands beside each of the transition's graphics, in its net, so that a
    // transition inside a subnet keeps its label there.
    AddLabels(l_pcFunctions.get(), p_pcNode, Labels::kPerGraphic, {wxT("%"), 45, -25, false});
  }
  WriteAttribute(l_pcFunctions.get(), p_pcElement);
}

// Creates the labels an attribute needs to be seen. For an element drawn in two nets, one label
// per graphic makes 2, and the combined mode makes 3. The element may be null; then only the
// single label can be made.
void KR_ExportConversion::AddLabels(KR_DS_Attribute* p_pcAttr, KR_Data* p_pcElement, Labels p_eLabels,
                                    const LabelForm& p_rForm) {
  auto l_fLabel = [&](KR_Graphic* p_pcParent) {
    KR_GR_LabelAttribute* l_pcLabel = nullptr;
    // The label class must fit the attribute: a column list needs one that can show a table, any
    // other attribute a text label.
    if (p_pcAttr->GetAttributeType() == KR_ATTRIBUTE_COLLIST)
      l_pcLabel = new KR_GR_ColListAttribute(p_pcAttr, p_rForm.m_pchFormat, 0, 0);
    else
      l_pcLabel = new KR_GR_TextAttribute(p_pcAttr, p_rForm.m_pchFormat, 0, 0);
    p_pcAttr->AddGraphic(l_pcLabel);
    if (p_pcParent) {
      l_pcLabel->SetNetnumber(p_pcParent->GetNetnumber(), l_pcLabel->GetNetnumber());
      l_pcLabel->SetGraphicParent(p_pcParent);
    } else {
      // A label without a parent graphic is placed in net number 0.
      l_pcLabel->SetNetnumber(0, l_pcLabel->GetNetnumber());
    }
    l_pcLabel->SetOffsetX(p_rForm.m_nOffsetX);
    l_pcLabel->SetOffsetY(p_rForm.m_nOffsetY);
    l_pcLabel->SetShow(p_rForm.m_bShown);
  };
  if (p_eLabels == Labels::kSingle || p_eLabels == Labels::kSingleAndPerGraphic) l_fLabel(nullptr);
  if ((p_eLabels == Labels::kPerGraphic || p_eLabels == Labels::kSingleAndPerGraphic) && p_pcElement &&
      p_pcElement->GetGraphics())
    for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) l_fLabel(l_pcGraphic);
}

// Builds a key from graph, tag and name. The tag keeps a node class and an edge class of one name
// apart, and the address does the same for equal names in two graphs. The line breaks stop
// neighbouring parts from running together. Because of the address, a key has meaning only as long
// as its graph exists.
std::string KR_ExportConversion::MergeKey(KR_DS_Graph* p_pcGraph, const char* p_pchTag, const wxString& p_sName) {
  return std::to_string(reinterpret_cast<uintptr_t>(p_pcGraph)) + '\n' + p_pchTag + '\n' + p_sName.utf8_string();
}
