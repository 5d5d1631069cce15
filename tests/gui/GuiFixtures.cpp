#include "GuiFixtures.h"

#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_gui/widgets/KR_TreeItemdata.h"

namespace gui_test {

NamedGraph::NamedGraph(const wxString& p_sNetclass)
    : m_pcNetclass(new korvel_test::TableNetclass(p_sNetclass)), m_pcGraph(new KR_DS_Graph(m_pcNetclass.get())) {}

KR_DS_Nodeclass* NamedGraph::AddNodes(const wxString& p_sName, bool p_bListed,
                                      const wxString& p_sShortcut) {
  auto* l_pcClass = m_pcGraph->AddNodeclass(new KR_DS_Nodeclass(m_pcGraph.get(), p_sName));
  l_pcClass->SetShowInElementTree(p_bListed);
  l_pcClass->SetShortcut(p_sShortcut);
  m_mNames[l_pcClass] = p_sName.utf8_string();
  return l_pcClass;
}

KR_DS_Edgeclass* NamedGraph::AddEdges(const wxString& p_sName, bool p_bListed) {
  auto* l_pcClass = m_pcGraph->AddEdgeclass(new KR_DS_Edgeclass(m_pcGraph.get(), p_sName));
  l_pcClass->SetShowInElementTree(p_bListed);
  m_mNames[l_pcClass] = p_sName.utf8_string();
  return l_pcClass;
}

KR_DS_Metadataclass* NamedGraph::AddMetadata(const wxString& p_sName, bool p_bListed) {
  auto* l_pcClass = m_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(m_pcGraph.get(), p_sName));
  l_pcClass->SetShowInElementTree(p_bListed);
  m_mNames[l_pcClass] = p_sName.utf8_string();
  return l_pcClass;
}

void NamedGraph::AddIdAttribute(KR_DS_Nodeclass* p_pcClass) {
  p_pcClass->AddAttribute(new KR_DS_IdAttribute(wxT("ID")));
}

std::string DumpMenu(wxMenu* p_pcMenu) {
  std::string l_s;
  for (wxMenuItem* l_pcItem : p_pcMenu->GetMenuItems()) {
    if (!l_s.empty()) l_s += ' ';
    if (l_pcItem->IsSeparator()) {
      l_s += '-';
      continue;
    }
    l_s += std::to_string(l_pcItem->GetId());
    if (l_pcItem->IsCheckable()) l_s += l_pcItem->IsChecked() ? 'C' : 'c';
    if (!l_pcItem->IsEnabled()) l_s += '!';
    if (l_pcItem->IsSubMenu()) l_s += '{' + DumpMenu(l_pcItem->GetSubMenu()) + '}';
  }
  return l_s;
}

namespace {
void DumpItem(wxTreeCtrl* p_pcTree, const wxTreeItemId& p_cItem, int p_nDepth,
              const std::map<const KR_Type*, std::string>& p_mNames, std::string& p_s) {
  p_s += std::string(2 * p_nDepth, ' ') + p_pcTree->GetItemText(p_cItem).utf8_string();
  if (p_pcTree->IsExpanded(p_cItem)) p_s += '+';
  p_s += " [" + std::to_string(p_pcTree->GetItemImage(p_cItem, wxTreeItemIcon_Normal)) + ',' +
         std::to_string(p_pcTree->GetItemImage(p_cItem, wxTreeItemIcon_Selected)) + ',' +
         std::to_string(p_pcTree->GetItemImage(p_cItem, wxTreeItemIcon_Expanded)) + "] ";
  auto* l_pcData = dynamic_cast<KR_TreeItemdata*>(p_pcTree->GetItemData(p_cItem));
  p_s += l_pcData ? l_pcData->GetText().utf8_string() : std::string("(no data)");
  KR_Type* l_pcClass = nullptr;
  if (auto* l_pcGraphData = dynamic_cast<KR_GraphTreeItemdata*>(l_pcData))
    l_pcClass = l_pcGraphData->GetClass();
  if (auto* l_pcDeclData = dynamic_cast<KR_DeclarationTreeItemdata*>(l_pcData))
    l_pcClass = l_pcDeclData->GetClass();
  auto l_it = p_mNames.find(l_pcClass);
  p_s += ' ' + (!l_pcClass ? std::string("-") : l_it == p_mNames.end() ? std::string("?") : l_it->second);
  p_s += '\n';
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cChild = p_pcTree->GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
       l_cChild = p_pcTree->GetNextChild(p_cItem, l_cCookie))
    DumpItem(p_pcTree, l_cChild, p_nDepth + 1, p_mNames, p_s);
}
}  // namespace

std::string DumpTree(wxTreeCtrl* p_pcTree, const std::map<const KR_Type*, std::string>& p_mNames) {
  std::string l_s;
  if (p_pcTree->GetRootItem().IsOk()) DumpItem(p_pcTree, p_pcTree->GetRootItem(), 0, p_mNames, l_s);
  return l_s;
}

}  // namespace gui_test
