/*
 * Supplies the attribute rows and the shape helpers from which fault-tree class tables are put
 * together. Small builders in the unnamed namespace each return one row by value, and the list
 * functions below them string such rows together in a fixed order, adding an editor or label where
 * one event differs from another. Sizes and the fixed-size flag are read from the shared
 * preferences under a net class name and a key. No state is kept here, so a call builds its list
 * or shape afresh.
 */
#include "kr_ds/netclasses/KR_DS_FaultTreeParts.h"

#include "kr_core/KR_GPR_Elements.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_ExtIdAttribute.h"
#include "kr_ds/attributes/KR_DS_ExtTextAttribute.h"
#include "kr_ds/attributes/KR_DS_FTreeNumberAttribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/attributes/KR_GR_DoubleAttribute.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/attributes/KR_GR_NumberAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/shapes/KR_GR_DrawnShape.h"

namespace KR_DS_FTreeParts {

// Looked up at the time of the call, so a shape takes the size that is stored when it is made.
int Width(const wxString& p_sNetclass, const wxChar* p_pchKey) {
  return KR_GPR_Elements::Instance()->GetNodeWidth(p_sNetclass, p_pchKey);
}

int Height(const wxString& p_sNetclass, const wxChar* p_pchKey) {
  return KR_GPR_Elements::Instance()->GetNodeHeight(p_sNetclass, p_pchKey);
}

// Hands back the pointer it was given, so a shape maker can wrap its new expression in this call.
// The shape must not be null.
KR_Graphic* Fixed(KR_GR_Node* p_pcShape, const wxString& p_sNetclass, const wxChar* p_pchKey) {
  p_pcShape->SetFixedSize(KR_GPR_Elements::Instance()->GetNodeFixed(p_sNetclass, p_pchKey));
  return p_pcShape;
}

// The sign is a template parameter so that each instance is a plain function of prototype and net
// class. For example GateShape<4> picks s_apchSigns[4] and draws ">=M". SIGN must lie between 0
// and 4.
template <int SIGN>
KR_Graphic* GateShape(KR_Data* p_pcProto, const wxString& p_sNetclass) {
  // The position in this array is the SIGN number, so a new sign belongs at the end; inserting one
  // earlier would change the signs of existing gates.
  static const wxChar* const s_apchSigns[] = {wxT("&"), wxT(">=1"), wxT("1"), wxT("=1"), wxT(">=M")};
  return new KR_GR_GateRectangle(static_cast<KR_DS_Node*>(p_pcProto), s_apchSigns[SIGN],
                                 Width(p_sNetclass, wxT("Gates")), Height(p_sNetclass, wxT("Gates")));
}
// The header declares these instances extern, so their code comes from here. A further sign needs
// an entry in the array, a line here and an extern line in the header.
template KR_Graphic* GateShape<0>(KR_Data*, const wxString&);
template KR_Graphic* GateShape<1>(KR_Data*, const wxString&);
template KR_Graphic* GateShape<2>(KR_Data*, const wxString&);
template KR_Graphic* GateShape<3>(KR_Data*, const wxString&);
template KR_Graphic* GateShape<4>(KR_Data*, const wxString&);

namespace {

using Attr = KR_DS_AttributeDesc;
using Editor = KR_DS_EditorKind;
// Short names for the attribute and label makers, passed as values into the rows below.
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto Name = &KR_DS_NewAttribute<KR_DS_NameAttribute>;
const auto EventName = &KR_DS_NewAttribute<KR_DS_ExtTextAttribute>;
const auto RateList = &KR_DS_NewAttribute<KR_DS_DoubleListAttribute>;
const auto TextLabel = &KR_DS_FormatLabel<KR_GR_TextAttribute>;
const auto NumberLabel = &KR_DS_FormatLabel<KR_GR_NumberAttribute>;
const auto DoubleLabel = &KR_DS_FormatLabel<KR_GR_DoubleAttribute>;
const auto MarkLabel = &KR_DS_SizedLabel<KR_GR_MarkAttribute>;

// The unnamed second parameter only completes the signature shared by the makers; its text is
// ignored here and in the three makers below.
KR_DS_Attribute* Undrawn(const wxString& p_sName, const wxString&) {
  return new KR_DS_ExtIdAttribute(p_sName);
}
// Starts at 0. It also makes "Condition is complied", so that flag begins at 0 as well.
KR_DS_Attribute* Intact(const wxString& p_sName, const wxString&) {
  return new KR_DS_NumberAttribute(p_sName, 0);
}
KR_DS_Attribute* Zero(const wxString& p_sName, const wxString&) {
  return new KR_DS_DoubleAttribute(p_sName, 0.0);
}
// Both numbers of the voting gate are made here, so a new gate starts with N = 1 and M = 1.
KR_DS_Attribute* One(const wxString& p_sName, const wxString&) {
  return new KR_DS_FTreeNumberAttribute(p_sName, 1);
}

// Carries no editor. The basic and undeveloped events chain a Bool editor onto the returned row,
// while the upper and coarse events leave it as it is.
Attr Status() { return Attr(wxT("Failure-Status"), &Intact).Label(MarkLabel, 0, 0, true); }
Attr Description(double p_nX, double p_nY) {
  return Attr(wxT("Description"), Text).Editor(Editor::Multiline, wxT("General")).Global()
      .Label(TextLabel, p_nX, p_nY, true);
}
Attr Comment(double p_nX, double p_nY) {
  return Attr(wxT("Comment"), Text).Editor(Editor::Multiline, wxT("General")).Global()
      .Label(TextLabel, p_nX, p_nY, true);
}
// A measure the analysis writes: read-only, its label hidden.
Attr Measure(const wxChar* p_pchName, bool p_bGlobal, double p_nX, double p_nY) {
  Attr l_cAttr = Attr(p_pchName, &Zero).Editor(Editor::ShowOnly, wxT("Parameter"))
                     .Label(DoubleLabel, p_nX, p_nY, false);
  if (p_bGlobal) l_cAttr.Global();
  return l_cAttr;
}
// A rate the user enters as a list. The upper events use the same names for plain read-only
// doubles, so code that finds "Failure Rate" by name must expect either attribute type.
Attr Rate(const wxChar* p_pchName, double p_nY) {
  return Attr(p_pchName, RateList, wxT("0.0")).Editor(Editor::List, wxT("Rates")).Global()
      .Label(DoubleLabel, 0, p_nY, false);
}
// Readable in the dialog but not editable, with its label hidden in the drawing.
Attr ShownId() {
  return Attr(wxT("ID"), &Undrawn).Editor(Editor::ShowOnly, wxT("General")).Global()
      .Label(NumberLabel, 25, 20, false);
}
Attr Logic() {
  return Attr(wxT("Logic"), &KR_DS_NewLogicAttribute).Editor(Editor::Bool, wxT("General"));
}

}  // namespace

// Ten common rows come first, then the two pairs of measures in an order set by the flag. False
// gives availability, unavailability, reliability, unreliability; true puts reliability and
// unreliability in front.
std::vector<KR_DS_AttributeDesc> UpperEventAttributes(bool p_bIntermediate) {
  std::vector<Attr> l_vAttributes = {
      Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Label(TextLabel, 25, 8, true),
      p_bIntermediate ? ShownId() : Attr(wxT("ID"), &Undrawn).Label(NumberLabel, 0, 0, false),
      Description(40, 0),
      Status(),
      Measure(wxT("Failure Rate"), true, 40, 10),
      Measure(wxT("Repair Rate"), true, 40, 20),
      Measure(wxT("Probability of Failure (%)"), true, 40, 0),
      Measure(wxT("MTTF"), false, 40, 30),
      Measure(wxT("MTTR"), false, 40, 30),
      Measure(wxT("MTBF"), false, 40, 30),
  };
  // Both arrays must keep the same length: the conditional in the loops yields an array that can
  // be iterated only if the two types match.
  const Attr l_aRepairable[] = {Measure(wxT("Repairable System - Availability"), false, 40, 30),
                                Measure(wxT("Repairable System - Unavailability"), true, 40, 30)};
  const Attr l_aIrreparable[] = {Measure(wxT("Irreparable System - Reliability"), false, 40, 30),
                                 Measure(wxT("Irreparable System - Unreliability"), false, 40, 30)};
  for (const Attr& l_rAttr : p_bIntermediate ? l_aIrreparable : l_aRepairable)
    l_vAttributes.push_back(l_rAttr);
  for (const Attr& l_rAttr : p_bIntermediate ? l_aRepairable : l_aIrreparable)
    l_vAttributes.push_back(l_rAttr);
  return l_vAttributes;
}

// Holds no rates or measures, and its "ID" has neither editor nor label.
std::vector<KR_DS_AttributeDesc> CoarseEventAttributes() {
  return {
      Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Global()
          .Label(TextLabel, 0, 20, true),
      Comment(40, 0),
      Attr(wxT("ID"), &Undrawn),
      Status(),
  };
}

// The name is made by EventName, not by the Name maker that the other events use, and the status
// can be switched by the user.
std::vector<KR_DS_AttributeDesc> BasicEventAttributes() {
  return {
      Attr(wxT("Name"), EventName).Editor(Editor::Text, wxT("General"))
          .Label(TextLabel, 25, 8, true),
      Status().Editor(Editor::Bool, wxT("General")),
      ShownId(),
      Description(0, 40),
      Logic(),
      Rate(wxT("Failure Rate"), 30),
      Rate(wxT("Repair Rate"), 40),
      Measure(wxT("Probability of Failure (%)"), true, 0, 20),
      Measure(wxT("MTTF"), false, 0, 40),
      Measure(wxT("MTTR"), false, 0, 40),
      Measure(wxT("MTBF"), false, 0, 40),
      Measure(wxT("Repairable System - Availability"), false, 0, 40),
      Measure(wxT("Repairable System - Unavailability"), true, 0, 40),
      Measure(wxT("Irreparable System - Reliability"), false, 40, 30),
      Measure(wxT("Irreparable System - Unreliability"), false, 40, 30),
  };
}

// The gate's status has no editor and no label, so it is neither entered in the dialog nor drawn
// as a mark.
std::vector<KR_DS_AttributeDesc> GateAttributes() {
  return {Comment(50, 0), Attr(wxT("Failure-Status"), &Intact)};
}

std::vector<KR_DS_AttributeDesc> EdgeAttributes() {
  return {
      Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Label(TextLabel, 25, 8, true),
      Comment(40, 0),
  };
}

// The labels share y = 20, N at x = 25 and M at x = 40, so the format "% >= " of N leads into M
// once they are shown. The upper bound 2147483647 is the largest signed 32-bit number, although
// the editor is unsigned.
std::vector<KR_DS_AttributeDesc> VotingGateAttributes() {
  return {
      Comment(50, 0),
      Attr(wxT("N"), &One).Editor(Editor::Unsigned, wxT("General")).Range(0, 2147483647u).Global()
          .Label(NumberLabel, 25, 20, false, wxT("% >= ")),
      Attr(wxT("Failure-Status"), &Intact),
      Attr(wxT("M"), &One).Editor(Editor::Unsigned, wxT("General")).Range(0, 2147483647u).Global()
          .Label(NumberLabel, 40, 20, false),
  };
}

std::vector<KR_DS_AttributeDesc> ConditionAttributes() {
  return {
      Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Label(TextLabel, 25, 8, true),
      Attr(wxT("Failure-Status"), &Intact),
  };
}

// There is no "Failure-Status" row here; the mark at the centre shows "Condition is complied"
// instead.
std::vector<KR_DS_AttributeDesc> ConditionParameterAttributes() {
  return {
      Logic(),
      ShownId(),
      Attr(wxT("Condition is complied"), &Intact).Editor(Editor::Bool, wxT("General"))
          .Label(MarkLabel, 0, 0, true),
      Description(0, 40),
      Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Global()
          .Label(TextLabel, 0, 20, true),
  };
}

// Has the same attribute names as the basic event but another order. "MTTF" and the irreparable
// unreliability are global here and not there, and "Logic" gains a hidden label, so the two lists
// can't be merged without changing one of them.
std::vector<KR_DS_AttributeDesc> UndevelopedEventAttributes() {
  return {
      Attr(wxT("Name"), Name).Editor(Editor::Text, wxT("General")).Global()
          .Label(TextLabel, 0, 20, true),
      Description(0, 40),
      Status().Editor(Editor::Bool, wxT("General")),
      ShownId(),
      Rate(wxT("Failure Rate"), 30),
      Rate(wxT("Repair Rate"), 40),
      Measure(wxT("Probability of Failure (%)"), true, 0, 20),
      Measure(wxT("MTTF"), true, 0, 30),
      Measure(wxT("MTTR"), false, 0, 30),
      Measure(wxT("MTBF"), false, 0, 30),
      Measure(wxT("Repairable System - Availability"), false, 0, 30),
      Measure(wxT("Repairable System - Unavailability"), true, 0, 30),
      Measure(wxT("Irreparable System - Reliability"), false, 40, 30),
      Measure(wxT("Irreparable System - Unreliability"), true, 40, 30),
      Logic().Global().Label(DoubleLabel, 25, 40, false),
  };
}

}  // namespace KR_DS_FTreeParts
