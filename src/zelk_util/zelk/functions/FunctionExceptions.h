// The exceptions of the rate-function library. All derive from exc::Exc; several report a
// name that differs from their class name, and most compose their message from their data.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "zelk/functions/Symbol.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace functions {

class FunctionRegistryEntry;

// A syntax error, an illegal character or a malformed text, with the text and the position.
class ParseException : public exc::Exc {
 public:
  ParseException(const FileLine& p_where, const std::string& p_text, unsigned p_position);
  std::string getExcName() const override;
  std::string toBeParsed() const { return m_text; }
  unsigned position() const { return m_position; }

 private:
  std::string m_text;
  unsigned m_position;
};

// A function signature that cannot be registered.
class InvalidSignatureException : public exc::Exc {
 public:
  explicit InvalidSignatureException(const FileLine& p_where);
  std::string getExcName() const override;
};

// A signature argument that is not a plain name; holds the arguments up to the bad one.
class InvalidParameterListException : public InvalidSignatureException {
 public:
  InvalidParameterListException(const FileLine& p_where, const std::vector<std::string>& p_parameter,
                                unsigned p_position);
  std::string getExcName() const override;
  std::string getMsg() const override;
  std::vector<std::string> parameter() const { return m_parameter; }
  unsigned position() const { return m_position; }

 private:
  std::vector<std::string> m_parameter;
  unsigned m_position;
};

// A signature that is neither a name nor a call.
class InvalidFunctionNameException : public InvalidSignatureException {
 public:
  InvalidFunctionNameException(const FileLine& p_where, const std::string& p_name);
  std::string getExcName() const override;
  std::string getMsg() const override;

 private:
  std::string m_name;
};

// A template called with the wrong number of arguments; keeps its own copy of the entry.
class InstantiationException : public exc::Exc {
 public:
  InstantiationException(const FileLine& p_where, const std::string& p_name, unsigned p_availableParam,
                         const FunctionRegistryEntry& p_entry);
  InstantiationException(const InstantiationException& p_other);
  InstantiationException& operator=(const InstantiationException& p_other);
  ~InstantiationException() override;
  std::string getExcName() const override;
  std::string getMsg() const override;
  std::string name() const { return m_name; }
  unsigned availableParam() const { return m_availableParam; }
  const FunctionRegistryEntry& registryEntry() const { return *m_entry; }

 private:
  std::string m_name;
  unsigned m_availableParam;
  std::unique_ptr<FunctionRegistryEntry> m_entry;
};

// A variable that has no value (no id, or an id without a value).
class UnresolvedVariableException : public exc::Exc {
 public:
  UnresolvedVariableException(const FileLine& p_where, const std::string& p_name, const std::string& p_function);
  std::string getExcName() const override;
  std::string getMsg() const override;
  std::string name() const { return m_name; }
  std::string function() const { return m_function; }

 private:
  std::string m_name;
  std::string m_function;
};

// A node kind that cannot be built or evaluated where it occurs.
class ForbiddenOperationException : public exc::Exc {
 public:
  ForbiddenOperationException(const FileLine& p_where, Symbol::TType p_symbol, const std::string& p_function);
  std::string getExcName() const override;
  std::string getMsg() const override;
  Symbol::TType symbol() const { return m_symbol; }
  std::string function() const { return m_function; }

 private:
  Symbol::TType m_symbol;
  std::string m_function;
};

// An operation with fewer (or other) operands than it needs.
class InvalidArgumentNumberException : public exc::Exc {
 public:
  InvalidArgumentNumberException(const FileLine& p_where, Symbol::TType p_operation, int p_number, int p_required);
  std::string getExcName() const override;
  std::string getMsg() const override;
  Symbol::TType operation() const { return m_operation; }
  int number() const { return m_number; }
  int required() const { return m_required; }

 private:
  Symbol::TType m_operation;
  int m_number;
  int m_required;
};

class InvalidPointerException : public exc::Exc {
 public:
  explicit InvalidPointerException(const FileLine& p_where);
  std::string getExcName() const override;
};

// A definition that reaches itself; holds the names along the cycle.
class CyclicTemplateException : public exc::Exc {
 public:
  CyclicTemplateException(const FileLine& p_where, const std::vector<std::string>& p_names);
  std::string getExcName() const override;
  std::string getMsg() const override;
  std::vector<std::string> names() const { return m_names; }

 private:
  std::vector<std::string> m_names;
};

// A function that is not the terminal asked for.
class NoTerminalException : public exc::Exc {
 public:
  NoTerminalException(const FileLine& p_where, const std::string& p_function);
  std::string getExcName() const override;
  std::string getMsg() const override = 0;
  std::string function() const { return m_function; }

 private:
  std::string m_function;
};

class NoValueException : public NoTerminalException {
 public:
  using NoTerminalException::NoTerminalException;
  std::string getExcName() const override;
  std::string getMsg() const override;
};

class NoVariableException : public NoTerminalException {
 public:
  using NoTerminalException::NoTerminalException;
  std::string getExcName() const override;
  std::string getMsg() const override;
};

class DivisionByZeroException : public exc::Exc {
 public:
  explicit DivisionByZeroException(const FileLine& p_where);
  std::string getExcName() const override;
};

class DomainErrorException : public exc::Exc {
 public:
  explicit DomainErrorException(const FileLine& p_where);
  std::string getExcName() const override;
};

}  // namespace functions
}  // namespace zelkmc
