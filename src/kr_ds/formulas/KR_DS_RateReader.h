// A transition's rate read as the simulator reads it, for writing it again in the language of a
// program that knows none of the net's patterns: the kinetic laws, the sums and products over
// the pre-places and the arcs' weights are written out over the transition's pre-places, every
// name is told apart as the simulator tells it (a constant before the time before a place), and
// what is left is plain arithmetic, comparisons, logic and a few functions. KR_DS_RateWriter
// writes that tree as the rate language itself (the ODE text), as Octave and Matlab or as
// Modelica; the SBML exports build their laws from the same tree.
#pragma once
#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

#include "krsim/engine/Expression.h"

class KR_DS_Graph;
class KR_DS_Node;

// One node of a rate read for writing. A Place or Value carries the name the rate gives it;
// every call left is a function of one argument (by its name in lower case: abs, acos, asin,
// atan, ceil, cos, exp, floor, log, log10, sin, sqr, sqrt, tan), "min" or "max" of one or more
// arguments, "binomial" of two, or "LigandBindingPotential" of two where no target's own form
// says the same. Unary nodes are negations and logical nots; Binary nodes take the simulator's
// operators, whose comparisons and logic give 1 or 0.
struct KR_DS_RateNode {
  enum class Kind : unsigned char { Number, Place, Value, Time, Start, End, Unary, Binary, Call };
  Kind m_eKind = Kind::Number;
  krsim::engine::ExprOp m_eOp = krsim::engine::ExprOp::Add;
  double m_dValue = 0;
  std::string m_sName;
  std::vector<KR_DS_RateNode> m_vArgs;

  static KR_DS_RateNode Number(double p_dValue);
  static KR_DS_RateNode Place(const std::string& p_sName);
  static KR_DS_RateNode Unary(krsim::engine::ExprOp p_eOp, KR_DS_RateNode p_cOperand);
  static KR_DS_RateNode Binary(krsim::engine::ExprOp p_eOp, KR_DS_RateNode p_cLeft, KR_DS_RateNode p_cRight);
  static KR_DS_RateNode Call(const std::string& p_sName, std::vector<KR_DS_RateNode> p_vArgs);
  // Whether the node is that number.
  bool IsNumber(double p_dValue) const { return m_eKind == Kind::Number && m_dValue == p_dValue; }
  // Whether the node gives a truth value: a comparison, a conjunction, a disjunction or a not.
  bool IsTruth() const;
};

class KR_DS_RateReader {
 public:
  // What a name of a rate is to the net: a constant (or parameter) first, then a place; a
  // look-up table is called by its name.
  enum class NameKind { None, Place, Value, Table };
  typedef std::function<NameKind(const std::string& p_sName)> NameKinds;

  // One place an arc leads from into the transition: its name as rates read it, the weight of
  // its arcs as the simulator's kinetic laws and Multiplicity read it (a text of the rate
  // language: the standard arcs' weights added up, else the read arc's), whether the kinetic
  // laws take it as a factor (a standard or read arc), and whether a mass action counts its
  // tokens (binomial coefficients) rather than raising it to the weight.
  struct PrePlace {
    wxString m_sName;
    wxString m_sWeight;
    bool m_bKinetic = true;
    bool m_bCounted = false;
    // Whether a standard arc leads from the place (its weight is then theirs).
    bool m_bStandard = false;
  };
  // Adds an arc of the edge class from the place into the transition to the pre-places, as the
  // simulator gathers them: the standard arcs' weights added up, else the read arc's; an arc of
  // any other class makes its place a pre-place that no kinetic law takes.
  static void AddArc(std::vector<PrePlace>* p_pvPrePlaces, const wxString& p_sPlace, const wxString& p_sClass,
                     const wxString& p_sWeight, bool p_bCounted);
  // The pre-places of a transition node by its arcs, its places read by their names.
  static std::vector<PrePlace> PrePlacesOf(KR_DS_Node* p_pcTransition);

  explicit KR_DS_RateReader(NameKinds p_fKinds) : m_fKinds(std::move(p_fKinds)) {}
  // The reader of a plain net's rates, with its places and constants as the names of
  // p_fKinds: a text that calls a function the net declares is read as the net's simulation is
  // given it (AsSimulated).
  static KR_DS_RateReader OfNet(KR_DS_Graph* p_pcGraph, NameKinds p_fKinds);
  // The rate text as the simulation of a plain net is given it: where the net declares
  // functions, those and its constants written out by the net's function parser where that
  // reads the text, else the text as it is.
  static wxString AsSimulated(KR_DS_Graph* p_pcGraph, const wxString& p_sRate);

  // The tree of the rate over the pre-places (in any order: they are taken in name order, as
  // the simulator takes them). False, with the reason in words, for a text the simulator does
  // not run: one that does not parse, that reads a name that is no place or constant, or that
  // calls a function it has not or with the wrong number of arguments. A name that begins with
  // a digit and is no number is read as the place or constant of that name.
  bool Read(const wxString& p_sRate, std::vector<PrePlace> p_vPrePlaces, KR_DS_RateNode* p_pcRoot,
            wxString* p_psReason) const;
  // The functions of one argument of the rates, in lower case (the simulator finds them in any
  // case).
  static const std::vector<const char*>& OneArgumentFunctions();
  // The firing function (an immediate, timed or scheduled firing) that the whole text is one
  // call of, which describes when the transition fires rather than a rate; empty for any
  // other text.
  static wxString FiringFunction(const wxString& p_sRate);

 private:
  bool ReadText(const wxString& p_sRate, std::vector<PrePlace> p_vPrePlaces, KR_DS_RateNode* p_pcRoot,
                wxString* p_psReason) const;

  NameKinds m_fKinds;
  KR_DS_Graph* m_pcGraph = nullptr;
};
