/*
 * Checks whether a function text is valid by compiling it as a rate and throwing the result away.
 * The setters store the names the text may use; Parse turns them into a throwaway scope, so they
 * have to be set before it is called. A failure is kept in m_asErrors and also logged.
 */
#include "krsim/Parser.h"

#include <algorithm>
#include <map>

#include "LogHook.h"
#include "krsim/Types.h"
#include "krsim/engine/ExprCompiler.h"

namespace krsim {

void Parser::SetParameterNames(const std::vector<wxString>& p_asNames) { m_asParameters = p_asNames; }
void Parser::SetParameterNames(const wxArrayString& p_asNames) { m_asParameters.assign(p_asNames.begin(), p_asNames.end()); }
void Parser::SetPlaceNames(const std::vector<wxString>& p_asNames) { m_asPlaces = p_asNames; }
void Parser::SetPlaceNames(const wxArrayString& p_asNames) { m_asPlaces.assign(p_asNames.begin(), p_asNames.end()); }
void Parser::SetLookupNames(const std::vector<wxString>& p_asNames) { m_asLookups = p_asNames; }

bool Parser::Parse(const wxString& p_sText, Transition*) {
  // The list holds the errors of the latest call, not of earlier ones.
  m_asErrors.clear();
  std::unordered_map<std::string, double> l_mParameters;
  for (const wxString& l_s : m_asParameters) l_mParameters[std::string(l_s.utf8_str())] = 1;
  std::unordered_map<std::string, std::int32_t> l_mPlaces;
  std::vector<engine::ScopePrePlace> l_acPre;
  for (const wxString& l_s : m_asPlaces) {
    const std::string l_sName(l_s.utf8_str());
    // A repeated name keeps its first index and uses up no new one: A, B, A, C get A = 0, B = 1, C
    // = 2.
    if (l_mPlaces.count(l_sName)) continue;
    const auto l_nIndex = static_cast<std::int32_t>(l_mPlaces.size());
    l_mPlaces[l_sName] = l_nIndex;
    // The Transition argument is ignored, so every place is entered as an input place with weight
    // 1.
    l_acPre.push_back(engine::ScopePrePlace{l_nIndex, l_sName, true, engine::ExprNode::Number(1)});
  }
  // The sort by name reorders the entries, but each one carries its place index with it.
  std::sort(l_acPre.begin(), l_acPre.end(),
            [](const engine::ScopePrePlace& p_a, const engine::ScopePrePlace& p_b) { return p_a.m_sName < p_b.m_sName; });
  // A check needs only the names: empty tables stand for the net's rows.
  std::map<std::string, engine::LookupTable> l_mLookups;
  for (const wxString& l_s : m_asLookups) l_mLookups[std::string(l_s.utf8_str())];
  engine::CompileScope l_cScope;
  // The scope holds plain pointers to these locals, which therefore have to live until CompileRate
  // returns.
  l_cScope.m_pmLookups = &l_mLookups;
  l_cScope.m_pmParameters = &l_mParameters;
  l_cScope.m_pmPlaces = &l_mPlaces;
  l_cScope.m_pacPrePlaces = &l_acPre;
  engine::CompiledRate l_cRate;
  std::string l_sError;
  if (engine::CompileRate(std::string(p_sText.utf8_str()), l_cScope, l_cRate, l_sError)) return true;
  m_asErrors.push_back(wxString::FromUTF8(l_sError.c_str()));
  EmitLog(LOG_ERROR, wxString::Format(wxT("the function \"%s\" is not valid: %s"), p_sText, m_asErrors.back()));
  return false;
}

}  // namespace krsim
