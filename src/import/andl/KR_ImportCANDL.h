// "Import CANDL": a coloured net written in CANDL (or a coloured PNML text) becomes a new
// document of the coloured class its net type names, with its colour sets, variables, colour
// functions and constants in the declaration tables.
#pragma once
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "import/andl/KR_ImportNetText.h"

class KR_DS_Metadata;

namespace zelkmc {
namespace andl {
struct Constant;
struct Colorset;
struct Variable;
struct ColorFunction;
}  // namespace andl
}  // namespace zelkmc

class KR_ImportCANDL : public KR_ImportNetText {
 public:
  using KR_ImportNetText::KR_ImportNetText;
  wxString GetName() override { return wxT("Import CANDL"); }
  wxString GetDescr() override { return wxT("Import a candl."); }
  wxString GetExtension() override { return wxT("CANDL files (*.candl)|*.candl"); }
  wxString NetclassOf(int p_nNetType) const override;

  // The library's colour-expression text in the program's inscription language: the whole
  // words all and auto not called yet become calls, and the operator "!=" becomes "<>";
  // strings stay as they are.
  static void AdaptColorExpression(wxString& p_sText);
  // The terms of a sum: the text cut at every "++" outside brackets and strings.
  static std::vector<wxString> Terms(const wxString& p_sText);

 protected:
  wxString ParseErrorPrefix() const override { return wxT("Error while parsing "); }
  void CreateDeclarations(const zelkmc::andl::Net& p_cNet) override;
  void FillPlace(KR_DS_Node* p_pcNode, const zelkmc::andl::Place& p_cPlace) override;
  void FillTransition(KR_DS_Node* p_pcNode, const zelkmc::andl::Transition& p_cTransition) override;
  bool ApplyCondition(Weights& p_rWeights, const zelkmc::andl::Condition& p_cCondition) override;
  bool ApplyUpdate(Weights& p_rWeights, const zelkmc::andl::Update& p_cUpdate) override;
  void SetEdgeText(KR_DS_Edge* p_pcEdge, const wxString& p_sText) override;
  void ClearAll() override;

  // Each returns false when a declaration class, element or table it needs is missing (the
  // declarations after that point are left out, with a warning). A constant's group, and the
  // values of a declared constant beyond its first, have no place in a coloured net: a
  // warning names what of them is left out.
  bool CreateConst(const std::list<std::shared_ptr<zelkmc::andl::Constant>>& p_lConstants,
                   const std::vector<std::string>& p_vValueSets);
  bool CreateColorsets(const std::list<std::shared_ptr<zelkmc::andl::Colorset>>& p_lColorsets);
  bool CreateVariables(const std::list<std::shared_ptr<zelkmc::andl::Variable>>& p_lVariables);
  bool CreateFunctions(const std::list<std::shared_ptr<zelkmc::andl::ColorFunction>>& p_lFunctions);

 private:
  // The first element of the metadata class and its table; both null, with a warning, when
  // one of the three is missing.
  KR_DS_ColListAttribute* DeclarationTable(const wxString& p_sClass, const wxString& p_sTable,
                                           KR_DS_Metadata*& p_rpcElement);

  std::map<std::string, KR_DS_Node*> m_mParameters;
  std::map<std::string, KR_DS_Metadata*> m_mConstants;
  std::map<std::string, KR_DS_Metadata*> m_mColorsets;
  std::map<std::string, KR_DS_Metadata*> m_mVariables;
  std::map<std::string, KR_DS_Metadata*> m_mFunctions;
  // The name a colour set of the file goes by in the net: a set of the one colour dot is the
  // class's own "Dot", whatever the file calls it.
  std::map<std::string, wxString> m_mSetNames;
  wxString SetName(const std::string& p_sName) const;
};
