// Shows a node set or node vector on the net: the set's nodes are filled with a colour (or a
// gradient by value), the edges touching them and the nodes at their other ends, and the coarse
// nodes around coloured nodes, get the colour as outline. Every graphic's brush and pen are
// saved before its first change, so all changes can be undone at once or kept.
#pragma once
#include <wx/colour.h>

class wxBrush;
class wxPen;

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <utility>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_NodeVector;
class KR_Graphic;

class KR_NodeColourizer : public KR_Error {
 public:
  // Told after a colouring or a restore that changed the net (the document redraws and counts
  // as modified).
  typedef std::function<void()> ChangeHook;

  // The graph is not owned.
  explicit KR_NodeColourizer(KR_DS_Graph* p_pcGraph);
  ~KR_NodeColourizer();

  void ColourNodeSet(std::list<KR_DS_Node*>* p_nodesToColour, wxColour p_cColour);
  // Colours the nodes whose value is above 0, with their gradient colour when asked.
  void ColourNodeVector(KR_DS_NodeVector* p_pcNodeVector, wxColour p_cColour, bool p_bGradient);
  void ColourNodeVector(KR_DS_NodeVector* p_pcNodeVector);
  // Pale for low values, dark for high ones, in the base colour's strongest channel; the
  // stock red for a value outside the bounds.
  static wxColour GetGradientColour(int64_t p_nMinimum, int64_t p_nMaximum, int64_t p_nValue,
                                    wxColour p_cBase);
  // Fill (brush) or outline (pen); with coarse tracking the coarse nodes above are collected.
  bool ColourGraphic(KR_Graphic* p_pcGraphic, wxColour p_cColour, bool p_bBrush, bool p_bTrackCoarse);
  bool ColourGraphic(KR_Graphic* p_pcGraphic, wxColour p_cColour, bool p_bTrackCoarse) {
    return ColourGraphic(p_pcGraphic, p_cColour, true, p_bTrackCoarse);
  }
  // Saves and colours every graphic of the element; false without graphics.
  bool ColourGraphics(KR_Data* p_pcNode, wxColour p_cColour, bool p_bBrush, bool p_bTrackCoarse);
  bool ColourNeighbourNodesAndEdges(KR_DS_Node* p_pcNode, wxColour p_cColour);
  bool ColourCoarseNodes(wxColour p_cColour);
  // Keeps the graphic's colours and styles as they were before its first change.
  bool SaveColour(KR_Graphic* p_pcGraphic);
  bool SelectGraphic(KR_Graphic* p_pcGraphic);
  // Undoes every change since the last restore or discard.
  void RestoreColours();
  // Gives the element's graphics back what they had before their first change and forgets
  // them; every other saved graphic stays. False when none of its graphics was saved.
  bool RestoreGraphics(KR_Data* p_pcElement);
  // Forgets the saved colours, so that the present colouring stays.
  void DiscardOldColours();

  void SetSelect(bool p_bSelect) { m_bSelect = p_bSelect; }
  bool GetSelect() const { return m_bSelect; }
  void SetChangeHook(ChangeHook p_fnHook) { m_fnChanged = std::move(p_fnHook); }
  bool HasSavedColours() const { return !m_mSaved.empty(); }

 private:
  void Changed();

  // What a graphic had before its first change: its own brush and pen (null: the class's)
  // and their set flags, so that a restore leaves it exactly as it was, file output included.
  struct Saved {
    const wxBrush* m_pcBrush;
    const wxPen* m_pcPen;
    bool m_bBrushSet;
    bool m_bPenSet;
  };
  static void Restore(KR_Graphic* p_pcGraphic, const Saved& p_rSaved);

  std::map<KR_Graphic*, Saved> m_mSaved;
  KR_DS_Graph* m_pcGraph;
  std::list<KR_Data*>* m_pclCoarseNodes;
  bool m_bSelect = false;
  ChangeHook m_fnChanged;
};
