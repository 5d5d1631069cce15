// The menus and side-pane trees that a net contributes to its window: they depend on the net
// class's capability flags and on the element classes of the graph.
#include <wx/control.h>
#include <wx/menu.h>

#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_toolkit/KR_TreeItemdata.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_gui/interaction/KR_IA_Manager.h"

namespace {

constexpr long kTreeStyle = wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT;

// What the net class can do; a graph without a net class can do nothing beyond drawing.
KR_DS_NetclassFlags FlagsOf(KR_DS_Netclass* p_pcNetclass) {
  return p_pcNetclass ? p_pcNetclass->GetFlags() : KR_DS_NetclassFlags();
}

// The classes that the Elements menu and the element tree list, in their groups.
struct ListedClasses {
  std::vector<KR_ElementClass*> m_vNodes, m_vEdges, m_vMetadata;
};

ListedClasses GetListedClasses(KR_DS_Graph* p_pcGraph) {
  ListedClasses l_cListed;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree()) l_cListed.m_vNodes.push_back(l_pcClass);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    l_cListed.m_vEdges.push_back(l_pcClass);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    if (l_pcClass->GetShowInElementTree()) l_cListed.m_vMetadata.push_back(l_pcClass);
  return l_cListed;
}

// Root, group and declaration items: image 2, selected 3 (2 on the root), expanded 4.
wxTreeItemId AddRootItem(wxTreeCtrl* p_pcTree, const wxString& p_sText, wxTreeItemData* p_pcData) {
  // A tree holds one root: filling it again starts afresh.
  if (p_pcTree->GetRootItem().IsOk()) p_pcTree->DeleteAllItems();
  wxTreeItemId l_cRoot = p_pcTree->AddRoot(p_sText, KR_WDG_Treectrl::KR_IMAGE_ITEM,
                                           KR_WDG_Treectrl::KR_IMAGE_ITEM, p_pcData);
  if (l_cRoot.IsOk())
    p_pcTree->SetItemImage(l_cRoot, KR_WDG_Treectrl::KR_IMAGE_EXPANDED, wxTreeItemIcon_Expanded);
  return l_cRoot;
}

wxTreeItemId AddGroupItem(wxTreeCtrl* p_pcTree, const wxTreeItemId& p_cParent,
                          const wxString& p_sText, wxTreeItemData* p_pcData) {
  wxTreeItemId l_cItem = p_pcTree->AppendItem(p_cParent, p_sText, KR_WDG_Treectrl::KR_IMAGE_ITEM,
                                              KR_WDG_Treectrl::KR_IMAGE_SELECTED, p_pcData);
  if (l_cItem.IsOk())
    p_pcTree->SetItemImage(l_cItem, KR_WDG_Treectrl::KR_IMAGE_EXPANDED, wxTreeItemIcon_Expanded);
  return l_cItem;
}

}  // namespace

bool KR_DS_Graph::AddToViewMenu(wxMenu* p_pcMenu) {
  KR_CHECK_POINTER(p_pcMenu, return false);
  const KR_DS_NetclassFlags l_cFlags = FlagsOf(m_pcNetclass);

  if (HasAttributeType(KR_ATTRIBUTE_ID) || m_bGlobalShow) {
    p_pcMenu->AppendSeparator();
    if (m_bGlobalShow)
      p_pcMenu->Append(KR_ID_SHOW_ATTRIBUTES, wxT("Show Attributes..."), wxT("Edit global settings"));
  }
  if (m_bAnimation) {
    p_pcMenu->AppendSeparator();
    p_pcMenu->AppendCheckItem(KR_ID_ANIM_MODE, wxT("Start Anim-Mode\tF5"),
                              wxT("Toggle animation mode"));
    KR_Core* l_pcCore = KR_Core::Instance();
    p_pcMenu->Check(KR_ID_ANIM_MODE,
                    l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation() != nullptr);
  }
  if (l_cFlags.Simulates()) {
    p_pcMenu->AppendSeparator();
    p_pcMenu->Append(KR_ID_SIMULATION, wxT("Start Simulation-Mode\tF6"), wxT("Start Simulation mode"));
  }
  if (l_cFlags.m_bDirectSimulation) {
    p_pcMenu->AppendSeparator();
    p_pcMenu->Append(KR_ID_DIRECT_SIMULATION, wxT("&Start Direct Simulation-Mode\tCtrl+F6"),
                     wxT("Direct Simulation mode"));
  }
  if (l_cFlags.m_bMarkingEdges) {
    p_pcMenu->AppendSeparator();
    p_pcMenu->AppendCheckItem(KR_ID_MARKING_EDGES, wxT("Show marking dependent edges\tF8"),
                              wxT("Toggle marking dependent edges"));
    p_pcMenu->Check(KR_ID_MARKING_EDGES, false);
  }
  return true;
}

bool KR_DS_Graph::AddToEditMenu(wxMenu* p_pcMenu) {
  KR_CHECK_POINTER(p_pcMenu, return false);
  if (FlagsOf(m_pcNetclass).m_bConvert) {
    p_pcMenu->AppendSeparator();
    p_pcMenu->Append(KR_ID_CONVERT, wxT("Convert to... \tShift+Ctrl+V"));
  }
  return true;
}

bool KR_DS_Graph::AddToExtrasMenu(wxMenu* p_pcMenu) {
  KR_CHECK_POINTER(p_pcMenu, return false);
  const KR_DS_NetclassFlags l_cFlags = FlagsOf(m_pcNetclass);

  auto* l_pcInteraction = new wxMenu;
  UpdateIASubMenu(l_pcInteraction);
  l_pcInteraction->AppendSeparator();
  l_pcInteraction->Append(KR_ID_TRIGGER_GENERAL, wxT("Trigger General-Action\tCtrl+Shift+G"));
  l_pcInteraction->Append(KR_ID_TRIGGER_SINGLE, wxT("Trigger Single-Action(s)\tCtrl+Shift+S"));
  l_pcInteraction->Append(KR_ID_TRIGGER_MAKRO, wxT("Trigger Makro-Action\tCtrl+Shift+M"));
  l_pcInteraction->Append(KR_ID_UNDO_ACTION, wxT("Undo Last Action"));
  l_pcInteraction->AppendSeparator();
  l_pcInteraction->Append(KR_ID_IA_CONFIGURE, wxT("Configure..."));
  l_pcInteraction->Append(KR_ID_IA_COMMANDS, wxT("Registered Commands..."));
  p_pcMenu->Append(KR_ID_INTERACTION, wxT("Interaction"), l_pcInteraction);

  p_pcMenu->AppendSeparator();
  p_pcMenu->Append(KR_ID_DUPLICATE_LOGICAL, wxT("Duplicate Into Logical Nodes..."));
  p_pcMenu->Append(KR_ID_MERGE_LOGICAL, wxT("Merge Logical Nodes..."));

  if (l_cFlags.m_bNodeSets) {
    p_pcMenu->AppendSeparator();
    p_pcMenu->Append(KR_ID_NODESET, wxT("Load node set file..."));
  }
  if (l_cFlags.m_bReduction) {
    p_pcMenu->AppendSeparator();
    p_pcMenu->Append(KR_ID_REDUCTION, wxT("Reduction"));
    if (l_cFlags.m_bDeMorgan) p_pcMenu->Append(KR_ID_DE_MORGAN, wxT("Use de Morgan"));
  }
  if (l_cFlags.m_bColored) {
    p_pcMenu->AppendSeparator();
    auto* l_pcFolding = new wxMenu;
    l_pcFolding->Append(KR_ID_MASTER_NETS, wxT("Generate master nets"));
    if (l_cFlags.m_bTwinNets) l_pcFolding->Append(KR_ID_TWIN_NETS, wxT("Generate twin nets"));
    l_pcFolding->Append(KR_ID_COLORIZE, wxT("Colorize"));
    p_pcMenu->Append(KR_ID_FOLDING, wxT("Folding"), l_pcFolding);
  }
  p_pcMenu->AppendSeparator();
  p_pcMenu->Append(KR_ID_GENERAL_INFO, wxT("General Informations..."));
  return true;
}

bool KR_DS_Graph::UpdateIASubMenu(wxMenu* p_pcMenu) {
  if (!p_pcMenu) return false;
  if (wxMenuItem* l_pcOld = p_pcMenu->FindChildItem(KR_ID_CONNECTIONS)) p_pcMenu->Destroy(l_pcOld);
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  if (!l_pcManager) return true;

  const wxString l_sOwn = l_pcManager->GetFilenameFromGraph(this);
  const wxArrayString l_asNets = l_pcManager->GetConnectedNets(l_sOwn);
  auto* l_pcConnections = new wxMenu;
  int l_nId = KR_ID_CONNECTION_FIRST;
  for (const wxString& l_sNet : l_asNets) {
    if (l_nId > KR_ID_CONNECTION_LAST) {
      KR_LOGDEBUG_(KR_AT(wxString::Format(wxT("%u connected nets, only the first %d are listed"),
                                          unsigned(l_asNets.size()),
                                          KR_ID_CONNECTION_LAST - KR_ID_CONNECTION_FIRST + 1)));
      break;
    }
    // A file name is not a menu label: "&" would be taken for a mnemonic and lost.
    l_pcConnections->AppendCheckItem(l_nId, wxControl::EscapeMnemonics(l_sNet));
    l_pcConnections->Check(l_nId, l_pcManager->IAModeEnabled(l_sOwn, l_sNet));
    ++l_nId;
  }
  if (l_pcConnections->GetMenuItemCount() == 0) {
    l_pcConnections->Append(KR_ID_CONNECTION_FIRST, wxT("No nets connected"));
    l_pcConnections->Enable(KR_ID_CONNECTION_FIRST, false);
  }
  p_pcMenu->Insert(0, KR_ID_CONNECTIONS, wxT("Enable/Disable connections"), l_pcConnections);
  return true;
}

void KR_DS_Graph::UpdateIASubMenuSelection(wxMenu* p_pcMenu, wxCommandEvent& p_cEvent) {
  if (!p_pcMenu) return;
  KR_IA_Manager* l_pcManager = KR_IA_Manager::GetApplicationManager();
  if (!l_pcManager) return;
  wxMenuItem* l_pcItem = p_pcMenu->FindItem(p_cEvent.GetId());
  if (!l_pcItem) return;
  l_pcManager->EnableConnection(p_cEvent.IsChecked(), l_pcManager->GetFilenameFromGraph(this),
                                l_pcItem->GetItemLabelText());
}

bool KR_DS_Graph::AddToElementsMenu(wxMenu* p_menu) {
  KR_CHECK_POINTER(p_menu, return false);
  p_menu->Append(KR_ID_SELECT, wxT("Select\tS"));
  ListedClasses l_cListed = GetListedClasses(this);
  std::vector<KR_ElementClass*> l_vAll = l_cListed.m_vNodes;
  l_vAll.insert(l_vAll.end(), l_cListed.m_vEdges.begin(), l_cListed.m_vEdges.end());
  l_vAll.insert(l_vAll.end(), l_cListed.m_vMetadata.begin(), l_cListed.m_vMetadata.end());

  int l_nId = KR_ID_ELEMENT_FIRST;
  for (KR_ElementClass* l_pcClass : l_vAll) {
    if (l_nId > KR_ID_ELEMENT_LAST) {
      KR_LOGDEBUG_(KR_AT(wxString::Format(wxT("%u element classes, only the first %d are listed"),
                                          unsigned(l_vAll.size()),
                                          KR_ID_ELEMENT_LAST - KR_ID_ELEMENT_FIRST + 1)));
      break;
    }
    p_menu->Append(l_nId++, wxString::Format(wxT("%s\t%s"), l_pcClass->GetDisplayName(),
                                             l_pcClass->GetShortcut()));
  }
  return true;
}

bool KR_DS_Graph::AddToTreectrl(KR_WDG_GraphTreectrl* p_pcTree) {
  if (!p_pcTree) return false;
  wxTreeItemId l_cRoot = AddRootItem(p_pcTree, GetName(), new KR_GraphTreeItemdata(wxT("Root item")));
  if (!l_cRoot.IsOk()) return false;
  ListedClasses l_cListed = GetListedClasses(this);
  const struct {
    const wxChar* m_pchText;
    const std::vector<KR_ElementClass*>& m_vClasses;
  } l_aGroups[] = {{wxT("Elements"), l_cListed.m_vNodes},
                   {wxT("Edges"), l_cListed.m_vEdges},
                   {wxT("Metadata"), l_cListed.m_vMetadata}};
  bool l_bOk = true;
  for (const auto& l_cGroup : l_aGroups) {
    wxTreeItemId l_cItem = AddGroupItem(p_pcTree, l_cRoot, l_cGroup.m_pchText,
                                        new KR_GraphTreeItemdata(l_cGroup.m_pchText));
    if (!l_cItem.IsOk()) {
      l_bOk = false;
      continue;
    }
    for (KR_ElementClass* l_pcClass : l_cGroup.m_vClasses)
      p_pcTree->AppendFileItem(l_cItem, l_pcClass->GetDisplayName(), l_pcClass);
    p_pcTree->Expand(l_cItem);
  }
  p_pcTree->Expand(l_cRoot);
  return l_bOk;
}

bool KR_DS_Graph::AddToDeclarationTreectrl(KR_WDG_DeclarationTreectrl* p_pcTree) {
  if (!p_pcTree) return false;
  wxTreeItemId l_cRoot =
      AddRootItem(p_pcTree, wxT("Declarations"), new KR_DeclarationTreeItemdata(wxT("Root item")));
  if (!l_cRoot.IsOk()) return false;
  bool l_bOk = true;
  if (FlagsOf(m_pcNetclass).m_bColored) {
    wxTreeItemId l_cSets = AddGroupItem(p_pcTree, l_cRoot, wxT("Color Sets"),
                                        new KR_DeclarationTreeItemdata(wxT("Color Sets")));
    l_bOk = l_cSets.IsOk();
    if (l_bOk) {
      for (KR_DS_Metadataclass* l_pcClass : m_lMetadataclasses)
        if (l_pcClass->GetShowInColorsetTree())
          AddGroupItem(p_pcTree, l_cSets, l_pcClass->GetDisplayName(),
                       new KR_DeclarationTreeItemdata(l_pcClass->GetDisplayName()));
      p_pcTree->Expand(l_cSets);
    }
  }
  for (KR_DS_Metadataclass* l_pcClass : m_lMetadataclasses)
    if (l_pcClass->GetShowInDeclarationTree())
      AddGroupItem(p_pcTree, l_cRoot, l_pcClass->GetDisplayName(),
                   new KR_DeclarationTreeItemdata(l_pcClass->GetDisplayName()));
  p_pcTree->Expand(l_cRoot);
  return l_bOk;
}

namespace {
// A side-pane tree of the graph in the given container of the main frame.
template <class TREE>
TREE* NewSideTree(KR_DS_Graph* p_pcGraph, KR_GUI_DevbarContainer* p_pcContainer, int p_nId) {
  auto* l_pcTree = new TREE(p_pcContainer, p_nId, wxDefaultPosition, wxDefaultSize, kTreeStyle);
  l_pcTree->SetGraph(p_pcGraph);
  return l_pcTree;
}
}  // namespace

KR_WDG_CoarseTreectrl* KR_DS_Graph::CreateCoarseTree() {
  if (m_pcCoarseTree) return m_pcCoarseTree;
  KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
  KR_CHECK_POINTER(l_pcMainframe, return nullptr);
  m_pcCoarseTree = NewSideTree<KR_WDG_CoarseTreectrl>(
      this, l_pcMainframe->GetHierarchyContainer(), KR_ID_COARSE_TREE);
  return m_pcCoarseTree;
}

KR_WDG_DeclarationTreectrl* KR_DS_Graph::CreateDeclarationTree() {
  if (m_pcDeclarationTree) return m_pcDeclarationTree;
  KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
  KR_CHECK_POINTER(l_pcMainframe, return nullptr);
  m_pcDeclarationTree = NewSideTree<KR_WDG_DeclarationTreectrl>(
      this, l_pcMainframe->GetDeclarationContainer(), KR_ID_DECLARATION_TREE);
  return m_pcDeclarationTree;
}

void KR_DS_Graph::ForgetTree(KR_WDG_Treectrl* p_pcTree) {
  if (p_pcTree == m_pcCoarseTree) m_pcCoarseTree = nullptr;
  if (p_pcTree == m_pcDeclarationTree) m_pcDeclarationTree = nullptr;
}

void KR_DS_Graph::RemoveTrees() {
  KR_WDG_Treectrl* l_apcTrees[] = {m_pcCoarseTree, m_pcDeclarationTree};
  m_pcCoarseTree = nullptr;
  m_pcDeclarationTree = nullptr;
  for (KR_WDG_Treectrl* l_pcTree : l_apcTrees) {
    if (!l_pcTree) continue;
    l_pcTree->ForgetGraph();
    if (!m_bCopy) l_pcTree->Remove();
  }
}
