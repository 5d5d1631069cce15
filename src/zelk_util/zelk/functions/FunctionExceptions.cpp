/*
 * Implements the constructors, reported names and message texts of the library's exceptions. Some
 * classes hand a finished text to Exc when they are constructed, while others pass an empty text,
 * store their data and compose the message in getMsg() each time it is asked for. The signature
 * exceptions mix both ways: their common base fixes a heading and the derived classes append their
 * details to it. Messages that mention a node kind get its text from printSymbol().
 */
#include "zelk/functions/FunctionExceptions.h"

#include <sstream>

#include "zelk/functions/FunctionRegistry.h"

namespace zelkmc {
namespace functions {

namespace {
const char* const kSignatureMessage = "\nInvalid function signature! \n";
}

// The message is complete at construction, so there is no getMsg() override. The text "a+*b" with
// position 2 gives "Error when parsing function: 'a+*b' at position 2", framed by line breaks.
// Text and position are also kept for callers that want them separately.
ParseException::ParseException(const FileLine& p_where, const std::string& p_text, unsigned p_position)
    : Exc(p_where, "\nError when parsing function: '" + p_text + "' at position " + std::to_string(p_position) + "\n"),
      m_text(p_text),
      m_position(p_position) {}
std::string ParseException::getExcName() const { return "ParseException"; }

// The derived signature exceptions come through this constructor too, so they share the heading
// and reach it again through Exc::getMsg().
InvalidSignatureException::InvalidSignatureException(const FileLine& p_where) : Exc(p_where, kSignatureMessage) {}
std::string InvalidSignatureException::getExcName() const { return "InvaliedSignaturException"; }

InvalidParameterListException::InvalidParameterListException(const FileLine& p_where,
                                                             const std::vector<std::string>& p_parameter,
                                                             unsigned p_position)
    : InvalidSignatureException(p_where), m_parameter(p_parameter), m_position(p_position) {}
std::string InvalidParameterListException::getExcName() const { return "InvalidParameterList"; }
// Calls Exc::getMsg() by its qualified name, because an unqualified call would dispatch back to
// this override and recurse. A space follows each argument, the last one included: arguments a and
// 1 with position 1 give "(a 1 ) at position 1".
std::string InvalidParameterListException::getMsg() const {
  std::ostringstream l_os;
  l_os << Exc::getMsg() << "\n invalid parameter list (";
  for (const std::string& l_s : m_parameter) l_os << l_s << ' ';
  l_os << ")" << " at position " << m_position << "\n";
  return l_os.str();
}

InvalidFunctionNameException::InvalidFunctionNameException(const FileLine& p_where, const std::string& p_name)
    : InvalidSignatureException(p_where), m_name(p_name) {}
std::string InvalidFunctionNameException::getExcName() const { return "InvalidFunctionNameException"; }
std::string InvalidFunctionNameException::getMsg() const {
  return Exc::getMsg() + "\n invalid function name '" + m_name + "'\n";
}

// The entry is copied together with its function, so the exception stays usable after the registry
// replaces or removes the original while the stack unwinds.
InstantiationException::InstantiationException(const FileLine& p_where, const std::string& p_name,
                                               unsigned p_availableParam, const FunctionRegistryEntry& p_entry)
    : Exc(p_where, ""),
      m_name(p_name),
      m_availableParam(p_availableParam),
      m_entry(std::make_unique<FunctionRegistryEntry>(p_entry)) {}
// Written by hand because the unique_ptr member rules out a generated copy, and a thrown object
// must be copyable. m_entry can be dereferenced without a test: both constructors fill it, and
// since the declared copy operations suppress the implicit moves, nothing empties it.
InstantiationException::InstantiationException(const InstantiationException& p_other)
    : Exc(p_other),
      m_name(p_other.m_name),
      m_availableParam(p_other.m_availableParam),
      m_entry(std::make_unique<FunctionRegistryEntry>(*p_other.m_entry)) {}
InstantiationException& InstantiationException::operator=(const InstantiationException& p_other) {
  if (this != &p_other) {
    Exc::operator=(p_other);
    m_name = p_other.m_name;
    m_availableParam = p_other.m_availableParam;
    // The new copy is built before the old entry is released, so if copying throws, m_entry still
    // holds a valid entry.
    m_entry = std::make_unique<FunctionRegistryEntry>(*p_other.m_entry);
  }
  return *this;
}
// Defined here because the header only forward-declares FunctionRegistryEntry, and deleting it
// through the unique_ptr needs the complete type.
InstantiationException::~InstantiationException() = default;
std::string InstantiationException::getExcName() const { return "ParseException"; }
// The expected count is the size of the entry's parameter list. A template f(a, b) called with one
// argument reports 1 available and 2 expected, after printing the entry as "(a, b) = " and its
// function.
std::string InstantiationException::getMsg() const {
  std::ostringstream l_os;
  l_os << "\nError when instantiating function template '" << m_name << "' with " << *m_entry << "\n"
       << "avaibale paramater: " << m_availableParam << ", expecting " << m_entry->getParameters().size() << "\n";
  return l_os.str();
}

UnresolvedVariableException::UnresolvedVariableException(const FileLine& p_where, const std::string& p_name,
                                                         const std::string& p_function)
    : Exc(p_where, ""), m_name(p_name), m_function(p_function) {}
std::string UnresolvedVariableException::getExcName() const { return "UnresolvedVariableException"; }
std::string UnresolvedVariableException::getMsg() const {
  return "\nError when computing function  '" + m_function + "'!\n" + "variable: " + m_name +
         " cannot be resolved\n";
}

// Keeps the kind itself rather than its text, so a handler can branch on symbol(); the text is
// produced in getMsg().
ForbiddenOperationException::ForbiddenOperationException(const FileLine& p_where, Symbol::TType p_symbol,
                                                         const std::string& p_function)
    : Exc(p_where, ""), m_symbol(p_symbol), m_function(p_function) {}
std::string ForbiddenOperationException::getExcName() const { return "UnsupportedOperationException"; }
// Uses a stream because printSymbol() writes to one and returns no string.
std::string ForbiddenOperationException::getMsg() const {
  std::ostringstream l_os;
  l_os << "\nForbidden operation in  function '" << m_function << "'!" << " symbol code: '";
  printSymbol(m_symbol, l_os);
  l_os << "' wrong use in the current context!\n";
  return l_os.str();
}

InvalidArgumentNumberException::InvalidArgumentNumberException(const FileLine& p_where, Symbol::TType p_operation,
                                                               int p_number, int p_required)
    : Exc(p_where, ""), m_operation(p_operation), m_number(p_number), m_required(p_required) {}
std::string InvalidArgumentNumberException::getExcName() const { return "InvalidArgumentNumberException"; }
std::string InvalidArgumentNumberException::getMsg() const {
  std::ostringstream l_os;
  l_os << "\n Wrong number of arguments to create operation with symbol code '";
  printSymbol(m_operation, l_os);
  l_os << "', number of available arguments " << m_number << ", but " << m_required
       << " arguments are required!\n";
  return l_os.str();
}

InvalidPointerException::InvalidPointerException(const FileLine& p_where)
    : Exc(p_where, "Error: use of invalid pointer!") {}
std::string InvalidPointerException::getExcName() const { return "InvalidPointerException"; }

CyclicTemplateException::CyclicTemplateException(const FileLine& p_where, const std::vector<std::string>& p_names)
    : Exc(p_where, ""), m_names(p_names) {}
std::string CyclicTemplateException::getExcName() const { return "CyclicTemplateException"; }
// Joins the names in stored order: a, b, a becomes "a-->b-->a". The closing name appears twice
// only if the thrower put it into the list twice, and an empty list leaves just the heading.
std::string CyclicTemplateException::getMsg() const {
  std::string l_msg = "Cycle in template instantiation process:\n";
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (i > 0) l_msg += "-->";
    l_msg += m_names[i];
  }
  return l_msg;
}

// Remains abstract, since the header declares getMsg() pure again; the two derived classes inherit
// this constructor and word the message around function().
NoTerminalException::NoTerminalException(const FileLine& p_where, const std::string& p_function)
    : Exc(p_where, p_function), m_function(p_function) {}
std::string NoTerminalException::getExcName() const { return "NoTerminalException"; }

std::string NoValueException::getExcName() const { return "NoValueException"; }
std::string NoValueException::getMsg() const { return "'" + function() + "' is not a Value \n"; }

std::string NoVariableException::getExcName() const { return "NoVariableException"; }
std::string NoVariableException::getMsg() const { return "'" + function() + "' is not an identifier \n"; }

DivisionByZeroException::DivisionByZeroException(const FileLine& p_where) : Exc(p_where, "Error: division by zero!") {}
std::string DivisionByZeroException::getExcName() const { return "DivisionByZeroException"; }

DomainErrorException::DomainErrorException(const FileLine& p_where)
    : Exc(p_where, "Error: argument out of function's domain") {}
std::string DomainErrorException::getExcName() const { return "DomainErrorException"; }

}  // namespace functions
}  // namespace zelkmc
