// Small records with known contents and their expected packed forms, key by key in the order in
// which records travel, written out independently of the library.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "WireBytes.h"
#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/Model.h>

namespace krsa {
class ModelView;
class SteeringVector;
}  // namespace krsa

namespace steering_test {

// The plain model "net": places p (discrete, 3) and q (continuous, 0), the continuous transition t
// with the rate "MassAction(k)", the parameter k = 2, the arcs p -> t (standard, 1) and t -> q (1),
// net type 2, and one view "v" with the shown red curve of p.
std::unique_ptr<krsa::Model> MakeSmallModel();
std::vector<Keyed> SmallModelAttributes();
// The view "v" of MakeSmallModel.
std::vector<Keyed> ViewAttributes();

// The coloured model "cnet": unfolded places P_a, P_b (coloured place P, range 0..1) and Q
// (coloured place Q, 2..2); unfolded transitions T_a, T_b (coloured transition T, 0..1) moving
// P_a and P_b to Q; markings 1, 2, 0; no views.
std::unique_ptr<krsa::ColoredModel> MakeColoredModel();
std::vector<Keyed> ColoredModelAttributes();

// Expected attributes of a run state.
std::vector<Keyed> StateAttributes(const std::string& p_sAlgorithm, int p_nError, const std::string& p_sCategory,
                                   double p_dProgress, double p_dRuntime, int p_nSpeed, int p_nState);

// The keys of the listed attributes.
std::vector<std::string> KeysOf(const std::vector<Keyed>& p_a);
// Checks every listed attribute of p_cRecord against its expected packed form.
void ExpectAttributes(krsa::SteeringVector& p_cRecord, const std::vector<Keyed>& p_aExpected);
// Checks that both records hold attributes of the same class and packed form under each key.
void ExpectSameAttributes(krsa::SteeringVector& p_cOne, krsa::SteeringVector& p_cOther,
                          const std::vector<std::string>& p_asKeys);
// Same class, attributes, views and active view.
void ExpectSameModels(krsa::Model& p_cOne, krsa::Model& p_cOther);

}  // namespace steering_test
