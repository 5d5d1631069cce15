// The colour-set environment: registrations and their refusals, the domain messages of value
// bindings, what names denote, element-of tests and auxiliary variables.
#include <gtest/gtest.h>

#include <sstream>

#include "ColexprTestSupport.h"
#include "zelk/andl/Net.h"
#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using colexpr::element_descriptor;
using colexpr::environment;
using colexpr_test::messageOf;

namespace {
// Each string becomes one entry of the type list, so "<n,s>" is a single nested entry and not two.
element_descriptor descriptor(element_descriptor::TType p_type, std::vector<std::string> p_types) {
  element_descriptor l_d;
  l_d.type = p_type;
  for (const std::string& l_t : p_types) l_d.types.add(l_t);
  return l_d;
}
}  // namespace

TEST(ColexprEnvironment, SharedNamespaceRefusesDuplicatesAndChangesNothing) {
  environment l_env;
  l_env.registerIntColorset("A", ds::IntSet("{1..3}"));
  // Taken before the refused calls, so that names and expressions can be compared with their
  // earlier state.
  const environment l_before = l_env;

  // Variables and colour sets share one namespace, so even a variable may not take the name of a
  // colour set.
  EXPECT_EQ(messageOf([&] { l_env.registerVariable("A", "A"); }), "unable to register variable A\n");
  EXPECT_EQ(messageOf([&] { l_env.registerIntColorset("A", ds::IntSet("{7}")); }), "unable to register Int colorset A\n");
  EXPECT_EQ(messageOf([&] { l_env.registerStringColorset("A", ds::StringSet("{a}")); }),
            "unable to register String colorset A\n");
  element_descriptor l_d(element_descriptor::SET, "n");
  EXPECT_EQ(messageOf([&] { l_env.registerColorset("A", l_d, "{9}"); }), "unable to register colorset A\n");
  EXPECT_EQ(l_env.names, l_before.names);
  // The refused call offered {7}; the old set shows that the name is checked before the definition
  // is stored.
  EXPECT_EQ(l_env.intColorsets.at("A").toString(), "{1..3}");
  EXPECT_EQ(l_env.colorsetExpressions, l_before.colorsetExpressions);
  EXPECT_TRUE(l_env.variableColorsets.empty());
  // On this level a duplicate is told by the return value; the register calls above turn it into
  // an exception.
  EXPECT_FALSE(l_env.registerName("A", environment::VARIABLE));
  EXPECT_TRUE(l_env.registerName("B", environment::COLORSET));
  // The name alone is registered here, with no set behind it, so looking it up finds nothing to
  // describe.
  EXPECT_EQ(l_env.lookUpName("B").type, element_descriptor::UNSPECIFIED);
}

TEST(ColexprEnvironment, VariableValuesAndDomainMessages) {
  environment l_env = colexpr_test::makeEnvironment();
  // Registration accepts a colour set that does not exist. The error comes only when the set of u
  // is asked for.
  l_env.registerVariable("u", "Nowhere");

  EXPECT_EQ(messageOf([&] { l_env.getIntVarColorset("u"); }), "wrong set type 'Nowhere' for variable 'u'\n");
  // For an unknown variable the set name in the message is empty, which tells it apart from a
  // known variable with a wrong set.
  EXPECT_EQ(messageOf([&] { l_env.getIntVarColorset("nobody"); }), "wrong set type '' for variable 'nobody'\n");
  EXPECT_EQ(messageOf([&] { l_env.getStringVarColorset("x"); }), "wrong set type 'I' for variable 'x'\n");
  EXPECT_EQ(messageOf([&] { l_env.getIntColorset("S"); }), "accessing undefined colorset: S\n");

  EXPECT_EQ(messageOf([&] { l_env.getIntVarValue("x"); }), "accessing unspecified value for variable: x\n");
  EXPECT_EQ(messageOf([&] { l_env.setIntVarValue("x", 6); }), "value: 6violates domain contraint of given colorset I\n");
  l_env.setIntVarValue("x", 4);
  EXPECT_EQ(messageOf([&] { l_env.setIntVarValue("x", 0); }), "value: 0violates domain contraint of given colorset I\n");
  EXPECT_EQ(l_env.getIntVarValue("x"), 4);  // the earlier value stays bound

  // An integer given for a string variable is an index into its set. S has three elements, so -1
  // and 3 are just outside and 0 gives "blue".
  EXPECT_EQ(messageOf([&] { l_env.setStringVarValue("s", -1); }),
            "value: -1violates domain contraint of given colorset S\n");
  EXPECT_EQ(messageOf([&] { l_env.setStringVarValue("s", 3); }), "value: 3violates domain contraint of given colorset S\n");
  l_env.setStringVarValue("s", 0);
  EXPECT_EQ(l_env.getStringVarValue("s"), "blue");
  EXPECT_EQ(messageOf([&] { l_env.setStringVarValue("s", std::string("black")); }),
            "value: blackviolates domain contraint of given colorset S\n");
  l_env.setStringVarValue("s", std::string("red"));
  EXPECT_EQ(l_env.getStringVarValue("s"), "red");

  std::ostringstream l_out;
  // Unsetting an unknown variable prints to std::cout instead of throwing. The old buffer has to
  // be put back before l_out is destroyed, or std::cout would keep a dangling pointer.
  std::streambuf* l_old = std::cout.rdbuf(l_out.rdbuf());
  l_env.unsetIntVarValue("nobody");
  l_env.unsetIntVarValue("x");
  l_env.unsetStringVarValue("s");
  std::cout.rdbuf(l_old);
  EXPECT_EQ(l_out.str(), "error :no Int colorset defined for variable nobody \n");
  // The variables are still registered but have no value again, so reading them throws as before
  // the first binding.
  EXPECT_THROW(l_env.getIntVarValue("x"), exc::Exc);
  EXPECT_THROW(l_env.getStringVarValue("s"), exc::Exc);
}

TEST(ColexprEnvironment, NamesDenoteSetsElementsOrNothing) {
  const environment l_env = colexpr_test::makeEnvironment();
  struct Case {
    const char* name;
    const char* printed;
  };
  // The letter in front tells a set (s) from an element (e), and the brackets hold its type: n for
  // integer, s for string. A product lists the names of its factors, and the variable p prints
  // those of its set P. An unknown name gives a descriptor without a type, not an exception.
  const Case l_cases[] = {
      {"I", "s<n>"}, {"x", "e<n>"}, {"S", "s<s>"}, {"s", "e<s>"}, {"P", "s<I,C>"}, {"p", "e<I,C>"}, {"nowhere", "unspecified"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    EXPECT_EQ(l_env.lookUpName(l_case.name).toString(), l_case.printed);
  }
  EXPECT_EQ(l_env.lookUpColorset("nowhere").type, element_descriptor::UNSPECIFIED);
  EXPECT_EQ(l_env.lookUpColorsetExpression("P"), "PROD(I, C)");
  EXPECT_EQ(l_env.lookUpColorsetExpression("I"), "{1..5}");
  // The names come sorted, and variables without a value, such as z, are included.
  EXPECT_EQ(l_env.varNames(), (std::vector<std::string>{"c", "d", "p", "s", "t", "x", "y", "z"}));
  // c ranges over an enumeration, whose colours are held as integers, so it counts as an integer
  // variable. The product variable p does not.
  EXPECT_TRUE(l_env.isIntVariable("c"));
  EXPECT_TRUE(l_env.isStringVariable("s"));
  EXPECT_FALSE(l_env.isIntVariable("p"));
  EXPECT_EQ(l_env.getVarColorsetName("p"), "P");
  EXPECT_EQ(l_env.getVarColorsetName("I"), "");
}

TEST(ColexprEnvironment, ElementOf) {
  const environment l_env = colexpr_test::makeEnvironment();
  struct Case {
    element_descriptor element;
    element_descriptor set;
    bool expected;
  };
  const Case l_cases[] = {
      {descriptor(element_descriptor::ELEMENT, {"n", "n"}), descriptor(element_descriptor::SET, {"I", "C"}), true},
      {descriptor(element_descriptor::ELEMENT, {"n", "n"}), descriptor(element_descriptor::SET, {"I", "S"}), false},
      {descriptor(element_descriptor::ELEMENT, {"<n,s>", "n"}), descriptor(element_descriptor::SUBSET, {"<n,S>", "n"}), true},
      {descriptor(element_descriptor::ELEMENT, {"<n,s>", "n"}), descriptor(element_descriptor::SUBSET, {"<n,I>", "n"}), false},
      {descriptor(element_descriptor::ELEMENT, {"<n,s>"}), descriptor(element_descriptor::SET, {"n"}), false},
      {descriptor(element_descriptor::ELEMENT, {"I"}), descriptor(element_descriptor::SET, {"I"}), true},
      {descriptor(element_descriptor::ELEMENT, {"I"}), descriptor(element_descriptor::SET, {"C"}), false},
      {descriptor(element_descriptor::ELEMENT, {"d"}), descriptor(element_descriptor::SET, {"d"}), true},
      {descriptor(element_descriptor::ELEMENT, {}), descriptor(element_descriptor::SET, {}), true},
      {descriptor(element_descriptor::ELEMENT, {"n"}), descriptor(element_descriptor::SET, {"n", "n"}), false},
      {descriptor(element_descriptor::SET, {"n"}), descriptor(element_descriptor::SET, {"n"}), false},
      {descriptor(element_descriptor::ELEMENT, {"n"}), descriptor(element_descriptor::ELEMENT, {"n"}), false},
  };
  for (size_t l_i = 0; l_i < sizeof(l_cases) / sizeof(l_cases[0]); ++l_i) {
    SCOPED_TRACE(l_cases[l_i].element.toString() + " in " + l_cases[l_i].set.toString());
    EXPECT_EQ(colexpr::elementOf(l_cases[l_i].element, l_cases[l_i].set, l_env), l_cases[l_i].expected);
  }
}

TEST(ColexprEnvironment, AuxiliaryVariablesAreForgottenEntirely) {
  environment l_env = colexpr_test::makeEnvironment();
  l_env.removeAuxilaryVariables();  // none yet: nothing happens
  // These are the eight variables of the test environment, so the removal has not touched an
  // ordinary one.
  EXPECT_EQ(l_env.varNames().size(), 8u);

  l_env.registerAuxilaryVariable("_I__AUX_VAR_0", "I");
  l_env.setIntVarValue("_I__AUX_VAR_0", 2);
  EXPECT_EQ(l_env.nrAuxilaryVariables(), 1u);
  l_env.removeAuxilaryVariables();
  EXPECT_EQ(l_env.nrAuxilaryVariables(), 0u);
  EXPECT_FALSE(l_env.isVariable("_I__AUX_VAR_0"));
  // The value has to go with the name. If it stayed, a later variable of the same name would start
  // out bound to 2.
  EXPECT_EQ(l_env.intValues.count("_I__AUX_VAR_0"), 0u);
  EXPECT_EQ(l_env.varNames().size(), 8u);
  // Registration refuses a taken name, so this passes only if the name has left the shared
  // namespace too.
  EXPECT_NO_THROW(l_env.registerVariable("_I__AUX_VAR_0", "I"));
}

TEST(ColexprEnvironment, ColourFunctionsAreHandedOutAsCopies) {
  environment l_env;
  andl::ColorFunction::Params l_params = {{"I", "x"}, {"I", "y"}};
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("f", "P", l_params, "(y,x)"));
  auto l_first = l_env.lookUpColorFunction("f");
  auto l_second = l_env.lookUpColorFunction("f");
  ASSERT_TRUE(l_first && l_second);
  // Each lookup gives a new object, so a caller may rewrite the body it gets, and neither the
  // environment nor an earlier copy changes.
  EXPECT_NE(l_first.get(), l_second.get());
  l_first->body_ = "changed";
  EXPECT_EQ(l_env.lookUpColorFunction("f")->body_, "(y,x)");
  EXPECT_EQ(l_second->params_.size(), 2u);
  // An unknown function gives a null pointer, so callers have to test the result before using it.
  EXPECT_FALSE(l_env.lookUpColorFunction("g"));
  // A second registration under the same name replaces the function, whereas variables and colour
  // sets refuse a duplicate.
  l_env.registerColorFunction(std::make_shared<andl::ColorFunction>("f", "I", andl::ColorFunction::Params{}, "1"));
  EXPECT_EQ(l_env.lookUpColorFunction("f")->body_, "1");
}

TEST(ColexprDescriptor, PrintedFormsAndTypeLists) {
  colexpr::type_list_repr<std::string> l_list;
  EXPECT_EQ(l_list.toString(), "<>");
  colexpr::type_list_repr<std::string> l_one;
  l_one.add("a");
  l_list.add(l_one);
  colexpr::type_list_repr<std::string> l_two;
  l_two.add("a");
  l_two.add("b");
  l_list.add(l_two);
  // A list with one entry prints without brackets when nested, so <a> appears as a, while the
  // empty list and the outermost one keep theirs. The size counts direct entries: a and <a,b> make
  // 2, not 3.
  EXPECT_EQ(l_list.toString(), "<a,<a,b>>");
  EXPECT_EQ(l_list.size(), 2u);

  element_descriptor l_multiset;
  l_multiset.type = element_descriptor::MULTISET;
  // A multiset is printed from its components joined by ++; its own type list stays empty and does
  // not show.
  l_multiset.components = {element_descriptor(element_descriptor::ELEMENT, "n"),
                           element_descriptor(element_descriptor::ELEMENT, "n")};
  EXPECT_EQ(l_multiset.toString(), "e<n>++e<n>");
  EXPECT_EQ(descriptor(element_descriptor::ERROR, {}).toString(), "error");
  // A type value outside the enumeration prints like ERROR.
  EXPECT_EQ(descriptor(static_cast<element_descriptor::TType>(9), {}).toString(), "error");

  std::ostringstream l_os;
  // The separator stands only between entries, and the brackets are written once around the whole
  // range.
  aux::outputRange(l_os, l_multiset.components, ";", "[", "]");
  EXPECT_EQ(l_os.str(), "[e<n>;e<n>]");
  std::ostringstream l_failed;
  // A stream that has already failed makes the output throw, so lost text does not go unnoticed by
  // the caller.
  l_failed.setstate(std::ios::badbit);
  EXPECT_THROW(aux::outputRange(l_failed, l_multiset.components, ";", "[", "]"), exc::Exc);
}
