/*
 * Builds the nets on a ColNet that the caller has already set up with these declarations, adding
 * places first, then transitions, then the arcs that join them. Each function only adds to the net
 * it is given; unfolding it and checking the outcome is left to the caller.
 */
#include "EngineNets.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace engine_nets {

using ds_test::ColNet;

const char* const DECLARATIONS = R"(
    colorset: I | int | 1-2
    colorset: E | enum | x_5
    compound: II | product | I,I
    variable: a | I
    variable: b | I
)";

// The first transition unfolds to four instances, one per pair (a,b), and t_1 to two. Their
// separate outputs D and E keep the two apart even when their instance names would be the same.
void Colliding(ColNet& p_rNet, const wxString& p_sFirst) {
  KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("II"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcP1 = p_rNet.Place(wxT("P_1"), wxT("I"), {{wxT("all()"), wxT("3")}});
  KR_DS_Node* l_pcD = p_rNet.Place(wxT("D"), wxT("Dot"), {});
  KR_DS_Node* l_pcE = p_rNet.Place(wxT("E"), wxT("Dot"), {});
  KR_DS_Node* l_pcFirst = p_rNet.Transition(p_sFirst, wxT(""), {{wxT("true"), wxT("1")}});
  KR_DS_Node* l_pcT1 = p_rNet.Transition(wxT("t_1"), wxT(""), {{wxT("true"), wxT("1")}});
  p_rNet.Arc(l_pcP, l_pcFirst, wxT("(a,b)"));
  p_rNet.Arc(l_pcFirst, l_pcD, wxT("dot"));
  p_rNet.Arc(l_pcP1, l_pcT1, wxT("a"));
  p_rNet.Arc(l_pcT1, l_pcE, wxT("dot"));
}

void Decay(ColNet& p_rNet) {
  KR_DS_Node* l_pcS = p_rNet.Place(wxT("S"), wxT("I"), {{wxT("all()"), wxT("10")}}, KR_DS_CONTINUOUS_PLACE);
  KR_DS_Node* l_pcDecay = p_rNet.Transition(wxT("decay"), wxT(""),
                                            {{wxT("a=1"), wxT("MassAction(0.01)"), wxT("MassAction(0.1)")},
                                             {wxT("a=2"), wxT("MassAction(0.02)"), wxT("MassAction(0.2)")}},
                                            KR_DS_CONTINUOUS_TRANS);
  // Column 0 holds the predicate and each further column one function set, named before the colon
  // of its label. With 10 tokens, colour 1 decays at 0.01 * 10 = 0.1 in Main and at 1 in Fast.
  KR_DS_ColListAttribute* l_pcRates = ColNet::Table(l_pcDecay, wxT("FunctionList"));
  l_pcRates->SetColLabel(0, wxT("Predicate"));
  l_pcRates->SetColLabel(1, wxT("Main: Function"));
  l_pcRates->SetColLabel(2, wxT("Fast: Function"));
  p_rNet.Arc(l_pcS, l_pcDecay, wxT("a"));
}

// The read arc needs three tokens, so t(1) can fire with Q's four, but only once, because the
// reset then empties them. t(2) is never enabled, as Q starts without colour 2 and nothing adds to
// it.
void Resets(ColNet& p_rNet) {
  KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("I"), {{wxT("all()"), wxT("2")}});
  KR_DS_Node* l_pcQ = p_rNet.Place(wxT("Q"), wxT("I"), {{wxT("1"), wxT("4")}});
  KR_DS_Node* l_pcT = p_rNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("1")}});
  p_rNet.Arc(l_pcP, l_pcT, wxT("a"));
  p_rNet.Arc(l_pcQ, l_pcT, wxT("a"), KR_DS_RESET_EDGE);
  p_rNet.Arc(l_pcQ, l_pcT, wxT("3`a"), KR_DS_READ_EDGE);
}

// Both arcs carry constants, so t has a single instance. It fires once, using up colour 1 of P_x;
// colour 2 is never touched.
void Prefixed(ColNet& p_rNet) {
  KR_DS_Node* l_pcP = p_rNet.Place(wxT("P"), wxT("E"), {{wxT("x_5"), wxT("2")}});
  KR_DS_Node* l_pcPx = p_rNet.Place(wxT("P_x"), wxT("I"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcT = p_rNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("1")}});
  p_rNet.Arc(l_pcP, l_pcT, wxT("x_5"));
  p_rNet.Arc(l_pcPx, l_pcT, wxT("1"));
}

}  // namespace engine_nets
