/*
 * Fills the export and the import manager through Korvel::RegisterRoutines from lists of maker
 * functions and checks what becomes of null results, repeated names, lookups and ownership. The
 * fakes write their name into a Deaths record from their destructor, so a test can read which
 * routines were deleted and in what order. Both tests keep the manager in an inner block: checks
 * inside it see deletions made while it lives, the check after it those made when it is destroyed.
 * Export routines may share a name, while a second import routine of a name is deleted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/KR_ExportRoutine.h"
#include "import/KR_ImportRoutine.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// Routines that say their name and, when deleted, write it into a shared record.
struct Deaths {
  std::vector<std::string> names;
};

// The record must outlive the routine, as the destructor writes to it. Without p_pcAccepted the
// routine takes any document, otherwise only that one, compared by address.
class FakeExport : public KR_ExportRoutine {
 public:
  FakeExport(const char* p_pchName, Deaths* p_pcDeaths, KR_MDI_Doc* p_pcAccepted = nullptr)
      : m_sName(p_pchName), m_pcDeaths(p_pcDeaths), m_pcAccepted(p_pcAccepted) {}
  ~FakeExport() override { m_pcDeaths->names.push_back(m_sName); }
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override { return !m_pcAccepted || p_rContext.m_pcDoc == m_pcAccepted; }
  bool Write(const KR_ExportContext&, const wxString&) override { return false; }
  wxString GetName() override { return wxString::FromUTF8(m_sName); }
  wxString GetDescr() override { return wxEmptyString; }
  wxString GetExtension() override { return wxT("txt"); }
  wxString GetFileDescr() override { return wxEmptyString; }

 private:
  std::string m_sName;
  Deaths* m_pcDeaths;
  KR_MDI_Doc* m_pcAccepted;
};

class FakeImport : public KR_ImportRoutine {
 public:
  FakeImport(const char* p_pchName, Deaths* p_pcDeaths) : m_sName(p_pchName), m_pcDeaths(p_pcDeaths) {}
  ~FakeImport() override { m_pcDeaths->names.push_back(m_sName); }
  bool ReadFile(const wxString&) override { return false; }
  wxString GetName() override { return wxString::FromUTF8(m_sName); }
  wxString GetDescr() override { return wxEmptyString; }
  wxString GetExtension() override { return wxT("Text (*.txt)|*.txt"); }

 private:
  std::string m_sName;
  Deaths* m_pcDeaths;
};

// Keeps list order and repeated names, so a comparison with the result checks both.
template <class ROUTINE>
std::vector<std::string> Names(const std::list<ROUTINE*>& p_lRoutines) {
  std::vector<std::string> l_v;
  for (ROUTINE* l_pc : p_lRoutines) l_v.push_back(l_pc->GetName().utf8_string());
  return l_v;
}

}  // namespace

TEST(StartupManagers, ExportRoutinesKeepTheirOrderAndSharedNames) {
  // Declared before the manager, whose destruction still writes into it.
  Deaths l_cDeaths;
  KR_MDI_Doc l_cPetri, l_cHybrid;
  std::vector<KR_ExportRoutineMaker> l_vMakers = {
      [&]() -> KR_ExportRoutine* { return nullptr; },
      [&] { return new FakeExport("Export to EPS", &l_cDeaths); },
      [&] { return new FakeExport("Export to Continuous Petri Net", &l_cDeaths, &l_cPetri); },
      [&] { return new FakeExport("Export to ANDL", &l_cDeaths); },
      [&] { return new FakeExport("Export to Continuous Petri Net", &l_cDeaths, &l_cHybrid); },
  };
  {
    // Five makers give four entries, since the first one returns null and adds nothing.
    KR_ExportManager l_cManager;
    Korvel::RegisterRoutines(l_vMakers, &l_cManager, &KR_ExportManager::AddExportRoutine);
    // A second routine of a name stays, with an error text naming it; nothing is deleted.
    EXPECT_EQ((std::vector<std::string>{"Export to EPS", "Export to Continuous Petri Net",
                                        "Export to ANDL", "Export to Continuous Petri Net"}),
              Names(l_cManager.GetRoutines()));
    EXPECT_TRUE(l_cDeaths.names.empty());
    EXPECT_TRUE(l_cManager.GetLastError().Contains(
        wxT("Export routine with name 'Export to Continuous Petri Net' is already added to the manager")))
        << l_cManager.GetLastError();
    // The document picks the routine of a shared name.
    auto l_itSecond = std::next(l_cManager.GetRoutines().begin());
    // Two steps on from index 1 is index 3, the routine bound to l_cHybrid; l_itSecond is the one
    // bound to l_cPetri.
    auto l_itFourth = std::next(l_itSecond, 2);
    EXPECT_EQ(*l_itSecond, l_cManager.GetExportRoutine(wxT("Export to Continuous Petri Net"), &l_cPetri));
    EXPECT_EQ(*l_itFourth, l_cManager.GetExportRoutine(wxT("Export to Continuous Petri Net"), &l_cHybrid));
    // Without a document the first routine of the name is expected, although its AcceptsDoc would
    // be false for a null document.
    EXPECT_EQ(*l_itSecond, l_cManager.GetExportRoutine(wxT("Export to Continuous Petri Net"), nullptr));
    // Names are matched with their case.
    EXPECT_EQ(nullptr, l_cManager.GetExportRoutine(wxT("export to eps"), nullptr));
    // Removing takes the routine off the list without deleting it.
    KR_ExportRoutine* l_pcAndl = l_cManager.GetExportRoutine(wxT("Export to ANDL"), nullptr);
    l_cManager.RemoveExportRoutine(l_pcAndl);
    EXPECT_EQ(nullptr, l_cManager.GetExportRoutine(wxT("Export to ANDL"), nullptr));
    // After the removal the routine belongs to the test. Its deletion records a name, which is
    // cleared next so that the last check counts only the manager's own deletions.
    delete l_pcAndl;
    l_cDeaths.names.clear();
  }
  // Four entries less the removed one leave three, deleted in list order.
  EXPECT_EQ((std::vector<std::string>{"Export to EPS", "Export to Continuous Petri Net",
                                      "Export to Continuous Petri Net"}),
            l_cDeaths.names);
}

TEST(StartupManagers, ImportRoutinesAreUniqueAndARefusedOneIsDeletedAtOnce) {
  Deaths l_cDeaths;
  std::vector<KR_ImportRoutineMaker> l_vMakers = {
      [&]() -> KR_ImportRoutine* { return nullptr; },
      [&] { return new FakeImport("Import ANDL", &l_cDeaths); },
      [&] { return new FakeImport("Import CANDL", &l_cDeaths); },
      [&] { return new FakeImport("Import ANDL", &l_cDeaths); },
  };
  {
    KR_ImportManager l_cManager;
    Korvel::RegisterRoutines(l_vMakers, &l_cManager, &KR_ImportManager::AddImportRoutine);
    EXPECT_EQ((std::vector<std::string>{"Import ANDL", "Import CANDL"}), Names(l_cManager.GetRoutines()));
    // The name is recorded while the manager still lives, so the refused routine was deleted
    // during registration and not at the end. The order ANDL, CANDL above shows that the first one
    // kept its place.
    EXPECT_EQ((std::vector<std::string>{"Import ANDL"}), l_cDeaths.names);
    EXPECT_TRUE(l_cManager.GetLastError().Contains(
        wxT("Import routine with name 'Import ANDL' is already added to the manager")));
    // A null routine is refused by the return value, with no entry made for it.
    EXPECT_FALSE(l_cManager.AddImportRoutine(nullptr));
    l_cDeaths.names.clear();
  }
  EXPECT_EQ((std::vector<std::string>{"Import ANDL", "Import CANDL"}), l_cDeaths.names);
}
