// The SyRePa export of fault trees: the tree's logic as one formula over its events ("a" for
// AND, "o" for OR, "-" for a negation, each event by its id) and, beside it in
// "<name>_rates.TXT", every event occurrence's failure and repair rate. A tree with an
// unconnected element or without a top event fed by an input is refused in an error box.
// Both files are written beside their targets and put in place only when both are complete.
#pragma once
#include <map>
#include <memory>

#include "export/KR_ExportPT.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"

class KR_ExportSyRePa : public KR_ExportPT {
 public:
  // One occurrence of an event in the formula.
  struct Basic {
    Basic(const wxString& p_sId, const wxString& p_sName, KR_DS_Node* p_pcNode)
        : m_sId(p_sId), m_sName(p_sName), m_pcNode(p_pcNode) {}
    wxString m_sId;
    wxString m_sName;
    KR_DS_Node* m_pcNode;
  };

  KR_ExportSyRePa();
  ~KR_ExportSyRePa() override;
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // Checks, the completeness check, then both files; true when both were written.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) override;
  wxString GetName() override { return wxT("Export to SyRePa"); }
  wxString GetDescr() override { return wxT("Export a Fault Tree in SyRePa Format"); }
  wxString GetExtension() override { return wxT("TXT"); }
  wxString GetFileDescr() override { return wxT("SyRePa Files"); }
  // The formula file and, beside it, the rate file.
  wxArrayString GetFilesToWrite(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;

  // Every event and condition parameter has an output, every other element but the top event
  // an input and an output, the top event an input; false after the error box otherwise.
  bool checkSemantic();
  // The last top event in class and node order; null without one.
  KR_DS_Node* SearchRoot();
  // The formula of the token map, and the event records.
  bool ReplaceNames();
  // The rate lines of the records.
  bool ReadData(const std::map<long, std::unique_ptr<Basic>>& p_mEvents);
  void ClearMap();
  // The file of the rates beside the formula file: "<name>_rates.TXT".
  static wxString RateFileName(const wxString& p_sFormulaFile);

  const wxString& GetFormula() const { return m_sFormula; }
  const wxString& GetRates() const { return m_sRates; }

 protected:
  // Builds the formula and the rate lines; false when the tree cannot be read.
  bool DoWrite() override;

 private:
  KR_DS_FTreeLogicalExpressionReader::TokenList m_mTokens;
  std::map<long, std::unique_ptr<Basic>> m_mEvents;
  std::unique_ptr<KR_DS_FTreeLogicalExpressionReader> m_pcReader;
  wxString m_sFormula;
  wxString m_sRates;
};
