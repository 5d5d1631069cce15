// The net's declared functions and constants, kept in the utility library's function registry.
// Functions come from the elements of "Function Class" (name, "Parameter", "Body"), constants
// from "Constant Class" (name and the active row of "ValueList", column 1). The registry loads
// lazily: invalidate() makes the next lookup or substitution reload it from the net. Every call
// into the library is guarded here; failures are logged and answered with null.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;

namespace zelkmc {
namespace functions {
class BisonFunctionParser;
class Function;
class FunctionRegistry;
class FunctionRegistryEntry;
class SIMFunctionBuilder;
}  // namespace functions
}  // namespace zelkmc

typedef std::shared_ptr<zelkmc::functions::Function> KR_FunctionPtr;

class KR_DS_FunctionRegistry : public KR_Error {
 public:
  // The graph is not owned; it owns the registry.
  explicit KR_DS_FunctionRegistry(KR_DS_Graph* p_pcGraph);
  virtual ~KR_DS_FunctionRegistry();
  KR_DS_FunctionRegistry(const KR_DS_FunctionRegistry&) = delete;
  KR_DS_FunctionRegistry& operator=(const KR_DS_FunctionRegistry&) = delete;

  // Registers the declarations of the net (nothing for coloured nets) and marks the registry
  // valid. Does not empty it first.
  void LoadFromNet(KR_DS_Graph* p_pcGraph);
  // Parses both texts and registers them as one function template; failures are logged.
  void registerFunction(const wxString& p_sSignature, const wxString& p_sBody);
  // Null for an empty text or one that does not parse (the parse error is logged).
  KR_FunctionPtr parseFunctionString(const wxString& p_sText);
  // The entry (owned by the registry, valid until it is next emptied) or null; reloads first
  // when invalid.
  zelkmc::functions::FunctionRegistryEntry* lookUpFunction(const wxString& p_sName);
  // An empty name is ignored.
  void removeFunction(const wxString& p_sName);
  // A copy of the function with the declared functions and constants expanded; the function
  // itself when that fails (logged), null for a null function.
  KR_FunctionPtr substituteFunctions(KR_FunctionPtr p_pcFunction);
  // The text with the declared functions and constants expanded, for a reader that judges the
  // text itself (the simulators'): the text as it is when the function grammar does not read it,
  // which is then no error (a debug line says why).
  wxString ExpandedText(const wxString& p_sText);

  void invalidate() { m_bValid = false; }
  bool isValid() const { return m_bValid; }
  // Empties the library registry; the valid flag stays.
  void clear();
  uint32_t size() const;

 private:
  // Empties and reloads when invalid.
  void Reload();
  // The parsed text, or null; a refusal is logged as an error (or, quiet, at debug level).
  KR_FunctionPtr Parse(const wxString& p_sText, bool p_bQuiet);

  KR_DS_Graph* m_pcGraph;
  bool m_bValid = true;
  std::shared_ptr<zelkmc::functions::FunctionRegistry> m_pcRegistry;
  std::shared_ptr<zelkmc::functions::SIMFunctionBuilder> m_pcBuilder;
  std::shared_ptr<zelkmc::functions::BisonFunctionParser> m_pcParser;
};

// One entry of the library registry, for callers that need a function's parameters and body.
class KR_DS_FunctionRegistryEntry {
 public:
  // The entry is not owned and may be null.
  explicit KR_DS_FunctionRegistryEntry(zelkmc::functions::FunctionRegistryEntry* p_pcEntry)
      : m_pcEntry(p_pcEntry) {}
  // The parameter names in order; empty for a null entry.
  std::vector<wxString> getParameter() const;
  // A copy of the function, or null for a null entry.
  KR_FunctionPtr getFunction() const;

 private:
  zelkmc::functions::FunctionRegistryEntry* m_pcEntry;
};
