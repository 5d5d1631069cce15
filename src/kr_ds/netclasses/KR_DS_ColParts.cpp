/*
 * Supplies the building blocks from which the coloured net classes assemble their tables:
 * descriptions of attributes, parameter nodes and inscribed arcs. A description pairs an attribute
 * name with a maker function, an editor page and a label. Where the maker is null, the description
 * changes an attribute that the base's class already has, and an Adjust function may then rewrite
 * its contents. The functions at the end combine these into class descriptions or append whole
 * groups to a caller's table.
 */
#include "kr_ds/netclasses/KR_DS_ColParts.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"
#include "kr_ds/netclasses/KR_DS_SimulationMetadata.h"
#include "kr_ds/netclasses/KR_DS_ValueSets.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_DoubleMarkAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const auto ListLabel = &KR_DS_FormatLabel<KR_GR_ColListAttribute>;

KR_DS_Attribute* TokenGameMarkings(const wxString& p_sName, const wxString&) {
  return KR_DS_NewValueSets(p_sName, 2, {wxT("Color/Predicate/Function"), wxT("Marking")},
                            {wxT("all()"), wxT("0")});
}

template <int LIST_TYPE>
KR_DS_Attribute* SimulatedMarkings(const wxString& p_sName, const wxString&) {
  // The list type is the only difference between discrete and continuous markings; labels and
  // first row are the same for both.
  KR_DS_ColListAttribute* l_pcTable = KR_DS_NewValueSets(
      p_sName, LIST_TYPE, {wxT("Main: Color(s)"), wxT("Main: Marking")}, {wxT("all()"), wxT("0")});
  l_pcTable->SetDisplayName(wxT("Marking set"));
  return l_pcTable;
}

KR_DS_Attribute* Guards(const wxString& p_sName, const wxString&) {
  return KR_DS_NewValueSets(p_sName, 2, {wxT("Guard set"), wxT("Guard")}, {wxT("Main"), wxT("")});
}

// Labels and first inscription of each kind of inscription table.
template <KR_DS_ColInscription KIND>
KR_DS_Attribute* Inscriptions(const wxString& p_sName, const wxString&) {
  // The kind is split into two independent choices, wording and trailing blank. ExpressionDotBlank
  // gives "Expression set", "Expression" and the first inscription "dot "; InscriptionDot gives
  // "Inscription set", "Inscription" and "dot" without the blank.
  const bool l_bExpression = KIND == KR_DS_ColInscription::ExpressionDotBlank ||
                             KIND == KR_DS_ColInscription::ExpressionDot;
  const bool l_bBlank = KIND == KR_DS_ColInscription::ExpressionDotBlank ||
                        KIND == KR_DS_ColInscription::InscriptionDotBlank;
  return KR_DS_NewValueSets(
      p_sName, 5,
      {l_bExpression ? wxT("Expression set") : wxT("Inscription set"),
       l_bExpression ? wxT("Expression") : wxT("Inscription")},
      {wxT("Main"), l_bBlank ? wxT("dot ") : wxT("dot")});
}

// The colour set's label sits on a blue ground.
KR_Graphic* BlueGroundLabel(KR_DS_Attribute* p_pcAttr, const wxString& p_sFormat) {
  auto* l_pcLabel = new KR_GR_TextAttribute(p_pcAttr, p_sFormat, 0.0, 0.0);
  // The brush belongs to wxTheBrushList, so the label must not delete it. If none can be had, the
  // label keeps the brush it was built with.
  if (const wxBrush* l_pcBrush = wxTheBrushList->FindOrCreateBrush(*wxBLUE, wxBRUSHSTYLE_SOLID))
    l_pcLabel->SetBrush(l_pcBrush);
  return l_pcLabel;
}

// Labels and "true" row of a value table whose column 0 is the predicate.
void Relabel(KR_DS_Attribute* p_pcAttr, std::initializer_list<const wxChar*> p_lLabels,
             std::initializer_list<const wxChar*> p_lRow) {
  // An attribute of another type is left untouched.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcAttr);
  if (!l_pcTable) return;
  unsigned l_nColumn = 0;
  // Columns are added until the label's index exists, but none are removed. A table of two columns
  // given the four schedule labels grows by two; one with more columns than labels keeps the rest
  // as they are.
  for (const wxChar* l_pchLabel : p_lLabels) {
    while (l_pcTable->GetColCount() <= l_nColumn) l_pcTable->AppendEmptyColum();
    l_pcTable->SetColLabel(l_nColumn++, l_pchLabel);
  }
  // Cleared before the row is appended, so that "true" becomes the first row instead of following
  // the values the base put there.
  l_pcTable->Clear();
  const unsigned l_nRow = l_pcTable->AppendEmptyRow();
  l_nColumn = 0;
  // Nothing grows the table here, so a row must not have more cells than there are labels; the
  // four callers pass equal numbers, two and two or four and four.
  for (const wxChar* l_pchCell : p_lRow) l_pcTable->SetCell(l_nRow, l_nColumn++, l_pchCell);
}

void RatesByPredicate(KR_DS_Attribute* p_pcAttr) {
  Relabel(p_pcAttr, {wxT("Predicate"), wxT("Main: Function")}, {wxT("true"), wxT("MassAction(1)")});
}
void WeightsByPredicate(KR_DS_Attribute* p_pcAttr) {
  Relabel(p_pcAttr, {wxT("Predicate"), wxT("Main: Weight")}, {wxT("true"), wxT("1")});
}
void DelaysByPredicate(KR_DS_Attribute* p_pcAttr) {
  Relabel(p_pcAttr, {wxT("Predicate"), wxT("Main: Delay")}, {wxT("true"), wxT("0")});
}
void SchedulesByPredicate(KR_DS_Attribute* p_pcAttr) {
  Relabel(p_pcAttr, {wxT("Predicate"), wxT("Main: Begin"), wxT("Main: Repetition"), wxT("Main: End")},
          {wxT("true"), wxT("_SimStart"), wxT("1"), wxT("_SimEnd")});
}

KR_DS_Attribute* ParameterSets(const wxString& p_sName, const wxString&) {
  KR_DS_ColListAttribute* l_pcTable =
      KR_DS_NewValueSets(p_sName, 3, {wxT("Parameter set"), wxT("Parameter")}, {wxT("Main"), wxT("1")});
  l_pcTable->SetDisplayName(wxT("Parameter set"));
  return l_pcTable;
}

// A grey ellipse half as high as wide, sized by the preferences of "Parameter"; their default
// width 20 is doubled. The coarse parameter's has a second ellipse inside.
template <KR_EXTENDED_TYPE DESIGN>
KR_Graphic* ParameterShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  int l_nWidth = l_pcPrefs->GetNodeWidth(p_sNetclass, KR_DS_PARAM);
  // Only exactly 20 is replaced: 20 becomes 40, while 19 or 30 is used as set. The height is taken
  // over unchanged.
  if (l_nWidth == 20) l_nWidth = 40;
  // The unchecked cast requires the prototype to be a node, which holds because this shape is only
  // given to classes described with Class::Node.
  auto* l_pcShape = new KR_GR_ExtendedEllipse(static_cast<KR_DS_Node*>(p_pcProto), l_nWidth,
                                              l_pcPrefs->GetNodeHeight(p_sNetclass, KR_DS_PARAM),
                                              true, DESIGN, 3, wxColour(128, 128, 128, 255));
  // wxThePenList owns the pen, so the shape merely refers to it. Without a pen from the list, the
  // shape keeps its own.
  if (const wxPen* l_pcPen =
          wxThePenList->FindOrCreatePen(wxColour(128, 128, 128, 255), 3, wxPENSTYLE_SOLID)) {
    l_pcShape->SetPen(l_pcPen);
    l_pcShape->SetDefaultPen(l_pcPen);
  }
  l_pcShape->SetFixedSize(l_pcPrefs->GetNodeFixed(p_sNetclass, KR_DS_PARAM));
  return l_pcShape;
}

Attr ParameterName() {
  return Attr(wxT("Name"), &KR_DS_NewAttribute<KR_DS_NameAttribute>)
      .Editor(Editor::Text, wxT("General")).Global().Label(TextLabel, 0, 20, true);
}
Attr ParameterComment() {
  return Attr(wxT("Comment"), &KR_DS_NewAttribute<KR_DS_TextAttribute>)
      .Editor(Editor::Multiline, wxT("General")).Global().Label(TextLabel, 40, 0, true);
}

}  // namespace

// With no maker, this changes the "Marking" that the base's place already has; KR_DS_BuildClasses
// fails if the class lacks it.
KR_DS_AttributeDesc KR_DS_ColShownMarking() {
  return Attr(wxT("Marking"), nullptr).Editor(Editor::ColMarkingTotal, wxT("Markings"));
}

// TokenGame is the starting choice and the other two kinds replace it. The editor follows the same
// split: the token game has its own, while Discrete and Continuous share ColStMarkingList.
KR_DS_AttributeDesc KR_DS_ColMarkingList(KR_DS_ColMarkings p_eKind) {
  Attr::Maker l_fMake = &TokenGameMarkings;
  if (p_eKind == KR_DS_ColMarkings::Discrete) l_fMake = &SimulatedMarkings<2>;
  if (p_eKind == KR_DS_ColMarkings::Continuous) l_fMake = &SimulatedMarkings<3>;
  return Attr(KR_DS_CPN_MARKINGLIST.wx_str(), l_fMake)
      .Editor(p_eKind == KR_DS_ColMarkings::TokenGame ? Editor::ColMarkingList
                                                      : Editor::ColStMarkingList,
              wxT("Markings"))
      .Global().Label(ListLabel, 45, -25, true);
}

// The default must equal the name written by KR_DS_AddColDeclarationElements, or new places would
// refer to a colour set that is not declared.
KR_DS_AttributeDesc KR_DS_ColColorset() {
  return Attr(KR_DS_CPN_COLORSETNAME.wx_str(), &KR_DS_NewAttribute<KR_DS_TextAttribute>, wxT("Dot"))
      .Editor(Editor::Colorset, wxT("Markings")).Global().Label(&BlueGroundLabel, 0, -20, true);
}

KR_DS_AttributeDesc KR_DS_ColGuardList() {
  return Attr(KR_DS_CPN_GUARDLIST.wx_str(), &Guards).Editor(Editor::Guard, wxT("Guards"))
      .Global().Label(ListLabel, 45, -25, true, wxT("[%]"));
}

// The kind is a template argument of the maker, so the runtime value has to be mapped to one of
// four functions. ExpressionDotBlank is the fallback: a kind added to the enum without a test here
// would get its labels and first inscription.
KR_DS_AttributeDesc KR_DS_ColExpressionList(KR_DS_ColInscription p_eKind) {
  Attr::Maker l_fMake = &Inscriptions<KR_DS_ColInscription::ExpressionDotBlank>;
  if (p_eKind == KR_DS_ColInscription::ExpressionDot)
    l_fMake = &Inscriptions<KR_DS_ColInscription::ExpressionDot>;
  if (p_eKind == KR_DS_ColInscription::InscriptionDotBlank)
    l_fMake = &Inscriptions<KR_DS_ColInscription::InscriptionDotBlank>;
  if (p_eKind == KR_DS_ColInscription::InscriptionDot)
    l_fMake = &Inscriptions<KR_DS_ColInscription::InscriptionDot>;
  return Attr(KR_DS_CPN_INSCRIPTION.wx_str(), l_fMake)
      .Editor(Editor::ArcInscription, wxT("Expression")).Global().Label(ListLabel, 25, 0, true);
}

// The arc keeps its multiplicity as an attribute and loses only the editor and the visible label,
// leaving the inscription as what the user sees and edits.
KR_DS_AttributeDesc KR_DS_ColHiddenMultiplicity() {
  return Attr(wxT("Multiplicity"), nullptr).Editor(Editor::NoEditor, wxT("Multiplicities"))
      .Label(&KR_DS_FormatLabel<KR_GR_HiddenTextAttribute>, 20, 0, false);
}

KR_DS_AttributeDesc KR_DS_ColValueTable(KR_DS_ColValues p_eKind, KR_DS_EditorKind p_eEditor,
                                        const wxChar* p_pchPage) {
  // Rates and Weights change the same "FunctionList" and differ in the label and first row that
  // their Adjust function writes. Schedules leaves the switch for the return below it, which also
  // gives the function a result for a value outside the enum.
  switch (p_eKind) {
    case KR_DS_ColValues::Rates:
      return Attr(wxT("FunctionList"), nullptr).Editor(p_eEditor, p_pchPage).Adjust(&RatesByPredicate);
    case KR_DS_ColValues::Weights:
      return Attr(wxT("FunctionList"), nullptr).Editor(p_eEditor, p_pchPage)
          .Adjust(&WeightsByPredicate);
    case KR_DS_ColValues::Delays:
      return Attr(wxT("DelayList"), nullptr).Editor(p_eEditor, p_pchPage).Adjust(&DelaysByPredicate);
    case KR_DS_ColValues::Schedules:
      break;
  }
  return Attr(wxT("PeriodicList"), nullptr).Editor(p_eEditor, p_pchPage).Adjust(&SchedulesByPredicate);
}

// Both classes are new to the graph, so every attribute has a maker. The caller picks the coarse
// shortcut, "Shift+A" for continuous and "Shift+K" for hybrid nets, while "K" is fixed for the
// plain parameter. Both shapes take their size from the preferences of KR_DS_PARAM, so a change
// there affects the coarse parameter too.
std::vector<KR_DS_ClassDesc> KR_DS_ColParameterClasses(const wxChar* p_pchCoarseShortcut) {
  return {
      Class::Node(KR_DS_PARAM.wx_str()).Shortcut(wxT("K"))
          .Shape(&ParameterShape<KR_EXTENDED_TYPE_SOLID>)
          .Attributes({
              ParameterName(),
              Attr(wxT("ID"), &KR_DS_NewIdAttribute).Editor(Editor::ShowOnly, wxT("General"))
                  .Global()
                  .Label(&KR_DS_FormatLabel<KR_GR_NumberAttribute>, 20, 0, false, wxT("_pa%_")),
              ParameterComment(),
              Attr(wxT("ParameterList"), &ParameterSets).Editor(Editor::ParameterList, wxT("Parameters"))
                  .Label(&KR_DS_SizedLabel<KR_GR_StParameterListAttribute>, 0, 0, true),
          })
          .GraphicEditor(),
      Class::Node(KR_DS_COARSE_PARAMETER.wx_str()).Shortcut(p_pchCoarseShortcut)
          .Shape(&ParameterShape<KR_EXTENDED_TYPE_DOUBLE>)
          .Attributes({ParameterName(), ParameterComment()})
          .Coarse(KR_DS_PARAM.wx_str())
          .GraphicEditor(),
  };
}

// Pass p_bHideWeight as false for an arc class without a "Multiplicity": the hiding entry has no
// maker, so building the graph would fail on the missing attribute.
KR_DS_ClassDesc KR_DS_ColInscribedArc(const wxString& p_sClass, bool p_bHideWeight,
                                      KR_DS_ColInscription p_eInscription) {
  std::vector<Attr> l_vAttributes;
  if (p_bHideWeight) l_vAttributes.push_back(KR_DS_ColHiddenMultiplicity());
  l_vAttributes.push_back(KR_DS_ColExpressionList(p_eInscription));
  return Class::Edge(p_sClass.wx_str()).Existing().Attributes(std::move(l_vAttributes));
}

// Suits a base that has all six classes, since each entry is marked Existing(). KR_DS_ColCPN,
// which changes only four arc classes, lists its own instead.
void KR_DS_AppendColInscribedArcs(KR_DS_ClassTable& p_rTable) {
  // Reset and modifier arcs have no weight to hide.
  for (const wxString* l_psArc : {&KR_DS_EDGE, &KR_DS_READ_EDGE, &KR_DS_RESET_EDGE,
                                  &KR_DS_EQUAL_EDGE, &KR_DS_INHIBITOR_EDGE, &KR_DS_MODIFIER_EDGE})
    p_rTable.m_vClasses.push_back(KR_DS_ColInscribedArc(
        *l_psArc, l_psArc != &KR_DS_RESET_EDGE && l_psArc != &KR_DS_MODIFIER_EDGE,
        KR_DS_ColInscription::ExpressionDot));
}

// Needed by nets that later call KR_DS_AddColDeclarationElements with true, because it brings in
// the auxiliary-variable class along with the six declaration classes. The plot class must already
// be in the base's graph; its "OutputType" starts as "Colored".
void KR_DS_AppendColSimulationClasses(KR_DS_ClassTable& p_rTable) {
  p_rTable.m_vClasses.push_back(Class::Metadata(KR_DS_META_PLOT).Existing().Attributes({
      Attr(wxT("OutputType"), &KR_DS_NewAttribute<KR_DS_TextAttribute>, wxT("Colored")),
  }));
  // The descriptions are copied behind what the caller's table already holds, declarations first,
  // so the two shared tables stay as they are.
  for (const KR_DS_ClassTable* l_pcMore :
       {&KR_DS_ColDeclarationClasses(), &KR_DS_ColAuxiliaryClasses()})
    p_rTable.m_vClasses.insert(p_rTable.m_vClasses.end(), l_pcMore->m_vClasses.begin(),
                               l_pcMore->m_vClasses.end());
}
