// A net opened in the running program, with helpers that build and select elements through
// the canvas's own gestures and send the view its commands.
#pragma once
#include <wx/cmdproc.h>

#include <functional>
#include <list>
#include <string>

#include "DocumentFixture.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_DLG_Simulation;
class KR_DS_Graph;
class KR_DS_Node;
class KR_GUI_Canvas;
class KR_Graphic;

class ViewTest : public DocumentTest {
 protected:
  // Opens a copy of the example and settles its window.
  void Open(const std::string& p_sExample = "producer_consumer.pn");
  // Starts the program with the net file and settles its window; the net is the one worked in.
  void OpenFile(const std::string& p_sPath);

  // A node of the class made by a click at (x, y); its graphic.
  KR_Graphic* ClickNode(const wxString& p_sClass, double p_nX, double p_nY);
  // An edge dragged from one node graphic onto the other; its graphic, null when refused.
  KR_Graphic* DragEdge(KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo);
  // A place at (1000, 1000), a transition at (1200, 1000) and the arc between them; the arc's
  // graphic, null when a step failed.
  KR_Graphic* PlaceArcTransition(KR_Graphic** p_ppcPlace, KR_Graphic** p_ppcTransition);
  // Deselects everything, then selects the graphics' shapes.
  void SelectOnly(const std::list<KR_Graphic*>& p_lGraphics);
  // Sends the view a menu command.
  void Command(int p_nId);
  // Every simulation dialog and viewer window that is still open destroyed (what a test, or a
  // failed step of it, left before the nets close), then the windows settled.
  void DestroySimulationWindows();
  // View/Start Simulation-Mode (F6) of the net, or the view's other simulation command: the
  // simulation dialog it opened, null when none.
  KR_DLG_Simulation* OpenSimulation(int p_nCommand = KR_ID_SIMULATION);
  // The simulation dialog that the action opened (the first new one, not being deleted), after
  // the windows settled; null when none.
  KR_DLG_Simulation* SimulationOpenedBy(const std::function<void()>& p_fAction);
  // Destroys the simulation dialogs still open and lets the toolkit delete them.
  void CloseSimulationDialogs();
  // The graphics folded into a new coarse transition through the Coarse command; the newest
  // coarse transition afterwards (null when there is none).
  KR_DS_Node* Fold(const std::list<KR_Graphic*>& p_lGraphics);
  // Whether the view enables the command.
  bool Enabled(int p_nId);
  // Selects the graphics and runs "Edit selected elements"; the action gets the property dialog
  // in its modal loop, which is cancelled afterwards when the action left it open.
  void EditProperties(const std::list<KR_Graphic*>& p_lGraphics,
                      const std::function<void(KR_DLG_ShapeProperties*)>& p_fAction);
  // The dialog's widget of that class on the attribute of that name.
  template <class T>
  static T* Page(KR_DLG_ShapeProperties* p_pcDialog, const wxString& p_sAttribute) {
    for (KR_WDG_DialogBase* l_pcWidget : p_pcDialog->GetWidgets())
      if (auto* l_pcPage = dynamic_cast<T*>(l_pcWidget))
        if (!l_pcPage->GetAttributes().empty() && l_pcPage->GetAttributes().front()->GetName() == p_sAttribute)
          return l_pcPage;
    return nullptr;
  }

  size_t Count(const wxString& p_sClass);
  size_t EdgeCount();
  size_t History() const;

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_MDI_View* m_pcView = nullptr;
  KR_GUI_Canvas* m_pcCanvas = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
};
