// A rate read for writing (KR_DS_RateNode) as libSBML's formula tree, in the forms SBML has:
// comparisons and logic as relations, a truth read as a number through piecewise, min and max
// as piecewise over their arguments, the remainder over floor and ceiling, the binomial
// coefficient over factorial. Level 1, whose laws are formula texts without piecewise,
// relations, factorial or the time, takes what it can: a binomial coefficient of a whole
// number as the product of its fractions, and nothing that needs the rest.
#pragma once
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>

#include <sbml/common/libsbml-namespace.h>

struct KR_DS_RateNode;

LIBSBML_CPP_NAMESPACE_BEGIN
class ASTNode;
LIBSBML_CPP_NAMESPACE_END

class KR_SbmlMath {
 public:
  typedef std::unique_ptr<LIBSBML_CPP_NAMESPACE_QUALIFIER ASTNode> Tree;
  // The id of a Place or Value node: its species or parameter.
  typedef std::function<std::string(const KR_DS_RateNode& p_rName)> Ids;

  KR_SbmlMath(unsigned p_nLevel, Ids p_fIds);

  // The number the node gives; null, with the reason naming what the level has not ("it
  // compares values, which SBML Level 1 does not have"), where the level has no form for it.
  Tree Number(const KR_DS_RateNode& p_rNode, wxString* p_psReason) const;
  // The truth the node gives (a number is true where it is not 0); null as Number.
  Tree Truth(const KR_DS_RateNode& p_rNode, wxString* p_psReason) const;

  // The law held at 0 where it falls below: piecewise(law, law > 0, 0). Level 2 only.
  static Tree HeldAtZero(Tree p_cLaw);
  // The law where the condition holds and 0 elsewhere: piecewise(law, condition, 0). Level 2 only.
  static Tree Where(Tree p_cLaw, Tree p_cCondition);
  // The conjunction of the two conditions; the other one where either is null.
  static Tree And(Tree p_cFirst, Tree p_cSecond);

 private:
  bool Lacks(const wxString& p_sWhat, wxString* p_psReason) const;

  unsigned m_nLevel;
  Ids m_fIds;
};
