#include "ContestNets.h"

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

// The terms of a sum at bracket depth 0.
std::vector<std::string> Terms(const std::string& p_sText) {
  std::vector<std::string> l_vTerms;
  int l_nDepth = 0;
  size_t l_nStart = 0;
  for (size_t l_n = 0; l_n < p_sText.size(); ++l_n) {
    l_nDepth += DepthStep(p_sText[l_n]);
    if (l_nDepth == 0 && p_sText.compare(l_n, 2, "++") == 0) {
      l_vTerms.push_back(p_sText.substr(l_nStart, l_n - l_nStart));
      l_nStart = l_n + 2;
      ++l_n;
    }
  }
  if (l_nStart < p_sText.size()) l_vTerms.push_back(p_sText.substr(l_nStart));
  return l_vTerms;
}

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
  for (const auto& l_pcPlace : *p_net.places_) {
    KR_DS_Node* l_pcNode = NewNode(l_pcGraph, KR_DS_DISCRETE_PLACE, l_pcPlace->name_);
    l_pcNode->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxString::FromUTF8(SetName(p_net, l_pcPlace->colorset_)), false);
    KR_DS_ColListAttribute* l_pcMarking = Table(l_pcNode, KR_DS_CPN_MARKINGLIST);
    l_pcMarking->Clear();
    for (const std::string& l_sWritten : MarkingTerms(WithoutTruthColours(p_net, l_pcPlace->marking_))) {
      const std::string l_sTerm = Unwrapped(l_sWritten);
      const size_t l_nTick = l_sTerm.find('`');
      const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
      // A marking row holds a colour and a count, not parenthesised terms: "(1)`((a))" is a, 1.
      l_pcMarking->SetCell(l_nRow, 0u, wxString::FromUTF8(WholeSets(InscriptionText(RowColour(l_nTick == std::string::npos ? l_sTerm : l_sTerm.substr(l_nTick + 1))))));
      l_pcMarking->SetCell(l_nRow, 1u, wxString::FromUTF8(l_nTick == std::string::npos ? "1" : Unwrapped(l_sTerm.substr(0, l_nTick))));
    }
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
      SetFirstCell(l_pcArc, KR_DS_CPN_INSCRIPTION, WholeSets(InscriptionText(WithoutTruthColours(p_net, l_pcUpdate->value_))));
    }
  }
  return l_cResult;
}

}  // namespace korvel_test
