/*
 * Keeps the declarations of a coloured net in tables: a class has one element, and that element's
 * list attribute holds the declarations as rows. Two class tables, built on first use, are copied
 * by the coloured net classes into their own. The name list g_apsSingleClasses ties the functions
 * together, since it decides which elements are made at the start, which classes are capped at one
 * and which elements count as holders. A class added to the tables therefore needs an entry there
 * as well.
 */
#include "kr_ds/netclasses/KR_DS_ColDeclarations.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

using Attr = KR_DS_AttributeDesc;
using Class = KR_DS_ClassDesc;
const auto Text = &KR_DS_NewAttribute<KR_DS_TextAttribute>;

// A declaration table: no labels, no rows.
template <unsigned COLUMNS>
KR_DS_Attribute* Declarations(const wxString& p_sName, const wxString&) {
  // The column count is a template argument because a maker is handed just two strings; each count
  // is its own function, such as Declarations<5> for simple colour sets.
  return new KR_DS_ColListAttribute(p_sName, 2, COLUMNS);
}

// "Name", "ID", "Comment" and the table, none edited in the property dialog nor drawn.
std::vector<Attr> Parts(const wxChar* p_pchTable, KR_DS_AttributeDesc::Maker p_fTable) {
  return {Attr(wxT("Name"), Text), Attr(wxT("ID"), &KR_DS_NewIdAttribute),
          Attr(wxT("Comment"), Text), Attr(p_pchTable, p_fTable)};
}

// Describes a class without Existing(), so it is made new; constants and functions are spelled out
// below because the base already has them. The table name given here is also the key for later
// lookups, as with "ColorsetList" in KR_DS_AddColDeclarationElements.
Class NewDeclaration(const wxString& p_sName, const wxChar* p_pchDisplay, const char* p_pchLists,
                     const wxChar* p_pchTable, KR_DS_AttributeDesc::Maker p_fTable) {
  return Class::Metadata(p_sName.wx_str()).Display(p_pchDisplay).Lists(p_pchLists)
      .Attributes(Parts(p_pchTable, p_fTable));
}

// The classes capped at one element, in the order their elements are made.
const wxString* const g_apsSingleClasses[] = {
    &KR_DS_CPN_BASICCOLORSETCLASS, &KR_DS_CPN_STRUCTUREDCOLORSETCLASS,
    &KR_DS_CPN_ALIASCOLORSETCLASS, &KR_DS_CPN_CONSTANTCLASS,
    &KR_DS_CPN_VARIABLECLASS,      &KR_DS_CPN_FUNCTIONCLASS,
    &KR_DS_CPN_AUXILIARVARIABLESCLASS};

}  // namespace

const KR_DS_ClassTable& KR_DS_ColDeclarationClasses() {
  static const KR_DS_ClassTable s_cTable{{
      NewDeclaration(KR_DS_CPN_BASICCOLORSETCLASS, wxT("Simple Color Sets"), "001",
                     wxT("ColorsetList"), &Declarations<5>),
      NewDeclaration(KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("Compound Color Sets"), "001",
                     wxT("StructuredColorsetList"), &Declarations<6>),
      NewDeclaration(KR_DS_CPN_ALIASCOLORSETCLASS, wxT("Alias Color Sets"), "001",
                     wxT("AliasColorsetList"), &Declarations<3>),
      Class::Metadata(KR_DS_CPN_CONSTANTCLASS.wx_str()).Existing().NoFigure().Lists("010")
          .Removes({wxT("ValueList"), wxT("Group"), wxT("Type")})
          .Attributes({Attr(wxT("ConstantList"), &Declarations<4>)}),
      NewDeclaration(KR_DS_CPN_VARIABLECLASS, wxT("Variables"), "010", wxT("VariableList"),
                     &Declarations<3>),
      Class::Metadata(KR_DS_CPN_FUNCTIONCLASS.wx_str()).Existing().NoFigure()
          .Display(wxT("Functions")).Lists("010")
          .Removes({wxT("Parameter"), wxT("Body"), wxT("Return")})
          .Attributes({Attr(wxT("FunctionList"), &Declarations<6>)}),
  }};
  return s_cTable;
}

const KR_DS_ClassTable& KR_DS_ColAuxiliaryClasses() {
  static const KR_DS_ClassTable s_cTable{{
      NewDeclaration(KR_DS_CPN_AUXILIARVARIABLESCLASS, wxT("Auxiliary variables"), "000",
                     wxT("AuxiliaryVariableList"), &Declarations<5>),
  }};
  return s_cTable;
}

void KR_DS_AddColDeclarationElements(KR_DS_Graph* p_pcGraph, bool p_bAuxiliary) {
  if (!p_pcGraph) return;
  for (const wxString* l_psClass : g_apsSingleClasses) {
    // Token-game nets pass false, as their class table leaves out the auxiliary variables.
    if (!p_bAuxiliary && *l_psClass == KR_DS_CPN_AUXILIARVARIABLESCLASS) continue;
    KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(*l_psClass);
    KR_DS_Metadata* l_pcElement = l_pcClass ? l_pcClass->NewElement(1) : nullptr;
    // With no element returned there is nothing to fill, so the "Dot" row goes only into an
    // element made by this call and is not added twice.
    if (!l_pcElement || *l_psClass != KR_DS_CPN_BASICCOLORSETCLASS) continue;
    // The predefined colour set "Dot" of type "dot", whose one colour is "dot".
    auto* l_pcTable =
        dynamic_cast<KR_DS_ColListAttribute*>(l_pcElement->GetAttribute(wxT("ColorsetList")));
    if (!l_pcTable) continue;
    // Fills columns 0 to 2 of the table's five. The names matter elsewhere: KR_DS_ColColorset
    // starts a place with the colour set "Dot", and arc inscriptions start with the colour "dot".
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(l_nRow, 0u, wxT("Dot"));
    l_pcTable->SetCell(l_nRow, 1u, wxT("dot"));
    l_pcTable->SetCell(l_nRow, 2u, wxT("dot"));
  }
}

bool KR_DS_ColDeclarationAllowed(KR_DS_Metadata* p_pcMetadata) {
  if (!p_pcMetadata) return false;
  const wxString& l_sClass = p_pcMetadata->GetClassName();
  // Only listed classes are counted. A constant element is accepted if it is the first of its
  // class, while a KR_DS_META_PLOT element matches no name and passes.
  for (const wxString* l_psClass : g_apsSingleClasses)
    if (l_sClass == *l_psClass) return KR_DS_Netclass::IsFirstOfItsClass(p_pcMetadata);
  return true;
}

bool KR_DS_IsColDeclarationHolder(KR_DS_Metadata* p_pcMetadata) {
  if (!p_pcMetadata) return false;
  KR_ElementClass* l_pcClass = p_pcMetadata->GetClassObject();
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  // The class name alone does not settle it, because uncoloured nets have constant and function
  // classes too. The net class must be a coloured one, and a missing class, graph or net class
  // gives false.
  if (!l_pcGraph || !l_pcGraph->GetNetclass() ||
      !KR_DS_NetclassTraits::ForNameIgnoringCase(l_pcGraph->GetNetclass()->GetName()).m_bColored)
    return false;
  for (const wxString* l_psClass : g_apsSingleClasses)
    if (p_pcMetadata->GetClassName() == *l_psClass) return true;
  return false;
}
