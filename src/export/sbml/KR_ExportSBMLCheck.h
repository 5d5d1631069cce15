// libSBML's check of consistency over a model of any size in time linear in its size. libSBML
// finds each species a reference names by walking the model's list of species, so its own
// check of a model whose reactions name n species takes time that grows as n squared. Here the
// check is the same but split: the categories that judge the model as a whole run over the
// whole document, and the categories that judge one element against those it names run over
// documents of 64 reactions each, holding the model's compartments, units and
// parameters and exactly the species and reactions those reactions name.
#pragma once
#include <string>
#include <vector>

#include <sbml/common/libsbml-namespace.h>

LIBSBML_CPP_NAMESPACE_BEGIN
class SBMLDocument;
LIBSBML_CPP_NAMESPACE_END

// The messages of the errors and fatal errors of every category of libSBML's check of
// consistency, each message once; warnings do not count. The document's error log is cleared.
std::vector<std::string> KR_SbmlConsistencyErrors(LIBSBML_CPP_NAMESPACE::SBMLDocument* p_pcDocument);
