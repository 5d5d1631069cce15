// An automatic layout as one undoable step: the first Do runs the layout, Undo puts every
// node, edge course and label of the graph back where it was, and a later Do puts back the
// layout's result; each of them marks the document modified. Graphics freed outside the
// command history are left alone. Owns nothing of the net.
#pragma once
#include <wx/cmdproc.h>

#include <functional>
#include <utility>
#include <vector>

#include "kr_gui/commands/KR_CMD_GraphicRef.h"

class KR_MDI_Doc;

class KR_CMD_Layout : public wxCommand {
 public:
  // p_fLayout lays out the document's graph; false when it failed (nothing is kept).
  KR_CMD_Layout(KR_MDI_Doc* p_pcDoc, std::function<bool()> p_fLayout);

  bool Do() override;
  bool Undo() override;

 private:
  struct Place {
    KR_CMD_GraphicRef graphic;
    double x, y, offsetX, offsetY;
    std::vector<std::pair<double, double>> points;  // an edge's course
  };
  std::vector<Place> TakePlaces() const;
  void PutPlaces(const std::vector<Place>& p_vPlaces);

  KR_MDI_Doc* m_pcDoc;
  std::function<bool()> m_fLayout;
  bool m_bDone = false;
  std::vector<Place> m_vBefore;
  std::vector<Place> m_vAfter;
};
