// Loading the declarations of a coloured net from its tables: constants (also as expressions
// over earlier constants), every kind of colour set, variables and user functions, the exact
// reports of the rows that fail, subsets through the subset source, and a second load that
// sees only the edited declarations.
#include <functional>
#include <memory>

#include "../CpnFixtures.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "TestNets.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

namespace {

// The sets as "name=code{colours}", separated by blanks.
std::string Sets(KR_CPN_ColorSetClass& p_rRegistry) {
  // The sets come out in registration order, each with its numeric type code, so a wrong order or
  // a wrong kind shows up as well as wrong colours. The list pointer is followed without a check:
  // it is null after a load from a net that has no declaration tables, so this helper needs a load
  // that found them.
  std::string l_s;
  for (KR_CPN_ColorSet* l_pcSet : *p_rRegistry.m_pvColorSets)
    l_s += (l_s.empty() ? "" : " ") + l_pcSet->m_sName.utf8_string() + "=" +
           std::to_string(l_pcSet->m_DataType) + "{" + cpn_test::Joined(l_pcSet->m_vColors) + "}";
  return l_s;
}

// The constants as "name=value" in name order.
std::string Constants(KR_CPN_ColorSetClass& p_rRegistry) {
  std::string l_s;
  for (const auto& l_rEntry : *p_rRegistry.m_pmConstants) {
    // A constant keeps its value in the member that fits its type. The string member serves as the
    // default, which covers string and index constants such as Idx[2]; int and bool values replace
    // it in the two lines below.
    const KR_CPN_Variable_Constant& l_rConstant = l_rEntry.second;
    wxString l_sValue = l_rConstant.m_sStringValue;
    if (l_rConstant.m_DataType == CPN_INTEGER) l_sValue = wxString::Format("%d", l_rConstant.m_nIntValue);
    if (l_rConstant.m_DataType == CPN_BOOLEAN) l_sValue = l_rConstant.m_bBoolValue ? "true" : "false";
    l_s += (l_s.empty() ? "" : ",") + l_rEntry.first.utf8_string() + "=" + l_sValue.utf8_string();
  }
  return l_s;
}

// The variables as "name:set/code" in name order.
std::string Variables(KR_CPN_ColorSetClass& p_rRegistry) {
  // The number after the slash is the type code stored in the variable itself. It has to agree
  // with the code of its colour set: a variable over the enum set E prints E/4, and E itself
  // prints E=4 in Sets.
  std::string l_s;
  for (const auto& l_rEntry : *p_rRegistry.m_pmVariables)
    l_s += (l_s.empty() ? "" : " ") + l_rEntry.first.utf8_string() + ":" +
           l_rEntry.second.m_sColorSet.utf8_string() + "/" + std::to_string(l_rEntry.second.m_DataType);
  return l_s;
}

// Keeps the loader, the registry it filled and the result of the load together, so a test can
// still look at the registry after a load that failed, and can run the same loader again on the
// same registry.
struct Loaded {
  KR_CPN_ValueAssign m_cLoader;
  KR_CPN_ColorSetClass m_cRegistry;
  bool m_bResult = false;
};

class CpnLoading : public ::testing::Test {
 protected:
  // Throws away dialogs left over from earlier tests, so that a test that counts the shown dialogs
  // sees its own only.
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override {
    // The services were built on the graph, so they go first, here and in NewNet. The member order
    // gives the same sequence on destruction: services, then graph, then net class.
    m_pcServices.reset();
    korvel_test::TakeShownDialogs();
  }

  // A new net with the five declaration tables holding these rows becomes the current net.
  void NewNet(const wxString& p_sDeclarations) {
    // Assigning the new graph below destroys the old one, so the services that point to it must be
    // gone by then. The ASSERT_TRUE leaves only this helper, not the calling test; after such a
    // failure the test goes on without services.
    m_pcServices.reset();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    ASSERT_TRUE(korvel_test::FillAllDeclarations(m_pcGraph.get(), p_sDeclarations));
    m_pcServices = std::make_unique<cpn_test::NetServices>(m_pcGraph.get());
  }
  // Gives access to a table of the current net, for cell values that a test sets after NewNet.
  // Such edits must come before the load that is meant to see them.
  KR_DS_ColListAttribute* Table(const wxString& p_sTable) {
    return korvel_test::DeclarationTable(m_pcGraph.get(), p_sTable);
  }
  // Loads the current net's declarations into a new loader and registry.
  std::unique_ptr<Loaded> Load() {
    // No graph is passed to the loader: it works on the net that the services made current, so
    // those must exist before this call. Each call starts with an empty registry, which keeps the
    // cases of a table test apart.
    auto l_pcLoaded = std::make_unique<Loaded>();
    l_pcLoaded->m_bResult = l_pcLoaded->m_cLoader.InitializeColorset(l_pcLoaded->m_cRegistry, true);
    return l_pcLoaded;
  }
  // The values of an expression checked and evaluated against the registry, "colour:count"
  // joined by ","; "failed" when it does not check or evaluate.
  std::string Evaluate(KR_CPN_ColorSetClass& p_rRegistry, const char* p_pchText,
                       const char* p_pchColorSet = "") {
    // A fresh context for each call means that no state passes from one expression to the next. It
    // is declared before the driver, which works on it by reference, and so outlives it.
    KR_CPN_Parse_Context l_cContext;
    l_cContext.SetColorSetClass(&p_rRegistry);
    l_cContext.SetColorSetName(p_pchColorSet);
    l_cContext.SetPlaceType("Place");
    auto l_pcDriver = make_CPN_Driver(l_cContext);
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    // The order is fixed: parsing builds what the check works on, and evaluation comes after the
    // check. The first step that fails ends the chain, so a syntax error gives "failed" as well.
    if (!l_pcDriver->parse_string(wxString(p_pchText)) || !l_cContext.CheckExpression() ||
        !l_cContext.EvaluateExpression(l_vValues))
      return "failed";
    std::string l_s;
    for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_vValues)
      l_s += (l_s.empty() ? "" : ",") + l_rValue.m_ColorValue.utf8_string() + ":" +
             std::to_string(l_rValue.m_Multiplicity);
    return l_s;
  }

  korvel_test::TableNetclass m_cNetclass{wxT("Bare Net")};
  // Declared after the net class and before the services, because the graph uses the first and is
  // used by the second.
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::unique_ptr<cpn_test::NetServices> m_pcServices;
  // One recorder serves all cases of a table test, and each case compares its reports exactly. The
  // loops therefore rely on Reports handing over the texts and leaving the recorder empty for the
  // next case.
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

// One table of declarations with the expected result. The constants are given for failing loads
// too, since rows ahead of the failing one stay registered.
struct ConstantCase {
  const char* m_pchDeclarations;
  bool m_bLoads;
  const char* m_pchConstants;
  const char* m_pchReports;
};

// Rows are evaluated from top to bottom, and an expression sees only the constants above it. With
// N=5 first, N*2 gives M=10; with M first, N is unknown, the load stops there and N is never
// registered. At the upper int limit H+1 is reported instead of wrapping round, and H itself
// stays. Of the bool cells only the lower-case "false" gives false here; "False" and a blank cell
// both give true.
TEST_F(CpnLoading, ConstantsInTableOrder) {
  const ConstantCase l_aCases[] = {
      {"constant: N | int | 5\nconstant: M | int | N*2", true, "M=10,N=5", ""},
      {"constant: M | int | N*2\nconstant: N | int | 5", false, "",
       "Variable, constant or color: N is not defined. Position:  |  error in the constant definition."},
      {"constant: B | bool | False\nconstant: F | bool | false\nconstant: E | bool |", true,
       "B=true,E=true,F=false", ""},
      {"constant: S | string | a b\nconstant: K | index | Idx[2]", true, "K=Idx[2],S=a b", ""},
      {"constant: L | int | -2147483648\nconstant: H | int | 2147483647", true,
       "H=2147483647,L=-2147483648", ""},
      // Out of range: refused, never cut down to another number.
      {"constant: L | int | 4294967297", false, "",
       "Invalid number: 4294967297 |  error in the constant definition."},
      {"constant: H | int | 2147483647\nconstant: L | int | H+1", false, "H=2147483647",
       "The result of the Add operator is out of the integer range. Position:  |  error in the constant definition."},
      {"constant: T | int | a", false, "",
       "Variable, constant or color: a is not defined. Position:  |  error in the constant definition."},
      {"colorset: A | int | 1-3\nconstant: C | A | 1", false, "",
       "A is not supported in the constant definition."},
      {"constant: N | int | 1\nconstant: 2x | int | 1", false, "N=1",
       "Invalid symbol: 2 in the 2xin the constant definition"},
  };
  for (const ConstantCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchDeclarations);
    NewNet(l_rCase.m_pchDeclarations);
    auto l_pcLoaded = Load();
    EXPECT_EQ(l_pcLoaded->m_bResult, l_rCase.m_bLoads);
    // Compared whether or not the load succeeded: in the case with the name 2x, N=1 must survive
    // the failure of the second row.
    EXPECT_EQ(Constants(l_pcLoaded->m_cRegistry), l_rCase.m_pchConstants);
    EXPECT_EQ(cpn_test::Reports(m_cRecorder), l_rCase.m_pchReports);
  }
}

// One net holds every type code from 0 to 7, so the expected string also fixes the order: basic
// sets first, then compound ones, each in table order. In a product the last component changes
// fastest. N nests P in another product, so its 6 colours times the 2 of B make 12, with the inner
// tuple kept in its own parentheses. U names E before A, yet the colours of A come first.
TEST_F(CpnLoading, EveryKindOfColourSet) {
  NewNet(R"(
      colorset: Dot | dot | dot
      colorset: A | int | 1-3
      colorset: S | string | a,b
      colorset: E | enum | red,green
      colorset: B | bool | true,false
      colorset: I | index | Idx[1-3]
      compound: P | product | A,E
      compound: U | union | E,A
      compound: AA | product | A,A
      compound: N | product | P,B
      variable: x | A
      variable: p | P
      variable: u | U
      variable: i | I
      variable: d | int
      variable: z w | E
  )");
  // The dot colour with blanks around it.
  Table("ColorsetList")->SetCell(0, 2u, wxT(" dot "));
  auto l_pcLoaded = Load();
  // Fatal on purpose: the lookups below follow the returned pointers without a check, and would
  // crash if the sets were not there.
  ASSERT_TRUE(l_pcLoaded->m_bResult);
  KR_CPN_ColorSetClass& l_rRegistry = l_pcLoaded->m_cRegistry;
  EXPECT_EQ(Sets(l_rRegistry),
            "Dot=0{dot} A=1{1,2,3} S=2{\"a\",\"b\"} E=4{red,green} B=3{true,false} "
            "I=5{Idx[1],Idx[2],Idx[3]} "
            "P=6{(1,red),(1,green),(2,red),(2,green),(3,red),(3,green)} U=7{1,2,3,red,green} "
            "AA=6{(1,1),(1,2),(1,3),(2,1),(2,2),(2,3),(3,1),(3,2),(3,3)} "
            "N=6{((1,red),true),((1,red),false),((1,green),true),((1,green),false),((2,red),true),"
            "((2,red),false),((2,green),true),((2,green),false),((3,red),true),((3,red),false),"
            "((3,green),true),((3,green),false)}");
  EXPECT_TRUE(l_rRegistry.LookupColorSet("A")->m_bSuccessive);
  EXPECT_EQ(l_rRegistry.LookupColorSet("I")->m_sIndexName, wxT("Idx"));
  KR_CPN_ColorSet* l_pcTwice = l_rRegistry.LookupColorSet("AA");
  // A is named twice in AA. The vector keeps both places, while the map has one entry for the one
  // distinct set. Code that needs the number of components must therefore ask the vector, not the
  // map.
  EXPECT_EQ(l_pcTwice->m_vComponentNames.size(), 2u);
  EXPECT_EQ(l_pcTwice->m_mComponents.size(), 1u);
  // The variable declared as "z w" is registered as zw, because names lose their blanks. The
  // variable d shows that a built-in type can stand where a colour set name is expected.
  EXPECT_EQ(Variables(l_rRegistry), "d:int/1 i:I/5 p:P/6 u:U/7 x:A/1 zw:E/4");
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
  // The sets are usable at once: an arc expression over the product.
  EXPECT_EQ(Evaluate(l_rRegistry, "2`(3,green) ++ (1,red)", "P"), "(3,green):2,(1,red):1");
}

// A failing load with what it leaves behind: the sets registered before the failing row, and the
// one report expected from it.
struct FailingCase {
  const char* m_pchDeclarations;
  const char* m_pchSets;     // what stays registered
  const char* m_pchReports;  // exact
};

// After C fails for its empty colours, D is not registered although its row is valid. Rows see
// only what stands above them, so P cannot use Q from the next row. One component is too few for a
// product, while two, as in A,A, are enough. A call from g to h gets the same report whether h
// stands above or below g, so the refusal does not depend on the order of the functions.
TEST_F(CpnLoading, TheFirstFailingRowStopsTheLoad) {
  const FailingCase l_aCases[] = {
      {"colorset: Point | dot | dot", "",
       "The colorset name for type dot should be Dot in the colorset definition."},
      {"colorset: Dot | dot | point", "",
       "The color name for type dot should be dot in the colorset definition."},
      {"colorset: A | int | 1-2\ncolorset: C | int |\ncolorset: D | int | 1", "A=1{1,2}",
       "The colors should not be empty."},
      {"colorset: E | enum | red,1x", "", "The color with the enum type should be an identifier."},
      {"colorset: A | ----Basic types---- | 1", "", "Please select data type"},
      {"colorset: A | int | 1-3\ncompound: P | ----Structured types---- | A,A", "A=1{1,2,3}",
       "Please select data type"},
      {"colorset: A | int | 1-3\ncompound: P | product | A,Q\ncompound: Q | product | A,A",
       "A=1{1,2,3}", "Q is not found in defined colorset."},
      {"colorset: A | int | 1-3\ncompound: P | product | A", "A=1{1,2,3}",
       "The components of P should be greater than 2"},
      // A blank component list fails its row; no memberless union is registered.
      {"colorset: A | int | 1-3\ncompound: U | union |", "A=1{1,2,3}",
       "product colors should not be empty when defining the colorset: U"},
      {"colorset: A | int | 1-3\nvariable: 1x | A", "A=1{1,2,3}",
       "Invalid symbol: 1 in the 1xin the variable definition"},
      {"colorset: A | int | 1-3\nvariable: x | Z", "A=1{1,2,3}",
       "Colorset: Z is not defined in the variable definition."},
      {"variable: x | ----User-defined colorsets----", "", "Please select data type"},
      {"colorset: A | int | 1-3\nfunction: int | f | int a | a+", "A=1{1,2,3}",
       "f parser error in the function definition."},
      {"function: int | f | int a | b", "", "Variable: b is not defined. Position: f"},
      {"function: int | f | int a | f(a)+1", "", "Function: f calls itself; a function may not call itself. Position: f"},
      // Two functions calling each other, and one calling another declared before it.
      {"function: int | g | int a | h(a)+1\nfunction: int | h | int a | g(a)", "",
       "Function: g calls the function h; a function body may use its parameters, constants and colours, not other functions. Position: g"},
      {"function: int | h | int a | a\nfunction: int | g | int a | h(a)+1", "",
       "Function: g calls the function h; a function body may use its parameters, constants and colours, not other functions. Position: g"},
      {"function: int | f | int a, int | 1", "", "Parameter type without name"},
      {"function: int | f | string s | 1", "", "Colorset: string is not defined in the function definition."},
      {"function: Q | f | int a | a", "", "Colorset: Q is not defined in the function definition."},
      {"function: int | 2f | int a | a", "", "2f is illegal in the function definition"},
  };
  for (const FailingCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchDeclarations);
    NewNet(l_rCase.m_pchDeclarations);
    auto l_pcLoaded = Load();
    EXPECT_FALSE(l_pcLoaded->m_bResult);
    EXPECT_EQ(Sets(l_pcLoaded->m_cRegistry), l_rCase.m_pchSets);
    // An exact comparison, so a second report after the first failure would break the case too.
    EXPECT_EQ(cpn_test::Reports(m_cRecorder), l_rCase.m_pchReports);
  }
}

TEST_F(CpnLoading, NamesLoseTheirBlanksButColourSetCellsDoNot) {
  NewNet("colorset: A | int | 1-3\nvariable: x | A");
  // The variable's colour-set cell names A with a blank after it.
  Table("VariableList")->SetCell(0, 1u, wxT("A "));
  auto l_pcLoaded = Load();
  // The colour set cell is looked up as it stands, so "A " does not find A. The report repeats the
  // cell unchanged, which is why it has two blanks after the A.
  EXPECT_FALSE(l_pcLoaded->m_bResult);
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "Colorset: A  is not defined in the variable definition.");
  // SetUp emptied the list, so what is taken here was shown by this one load. The size is checked
  // with ASSERT because the next line reads the first element.
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Variable definition checking");
}

TEST_F(CpnLoading, FunctionsWithTheirParametersAndBodies) {
  NewNet(R"(
      colorset: A | int | 1-5
      colorset: E | enum | red,green
      constant: N | int | 10
      function: int | f | int a, E c | a+N
      function: E | g | E c | +c
      function: bool | h | bool b | !b
  )");
  auto l_pcLoaded = Load();
  ASSERT_TRUE(l_pcLoaded->m_bResult);
  KR_CPN_FunctionMap& l_rFunctions = *l_pcLoaded->m_cRegistry.m_pmFunctions;
  // Fatal, since at() below throws for a name that is not in the map.
  ASSERT_EQ(l_rFunctions.size(), 3u);
  const KR_CPN_Function& l_rF = l_rFunctions.at("f");
  EXPECT_EQ(l_rF.m_DataType, CPN_INTEGER);
  // The colour set name is filled only for a user-defined set. For a built-in type such as int it
  // stays empty and the type code alone tells the type; the same holds for the parameters a and c
  // below.
  EXPECT_EQ(l_rF.m_sReturnColorSet, wxT(""));
  // Parameters are looked up by name, so the position, counted from 0, is what ties a call's
  // arguments to them: in f(5, red) the 5 goes to a and red to c.
  EXPECT_EQ(l_rF.m_mParameter.at("a").m_nPosition, 0);
  EXPECT_EQ(l_rF.m_mParameter.at("a").m_DataType, CPN_INTEGER);
  EXPECT_EQ(l_rF.m_mParameter.at("a").m_sColorSet, wxT(""));
  EXPECT_EQ(l_rF.m_mParameter.at("c").m_nPosition, 1);
  EXPECT_EQ(l_rF.m_mParameter.at("c").m_DataType, CPN_ENUM);
  EXPECT_EQ(l_rF.m_mParameter.at("c").m_sColorSet, wxT("E"));
  EXPECT_EQ(l_rFunctions.at("g").m_sReturnColorSet, wxT("E"));
  EXPECT_EQ(l_rFunctions.at("g").m_DataType, CPN_ENUM);
  // Every function must hold its own parse context after the load. The name is printed on failure,
  // as the loop alone would not tell which function lacks it.
  for (const auto& l_rEntry : l_rFunctions) EXPECT_TRUE(l_rEntry.second.m_pcParseContext) << l_rEntry.first;
  // The bodies were parsed and checked once, and serve every call.
  EXPECT_EQ(Evaluate(l_pcLoaded->m_cRegistry, "f(5, red)"), "15:1");
  // The body +c takes the next colour of the enum and wraps at the end: green is the last of
  // red,green, so red follows.
  EXPECT_EQ(Evaluate(l_pcLoaded->m_cRegistry, "g(green)", "E"), "red:1");
  EXPECT_EQ(Evaluate(l_pcLoaded->m_cRegistry, "h(true)"), "false:1");
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

TEST_F(CpnLoading, ANetWithoutDeclarationTablesLoadsNothing) {
  // Built by hand, because NewNet would add the five tables. Without them the load fails silently:
  // no report, and the list of sets stays null.
  m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  m_pcServices = std::make_unique<cpn_test::NetServices>(m_pcGraph.get());
  auto l_pcLoaded = Load();
  EXPECT_FALSE(l_pcLoaded->m_bResult);
  EXPECT_EQ(l_pcLoaded->m_cRegistry.m_pvColorSets, nullptr);
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");

  // Tables without rows are a different case from no tables. The load succeeds, and the lists
  // exist but are empty, so a caller can tell the two apart by the null pointer.
  NewNet("");
  l_pcLoaded = Load();
  EXPECT_TRUE(l_pcLoaded->m_bResult);
  ASSERT_NE(l_pcLoaded->m_cRegistry.m_pvColorSets, nullptr);
  EXPECT_TRUE(l_pcLoaded->m_cRegistry.m_pvColorSets->empty());
  EXPECT_TRUE(l_pcLoaded->m_cRegistry.m_pmFunctions->empty());
}

// Another load on the same loader sees the edited tables only: the registry keeps its size,
// and what is no longer declared is gone.
TEST_F(CpnLoading, AReloadSeesTheEditedDeclarationsOnly) {
  NewNet(R"(
      colorset: A | int | 1-3
      compound: P | product | A,A
      variable: x | A
      constant: N | int | 2
      constant: K | int | 3
      function: int | f | A a | a+N
  )");
  // Load would make a new loader and registry on each call, so this test keeps one pair for all
  // its loads.
  Loaded l_cLoaded;
  ASSERT_TRUE(l_cLoaded.m_cLoader.InitializeColorset(l_cLoaded.m_cRegistry, true));
  KR_CPN_ColorSetClass& l_rRegistry = l_cLoaded.m_cRegistry;
  EXPECT_EQ(l_rRegistry.m_pvColorSets->size(), 2u);
  // The body a+N gives 1+2=3 with the first value of N.
  EXPECT_EQ(Evaluate(l_rRegistry, "f(1)"), "3:1");

  // Cells are addressed by row, then column, both from 0. These edits widen A to 1-5, set N to 7,
  // rename K to L with its value 3 kept, and remove all functions.
  Table("ColorsetList")->SetCell(0, 2u, wxT("1-5"));
  Table("ConstantList")->SetCell(0, 2u, wxT("7"));
  Table("ConstantList")->SetCell(1, 0u, wxT("L"));
  Table("FunctionList")->Clear();
  // Loading three times shows that nothing piles up: entries added to old lists instead of
  // replacing them would make the counts grow with each round.
  for (int l_nLoad = 0; l_nLoad < 3; ++l_nLoad) {
    SCOPED_TRACE(l_nLoad);
    ASSERT_TRUE(l_cLoaded.m_cLoader.InitializeColorset(l_rRegistry, true));
    EXPECT_EQ(l_rRegistry.m_pvColorSets->size(), 2u);
    EXPECT_EQ(l_rRegistry.LookupColorSet("A")->m_vColors.size(), 5u);
    // P's own row was not edited. Its 25 colours, 5 times 5, show that it is built again from the
    // new A instead of keeping the former 9.
    EXPECT_EQ(l_rRegistry.LookupColorSet("P")->m_vColors.size(), 25u);
    EXPECT_EQ(Constants(l_rRegistry), "L=3,N=7");
    EXPECT_TRUE(l_rRegistry.m_pmFunctions->empty());
    EXPECT_EQ(Variables(l_rRegistry), "x:A/1");
  }
  // No value is bound to x, and the result is N alone, so an unbound int variable counts as 0 in
  // this evaluation.
  EXPECT_EQ(Evaluate(l_rRegistry, "x+N", ""), "7:1");
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

// Subsets take their colours from the subset source, their kind from the parent, and their
// variables are registered before the next row is built.
TEST_F(CpnLoading, SubsetsComeFromTheSubsetSource) {
  // In a subset row the second cell names the parent instead of a type, and the third holds the
  // predicate. This works for basic sets (Low) and for compound sets (Diag).
  NewNet(R"(
      colorset: A | int | 1-4
      colorset: Low | A | x<3
      compound: P | product | A,A
      compound: Diag | P | y=z
      variable: y | Low
  )");
  std::vector<std::string> l_vCalls;
  // Built without Load, because the subset source has to be set before the declarations are read.
  auto l_pcLoaded = std::make_unique<Loaded>();
  l_pcLoaded->m_cLoader.SetSubsetColors(
      [&](const wxString& p_sName, const wxString& p_sPredicate, const wxString& p_sParent,
          KR_CPN_ColorSetClass& p_rRegistry, std::vector<wxString>& p_vColors) {
        l_vCalls.push_back((p_sName + "|" + p_sPredicate + "|" + p_sParent).utf8_string() +
                           (p_rRegistry.m_pmVariables->count("y") ? "|y" : ""));
        KR_CPN_ColorSet* l_pcParent = p_rRegistry.LookupColorSet(p_sParent);
        p_vColors.assign(l_pcParent->m_vColors.begin(), l_pcParent->m_vColors.begin() + 2);
        return true;
      });
  ASSERT_TRUE(l_pcLoaded->m_cLoader.InitializeColorset(l_pcLoaded->m_cRegistry, true));
  // The trailing "|y" is the point: y ranges over Low, so it is missing while Low itself is built
  // and present when Diag asks for its colours.
  EXPECT_EQ(l_vCalls, (std::vector<std::string>{"Low|x<3|A", "Diag|y=z|P|y"}));
  KR_CPN_ColorSetClass& l_rRegistry = l_pcLoaded->m_cRegistry;
  EXPECT_EQ(Sets(l_rRegistry),
            "A=1{1,2,3,4} Low=1{1,2} P=6{" + cpn_test::Joined(l_rRegistry.LookupColorSet("P")->m_vColors) +
                "} Diag=6{(1,1),(1,2)}");
  // The link is kept on both sides: a subset names its parent, and the parent lists its subsets.
  // Diag also takes over the component names of P.
  EXPECT_EQ(l_rRegistry.LookupColorSet("Low")->m_sParentColorSet, wxT("A"));
  EXPECT_EQ(cpn_test::Joined(l_rRegistry.LookupColorSet("A")->m_vSubsetNames), "Low");
  EXPECT_EQ(cpn_test::Joined(l_rRegistry.LookupColorSet("P")->m_vSubsetNames), "Diag");
  EXPECT_EQ(cpn_test::Joined(l_rRegistry.LookupColorSet("Diag")->m_vComponentNames), "A,A");
  EXPECT_EQ(Variables(l_rRegistry), "y:Low/1");

  // Without a source of its own the loader asks a syntax checker, which solves the predicate
  // over the parent's variables: x is not declared here, so the subset is refused and the load
  // stops there.
  auto l_pcPlain = Load();
  EXPECT_FALSE(l_pcPlain->m_bResult);
  // Low is the second row, so only A is registered; P and Diag are never reached.
  EXPECT_EQ(Sets(l_pcPlain->m_cRegistry), "A=1{1,2,3,4}");
  EXPECT_NE(cpn_test::Reports(m_cRecorder), "");
}

}  // namespace
