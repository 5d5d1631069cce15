// The variable values against which a rate function is evaluated: unsigned values indexed by
// the variable ids that numbering wrote into the tree, and a map from names to those ids.
#pragma once
#include <cstdint>
#include <ostream>
#include <map>
#include <string>
#include <vector>

namespace zelkmc {
namespace functions {

class FunctionArgument {
 public:
  virtual ~FunctionArgument();
  virtual FunctionArgument* clone() const = 0;
  // Stores the value at the index, growing the values with zeros as needed.
  virtual void add(unsigned p_value, unsigned p_index) = 0;
  virtual void init() = 0;
  virtual void set(unsigned p_value, unsigned p_index) = 0;
  // The value at the index; an index without a value gives 0 and a diagnostic line.
  virtual unsigned get(unsigned p_index) const = 0;
  // Empties the values; the largest index and the name map stay.
  virtual void clear() = 0;
  // The id of a name, or 4294967295 when the name is unknown.
  virtual unsigned translate(std::string p_name) = 0;
  // The values in index order separated by ",".
  virtual void print(std::ostream& p_os) const = 0;
  virtual bool contains(unsigned p_index) = 0;
};

std::ostream& operator<<(std::ostream& p_os, const FunctionArgument& p_arg);

// Implements the interface over a concrete class T that holds the values (T::values) and
// supplies the hooks setImpl, getImpl, initImpl and translateImpl.
template <class T>
class FunctionArgumentImpl : public FunctionArgument {
 public:
  void add(unsigned p_value, unsigned p_index) override;
  void init() override { initImpl(); }
  void set(unsigned p_value, unsigned p_index) override { setImpl(p_value, p_index); }
  unsigned get(unsigned p_index) const override { return getImpl(p_index); }
  void clear() override { self().values.clear(); }
  unsigned translate(std::string p_name) override { return translateImpl(std::move(p_name)); }
  void print(std::ostream& p_os) const override;
  bool contains(unsigned) override { return true; }

  unsigned maxIndex() const { return m_nMaxIndex; }

 protected:
  virtual void setImpl(unsigned p_value, unsigned p_index) = 0;
  virtual unsigned getImpl(unsigned p_index) const = 0;
  virtual void initImpl() = 0;
  virtual unsigned translateImpl(std::string p_name) = 0;

  unsigned m_nMaxIndex = 0;

 private:
  T& self() { return static_cast<T&>(*this); }
  const T& self() const { return static_cast<const T&>(*this); }
};

// Supplies clone() as a copy of the concrete class.
template <class Base, class T>
class Cloneable : public Base {
 public:
  FunctionArgument* clone() const override { return new T(static_cast<const T&>(*this)); }
};

class VectorBasedFunctionArgument
    : public Cloneable<FunctionArgumentImpl<VectorBasedFunctionArgument>, VectorBasedFunctionArgument> {
 public:
  VectorBasedFunctionArgument() = default;
  // An empty argument whose largest index starts at the given one.
  explicit VectorBasedFunctionArgument(unsigned p_nMaxIndex) { m_nMaxIndex = p_nMaxIndex; }

  std::vector<uint32_t> values;
  std::map<std::string, unsigned> nameToId;

 protected:
  void setImpl(unsigned p_value, unsigned p_index) override;
  unsigned getImpl(unsigned p_index) const override;
  void initImpl() override {}
  unsigned translateImpl(std::string p_name) override;
};

template <class T>
void FunctionArgumentImpl<T>::add(unsigned p_value, unsigned p_index) {
  if (p_index > m_nMaxIndex) m_nMaxIndex = p_index;
  auto& l_values = self().values;
  if (l_values.size() <= p_index) l_values.resize(size_t(p_index) + 1, 0);
  l_values[p_index] = p_value;
}

template <class T>
void FunctionArgumentImpl<T>::print(std::ostream& p_os) const {
  bool l_bFirst = true;
  for (auto l_value : self().values) {
    if (!l_bFirst) p_os << ',';
    l_bFirst = false;
    p_os << l_value;
  }
}

}  // namespace functions
}  // namespace zelkmc
