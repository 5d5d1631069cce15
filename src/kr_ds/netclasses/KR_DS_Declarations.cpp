/*
 * Describes the constant and function declarations once, in a table that net classes either apply
 * through KR_AddDeclarationClasses or copy into their own. Small helpers supply what the two
 * classes share: a labelled text part, an undrawn shape and the class frame around them. Types
 * offer what their attribute allows at first, and a net class with real values calls
 * KR_DS_AllowRealDeclarations after its classes are built to add "double".
 */
#include "kr_ds/netclasses/KR_DS_Declarations.h"

#include <wx/pen.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_EquationAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
using Editor = KR_DS_EditorKind;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;
const auto Type = &KR_DS_NewAttribute<KR_DS_TypeAttribute>;
const auto Name = &KR_DS_NewAttribute<KR_DS_NameAttribute>;

// The value sets of a constant: column 0 the set's name, column 1 the value.
const KR_COLLIST_TYPE g_eValueSetList = 5;

// One set "Main" with an empty value; the sets are grouped by the constant's "Group".
KR_DS_Attribute* ValueSets(const wxString& p_sName, const wxString&) {
  // The list has two columns, matching the two labels set below; another column needs the count
  // raised as well. The new object is handed to the caller.
  auto* l_pcValues = new KR_DS_ColListAttribute(p_sName, g_eValueSetList, 2, wxT("Group"));
  l_pcValues->SetColLabel(0, wxT("Value set"));
  l_pcValues->SetColLabel(1, wxT("Value"));
  // The returned index addresses the new row, so both cells land in it even if the list did not
  // start out empty.
  unsigned l_nRow = l_pcValues->AppendEmptyRow();
  l_pcValues->SetCell(l_nRow, 0u, wxT("Main"));
  l_pcValues->SetCell(l_nRow, 1u, wxEmptyString);
  return l_pcValues;
}

// The declaration's parts read as one line when shown; all hidden at first.
Attr Part(const wxChar* p_pchName, KR_DS_AttributeDesc::Maker p_fMake, const wxChar* p_pchInitial,
          Editor p_eEditor, const wxChar* p_pchFormat) {
  // The format wraps the value, with % marking its place. A function named f with parameter x and
  // body x+1 gives the parts "f", "(x)" and "=  x+1;", which read in sequence as one definition.
  // Order and formats therefore have to be changed together.
  return Attr(p_pchName, p_fMake, p_pchInitial).Editor(p_eEditor, wxT("General"))
      .Label(&KR_DS_FormatLabel<KR_GR_TextAttribute>, 0, 0, false, p_pchFormat);
}

// Declarations are not drawn: a fixed 20 by 20 composite with a white outline, switched off.
KR_Graphic* DeclarationShape(KR_Data* p_pcProto, const wxString&) {
  // The cast is unchecked, so this maker fits metadata classes only. The shape exists although it
  // is hidden, which gives each declaration a graphic like other elements have. Its pen belongs to
  // the shared pen list.
  auto* l_pcShape = new KR_GR_MetaComposite(static_cast<KR_DS_Metadata*>(p_pcProto), 20, 20, 0);
  l_pcShape->SetFixedSize(true);
  l_pcShape->SetPen(wxThePenList->FindOrCreatePen(wxColour(255, 255, 255, 255), 1, wxPENSTYLE_SOLID));
  l_pcShape->SetShow(false);
  return l_pcShape;
}

// The attribute list is taken by value and moved on, so a caller's temporary list is not copied
// again here. The attributes keep the order given, which is also the order of the parts in the
// line.
Class Declaration(const wxChar* p_pchName, const wxChar* p_pchDisplay, std::vector<Attr> p_vAttr) {
  return Class::Metadata(p_pchName)
      .Display(p_pchDisplay)
      .Lists("010")
      .Shape(&DeclarationShape)
      .Attributes(std::move(p_vAttr))
      .GraphicEditor();
}

}  // namespace

// Callers get a reference to one shared constant table and must copy entries they want to vary. A
// constant's "Type" has an editor and a label, while a function's "Return" has neither; both start
// as "int".
const KR_DS_ClassTable& KR_DS_DeclarationClasses() {
  static const KR_DS_ClassTable s_cTable{{
      Declaration(KR_DS_META_CONSTANT, wxT("Constants"), {
          Attr(wxT("ID"), &KR_DS_NewIdAttribute),
          Part(wxT("Group"), Text, wxT(""), Editor::Text, wxT("%:")),
          Part(wxT("Type"), Type, wxT("int"), Editor::Text, wxT("%")),
          Part(wxT("Name"), Name, wxT(""), Editor::Text, wxT("%")),
          Attr(wxT("ValueList"), &ValueSets).Editor(Editor::ColList, wxT("Values"))
              .Label(&KR_DS_FormatLabel<KR_GR_ColListAttribute>, 0, 0, false, wxT("=  [ % ];")),
          Part(wxT("Comment"), Text, wxT(""), Editor::Multiline, wxT("//%")),
      }),
      Declaration(KR_DS_META_FUNCTION, wxT("Functions"), {
          Part(wxT("Name"), Name, wxT(""), Editor::Text, wxT("%")),
          Attr(wxT("ID"), &KR_DS_NewIdAttribute),
          Part(wxT("Parameter"), Text, wxT(""), Editor::Text, wxT("(%)")),
          Part(wxT("Body"), &KR_DS_NewAttribute<KR_DS_EquationAttribute>, wxT(""), Editor::Text,
               wxT("=  %;")),
          Attr(wxT("Return"), Type, wxT("int")),
          Part(wxT("Comment"), Text, wxT(""), Editor::Multiline, wxT("//%")),
      }),
  }};
  return s_cTable;
}

// A null graph is ignored.
void KR_AddDeclarationClasses(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return;
  KR_DS_BuildClasses(p_pcGraph, KR_DS_DeclarationClasses());
}

// Call it once the declaration classes are in the graph. It widens the choice on each class's
// prototype and leaves the initial "int" as it is. A null graph does nothing.
void KR_DS_AllowRealDeclarations(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return;
  for (auto l_aType : {std::make_pair(KR_DS_META_CONSTANT, wxT("Type")),
                       std::make_pair(KR_DS_META_FUNCTION, wxT("Return"))}) {
    // The class is null when the graph does not have it, so the prototype is reached only behind
    // the test. The dynamic_cast also yields null for an absent attribute or one of another type,
    // and such a pair is skipped without stopping the other.
    KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(l_aType.first);
    auto* l_pcType = l_pcClass ? dynamic_cast<KR_DS_TypeAttribute*>(
                                     l_pcClass->GetPrototype()->GetAttribute(l_aType.second))
                               : nullptr;
    if (l_pcType) l_pcType->AddPossibleValue(wxT("double"));
  }
}
