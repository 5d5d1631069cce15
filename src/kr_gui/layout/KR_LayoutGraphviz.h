// The layout engine on Graphviz: "FMMM" runs the multilevel force-directed engine with
// straight edges, "Sugiyama" the layered engine with polyline edges, "Planarization" the
// layered engine with orthogonal edges and a longer crossing reduction.
#pragma once
#include "kr_gui/layout/KR_Layout.h"

class KR_LayoutGraphviz : public KR_Layout {
 public:
  // Positions in the records are centres with the drawing's top left corner at (p_nMargin,
  // p_nMargin); y grows downwards as on the canvas. False, with the error text set, for an
  // unknown algorithm or when Graphviz fails; a net without edges succeeds with no records.
  bool DoVisualization() override;

  // The Graphviz engine and graph settings for an algorithm name; false for an unknown one.
  struct Settings {
    const char* engine;
    // False: the engine's routes are ignored and every edge is straight.
    bool bends;
    std::vector<std::pair<const char*, wxString>> graph;
    std::vector<std::pair<const char*, wxString>> edge;
  };
  static bool GetSettings(const wxString& p_sAlgorithm, Settings* p_pcSettings);

  static constexpr double s_nMargin = 40.0;
};
