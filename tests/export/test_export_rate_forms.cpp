// Every function and operator of the rates the simulator runs, in every export that writes rates
// for another program, each checked by that program where one is installed and against the
// program's own simulation of the net: libSBML reads the SBML model and an integration of its
// laws (scipy) simulates it, octave-cli runs the Octave and the Matlab ODE files, the ODE text
// reads back in the rate language, and the Modelica model's rates are parsed by the language's
// grammar and evaluated by a reading of their own; the LaTeX equations typeset each rate as
// written by hand, and pdflatex compiles them. What a target has no form for is refused, naming
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/filefn.h>

#include "ConsumerControl.h"
#include "DialogAnswers.h"
#include "EquationNets.h"
#include "TestPaths.h"
#include "export/code/KR_ExportModelica.h"
#include "export/equations/KR_ExportContODE.h"
#include "export/equations/KR_ExportContPed2LaTeX.h"
#include "export/sbml/KR_ExportContPed2SBML.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "krsim/engine/ExprCompiler.h"

using eq_test::EquationNet;
using eq_test::ReadFile;
using eq_test::WriteWith;

namespace {

using Rows = std::vector<std::vector<double>>;

// One rate and what each target refuses it for: a word of its refusal, or null where the
// target writes it.
struct RateCase {
  const char* m_pchRate;
  const char* m_pchSbml;
  const char* m_pchOctave;  // Octave and Matlab alike
  const char* m_pchModelica;
  // The rate as the LaTeX equations typeset it, written by hand (every target has a form).
  const char* m_pchLatex;
};

// Each rate is that of a reversible transition (the simulation holds none at 0) that fills a
// place of its own from the fixed places A (2.5, a standard arc of weight 2) and B (0.75, a
// read arc of weight 0.5, whose gate stays open); the fixed places named like functions are
// read by name through modifier arcs, k is 0.5.
const RateCase kCases[] = {
    {"A+B*2-1", nullptr, nullptr, nullptr,
     R"(\mathrm{A}+\mathrm{B}*2-1)"},
    // Numbers with a power of ten.
    {"A*2.5e-7-1e-5*B+1e21*0", nullptr, nullptr, nullptr,
     R"(\mathrm{A}*2.5\cdot10^{-7}-1\cdot10^{-5}*\mathrm{B}+1\cdot10^{21}*0)"},
    {"A/B-A%B", nullptr, nullptr, nullptr,
     R"(\frac{\mathrm{A}}{\mathrm{B}}-\mathrm{A}\bmod \mathrm{B})"},
    {"A^2^0.5", nullptr, nullptr, nullptr,
     R"(\mathrm{A}^{2^{0.5}})"},
    {"(-A)^2-(A^2)", nullptr, nullptr, nullptr,
     R"(\left(-\mathrm{A}\right)^{2}-\mathrm{A}^{2})"},
    {"A^-1+2--B+(+A)", nullptr, nullptr, nullptr,
     R"(\mathrm{A}^{-1}+2-\left(-\mathrm{B}\right)+\mathrm{A})"},
    {"(A>B)*3+(A>=2.5)+(A<B)+(A<=B)", nullptr, nullptr, nullptr,
     R"(\left(\mathrm{A}>\mathrm{B}\right)*3+\left(\mathrm{A}\geq 2.5\right)+\left(\mathrm{A}<\mathrm{B}\right)+\left(\mathrm{A}\leq \mathrm{B}\right))"},
    {"(A=2.5)+(A==B)*2+(A!=B)*4", nullptr, nullptr, nullptr,
     R"(\left(\mathrm{A}=2.5\right)+\left(\mathrm{A}=\mathrm{B}\right)*2+\left(\mathrm{A}\neq \mathrm{B}\right)*4)"},
    {"((A>1)&(B>1))+((A>1)|(B>1))*2+!(B>1)*4", nullptr, nullptr, nullptr,
     R"(\left(\mathrm{A}>1\land \mathrm{B}>1\right)+\left(\mathrm{A}>1\lor \mathrm{B}>1\right)*2+\lnot \left(\mathrm{B}>1\right)*4)"},
    // A comparison binds tighter than a sum here: A+(B>1).
    {"A+B>1", nullptr, nullptr, nullptr,
     R"(\mathrm{A}+\left(\mathrm{B}>1\right))"},
    {"gt(A,B)+lt(A,B)*2+geq(A,2.5)*4+leq(A,B)*8+eq(A,2.5)*16+neq(A,B)*32", nullptr, nullptr, nullptr,
     R"(\left(\mathrm{A}>\mathrm{B}\right)+\left(\mathrm{A}<\mathrm{B}\right)*2+\left(\mathrm{A}\geq 2.5\right)*4+\left(\mathrm{A}\leq \mathrm{B}\right)*8+\left(\mathrm{A}=2.5\right)*16+\left(\mathrm{A}\neq \mathrm{B}\right)*32)"},
    {"gt(A,B)+lt(A,B)*2+geq(A,2)*4+leq(A,B)*8+eq(A,3)*16+neq(A,B)*32", nullptr, nullptr, nullptr,
     R"(\left(\mathrm{A}>\mathrm{B}\right)+\left(\mathrm{A}<\mathrm{B}\right)*2+\left(\mathrm{A}\geq 2\right)*4+\left(\mathrm{A}\leq \mathrm{B}\right)*8+\left(\mathrm{A}=3\right)*16+\left(\mathrm{A}\neq \mathrm{B}\right)*32)"},
    {"and(A,0)+or(0,B)*2+not(A)*4+not(0)*8+pow(A,B)", nullptr, nullptr, nullptr,
     R"(\left(\mathrm{A}\land 0\right)+\left(0\lor \mathrm{B}\right)*2+\lnot \mathrm{A}*4+\lnot 0*8+\mathrm{A}^{\mathrm{B}})"},
    {"abs(B-2)+acos(B)+asin(B)+atan(A)", nullptr, nullptr, nullptr,
     R"(\left|\mathrm{B}-2\right|+\arccos\left(\mathrm{B}\right)+\arcsin\left(\mathrm{B}\right)+\arctan\left(\mathrm{A}\right))"},
    {"ceil(B)+cos(A)+exp(B)+floor(A)", nullptr, nullptr, nullptr,
     R"(\left\lceil \mathrm{B}\right\rceil +\cos\left(\mathrm{A}\right)+\exp\left(\mathrm{B}\right)+\left\lfloor \mathrm{A}\right\rfloor )"},
    {"log(A)+log10(A)+sin(A)+sqr(A)+sqrt(A)+tan(B)", nullptr, nullptr, nullptr,
     R"(\ln\left(\mathrm{A}\right)+\log_{10}\left(\mathrm{A}\right)+\sin\left(\mathrm{A}\right)+\mathrm{A}^{2}+\sqrt{\mathrm{A}}+\tan\left(\mathrm{B}\right))"},
    {"Sin(A)+ABS(-B)", nullptr, nullptr, nullptr,
     R"(\sin\left(\mathrm{A}\right)+\left|-\mathrm{B}\right|)"},
    {"min(A,B)+max(A,B,1)+sum(A,B,1)+prod(A,B)+min(A)", nullptr, nullptr, nullptr,
     R"(\min\left(\mathrm{A},\mathrm{B}\right)+\max\left(\mathrm{A},\mathrm{B},1\right)+\left(\mathrm{A}+\mathrm{B}+1\right)+\mathrm{A}*\mathrm{B}+\min\left(\mathrm{A}\right))"},
    {"binomial(5,2)+BinomialCoefficient(A*2,2)", nullptr, nullptr, "binomial coefficient",
     R"(\binom{5}{2}+\binom{\mathrm{A}*2}{2})"},
    {"LigandBindingPotential(2,B)", nullptr, nullptr, nullptr,
     R"(\left(1+\mathrm{B}\right)^{2})"},
    {"LigandBindingPotential(B,2)", "LigandBindingPotential", "LigandBindingPotential", "LigandBindingPotential",
     R"(\sum_{i=0}^{\left\lfloor \mathrm{B}\right\rfloor }\binom{\mathrm{B}}{i}\,2^{i})"},
    {"MassAction(k)", nullptr, nullptr, nullptr,
     R"(\mathrm{k}*\mathrm{A}^{2}*\mathrm{B}^{0.5})"},
    {"BioMassAction(2)", nullptr, nullptr, nullptr,
     R"(2*\mathrm{A}^{2}*\mathrm{B}^{0.5})"},
    {"LevelInterpretation(2,3)", nullptr, nullptr, nullptr,
     R"(2*3*\frac{\mathrm{A}}{3}*\frac{\mathrm{B}}{3})"},
    {"MichaelisMenten(2,1)", nullptr, nullptr, nullptr,
     R"(\frac{2*\left(\mathrm{A}^{2}*\mathrm{B}^{0.5}\right)}{1+\mathrm{A}^{2}*\mathrm{B}^{0.5}})"},
    {"Summation(_PrePlaces*2)", nullptr, nullptr, nullptr,
     R"(\mathrm{A}*2+\mathrm{B}*2+\mathrm{Read}*2+\mathrm{log}*2+\mathrm{max}*2+\mathrm{sin}*2)"},
    {"Product(_PrePlaces)+Multiplicity(A)+Multiplicity(B)+Multiplicity(Y0)", nullptr, nullptr, nullptr,
     R"(\mathrm{A}*\mathrm{B}*\mathrm{Read}*\mathrm{log}*\mathrm{max}*\mathrm{sin}+2+0.5+0)"},
    {"linlog(A)+nlinlog(B-2)", nullptr, nullptr, nullptr,
     R"(\mathrm{A}+\max\left(\mathrm{B}-2,0\right))"},
    {"0.1*time+_SimTime*0", nullptr, nullptr, nullptr,
     R"(0.1*t+t*0)"},
    {"sin*2+Read+log(log)+max(max,A)", nullptr, nullptr, nullptr,
     R"(\mathrm{sin}*2+\mathrm{Read}+\ln\left(\mathrm{log}\right)+\max\left(\mathrm{max},\mathrm{A}\right))"},
    {"min(A,inf)+true*2+false", nullptr, nullptr, "inf",
     R"(\min\left(\mathrm{A},\infty\right)+1*2+0)"},
    {"_SimEnd*0.01", "_SimEnd", nullptr, "_SimEnd",
     R"(t_{\mathrm{end}}*0.01)"},
};

enum class Target { Sbml, Octave, Modelica };

const char* RefusalOf(const RateCase& p_rCase, Target p_eTarget) {
  return p_eTarget == Target::Sbml ? p_rCase.m_pchSbml : p_eTarget == Target::Octave ? p_rCase.m_pchOctave
                                                                                     : p_rCase.m_pchModelica;
}

// The fixed places and their markings, in element order after A and B.
const std::vector<std::pair<const char*, double>> kFixed = {{"A", 2.5}, {"B", 0.75}, {"sin", 0.5},
                                                           {"Read", 1.5}, {"log", 3},  {"max", 0.25}};

void SetReversible(KR_DS_Node* p_pcTransition, bool p_bReversible) {
  dynamic_cast<KR_DS_BoolAttribute*>(p_pcTransition->GetAttribute(wxT("Reversible")))->SetValue(p_bReversible);
}

// The net of the rates given: Y<i> filled by t<i> at the i-th rate, then, where asked, a rate
// that falls below 0 of a transition that is not reversible (the simulation holds it at 0) and
// one whose read arc's gate stays shut, each filling a place of its own.
void RateNet(EquationNet& p_rNet, const std::vector<const char*>& p_vRates, bool p_bHeldAndShut) {
  p_rNet.Constant("k", "0.5");
  std::vector<KR_DS_Node*> l_vFixed;
  for (const auto& l_rPlace : kFixed)
    l_vFixed.push_back(p_rNet.ContPlace(l_rPlace.first, std::to_string(l_rPlace.second).c_str(), true));
  auto l_fTransition = [&](const std::string& p_sName, const char* p_pchRate, bool p_bReversible, const char* p_pchGate) {
    KR_DS_Node* l_pcPlace = p_rNet.ContPlace(("Y" + p_sName).c_str(), "0");
    KR_DS_Node* l_pcTransition = p_rNet.ContTransition(("t" + p_sName).c_str(), p_pchRate);
    SetReversible(l_pcTransition, p_bReversible);
    p_rNet.Arc(l_vFixed[0], l_pcTransition, "2");
    p_rNet.Arc(l_vFixed[1], l_pcTransition, p_pchGate, KR_DS_READ_EDGE);
    for (size_t l_n = 2; l_n < l_vFixed.size(); ++l_n) p_rNet.Arc(l_vFixed[l_n], l_pcTransition, "1", KR_DS_MODIFIER_EDGE);
    p_rNet.Arc(l_pcTransition, l_pcPlace);
  };
  for (size_t l_n = 0; l_n < p_vRates.size(); ++l_n) l_fTransition(std::to_string(l_n), p_vRates[l_n], true, "0.5");
  if (!p_bHeldAndShut) return;
  l_fTransition("held", "sin(A*2)", false, "0.5");
  l_fTransition("shut", "1", true, "1");
}

std::vector<const char*> RatesFor(Target p_eTarget) {
  std::vector<const char*> l_vRates;
  for (const RateCase& l_rCase : kCases)
    if (!RefusalOf(l_rCase, p_eTarget)) l_vRates.push_back(l_rCase.m_pchRate);
  return l_vRates;
}

// The lines of the text that begin with the piece.
std::vector<std::string> LinesOf(const std::string& p_sText, const std::string& p_sBegin) {
  std::vector<std::string> l_vLines;
  std::istringstream l_cIn(p_sText);
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);)
    if (l_sLine.rfind(p_sBegin, 0) == 0) l_vLines.push_back(l_sLine);
  return l_vLines;
}

// The rows agree, each value within the tolerance relative to its size.
void ExpectRowsWithin(const Rows& p_vExpected, const Rows& p_vRows, double p_dTolerance, const std::string& p_sText) {
  ASSERT_EQ(p_vExpected.size(), p_vRows.size()) << p_sText;
  for (size_t l_nRow = 0; l_nRow < p_vRows.size(); ++l_nRow) {
    ASSERT_EQ(p_vExpected[l_nRow].size(), p_vRows[l_nRow].size()) << "row " << l_nRow;
    for (size_t l_nColumn = 0; l_nColumn < p_vRows[l_nRow].size(); ++l_nColumn) {
      const double l_dExpected = p_vExpected[l_nRow][l_nColumn];
      if (std::fabs(p_vRows[l_nRow][l_nColumn] - l_dExpected) > p_dTolerance * (1 + std::fabs(l_dExpected))) {
        ADD_FAILURE() << "row " << l_nRow << ", column " << l_nColumn << ": " << p_vRows[l_nRow][l_nColumn]
                      << " where the simulation has " << l_dExpected << "\n" << p_sText;
        return;
      }
    }
  }
}

// The place columns of the program's simulation that move: the filled places, after the fixed ones.
double Slope(const Rows& p_vRows, size_t p_nColumn) { return p_vRows.at(1).at(p_nColumn) - p_vRows.at(0).at(p_nColumn); }

// ---- Modelica: the rates parsed by the language's grammar and evaluated. ----

// A value of a Modelica expression: a Real or a Boolean, which the language keeps apart.
struct MoValue {
  bool m_bTruth = false;
  double m_dValue = 0;
};

// Modelica's expression grammar (if-expressions, or, and, not, one relation, a sum with a sign
// only at its head, products, a power of two primaries, calls and names with dots), each value
// read by a name's value from the map.
class ModelicaReader {
 public:
  ModelicaReader(const std::string& p_sText, const std::map<std::string, double>& p_mValues, double p_dTime)
      : m_sText(p_sText), m_mValues(p_mValues), m_dTime(p_dTime) {
    Next();
  }

  // The expression up to a "," or ")" at the outside (not taken); false with the reason.
  bool Read(MoValue* p_pcValue) { return Expression(p_pcValue); }
  size_t Position() const { return m_nTokenAt; }
  const std::string& Error() const { return m_sError; }

 private:
  bool Fail(const std::string& p_sWhy) {
    if (m_sError.empty()) m_sError = p_sWhy + " at " + std::to_string(m_nTokenAt) + " of " + m_sText;
    return false;
  }
  void Next() {
    while (m_nAt < m_sText.size() && m_sText[m_nAt] == ' ') ++m_nAt;
    m_nTokenAt = m_nAt;
    m_sToken.clear();
    if (m_nAt >= m_sText.size()) return;
    const char c = m_sText[m_nAt];
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      size_t l_nEnd = m_nAt;
      while (l_nEnd < m_sText.size() && (std::isdigit(static_cast<unsigned char>(m_sText[l_nEnd])) || m_sText[l_nEnd] == '.'))
        ++l_nEnd;
      if (l_nEnd < m_sText.size() && (m_sText[l_nEnd] == 'e' || m_sText[l_nEnd] == 'E')) {
        ++l_nEnd;
        if (l_nEnd < m_sText.size() && (m_sText[l_nEnd] == '+' || m_sText[l_nEnd] == '-')) ++l_nEnd;
        while (l_nEnd < m_sText.size() && std::isdigit(static_cast<unsigned char>(m_sText[l_nEnd]))) ++l_nEnd;
      }
      m_sToken = m_sText.substr(m_nAt, l_nEnd - m_nAt);
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t l_nEnd = m_nAt;
      while (l_nEnd < m_sText.size() &&
             (std::isalnum(static_cast<unsigned char>(m_sText[l_nEnd])) || m_sText[l_nEnd] == '_' || m_sText[l_nEnd] == '.'))
        ++l_nEnd;
      m_sToken = m_sText.substr(m_nAt, l_nEnd - m_nAt);
    } else {
      for (const char* l_pchTwo : {"<=", ">=", "==", "<>"})
        if (m_sText.compare(m_nAt, 2, l_pchTwo) == 0) m_sToken = l_pchTwo;
      if (m_sToken.empty()) m_sToken = std::string(1, c);
    }
    m_nAt += m_sToken.size();
  }
  bool Take(const std::string& p_sToken) {
    if (m_sToken != p_sToken) return false;
    Next();
    return true;
  }
  bool Real(const MoValue& p_cValue) { return p_cValue.m_bTruth ? Fail("a Boolean where a Real is needed") : true; }
  bool Truth(const MoValue& p_cValue) { return p_cValue.m_bTruth ? true : Fail("a Real where a Boolean is needed"); }

  bool Expression(MoValue* p_pcOut) {
    if (!Take("if")) return Or(p_pcOut);
    MoValue l_cCondition, l_cThen, l_cElse;
    if (!Expression(&l_cCondition) || !Truth(l_cCondition) || !Take("then")) return Fail("an if without then");
    if (!Expression(&l_cThen) || !Take("else")) return Fail("an if without else");
    if (!Expression(&l_cElse)) return false;
    if (l_cThen.m_bTruth != l_cElse.m_bTruth) return Fail("branches of two types");
    *p_pcOut = l_cCondition.m_dValue != 0 ? l_cThen : l_cElse;
    return true;
  }
  bool Or(MoValue* p_pcOut) {
    if (!And(p_pcOut)) return false;
    while (m_sToken == "or") {
      Next();
      MoValue l_cRight;
      if (!Truth(*p_pcOut) || !And(&l_cRight) || !Truth(l_cRight)) return false;
      p_pcOut->m_dValue = (p_pcOut->m_dValue != 0 || l_cRight.m_dValue != 0) ? 1 : 0;
    }
    return true;
  }
  bool And(MoValue* p_pcOut) {
    if (!Not(p_pcOut)) return false;
    while (m_sToken == "and") {
      Next();
      MoValue l_cRight;
      if (!Truth(*p_pcOut) || !Not(&l_cRight) || !Truth(l_cRight)) return false;
      p_pcOut->m_dValue = (p_pcOut->m_dValue != 0 && l_cRight.m_dValue != 0) ? 1 : 0;
    }
    return true;
  }
  bool Not(MoValue* p_pcOut) {
    const bool l_bNot = Take("not");
    if (!Relation(p_pcOut)) return false;
    if (!l_bNot) return true;
    if (!Truth(*p_pcOut)) return false;
    p_pcOut->m_dValue = p_pcOut->m_dValue != 0 ? 0 : 1;
    return true;
  }
  bool Relation(MoValue* p_pcOut) {
    if (!Sum(p_pcOut)) return false;
    const std::string l_sOp = m_sToken;
    if (l_sOp != "<" && l_sOp != "<=" && l_sOp != ">" && l_sOp != ">=" && l_sOp != "==" && l_sOp != "<>") return true;
    // Reals are compared for equality only inside functions.
    if (l_sOp == "==" || l_sOp == "<>") return Fail("Reals compared for equality");
    Next();
    MoValue l_cRight;
    if (!Real(*p_pcOut) || !Sum(&l_cRight) || !Real(l_cRight)) return false;
    const double a = p_pcOut->m_dValue, b = l_cRight.m_dValue;
    p_pcOut->m_bTruth = true;
    p_pcOut->m_dValue = (l_sOp == "<" ? a < b : l_sOp == "<=" ? a <= b : l_sOp == ">" ? a > b : a >= b) ? 1 : 0;
    return true;
  }
  bool Sum(MoValue* p_pcOut) {
    const bool l_bMinus = m_sToken == "-";
    if (l_bMinus || m_sToken == "+") Next();
    if (!Term(p_pcOut)) return false;
    if (l_bMinus) {
      if (!Real(*p_pcOut)) return false;
      p_pcOut->m_dValue = -p_pcOut->m_dValue;
    }
    while (m_sToken == "+" || m_sToken == "-") {
      const bool l_bAdd = m_sToken == "+";
      Next();
      MoValue l_cRight;
      if (!Real(*p_pcOut) || !Term(&l_cRight) || !Real(l_cRight)) return false;
      p_pcOut->m_dValue += l_bAdd ? l_cRight.m_dValue : -l_cRight.m_dValue;
    }
    return true;
  }
  bool Term(MoValue* p_pcOut) {
    if (!Factor(p_pcOut)) return false;
    while (m_sToken == "*" || m_sToken == "/") {
      const bool l_bTimes = m_sToken == "*";
      Next();
      MoValue l_cRight;
      if (!Real(*p_pcOut) || !Factor(&l_cRight) || !Real(l_cRight)) return false;
      p_pcOut->m_dValue = l_bTimes ? p_pcOut->m_dValue * l_cRight.m_dValue : p_pcOut->m_dValue / l_cRight.m_dValue;
    }
    return true;
  }
  bool Factor(MoValue* p_pcOut) {
    if (!Primary(p_pcOut)) return false;
    if (m_sToken != "^") return true;
    Next();
    MoValue l_cRight;
    if (!Real(*p_pcOut) || !Primary(&l_cRight) || !Real(l_cRight)) return false;
    p_pcOut->m_dValue = std::pow(p_pcOut->m_dValue, l_cRight.m_dValue);
    if (m_sToken == "^") return Fail("a chain of ^");
    return true;
  }
  bool Primary(MoValue* p_pcOut) {
    *p_pcOut = MoValue();
    if (m_sToken.empty()) return Fail("the text ends");
    if (Take("(")) {
      if (!Expression(p_pcOut)) return false;
      return Take(")") ? true : Fail("a bracket that does not close");
    }
    if (std::isdigit(static_cast<unsigned char>(m_sToken[0])) || m_sToken[0] == '.') {
      p_pcOut->m_dValue = std::stod(m_sToken);
      Next();
      return true;
    }
    if (!std::isalpha(static_cast<unsigned char>(m_sToken[0])) && m_sToken[0] != '_') return Fail("no primary");
    const std::string l_sName = m_sToken;
    Next();
    if (l_sName == "true" || l_sName == "false") {
      *p_pcOut = {true, l_sName == "true" ? 1.0 : 0.0};
      return true;
    }
    if (!Take("(")) {
      if (l_sName == "time") {
        p_pcOut->m_dValue = m_dTime;
        return true;
      }
      auto l_it = m_mValues.find(l_sName);
      if (l_it == m_mValues.end()) return Fail("the unknown name " + l_sName);
      p_pcOut->m_dValue = l_it->second;
      return true;
    }
    std::vector<double> l_vArgs;
    while (!Take(")")) {
      if (!l_vArgs.empty() && !Take(",")) return Fail("arguments without a comma");
      MoValue l_cArg;
      if (!Expression(&l_cArg) || !Real(l_cArg)) return false;
      l_vArgs.push_back(l_cArg.m_dValue);
    }
    static const std::map<std::string, double (*)(double)> s_mOne = {
        {"abs", std::fabs}, {"sqrt", std::sqrt}, {"sin", std::sin},    {"cos", std::cos},     {"tan", std::tan},
        {"asin", std::asin}, {"acos", std::acos}, {"atan", std::atan}, {"exp", std::exp},     {"log", std::log},
        {"log10", std::log10}, {"floor", std::floor}, {"ceil", std::ceil}};
    auto l_itOne = s_mOne.find(l_sName);
    if (l_itOne != s_mOne.end() && l_vArgs.size() == 1) {
      p_pcOut->m_dValue = l_itOne->second(l_vArgs[0]);
      return true;
    }
    if ((l_sName == "min" || l_sName == "max" || l_sName == "rem") && l_vArgs.size() == 2) {
      const double a = l_vArgs[0], b = l_vArgs[1];
      p_pcOut->m_dValue = l_sName == "min" ? std::min(a, b) : l_sName == "max" ? std::max(a, b) : a - std::trunc(a / b) * b;
      return true;
    }
    return Fail("no function of the language: " + l_sName + " of " + std::to_string(l_vArgs.size()));
  }

  std::string m_sText;
  const std::map<std::string, double>& m_mValues;
  double m_dTime;
  size_t m_nAt = 0;
  size_t m_nTokenAt = 0;
  std::string m_sToken;
  std::string m_sError;
};

// The text of each transition's "add1" in the model by the transition's printed name, and the
// values of the places' tokens ("<place>.t") and of the parameters.
void ReadModelica(const std::string& p_sModel, std::map<std::string, std::string>* p_pmRates,
                  std::map<std::string, double>* p_pmValues) {
  const std::regex l_cPlace("PetriNets\\.Continuous\\.PC[0-9]+_[0-9]+ ([A-Za-z_0-9]+)\\(num_tokens_start=([^)]*)\\);");
  const std::regex l_cParameter("parameter Real ([A-Za-z_0-9]+)=([^;]*);");
  const std::regex l_cTransition("PetriNets\\.Continuous\\.TC[0-9]+_[0-9]+ ([A-Za-z_0-9]+)\\((.*)\\);");
  std::istringstream l_cIn(p_sModel);
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);) {
    std::smatch l_cMatch;
    if (std::regex_search(l_sLine, l_cMatch, l_cPlace)) (*p_pmValues)[l_cMatch[1].str() + ".t"] = std::stod(l_cMatch[2]);
    if (std::regex_search(l_sLine, l_cMatch, l_cParameter)) (*p_pmValues)[l_cMatch[1]] = std::stod(l_cMatch[2]);
    if (std::regex_search(l_sLine, l_cMatch, l_cTransition)) {
      const std::string l_sArgs = l_cMatch[2];
      const size_t l_nAdd = l_sArgs.find("add1=");
      if (l_nAdd != std::string::npos) (*p_pmRates)[l_cMatch[1]] = l_sArgs.substr(l_nAdd + 5);
    }
  }
}

// ---- The ODE text: its right sides read back in the rate language. ----

// The value of a right side of the ODE text at the fixed markings and the time, read by the
// simulator's own parser (the conditions of read arcs, Read(w,P), as P >= w).
double RightSideValue(const std::string& p_sRightSide, double p_dTime, std::string* p_psError) {
  const std::string l_sText = std::regex_replace(p_sRightSide, std::regex("Read\\(([^,()]+),([^,()]+)\\)"), "($2>=$1)");
  std::unordered_map<std::string, std::int32_t> l_mPlaces;
  std::vector<double> l_adMarking;
  for (const auto& l_rPlace : kFixed) {
    l_mPlaces[l_rPlace.first] = std::int32_t(l_adMarking.size());
    l_adMarking.push_back(l_rPlace.second);
  }
  const std::unordered_map<std::string, double> l_mParameters = {{"k", 0.5}};
  krsim::engine::CompileScope l_cScope;
  l_cScope.m_pmPlaces = &l_mPlaces;
  l_cScope.m_pmParameters = &l_mParameters;
  krsim::engine::Program l_cProgram;
  if (!krsim::engine::CompileExpression(l_sText, l_cScope, l_cProgram, *p_psError)) return 0;
  krsim::engine::EvalContext l_cContext;
  l_cContext.m_pdMarking = l_adMarking.data();
  l_cContext.m_dTime = p_dTime;
  // The interval of the program's simulation.
  l_cContext.m_dStart = 0;
  l_cContext.m_dEnd = 100;
  return l_cProgram.Eval(l_cContext);
}

}  // namespace

// Every case each target writes, in one net per target: SBML (read back by libSBML, its laws
// integrated by scipy), the Octave and the Matlab ODE files (run by octave-cli) follow the
// program's simulation of the same net, a rate held at 0 and a shut gate included; the ODE text
// reads back in the rate language, and each Modelica rate parses by the language's grammar, to
// the value the simulation's rate has.
TEST(RateForms, EveryRateIsWrittenInEachTargetsOwnForm) {
  for (Target l_eTarget : {Target::Sbml, Target::Octave, Target::Modelica}) {
    const std::vector<const char*> l_vRates = RatesFor(l_eTarget);
    EquationNet l_cNet(new KR_DS_ContinuousPed);
    RateNet(l_cNet, l_vRates, l_eTarget != Target::Modelica);
    const Rows l_vSimulated = eq_test::SimulatedRows(l_cNet);
    ASSERT_EQ(101u, l_vSimulated.size());
    // The columns of Y0, Y1, ...: after the time and the fixed places.
    const size_t l_nFirst = 1 + kFixed.size();
    korvel_test::TempDir l_cDir;
    if (l_eTarget == Target::Sbml) {
      SCOPED_TRACE("SBML");
      if (!eq_test::HasSbmlIntegration()) GTEST_SKIP() << "the oracle needs Debian's python3-sbml5 and python3-scipy";
      KR_ExportContPed2SBML l_cExport;
      const std::string l_sModel = l_cDir.file("rates.xml");
      ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_sModel)) << l_cExport.GetLastError().utf8_string();
      ExpectRowsWithin(l_vSimulated, eq_test::IntegratedSbml(l_sModel), 1e-6, ReadFile(l_sModel));
      // The held rate stays at 0, the shut gate keeps its place empty.
      EXPECT_EQ(0, l_vSimulated.back()[l_nFirst + l_vRates.size()]);
      EXPECT_EQ(0, l_vSimulated.back()[l_nFirst + l_vRates.size() + 1]);
    } else if (l_eTarget == Target::Octave) {
      SCOPED_TRACE("Octave");
      KR_ExportContODE2Octave l_cOctave;
      ASSERT_TRUE(WriteWith(l_cOctave, l_cNet, l_cDir.file("rates.m"))) << l_cOctave.GetLastError().utf8_string();
      const std::string l_sOctave = ReadFile(l_cDir.file("rates.m"));
      ASSERT_EQ(0, eq_test::RunOctave(l_cDir, "rates")) << ReadFile(l_cDir.file("octave.log")) << l_sOctave;
      ExpectRowsWithin(l_vSimulated, eq_test::PlotRows(l_cDir), 1e-6, l_sOctave);
      // The Matlab file's equations are the Octave file's, line for line; ode15s at its tight
      // tolerances stops at so many jumps of rates side by side (lsode and the program do not),
      // so octave-cli runs the Matlab file of the first rates, the held and the shut one.
      {
        SCOPED_TRACE("Matlab");
        KR_ExportCPN2Matlab l_cMatlab;
        ASSERT_TRUE(WriteWith(l_cMatlab, l_cNet, l_cDir.file("rates.m"))) << l_cMatlab.GetLastError().utf8_string();
        EXPECT_EQ(LinesOf(l_sOctave, "xdot("), LinesOf(ReadFile(l_cDir.file("rates.m")), "xdot("));
        EquationNet l_cFew(new KR_DS_ContinuousPed);
        RateNet(l_cFew, std::vector<const char*>(l_vRates.begin(), l_vRates.begin() + 5), true);
        ASSERT_TRUE(WriteWith(l_cMatlab, l_cFew, l_cDir.file("rates.m"))) << l_cMatlab.GetLastError().utf8_string();
        const std::string l_sMatlab = ReadFile(l_cDir.file("rates.m"));
        ASSERT_EQ(0, eq_test::RunOctave(l_cDir, "rates")) << ReadFile(l_cDir.file("octave.log")) << l_sMatlab;
        ExpectRowsWithin(eq_test::SimulatedRows(l_cFew), eq_test::PlotRows(l_cDir), 1e-6, l_sMatlab);
      }
      SCOPED_TRACE("ODE text");
      KR_ExportContODE2Text l_cText;
      ASSERT_TRUE(WriteWith(l_cText, l_cNet, l_cDir.file("rates.txt"))) << l_cText.GetLastError().utf8_string();
      const std::string l_sText = ReadFile(l_cDir.file("rates.txt"));
      for (size_t l_n = 0; l_n < l_vRates.size(); ++l_n) {
        SCOPED_TRACE(l_vRates[l_n]);
        const std::string l_sHead = "dY" + std::to_string(l_n) + "/dt = ";
        const size_t l_nAt = l_sText.find(l_sHead);
        ASSERT_NE(std::string::npos, l_nAt) << l_sText;
        const std::string l_sRightSide = l_sText.substr(l_nAt + l_sHead.size(), l_sText.find('\n', l_nAt) - l_nAt - l_sHead.size());
        std::string l_sError;
        const double l_dValue = RightSideValue(l_sRightSide, 0.5, &l_sError);
        EXPECT_EQ("", l_sError) << l_sRightSide;
        EXPECT_NEAR(Slope(l_vSimulated, l_nFirst + l_n), l_dValue, 1e-6 * (1 + std::fabs(l_dValue))) << l_sRightSide;
      }
    } else {
      SCOPED_TRACE("Modelica");
      KR_ExportModelica l_cExport;
      KR_ExportModelica::Simulation l_cNoScript;
      l_cNoScript.m_bGenerate = false;
      l_cExport.SetSimulation(l_cNoScript);
      ASSERT_TRUE(WriteWith(l_cExport, l_cNet, l_cDir.file("rates.mo"))) << l_cExport.GetLastError().utf8_string();
      const std::string l_sModel = ReadFile(l_cDir.file("rates.mo"));
      std::map<std::string, std::string> l_mRates;
      std::map<std::string, double> l_mValues;
      ReadModelica(l_sModel, &l_mRates, &l_mValues);
      for (size_t l_n = 0; l_n < l_vRates.size(); ++l_n) {
        SCOPED_TRACE(l_vRates[l_n]);
        auto l_it = l_mRates.find("t" + std::to_string(l_n));
        ASSERT_NE(l_mRates.end(), l_it) << l_sModel;
        // The rate runs until the next modifier.
        ModelicaReader l_cReader(l_it->second, l_mValues, 0.5);
        MoValue l_cValue;
        ASSERT_TRUE(l_cReader.Read(&l_cValue)) << l_cReader.Error();
        const std::string l_sRest = l_it->second.substr(l_cReader.Position());
        EXPECT_TRUE(l_sRest.empty() || l_sRest[0] == ',') << l_sRest;
        EXPECT_FALSE(l_cValue.m_bTruth);
        EXPECT_NEAR(Slope(l_vSimulated, l_nFirst + l_n), l_cValue.m_dValue, 1e-6 * (1 + std::fabs(l_cValue.m_dValue)))
            << l_it->second;
      }
    }
  }
}

// What a target has no form for is refused, naming it, and nothing is written: each case a
// target refuses, alone in a net, with the reason given.
TEST(RateForms, WhatATargetHasNoFormForIsRefusedNamingIt) {
  for (const RateCase& l_rCase : kCases)
    for (Target l_eTarget : {Target::Sbml, Target::Octave, Target::Modelica}) {
      const char* l_pchRefusal = RefusalOf(l_rCase, l_eTarget);
      if (!l_pchRefusal) continue;
      SCOPED_TRACE(std::string(l_rCase.m_pchRate) + " for " +
                   (l_eTarget == Target::Sbml ? "SBML" : l_eTarget == Target::Octave ? "Octave" : "Modelica"));
      EquationNet l_cNet(new KR_DS_ContinuousPed);
      RateNet(l_cNet, {l_rCase.m_pchRate}, false);
      korvel_test::TempDir l_cDir;
      std::unique_ptr<KR_ExportPT> l_pcExport;
      if (l_eTarget == Target::Sbml)
        l_pcExport = std::make_unique<KR_ExportContPed2SBML>();
      else if (l_eTarget == Target::Octave)
        l_pcExport = std::make_unique<KR_ExportContODE2Octave>();
      else
        l_pcExport = std::make_unique<KR_ExportModelica>();
      const std::string l_sFile = l_cDir.file("refused.out");
      // Every target, SBML too, stops without a question.
      EXPECT_FALSE(WriteWith(*l_pcExport, l_cNet, l_sFile));
      EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
      const std::string l_sReason = l_pcExport->GetLastError().utf8_string();
      EXPECT_NE(std::string::npos, l_sReason.find(l_pchRefusal)) << l_sReason;
      EXPECT_NE(std::string::npos, l_sReason.find("does not have")) << l_sReason;
      EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile)));
    }
}
// The LaTeX equations of every case: each reaction's rate is the one written by hand in the
// table, each place's right side holds its transitions' rates with their gates as the
// comparisons the simulation makes (a rate held at 0 under max), and pdflatex compiles the whole.
TEST(RateForms, TheLatexEquationsTypesetEveryRate) {
  std::vector<const char*> l_vRates;
  for (const RateCase& l_rCase : kCases) l_vRates.push_back(l_rCase.m_pchRate);
  EquationNet l_cNet(new KR_DS_ContinuousPed);
  RateNet(l_cNet, l_vRates, true);
  KR_ExportContPed2LaTeX l_cExport;
  // The text without its line breaks, which only keep the lines short.
  auto l_fText = [&](int p_nSelection) {
    l_cExport.m_nSelection = p_nSelection;
    wxString l_sText;
    EXPECT_TRUE(l_cExport.BuildText(l_cNet.graph, &l_sText)) << l_cExport.GetLastError().utf8_string();
    std::string l_sFlat = l_sText.utf8_string();
    l_sFlat.erase(std::remove(l_sFlat.begin(), l_sFlat.end(), '\n'), l_sFlat.end());
    return l_sFlat;
  };
  const std::string l_sReactions = l_fText(2);
  const std::string l_sArrow = R"(2\,\mathrm{A} \xrightarrow[{}]{\mathrm{B},\mathrm{sin},\mathrm{Read},\mathrm{log},\mathrm{max}} )";
  for (size_t l_n = 0; l_n < l_vRates.size(); ++l_n) {
    SCOPED_TRACE(l_vRates[l_n]);
    const std::string l_sIndex = std::to_string(l_n);
    const std::string l_sEntry = R"($$\mathrm{t)" + l_sIndex + R"(}:\quad )" + l_sArrow + R"(\mathrm{Y)" + l_sIndex +
                                 R"(},\qquad v = )" + kCases[l_n].m_pchLatex + R"($$ \\)";
    EXPECT_NE(std::string::npos, l_sReactions.find(l_sEntry)) << l_sEntry << "\n" << l_sReactions;
  }
  const std::string l_sEquations = l_fText(0);
  const std::string l_sGate = R"(*\left(\mathrm{B}\geq 0.5\right))";
  // The place a case's transition fills.
  auto l_fFilled = [](const std::string& p_sRate) {
    for (size_t l_n = 0; l_n < std::size(kCases); ++l_n)
      if (p_sRate == kCases[l_n].m_pchRate) return R"(\frac{d\mathrm{Y)" + std::to_string(l_n) + R"(}}{d\mathrm{t}} = )";
    return std::string("no case ") + p_sRate;
  };
  for (const std::string& l_sEquation :
       {l_fFilled("A+B*2-1") + R"(\left(\mathrm{A}+\mathrm{B}*2-1\right))" + l_sGate,
        l_fFilled("sin*2+Read+log(log)+max(max,A)") +
            R"(\left(\mathrm{sin}*2+\mathrm{Read}+\ln\left(\mathrm{log}\right)+\max\left(\mathrm{max},\mathrm{A}\right)\right))" + l_sGate,
        R"(\frac{d\mathrm{Yheld}}{d\mathrm{t}} = \max\left(0,\sin\left(\mathrm{A}*2\right)\right))" + l_sGate,
        std::string(R"(\frac{d\mathrm{Yshut}}{d\mathrm{t}} = 1*\left(\mathrm{B}\geq 1\right))"),
        std::string(R"(\frac{d\mathrm{A}}{d\mathrm{t}} = 0$$)")})
    EXPECT_NE(std::string::npos, l_sEquations.find(l_sEquation)) << l_sEquation << "\n" << l_sEquations;
  korvel_test::TempDir l_cDir;
  std::ofstream(l_cDir.file("rates.tex")) << "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n"
                                          << l_sReactions << "\n" << l_sEquations << "\n\\end{document}\n";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("pdflatex", korvel_test::kBadLatex, eq_test::PdflatexVerdict);
  EXPECT_EQ("", eq_test::PdflatexVerdict(l_cDir.file("rates.tex"))) << ReadFile(l_cDir.file("rates.log"));
}
