/*
 * Parses text into function trees, stores the net's declarations as templates and expands them in
 * copies of other functions. The parser feeds the builder, and the builder works on the library
 * registry. Lookup and substitution pass through Reload, which does nothing while the valid flag
 * is set; registering, removing and clearing act on the library registry at once and ignore the
 * flag. Exceptions from parsing, registering and substituting are caught here, so callers have to
 * test for null or an unchanged function instead.
 */
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"

#include <exception>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionRegistry.h"
#include "zelk/functions/builder/SIMFunctionBuilder.h"
#include "zelk/functions/parser/FunctionParser.h"

using zelkmc::functions::Function;

namespace {
std::string ToUTF8(const wxString& p_sText) { return std::string(p_sText.utf8_str()); }

// The name under which a declaration registers: its name attribute's value.
wxString DeclaredName(KR_DS_Metadata* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  if (auto* l_pcNameAttr = dynamic_cast<KR_DS_NameAttribute*>(l_pcName))
    return l_pcNameAttr->GetValue();
  // A name attribute of another type still serves through its text; without one the name is empty.
  return l_pcName ? l_pcName->GetValueString() : wxString();
}
}  // namespace

KR_DS_FunctionRegistry::KR_DS_FunctionRegistry(KR_DS_Graph* p_pcGraph)
    : m_pcGraph(p_pcGraph),
      m_pcRegistry(std::make_shared<zelkmc::functions::FunctionRegistry>()),
      m_pcBuilder(std::make_shared<zelkmc::functions::SIMFunctionBuilder>(*m_pcRegistry)),
      m_pcParser(std::make_shared<zelkmc::functions::BisonFunctionParser>(*m_pcBuilder)) {
  // Names are kept as written; declarations are expanded only by substituteFunctions.
  m_pcBuilder->setInstantiateTemplates(false);
}

KR_DS_FunctionRegistry::~KR_DS_FunctionRegistry() {
  // The parser was built on the builder and the builder on the registry, so each user is released
  // before what it uses.
  m_pcParser.reset();
  m_pcBuilder.reset();
  m_pcRegistry.reset();
}

void KR_DS_FunctionRegistry::LoadFromNet(KR_DS_Graph* p_pcGraph) {
  KR_CHECK_POINTER(p_pcGraph, return );
  // This return comes before the flag is set: an invalidated registry of a coloured net stays
  // invalid, and each later lookup empties it and ends here again.
  if (KR_DS_NetclassTraits::OfGraph(p_pcGraph).m_bColored) return;
  if (KR_DS_Metadataclass* l_pcFunctions = p_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION)) {
    for (KR_DS_Metadata* l_pcElement : *l_pcFunctions->GetElements()) {
      KR_DS_Attribute* l_pcParameter = l_pcElement->GetAttribute(wxT("Parameter"));
      KR_DS_Attribute* l_pcBody = l_pcElement->GetAttribute(wxT("Body"));
      if (!l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) || !l_pcParameter || !l_pcBody) {
        KR_LOGERROR_(KR_AT(wxT("register function: incomplete declaration")));
        // One incomplete declaration is logged and skipped; the rest of the net's declarations
        // still load.
        continue;
      }
      // Name, parameters and body become two texts: f with "x,y" and "x*y" is registered as
      // "f(x,y)" with the body "x*y".
      registerFunction(
          DeclaredName(l_pcElement) + wxT("(") + l_pcParameter->GetValueString() + wxT(")"),
          l_pcBody->GetValueString());
    }
  }
  if (KR_DS_Metadataclass* l_pcConstants = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)) {
    for (KR_DS_Metadata* l_pcElement : *l_pcConstants->GetElements()) {
      auto* l_pcValues =
          dynamic_cast<KR_DS_ColListAttribute*>(l_pcElement->GetAttribute(wxT("ValueList")));
      if (!l_pcElement->GetFirstAttributeByType(KR_ATTRIBUTE_NAME) || !l_pcValues) {
        KR_LOGERROR_(KR_AT(wxT("register constant: incomplete declaration")));
        continue;
      }
      // A constant is registered as a function without parameters, its signature being just the
      // name. With k and an active value of 0.5, each k in a function expands to 0.5.
      registerFunction(DeclaredName(l_pcElement), l_pcValues->GetActiveCellValue(1));
    }
  }
  // The flag is set even when single declarations were refused, so these are not tried and logged
  // again until the next invalidate().
  m_bValid = true;
}

void KR_DS_FunctionRegistry::registerFunction(const wxString& p_sSignature,
                                              const wxString& p_sBody) {
  // Parsing does not pass through Reload. That matters because LoadFromNet calls this method while
  // the flag is still down, and a reload from here would start over without end.
  KR_FunctionPtr l_pcSignature = parseFunctionString(p_sSignature);
  if (!l_pcSignature) {
    KR_LOGERROR_(KR_AT(wxT("register function: invalid signature")));
    return;
  }
  KR_FunctionPtr l_pcBody = parseFunctionString(p_sBody);
  if (!l_pcBody) {
    KR_LOGERROR_(KR_AT(wxT("register function: invalid definition")));
    return;
  }
  KR_CROSS(this, wxT("unknown exception, registering function"), [&] {
    // The builder gets copies because both shared pointers free their own trees when this method
    // returns.
    m_pcBuilder->registerFunctionTemplate(l_pcSignature->copy(), l_pcBody->copy(), true);
  });
}

KR_FunctionPtr KR_DS_FunctionRegistry::parseFunctionString(const wxString& p_sText) { return Parse(p_sText, false); }

KR_FunctionPtr KR_DS_FunctionRegistry::Parse(const wxString& p_sText, bool p_bQuiet) {
  wxString l_sText = p_sText;
  l_sText.Trim(true).Trim(false);
  // A text of blanks only is empty after trimming and gives null without any log entry.
  if (l_sText.IsEmpty()) return KR_FunctionPtr();
  auto l_fRefused = [this, p_bQuiet](const wxString& p_sWhy) {
    if (p_bQuiet)
      KR_LOGDEBUG_(KR_AT(p_sWhy));
    else
      KR_ReportCrossing(this, __FILE__, __LINE__, p_sWhy);
  };
  KR_FunctionPtr l_pcFunction;
  try {
    m_pcParser->parse(ToUTF8(l_sText));
    // The shared pointer takes over the tree the parser built. If either call throws, it stays
    // null, and that is what the caller gets.
    l_pcFunction.reset(m_pcParser->getFunction());
  } catch (const std::exception& l_cError) {
    l_fRefused(wxString::FromUTF8(l_cError.what()));
  } catch (...) {
    l_fRefused(wxT("unknown exception, parsing function: ") + l_sText);
  }
  return l_pcFunction;
}

wxString KR_DS_FunctionRegistry::ExpandedText(const wxString& p_sText) {
  // Read quietly, because a text outside the function grammar is an expected case here and is
  // returned unchanged.
  KR_FunctionPtr l_pcFunction = Parse(p_sText, true);
  if (!l_pcFunction) return p_sText;
  KR_FunctionPtr l_pcExpanded = substituteFunctions(l_pcFunction);
  return l_pcExpanded ? wxString::FromUTF8(l_pcExpanded->toString()) : p_sText;
}

void KR_DS_FunctionRegistry::Reload() {
  // The flag starts as true, so a new registry stays empty until LoadFromNet is called or
  // invalidate() lets the next lookup load it.
  if (m_bValid) return;
  // LoadFromNet only adds, so without emptying first, declarations deleted or renamed in the net
  // would live on.
  m_pcRegistry->clear();
  LoadFromNet(m_pcGraph);
}

zelkmc::functions::FunctionRegistryEntry* KR_DS_FunctionRegistry::lookUpFunction(
    const wxString& p_sName) {
  Reload();
  return m_pcRegistry->lookUpFunction(ToUTF8(p_sName));
}

void KR_DS_FunctionRegistry::removeFunction(const wxString& p_sName) {
  if (p_sName.IsEmpty()) return;
  // Only the library's entry goes. If the net still declares the name, the next reload brings it
  // back.
  m_pcRegistry->removeFunction(ToUTF8(p_sName));
}

KR_FunctionPtr KR_DS_FunctionRegistry::substituteFunctions(KR_FunctionPtr p_pcFunction) {
  if (!p_pcFunction) {
    KR_LOGERROR_(KR_AT(wxT("substitute function: invalid function")));
    return KR_FunctionPtr();
  }
  KR_FunctionPtr l_pcCopy;
  if (KR_CROSS(this, wxT("unknown exception, substitute function"), [&] {
        // The expansion changes the tree in place, so it works on a copy and the caller's function
        // keeps its declared names.
        l_pcCopy.reset(p_pcFunction->copy());
        // Reloading before the expansion makes it see the present declarations after an
        // invalidate().
        Reload();
        l_pcCopy->substituteFunctions(*m_pcRegistry);
      }))
    return l_pcCopy;
  // On failure the caller's own pointer comes back, not a copy. Whoever wants to change the result
  // must compare the pointers first, as the evaluator does.
  return p_pcFunction;
}

// As the flag is left alone, a valid registry stays empty after this until invalidate() or
// LoadFromNet.
void KR_DS_FunctionRegistry::clear() { m_pcRegistry->clear(); }

uint32_t KR_DS_FunctionRegistry::size() const {
  return static_cast<uint32_t>(m_pcRegistry->size());
}

std::vector<wxString> KR_DS_FunctionRegistryEntry::getParameter() const {
  std::vector<wxString> l_vParameters;
  if (!m_pcEntry) return l_vParameters;
  for (const std::string& l_sName : m_pcEntry->getParameters())
    l_vParameters.push_back(wxString::FromUTF8(l_sName));
  return l_vParameters;
}

KR_FunctionPtr KR_DS_FunctionRegistryEntry::getFunction() const {
  if (!m_pcEntry || !m_pcEntry->getFunction()) return KR_FunctionPtr();
  // The copy belongs to the caller and outlives the entry, which is gone once the registry is
  // emptied.
  return KR_FunctionPtr(m_pcEntry->getFunction()->copy());
}
