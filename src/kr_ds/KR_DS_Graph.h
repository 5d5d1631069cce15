// The in-memory net of one document: it belongs to one net class and owns the net's node,
// edge and metadata classes (each owning its prototype and elements). Graph-wide operations
// visit the node classes, then the edge classes, then the metadata classes, each in the order
// the net class created them, and combine the answers with logical and. All subnets of one
// document live in one graph, told apart by net numbers.
#pragma once
#include <list>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_Name.h"
#include "kr_ds/KR_Type.h"

class KR_DS_Animation;
class KR_DS_ColListAttribute;
class KR_DS_Edgeclass;
class KR_DS_FunctionRegistry;
class KR_DS_Metadataclass;
class KR_DS_Netclass;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_GUI_Canvas;
class KR_WDG_CoarseTreectrl;
class KR_WDG_DeclarationTreectrl;
class KR_WDG_GraphTreectrl;
class KR_WDG_Treectrl;
class wxCommandEvent;
class wxMenu;

class KR_DS_Graph : public KR_Error, public KR_Type, public KR_Name {
 public:
  // With a net class: named after it, filled by its CreateGraph and CreateInitialElements.
  explicit KR_DS_Graph(KR_DS_Netclass* p_pcNetclass);
  // Deletes the node, edge and metadata classes with their elements.
  ~KR_DS_Graph() override;
  KR_DS_Graph(const KR_DS_Graph&) = delete;
  KR_DS_Graph& operator=(const KR_DS_Graph&) = delete;

  KR_DS_Nodeclass* AddNodeclass(KR_DS_Nodeclass* p_pcClass);
  KR_DS_Edgeclass* AddEdgeclass(KR_DS_Edgeclass* p_pcClass);
  KR_DS_Metadataclass* AddMetadataclass(KR_DS_Metadataclass* p_pcClass);
  // Unlists the class without deleting it.
  KR_DS_Nodeclass* RemoveNodeclass(KR_DS_Nodeclass* p_pcClass);
  // Exact, case-sensitive lookups; null for an empty name.
  KR_DS_Nodeclass* GetNodeclass(const wxString& p_sName);
  KR_DS_Edgeclass* GetEdgeclass(const wxString& p_sName);
  KR_DS_Metadataclass* GetMetadataclass(const wxString& p_sName);
  KR_DS_Nodeclass* GetNodeclassByDisplayedName(const wxString& p_sName);
  KR_DS_Edgeclass* GetEdgeclassByDisplayedName(const wxString& p_sName);
  KR_DS_Metadataclass* GetMetadataclassByDisplayedName(const wxString& p_sName);
  KR_DS_Nodeclass* RenameNodeclass(const wxString& p_sOld, const wxString& p_sNew, bool p_bDisplay);
  KR_DS_Edgeclass* RenameEdgeclass(const wxString& p_sOld, const wxString& p_sNew, bool p_bDisplay);
  KR_DS_Metadataclass* RenameMetadataclass(const wxString& p_sOld, const wxString& p_sNew,
                                           bool p_bDisplay);
  std::list<KR_DS_Nodeclass*>* GetNodeclasses() { return &m_lNodeclasses; }
  std::list<KR_DS_Edgeclass*>* GetEdgeclasses() { return &m_lEdgeclasses; }
  std::list<KR_DS_Metadataclass*>* GetMetadataclasses() { return &m_lMetadataclasses; }
  bool HasAttributeType(KR_ATTRIBUTE_TYPE p_eType);
  // The table of that name on the first element of the node or metadata class of that name,
  // where a net keeps what the class's elements share (its declarations, its value sets); null
  // when there is no such class, element or table.
  KR_DS_ColListAttribute* GetFirstTable(const wxString& p_sClass, const wxString& p_sTable);

  KR_DS_Netclass* GetNetclass() const { return m_pcNetclass; }
  // The net's declared functions and constants; owned by the graph.
  KR_DS_FunctionRegistry* GetFunctionRegistry() const { return m_pcFunctionRegistry; }
  void SetNetclass(KR_DS_Netclass* p_pcNetclass) { m_pcNetclass = p_pcNetclass; }
  // The coarse node whose subnet has that net number, or null.
  KR_DS_Node* GetCoarseNode(unsigned p_nNet);

  // Net numbers are handed out as the highest plus one.
  unsigned GetNextNetnumber() { return ++m_nNetnumber; }
  unsigned GetNetnumber() const { return m_nNetnumber; }
  void SetNetnumber(unsigned p_nNet) { m_nNetnumber = p_nNet; }

  bool SqueezeIdAttributes();
  bool CheckIntegrity();
  bool Update();
  bool ShowOnCanvas(KR_GUI_Canvas* p_pcCanvas, bool p_bFlag);
  bool GetGraphicsInNet(KR_GraphicList* p_plGraphics, unsigned p_nNet, unsigned p_nMask);
  bool OnFlatten(unsigned p_nInto, unsigned p_nFrom, KR_GraphicList* p_plGraphics);
  bool SetNetnumbers(unsigned p_nNew, unsigned p_nOld);
  bool AddToCopyMap(KR_DS_Graph** p_ppcGraph, unsigned p_nNet, KR_GraphicMap* p_pmGraphic2Graphic,
                    KR_DataMap* p_pmData2Data);
  // Gives the elements of net old the net number new of the target graph and fresh target
  // numbers to every other net met.
  bool ResetNetnumbers(unsigned p_nOld, unsigned p_nNew, KR_DS_Graph* p_pcToGraph);
  // Deletes the elements of the subnet; nothing while the graph is being destroyed.
  bool RemoveElements(unsigned p_nNet);
  bool OnGlobalOptions();
  bool ShowDebug();
  // Re-enters every coarse node in the hierarchy; ends with an error when a pass makes no
  // progress (a coarse node whose enclosing net is reached by none).
  bool ResetCoarseTree();

  // Adds an element made for another graph of the net class to the class of the same name.
  bool AddElement(KR_Data* p_pcElement);
  // Makes the element logical: merged into (and deleted for) a logical sibling with an equal
  // value of the attribute, or marked as the first of its group.
  bool JoinElements(KR_Data* p_pcRefElem, const wxString& p_sAttributeName);
  // Sets the hidden flags of the element, its attributes and (when asked) its graphics.
  bool SetHide(KR_Data* p_pcElement, bool p_bHide, bool p_bWithGraphics);
  bool Copy(unsigned p_nNet, KR_GraphicList* p_plGraphics);
  bool Paste(KR_GUI_Canvas* p_pcCanvas);
  // Empty classes of the same names, in the same lists and order; the caller owns the graph.
  KR_DS_Graph* CloneDefinition();

  // Registers the net class's prototype animation (deleted here when refused).
  bool SetAnimation(KR_DS_Animation* p_pcAnimation);
  // Switches the token game of this graph on or off through the core registry; whether it runs
  // afterwards. Nothing happens when it already is as asked.
  bool OnToggleAnim(bool p_bOn);
  bool GetAnimationFlag() const { return m_bAnimation; }
  void SetAnimationFlag(bool p_bFlag) { m_bAnimation = p_bFlag; }
  bool SetGlobalShow(bool p_bShow) {
    m_bGlobalShow = p_bShow;
    return m_bGlobalShow;
  }
  bool GetGlobalShow() const { return m_bGlobalShow; }
  bool GetCopy() const { return m_bCopy; }
  void SetCopy(bool p_bCopy) { m_bCopy = p_bCopy; }
  bool GetDestroying() const { return m_bDestroying; }

  // Menus and trees of the net's window (KR_DS_GraphMenus.cpp). The builders append to the
  // menu and return true; a null menu is an error.
  bool AddToViewMenu(wxMenu* p_pcMenu);
  bool AddToEditMenu(wxMenu* p_pcMenu);
  bool AddToExtrasMenu(wxMenu* p_pcMenu);
  bool AddToElementsMenu(wxMenu* p_menu);
  // Rebuilds the "Enable/Disable connections" submenu at the top of the menu.
  bool UpdateIASubMenu(wxMenu* p_pcMenu);
  // Switches the connection of the chosen entry to the event's checked state.
  void UpdateIASubMenuSelection(wxMenu* p_pcMenu, wxCommandEvent& p_cEvent);
  // Fills the upper levels of the element and declarations trees; false for a null tree.
  bool AddToTreectrl(KR_WDG_GraphTreectrl* p_pcTree);
  bool AddToDeclarationTreectrl(KR_WDG_DeclarationTreectrl* p_pcTree);
  // The net's trees in the main frame's side pane, made on first use; null without a main frame.
  KR_WDG_CoarseTreectrl* CreateCoarseTree();
  KR_WDG_DeclarationTreectrl* CreateDeclarationTree();
  // Called by a tree widget of the graph that is being destroyed.
  void ForgetTree(KR_WDG_Treectrl* p_pcTree);

 private:
  // Asks the trees to remove themselves (a copy graph only lets go of them).
  void RemoveTrees();
  // Node classes, then edge classes, then metadata classes; AND of the answers.
  template <class OP>
  bool ForAllClasses(OP p_op);

  bool m_bDestroying = false;
  KR_DS_Netclass* m_pcNetclass = nullptr;
  KR_DS_FunctionRegistry* m_pcFunctionRegistry = nullptr;
  std::list<KR_DS_Metadataclass*> m_lMetadataclasses;
  std::list<KR_DS_Nodeclass*> m_lNodeclasses;
  std::list<KR_DS_Edgeclass*> m_lEdgeclasses;
  unsigned m_nNetnumber = 0;
  bool m_bGlobalShow = false;
  bool m_bAnimation = false;
  bool m_bCopy = false;
  KR_WDG_CoarseTreectrl* m_pcCoarseTree = nullptr;
  KR_WDG_DeclarationTreectrl* m_pcDeclarationTree = nullptr;
};
