// What the user chose on the report's option pages, as the report's writers read it: the page
// controls answer while the export dialog is open, a plain record of values answers in tests.
#pragma once
#include <wx/string.h>

#include <vector>

class KR_ReportChoices {
 public:
  virtual ~KR_ReportChoices() = default;

  // The sections to write, by their index in the section list (0 basics, 1 graph elements,
  // 2 declarations, 3 hierarchy), in the order the user put them.
  virtual std::vector<int> GetSectionOrder() const = 0;
  virtual bool GetGeneratePdf() const = 0;
  // True for the latexmk command form, false for pdflatex.
  virtual bool GetUseLatexmk() const = 0;
  virtual wxString GetCompilerPath() const = 0;

  // "General Informations": 0 file name, 1 absolute path, 2 authors, 3 creation timestamp,
  // 4 description, 5 keywords, 6 references.
  virtual bool GetGeneralInfo(size_t p_nBox) const = 0;
  // "Net Informations": 0 net class, 1 element count.
  virtual bool GetNetInfo(size_t p_nBox) const = 0;
  // "Report Layout": 0 page numbers, 1 date, 2 time, 3 header, 4 footer.
  virtual bool GetLayout(size_t p_nBox) const = 0;
  virtual wxString GetHeaderText() const = 0;
  virtual wxString GetFooterText() const = 0;
  virtual bool GetLandscape() const = 0;
  // The paper's name for the geometry package ("a4paper").
  virtual wxString GetPaperSize() const = 0;
  // 0 roman, 1 sans serif, 2 monospace; -1 none chosen.
  virtual int GetFontFamily() const = 0;
};

// The choices as plain values, set to what the pages show when they open.
struct KR_ReportChoiceValues : public KR_ReportChoices {
  std::vector<int> m_vSections{0, 1, 2, 3};
  bool m_bGeneratePdf = true;
  bool m_bLatexmk = false;
  wxString m_sCompilerPath;
  std::vector<bool> m_vGeneralInfo{true, false, true, true, false, true, true};
  std::vector<bool> m_vNetInfo{true, true};
  std::vector<bool> m_vLayout{true, true, true, true, true};
  wxString m_sHeader;
  wxString m_sFooter;
  bool m_bLandscape = false;
  wxString m_sPaper = wxT("a4paper");
  int m_nFontFamily = 0;

  std::vector<int> GetSectionOrder() const override { return m_vSections; }
  bool GetGeneratePdf() const override { return m_bGeneratePdf; }
  bool GetUseLatexmk() const override { return m_bLatexmk; }
  wxString GetCompilerPath() const override { return m_sCompilerPath; }
  bool GetGeneralInfo(size_t p_nBox) const override { return At(m_vGeneralInfo, p_nBox); }
  bool GetNetInfo(size_t p_nBox) const override { return At(m_vNetInfo, p_nBox); }
  bool GetLayout(size_t p_nBox) const override { return At(m_vLayout, p_nBox); }
  wxString GetHeaderText() const override { return m_sHeader; }
  wxString GetFooterText() const override { return m_sFooter; }
  bool GetLandscape() const override { return m_bLandscape; }
  wxString GetPaperSize() const override { return m_sPaper; }
  int GetFontFamily() const override { return m_nFontFamily; }

 private:
  static bool At(const std::vector<bool>& p_rBoxes, size_t p_nBox) {
    return p_nBox < p_rBoxes.size() && p_rBoxes[p_nBox];
  }
};
