// The conversion frame's words for what the file does not hold: the nodes and arcs left out,
// the nodes written as nodes of the other kind, the values a node loses, and, once the file is
// written, every node and declaration of the net that it does not hold and no routine named.
#include <algorithm>

#include "export/conversions/KR_ExportConversion.h"
#include "kr_core/kr_defines.h"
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
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "leftout/KR_ArcsLeftOut.h"

namespace {

// The word a warning names a declaration of that metadata class by; empty for metadata that
// declares nothing (the net's general data, plots, simulation settings).
wxString DeclarationWord(const wxString& p_sClass) {
  if (p_sClass == KR_DS_META_CONSTANT) return wxT("constant");
  if (p_sClass == KR_DS_META_FUNCTION) return wxT("function");
  if (p_sClass == KR_DS_CPN_BASICCOLORSETCLASS || p_sClass == KR_DS_CPN_STRUCTUREDCOLORSETCLASS)
    return wxT("colour set");
  if (p_sClass == KR_DS_CPN_ALIASCOLORSETCLASS) return wxT("alias colour set");
  if (p_sClass == KR_DS_CPN_VARIABLECLASS || p_sClass == KR_DS_CPN_AUXILIARVARIABLESCLASS) return wxT("variable");
  return wxString();
}

}  // namespace

wxString KR_ExportConversion::TableText(KR_DS_ColListAttribute* p_pcTable) {
  std::vector<wxString> l_vRows;
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
    std::vector<wxString> l_vCells;
    for (unsigned l_nColumn = 0; l_nColumn < p_pcTable->GetColCount(); ++l_nColumn)
      l_vCells.push_back(p_pcTable->GetCell(l_nRow, l_nColumn));
    l_vRows.push_back(wxT("(") + KR_ArcsLeftOut::Joined(l_vCells, wxT(", ")) + wxT(")"));
  }
  return KR_ArcsLeftOut::Joined(l_vRows, wxT(" "));
}

wxString KR_ExportConversion::ElementName(KR_Data* p_pcElement) { return KR_ArcsLeftOut::Element(p_pcElement); }

void KR_ExportConversion::NoteMadeDiscrete(KR_Data* p_pcNode) {
  if (p_pcNode && p_pcNode->GetElementType() == KR_ELEMENT_NODE && ChangesKind(p_pcNode))
    m_cMadeDiscrete.Note(p_pcNode, ElementName(p_pcNode));
}

void KR_ExportConversion::NoteValueChange(KR_DS_Node* p_pcNode, const wxString& p_sChange) {
  if (m_bTurnedCopy) return;
  (ChangesKind(p_pcNode) ? m_cMadeDiscrete : m_cTimingLeftOut).NoteChange(p_pcNode, ElementName(p_pcNode), p_sChange);
}

void KR_ExportConversion::NoteValuesLeftOut(KR_DS_Node* p_pcNode, const std::vector<wxString>& p_vLeftOut) {
  if (m_bTurnedCopy) return;
  for (const wxString& l_sName : p_vLeftOut) {
    // The tables of transitions are named in their own words.
    if (KR_DS_Nodeclass::KindOf(p_pcNode) == KR_DS_NodeKind::Transition &&
        (l_sName == wxT("FunctionList") || l_sName == wxT("DelayList") || l_sName == wxT("PeriodicList") ||
         l_sName == wxT("Sound")))
      continue;
    KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(l_sName);
    if (!l_pcAttr) continue;
    wxString l_sValue = l_pcAttr->GetValueString();
    if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr)) l_sValue = TableText(l_pcTable);
    // A switch that is off, left out, changes nothing: the target behaves as without it.
    if (dynamic_cast<KR_DS_BoolAttribute*>(l_pcAttr)) {
      if (l_sValue != wxT("1")) continue;
      l_sValue = wxT("on");
    }
    NoteValueChange(p_pcNode, wxT("its \"") + l_sName + wxT("\" ") + l_sValue + wxT(" left out"));
  }
}

void KR_ExportConversion::NoteTimingOf(KR_DS_Node* p_pcNode, const std::vector<wxString>& p_vLeftOut) {
  if (m_bTurnedCopy) return;
  if (KR_DS_Nodeclass::KindOf(p_pcNode) != KR_DS_NodeKind::Transition) {
    NoteValuesLeftOut(p_pcNode, p_vLeftOut);
    return;
  }
  const wxString l_sClass = p_pcNode->GetClassName();
  auto l_fLeftOut = [&p_vLeftOut](const wxString& p_sName) {
    return std::find(p_vLeftOut.begin(), p_vLeftOut.end(), p_sName) != p_vLeftOut.end();
  };
  // A coloured transition's rate, delay and schedule tables hold a row per guard and a column per
  // value set (three for a schedule): the active set is named with every guard's value.
  const bool l_bColoured = KR_DS_NetclassTraits::OfGraph(m_graph).m_bColored;
  // What the transition's table says in its active row, columns from 1 on.
  auto l_fActive = [p_pcNode, l_bColoured](const wxString& p_sTable,
                                           std::initializer_list<std::pair<unsigned, const wxChar*>> p_lCells) {
    KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcNode, p_sTable);
    if (!l_pcTable) return wxString();
    if (l_bColoured && p_sTable != wxT("Sound"))
      return KR_ColoredNetBuilder::ValueSetText(l_pcTable, p_sTable == wxT("PeriodicList"), l_pcTable->GetActiveColumn());
    std::vector<wxString> l_vCells;
    for (const auto& l_rCell : p_lCells)
      l_vCells.push_back((l_rCell.second ? wxString(l_rCell.second) : wxString()) +
                         l_pcTable->GetActiveCellValue(l_rCell.first));
    return KR_ArcsLeftOut::Joined(l_vCells, wxT(", "));
  };
  const bool l_bWeight = l_sClass == KR_DS_IMMEDIATE_TRANS;
  const wxString l_sFunction = l_fActive(wxT("FunctionList"), {{1, nullptr}});
  bool l_bRate = TableOf(p_pcNode, wxT("FunctionList")) != nullptr;
  if (l_bRate && l_fLeftOut(wxT("FunctionList"))) {
    NoteValueChange(p_pcNode, (l_bWeight ? wxT("its weight ") : wxT("its rate ")) + l_sFunction + wxT(" left out"));
    l_bRate = false;
  }
  if (TableOf(p_pcNode, wxT("DelayList")) && l_fLeftOut(wxT("DelayList")))
    NoteValueChange(p_pcNode, wxT("its delay ") + l_fActive(wxT("DelayList"), {{1, nullptr}}) + wxT(" left out"));
  if (TableOf(p_pcNode, wxT("PeriodicList")) && l_fLeftOut(wxT("PeriodicList")))
    NoteValueChange(p_pcNode, wxT("its schedule (") +
                                  l_fActive(wxT("PeriodicList"),
                                            {{1, wxT("begin ")}, {2, wxT("repetition ")}, {3, wxT("end ")}}) +
                                  wxT(") left out"));
  // A music net's transition plays its sound when it fires.
  const wxString l_sSound = l_fActive(wxT("Sound"), {{1, nullptr}});
  if (l_fLeftOut(wxT("Sound")) && !l_sSound.IsEmpty())
    NoteValueChange(p_pcNode, wxT("its sound ") + l_sSound + wxT(" left out"));
  NoteValuesLeftOut(p_pcNode, p_vLeftOut);
  // A transition of the continuous target flows at its rate: a weight becomes one, and a
  // transition without one does not flow.
  if (!m_bTargetContinuous || !ChangesKind(p_pcNode)) return;
  if (l_bRate && l_bWeight)
    NoteValueChange(p_pcNode, wxT("its weight ") + l_sFunction + wxT(" taken as its rate"));
  else if (!l_bRate)
    NoteValueChange(p_pcNode, wxT("without a rate, so it does not flow"));
}

wxString KR_ExportConversion::ArcEndName(KR_Data* p_pcEnd) { return KR_ArcsLeftOut::EndName(p_pcEnd); }

void KR_ExportConversion::LeaveOutArcs(KR_DS_Edgeclass* p_pcClass) {
  if (!p_pcClass || !KR_ArcsLeftOut::IsArcKind(p_pcClass->GetName())) return;
  for (KR_DS_Edge* l_pcEdge : *p_pcClass->GetElements())
    LeaveOutArc(p_pcClass->GetName(), ArcEndName(l_pcEdge->GetSource()), ArcEndName(l_pcEdge->GetTarget()));
}

void KR_ExportConversion::LeaveOutArc(const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo) {
  m_cArcsLeftOut.AddArc(p_sClass, p_sFrom, p_sTo);
}

void KR_ExportConversion::LeaveOut(KR_Data* p_pcElement, const wxString& p_sWhy) {
  if (m_setNamed.insert(p_pcElement).second) m_cPartsLeftOut.AddElement(p_pcElement, p_sWhy);
}

void KR_ExportConversion::LeaveOutDeclaration(KR_DS_Metadata* p_pcVal, const wxString& p_sWhy) {
  if (!m_setNamed.insert(p_pcVal).second) return;
  const wxString l_sWord = DeclarationWord(p_pcVal->GetClassName());
  if (l_sWord.IsEmpty()) return;
  KR_DS_Attribute* l_pcName = p_pcVal->GetAttribute(wxT("Name"));
  if (l_pcName && !l_pcName->GetValueString().IsEmpty()) {
    LeaveOutText(wxT("the ") + l_sWord + wxT(" ") + l_pcName->GetValueString() + wxT(" is left out") + p_sWhy);
    return;
  }
  // A coloured net declares in tables, one row for each declaration, its name first.
  for (KR_DS_Attribute* l_pcAttr : *p_pcVal->GetAttributes())
    if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr))
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
        if (!l_pcTable->GetCell(l_nRow, 0).IsEmpty())
          LeaveOutText(wxT("the ") + l_sWord + wxT(" ") + l_pcTable->GetCell(l_nRow, 0) + wxT(" is left out") + p_sWhy);
}

bool KR_ExportConversion::LeftOutUnlessWholeNumber(KR_DS_Metadata* p_pcVal) {
  if (!p_pcVal || IsWholeNumberMetadata(p_pcVal)) return false;
  const wxChar* l_pchType = p_pcVal->GetClassName() == KR_DS_META_CONSTANT ? wxT("Type") : wxT("Return");
  LeaveOutDeclaration(p_pcVal, wxT(", being of type ") + p_pcVal->GetAttribute(l_pchType)->GetValueString() +
                                   wxT(" where the class holds whole numbers only"));
  return true;
}

wxString KR_ExportConversion::WhatGoesWith(KR_DS_Node* p_pcNode) const {
  // A parameter takes its value sets with it.
  if (KR_DS_ColListAttribute* l_pcSets = TableOf(p_pcNode, wxT("ParameterList")))
    return wxT(" with its value sets ") + TableText(l_pcSets);
  if (p_pcNode->GetClassName() != wxT("LookupTable")) return wxString();
  // A rate that calls a look-up table the file does not hold cannot be computed from the file.
  return KR_ArcsLeftOut::CallersOf(m_graph, p_pcNode);
}

void KR_ExportConversion::NameWhatTheFileLacks() {
  // An unfolding writes nodes of its own, one for each colour.
  if (!NamesValuesTheTargetLacks()) return;
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      if (m_setNamed.count(l_pcNode)) continue;
      // Written under a class the target lacks, the reader of the file drops it.
      const bool l_bHeld = m_setWritten.count(l_pcNode) &&
                           (m_mTargetAttributes.empty() || m_mTargetAttributes.count(WrittenClassOf(l_pcNode)));
      if (!l_bHeld) LeaveOut(l_pcNode, WhatGoesWith(l_pcNode));
    }
  const bool l_bKnown = !m_mTargetMetadata.empty();
  for (KR_DS_Metadataclass* l_pcClass : *m_graph->GetMetadataclasses()) {
    auto l_itTarget = m_mTargetMetadata.find(l_pcClass->GetName());
    for (KR_DS_Metadata* l_pcDeclared : *l_pcClass->GetElements()) {
      bool l_bHeld = m_setWritten.count(l_pcDeclared) && (!l_bKnown || l_itTarget != m_mTargetMetadata.end());
      // What it holds in an attribute that the target's class lacks (a coloured net's table of
      // declarations in a plain class), the reader of the file drops.
      if (l_bHeld && l_bKnown && !l_itTarget->second.empty())
        for (KR_DS_Attribute* l_pcAttr : *l_pcDeclared->GetAttributes()) {
          auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
          const bool l_bFilled = l_pcTable ? l_pcTable->GetRowCount() > 0 : !l_pcAttr->GetValueString().IsEmpty();
          if (l_bFilled && !l_itTarget->second.count(l_pcAttr->GetName())) l_bHeld = false;
        }
      if (!l_bHeld) LeaveOutDeclaration(l_pcDeclared);
    }
  }
}
