/*
 * Writes a net of one class as a file of its coloured counterpart, where tokens have the single
 * colour `dot`. Each exporter at the end supplies only a Form: which writer each node class gets,
 * which labels are made and whether constants are split. Prepare has to run before WriteClasses,
 * since it builds the extra classes that are written beside the graph's own. The node and edge
 * writers then give out an element's plain attributes followed by coloured tables that exist only
 * during the call. Write drops the extra classes again when the export ends.
 */
#include "export/coloured/KR_ExportColouring.h"

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/KR_Graphic.h"

namespace {

// The list types of the tables made for the file: guards, markings, rates, delays, schedules
// and declarations; parameter sets; inscriptions.
const KR_COLLIST_TYPE kListType = 2;
const KR_COLLIST_TYPE kParameterListType = 3;
const KR_COLLIST_TYPE kInscriptionListType = 5;

// Looked up by name among an arc's attributes; its value becomes the inscription.
const wxString kMultiplicity = wxT("Multiplicity");
// Appended to a multiplicity to make it a coloured expression: 2 becomes 2`dot.
const wxString kDotSuffix = wxT("`dot");

// How the value sets of a transition kind are turned into the coloured layout.
struct Kind {
  // Names both the plain list that is read and the coloured table that replaces it, so the plain
  // list has to be skipped when the node's attributes are written.
  const wxChar* m_pchList;
  // One column per suffix for each value set, labelled with the set's name and the suffix.
  std::vector<const wxChar*> m_vSuffixes;
  // Horizontal offset of the guard label only; WriteKindTransition uses -25 as the vertical one
  // for all kinds.
  double m_nGuardX;
  const wxChar* m_pchFormat;
  // Offsets of the label of the kind's own table, separate from those of the guard.
  double m_nOffsetX;
  double m_nOffsetY;
};

// Null for the writers that have no value sets, which WriteKindTransition takes as "guards only".
// The entries are static, so the returned pointer stays valid after the call.
const Kind* KindOf(KR_ExportColouring::Writer p_eWriter) {
  using W = KR_ExportColouring::Writer;
  static const Kind s_cFunction{wxT("FunctionList"), {wxT(": Function")}, 45, wxT("%"), 45, -25};
  // Reads the same list as the function kind; only the column suffix and the side of the guard
  // label differ.
  static const Kind s_cWeight{wxT("FunctionList"), {wxT(": Weight")}, -45, wxT("%"), 45, -25};
  static const Kind s_cDelay{wxT("DelayList"), {wxT(": Delay")}, -45, wxT("<%>"), 0, 40};
  // Three suffixes, so each value set takes three neighbouring columns, filled from cells 1 to 3
  // of its plain row.
  static const Kind s_cSchedule{
      wxT("PeriodicList"), {wxT(": Begin"), wxT(": Repetition"), wxT(": End")}, -45, wxT("[%]"), 0, 40};
  switch (p_eWriter) {
    case W::kFunction: return &s_cFunction;
    case W::kWeight: return &s_cWeight;
    case W::kDelay: return &s_cDelay;
    case W::kSchedule: return &s_cSchedule;
    default: return nullptr;
  }
}

// A missing attribute gives an empty string, so callers cannot tell it from an empty value.
wxString ValueOf(KR_Data* p_pcElement, const wxString& p_sName) {
  KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(p_sName);
  return l_pcAttr ? l_pcAttr->GetValueString() : wxString();
}

// The type is checked before the cast, so an attribute of the right name but another type also
// gives null. Callers reading the net's own elements have to handle that; for elements made here
// the list was added by Prepare.
KR_DS_ColListAttribute* ListOf(KR_Data* p_pcElement, const wxString& p_sName) {
  KR_DS_Attribute* l_pcAttr = p_pcElement->GetAttribute(p_sName);
  if (!l_pcAttr || l_pcAttr->GetAttributeType() != KR_ATTRIBUTE_COLLIST) return nullptr;
  return static_cast<KR_DS_ColListAttribute*>(l_pcAttr);
}

// A table of the file: its column labels and one row.
void FillTable(KR_DS_ColListAttribute* p_pcTable, const std::vector<wxString>& p_vLabels,
               const std::vector<wxString>& p_vRow) {
  // With no labels given, the loop does nothing and the table keeps the labels it was made with.
  for (unsigned c = 0; c < p_vLabels.size(); ++c) p_pcTable->SetColLabel(c, p_vLabels[c]);
  // The row must exist before its cells are set, and its number comes from the table, so calling
  // this twice would add a second row, not overwrite the first.
  const unsigned l_nRow = p_pcTable->AppendEmptyRow();
  for (unsigned c = 0; c < p_vRow.size(); ++c) p_pcTable->SetCell(l_nRow, c, p_vRow[c]);
}

// A new element of a class made for the file, in net 1.
template <class CLASS>
auto NewFileElement(CLASS* p_pcClass) {
  // Held until it is listed: memory running out while it is listed frees it.
  std::unique_ptr<std::remove_pointer_t<decltype(p_pcClass->GetPrototype()->Clone(true))>> l_pcElement(
      p_pcClass->GetPrototype()->Clone(true));
  l_pcElement->SetNetnumber(1, 0);
  p_pcClass->AddElement(l_pcElement.get());
  return l_pcElement.release();
}

// The file kind of a coloured file is its class's name.
KR_ExportConversion::Texts WithFileDescr(KR_ExportConversion::Texts p_cTexts, const wxString& p_sTarget) {
  // The texts are taken by value, so the caller's copy keeps its own description.
  p_cTexts.m_sFileDescr = p_sTarget;
  return p_cTexts;
}

}  // namespace

// The single source class is passed on as a list of one. The form is copied, so the temporary ones
// built by the exporters below may go away after construction.
KR_ExportColouring::KR_ExportColouring(const wxString& p_sSource, const wxString& p_sTarget, const Form& p_rForm,
                                       const Texts& p_rTexts)
    : KR_ExportConversion({p_sSource}, p_sTarget, WithFileDescr(p_rTexts, p_sTarget)), m_cForm(p_rForm) {}

KR_ExportColouring::~KR_ExportColouring() = default;

bool KR_ExportColouring::AcceptsDoc(const KR_ExportContext& p_rContext) {
  ResetError();
  return KR_ExportConversion::AcceptsDoc(p_rContext);
}

// The extra classes were made for the current graph and are released whether or not writing
// succeeded, so none outlives the export that made it.
bool KR_ExportColouring::Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) {
  const bool l_bOk = KR_ExportConversion::Write(p_rContext, p_sFileName);
  m_pcParameters.reset();
  m_pcColorsets.reset();
  m_pcConstants.reset();
  return l_bOk;
}

// The first entry with the name wins. A class not listed in the form is written unchanged by the
// base writer, which is also how the parameter class made in Prepare gets out, as no form lists
// it.
KR_ExportColouring::Writer KR_ExportColouring::WriterOf(const wxString& p_sClass) const {
  for (const auto& l_rClass : m_cForm.m_vClasses)
    if (l_rClass.first == p_sClass) return l_rClass.second;
  return Writer::kNative;
}

// Starts from empty members, so nothing left from an earlier run is written. The classes are kept
// in these members and not in the graph's lists, which is why WriteClasses has to count and write
// them itself.
void KR_ExportColouring::Prepare() {
  m_pcParameters.reset();
  m_pcColorsets.reset();
  m_pcConstants.reset();
  // The colour set "Dot", unless the net brings a colour-set class of its own.
  if (!m_graph->GetMetadataclass(KR_DS_CPN_BASICCOLORSETCLASS)) {
    m_pcColorsets = std::make_unique<KR_DS_Metadataclass>(m_graph, KR_DS_CPN_BASICCOLORSETCLASS);
    m_pcColorsets->AddAttribute(new KR_DS_ColListAttribute(wxT("ColorsetList"), kListType, 3));
    // The list attribute has to be added to the class before this: the element is cloned from the
    // class's prototype, and FillTable uses the list without a null check.
    FillTable(ListOf(NewFileElement(m_pcColorsets.get()), wxT("ColorsetList")), {},
              {wxT("Dot"), wxT("dot"), wxT("dot")});
  }
  if (m_cForm.m_bSplit) {
    // Made only when constants are split. PrepareConstants puts the constants of type double into
    // it.
    m_pcParameters = std::make_unique<KR_DS_Nodeclass>(m_graph, KR_DS_PARAM);
    m_pcParameters->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
    auto* l_pcSets = new KR_DS_ColListAttribute(wxT("ParameterList"), kParameterListType, 2);
    l_pcSets->SetColLabel(0, wxT("Parameter set"));
    l_pcSets->SetColLabel(1, wxT("Parameter"));
    m_pcParameters->AddAttribute(l_pcSets);
  }
  // Has to come last, because splitting adds elements to the parameter class made just above.
  PrepareConstants();
}

// Rebuilds the constants as one element with a table. Without splitting, each constant becomes a
// row of it. With splitting, only those of type int do, while those of type double become nodes of
// the parameter class and other types are left out with a warning.
void KR_ExportColouring::PrepareConstants() {
  KR_DS_Metadataclass* l_pcPlain = m_graph->GetMetadataclass(KR_DS_META_CONSTANT);
  // Without such a class the member stays null, and WriteMetadataclass then replaces nothing.
  if (!l_pcPlain) return;
  // One element of the class's own attributes at their first values, and the table behind them.
  m_pcConstants = std::make_unique<KR_DS_Metadataclass>(m_graph, KR_DS_META_CONSTANT);
  // The attributes are cloned, so the net's own prototype is not touched by what is done to the
  // new class.
  if (KR_DS_Metadata* l_pcPrototype = l_pcPlain->GetPrototype())
    for (KR_DS_Attribute* l_pcAttr : *l_pcPrototype->GetAttributes())
      m_pcConstants->AddAttribute(l_pcAttr->Clone(false));
  m_pcConstants->AddAttribute(new KR_DS_ColListAttribute(wxT("ConstantList"), kListType, 4));
  KR_DS_ColListAttribute* l_pcTable = ListOf(NewFileElement(m_pcConstants.get()), wxT("ConstantList"));
  for (KR_DS_Metadata* l_pcConstant : *l_pcPlain->GetElements()) {
    const wxString l_sName = ValueOf(l_pcConstant, wxT("Name"));
    const wxString l_sType = ValueOf(l_pcConstant, wxT("Type"));
    KR_DS_ColListAttribute* l_pcValues = ListOf(l_pcConstant, wxT("ValueList"));
    if (!m_cForm.m_bSplit || l_sType == wxT("int")) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nRow, 0u, l_sName);
      l_pcTable->SetCell(l_nRow, 1u, l_sType);
      // Only the value of the first value set fits into this table; further sets of the constant
      // are not carried over. A constant without a list gets an empty value.
      l_pcTable->SetCell(l_nRow, 2u, l_pcValues ? l_pcValues->GetCell(0, 1) : wxString());
    } else if (l_sType == wxT("double")) {
      // One node per constant, one row per value set: a constant k with the sets Main = 0.5 and
      // Fast = 2 gives a node k whose list holds the rows Main, 0.5 and Fast, 2.
      KR_DS_Node* l_pcParameter = NewFileElement(m_pcParameters.get());
      // The attribute is there without a check because Prepare added "Name" to the class this node
      // was cloned from.
      l_pcParameter->GetAttribute(wxT("Name"))->SetValueString(l_sName, false);
      KR_DS_ColListAttribute* l_pcSets = ListOf(l_pcParameter, wxT("ParameterList"));
      // A constant without a value list still gets its node, with no rows.
      for (unsigned r = 0; l_pcValues && r < l_pcValues->GetRowCount(); ++r) {
        const unsigned l_nRow = l_pcSets->AppendEmptyRow();
        l_pcSets->SetCell(l_nRow, 0u, l_pcValues->GetCell(r, 0));
        l_pcSets->SetCell(l_nRow, 1u, l_pcValues->GetCell(r, 1));
      }
    } else {
      KR_LOGWARNING_(KR_AT(wxT("The constant '") + l_sName + wxT("' of type '") + l_sType +
                           wxT("' has no coloured form and is left out.")));
    }
  }
}

bool KR_ExportColouring::WriteClasses(KR_DS_Graph* p_pcGraph, KR_XmlWriterElement* p_pcRoot) {
  // The subnets of coarse nodes held in graphs of their own get nothing added.
  if (p_pcGraph != m_graph) return KR_XmlWriter::WriteClasses(p_pcGraph, p_pcRoot);
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // Opens a list element with its count. The count is written before the classes are, so it has to
  // be worked out beforehand and include the class added from a member.
  auto l_fList = [p_pcRoot](const char* p_pchTag, size_t p_nCount) {
    KR_XmlWriterElement* l_pcList = p_pcRoot->AddElement(p_pchTag, true);
    l_pcList->AddAttribute("count", wxString::Format(wxT("%zu"), p_nCount));
    return l_pcList;
  };
  KR_XmlWriterElement* l_pcNodes = l_fList("nodeclasses", p_pcGraph->GetNodeclasses()->size() + (m_pcParameters ? 1 : 0));
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) WriteNodeclass(l_pcClass, l_pcNodes);
  if (m_pcParameters) WriteNodeclass(m_pcParameters.get(), l_pcNodes);
  KR_XmlWriterElement* l_pcEdges = l_fList("edgeclasses", p_pcGraph->GetEdgeclasses()->size());
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) WriteEdgeclass(l_pcClass, l_pcEdges);
  // Only the colour sets add to the count. The rebuilt constants take the place of the plain class
  // inside the loop below, so the number of classes stays the same.
  KR_XmlWriterElement* l_pcMetadata =
      l_fList("metadataclasses", p_pcGraph->GetMetadataclasses()->size() + (m_pcColorsets ? 1 : 0));
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses()) WriteMetadataclass(l_pcClass, l_pcMetadata);
  if (m_pcColorsets) WriteMetadataclass(m_pcColorsets.get(), l_pcMetadata);
  return true;
}

// The writer is chosen once by the class name and holds for all its nodes. The default branch
// takes the four kinds with value sets, for which KindOf gives a layout.
bool KR_ExportColouring::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "nodeclass", p_pcVal->GetElements()->size(), p_pcVal->GetName());
  const Writer l_eWriter = WriterOf(p_pcVal->GetName());
  for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements()) {
    switch (l_eWriter) {
      case Writer::kNative: KR_XmlWriter::WriteNode(l_pcNode, l_pcElement); break;
      case Writer::kPlace: WriteExtPlace(l_pcNode, l_pcElement); break;
      case Writer::kGuard: WriteExtTransition(l_pcNode, l_pcElement); break;
      default: WriteKindTransition(l_pcNode, l_pcElement, l_eWriter); break;
    }
  }
  return true;
}

// The place keeps its plain attributes and gets a marking table and a colour set after them. With
// the marking 3 the row is dot, 3, or all(), 3 in the predicate form.
bool KR_ExportColouring::WriteExtPlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_XmlWriterElement* l_pcElement = OpenElement(p_pcVal, p_pcRoot, "node");
  if (!l_pcElement) return false;
  for (KR_DS_Attribute* l_pcAttr : *p_pcVal->GetAttributes()) WriteAttribute(l_pcAttr, l_pcElement);
  const wxString l_sMarking = MarkingOf(p_pcVal);
  KR_DS_ColListAttribute l_cMarkings(KR_DS_CPN_MARKINGLIST, kListType, 2);
  if (m_cForm.m_bPredicate)
    FillTable(&l_cMarkings, {wxT("Color/Predicate/Function"), wxT("Main:Marking")}, {wxT("all()"), l_sMarking});
  else
    FillTable(&l_cMarkings, {wxT("Color"), wxT("Marking")}, {wxT("dot"), l_sMarking});
  KR_DS_TextAttribute l_cColorset(KR_DS_CPN_COLORSETNAME, wxT("Dot"));
  // Labels are added before the table is written below, since the local table is gone when the
  // method returns.
  AddLabels(&l_cMarkings, p_pcVal, m_cForm.m_ePlaceLabels, {wxT("%"), 45, -25, true});
  AddLabels(&l_cColorset, p_pcVal, m_cForm.m_ePlaceLabels, {wxT("%"), 0, -20, true});
  WriteAttribute(&l_cMarkings, l_pcElement);
  WriteAttribute(&l_cColorset, l_pcElement);
  return WriteData(p_pcVal, l_pcElement);
}

// With kGuard there is no Kind, so no attribute is dropped and the guard table is the only one
// added.
bool KR_ExportColouring::WriteExtTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return WriteKindTransition(p_pcVal, p_pcRoot, Writer::kGuard);
}

// Writes the attributes, then a guard table with one empty guard, then for the kinds with value
// sets a table that turns the plain rows into columns. All the tables are locals, so the
// transition itself keeps its plain lists.
bool KR_ExportColouring::WriteKindTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot, Writer p_eWriter) {
  KR_XmlWriterElement* l_pcElement = OpenElement(p_pcVal, p_pcRoot, "node");
  if (!l_pcElement) return false;
  const Kind* l_pcKind = KindOf(p_eWriter);
  // The plain value sets stay out of the file; their coloured layout follows the guards.
  for (KR_DS_Attribute* l_pcAttr : *p_pcVal->GetAttributes())
    if (!l_pcKind || l_pcAttr->GetName() != l_pcKind->m_pchList) WriteAttribute(l_pcAttr, l_pcElement);
  KR_DS_ColListAttribute l_cGuards(KR_DS_CPN_GUARDLIST, kListType, 2);
  FillTable(&l_cGuards, {wxT("Guard set"), wxT("Guard")}, {wxT("Main"), wxString()});
  // The form's guard offsets count only for transitions without a kind; otherwise the kind
  // decides.
  const double l_nGuardX = l_pcKind ? l_pcKind->m_nGuardX : m_cForm.m_nGuardX;
  const double l_nGuardY = l_pcKind ? -25 : m_cForm.m_nGuardY;
  AddLabels(&l_cGuards, p_pcVal, m_cForm.m_eLabels, {wxT("[%]"), l_nGuardX, l_nGuardY, true});
  WriteAttribute(&l_cGuards, l_pcElement);
  if (l_pcKind) {
    // A missing plain list gives the predicate column alone.
    KR_DS_ColListAttribute* l_pcPlain = ListOf(p_pcVal, l_pcKind->m_pchList);
    const unsigned l_nSets = l_pcPlain ? l_pcPlain->GetRowCount() : 0;
    const unsigned l_nPerSet = unsigned(l_pcKind->m_vSuffixes.size());
    // Column 0 is for the predicate, the rest for the value sets. A schedule with 2 sets has 1 + 2
    // * 3 = 7 columns.
    KR_DS_ColListAttribute l_cKind(l_pcKind->m_pchList, kListType, 1 + l_nSets * l_nPerSet);
    // The table has this one row; the cells set below all go into row 0.
    l_cKind.AppendEmptyRow();
    for (unsigned i = 0; i < l_nSets; ++i)
      for (unsigned j = 0; j < l_nPerSet; ++j) {
        // The plain row's cell 0 is the set's name, its values start at cell 1. For the second set
        // of a schedule, i = 1 and j = 2 give column 1 + 1 * 3 + 2 = 6, labelled with the name and
        // ": End" and filled from cell (1, 3).
        l_cKind.SetColLabel(1 + i * l_nPerSet + j, l_pcPlain->GetCell(i, 0) + l_pcKind->m_vSuffixes[j]);
        l_cKind.SetCell(0, 1 + i * l_nPerSet + j, l_pcPlain->GetCell(i, 1 + j));
      }
    l_cKind.SetColLabel(0, wxT("Predicate"));
    // With this predicate the row's values apply to every binding of the transition, as in the
    // plain net.
    l_cKind.SetCell(0, 0u, wxT("true"));
    // A delay has a label of its own besides those at the transition's graphics.
    const Labels l_eLabels = p_eWriter == Writer::kDelay && m_cForm.m_eLabels == Labels::kPerGraphic
                                 ? Labels::kSingleAndPerGraphic
                                 : m_cForm.m_eLabels;
    AddLabels(&l_cKind, p_pcVal, l_eLabels,
              {l_pcKind->m_pchFormat, l_pcKind->m_nOffsetX, l_pcKind->m_nOffsetY, false});
    WriteAttribute(&l_cKind, l_pcElement);
  }
  return WriteData(p_pcVal, l_pcElement);
}

// Does not ask WriterOf: edges of every class get an inscription, whatever the form says about
// nodes.
bool KR_ExportColouring::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  KR_XmlWriterElement* l_pcElement =
      AddClassElement(p_pcRoot, "edgeclass", p_pcVal->GetElements()->size(), p_pcVal->GetName());
  for (KR_DS_Edge* l_pcEdge : *p_pcVal->GetElements()) WriteExtEdge(l_pcEdge, l_pcElement);
  return true;
}

// The arc keeps its plain attributes, and its multiplicity is repeated as an inscription table: 3
// becomes a row Main, 3`dot.
bool KR_ExportColouring::WriteExtEdge(KR_DS_Edge* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_XmlWriterElement* l_pcElement = OpenElement(p_pcVal, p_pcRoot, "edge");
  if (!l_pcElement) return false;
  // An end that is not set leaves its attribute out.
  if (KR_Data* l_pcSource = p_pcVal->GetSource())
    l_pcElement->AddAttribute("source", wxString::Format(wxT("%lld"), static_cast<long long>(l_pcSource->GetId())));
  if (KR_Data* l_pcTarget = p_pcVal->GetTarget())
    l_pcElement->AddAttribute("target", wxString::Format(wxT("%lld"), static_cast<long long>(l_pcTarget->GetId())));
  // The labels' offsets from their lines are brought up to date, as the writer does.
  if (KR_GraphicList* l_plGraphics = p_pcVal->GetGraphics())
    for (KR_Graphic* l_pcGraphic : *l_plGraphics)
      if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE) l_pcGraphic->UpdateChildrenOffsets();
  // An arc without a multiplicity has the weight 1.
  wxString l_sInscription = wxT("1");
  for (KR_DS_Attribute* l_pcAttr : *p_pcVal->GetAttributes()) {
    const bool l_bMultiplicity = l_pcAttr->GetName() == kMultiplicity;
    // Picked up while the attributes are written, so the inscription can be built only after this
    // loop.
    if (l_bMultiplicity) l_sInscription = l_pcAttr->GetValueString();
    // The inscription takes the multiplicity's place on the canvas: its labels are hidden in
    // the file, and only there.
    m_bWriteHidden = l_bMultiplicity;
    WriteAttribute(l_pcAttr, l_pcElement);
    // Reset after each attribute, so that neither the next one nor the inscription table below is
    // written hidden.
    m_bWriteHidden = false;
  }
  l_sInscription += kDotSuffix;
  KR_DS_ColListAttribute l_cInscription(KR_DS_CPN_INSCRIPTION, kInscriptionListType, 2);
  FillTable(&l_cInscription, {m_cForm.m_sInscriptionSet, m_cForm.m_sInscription}, {wxT("Main"), l_sInscription});
  // The last value is false just for 1`dot, so an arc of weight 1 is treated differently from one
  // with a larger weight.
  AddLabels(&l_cInscription, p_pcVal, m_cForm.m_eLabels, {wxT("%"), 25, 0, l_sInscription != wxT("1") + kDotSuffix});
  WriteAttribute(&l_cInscription, l_pcElement);
  return WriteData(p_pcVal, l_pcElement);
}

bool KR_ExportColouring::WriteMetadataclass(KR_DS_Metadataclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // The graph is compared too, so a constants class belonging to a subnet's own graph is still
  // written as it is. The base method is called directly, because the rebuilt class has the same
  // name and would be caught by this test again.
  if (m_pcConstants && p_pcVal->GetName() == KR_DS_META_CONSTANT && p_pcVal->GetParentGraph() == m_graph)
    return KR_XmlWriter::WriteMetadataclass(m_pcConstants.get(), p_pcRoot);
  return KR_XmlWriter::WriteMetadataclass(p_pcVal, p_pcRoot);
}

namespace {

using Texts = KR_ExportConversion::Texts;
using Form = KR_ExportColouring::Form;
using Writer = KR_ExportColouring::Writer;
using Labels = KR_ExportConversion::Labels;

// Sets the node classes only; everything else keeps the defaults of Form, and some exporters below
// change it afterwards.
Form PetriForm() {
  Form l_cForm;
  l_cForm.m_vClasses = {{wxT("Place"), Writer::kPlace}, {wxT("Transition"), Writer::kGuard}};
  return l_cForm;
}

// Shared by the stochastic and the hybrid exporter. The hybrid one adds the continuous classes,
// which use the same writers as ordinary places and transitions.
Form SimulatedForm(bool p_bHybrid) {
  Form l_cForm;
  l_cForm.m_bSplit = true;
  l_cForm.m_eLabels = Labels::kPerGraphic;
  l_cForm.m_vClasses = {{wxT("Place"), Writer::kPlace},
                        {wxT("Transition"), Writer::kFunction},
                        {wxT("Immediate Transition"), Writer::kWeight},
                        {wxT("Deterministic Transition"), Writer::kDelay},
                        {wxT("Scheduled Transition"), Writer::kSchedule}};
  if (p_bHybrid) {
    l_cForm.m_vClasses.push_back({KR_DS_CONTINUOUS_PLACE, Writer::kPlace});
    l_cForm.m_vClasses.push_back({KR_DS_CONTINUOUS_TRANS, Writer::kFunction});
  }
  return l_cForm;
}

}  // namespace

KR_ExportPed2ColPT::KR_ExportPed2ColPT()
    : KR_ExportColouring(KR_DS_PN_CLASS, KR_DS_COLPN_CLASS, PetriForm(),
                         Texts{wxT("Export to Colored Petri Net"), wxT("Export a Petri Net into Colored Petri Net Format"),
                               wxT("colpn")}) {}

KR_ExportExtPT2ColExtPT::KR_ExportExtPT2ColExtPT()
    : KR_ExportColouring(KR_DS_EXTPN_CLASS, KR_DS_COLEPN_CLASS,
                         [] {
                           Form l_cForm = PetriForm();
                           l_cForm.m_bPredicate = true;
                           l_cForm.m_ePlaceLabels = Labels::kPerGraphic;
                           l_cForm.m_eLabels = Labels::kPerGraphic;
                           // These offsets take effect because the form's transitions use kGuard,
                           // which has no guard position of its own.
                           l_cForm.m_nGuardX = 30;
                           l_cForm.m_nGuardY = -20;
                           return l_cForm;
                         }(),
                         Texts{wxT("Export to Colored Extended Petri Net"),
                               wxT("Export an Extended Petri Net into Colored Extended Petri Net Format"), wxT("colxpn")}) {}

KR_ExportContPed2ColCPT::KR_ExportContPed2ColCPT()
    : KR_ExportColouring(KR_DS_CONTINUOUSPED_CLASS, KR_DS_COLCPN_CLASS,
                         [] {
                           Form l_cForm;
                           l_cForm.m_bSplit = true;
                           l_cForm.m_eLabels = Labels::kPerGraphic;
                           // The guard offsets of the form are left alone here, since kFunction
                           // brings its own.
                           l_cForm.m_vClasses = {{KR_DS_CONTINUOUS_PLACE, Writer::kPlace},
                                                 {KR_DS_CONTINUOUS_TRANS, Writer::kFunction}};
                           return l_cForm;
                         }(),
                         Texts{wxT("Export to Colored Continuous Petri Net"),
                               wxT("Export an Continuous Petri Net into Colored Continuous Petri Net Format"),
                               wxT("colcpn")}) {}

KR_ExportStochPed2ColSPT::KR_ExportStochPed2ColSPT()
    : KR_ExportColouring(KR_DS_SPN_CLASS, KR_DS_COLSPN_CLASS, SimulatedForm(false),
                         Texts{wxT("Export to Colored Stochastic Petri Net"),
                               wxT("Export an Stochastic Petri Net into Colored Stochastic Petri Net Format"),
                               wxT("colspn")}) {}

KR_ExportHybridPN2ColHybridPN::KR_ExportHybridPN2ColHybridPN()
    : KR_ExportColouring(KR_DS_HYBRIDPN_CLASS, KR_DS_COLHPN_CLASS, SimulatedForm(true),
                         Texts{wxT("Export to Colored Hybrid Petri Net"),
                               wxT("Export an Hybrid Petri Net into Colored Hybrid Petri Net Format"), wxT("colhpn")}) {}

// Has the same target class as the exporter from extended nets, but makes no labels and does not
// switch on the predicate form.
KR_ExportPed2ColExtPT::KR_ExportPed2ColExtPT()
    : KR_ExportColouring(KR_DS_PN_CLASS, KR_DS_COLEPN_CLASS,
                         [] {
                           Form l_cForm = PetriForm();
                           l_cForm.m_ePlaceLabels = Labels::kNone;
                           l_cForm.m_eLabels = Labels::kNone;
                           // These two replace the default column labels of the inscription table.
                           l_cForm.m_sInscriptionSet = wxT("Inscription set");
                           l_cForm.m_sInscription = wxT("Inscription");
                           return l_cForm;
                         }(),
                         Texts{wxT("Export to Colored Extended Petri Net"),
                               wxT("Export an Petri Net into Colored Extended Petri Net Format"), wxT("colxpn")}) {}
