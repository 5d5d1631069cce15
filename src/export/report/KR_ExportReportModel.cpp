// The report's selection model: the classes, items and labels its pages offer, read from the
// document's net.
#include "export/report/KR_ExportReport.h"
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

namespace {

// An option offered among a class's attributes. It is listed only where the class has a name
// attribute.
const wxChar* const kOrder = wxT("Order Lexicographically");

// The fixed items of a coloured net's declaration class, its table and the column of its names.
struct ColouredDeclaration {
  // Compared with the class's display name, so the two texts must agree exactly.
  const wxChar* m_pchClass;
  // The items in the order in which the page offers them.
  std::vector<const wxChar*> m_vItems;
  // The name of the list attribute that holds the declarations, one per row.
  const wxChar* m_pchTable;
  // Zero-based. It is 1 for functions, whose first column is the return type, and 0 for the rest.
  unsigned m_nNameColumn;
};
// The table is built on the first call and lives until the program ends, so the pointers that
// FindColoured returns into it stay valid.
const std::vector<ColouredDeclaration>& ColouredDeclarations() {
  static const std::vector<ColouredDeclaration> s_v = {
      {wxT("Simple Color Sets"), {wxT("Name"), wxT("Type"), wxT("Colors"), wxT("Place Color")}, wxT("ColorsetList"), 0},
      {wxT("Compound Color Sets"),
       {wxT("Name"), wxT("Type"), wxT("Component color sets"), wxT("Colors"), wxT("Place Color")},
       wxT("StructuredColorsetList"), 0},
      {wxT("Alias Color Sets"), {wxT("Alias name"), wxT("Original color set")}, wxT("AliasColorsetList"), 0},
      {wxT("Constants"), {wxT("Name"), wxT("Type"), wxT("Value"), wxT("Comment")}, wxT("ConstantList"), 0},
      {wxT("Functions"),
       {wxT("Return Type"), wxT("Function Name"), wxT("Parameter List"), wxT("Function Body"), wxT("Comment")},
       wxT("FunctionList"), 1},
      {wxT("Variables"), {wxT("Name"), wxT("Color Set"), wxT("Comment")}, wxT("VariableList"), 0},
  };
  return s_v;
}
// Returns nullptr for a class outside the table; callers use that to tell fixed classes from
// others.
const ColouredDeclaration* FindColoured(const wxString& p_sClass) {
  for (const ColouredDeclaration& l_r : ColouredDeclarations())
    if (p_sClass == l_r.m_pchClass) return &l_r;
  return nullptr;
}

}  // namespace

// Gives the table attribute of a coloured declaration class and, if the caller asks, the column of
// its names: "Functions" gives "FunctionList" and 1. An unknown class gives nullptr and sets the
// column to 0, so the column means something only together with a table.
const wxChar* KR_ExportReport::ColouredTableOf(const wxString& p_sClass, unsigned* p_pnKeyColumn) {
  const ColouredDeclaration* l_pcFixed = FindColoured(p_sClass);
  if (p_pnKeyColumn) *p_pnKeyColumn = l_pcFixed ? l_pcFixed->m_nNameColumn : 0;
  return l_pcFixed ? l_pcFixed->m_pchTable : nullptr;
}

namespace {

// A node's name, empty without a name attribute.
wxString NameOf(KR_Data* p_pcElement) {
  // A null element is allowed and gives an empty name, which LoadEdgeLabels needs for an arc
  // without a source or target.
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) : nullptr;
  // The events of a fault tree keep their names in a plain text attribute "Name"; without it
  // their rows and their arcs' ends would all read the same empty label.
  if (!l_pcName && p_pcElement) l_pcName = p_pcElement->GetAttribute(wxT("Name"));
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// The label of a metadata element of a class with a name or an id: its name, else "ID: " and its id.
wxString NamedOrIdLabel(KR_Data* p_pcElement, bool p_bClassHasName) {
  // The choice follows the class and not the element, so an element with an empty name keeps an
  // empty label and does not fall back to its id.
  if (p_bClassHasName) return NameOf(p_pcElement);
  KR_DS_Attribute* l_pcId = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_ID);
  // An id of 7 reads "ID: 7"; without an id attribute only the prefix is left.
  return wxT("ID: ") + (l_pcId ? l_pcId->GetValueString() : wxString());
}

// The items of a class with a prototype: its attributes' display names, with the option items
// placed before and after them.
void ItemsOf(KR_Data* p_pcPrototype, const std::vector<wxString>& p_vBefore, const std::vector<wxString>& p_vAfter,
             wxArrayString& p_rItems, std::map<wxString, wxString>& p_rMap) {
  // The list keeps the order of the page, while the map leads from the shown text back to what it
  // stands for. Options stand for themselves.
  for (const wxString& l_s : p_vBefore) {
    p_rItems.Add(l_s);
    p_rMap.emplace(l_s, l_s);
  }
  for (KR_DS_Attribute* l_pcAttr : *p_pcPrototype->GetAttributes()) {
    p_rItems.Add(l_pcAttr->GetDisplayName());
    // The user sees the display name, but the attribute is found by its internal name. If two
    // attributes share a display name, both are listed and the map keeps the first.
    p_rMap.emplace(l_pcAttr->GetDisplayName(), l_pcAttr->GetName());
  }
  for (const wxString& l_s : p_vAfter) {
    p_rItems.Add(l_s);
    p_rMap.emplace(l_s, l_s);
  }
}

}  // namespace

// Fills the whole model from the document's net. LoadContext comes first, and without a graph
// nothing is loaded. The loaders append to the lists without clearing them, so a second call on
// the same object would list the classes twice. LoadMetadataLabels has to stay before
// LoadDeclarationEntries, because both fill m_mMetadataByName and the first entry for a label
// wins.
void KR_ExportReport::LoadData() {
  m_pcGraph = m_cContext.m_pcGraph;
  if (!m_pcGraph) return;
  LoadContext();
  LoadGraphClasses();
  LoadDeclarationClasses();
  LoadNodeLabels();
  LoadEdgeLabels();
  LoadMetadataLabels();
  LoadDeclarationEntries();
}

// Takes over the net class name, the first element of the "General" metadata class and the coarse
// tree. The last two are null when the net or the context does not provide them, so their users
// must check.
void KR_ExportReport::LoadContext() {
  m_sNetclassName = m_cContext.m_sNetclassName;
  KR_LOGMESSAGE_(m_sNetclassName);
  m_pcGeneralMetadata = nullptr;
  if (KR_DS_Metadataclass* l_pcGeneral = m_pcGraph->GetMetadataclass(wxT("General")))
    if (!l_pcGeneral->GetElements()->empty()) m_pcGeneralMetadata = l_pcGeneral->GetElements()->front();
  m_pcCoarseTree = m_cContext.m_fCoarseTree ? m_cContext.m_fCoarseTree() : nullptr;
}

// Stores a class's items under its running index and the map behind them under its display name.
// m_mGraphClassName joins the two, leading from an index to the name.
void KR_ExportReport::OfferGraphClass(int p_nIndex, const wxString& p_sName, KR_Data* p_pcPrototype,
                                      const std::vector<wxString>& p_vBefore, const std::vector<wxString>& p_vAfter) {
  wxArrayString l_asItems;
  std::map<wxString, wxString> l_mMap;
  ItemsOf(p_pcPrototype, p_vBefore, p_vAfter, l_asItems, l_mMap);
  m_mGraphClassItems[p_nIndex] = l_asItems;
  m_mGraphItemAttribute.emplace(p_sName, l_mMap);
  m_mGraphClassName[p_nIndex] = p_sName;
}

// Numbers the node, edge and shown metadata classes with one running index, in that order. With 4
// node and 2 edge classes, nodes take 0 to 3, edges 4 and 5, and the first shown metadata class 6.
// A class without a prototype still takes its number and its place in the list, but has no entry
// among the items.
void KR_ExportReport::LoadGraphClasses() {
  int l_nClass = 0;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    const wxString l_sName = l_pcClass->GetDisplayName();
    m_asGraphClassNames.Add(l_sName);
    m_anGraphClassOrder.Add(l_nClass);
    if (KR_DS_Node* l_pcProto = l_pcClass->GetPrototype()) {
      std::vector<wxString> l_vAfter;
      // Only nodes whose prototype is coarse lead to a subnet, so only they offer its number.
      if (l_pcProto->GetCoarse()) l_vAfter.push_back(wxT("Net number"));
      l_vAfter.push_back(wxT("Cross Refs."));
      if (l_pcProto->HasAttributeType(KR_ATTRIBUTE_NAME)) l_vAfter.push_back(kOrder);
      OfferGraphClass(l_nClass, l_sName, l_pcProto, {}, l_vAfter);
      KR_LOGMESSAGE_(l_sName + wxT("-"));
    }
    ++l_nClass;
  }
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) {
    const wxString l_sName = l_pcClass->GetDisplayName();
    m_asGraphClassNames.Add(l_sName);
    m_anGraphClassOrder.Add(l_nClass);
    KR_LOGMESSAGE_(l_sName + wxT("-"));
    if (KR_DS_Edge* l_pcProto = l_pcClass->GetPrototype()) {
      std::vector<wxString> l_vAfter;
      if (l_pcProto->HasAttributeType(KR_ATTRIBUTE_NAME)) l_vAfter.push_back(kOrder);
      OfferGraphClass(l_nClass, l_sName, l_pcProto, {}, l_vAfter);
    }
    ++l_nClass;
  }
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses()) {
    // Skipped before the index moves on, so hidden classes leave no gap in the numbering.
    if (!l_pcClass->GetShowInElementTree()) continue;
    const wxString l_sName = l_pcClass->GetDisplayName();
    m_asGraphClassNames.Add(l_sName);
    m_anGraphClassOrder.Add(l_nClass);
    KR_LOGMESSAGE_(l_sName + wxT("->>"));
    if (KR_DS_Metadata* l_pcProto = l_pcClass->GetPrototype()) {
      std::vector<wxString> l_vBefore, l_vAfter;
      // These two extra items depend on the display name alone; a class shown under another name
      // does not get them.
      if (l_sName == wxT("Comment")) l_vBefore.push_back(wxT("Net reference"));
      if (l_sName == wxT("Image")) l_vAfter.push_back(wxT("Image reference"));
      if (l_pcProto->HasAttributeType(KR_ATTRIBUTE_NAME)) l_vAfter.push_back(kOrder);
      OfferGraphClass(l_nClass, l_sName, l_pcProto, l_vBefore, l_vAfter);
    }
    ++l_nClass;
  }
}

// Numbers the declaration classes from 0, apart from the graph classes. In a coloured net the
// items come from the fixed table, and a class missing there is listed with no items. In other
// nets they come from the prototype's attributes.
void KR_ExportReport::LoadDeclarationClasses() {
  const bool l_bColoured = IsColoured();
  int l_nDeclaration = 0;
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses()) {
    const wxString l_sName = l_pcClass->GetDisplayName();
    wxArrayString l_asItems;
    std::map<wxString, wxString> l_mMap;
    if (l_bColoured) {
      // A coloured net's declarations are spread over two trees, so being shown in either is
      // enough.
      if (!l_pcClass->GetShowInColorsetTree() && !l_pcClass->GetShowInDeclarationTree()) continue;
      if (const ColouredDeclaration* l_pcFixed = FindColoured(l_sName))
        for (const wxChar* l_pchItem : l_pcFixed->m_vItems) {
          l_asItems.Add(l_pchItem);
          l_mMap.emplace(l_pchItem, l_pchItem);
        }
    } else {
      if (!l_pcClass->GetShowInDeclarationTree()) continue;
      if (KR_DS_Metadata* l_pcProto = l_pcClass->GetPrototype()) {
        std::vector<wxString> l_vAfter;
        if (l_pcProto->HasAttributeType(KR_ATTRIBUTE_NAME)) l_vAfter.push_back(kOrder);
        ItemsOf(l_pcProto, {}, l_vAfter, l_asItems, l_mMap);
      } else {
        // Without a prototype the class is listed and numbered but gets no entry in the item maps.
        // The index is raised here because the continue passes over the increment at the end of
        // the loop.
        m_asDeclarationClassNames.Add(l_sName);
        m_anDeclarationClassOrder.Add(l_nDeclaration++);
        continue;
      }
    }
    m_asDeclarationClassNames.Add(l_sName);
    m_anDeclarationClassOrder.Add(l_nDeclaration);
    m_mDeclarationClassItems[l_nDeclaration] = l_asItems;
    m_mDeclarationItemColumn.emplace(l_sName, l_mMap);
    m_mDeclarationClassName[l_nDeclaration] = l_sName;
    ++l_nDeclaration;
  }
}

// Collects the node names of each class in element order. The list keeps duplicates and empty
// names, but m_mNodeByName holds only the first node of a name, across all classes.
void KR_ExportReport::LoadNodeLabels() {
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    wxArrayString l_asLabels;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      const wxString l_sLabel = NameOf(l_pcNode);
      l_asLabels.Add(l_sLabel);
      m_mNodeByName.emplace(l_sLabel, l_pcNode);
    }
    m_mGraphElementNames.emplace(l_pcClass->GetDisplayName(), l_asLabels);
  }
}

// Sorts the arcs of each class by direction and stores them twice: as pairs of end names and as
// the edges themselves. Both are filled in the same step, so an index into one list fits the
// other.
void KR_ExportReport::LoadEdgeLabels() {
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses()) {
    KR_LOGMESSAGE_(wxT("EdgeClassname: ") + l_pcClass->GetDisplayName());
    // The two members serve as working lists for one class at a time; without clearing, a class
    // would also take over the arcs of the one before. They are copied into m_mEdgeEnds below.
    m_vPlaceToTransition.clear();
    m_vTransitionToPlace.clear();
    std::pair<EdgeList, EdgeList> l_cEdges;
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      const wxString l_sSource = NameOf(l_pcEdge->GetSource());
      const wxString l_sTarget = NameOf(l_pcEdge->GetTarget());
      const wxString l_sSourceClass = l_pcEdge->GetSource() ? l_pcEdge->GetSource()->GetClassName() : wxString();
      // The source's class alone decides the direction. Whatever does not start at one of these
      // three kinds of place goes to the second list, including an arc without a source.
      if (l_sSourceClass == KR_DS_DISCRETE_PLACE || l_sSourceClass == KR_DS_COARSE_PLACE ||
          l_sSourceClass == KR_DS_CONTINUOUS_PLACE) {
        m_vPlaceToTransition.emplace_back(l_sSource, l_sTarget);
        l_cEdges.first.push_back(l_pcEdge);
      } else {
        m_vTransitionToPlace.emplace_back(l_sSource, l_sTarget);
        l_cEdges.second.push_back(l_pcEdge);
      }
      // An arc from P1 to T1 gets the key "P1->T1". Of several arcs between the same names, the
      // first keeps the key.
      m_mEdgeByName.emplace(l_sSource + wxT("->") + l_sTarget, l_pcEdge);
    }
    m_mEdgeEnds.emplace(l_pcClass->GetDisplayName(), std::make_pair(m_vPlaceToTransition, m_vTransitionToPlace));
    m_mEdgeElements.emplace(l_pcClass->GetDisplayName(), l_cEdges);
  }
}

// Labels the elements of the shown metadata classes by name, else by id. Images and comments may
// have neither and are then labelled with their text.
void KR_ExportReport::LoadMetadataLabels() {
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses()) {
    if (!l_pcClass->GetShowInElementTree()) continue;
    const wxString l_sName = l_pcClass->GetDisplayName();
    const bool l_bName = l_pcClass->HasAttributeType(KR_ATTRIBUTE_NAME);
    const bool l_bNamed = l_bName || l_pcClass->HasAttributeType(KR_ATTRIBUTE_ID);
    // Other classes without a name or an id have nothing to label their elements with and are left
    // out.
    if (!l_bNamed && l_sName != wxT("Image") && l_sName != wxT("Comment")) continue;
    wxArrayString l_asLabels;
    for (KR_DS_Metadata* l_pcElement : *l_pcClass->GetElements()) {
      wxString l_sLabel;
      if (l_bNamed) {
        l_sLabel = NamedOrIdLabel(l_pcElement, l_bName);
      } else if (KR_DS_Attribute* l_pcText = l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_TEXT)) {
        l_sLabel = l_pcText->GetValueString();
      }
      // Added even when empty, so that the labels stay in step with the class's elements.
      l_asLabels.Add(l_sLabel);
      m_mMetadataByName.emplace(l_sLabel, l_pcElement);
    }
    m_mGraphElementNames.emplace(l_sName, l_asLabels);
    KR_LOGMESSAGE_(wxT("Metadata class loaded:") + l_sName);
  }
}

// Collects the single declarations of each class. In a coloured net they are rows of a table
// inside one element, in other nets they are elements of their own.
void KR_ExportReport::LoadDeclarationEntries() {
  const bool l_bColoured = IsColoured();
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses()) {
    const wxString l_sName = l_pcClass->GetDisplayName();
    wxArrayString l_asEntries;
    if (l_bColoured) {
      if (!l_pcClass->GetShowInColorsetTree() && !l_pcClass->GetShowInDeclarationTree()) continue;
      // Guards the call of front() below, which needs at least one element.
      if (l_pcClass->GetElements()->empty()) continue;
      KR_DS_Metadata* l_pcFirst = l_pcClass->GetElements()->front();
      const ColouredDeclaration* l_pcFixed = FindColoured(l_sName);
      // A class outside the fixed table, a missing attribute and an attribute of another type all
      // end as null here and are skipped. Past that check l_pcFixed is therefore known to be set.
      auto* l_pcTable = l_pcFixed ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(l_pcFixed->m_pchTable))
                                  : nullptr;
      if (!l_pcTable) {
        KR_LOGMESSAGE_(l_sName + wxT("has no COLLIST attribute"));
        continue;
      }
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
        const wxString l_sEntry = l_pcTable->GetCell(l_nRow, l_pcFixed->m_nNameColumn);
        l_asEntries.Add(l_sEntry);
        // Every row leads to the same element, the one that holds the table, so a user of this map
        // still has to find the row by its name.
        m_mMetadataByName.emplace(l_sEntry, l_pcFirst);
      }
    } else {
      if (!l_pcClass->GetShowInDeclarationTree()) continue;
      const bool l_bName = l_pcClass->HasAttributeType(KR_ATTRIBUTE_NAME);
      if (!l_bName && !l_pcClass->HasAttributeType(KR_ATTRIBUTE_ID)) continue;
      for (KR_DS_Metadata* l_pcElement : *l_pcClass->GetElements()) {
        const wxString l_sEntry = NamedOrIdLabel(l_pcElement, l_bName);
        l_asEntries.Add(l_sEntry);
        m_mMetadataByName.emplace(l_sEntry, l_pcElement);
      }
    }
    // An uncoloured class without elements is stored with an empty list, while an empty coloured
    // class has been skipped and has no entry.
    m_mDeclarationEntryNames.emplace(l_sName, l_asEntries);
  }
}
