// The interaction command that builds the target net: for each processed node it finds an
// equal target node or creates one (its values from the "#IA#VALUE#" markers) at the next
// position, and joins it by a new edge to the remembered edge source. The edge source and the
// position live on the active command; executed copies read them and write them back. The
// edge source is not owned and is looked up again before each use: a node deleted since is
// forgotten.
#pragma once
#include <wx/colour.h>

#include "kr_gui/commands/KR_CMD_GraphicRef.h"
#include "kr_gui/interaction/KR_IA_Command.h"

class KR_CMD_ColorizeGraphic;
class KR_DS_Edgeclass;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_Graphic;
class KR_MDI_Doc;
class wxSpinCtrl;

class KR_IA_Command_Insert : public KR_IA_Command {
 public:
  KR_IA_Command_Insert();
  KR_IA_Command_Insert(const wxString& p_sName, int p_nPosX, int p_nPosY, int p_nOffsetX,
                       int p_nOffsetY, bool p_bConfigurable, bool p_bCanUndo);
  ~KR_IA_Command_Insert() override;

  KR_IA_Command* Copy(bool p_bBind) override;
  using KR_IA_Command::Do;
  // False, nothing touched, without elements or without a canvas of the target net.
  bool Do(KR_IA_DataList* p_plElements) override;
  // Takes the edge source's colour marking back; inserted nodes and edges stay.
  bool Undo() override;
  void AddToConfigDialog(wxWindow* p_pcDialog, wxSizer* p_pcSizer) override;
  void OnConfigDialogOk() override;
  // The edge-source chooser.
  void OnSetCurrentNode(wxCommandEvent& p_cEvent);

  // A position below 0 becomes 50; an offset outside -500..500 becomes 50.
  void SetPosition(int p_nX, int p_nY);
  void SetOffset(int p_nX, int p_nY);
  int GetPosX() const { return m_nPosX; }
  int GetPosY() const { return m_nPosY; }
  int GetOffsetX() const { return m_nOffsetX; }
  int GetOffsetY() const { return m_nOffsetY; }
  // With p_bMark and a marker colour the graphic is coloured (the previous marking undone).
  void SetEdgeSource(KR_Graphic* p_pcGraphic, bool p_bMark);
  // The edge source of the active command of the same name and nets; null when it is gone.
  KR_Graphic* GetEdgeSource();
  void SetMarkerColour(const wxColour& p_cColour) { m_cMarkerColour = p_cColour; }
  const wxColour& GetMarkerColour() const { return m_cMarkerColour; }
  void SetLabelAttribute(const wxString& p_sName) { m_sLabelAttribute = p_sName; }
  const wxString& GetLabelAttribute() const { return m_sLabelAttribute; }

  // The first node of the class whose attributes equal (by value and type) every attribute of
  // the list; a value marker stands for the attribute it names.
  static KR_DS_Node* FindNode(KR_DS_Nodeclass* p_pcClass, const std::list<KR_DS_Attribute*>* p_plAttrs);
  // Whether an edge of the class runs from source to target.
  static bool FindEdge(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSource, KR_Data* p_pcTarget);

 private:
  // The active command this one was made from (or is); null when none.
  KR_IA_Command_Insert* FindTwin();
  // This object's own edge source, when it still is a node graphic of the target net.
  KR_Graphic* OwnEdgeSource();
  // Creates the edge from the edge source to the node and draws it.
  void Connect(KR_Graphic* p_pcSource, KR_DS_Node* p_pcNode, KR_Graphic* p_pcNodeGraphic,
               KR_Data* p_pcEdgeElement, int p_nEdgesBetween, unsigned p_nNet, class KR_GUI_Canvas* p_pcCanvas);

  KR_MDI_Doc* m_pcDoc = nullptr;
  wxSpinCtrl* m_pcSpins[4] = {nullptr, nullptr, nullptr, nullptr};
  wxString m_sLabelAttribute;
  int m_nPosX = 50;
  int m_nPosY = 50;
  int m_nOffsetX = 50;
  int m_nOffsetY = 50;
  KR_Graphic* m_pcEdgeSource = nullptr;
  KR_CMD_GraphicRef m_cEdgeSourceRef{static_cast<KR_Graphic*>(nullptr)};
  wxColour m_cMarkerColour;
  KR_CMD_ColorizeGraphic* m_pcMarking = nullptr;

  wxDECLARE_EVENT_TABLE();
};
