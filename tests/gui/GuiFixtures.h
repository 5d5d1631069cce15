// Fixtures of the window tests: a graph of a net class whose name the test chooses, with
// element classes added one by one, and flat text dumps of menus and trees that tests compare
// with expected strings.
#pragma once
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "TestNets.h"

class KR_DLG_Animation;
class KR_DS_Animation;

namespace gui_test {

class NamedGraph {
 public:
  explicit NamedGraph(const wxString& p_sNetclass);
  KR_DS_Graph* operator->() { return m_pcGraph.get(); }
  KR_DS_Graph* Get() { return m_pcGraph.get(); }
  KR_DS_Graph* Release() { return m_pcGraph.release(); }

  KR_DS_Nodeclass* AddNodes(const wxString& p_sName, bool p_bListed = true,
                            const wxString& p_sShortcut = wxString());
  KR_DS_Edgeclass* AddEdges(const wxString& p_sName, bool p_bListed = true);
  KR_DS_Metadataclass* AddMetadata(const wxString& p_sName, bool p_bListed = true);
  // Gives the class an "ID" attribute.
  void AddIdAttribute(KR_DS_Nodeclass* p_pcClass);
  // The names of the classes added, by their type tag (what tree items carry).
  const std::map<const KR_Type*, std::string>& ClassNames() const { return m_mNames; }

 private:
  // A net class without a table: it only names its graphs; the test adds the element classes.
  std::unique_ptr<korvel_test::TableNetclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::map<const KR_Type*, std::string> m_mNames;
};

// "-" for a separator, the id for an entry, with "c"/"C" for an unchecked/checked check item,
// "!" for a disabled entry and "{...}" around a submenu's dump; space separated.
std::string DumpMenu(wxMenu* p_pcMenu);

// The entry of the frame's menu bar as the user finds it when opening its menu: its menu's
// update-UI pass has run. Null when the bar has no such entry.
wxMenuItem* OpenMenuAt(wxFrame* p_pcFrame, int p_nId);
// Chooses the entry as a click would: only when it is there and enabled once its menu opened;
// whether the command was handled by anyone.
bool ChooseMenuEntry(wxFrame* p_pcFrame, int p_nId);
// A click on the button as its handler gets it: the button event, with the button as its object.
void PressButton(wxWindow* p_pcButton);
// Every control on the screen inside the window that is smaller than its best size, one line
// each ("wxButton 'Connect': 20x3, needs 85x34"); empty when all are whole. Lists, trees, books
// of pages and multi-line texts scroll and are not counted (their children are), nor are
// gauges; the inside of a folded pane is not on the screen. A table's column narrower than its
// heading is counted too ("wxGrid column 'Place color': 70 wide, needs 79").
std::string SquashedControls(wxWindow* p_pcWindow);

// The radio button below the window whose label (without its mnemonic) is that text; null
// when none.
wxRadioButton* RadioOf(wxWindow* p_pcWindow, const std::string& p_sLabel);

// One line per item, indented by depth: "text [image,selected,expanded] data-text class-name",
// with "+" after the text of an expanded item; the class name is "-" for none and "?" for a
// class missing from the names.
std::string DumpTree(wxTreeCtrl* p_pcTree,
                     const std::map<const KR_Type*, std::string>& p_mNames = {});

// The first item of the tree, top to bottom, whose text is that one; an invalid item when none.
wxTreeItemId ItemWithText(wxTreeCtrl* p_pcTree, const wxString& p_sText);

// The boxes with a message (not the dialogs a command opens) shown since the last look, as
// "title: message".
std::vector<std::string> TakeMessageBoxes();

// The game the user plays now (while the animation mode is on) and its control window; null
// when there is none.
KR_DS_Animation* CurrentGame();
KR_DLG_Animation* ControlWindowOf(KR_DS_Animation* p_pcGame);

// Probes of what a shown window looks like on the screen.
struct ScreenProbe {
  const char* m_pchWhat;
  wxRect m_cRect;  // in the client coordinates of the window grabbed
  bool m_bDark;    // whether text or lines are expected there
};
// The child's rectangle in the client coordinates of the top window.
wxRect RectIn(wxWindow* p_pcTop, wxWindow* p_pcChild);
// Raises the window, grabs its client area from the screen into the PNG file and checks the
// probes, a few times over (other test programs may share the display for a moment); the
// probes that still fail. p_fProbes gives the probes once the window is laid out.
std::vector<std::string> GrabAndProbe(wxWindow* p_pcWindow, const std::string& p_sPng,
                                      const std::function<std::vector<ScreenProbe>()>& p_fProbes);

}  // namespace gui_test
