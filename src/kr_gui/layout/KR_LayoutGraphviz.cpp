/*
 * Translates the records into a Graphviz graph, runs the engine that GetSettings names for the
 * algorithm, and turns the coordinates it finds into canvas positions. Nodes are created before
 * edges, because an edge needs both its end nodes, and two maps lead from Graphviz's objects back
 * to the record ids when the result is read. Route reduces an edge's spline to its corners, which
 * become the bends. The coordinates live in the Graphviz graph, so they are read before the
 * layout, the graph and the context are freed, in that order.
 */
#include "kr_gui/layout/KR_LayoutGraphviz.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kr_core/kr_utilities.h"

namespace {

// Graphviz measures nodes and lengths in inches and places in points; our units are points.
constexpr double g_nPointsPerInch = 72.0;

// FromCDouble writes a decimal point whatever the locale, which Graphviz needs to read the number.
// Four decimals are kept: 20 points become 0.2778 and 40 become 0.5556.
wxString Inches(double p_nPoints) {
  return wxString::FromCDouble(p_nPoints / g_nPointsPerInch, 4);
}

void Set(void* p_pcObject, const char* p_sName, const wxString& p_sValue) {
  // agsafeset declares the attribute with an empty default if the graph does not know it yet;
  // plain agset fails for an undeclared one. The converted text lives until the end of the call,
  // and Graphviz keeps its own copy.
  agsafeset(p_pcObject, const_cast<char*>(p_sName), const_cast<char*>(p_sValue.utf8_str().data()),
            const_cast<char*>(""));
}

// The route of an edge as Graphviz gives it: the points of its Bézier pieces. Polyline and
// orthogonal routes repeat their corners and put control points on the straight pieces, so
// repeated and collinear points are dropped; what remains between the ends are the bends.
std::vector<pointf> Route(Agedge_t* p_pcEdge) {
  std::vector<pointf> l_vPoints;
  const splines* l_pcSplines = ED_spl(p_pcEdge);
  if (!l_pcSplines) return l_vPoints;
  for (int l_nB = 0; l_nB < l_pcSplines->size; ++l_nB) {
    const bezier& l_cBez = l_pcSplines->list[l_nB];
    for (int l_nP = 0; l_nP < l_cBez.size; ++l_nP) {
      pointf l_cPoint = l_cBez.list[l_nP];
      // Neighbouring pieces share their joint, so a point within 0.01 of the last one in both
      // directions is skipped.
      if (!l_vPoints.empty() && std::fabs(l_vPoints.back().x - l_cPoint.x) < 0.01 &&
          std::fabs(l_vPoints.back().y - l_cPoint.y) < 0.01)
        continue;
      // The cross product divided by the length is the distance of B from the line between A and
      // the new point; B goes if that is at most half a point. With A (0, 0) and the new point
      // (100, 0), B (50, 0) gives 0 and is dropped, while B (50, 10) gives 1000 against a limit of
      // 50 and stays. The floor of 1.0 keeps the limit from vanishing when A and the new point
      // nearly coincide. The loop repeats because the point before B may now be superfluous too.
      while (l_vPoints.size() >= 2) {
        const pointf& l_cA = l_vPoints[l_vPoints.size() - 2];
        const pointf& l_cB = l_vPoints.back();
        double l_nCross = (l_cB.x - l_cA.x) * (l_cPoint.y - l_cA.y) -
                          (l_cB.y - l_cA.y) * (l_cPoint.x - l_cA.x);
        double l_nLength = std::hypot(l_cPoint.x - l_cA.x, l_cPoint.y - l_cA.y);
        if (std::fabs(l_nCross) > 0.5 * std::max(l_nLength, 1.0)) break;
        l_vPoints.pop_back();
      }
      l_vPoints.push_back(l_cPoint);
    }
  }
  return l_vPoints;
}

}  // namespace

bool KR_LayoutGraphviz::GetSettings(const wxString& p_sAlgorithm, Settings* p_pcSettings) {
  if (!p_pcSettings) return false;
  const wxString l_sTwenty = Inches(20.0);
  // K and len are lengths in inches and go through Inches, while pack and sep are read in points.
  // The fixed seed in "start" makes the same net come out the same way on each run.
  if (p_sAlgorithm == wxT("FMMM")) {
    // Multilevel spring embedder: unit edge length 40, components 40 apart, overlaps
    // removed afterwards, straight edges (parallel arcs would otherwise come back curved).
    *p_pcSettings = {"sfdp",
                     false,
                     {{"K", Inches(40.0)},
                      {"pack", wxT("40")},
                      {"packmode", wxT("graph")},
                      {"overlap", wxT("prism")},
                      {"sep", wxT("+10")},
                      {"splines", wxT("false")},
                      {"start", wxT("random1")}},
                     {{"len", Inches(40.0)}}};
    return true;
  }
  // The spacing of 20 points applies between neighbours in a layer and between layers.
  if (p_sAlgorithm == wxT("Sugiyama")) {
    *p_pcSettings = {"dot",
                     true,
                     {{"nodesep", l_sTwenty}, {"ranksep", l_sTwenty}, {"splines", wxT("polyline")}},
                     {}};
    return true;
  }
  if (p_sAlgorithm == wxT("Planarization")) {
    // Orthogonal edges 20 apart from nodes and each other; the many planarization runs
    // become a long crossing reduction with a final pass over all edges.
    *p_pcSettings = {"dot",
                     true,
                     {{"nodesep", l_sTwenty},
                      {"ranksep", l_sTwenty},
                      {"splines", wxT("ortho")},
                      {"mclimit", wxT("100")},
                      {"remincross", wxT("true")},
                      {"newrank", wxT("true")}},
                     {}};
    return true;
  }
  // For an unknown name the caller's settings are left untouched.
  return false;
}

bool KR_LayoutGraphviz::DoVisualization() {
  Settings l_cSettings;
  if (!GetSettings(m_sAlgorithm, &l_cSettings)) {
    SetLastError(wxT("Unknown layout algorithm: ") + m_sAlgorithm);
    KR_LOGERROR_(GetLastError());
    return false;
  }
  // Without nodes there can be no usable edges either, so Graphviz is not started at all.
  if (m_mNodes.empty()) return true;

  GVC_t* l_pcContext = gvContext();
  // Agdirected is directed but not strict: the layered engine ranks nodes along the edges, and
  // parallel edges and loops stay separate edges.
  Agraph_t* l_pcGraph = agopen(const_cast<char*>("net"), Agdirected, nullptr);
  Set(l_pcGraph, "outputorder", wxT("edgesfirst"));
  for (const auto& [l_sName, l_sValue] : l_cSettings.graph) Set(l_pcGraph, l_sName, l_sValue);

  std::map<Agnode_t*, int64_t> l_mNodeIds;
  std::map<int64_t, Agnode_t*> l_mNodes;
  std::map<Agedge_t*, int64_t> l_mEdgeIds;
  for (const auto& [l_nId, l_cNode] : m_mNodes) {
    // The id is unique among the records, so its text serves as the node's name; the last argument
    // of agnode asks for the node to be created.
    std::string l_sName = std::to_string(l_nId);
    Agnode_t* l_pcNode = agnode(l_pcGraph, const_cast<char*>(l_sName.c_str()), 1);
    // The box stands in for the node's real outline. A fixed size and an empty label keep Graphviz
    // from enlarging it, so the spacing is computed with the record's own width and height.
    Set(l_pcNode, "shape", wxT("box"));
    Set(l_pcNode, "label", wxT(""));
    Set(l_pcNode, "fixedsize", wxT("true"));
    Set(l_pcNode, "width", Inches(std::max(l_cNode.width, 1.0)));
    Set(l_pcNode, "height", Inches(std::max(l_cNode.height, 1.0)));
    l_mNodeIds[l_pcNode] = l_nId;
    l_mNodes[l_nId] = l_pcNode;
  }
  for (const auto& [l_nId, l_cEdge] : m_mEdges) {
    // An edge whose end has no node record is logged and left out; the layout goes on with the
    // rest.
    auto l_itSource = l_mNodes.find(l_cEdge.source);
    auto l_itTarget = l_mNodes.find(l_cEdge.target);
    if (l_itSource == l_mNodes.end() || l_itTarget == l_mNodes.end()) {
      KR_LOGERROR_(wxString::Format(wxT("adding edge between node(%lld) and node(%lld)"),
                                    static_cast<long long>(l_cEdge.source),
                                    static_cast<long long>(l_cEdge.target)));
      continue;
    }
    // Naming edges by id keeps two arcs between the same pair of nodes apart.
    std::string l_sName = std::to_string(l_nId);
    Agedge_t* l_pcEdge =
        agedge(l_pcGraph, l_itSource->second, l_itTarget->second, const_cast<char*>(l_sName.c_str()), 1);
    for (const auto& [l_sName2, l_sValue] : l_cSettings.edge) Set(l_pcEdge, l_sName2, l_sValue);
    l_mEdgeIds[l_pcEdge] = l_nId;
  }

  bool l_bOk = gvLayout(l_pcContext, l_pcGraph, l_cSettings.engine) == 0;
  if (l_bOk) {
    // Graphviz's y grows upwards: turn the drawing over and move it to the margin.
    double l_nMinX = std::numeric_limits<double>::infinity();
    double l_nMaxY = -std::numeric_limits<double>::infinity();
    // The extent is taken from the node boxes, not only their centres, so that the outermost box
    // and not its middle lands on the margin.
    for (const auto& [l_pcNode, l_nId] : l_mNodeIds) {
      const NodeData& l_cNode = m_mNodes[l_nId];
      l_nMinX = std::min(l_nMinX, ND_coord(l_pcNode).x - l_cNode.width / 2);
      l_nMaxY = std::max(l_nMaxY, ND_coord(l_pcNode).y + l_cNode.height / 2);
    }
    // Example: two nodes 40 wide and 20 high at (20, 10) and (20, 90) give a least x of 0 and a
    // greatest y of 100. The upper one goes to (60, 50), its top left corner at (40, 40), and the
    // lower one to (60, 130).
    auto l_fX = [&](double p_nX) { return p_nX - l_nMinX + s_nMargin; };
    auto l_fY = [&](double p_nY) { return l_nMaxY - p_nY + s_nMargin; };
    for (const auto& [l_pcNode, l_nId] : l_mNodeIds) {
      m_mNodes[l_nId].x = l_fX(ND_coord(l_pcNode).x);
      m_mNodes[l_nId].y = l_fY(ND_coord(l_pcNode).y);
    }
    for (const auto& [l_pcEdge, l_nId] : l_mEdgeIds) {
      if (!l_cSettings.bends) break;
      std::vector<pointf> l_vRoute = Route(l_pcEdge);
      EdgeData& l_cEdge = m_mEdges[l_nId];
      // The first and last route points are dropped, since ResetEdges ends the line at the node
      // centres itself. Four points give two bends, two or fewer give none; writing the test as
      // l_n + 1 keeps an empty route from wrapping the unsigned size.
      for (size_t l_n = 1; l_n + 1 < l_vRoute.size(); ++l_n) {
        l_cEdge.bendX.push_back(l_fX(l_vRoute[l_n].x));
        l_cEdge.bendY.push_back(l_fY(l_vRoute[l_n].y));
      }
    }
    gvFreeLayout(l_pcContext, l_pcGraph);
  } else {
    SetLastError(wxT("The layout engine failed for ") + m_sAlgorithm);
    KR_LOGERROR_(GetLastError());
  }
  agclose(l_pcGraph);
  gvFreeContext(l_pcContext);
  return l_bOk;
}
