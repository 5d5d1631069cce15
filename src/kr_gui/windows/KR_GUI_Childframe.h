// The window of one net view inside the main frame. Its View, Edit, Extras and Elements menus
// come from the graph; choosing an element class in the Elements menu makes it the class that
// clicks on the view's canvas create ("Select" chooses none).
#pragma once
#include <wx/docmdi.h>

#include "kr_gui/KR_GUI_MenuIds.h"

class KR_DS_Graph;
class KR_Type;

class KR_GUI_Childframe : public wxDocMDIChildFrame {
 public:
  KR_GUI_Childframe(wxDocument* p_pcDoc, wxView* p_pcView, wxMDIParentFrame* p_pcParent,
                    const wxString& p_sTitle, const wxPoint& p_cPos = wxDefaultPosition,
                    const wxSize& p_cSize = wxDefaultSize);

  ~KR_GUI_Childframe() override;

  // Builds the menu bar with the graph's menus; false for a null graph or when a builder fails.
  bool AddGraphToMenu(KR_DS_Graph* p_pcGraph);
  // Puts the main frame's File menu (with the file history) in front of the graph's menus and
  // its Help menu behind them.
  void AddFrameMenus();
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  // Lists the connected nets in the Extras menu's interaction submenu again.
  void UpdateIASubMenu();

  // The element class whose Elements entry has that id; null for "Select", an unknown id or
  // a label that names no class of the graph.
  KR_Type* FindElementClass(int p_nId);
  // The Elements entry whose shortcut is the key (a key-down code) with these modifiers
  // (wxMOD_ flags); wxID_NONE when no entry has it.
  int FindElementShortcut(int p_nKeyCode, int p_nModifiers) const;

  // --- edit element, tools, hierarchy (KR_GUI_ChildframeTools.cpp) ----------------------------
  // Makes the element class the one that clicks on the canvas create (null: none). The
  // Elements menu checks its entry ("Select" when it has none) and the element tool bar's
  // Select tool is enabled while a class is chosen. False without a document.
  bool SetElement(KR_Type* p_pcElement);
  // A tool of the main frame's element tool bar: the element tree goes back to no class;
  // "Select" also disables itself, checks "Select" and gives the canvas the focus. True.
  bool OnToolBar(int p_nId);
  // The view closes: its window's geometry is kept under the window's title.
  bool CloseWindow();

  // "Select" and the element classes; the connected nets of the interaction submenu.
  static const int KR_ID_ELEMENTS_FIRST = KR_ID_SELECT;
  static const int KR_ID_ELEMENTS_LAST = KR_ID_ELEMENT_LAST;
  static const int KR_ID_CONNECTIONS_FIRST = KR_ID_CONNECTION_FIRST;
  static const int KR_ID_CONNECTIONS_LAST = KR_ID_CONNECTION_LAST;

 private:
  void OnElement(wxCommandEvent& p_cEvent);
  void OnConnection(wxCommandEvent& p_cEvent);
  // The net's commands whose dialogs the program does not have yet stay disabled; every other
  // entry is enabled by the rule of whoever handles it.
  void OnUpdateUnbuilt(wxUpdateUIEvent& p_cEvent);
  void OnActivate(wxActivateEvent& p_cEvent);
  // Go Up, First Child, Next and Previous Sibling in the net's hierarchy tree.
  void OnHierarchy(wxCommandEvent& p_cEvent);
  void OnUpdateHierarchy(wxUpdateUIEvent& p_cEvent);

  KR_DS_Graph* m_pcGraph = nullptr;
  wxMenu* m_pcElementsMenu = nullptr;
  wxMenu* m_pcExtrasMenu = nullptr;
  wxMenu* m_pcFileMenu = nullptr;
};
