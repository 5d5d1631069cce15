// The record of one net as the steering server knows it.
#pragma once
#include <map>
#include <vector>

#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/ds/attributes/AttributeTransitionConnection.h>
#include <krsa/ds/attributes/AttributeVectorNumber.h>
#include <krsa/ds/attributes/AttributeVectorString.h>

class wxSocketBase;

namespace krsa {

class ModelView;

// The arc kinds under the names that the model's callers use.
constexpr ConnectionType CONNECTION_STANDARD = STANDARD_CONNECTION;
constexpr ConnectionType CONNECTION_READ = READ_CONNECTION;
constexpr ConnectionType CONNECTION_EQUAL = EQUAL_CONNECTION;
constexpr ConnectionType CONNECTION_INHIBITOR = INHIBITOR_CONNECTION;
constexpr ConnectionType CONNECTION_MODIFIER = MODIFIER_CONNECTION;
constexpr ConnectionType CONNECTION_RESET = RESET_CONNECTION;
constexpr ConnectionType CONNECTION_UNKNOWN = UNMAPPED_CONNECTION;

// Kind of a place; 0 in the type list means that no type was set.
enum PlaceType { PLACE_DISCRETE = 1, PLACE_CONTINUOUS = 2 };
// Kind of a transition; 0 in the type list means that no type was set.
enum TransType {
  TRANS_STOCHASTIC = 1,
  TRANS_CONTINUOUS = 2,
  TRANS_DETERMINISTIC = 3,
  TRANS_SCHEDULED = 4,
  TRANS_IMMEDIATE = 5,
};

// The model record: 22 keys (names, counts, kinds, rate functions, parameters, markings, output
// interval, active view, steered positions, net type and the arcs in TRANSITION_CONNECTION), two
// name-to-position maps and the owned list of views. Positions are 0-based and parallel: a place
// position indexes PLACE_NAMES, PLACE_TYPES and both markings; a transition position the names,
// rate functions, kinds and arc records.
class Model : public SteeringVector {
 public:
  // p_pcSocket may be null; the client binds the model to its socket before a transfer.
  Model(wxSocketBase* p_pcSocket, const wxString& p_sName, const unsigned long long& p_nTransitionCount,
        const unsigned long long& p_nPlaceCount);
  // Destroys every view in the list (and the views that a later receive replaced).
  ~Model() override;

  // The model type (4 bytes), the attribute list and the views; the first failure is returned.
  virtual int SendModel();
  // The attribute list and the views (the caller has read the model type).
  virtual int ReceiveModel();
  // The view count, each view, the active view; then the receiver's 4-byte acknowledgement.
  virtual int SendModelViews();
  // Replaces the view list with the received views and answers the acknowledgement 1. The views
  // it replaces stay alive until the model is destroyed, since a viewer may still show one.
  virtual int ReceiveModelViews();
  virtual void SetModelName(const wxString& p_sName);
  virtual wxString GetModelName();
  virtual unsigned long long GetPlaceCount();
  virtual unsigned long long GetTransitionCount();
  // The arc records held by TRANSITION_CONNECTION themselves.
  virtual std::vector<Transitions>* GetTransitions();
  // Replaces the arc records; TRANSITION_COUNT stays.
  virtual void SetTransitions(std::vector<Transitions> p_acTransitions);

  unsigned int GetModelType() { return GetAttributeValueUInt(wxT("MODEL_TYPE")); }
  unsigned int GetActiveView() { return GetAttributeValueUInt(wxT("CURRENT_ACTIVE_VIEW")); }
  void SetActiveView(const unsigned int& p_nView) { SetAttributeValue(wxT("CURRENT_ACTIVE_VIEW"), p_nView); }
  void SetNetType(const unsigned int& p_nType) { SetAttributeValue(wxT("NET_TYPE"), p_nType); }
  unsigned int GetNetType() { return GetAttributeValueUInt(wxT("NET_TYPE")); }
  void SetOutputStartPoint(const double& p_d) { SetAttributeValue(wxT("START_OUTPUT_POINT"), p_d); }
  void SetOutputEndPoint(const double& p_d) { SetAttributeValue(wxT("END_OUTPUT_POINT"), p_d); }
  void SetOutputSamplingSize(const double& p_d) { SetAttributeValue(wxT("SAMPLE_POINT_SIZE"), p_d); }
  double GetOutputStartPoint() { return GetAttributeValueDouble(wxT("START_OUTPUT_POINT")); }
  double GetOutputEndPoint() { return GetAttributeValueDouble(wxT("END_OUTPUT_POINT")); }
  double GetOutputSamplingSize() { return GetAttributeValueDouble(wxT("SAMPLE_POINT_SIZE")); }
  void SetParameterNames(std::vector<wxString> p_as) { SetAttributeValue(wxT("PARAMETER_NAMES"), p_as); }
  void SetTransitionFunctions(std::vector<wxString> p_as) {
    SetAttributeValue(wxT("TRANSITION_FUNCTIONS"), p_as);
  }
  std::vector<wxString>* GetParameterNames() { return GetAttributeValueVectorString(wxT("PARAMETER_NAMES")); }
  std::vector<wxString>* GetPlaceNames() { return GetAttributeValueVectorString(wxT("PLACE_NAMES")); }
  std::vector<wxString>* GetTransitionNames() {
    return GetAttributeValueVectorString(wxT("TRANSITION_NAMES"));
  }
  std::vector<double>& GetCurrentParameterValues() { return DoubleList(wxT("CURRENT_PARAM_VALUES")); }

  // Set the names and enter them into the name map (a repeated name keeps its first position).
  void SetPlaceNames(std::vector<wxString> p_asNames);
  void SetTransitionNames(std::vector<wxString> p_asNames);

  void SetPlaceTypes(std::vector<PlaceType> p_aTypes);
  std::vector<int>& GetPlaceType();
  void SetTransitionTypes(std::vector<TransType> p_aTypes);
  // A position at or past the end of the list changes nothing.
  void SetTransitionType(const unsigned long long& p_nPosition, const TransType& p_eType);
  std::vector<int>& GetTransitionTypes();
  // Sets the initial and the current marking.
  void SetInitialMarking(std::vector<double> p_adMarking);
  std::vector<double>& GetInitialMarking();
  void SetCurrentMarking(std::vector<double> p_adMarking);
  std::vector<double>& GetCurrentMarking();
  // Sets the initial and the current parameter values.
  void SetInitialParameterValues(std::vector<double> p_adValues);
  void SetCurrentParameterValues(std::vector<double> p_adValues);
  // Change one current value; a position at or past the end is logged as an error.
  void SetParameterValue(const unsigned long long& p_nPosition, const double& p_dValue);
  void SetMarkingValue(const unsigned long long& p_nPosition, const double& p_dValue);
  // The current values become a copy of the initial ones.
  void ResetCurrentMarking();
  void ResetParameterValues();

  void MapPlaceName2Positions(std::vector<wxString> p_asNames);
  void MapTransitionNames2Positions(std::vector<wxString> p_asNames);
  void MapNames2Positions(std::vector<wxString> p_asPlaceNames, std::vector<wxString> p_asTransitionNames);
  // Copies of the pre- or post-place positions of a transition; empty for a position out of range.
  std::vector<unsigned long> GetTransitionPrePlaces(unsigned long long p_nTransition);
  std::vector<unsigned long> GetTransitionPostPlaces(unsigned long long p_nTransition);
  // Add an arc; positions out of range are ignored. Every post arc is a standard arc.
  void SetTransitionPreConnection(const unsigned long long& p_nTransition, const unsigned long long& p_nPlace,
                                  const ConnectionType& p_eType, const double& p_dWeight);
  // The named forms refuse (with an error in the log) names that are not in the name maps.
  void SetTransitionPreConnection(const wxString& p_sTransition, const wxString& p_sPlace,
                                  const ConnectionType& p_eType, const double& p_dWeight);
  void SetTransitionPostConnection(const unsigned long long& p_nTransition, const unsigned long long& p_nPlace,
                                   const double& p_dWeight);
  void SetTransitionPostConnection(const wxString& p_sTransition, const wxString& p_sPlace,
                                   const double& p_dWeight);

  // Binds the model (not its views, which are bound for each transfer) to p_pcSocket, not owned.
  void SetClientSocket(wxSocketBase* p_pcSocket) { m_pcClientSocket = p_pcSocket; }

  // The owned list itself: a view appended there belongs to the model, a view taken out does not.
  std::vector<ModelView*>* GetModelViews() { return m_pcModelViews; }
  // ReceiveModelViews without its acknowledgement, for a receiver that takes the views in
  // elsewhere first and then answers itself.
  int ReceiveViewList();

 protected:
  // The stored list under p_sKey; an empty scratch list when the key has lost its attribute.
  std::vector<double>& DoubleList(const wxString& p_sKey);
  std::vector<int>& IntList(const wxString& p_sKey);

 private:
  // The arc record of a transition when both positions are in range, else null.
  Transitions* ArcRecord(unsigned long long p_nTransition, unsigned long long p_nPlace);
  // Looks both names up; false (and an error in the log) when one is unknown.
  bool FindArcPositions(const wxString& p_sTransition, const wxString& p_sPlace, unsigned long long& p_nTransition,
                        unsigned long long& p_nPlace);
  void SetCurrentValue(const wxString& p_sKey, unsigned long long p_nPosition, double p_dValue);
  void ResetValues(const wxString& p_sInitialKey, const wxString& p_sCurrentKey);

  std::map<wxString, unsigned long long> m_mPlaceName2Position;
  std::map<wxString, unsigned long long> m_mTransitionName2Position;
  std::vector<ModelView*>* m_pcModelViews;
  std::vector<Transitions>* m_pcTransitionPtr;
  // Views replaced by ReceiveModelViews, kept alive until the model goes.
  std::vector<ModelView*> m_apcReplacedViews;
};

}  // namespace krsa
