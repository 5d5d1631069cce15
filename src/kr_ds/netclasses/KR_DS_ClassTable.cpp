/*
 * Turns a table of class entries into the element classes of a graph. For each entry the class is
 * renamed, found or added, and then its names, figure, attributes, subnet link, editor and
 * animators are applied in a fixed order. A failed entry is reported and makes the result false,
 * but the entries after it are still built. Editors come from one factory shared by the whole
 * program, which has to be installed before a graph is built if that graph is to have them.
 */
#include "kr_ds/netclasses/KR_DS_ClassTable.h"

#include "kr_core/KR_Core.h"
#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_LogicAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"

namespace {

// Read at the moment an editor is wanted; null means that no widgets are made.
KR_DS_EditorFactory g_fEditorFactory = nullptr;

KR_WDG_DialogBase* NewEditor(KR_DS_EditorKind p_eKind, const wxString& p_sPage,
                             unsigned p_nOrdering, unsigned p_nMinimum = 0,
                             unsigned p_nMaximum = 2147483647u) {
  // Callers take null as nothing to register, so both cases leave an earlier editor in place.
  if (p_eKind == KR_DS_EditorKind::None || !g_fEditorFactory) return nullptr;
  return g_fEditorFactory(p_eKind, p_sPage, p_nOrdering, p_nMinimum, p_nMaximum);
}

// The attribute of the entry: made and added, or (without a maker) the base's one, whose
// global flag the entry switches on. Null when the prototype refused it or lacks it.
// The entry's editor, registered for the attribute in place of any earlier one.
void RegisterEditor(KR_DS_Attribute* p_pcAttr, const KR_DS_AttributeDesc& p_cDesc) {
  // The widget is handed over when the registration succeeds; when it is refused it still belongs
  // to this function and is deleted here.
  if (KR_WDG_DialogBase* l_pcWidget =
          NewEditor(p_cDesc.m_eEditor, p_cDesc.m_pchPage, p_cDesc.m_nOrdering,
                    p_cDesc.m_nMinimum, p_cDesc.m_nMaximum))
    if (!KR_Core::Instance()->RegisterDialogWidget(p_pcAttr, l_pcWidget))
      KR_DeleteDialogWidget(l_pcWidget);
}

void AddLabel(KR_DS_Attribute* p_pcAttr, const KR_DS_AttributeDesc& p_cDesc) {
  // The settings go to the graphic that AddGraphic returns, and a null answer leaves the attribute
  // without this label.
  KR_Graphic* l_pcLabel = p_pcAttr->AddGraphic(p_cDesc.m_fLabel(p_pcAttr, p_cDesc.m_pchFormat));
  if (!l_pcLabel) return;
  l_pcLabel->SetOffsetX(p_cDesc.m_nLabelX);
  l_pcLabel->SetOffsetY(p_cDesc.m_nLabelY);
  l_pcLabel->SetShow(p_cDesc.m_bLabelShown);
}

// The attribute of the entry: made and added, or (without a maker) the base's one. Null when
// the prototype refused it or lacks it.
template <class CLASS>
KR_DS_Attribute* ApplyAttribute(KR_DS_Graph* p_pcGraph, CLASS* p_pcClass,
                                const KR_DS_AttributeDesc& p_cDesc) {
  // Without a maker the entry only changes what the base added, and its initial text is not used.
  if (!p_cDesc.m_fMake) {
    KR_DS_Attribute* l_pcOld = p_pcClass->GetPrototype()->GetAttribute(p_cDesc.m_pchName);
    if (!l_pcOld) {
      KR_ReportCheck(p_pcGraph, wxString::Format(wxT("element class %s has no attribute %s"),
                                                 p_pcClass->GetName(), p_cDesc.m_pchName));
      return nullptr;
    }
    RegisterEditor(l_pcOld, p_cDesc);
    if (p_cDesc.m_bGlobal) l_pcOld->SetGlobalShow(true);
    if (p_cDesc.m_fLabel) {
      // The base's labels go first, otherwise the new one would stand beside them. An entry
      // without a label keeps them.
      l_pcOld->RemoveAllGraphics(true);
      AddLabel(l_pcOld, p_cDesc);
    }
    // Runs last, so the adjuster finds the editor, global flag and label already in place.
    if (p_cDesc.m_fAdjust) p_cDesc.m_fAdjust(l_pcOld);
    return l_pcOld;
  }
  KR_DS_Attribute* l_pcNew = p_cDesc.m_fMake(p_cDesc.m_pchName, p_cDesc.m_pchInitial);
  KR_DS_Attribute* l_pcAdded = l_pcNew ? p_pcClass->AddAttribute(l_pcNew) : nullptr;
  if (!l_pcAdded) {
    // A refused attribute was not taken over and is deleted here; if the maker itself gave null,
    // the delete does nothing.
    delete l_pcNew;
    KR_ReportCheck(p_pcGraph, wxString::Format(wxT("element class %s cannot take attribute %s"),
                                               p_pcClass->GetName(), p_cDesc.m_pchName));
    return nullptr;
  }
  RegisterEditor(l_pcAdded, p_cDesc);
  if (p_cDesc.m_bGlobal) l_pcAdded->SetGlobalShow(true);
  if (p_cDesc.m_fLabel) AddLabel(l_pcAdded, p_cDesc);
  if (p_cDesc.m_fAdjust) p_cDesc.m_fAdjust(l_pcAdded);
  return l_pcAdded;
}

// Node and metadata classes carry coarse links; edges never do.
template <class CLASS>
bool SetCoarse(KR_DS_Graph* p_pcGraph, CLASS* p_pcClass, const KR_DS_ClassDesc& p_cDesc) {
  auto* l_pcCoarse = new KR_DS_Coarse(wxT("Subnet"), p_cDesc.m_pchCoarseInner, p_pcGraph, false);
  l_pcCoarse->SetLabelAttributeName(wxT("Name"));
  // On success the class keeps the link; otherwise it is deleted here and the entry counts as
  // failed.
  if (p_pcClass->SetCoarse(l_pcCoarse)) return true;
  delete l_pcCoarse;
  return false;
}
// Being no template, this overload is preferred for edge classes, so an edge entry with an inner
// class is reported and fails the build.
bool SetCoarse(KR_DS_Graph* p_pcGraph, KR_DS_Edgeclass*, const KR_DS_ClassDesc& p_cDesc) {
  KR_ReportCheck(p_pcGraph, wxString::Format(wxT("edge class %s cannot hold subnets"),
                                             p_cDesc.m_pchName));
  return false;
}

// The class that the entry names: renamed from the base's, found, or added new.
KR_DS_Nodeclass* FindOrAdd(KR_DS_Graph* p_pcGraph, const KR_DS_ClassDesc& p_cDesc,
                           KR_DS_Nodeclass*, KR_IdCountPtr p_pnCounter) {
  // The unnamed pointer parameter only selects the overload by class sort. A rename comes before
  // the other ways, and the counter matters only when a class is newly made.
  if (p_cDesc.m_pchFrom) return p_pcGraph->RenameNodeclass(p_cDesc.m_pchFrom, p_cDesc.m_pchName, true);
  if (KR_DS_Nodeclass* l_pcOld = p_pcGraph->GetNodeclass(p_cDesc.m_pchName)) return l_pcOld;
  // Tested after the lookup, so an entry marked as existing gives null instead of adding a class.
  if (p_cDesc.m_bExisting) return nullptr;
  return p_pcGraph->AddNodeclass(new KR_DS_Nodeclass(p_pcGraph, p_cDesc.m_pchName, p_pnCounter));
}
KR_DS_Edgeclass* FindOrAdd(KR_DS_Graph* p_pcGraph, const KR_DS_ClassDesc& p_cDesc,
                           KR_DS_Edgeclass*, KR_IdCountPtr p_pnCounter) {
  if (p_cDesc.m_pchFrom) return p_pcGraph->RenameEdgeclass(p_cDesc.m_pchFrom, p_cDesc.m_pchName, true);
  if (KR_DS_Edgeclass* l_pcOld = p_pcGraph->GetEdgeclass(p_cDesc.m_pchName)) return l_pcOld;
  if (p_cDesc.m_bExisting) return nullptr;
  return p_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(p_pcGraph, p_cDesc.m_pchName, p_pnCounter));
}
KR_DS_Metadataclass* FindOrAdd(KR_DS_Graph* p_pcGraph, const KR_DS_ClassDesc& p_cDesc,
                               KR_DS_Metadataclass*, KR_IdCountPtr p_pnCounter) {
  if (p_cDesc.m_pchFrom)
    return p_pcGraph->RenameMetadataclass(p_cDesc.m_pchFrom, p_cDesc.m_pchName, true);
  if (KR_DS_Metadataclass* l_pcOld = p_pcGraph->GetMetadataclass(p_cDesc.m_pchName)) return l_pcOld;
  if (p_cDesc.m_bExisting) return nullptr;
  return p_pcGraph->AddMetadataclass(
      new KR_DS_Metadataclass(p_pcGraph, p_cDesc.m_pchName, p_pnCounter));
}

// The counter of the class the entry shares one with; empty (a counter of its own) otherwise.
KR_IdCountPtr SharedCounter(KR_DS_Graph* p_pcGraph, const KR_DS_ClassDesc& p_cDesc) {
  if (!p_cDesc.m_pchCounterOf) return KR_IdCountPtr();
  // The class is looked up in the graph as built so far, so it must come from the base or from an
  // earlier entry. Node classes are searched first, then edge and metadata classes, and the first
  // match wins.
  if (KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_cDesc.m_pchCounterOf))
    return l_pcClass->GetIdCountPtr();
  if (KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclass(p_cDesc.m_pchCounterOf))
    return l_pcClass->GetIdCountPtr();
  if (KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(p_cDesc.m_pchCounterOf))
    return l_pcClass->GetIdCountPtr();
  return KR_IdCountPtr();
}

// Applies one entry to its class. A missing class ends the entry at once; later failures only
// clear the result, so the remaining steps still run.
template <class CLASS>
bool ApplyClass(KR_DS_Graph* p_pcGraph, const KR_DS_ClassDesc& p_cDesc) {
  CLASS* l_pcClass = FindOrAdd(p_pcGraph, p_cDesc, static_cast<CLASS*>(nullptr),
                               SharedCounter(p_pcGraph, p_cDesc));
  if (!l_pcClass) {
    // For a rename the message names the old class, since that is the one looked for in the graph.
    KR_ReportCheck(p_pcGraph, wxString::Format(p_cDesc.m_bExisting
                                                   ? wxT("the graph has no element class %s")
                                                   : wxT("element class %s could not be made"),
                                               p_cDesc.m_pchFrom ? p_cDesc.m_pchFrom
                                                                 : p_cDesc.m_pchName));
    return false;
  }
  if (p_cDesc.m_pchDisplayName) l_pcClass->SetDisplayName(p_cDesc.m_pchDisplayName);
  if (p_cDesc.m_pchAbbreviation) l_pcClass->SetAbbreviation(p_cDesc.m_pchAbbreviation);
  if (p_cDesc.m_pchShortcut) l_pcClass->SetShortcut(p_cDesc.m_pchShortcut);
  // Null leaves the three flags alone. A short string is not read past its end: "1" switches the
  // element tree on and the other two off.
  if (const char* l_pchLists = p_cDesc.m_pchLists) {
    l_pcClass->SetShowInElementTree(l_pchLists[0] == '1');
    l_pcClass->SetShowInDeclarationTree(l_pchLists[0] && l_pchLists[1] == '1');
    l_pcClass->SetShowInColorsetTree(l_pchLists[0] && l_pchLists[1] && l_pchLists[2] == '1');
  }
  // Comes before the shape is set, so a shape given by the same entry is not removed with the
  // base's figure.
  if (p_cDesc.m_bNoFigure) l_pcClass->GetPrototype()->RemoveAllGraphics(true);
  // A graph without a net class passes its own name to the shape maker instead.
  if (p_cDesc.m_fShape)
    l_pcClass->SetGraphic(p_cDesc.m_fShape(l_pcClass->GetPrototype(),
                                           p_pcGraph->GetNetclass()
                                               ? p_pcGraph->GetNetclass()->GetName()
                                               : p_pcGraph->GetName()));
  // Removal precedes adding, so an entry can drop a base attribute and add another under the same
  // name. Names the prototype lacks are passed over without a message.
  for (const wxChar* l_pchRemoved : p_cDesc.m_vRemoved)
    if (KR_DS_Attribute* l_pcAttr = l_pcClass->GetPrototype()->GetAttribute(l_pchRemoved))
      delete l_pcClass->GetPrototype()->RemoveAttribute(l_pcAttr);
  bool l_bOk = true;
  for (const KR_DS_AttributeDesc& l_cAttr : p_cDesc.m_vAttributes)
    if (!ApplyAttribute(p_pcGraph, l_pcClass, l_cAttr)) l_bOk = false;
  if (p_cDesc.m_pchCoarseInner && !SetCoarse(p_pcGraph, l_pcClass, p_cDesc)) l_bOk = false;
  if (p_cDesc.m_bGraphicEditor) {
    KR_WDG_DialogBase* l_pcWidget = NewEditor(KR_DS_EditorKind::Graphic, wxT("Graphic"),
                                              KR_DS_UNORDERED);
    // As with attribute editors, a widget that is not accepted is deleted here.
    if (l_pcWidget && !l_pcClass->RegisterGraphicWidget(l_pcWidget))
      KR_DeleteDialogWidget(l_pcWidget);
  }
  for (KR_DS_ClassDesc::AnimatorMaker l_fMake : p_cDesc.m_vAnimators)
    l_pcClass->AddAnimator(l_fMake());
  return l_bOk;
}

}  // namespace

// Changing the factory does not touch editors that are already registered.
void KR_DS_SetEditorFactory(KR_DS_EditorFactory p_fFactory) { g_fEditorFactory = p_fFactory; }

KR_DS_EditorFactory KR_DS_GetEditorFactory() { return g_fEditorFactory; }

bool KR_DS_BuildClasses(KR_DS_Graph* p_pcGraph, const KR_DS_ClassTable& p_cTable) {
  if (!p_pcGraph) return false;
  bool l_bOk = true;
  // Table order matters, because renames and shared counters look up classes that must be present
  // by then.
  for (const KR_DS_ClassDesc& l_cDesc : p_cTable.m_vClasses) {
    switch (l_cDesc.m_eSort) {
      case KR_DS_ClassSort::Node:
        // The call stands left of the && so that it runs even after an earlier entry has failed;
        // the other way round, the rest of the table would be skipped.
        l_bOk = ApplyClass<KR_DS_Nodeclass>(p_pcGraph, l_cDesc) && l_bOk;
        break;
      case KR_DS_ClassSort::Edge:
        l_bOk = ApplyClass<KR_DS_Edgeclass>(p_pcGraph, l_cDesc) && l_bOk;
        break;
      case KR_DS_ClassSort::Metadata:
        l_bOk = ApplyClass<KR_DS_Metadataclass>(p_pcGraph, l_cDesc) && l_bOk;
        break;
    }
  }
  // The animation is made from the net class's name, so a graph without a net class gets none, and
  // the result stays unaffected.
  if (p_cTable.m_fAnimation && p_pcGraph->GetNetclass())
    p_pcGraph->SetAnimation(p_cTable.m_fAnimation(p_pcGraph->GetNetclass()->GetName()));
  return l_bOk;
}

// The initial text of the entry is ignored; the parameter is there to fit the Maker signature.
KR_DS_Attribute* KR_DS_NewIdAttribute(const wxString& p_sName, const wxString&) {
  return new KR_DS_IdAttribute(p_sName);
}

// Here too the initial text has no effect: the flag starts as false whatever the entry says.
KR_DS_Attribute* KR_DS_NewLogicAttribute(const wxString& p_sName, const wxString&) {
  return new KR_DS_LogicAttribute(p_sName, wxT("Name"), false);
}
