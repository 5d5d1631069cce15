#include "kr_ds/netclasses/KR_DS_Declarations.h"

#include <wx/pen.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_EquationAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/netclasses/kr_netclass_build.h"
#include "kr_gr/attributes/KR_GR_ColListAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogMultiline.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

namespace {

// The value sets of a constant: column 0 the set's name, column 1 the value.
const KR_COLLIST_TYPE g_eValueSetList = 5;

KR_DS_Metadataclass* AddDeclarationClass(KR_DS_Graph* p_pcGraph, const wxString& p_sName,
                                         const wxString& p_sDisplayName) {
  auto* l_pcClass = p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, p_sName));
  if (!l_pcClass) return nullptr;
  l_pcClass->SetDisplayName(p_sDisplayName);
  l_pcClass->SetShowInElementTree(false);
  l_pcClass->SetShowInDeclarationTree(true);
  return l_pcClass;
}

// The declaration's parts read as one line when shown; all hidden at first.
void HiddenLabel(KR_DS_Attribute* p_pcAttr, const wxString& p_sFormat) {
  KR_AddAttributeGraphic<KR_GR_TextAttribute>(p_pcAttr, 0, 0, false, p_sFormat, 0.0, 0.0);
}

// Declarations are not drawn: a fixed 20 by 20 composite with a white outline, switched off.
void SetDeclarationShape(KR_DS_Metadataclass* p_pcClass) {
  auto* l_pcShape = new KR_GR_MetaComposite(p_pcClass->GetPrototype(), 20, 20, 0);
  l_pcShape->SetFixedSize(true);
  l_pcShape->SetPen(wxThePenList->FindOrCreatePen(wxColour(255, 255, 255, 255), 1, wxPENSTYLE_SOLID));
  l_pcShape->SetShow(false);
  p_pcClass->SetGraphic(l_pcShape);
}

}  // namespace

void KR_AddDeclarationClasses(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph) return;

  if (KR_DS_Metadataclass* l_pcConst =
          AddDeclarationClass(p_pcGraph, KR_DS_META_CONSTANT, wxT("Constants"))) {
    KR_AddClassAttribute(l_pcConst, new KR_DS_IdAttribute(wxT("ID")), nullptr, false);
    HiddenLabel(KR_AddClassAttribute(l_pcConst, new KR_DS_TextAttribute(wxT("Group"), wxEmptyString),
                                     new KR_WDG_DialogText(wxT("General")), false),
                wxT("%:"));
    HiddenLabel(KR_AddClassAttribute(l_pcConst, new KR_DS_TypeAttribute(wxT("Type"), wxT("int")),
                                     new KR_WDG_DialogText(wxT("General")), false),
                wxT("%"));
    HiddenLabel(KR_AddClassAttribute(l_pcConst, new KR_DS_NameAttribute(wxT("Name"), wxEmptyString),
                                     new KR_WDG_DialogText(wxT("General")), false),
                wxT("%"));
    auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(KR_AddClassAttribute(
        l_pcConst, new KR_DS_ColListAttribute(wxT("ValueList"), g_eValueSetList, 2, wxT("Group")),
        new KR_WDG_DialogColList(wxT("Values")), false));
    KR_AddAttributeGraphic<KR_GR_ColListAttribute>(l_pcValues, 0, 0, false,
                                                   wxString(wxT("=  [ % ];")), 0.0, 0.0);
    if (l_pcValues) {
      l_pcValues->SetColLabel(0, wxT("Value set"));
      l_pcValues->SetColLabel(1, wxT("Value"));
      unsigned l_nRow = l_pcValues->AppendEmptyRow();
      l_pcValues->SetCell(l_nRow, 0u, wxT("Main"));
      l_pcValues->SetCell(l_nRow, 1u, wxEmptyString);
    }
    HiddenLabel(KR_AddClassAttribute(l_pcConst, new KR_DS_TextAttribute(wxT("Comment"), wxEmptyString),
                                     new KR_WDG_DialogMultiline(wxT("General")), false),
                wxT("//%"));
    SetDeclarationShape(l_pcConst);
    KR_AddGraphicWidget(l_pcConst);
  }

  if (KR_DS_Metadataclass* l_pcFunc =
          AddDeclarationClass(p_pcGraph, KR_DS_META_FUNCTION, wxT("Functions"))) {
    HiddenLabel(KR_AddClassAttribute(l_pcFunc, new KR_DS_NameAttribute(wxT("Name"), wxEmptyString),
                                     new KR_WDG_DialogText(wxT("General")), false),
                wxT("%"));
    KR_AddClassAttribute(l_pcFunc, new KR_DS_IdAttribute(wxT("ID")), nullptr, false);
    HiddenLabel(KR_AddClassAttribute(l_pcFunc, new KR_DS_TextAttribute(wxT("Parameter"), wxEmptyString),
                                     new KR_WDG_DialogText(wxT("General")), false),
                wxT("(%)"));
    HiddenLabel(KR_AddClassAttribute(l_pcFunc, new KR_DS_EquationAttribute(wxT("Body"), wxEmptyString),
                                     new KR_WDG_DialogText(wxT("General")), false),
                wxT("=  %;"));
    KR_AddClassAttribute(l_pcFunc, new KR_DS_TypeAttribute(wxT("Return"), wxT("int")), nullptr,
                         false);
    HiddenLabel(KR_AddClassAttribute(l_pcFunc, new KR_DS_TextAttribute(wxT("Comment"), wxEmptyString),
                                     new KR_WDG_DialogMultiline(wxT("General")), false),
                wxT("//%"));
    SetDeclarationShape(l_pcFunc);
    KR_AddGraphicWidget(l_pcFunc);
  }
}
