// Turns a stochastic, continuous or hybrid net, coloured or not, into the model record that the
// steering window uploads: names, kinds, markings, rate texts, constants as parameters and arcs
// in parallel lists, the plot views and the output interval. A coloured net is built from an
// unfolding that has run. A build that cannot keep its lists parallel, or whose interval makes
// no sense, gives no model and says why.
#pragma once
#include <wx/string.h>

#include <map>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_ColListAttribute;
struct KR_DS_UnfoldedNet;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Metadata;

namespace krsa {
class Model;
class ModelView;
}  // namespace krsa

class KR_GUI_SteeringModelBuilder : public KR_Error {
 public:
  explicit KR_GUI_SteeringModelBuilder(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  // 1 stochastic, 2 continuous, 3 hybrid (coloured or not), 0 for any other class.
  static unsigned GetNetType(const wxString& p_sNetclass);
  static bool IsColoured(const wxString& p_sNetclass);
  // Whether a net of the class can be sent as a new model.
  static bool CanSend(const wxString& p_sNetclass) { return GetNetType(p_sNetclass) != 0; }
  // The connection type of an arc class name; CONNECTION_UNKNOWN (logged) for any other.
  static int GetConnectionType(const wxString& p_sArcClass);

  // The whole model of an uncoloured net: lists, net type, views and interval. Null, with the
  // reason in GetProblem(), when the net cannot give a sound model.
  krsa::Model* BuildPlain(const wxString& p_sName);
  // The whole model of a coloured net from the unfolded net of a run.
  krsa::Model* BuildColoured(const wxString& p_sName, const KR_DS_UnfoldedNet& p_rcNet);

  // The plot views into the model; false when a plot cannot be read (the reason in GetProblem()).
  bool LoadModelViews(krsa::Model* p_pcModel);
  // The output interval of "Simulation Properties"; false for a missing value or an output step
  // that is not above 0 (the reason in GetProblem()).
  bool LoadSimulationProperties(krsa::Model* p_pcModel);

  const wxString& GetProblem() const { return m_sProblem; }
  // Constant name to value, as the last build read them.
  const std::map<wxString, double>& GetConstants() const { return m_mConstants; }

 private:
  krsa::Model* Finish(krsa::Model* p_pcModel);
  bool Fail(const wxString& p_sProblem);
  unsigned long long LoadNodeNames(const wxString& p_sClass, std::vector<wxString>& p_asNames);
  bool LoadInitialMarking(const wxString& p_sClass, std::vector<double>& p_adMarking);
  bool LoadTransitionFunctions(const wxString& p_sClass, unsigned p_nClassIndex, std::vector<wxString>& p_asFunctions);
  void LoadConstants(std::vector<wxString>& p_asNames, std::vector<double>& p_adValues);
  bool LoadParameters(std::vector<wxString>& p_asNames, std::vector<double>& p_adValues);
  bool LoadConnection(const wxString& p_sClass, unsigned p_nClassIndex, krsa::Model* p_pcModel);
  double GetEdgeWeight(KR_DS_Edge* p_pcEdge);
  krsa::ModelView* LoadView(KR_DS_Metadata* p_pcPlot);
  bool LoadCurveInfo(unsigned p_nRow, krsa::ModelView* p_pcView, KR_DS_Metadata* p_pcPlot,
                     KR_DS_ColListAttribute* p_pcCurves);
  void LoadViewAttributes(krsa::ModelView* p_pcView, KR_DS_Metadata* p_pcPlot);
  static wxString GetViewAttributeValue(KR_DS_Metadata* p_pcPlot, const wxString& p_sName);

  KR_DS_Graph* m_pcGraph;
  std::map<wxString, double> m_mConstants;
  wxString m_sProblem;
};
