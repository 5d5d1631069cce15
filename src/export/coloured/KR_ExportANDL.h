// The ANDL and CANDL exports that leave the text to the utility library: a plain net is
// translated into the library's net model and printed as ANDL, a coloured net as CANDL, and a
// coloured net unfolded by the library unfolder as the ANDL of its plain counterpart. The
// constants' value sets are written with the set chosen in the export dialog first. The
// library writes the file beside the target and puts it in place only when complete, so a
// failed translation or print leaves an existing file as it was.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "export/KR_ExportRoutine.h"
#include "export/coloured/KR_UnfoldedMarkings.h"
#include "kr_core/KR_Error.h"

class KR_DS_Graph;

namespace zelkmc {
namespace andl {
class Net;
}
}  // namespace zelkmc

// Puts the value set chosen in the export dialog first, in the net's list of sets and in every
// constant's values, since the text's readers take the first set as the one in force. When
// constant groups of the graph have different sets chosen, the set of the first group stands
// first and every set keeps its values, with a warning that names the text (p_sText: "ANDL").
void KR_ChosenSetFirst(KR_DS_Graph* p_pcGraph, zelkmc::andl::Net& p_rNet, const wxString& p_sText);

class KR_ExportNetText : public KR_ExportRoutine, public KR_Error {
 public:
  // True for a document of one of the classes; false (with the check's text) without a
  // document or graph.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // True when the file was written. False, the file system untouched, after a failed check,
  // a failed translation (logged by the translator) or a failed print (logged here); the
  // error state tells of this call alone.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;

 protected:
  explicit KR_ExportNetText(std::vector<wxString> p_vClasses) : m_vClasses(std::move(p_vClasses)) {}
  // The library net of the graph; null, logged, when it cannot be made.
  virtual std::shared_ptr<zelkmc::andl::Net> Translate(KR_DS_Graph* p_pcGraph) = 0;
  // Prints the net into the named file (UTF-8); false when the library refused.
  virtual bool Print(std::shared_ptr<zelkmc::andl::Net> p_pcNet, const std::string& p_sFile) = 0;
  // What the user is told of a refused net: the nodes without a name of their own and what to
  // do, when there are any (the text knows a node only by its name); else the finding.
  wxString Refusal(const wxString& p_sFinding);
  // Puts the value set chosen in the export dialog first, in the net's list of sets and in
  // every constant's values, since the text's readers take the first set as the one in force.
  // When constant groups have different sets chosen, the set of the first group stands first
  // and every set keeps its values, with a warning.
  void ChosenSetFirst(zelkmc::andl::Net& p_rNet);

  KR_DS_Graph* m_pcGraph = nullptr;
  wxString m_sFileName;

 private:
  std::vector<wxString> m_vClasses;
};

// The text has no form for a time net's intervals and durations: once the file is written, one
// warning names each transition whose timing differs from a new transition's.
class KR_ExportANDL : public KR_ExportNetText {
 public:
  KR_ExportANDL();
  wxString GetName() override { return wxT("Export to ANDL (Tovrane & Pelund)"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in ANDL Format"); }
  wxString GetExtension() override { return wxT("andl"); }
  wxString GetFileDescr() override { return wxT("ANDL Files"); }

 protected:
  std::shared_ptr<zelkmc::andl::Net> Translate(KR_DS_Graph* p_pcGraph) override;
  bool Print(std::shared_ptr<zelkmc::andl::Net> p_pcNet, const std::string& p_sFile) override;
};

class KR_ExportCANDL_new : public KR_ExportNetText {
 public:
  KR_ExportCANDL_new();
  wxString GetName() override { return wxT("Export to CANDL using zelk_util"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in CANDL Format"); }
  wxString GetExtension() override { return wxT("candl"); }
  wxString GetFileDescr() override { return wxT("CANDL Files"); }

 protected:
  std::shared_ptr<zelkmc::andl::Net> Translate(KR_DS_Graph* p_pcGraph) override;
  bool Print(std::shared_ptr<zelkmc::andl::Net> p_pcNet, const std::string& p_sFile) override;
};

class KR_ExportColPN2ANDL_new : public KR_ExportNetText {
 public:
  KR_ExportColPN2ANDL_new();
  wxString GetName() override { return wxT("Export to ANDL using zelk_util"); }
  wxString GetDescr() override { return wxT("Export a Petri Net in ANDL Format"); }
  wxString GetExtension() override { return wxT("andl"); }
  wxString GetFileDescr() override { return wxT("ANDL Files"); }

 protected:
  // The unfolded net; " while exporting colored net!" is logged when unfolding fails.
  std::shared_ptr<zelkmc::andl::Net> Translate(KR_DS_Graph* p_pcGraph) override;
  // Once the file is written, the marked place instances that no transition instance touches,
  // which the unfolded net leaves out, are named in one warning with their tokens.
  bool Print(std::shared_ptr<zelkmc::andl::Net> p_pcNet, const std::string& p_sFile) override;

 private:
  std::vector<KR_InstanceTokens> m_vIsolated;
};
