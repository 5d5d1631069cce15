/*
 * Holds a net as a set of named attributes (counts, names, types, markings, parameters, arcs) plus
 * a list of views, and transfers both over a socket. Most accessors find their attribute by key
 * and check its class, so a missing or differently typed attribute leads to an ignored write or an
 * empty list. Arcs are reached through a pointer to the vector inside the TRANSITION_CONNECTION
 * attribute, which the constructor sets up. Names must be mapped to positions before arcs can be
 * added by name. Sending and receiving follow one fixed order of messages, so the two sides must
 * be changed together.
 */
#include <krsa/ds/Model.h>

#include <krsa/ds/attributes/AttributeScalar.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <krsa/utilities>

namespace krsa {

namespace {

// Combines lookup and class check: the result is null when the attribute is null or is not a T, so
// callers need just one test.
template <class T>
T* Typed(SteeringVector* p_pcRecord, const wxString& p_sKey) {
  return dynamic_cast<T*>(p_pcRecord->GetAttribute(p_sKey));
}

// Stand-in for a list whose key is missing; it is emptied before every use.
template <typename T>
std::vector<T>& Scratch() {
  // There is one such vector per element type and thread. Two references obtained from it for the
  // same type are therefore the same vector, and what is written to it never reaches the model.
  static thread_local std::vector<T> l_a;
  l_a.clear();
  return l_a;
}

}  // namespace

Model::Model(wxSocketBase* p_pcSocket, const wxString& p_sName, const unsigned long long& p_nTransitionCount,
             const unsigned long long& p_nPlaceCount)
    : SteeringVector(p_pcSocket) {
  const unsigned int l_nTransitions = static_cast<unsigned int>(p_nTransitionCount);
  const unsigned int l_nPlaces = static_cast<unsigned int>(p_nPlaceCount);
  // Creates a list that already has its full length, so single positions can be written without
  // the whole list being set first.
  auto l_Doubles = [](const wxChar* p_sKey, unsigned int p_nCount) {
    AttributeVectorDouble* l_pc = new AttributeVectorDouble(p_sKey);
    l_pc->assign(p_nCount, 0.0);
    return l_pc;
  };
  auto l_Ints = [](const wxChar* p_sKey, unsigned int p_nCount) {
    AttributeVectorInt* l_pc = new AttributeVectorInt(p_sKey);
    l_pc->assign(p_nCount, 0);
    return l_pc;
  };
  AddAttribute(wxT("MODEL_TYPE"), new AttributeUint(wxT("MODEL_TYPE"), 0));
  AddAttribute(wxT("MODEL_NAME"), new Attribute(wxT("MODEL_NAME"), p_sName));
  AddAttribute(wxT("TRANSITION_COUNT"), new AttributeUlong(wxT("TRANSITION_COUNT"), p_nTransitionCount));
  AddAttribute(wxT("PLACE_COUNT"), new AttributeUlong(wxT("PLACE_COUNT"), p_nPlaceCount));
  AddAttribute(wxT("PLACE_NAMES"), new AttributeVectorString(wxT("PLACE_NAMES")));
  AddAttribute(wxT("TRANSITION_NAMES"), new AttributeVectorString(wxT("TRANSITION_NAMES")));
  AttributeVectorString* l_pcFunctions = new AttributeVectorString(wxT("TRANSITION_FUNCTIONS"));
  AddAttribute(wxT("TRANSITION_FUNCTIONS"), l_pcFunctions);
  // Each transition starts with the function text "0", which keeps this list as long as the number
  // of transitions. The name lists, by contrast, start empty.
  l_pcFunctions->assign(l_nTransitions, wxT("0"));
  AddAttribute(wxT("PARAMETER_NAMES"), new AttributeVectorString(wxT("PARAMETER_NAMES")));
  AddAttribute(wxT("START_OUTPUT_POINT"), new AttributeDouble(wxT("START_OUTPUT_POINT"), 0.0));
  AddAttribute(wxT("END_OUTPUT_POINT"), new AttributeDouble(wxT("END_OUTPUT_POINT"), 100.0));
  AddAttribute(wxT("SAMPLE_POINT_SIZE"), new AttributeDouble(wxT("SAMPLE_POINT_SIZE"), 1.0));
  AddAttribute(wxT("CURRENT_ACTIVE_VIEW"), new AttributeUint(wxT("CURRENT_ACTIVE_VIEW"), 0));
  // Parameters have no count in the constructor, so both value lists start empty.
  // SetParameterValue refuses every position until SetInitialParameterValues or
  // SetCurrentParameterValues has supplied a list.
  AddAttribute(wxT("INITIAL_PARAM_VALUES"), new AttributeVectorDouble(wxT("INITIAL_PARAM_VALUES")));
  AddAttribute(wxT("CURRENT_PARAM_VALUES"), new AttributeVectorDouble(wxT("CURRENT_PARAM_VALUES")));
  AddAttribute(wxT("INITIAL_MARKING"), l_Doubles(wxT("INITIAL_MARKING"), l_nPlaces));
  AddAttribute(wxT("CURRENT_MARKING"), l_Doubles(wxT("CURRENT_MARKING"), l_nPlaces));
  AddAttribute(wxT("TRANSITION_TYPES"), l_Ints(wxT("TRANSITION_TYPES"), l_nTransitions));
  AddAttribute(wxT("PLACE_TYPES"), l_Ints(wxT("PLACE_TYPES"), l_nPlaces));
  AddAttribute(wxT("STEERED_PARAM"), new AttributeVectorULong(wxT("STEERED_PARAM")));
  AddAttribute(wxT("STEERED_PLACES"), new AttributeVectorULong(wxT("STEERED_PLACES")));
  AddAttribute(wxT("NET_TYPE"), new AttributeUint(wxT("NET_TYPE"), 0));
  AttributeTransitionConnection* l_pcArcs =
      new AttributeTransitionConnection(wxT("TRANSITION_CONNECTION"), l_nTransitions);
  AddAttribute(wxT("TRANSITION_CONNECTION"), l_pcArcs);
  // This points at the vector object inside the attribute, not at its elements. SetValue and
  // UnPack change that same vector in place, so the pointer survives them; it would dangle if the
  // attribute itself were deleted or replaced.
  m_pcTransitionPtr = &l_pcArcs->GetValue();
  m_pcModelViews = new std::vector<ModelView*>();
}

// The model owns its current views and those set aside by ReceiveViewList. A view must never be in
// both lists, or it would be deleted twice.
Model::~Model() {
  for (ModelView* l_pcView : *m_pcModelViews) delete l_pcView;
  delete m_pcModelViews;
  for (ModelView* l_pcView : m_apcReplacedViews) delete l_pcView;
}

// The type goes out first, and ReceiveModel does not read it. The receiving side must therefore
// take this number off the socket before it calls ReceiveModel, or all later values would be read
// out of step.
int Model::SendModel() {
  const unsigned int l_nType = GetModelType();
  int l_nResult = SendValue(&l_nType, sizeof l_nType);
  if (l_nResult != SUCCESS) return l_nResult;
  l_nResult = SendAttributes();
  if (l_nResult != SUCCESS) return l_nResult;
  return SendModelViews();
}

int Model::ReceiveModel() {
  int l_nResult = ReceiveAttributes();
  if (l_nResult != SUCCESS) return l_nResult;
  return ReceiveModelViews();
}

// Sends the number of views, the views themselves and the index of the active one, the order in
// which ReceiveViewList reads them. It then blocks on the answer of ReceiveModelViews.
int Model::SendModelViews() {
  const unsigned int l_nCount = static_cast<unsigned int>(m_pcModelViews->size());
  int l_nResult = SendValue(&l_nCount, sizeof l_nCount);
  if (l_nResult != SUCCESS) return l_nResult;
  for (ModelView* l_pcView : *m_pcModelViews) {
    l_nResult = l_pcView->SendView(m_pcClientSocket);
    if (l_nResult != SUCCESS) return l_nResult;
  }
  const unsigned int l_nActive = GetActiveView();
  l_nResult = SendValue(&l_nActive, sizeof l_nActive);
  if (l_nResult != SUCCESS) return l_nResult;
  unsigned int l_nAnswer = 0;
  // Just the arrival of the answer counts; its value is not looked at.
  return ReceiveValue(&l_nAnswer, sizeof l_nAnswer);
}

// The acknowledgement goes out only after the whole list and the active index have arrived. After
// a failure nothing is sent, so the waiting SendModelViews gets no answer from here.
int Model::ReceiveModelViews() {
  int l_nResult = ReceiveViewList();
  if (l_nResult != SUCCESS) return l_nResult;
  const unsigned int l_nAcknowledgement = 1;
  return SendValue(&l_nAcknowledgement, sizeof l_nAcknowledgement);
}

int Model::ReceiveViewList() {
  unsigned int l_nCount = 0;
  int l_nResult = ReceiveValue(&l_nCount, sizeof l_nCount);
  if (l_nResult != SUCCESS) return l_nResult;
  // Old views are set aside and not deleted, so pointers to them stay valid until the model is
  // destroyed. This happens after the count has arrived: if that first read fails, the current
  // list is untouched. Example: with 2 old views and an announced count of 3, a failure in the
  // second transfer leaves 1 view in the list and the 2 old ones set aside.
  m_apcReplacedViews.insert(m_apcReplacedViews.end(), m_pcModelViews->begin(), m_pcModelViews->end());
  m_pcModelViews->clear();
  // The list grows one received view at a time; a view whose transfer fails is not kept.
  for (unsigned int i = 0; i < l_nCount; ++i) {
    ModelView* l_pcView = new ModelView(wxEmptyString, nullptr);
    l_nResult = l_pcView->ReceiveView(m_pcClientSocket);
    if (l_nResult != SUCCESS) {
      delete l_pcView;
      return l_nResult;
    }
    m_pcModelViews->push_back(l_pcView);
  }
  // The active index is stored only after it has been received, so any earlier failure leaves the
  // previous index in force.
  unsigned int l_nActive = GetActiveView();
  l_nResult = ReceiveValue(&l_nActive, sizeof l_nActive);
  if (l_nResult != SUCCESS) return l_nResult;
  SetActiveView(l_nActive);
  return SUCCESS;
}

void Model::SetModelName(const wxString& p_sName) { SetAttributeValue(wxT("MODEL_NAME"), p_sName); }

wxString Model::GetModelName() { return GetAttributeValueString(wxT("MODEL_NAME")); }

unsigned long long Model::GetPlaceCount() { return GetAttributeValueULong(wxT("PLACE_COUNT")); }

unsigned long long Model::GetTransitionCount() { return GetAttributeValueULong(wxT("TRANSITION_COUNT")); }

// Gives access to the live arc records, so changes made through the pointer change the attribute.
std::vector<Transitions>* Model::GetTransitions() { return m_pcTransitionPtr; }

// The records are assigned into the existing vector, so m_pcTransitionPtr sees the new ones at
// once. TRANSITION_COUNT is not adjusted to the new length.
void Model::SetTransitions(std::vector<Transitions> p_acTransitions) {
  if (AttributeTransitionConnection* l_pcArcs =
          Typed<AttributeTransitionConnection>(this, wxT("TRANSITION_CONNECTION")))
    l_pcArcs->SetValue(p_acTransitions);
}

// The reference is to the attribute's own list, so writing to it changes the model. With a missing
// key it is the shared scratch vector, which is empty and is emptied again by the next such call.
std::vector<double>& Model::DoubleList(const wxString& p_sKey) {
  AttributeVectorDouble* l_pcList = Typed<AttributeVectorDouble>(this, p_sKey);
  return l_pcList == nullptr ? Scratch<double>() : l_pcList->GetValue();
}

std::vector<int>& Model::IntList(const wxString& p_sKey) {
  AttributeVectorInt* l_pcList = Typed<AttributeVectorInt>(this, p_sKey);
  return l_pcList == nullptr ? Scratch<int>() : l_pcList->GetValue();
}

// Stores the names and also enters them in the lookup map, which FindArcPositions needs to resolve
// arcs given by name.
void Model::SetPlaceNames(std::vector<wxString> p_asNames) {
  SetAttributeValue(wxT("PLACE_NAMES"), p_asNames);
  MapPlaceName2Positions(p_asNames);
}

void Model::SetTransitionNames(std::vector<wxString> p_asNames) {
  SetAttributeValue(wxT("TRANSITION_NAMES"), p_asNames);
  MapTransitionNames2Positions(p_asNames);
}

void Model::SetPlaceTypes(std::vector<PlaceType> p_aTypes) {
  // The attribute holds plain integers, so the enum values are converted one by one while the
  // temporary vector is built.
  if (AttributeVectorInt* l_pcList = Typed<AttributeVectorInt>(this, wxT("PLACE_TYPES")))
    l_pcList->SetValue(std::vector<int>(p_aTypes.begin(), p_aTypes.end()));
}

std::vector<int>& Model::GetPlaceType() { return IntList(wxT("PLACE_TYPES")); }

void Model::SetTransitionTypes(std::vector<TransType> p_aTypes) {
  if (AttributeVectorInt* l_pcList = Typed<AttributeVectorInt>(this, wxT("TRANSITION_TYPES")))
    l_pcList->SetValue(std::vector<int>(p_aTypes.begin(), p_aTypes.end()));
}

void Model::SetTransitionType(const unsigned long long& p_nPosition, const TransType& p_eType) {
  std::vector<int>& l_anTypes = GetTransitionTypes();
  // This test also covers a missing list: the scratch vector then has size 0 and no position
  // passes.
  if (p_nPosition < l_anTypes.size()) l_anTypes[p_nPosition] = p_eType;
}

std::vector<int>& Model::GetTransitionTypes() { return IntList(wxT("TRANSITION_TYPES")); }

void Model::SetInitialMarking(std::vector<double> p_adMarking) {
  if (AttributeVectorDouble* l_pcList = Typed<AttributeVectorDouble>(this, wxT("INITIAL_MARKING")))
    l_pcList->SetValue(p_adMarking);
  // Setting the initial marking overwrites the current one too. A differing current marking must
  // therefore be set after this call, not before it.
  SetCurrentMarking(p_adMarking);
}

std::vector<double>& Model::GetInitialMarking() { return DoubleList(wxT("INITIAL_MARKING")); }

void Model::SetCurrentMarking(std::vector<double> p_adMarking) {
  if (AttributeVectorDouble* l_pcList = Typed<AttributeVectorDouble>(this, wxT("CURRENT_MARKING")))
    l_pcList->SetValue(p_adMarking);
}

std::vector<double>& Model::GetCurrentMarking() { return DoubleList(wxT("CURRENT_MARKING")); }

void Model::SetInitialParameterValues(std::vector<double> p_adValues) {
  if (AttributeVectorDouble* l_pcList = Typed<AttributeVectorDouble>(this, wxT("INITIAL_PARAM_VALUES")))
    l_pcList->SetValue(p_adValues);
  // As with the markings, the current values follow the initial ones, so set deviating current
  // values afterwards.
  SetCurrentParameterValues(p_adValues);
}

void Model::SetCurrentParameterValues(std::vector<double> p_adValues) {
  if (AttributeVectorDouble* l_pcList = Typed<AttributeVectorDouble>(this, wxT("CURRENT_PARAM_VALUES")))
    l_pcList->SetValue(p_adValues);
}

// Shared by parameters and markings. A position must already exist in the list: with 4 values,
// position 3 is written, while position 4 is logged and dropped.
void Model::SetCurrentValue(const wxString& p_sKey, unsigned long long p_nPosition, double p_dValue) {
  AttributeVectorDouble* l_pcList = Typed<AttributeVectorDouble>(this, p_sKey);
  if (l_pcList == nullptr || p_nPosition >= l_pcList->GetValue().size()) {
    LOG(1, wxT("Unexpected error while changing the parameter values"));
    return;
  }
  l_pcList->GetValue()[p_nPosition] = p_dValue;
}

void Model::SetParameterValue(const unsigned long long& p_nPosition, const double& p_dValue) {
  SetCurrentValue(wxT("CURRENT_PARAM_VALUES"), p_nPosition, p_dValue);
}

void Model::SetMarkingValue(const unsigned long long& p_nPosition, const double& p_dValue) {
  SetCurrentValue(wxT("CURRENT_MARKING"), p_nPosition, p_dValue);
}

// Hands over the complete initial list, so the current list is replaced as a whole and not
// position by position. If either attribute is missing, nothing changes.
void Model::ResetValues(const wxString& p_sInitialKey, const wxString& p_sCurrentKey) {
  AttributeVectorDouble* l_pcInitial = Typed<AttributeVectorDouble>(this, p_sInitialKey);
  AttributeVectorDouble* l_pcCurrent = Typed<AttributeVectorDouble>(this, p_sCurrentKey);
  if (l_pcInitial != nullptr && l_pcCurrent != nullptr) l_pcCurrent->SetValue(l_pcInitial->GetValue());
}

void Model::ResetCurrentMarking() { ResetValues(wxT("INITIAL_MARKING"), wxT("CURRENT_MARKING")); }

void Model::ResetParameterValues() { ResetValues(wxT("INITIAL_PARAM_VALUES"), wxT("CURRENT_PARAM_VALUES")); }

void Model::MapPlaceName2Positions(std::vector<wxString> p_asNames) {
  // The position is the index in the given list. Because emplace does not overwrite, a repeated
  // name keeps its first entry: for A, B, A the entry of A with position 0 stays.
  for (size_t i = 0; i < p_asNames.size(); ++i) m_mPlaceName2Position.emplace(p_asNames[i], i);
}

void Model::MapTransitionNames2Positions(std::vector<wxString> p_asNames) {
  for (size_t i = 0; i < p_asNames.size(); ++i) m_mTransitionName2Position.emplace(p_asNames[i], i);
}

// Fills both lookup maps without touching the stored name lists.
void Model::MapNames2Positions(std::vector<wxString> p_asPlaceNames,
                               std::vector<wxString> p_asTransitionNames) {
  MapPlaceName2Positions(p_asPlaceNames);
  MapTransitionNames2Positions(p_asTransitionNames);
}

std::vector<unsigned long> Model::GetTransitionPrePlaces(unsigned long long p_nTransition) {
  // No place is involved here, so 0 is passed to satisfy the place check. In a model without
  // places that check fails and the result is empty. The caller receives a copy of the list.
  Transitions* l_pcRecord = ArcRecord(p_nTransition, 0);
  return l_pcRecord == nullptr ? std::vector<unsigned long>() : l_pcRecord->m_anPrePlaces;
}

std::vector<unsigned long> Model::GetTransitionPostPlaces(unsigned long long p_nTransition) {
  Transitions* l_pcRecord = ArcRecord(p_nTransition, 0);
  return l_pcRecord == nullptr ? std::vector<unsigned long>() : l_pcRecord->m_anPostPlaces;
}

// Central check for all arc access: null means that the transition or the place is out of range.
// With a count of 5 but 3 records, position 2 gives a record and position 3 gives null.
Transitions* Model::ArcRecord(unsigned long long p_nTransition, unsigned long long p_nPlace) {
  // The record list may be shorter than the count after SetTransitions; such positions are ignored too.
  if (p_nTransition >= GetTransitionCount() || p_nPlace >= GetPlaceCount() || m_pcTransitionPtr == nullptr ||
      p_nTransition >= m_pcTransitionPtr->size())
    return nullptr;
  // Points into the vector, so it must not be kept across calls that resize or reassign the record
  // list.
  return &(*m_pcTransitionPtr)[p_nTransition];
}

void Model::SetTransitionPreConnection(const unsigned long long& p_nTransition,
                                       const unsigned long long& p_nPlace, const ConnectionType& p_eType,
                                       const double& p_dWeight) {
  Transitions* l_pcRecord = ArcRecord(p_nTransition, p_nPlace);
  if (l_pcRecord == nullptr) return;
  // The connection and its place are appended together so that index i in one list belongs to
  // index i in the other. UnPack rejects records whose lists differ in length. A second call with
  // the same pair adds another arc and does not replace the first.
  l_pcRecord->m_acPreConnections.push_back({p_eType, p_dWeight});
  l_pcRecord->m_anPrePlaces.push_back(p_nPlace);
}

void Model::SetTransitionPostConnection(const unsigned long long& p_nTransition,
                                        const unsigned long long& p_nPlace, const double& p_dWeight) {
  Transitions* l_pcRecord = ArcRecord(p_nTransition, p_nPlace);
  if (l_pcRecord == nullptr) return;
  // Outgoing arcs take no kind from the caller; they are stored as CONNECTION_STANDARD. Both lists
  // grow together here as well.
  l_pcRecord->m_acPostConnections.push_back({CONNECTION_STANDARD, p_dWeight});
  l_pcRecord->m_anPostPlaces.push_back(p_nPlace);
}

// Both outputs are written only if both names are known. The names must have been mapped before,
// by the name setters or by MapNames2Positions.
bool Model::FindArcPositions(const wxString& p_sTransition, const wxString& p_sPlace,
                             unsigned long long& p_nTransition, unsigned long long& p_nPlace) {
  auto l_itTransition = m_mTransitionName2Position.find(p_sTransition);
  auto l_itPlace = m_mPlaceName2Position.find(p_sPlace);
  if (l_itTransition == m_mTransitionName2Position.end() || l_itPlace == m_mPlaceName2Position.end()) {
    LOG(1, wxT("no arc between the unknown transition or place \"") + p_sTransition + wxT("\", \"") +
               p_sPlace + wxT("\""));
    return false;
  }
  p_nTransition = l_itTransition->second;
  p_nPlace = l_itPlace->second;
  return true;
}

void Model::SetTransitionPreConnection(const wxString& p_sTransition, const wxString& p_sPlace,
                                       const ConnectionType& p_eType, const double& p_dWeight) {
  unsigned long long l_nTransition = 0, l_nPlace = 0;
  // An unknown name has already been logged by FindArcPositions, and the arc is then skipped.
  // Known names still pass the range check of the overload that takes positions.
  if (FindArcPositions(p_sTransition, p_sPlace, l_nTransition, l_nPlace))
    SetTransitionPreConnection(l_nTransition, l_nPlace, p_eType, p_dWeight);
}

void Model::SetTransitionPostConnection(const wxString& p_sTransition, const wxString& p_sPlace,
                                        const double& p_dWeight) {
  unsigned long long l_nTransition = 0, l_nPlace = 0;
  if (FindArcPositions(p_sTransition, p_sPlace, l_nTransition, l_nPlace))
    SetTransitionPostConnection(l_nTransition, l_nPlace, p_dWeight);
}

}  // namespace krsa
