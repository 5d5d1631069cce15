// libSBML's checks of consistency and of compatibility with a level over a model of any size
// in time linear in its size. libSBML
// finds each species a reference names by walking the model's list of species, so its own
// check of a model whose reactions name n species takes time that grows as n squared. Here the
// check is the same but split: the categories that judge the model as a whole run over the
// whole document, and the categories that judge one element against those it names run over
// documents of 64 reactions each, holding the model's compartments, units and
// parameters and exactly the species and reactions those reactions name.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <sbml/common/libsbml-namespace.h>

LIBSBML_CPP_NAMESPACE_BEGIN
class SBMLDocument;
LIBSBML_CPP_NAMESPACE_END

// The messages of the errors and fatal errors of every category of libSBML's check of
// consistency, each message once; warnings do not count. The document's error log is cleared.
// A check split into parts calls the function, when given, after each part with the number of
// parts in all; its false stops the check, which then gives what it found so far.
std::vector<std::string> KR_SbmlConsistencyErrors(LIBSBML_CPP_NAMESPACE::SBMLDocument* p_pcDocument,
                                                  const std::function<bool(size_t)>& p_fPartDone = {});

// One entry of a libSBML check: its message and its severity.
struct KR_SbmlEntry {
  std::string m_sMessage;
  bool m_bError;
  bool m_bWarning;
};
// The entries of libSBML's check of the document's compatibility with Level 1 Version 2 (a
// Level 1 document) or Level 2 Version 3 (any other), which judges the units of every kinetic
// law: split into parts as the check of consistency, each message then once, and with the
// function called after each part in the same way. The document's error log is cleared.
std::vector<KR_SbmlEntry> KR_SbmlCompatibilityEntries(LIBSBML_CPP_NAMESPACE::SBMLDocument* p_pcDocument,
                                                      const std::function<bool(size_t)>& p_fPartDone = {});
