// What a routine does to the program's documents goes through the context it is given: with a
// context that makes no document and finds no open net, the routines that build a net and the
// one that fills the open net refuse files they import through File/Import, open no document
// and leave the open net as it was.
#include <functional>
#include <memory>
#include <string>

#include "DialogAnswers.h"
#include "ImportFixture.h"
#include "import/KR_ImportContext.h"
#include "import/KR_ImportRoutine.h"
#include "import/andl/KR_ImportANDL.h"
#include "import/apnn/KR_ImportAPNN.h"
#include "import/csv/KR_ImportCSV2SPN.h"
#include "import/drawing/KR_ImportTINA.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

class ImportContext : public ImportTest {};

TEST_F(ImportContext, ARoutineGivenNoDocumentAndNoOpenNetImportsNothing) {
  auto* l_pcOpen = dynamic_cast<KR_MDI_Doc*>(wxDocManager::GetDocumentManager()->CreateDocument(
      wxString::FromUTF8(CopyExample("epidemic_vaccination.spn")), wxDOC_SILENT));
  ASSERT_NE(nullptr, l_pcOpen);
  Settle();
  l_pcOpen->Modify(false);
  KR_DS_Node* l_pcSusceptible = NodeOf(l_pcOpen->GetGraph(), "Place", "susceptible");
  ASSERT_NE(nullptr, l_pcSusceptible);
  const std::string l_sMarking = Text(l_pcSusceptible, "Marking");
  ASSERT_NE("50", l_sMarking);

  struct Case {
    const char* m_pchRoutine;
    std::string m_sPath;
    std::function<std::unique_ptr<KR_ImportRoutine>(KR_ImportContext)> m_fMake;
  };
  const Case l_aCases[] = {
      {"Import CSV to stochastic Petri Net", Write("values.csv", "Place;Marking\nsusceptible;50\n"),
       [](KR_ImportContext p_cContext) { return std::make_unique<KR_ImportCSV2SPN>(std::move(p_cContext)); }},
      {"Import ANDL", Write("net.andl", "pn [a] { places: p = 1; transitions: t : [p >= 1] : [p - 1] ; }"),
       [](KR_ImportContext p_cContext) { return std::make_unique<KR_ImportANDL>(std::move(p_cContext)); }},
      {"Import APNN",
       Write("net.apnn", "\\beginnet{n}\n\\place{P_1}{\\name{p}\\init{2}}\n\\transition{T_1}{\\name{t}}\n"
                         "\\arc{A_1}{\\from{P_1}\\to{T_1}\\weight{3}}\n\\endnet\n"),
       [](KR_ImportContext p_cContext) { return std::make_unique<KR_ImportAPNN>(std::move(p_cContext)); }},
      {"Import TINA", Write("net.ndr", "p 160 130 p0 1\nt 200 100 t0\ne p0 t0 1\n"),
       [](KR_ImportContext p_cContext) { return std::make_unique<KR_ImportTINA>(std::move(p_cContext)); }},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchRoutine);
    std::unique_ptr<KR_ImportRoutine> l_pcRoutine = l_rCase.m_fMake(KR_ImportContext());
    EXPECT_FALSE(l_pcRoutine->ReadFile(wxString::FromUTF8(l_rCase.m_sPath)));
    Settle();
    EXPECT_EQ(1u, Docs().size());
    EXPECT_EQ(l_sMarking, Text(l_pcSusceptible, "Marking"));
    EXPECT_FALSE(l_pcOpen->IsModified());
    korvel_test::TakeShownDialogs();
  }

  // The same files through File/Import, whose routines the import manager gives the windows:
  // the values go into the open net, and each net file becomes a document of its own.
  korvel_test::PushMultiChoiceAnswer({l_aCases[0].m_pchRoutine});
  korvel_test::PushFileAnswer(l_aCases[0].m_sPath);
  ASSERT_TRUE(ChooseImport());
  EXPECT_EQ("50", Text(l_pcSusceptible, "Marking"));
  for (size_t l_n = 1; l_n < sizeof(l_aCases) / sizeof(l_aCases[0]); ++l_n) {
    SCOPED_TRACE(l_aCases[l_n].m_pchRoutine);
    EXPECT_NE(nullptr, Import(l_aCases[l_n].m_pchRoutine, l_aCases[l_n].m_sPath));
  }
  EXPECT_EQ(4u, Docs().size());
}

}  // namespace
