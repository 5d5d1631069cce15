#include "ContestNets.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include "DeclarationNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"
#include "zelk/andl/Reader.h"

namespace korvel_test {

namespace {

using namespace zelkmc::andl;

bool IsWordChar(char p_c) { return std::isalnum(static_cast<unsigned char>(p_c)) || p_c == '_'; }

std::string Replaced(std::string p_sText, const std::string& p_sOld, const std::string& p_sNew) {
  for (size_t l_nPos = p_sText.find(p_sOld); l_nPos != std::string::npos;
       l_nPos = p_sText.find(p_sOld, l_nPos + p_sNew.size()))
    p_sText.replace(l_nPos, p_sOld.size(), p_sNew);
  return p_sText;
}

// The identifiers of a text, in order.
std::vector<std::string> Words(const std::string& p_sText) {
  std::vector<std::string> l_vWords;
  for (size_t l_n = 0; l_n < p_sText.size();) {
    if (!IsWordChar(p_sText[l_n])) {
      ++l_n;
      continue;
    }
    size_t l_nEnd = l_n;
    while (l_nEnd < p_sText.size() && IsWordChar(p_sText[l_nEnd])) ++l_nEnd;
    l_vWords.push_back(p_sText.substr(l_n, l_nEnd - l_n));
    l_n = l_nEnd;
  }
  return l_vWords;
}

// How a character changes the bracket depth.
int DepthStep(char p_c) {
  if (p_c == '(' || p_c == '[' || p_c == '{') return 1;
  if (p_c == ')' || p_c == ']' || p_c == '}') return -1;
  return 0;
}

// The operands of the operator ("++", "--") at bracket depth 0.
std::vector<std::string> Operands(const std::string& p_sText, const char* p_pchOperator) {
  std::vector<std::string> l_vOperands;
  int l_nDepth = 0;
  size_t l_nStart = 0;
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    l_nDepth += DepthStep(p_sText[l_n]);
    if (l_nDepth == 0 && p_sText.compare(l_n, 2, p_pchOperator) == 0) {
      l_vOperands.push_back(p_sText.substr(l_nStart, l_n - l_nStart));
      l_nStart = l_n + 2;
      ++l_n;
    }
  }
  if (l_nStart < p_sText.size()) l_vOperands.push_back(p_sText.substr(l_nStart));
  return l_vOperands;
}

// The terms of a sum at bracket depth 0.
std::vector<std::string> Terms(const std::string& p_sText) { return Operands(p_sText, "++"); }

// Whether the text is one group in parentheses: the first one closes at the end.
bool IsOneGroup(const std::string& p_sText) {
  if (p_sText.size() < 2 || p_sText.front() != '(' || p_sText.back() != ')') return false;
  int l_nDepth = 0;
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    l_nDepth += DepthStep(p_sText[l_n]);
    if (l_nDepth == 0 && l_n + 1 < p_sText.size()) return false;
  }
  return true;
}

// The terms of a marking, one per row of the marking table. A sum in parentheses,
// "((a)++(b))", is a sum of its own terms: a row's colour is one colour expression, and the
// row's count before a sum is a form the library does not read.
std::vector<std::string> MarkingTerms(const std::string& p_sText) {
  std::vector<std::string> l_vTerms;
  for (const std::string& l_sTerm : Terms(p_sText)) {
    if (IsOneGroup(l_sTerm)) {
      const std::string l_sInner = l_sTerm.substr(1, l_sTerm.size() - 2);
      if (Terms(l_sInner).size() > 1) {
        for (std::string& l_sInnerTerm : MarkingTerms(l_sInner)) l_vTerms.push_back(std::move(l_sInnerTerm));
        continue;
      }
    }
    l_vTerms.push_back(l_sTerm);
  }
  return l_vTerms;
}

// Whether the text compares by order ("<", "<=", ">", ">="; not "<>" and not "->").
bool ComparesByOrder(const std::string& p_sText) {
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    const char l_c = p_sText[l_n];
    if (l_c == '<' && (l_n + 1 >= p_sText.size() || p_sText[l_n + 1] != '>')) return true;
    if (l_c == '>' && (l_n == 0 || (p_sText[l_n - 1] != '-' && p_sText[l_n - 1] != '<'))) return true;
  }
  return false;
}

std::string Inner(const std::string& p_sText, char p_cOpen, char p_cClose) {
  if (p_sText.size() >= 2 && p_sText.front() == p_cOpen && p_sText.back() == p_cClose)
    return p_sText.substr(1, p_sText.size() - 2);
  return p_sText;
}

KR_DS_ColListAttribute* Table(KR_Data* p_pcData, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcData->GetAttribute(p_sName));
}

void SetFirstCell(KR_Data* p_pcData, const wxString& p_sTable, const std::string& p_sText) {
  if (KR_DS_ColListAttribute* l_pcTable = Table(p_pcData, p_sTable)) {
    if (l_pcTable->GetRowCount() == 0) l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(0, 1u, wxString::FromUTF8(p_sText));
  }
}

// The text without the parentheses that enclose all of it (a tuple keeps its own).
std::string Unwrapped(std::string p_sText) {
  while (p_sText.size() >= 2 && p_sText.front() == '(' && p_sText.back() == ')') {
    int l_nDepth = 0;
    bool l_bWhole = true, l_bComma = false;
    for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
      if (p_sText[l_n] == '(') ++l_nDepth;
      if (p_sText[l_n] == ')') --l_nDepth;
      if (p_sText[l_n] == ',' && l_nDepth == 1) l_bComma = true;
      if (l_nDepth == 0 && l_n + 1 < p_sText.size()) l_bWhole = false;
    }
    if (!l_bWhole || l_bComma) break;
    p_sText = p_sText.substr(1, p_sText.size() - 2);
  }
  return p_sText;
}

// A colour as a marking row writes it: "((a),(1))" is the tuple (a,1).
std::string RowColour(const std::string& p_sText) {
  const std::string l_sText = Unwrapped(p_sText);
  if (l_sText.size() < 2 || l_sText.front() != '(' || l_sText.back() != ')') return l_sText;
  std::string l_sColour = "(", l_sPart;
  int l_nDepth = 0;
  for (size_t l_n = 1; l_n + 1 < l_sText.size(); ++l_n) {
    const char l_c = l_sText[l_n];
    if (l_c == '(') ++l_nDepth;
    if (l_c == ')') --l_nDepth;
    if (l_c == ',' && l_nDepth == 0) {
      l_sColour += RowColour(l_sPart) + ",";
      l_sPart.clear();
    } else {
      l_sPart += l_c;
    }
  }
  return l_sColour + RowColour(l_sPart) + ")";
}

// The class's own dot set, where the graph's table does not hold it yet.
void EnsureDotSet(KR_DS_Graph* p_pcGraph) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(KR_DS_CPN_BASICCOLORSETCLASS);
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return;
  KR_DS_ColListAttribute* l_pcTable = Table(l_pcClass->GetElements()->front(), wxT("ColorsetList"));
  if (!l_pcTable) return;
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
    if (l_pcTable->GetCell(l_nRow, 0u) == wxT("Dot")) return;
  const unsigned l_nRow = l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(l_nRow, 0u, wxT("Dot"));
  l_pcTable->SetCell(l_nRow, 1u, wxT("dot"));
  l_pcTable->SetCell(l_nRow, 2u, wxT("dot"));
}

KR_DS_Node* NewNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const std::string& p_sName) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_sClass);
  KR_DS_Node* l_pcNode = l_pcClass ? l_pcClass->NewElement(1) : nullptr;
  if (l_pcNode) l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::FromUTF8(p_sName), false);
  return l_pcNode;
}

// The name the tables give a colour set: the class declares the one dot set itself, as "Dot",
// and refuses a dot set of another name.
std::string SetName(const Net& p_net, const std::string& p_sName) {
  for (const auto& l_pcSet : *p_net.colorsets_)
    if (l_pcSet->name_ == p_sName && l_pcSet->type_ == CS_DOT) return "Dot";
  return p_sName;
}

// The text with each identifier replaced by what the function makes of it.
std::string WithWords(const std::string& p_sText, const std::function<std::string(const std::string&)>& p_fWord) {
  std::string l_sOut;
  for (size_t l_n = 0; l_n < p_sText.size();) {
    if (!IsWordChar(p_sText[l_n])) {
      l_sOut += p_sText[l_n++];
      continue;
    }
    size_t l_nEnd = l_n;
    while (l_nEnd < p_sText.size() && IsWordChar(p_sText[l_nEnd])) ++l_nEnd;
    l_sOut += p_fWord(p_sText.substr(l_n, l_nEnd - l_n));
    l_n = l_nEnd;
  }
  return l_sOut;
}

// The component list of a product with the names the tables give the sets.
std::string ComponentNames(const Net& p_net, const std::string& p_sText) {
  return WithWords(p_sText, [&p_net](const std::string& p_sWord) { return SetName(p_net, p_sWord); });
}

// The text with the enumeration colours "true" and "false" renamed: the inscription language
// reads these words as truth values, so an enumeration holding them gives a tuple of the wrong
// type ("(i,false)" over a product with an enumeration).
std::string WithoutTruthColours(const Net& p_net, const std::string& p_sText) {
  bool l_bHeld = false;
  for (const auto& l_pcSet : *p_net.colorsets_)
    if (l_pcSet->type_ == CS_ENUM)
      for (const std::string& l_sColour : Words(l_pcSet->definition_))
        if (l_sColour == "true" || l_sColour == "false") l_bHeld = true;
  if (!l_bHeld) return p_sText;
  return WithWords(p_sText, [](const std::string& p_sWord) {
    return p_sWord == "true" || p_sWord == "false" ? "c" + p_sWord : p_sWord;
  });
}

// The declarations as rows of the declaration tables; the refusal when one has no row form.
std::string Declarations(const Net& p_net, std::string& p_rsText) {
  // Variables by name with their colour sets, and the enumerations that guards compare by order.
  std::map<std::string, std::string> l_mVariables;
  for (const auto& l_pcVariable : *p_net.variables_) l_mVariables[l_pcVariable->name_] = l_pcVariable->colorset_;
  std::set<std::string> l_sOrdered;
  for (const auto& l_pcTransition : *p_net.transitions_)
    if (ComparesByOrder(l_pcTransition->guard_))
      for (const std::string& l_sWord : Words(l_pcTransition->guard_))
        if (l_mVariables.count(l_sWord)) l_sOrdered.insert(l_mVariables[l_sWord]);
  std::map<std::string, std::string> l_mConstants;  // colour of an ordered enumeration to its number
  for (const auto& l_pcSet : *p_net.colorsets_) {
    const std::string& l_sName = l_pcSet->name_;
    const std::string& l_sDefinition = l_pcSet->definition_;
    if (l_sDefinition.compare(0, 5, "PROD(") == 0) {
      p_rsText += "compound: " + l_sName + " | product | " + ComponentNames(p_net, Inner(l_sDefinition.substr(4), '(', ')')) + "\n";
      continue;
    }
    if (l_pcSet->type_ == CS_DOT) continue;  // the class's own "Dot"
    if (l_sDefinition.empty() || l_sDefinition.front() != '{')
      return "the colour set " + l_sName + " is declared as \"" + l_sDefinition + "\", which no table row holds";
    const std::string l_sColours = WithoutTruthColours(p_net, Inner(l_sDefinition, '{', '}'));
    switch (l_pcSet->type_) {
      case CS_INT:
        if (l_sColours.find('-') != std::string::npos)
          return "the integer colour set " + l_sName + " holds negative colours, which a range row cannot write";
        p_rsText += "colorset: " + l_sName + " | int | " + Replaced(l_sColours, "..", "-") + "\n";
        break;
      case CS_ENUM: {
        if (!l_sOrdered.count(l_sName)) {
          p_rsText += "colorset: " + l_sName + " | enum | " + l_sColours + "\n";
          break;
        }
        // Compared by order: the colours become numbers, each named by a constant.
        const std::vector<std::string> l_vColours = Words(l_sColours);
        for (size_t l_n = 0; l_n < l_vColours.size(); ++l_n) {
          const std::string l_sNumber = std::to_string(l_n);
          auto l_it = l_mConstants.find(l_vColours[l_n]);
          if (l_it != l_mConstants.end() && l_it->second != l_sNumber)
            return "the colour " + l_vColours[l_n] + " stands at two places of enumerations compared by order";
          if (l_it == l_mConstants.end())
            p_rsText += "constant: " + l_vColours[l_n] + " | int | " + l_sNumber + "\n";
          l_mConstants[l_vColours[l_n]] = l_sNumber;
        }
        p_rsText += "colorset: " + l_sName + " | int | 0-" + std::to_string(l_vColours.size() - 1) + "\n";
        break;
      }
      default: return "the colour set " + l_sName + " holds strings, which the coloured classes do not declare";
    }
  }
  for (const auto& l_pcVariable : *p_net.variables_)
    p_rsText += "variable: " + l_pcVariable->name_ + " | " + SetName(p_net, l_pcVariable->colorset_) + "\n";
  return std::string();
}

// The components of a tuple at its own level, each without enclosing parentheses; empty when the
// text is no tuple.
std::vector<std::string> TupleComponents(const std::string& p_sText) {
  const std::string l_sText = Unwrapped(p_sText);
  std::vector<std::string> l_vComponents;
  if (l_sText.size() < 2 || !IsOneGroup(l_sText)) return l_vComponents;
  int l_nDepth = 0;
  size_t l_nStart = 1;
  for (size_t l_n = 1; l_n + 1 < l_sText.size(); ++l_n) {
    l_nDepth += DepthStep(l_sText[l_n]);
    if (l_nDepth == 0 && l_sText[l_n] == ',') {
      l_vComponents.push_back(Unwrapped(l_sText.substr(l_nStart, l_n - l_nStart)));
      l_nStart = l_n + 1;
    }
  }
  if (l_vComponents.empty()) return l_vComponents;
  l_vComponents.push_back(Unwrapped(l_sText.substr(l_nStart, l_sText.size() - 1 - l_nStart)));
  return l_vComponents;
}

// Every tuple of one colour from each list, in order; empty when a list is.
std::vector<std::string> Tuples(const std::vector<std::vector<std::string>>& p_vComponents) {
  std::vector<std::string> l_vTuples{std::string()};
  for (const std::vector<std::string>& l_vColours : p_vComponents) {
    std::vector<std::string> l_vLonger;
    for (const std::string& l_sPrefix : l_vTuples)
      for (const std::string& l_sColour : l_vColours) l_vLonger.push_back(l_sPrefix + (l_sPrefix.empty() ? "" : ",") + l_sColour);
    l_vTuples.swap(l_vLonger);
  }
  for (std::string& l_sTuple : l_vTuples) l_sTuple = "(" + l_sTuple + ")";
  return l_vTuples;
}

// The colours of a set as the graph's texts write them; empty for a set this does not know.
std::vector<std::string> SetColours(const Net& p_net, const std::string& p_sSet) {
  for (const auto& l_pcSet : *p_net.colorsets_) {
    if (l_pcSet->name_ != p_sSet) continue;
    const std::string& l_sDefinition = l_pcSet->definition_;
    if (l_pcSet->type_ == CS_DOT) return {"dot"};
    if (l_sDefinition.compare(0, 5, "PROD(") == 0) {
      std::vector<std::vector<std::string>> l_vComponents;
      for (const std::string& l_sComponent : Words(Inner(l_sDefinition.substr(4), '(', ')')))
        l_vComponents.push_back(SetColours(p_net, l_sComponent));
      return Tuples(l_vComponents);
    }
    const std::string l_sColours = WithoutTruthColours(p_net, Inner(l_sDefinition, '{', '}'));
    if (l_pcSet->type_ == CS_ENUM) return Words(l_sColours);
    std::vector<std::string> l_vColours;
    if (l_pcSet->type_ != CS_INT) return l_vColours;
    // Integers: values and ranges "1..4", separated by commas.
    size_t l_nStart = 0;
    while (l_nStart <= l_sColours.size()) {
      size_t l_nEnd = l_sColours.find(',', l_nStart);
      if (l_nEnd == std::string::npos) l_nEnd = l_sColours.size();
      const std::string l_sPart = l_sColours.substr(l_nStart, l_nEnd - l_nStart);
      const size_t l_nDots = l_sPart.find("..");
      try {
        const long l_nFirst = std::stol(l_sPart.substr(0, l_nDots));
        const long l_nLast = l_nDots == std::string::npos ? l_nFirst : std::stol(l_sPart.substr(l_nDots + 2));
        for (long l_nValue = l_nFirst; l_nValue <= l_nLast; ++l_nValue) l_vColours.push_back(std::to_string(l_nValue));
      } catch (const std::exception&) {
        return std::vector<std::string>();
      }
      l_nStart = l_nEnd + 1;
    }
    return l_vColours;
  }
  return std::vector<std::string>();
}

// The component sets of a product set; empty for any other set.
std::vector<std::string> ComponentSets(const Net& p_net, const std::string& p_sSet) {
  for (const auto& l_pcSet : *p_net.colorsets_)
    if (l_pcSet->name_ == p_sSet && l_pcSet->definition_.compare(0, 5, "PROD(") == 0)
      return Words(Inner(l_pcSet->definition_.substr(4), '(', ')'));
  return std::vector<std::string>();
}

// A tuple with all() in some of its components, "(all(),1,rts)", as the tuples of every colour of
// those components' sets: the program's all() stands alone, not inside a tuple. Any other colour
// text, and one with a component set this does not know, is itself (the program then names it).
std::vector<std::string> ExpandedColours(const Net& p_net, const std::string& p_sPlaceSet, const std::string& p_sColour) {
  const std::vector<std::string> l_vComponents = TupleComponents(p_sColour);
  const std::vector<std::string> l_vSets = ComponentSets(p_net, p_sPlaceSet);
  bool l_bAll = false;
  for (const std::string& l_sComponent : l_vComponents) l_bAll = l_bAll || l_sComponent == "all()";
  if (!l_bAll || l_vComponents.size() != l_vSets.size()) return {p_sColour};
  std::vector<std::vector<std::string>> l_vColours;
  for (size_t l_n = 0; l_n < l_vComponents.size(); ++l_n) {
    l_vColours.push_back(l_vComponents[l_n] == "all()" ? SetColours(p_net, l_vSets[l_n]) : std::vector<std::string>{l_vComponents[l_n]});
    if (l_vColours.back().empty()) return {p_sColour};
  }
  return Tuples(l_vColours);
}

// A term of a sum as its count and its colour: "2`(a,b)" is 2 and (a,b), "(a,b)" 1 and (a,b).
std::pair<std::string, std::string> CountAndColour(const std::string& p_sTerm) {
  const std::string l_sTerm = Unwrapped(p_sTerm);
  int l_nDepth = 0;
  for (size_t l_n = 0; l_n < l_sTerm.size(); ++l_n) {
    l_nDepth += DepthStep(l_sTerm[l_n]);
    if (l_nDepth == 0 && l_sTerm[l_n] == '`') return {Unwrapped(l_sTerm.substr(0, l_n)), RowColour(l_sTerm.substr(l_n + 1))};
  }
  return {"1", RowColour(l_sTerm)};
}

// An inscription with every term "n`(all(),1,rts)" written as the sum of its tuples.
std::string WithTuplesOfAll(const Net& p_net, const std::string& p_sPlaceSet, const std::string& p_sText) {
  if (p_sText.find("all()") == std::string::npos) return p_sText;
  std::string l_sOut;
  for (const std::string& l_sTerm : MarkingTerms(p_sText)) {
    const std::pair<std::string, std::string> l_cTerm = CountAndColour(l_sTerm);
    const std::vector<std::string> l_vColours = ExpandedColours(p_net, p_sPlaceSet, l_cTerm.second);
    if (l_vColours.size() == 1 && l_vColours.front() == l_cTerm.second) {
      l_sOut += (l_sOut.empty() ? "" : "++") + l_sTerm;
      continue;
    }
    for (const std::string& l_sColour : l_vColours) l_sOut += (l_sOut.empty() ? "" : "++") + l_cTerm.first + "`" + l_sColour;
  }
  return l_sOut;
}

// An inscription without a multiset difference, which the program's inscriptions do not have:
// "(a,f)++(b,f)--(s,f)" is "[a<>s] 1`(a,f)++[b<>s] 1`(b,f)", each term of the sum guarded by
// its colour differing from the one subtracted. A subtracted colour takes the sum's term of that
// colour away whole, as the library reads a difference; where the term holds more tokens than
// are subtracted, a multiset difference would leave some, so such a difference is refused. So is
// one whose sum may hold one colour in two terms (they must differ in a component that is
// constant in both), and one subtracting more than one term; p_rsRefusal says why.
std::string WithoutDifference(const Net& p_net, const std::string& p_sText, std::string& p_rsRefusal) {
  const std::vector<std::string> l_vOperands = Operands(p_sText, "--");
  if (l_vOperands.size() < 2) return p_sText;
  const std::vector<std::string> l_vSubtracted = MarkingTerms(l_vOperands[1]);
  if (l_vOperands.size() != 2 || l_vSubtracted.size() != 1) {
    p_rsRefusal = "the difference " + p_sText + " subtracts more than one term";
    return p_sText;
  }
  std::set<std::string> l_sVariables;
  for (const auto& l_pcVariable : *p_net.variables_) l_sVariables.insert(l_pcVariable->name_);
  auto l_fConstant = [&l_sVariables](const std::string& p_sComponent) {
    for (const std::string& l_sWord : Words(p_sComponent))
      if (l_sVariables.count(l_sWord)) return false;
    return true;
  };
  auto l_fComponents = [](const std::string& p_sColour) {
    std::vector<std::string> l_vComponents = TupleComponents(p_sColour);
    if (l_vComponents.empty()) l_vComponents.push_back(Unwrapped(p_sColour));
    return l_vComponents;
  };
  auto l_fCount = [](const std::string& p_sCount) {
    try {
      size_t l_nUsed = 0;
      const long l_nCount = std::stol(p_sCount, &l_nUsed);
      return l_nUsed == p_sCount.size() ? l_nCount : -1L;
    } catch (const std::exception&) {
      return -1L;
    }
  };
  const std::pair<std::string, std::string> l_cSubtracted = CountAndColour(l_vSubtracted.front());
  const std::vector<std::string> l_vSubtractedComponents = l_fComponents(l_cSubtracted.second);
  const long l_nSubtracted = l_fCount(l_cSubtracted.first);
  std::vector<std::pair<long, std::vector<std::string>>> l_vTerms;
  for (const std::string& l_sTerm : MarkingTerms(l_vOperands[0])) {
    const std::pair<std::string, std::string> l_cTerm = CountAndColour(l_sTerm);
    l_vTerms.push_back({l_fCount(l_cTerm.first), l_fComponents(l_cTerm.second)});
    if (l_vTerms.back().first < 0 || l_nSubtracted < 0 || l_vTerms.back().second.size() != l_vSubtractedComponents.size()) {
      p_rsRefusal = "the difference " + p_sText + " has a count or a colour the converter cannot compare";
      return p_sText;
    }
  }
  for (size_t l_nFirst = 0; l_nFirst < l_vTerms.size(); ++l_nFirst)
    for (size_t l_nSecond = l_nFirst + 1; l_nSecond < l_vTerms.size(); ++l_nSecond) {
      bool l_bApart = false;
      for (size_t l_n = 0; l_n < l_vSubtractedComponents.size(); ++l_n) {
        const std::string& l_sFirst = l_vTerms[l_nFirst].second[l_n];
        const std::string& l_sSecond = l_vTerms[l_nSecond].second[l_n];
        l_bApart = l_bApart || (l_fConstant(l_sFirst) && l_fConstant(l_sSecond) && l_sFirst != l_sSecond);
      }
      if (!l_bApart) {
        p_rsRefusal = "the difference " + p_sText + " subtracts from a sum whose terms may be one colour";
        return p_sText;
      }
    }
  std::string l_sOut;
  auto l_fAppend = [&l_sOut](const std::string& p_sTerm) { l_sOut += (l_sOut.empty() ? "" : "++") + p_sTerm; };
  for (const auto& l_rTerm : l_vTerms) {
    std::string l_sColour;
    for (const std::string& l_sComponent : l_rTerm.second) l_sColour += (l_sColour.empty() ? "" : ",") + l_sComponent;
    if (l_rTerm.second.size() > 1) l_sColour = "(" + l_sColour + ")";
    // The components in which the term and the subtracted colour may differ.
    std::vector<std::string> l_vDiffering;
    bool l_bNeverEqual = false;
    for (size_t l_n = 0; l_n < l_rTerm.second.size(); ++l_n) {
      const std::string& l_sOwn = l_rTerm.second[l_n];
      const std::string& l_sOther = l_vSubtractedComponents[l_n];
      if (l_sOwn == l_sOther) continue;
      if (l_fConstant(l_sOwn) && l_fConstant(l_sOther)) l_bNeverEqual = true;
      l_vDiffering.push_back(l_sOwn + "<>" + l_sOther);
    }
    if (l_bNeverEqual) {
      l_fAppend(std::to_string(l_rTerm.first) + "`" + l_sColour);
      continue;
    }
    if (l_rTerm.first > l_nSubtracted) {
      p_rsRefusal = "the difference " + p_sText + " subtracts fewer tokens than a term holds";
      return p_sText;
    }
    if (l_vDiffering.empty()) continue;
    std::string l_sDiffers;
    for (const std::string& l_sTest : l_vDiffering) l_sDiffers += (l_sDiffers.empty() ? "" : "|") + l_sTest;
    l_fAppend("[" + l_sDiffers + "] " + std::to_string(l_rTerm.first) + "`" + l_sColour);
  }
  if (l_sOut.empty()) p_rsRefusal = "the difference " + p_sText + " is always empty";
  return l_sOut;
}

}  // namespace

std::string InscriptionText(const std::string& p_sText) {
  std::string l_sText = Replaced(Replaced(Replaced(Replaced(p_sText, "&&", "&"), "||", "|"), "==", "="), "!=", "<>");
  // The word all, not a part of another name and not already called.
  std::string l_sOut;
  for (size_t l_n = 0; l_n < l_sText.size(); ++l_n) {
    const bool l_bWord = l_sText.compare(l_n, 3, "all") == 0 && (l_n == 0 || !IsWordChar(l_sText[l_n - 1])) &&
                         (l_n + 3 >= l_sText.size() || (!IsWordChar(l_sText[l_n + 3]) && l_sText[l_n + 3] != '('));
    if (l_bWord) {
      l_sOut += "all()";
      l_n += 2;
    } else {
      l_sOut += l_sText[l_n];
    }
  }
  return l_sOut;
}

// A tuple of all() in every component, or all() in parentheses, is the all() of the place's set:
// the program's all() stands alone, not inside a tuple.
std::string WholeSets(const std::string& p_sText) {
  static const std::regex s_cTuple(R"(\(\s*all\(\)(\s*,\s*all\(\))*\s*\))");
  std::string l_sText = p_sText, l_sLast;
  while (l_sText != l_sLast) {
    l_sLast = l_sText;
    l_sText = std::regex_replace(l_sText, s_cTuple, "all()");
  }
  return l_sText;
}

ContestGraph ColouredGraphOf(const Net& p_net) {
  ContestGraph l_cResult;
  if (p_net.type_ != COLPN) {
    l_cResult.m_sRefusal = "the net type " + netTypeKeyword(p_net.type_) + " is not a coloured place/transition net";
    return l_cResult;
  }
  if (p_net.constants_ && !p_net.constants_->empty()) {
    l_cResult.m_sRefusal = "the model declares constants of its own";
    return l_cResult;
  }
  std::string l_sDeclarations;
  l_cResult.m_sRefusal = Declarations(p_net, l_sDeclarations);
  if (!l_cResult.m_sRefusal.empty()) return l_cResult;
  for (const auto& l_pcTransition : *p_net.transitions_)
    if (!l_pcTransition->conditions_->empty()) {
      l_cResult.m_sRefusal = "the transition " + l_pcTransition->name_ + " tests places, which a place/transition net has no arc for";
      return l_cResult;
    }

  l_cResult.m_pcNetclass = std::make_unique<KR_DS_ColPT>();
  l_cResult.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cResult.m_pcNetclass.get());
  KR_DS_Graph* l_pcGraph = l_cResult.m_pcGraph.get();
  if (!FillAllDeclarations(l_pcGraph, wxString::FromUTF8(l_sDeclarations))) {
    l_cResult.m_sRefusal = "the declarations did not fill the tables";
    return l_cResult;
  }
  EnsureDotSet(l_pcGraph);
  std::map<std::string, KR_DS_Node*> l_mPlaces;
  std::map<std::string, std::string> l_mPlaceSets;
  for (const auto& l_pcPlace : *p_net.places_) {
    KR_DS_Node* l_pcNode = NewNode(l_pcGraph, KR_DS_DISCRETE_PLACE, l_pcPlace->name_);
    l_pcNode->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxString::FromUTF8(SetName(p_net, l_pcPlace->colorset_)), false);
    KR_DS_ColListAttribute* l_pcMarking = Table(l_pcNode, KR_DS_CPN_MARKINGLIST);
    l_pcMarking->Clear();
    for (const std::string& l_sWritten : MarkingTerms(WithoutTruthColours(p_net, l_pcPlace->marking_))) {
      // A difference is one row: its cell is read as the multiset it is.
      if (Operands(l_sWritten, "--").size() > 1) {
        const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
        l_pcMarking->SetCell(l_nRow, 0u, wxString::FromUTF8(WholeSets(InscriptionText(l_sWritten))));
        l_pcMarking->SetCell(l_nRow, 1u, wxT("1"));
        continue;
      }
      const std::string l_sTerm = Unwrapped(l_sWritten);
      const size_t l_nTick = l_sTerm.find('`');
      // A marking row holds a colour and a count, not parenthesised terms: "(1)`((a))" is a, 1.
      const std::string l_sColour = WholeSets(InscriptionText(RowColour(l_nTick == std::string::npos ? l_sTerm : l_sTerm.substr(l_nTick + 1))));
      for (const std::string& l_sRowColour : ExpandedColours(p_net, l_pcPlace->colorset_, l_sColour)) {
        const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
        l_pcMarking->SetCell(l_nRow, 0u, wxString::FromUTF8(l_sRowColour));
        l_pcMarking->SetCell(l_nRow, 1u, wxString::FromUTF8(l_nTick == std::string::npos ? "1" : Unwrapped(l_sTerm.substr(0, l_nTick))));
      }
    }
    l_mPlaceSets[l_pcPlace->name_] = l_pcPlace->colorset_;
    l_mPlaces[l_pcPlace->name_] = l_pcNode;
  }
  KR_DS_Edgeclass* l_pcEdges = l_pcGraph->GetEdgeclass(KR_DS_EDGE);
  for (const auto& l_pcTransition : *p_net.transitions_) {
    KR_DS_Node* l_pcNode = NewNode(l_pcGraph, KR_DS_DISCRETE_TRANS, l_pcTransition->name_);
    SetFirstCell(l_pcNode, KR_DS_CPN_GUARDLIST, InscriptionText(WithoutTruthColours(p_net, Inner(l_pcTransition->guard_, '[', ']'))));
    for (const auto& l_pcUpdate : *l_pcTransition->updates_) {
      KR_DS_Node* l_pcPlace = l_mPlaces[l_pcUpdate->place_];
      KR_DS_Edge* l_pcArc = l_pcEdges->NewElement(1, nullptr, nullptr);
      if (l_pcUpdate->type_ == UPD_DECREASE) l_pcArc->SetNodes(l_pcPlace, l_pcNode);
      else l_pcArc->SetNodes(l_pcNode, l_pcPlace);
      const std::string l_sText = WithoutDifference(p_net, WholeSets(InscriptionText(WithoutTruthColours(p_net, l_pcUpdate->value_))),
                                                    l_cResult.m_sRefusal);
      if (!l_cResult.m_sRefusal.empty()) {
        l_cResult.m_pcGraph.reset();
        l_cResult.m_pcNetclass.reset();
        return l_cResult;
      }
      SetFirstCell(l_pcArc, KR_DS_CPN_INSCRIPTION, WithTuplesOfAll(p_net, l_mPlaceSets[l_pcUpdate->place_], l_sText));
    }
  }
  return l_cResult;
}

std::shared_ptr<zelkmc::andl::Net> ReadContestModel(const std::string& p_sFile) {
  zelkmc::andl::reader l_cReader;
  testing::internal::CaptureStdout();
  bool l_bOk = false;
  try {
    l_bOk = l_cReader(p_sFile);
  } catch (const std::exception&) {
  }
  testing::internal::GetCapturedStdout();
  return l_bOk ? l_cReader.get() : nullptr;
}

}  // namespace korvel_test
