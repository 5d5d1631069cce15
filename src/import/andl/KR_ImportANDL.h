// "Import ANDL": a plain net written in ANDL (or any text the utility library's reader reads by
// its ending, such as PNML) becomes a new document of the plain class its net type names.
#pragma once
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "import/andl/KR_ImportNetText.h"

namespace zelkmc {
namespace andl {
struct Function;
struct Constant;
}  // namespace andl
}  // namespace zelkmc

class KR_ImportANDL : public KR_ImportNetText {
 public:
  using KR_ImportNetText::KR_ImportNetText;
  wxString GetName() override { return wxT("Import ANDL"); }
  wxString GetDescr() override { return wxT("Import a andl."); }
  wxString GetExtension() override { return wxT("ANDL files (*.andl)|*.andl"); }
  wxString NetclassOf(int p_nNetType) const override;

 protected:
  wxString ParseErrorPrefix() const override { return wxT("While parsing "); }
  void CreateDeclarations(const zelkmc::andl::Net& p_cNet) override;
  void FillPlace(KR_DS_Node* p_pcNode, const zelkmc::andl::Place& p_cPlace) override;
  void FillTransition(KR_DS_Node* p_pcNode, const zelkmc::andl::Transition& p_cTransition) override;
  bool ApplyCondition(Weights& p_rWeights, const zelkmc::andl::Condition& p_cCondition) override;
  bool ApplyUpdate(Weights& p_rWeights, const zelkmc::andl::Update& p_cUpdate) override;
  void SetEdgeText(KR_DS_Edge* p_pcEdge, const wxString& p_sText) override;

  void CreateFunc(const std::list<std::shared_ptr<zelkmc::andl::Function>>& p_lFunctions);
  void CreateConst(const std::list<std::shared_ptr<zelkmc::andl::Constant>>& p_lConstants,
                   const std::vector<std::string>& p_vValueSets);
};
