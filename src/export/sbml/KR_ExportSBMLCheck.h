// libSBML's checks of consistency and of compatibility with a level over a model of any size
// in time linear in its size. libSBML finds each species a reference or a kinetic law names by
// walking the model's list of species, so its own checks of a model whose reactions name n
// species take time that grows as n squared. Here the checks are the same but split: the
// categories of consistency that judge the model as a whole run over the whole document, and
// the others, with the check of compatibility, run over documents of 64 reactions each,
// holding the model's compartments, units and parameters and exactly the species and
// reactions those reactions name.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <sbml/common/libsbml-namespace.h>

LIBSBML_CPP_NAMESPACE_BEGIN
class SBMLDocument;
LIBSBML_CPP_NAMESPACE_END

// One entry of a libSBML check: its message and its severity.
struct KR_SbmlEntry {
  std::string m_sMessage;
  bool m_bError;
  bool m_bWarning;
};

// What libSBML's checks find in a document.
struct KR_SbmlChecks {
  // The entries of the check of compatibility with Level 1 Version 2 (a Level 1 document) or
  // Level 2 Version 3 (any other), which judges the units of every kinetic law; each message
  // once where the check ran over parts. Empty when the check of consistency finds its
  // identifiers at fault, as such a model is not written.
  std::vector<KR_SbmlEntry> m_vCompatibility;
  // The messages of the errors and fatal errors of every category of the check of
  // consistency but that of the units, each message once; warnings do not count.
  std::vector<std::string> m_vErrors;
};
// Both checks, over parts where the model allows (each part built once for both). A check
// split into parts calls the function, when given, after each part with the number of parts in
// all; its false stops the check, which then gives what it found so far. The document's error
// log is cleared.
KR_SbmlChecks KR_CheckSbml(LIBSBML_CPP_NAMESPACE::SBMLDocument* p_pcDocument,
                           const std::function<bool(size_t)>& p_fPartDone = {});
