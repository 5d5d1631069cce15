// The result viewer base: curves over borrowed x values and result matrices, the list of shown
// curves, the viewer's title and its attributes grouped in categories, saved into a view's
// "Plot" element or a steering view record.
#pragma once
#include <wx/string.h>

#include <list>
#include <map>
#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Attribute;
class KR_DS_Metadata;
class KR_DS_ViewerAttribute;
class wxSizer;
class wxWindow;
namespace krsa {
class ModelView;
}

// The shortest text (15 to 17 significant digits) that reads back as exactly this double.
wxString KR_RoundTripText(double p_nValue);
// The decimal integer at the start of the text (after blanks); false when there is none.
bool KR_LeadingInteger(const wxString& p_sText, long long* p_pnValue);

// One setting stored in a view's "Plot" element: its key, how the element holds it and the
// viewer field it stands for.
struct KR_DS_ViewField {
  enum Kind { BOOL, INT, INT64, DOUBLE, TEXT };
  const wxChar* key;
  Kind kind;
  void* field;
};

// One column of one result matrix, with its colour text, pen width and pen style. The matrix is
// borrowed and may be null.
class KR_DS_ViewerCurve {
 public:
  KR_DS_ViewerCurve(const wxString& p_sName, unsigned long p_nColumn, const wxString& p_sColour,
                    int p_nWidth, int p_nStyle, const std::vector<std::vector<double>>* p_pcMatrix)
      : m_sName(p_sName),
        m_nColumn(p_nColumn),
        m_sColour(p_sColour),
        m_nWidth(p_nWidth),
        m_nStyle(p_nStyle),
        m_pcMatrix(p_pcMatrix) {}
  virtual ~KR_DS_ViewerCurve() = default;

  const wxString& GetName() const { return m_sName; }
  unsigned long GetColumn() const { return m_nColumn; }
  const wxString& GetColour() const { return m_sColour; }
  void SetColour(const wxString& p_sColour) { m_sColour = p_sColour; }
  int GetLineWidth() const { return m_nWidth; }
  void SetLineWidth(int p_nWidth) { m_nWidth = p_nWidth; }
  int GetLineStyle() const { return m_nStyle; }
  void SetLineStyle(int p_nStyle) { m_nStyle = p_nStyle; }
  const std::vector<std::vector<double>>* GetMatrix() const { return m_pcMatrix; }

  // The value at row p_nRow: 0.0 without a matrix, for a row the matrix lacks, or for a column
  // beyond that row's end.
  double GetValue(size_t p_nRow) const;

 private:
  wxString m_sName;
  unsigned long m_nColumn;
  wxString m_sColour;
  int m_nWidth;
  int m_nStyle;
  const std::vector<std::vector<double>>* m_pcMatrix;
};

// Abstract: the table, xy and histogram viewers derive from it. Owns its curves and attributes;
// never the x values, the matrices, the parent window or the sizer.
class KR_DS_ResultViewer : public KR_Error {
 public:
  KR_DS_ResultViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer);
  virtual ~KR_DS_ResultViewer();
  KR_DS_ResultViewer(const KR_DS_ResultViewer&) = delete;
  KR_DS_ResultViewer& operator=(const KR_DS_ResultViewer&) = delete;

  // Entry index % 10 of the curve palette as "#RRGGBB".
  static wxString GetColourString(unsigned int p_nIndex);

  virtual void SetXAxisValues(const std::vector<double>* p_pcValues) { m_pcXAxisValues = p_pcValues; }
  // Appends a curve, not shown; an empty colour takes the palette entry of the column.
  virtual void AddCurve(const wxString& p_sName, const unsigned long& p_nColumn,
                        const std::vector<std::vector<double>>* p_pcMatrix,
                        const wxString& p_sColour, const int& p_nWidth, const int& p_nStyle);
  virtual void ClearCurves();
  virtual void ClearShownCurves() { m_lnShownCurves.clear(); }
  virtual void Update() = 0;
  virtual void Create() = 0;
  // Empties the viewer's sizer and deletes its windows; the data stays.
  virtual void Destroy() = 0;
  virtual wxString GetName() { return m_sViewerName; }
  virtual std::list<KR_DS_ViewerAttribute*>* GetAttributes() { return m_plAttributes; }
  // A new list (the caller's) of the attributes of exactly this category, in list order.
  virtual std::list<KR_DS_ViewerAttribute*> GetAttributesByCategory(const wxString& p_sCategory);
  virtual void AddViewerAttributeCategory(const wxString& p_sCategory) {
    m_asCategories.push_back(p_sCategory);
  }
  virtual std::vector<wxString>* GetAttributeCategories() { return &m_asCategories; }
  // Attribute values into the viewer's fields, and back.
  virtual void UpdateAttributes();
  virtual void LoadCurrentAttributeValues();
  // The first attribute of exactly this name, or null.
  virtual KR_DS_ViewerAttribute* GetAttributeByName(const wxString& p_sName);

  // By index: an index outside the curve list changes nothing, and the getters answer
  // "rgb(0,0,0)", 2 and 100. By name: setters change the first curve of that name, getters read
  // the last one added under it.
  virtual void SetCurveColor(const unsigned long& p_nIndex, const wxString& p_sColour);
  virtual void SetCurveColor(const wxString& p_sName, const wxString& p_sColour);
  virtual wxString GetCurveColor(const unsigned long& p_nIndex);
  virtual wxString GetCurveColor(const wxString& p_sName);
  virtual void SetCurveLineWidth(const unsigned long& p_nIndex, const int& p_nWidth);
  virtual void SetCurveLineWidth(const wxString& p_sName, const int& p_nWidth);
  virtual int GetCurveLineWidth(const unsigned long& p_nIndex);
  virtual int GetCurveLineWidth(const wxString& p_sName);
  virtual void SetCurveLineStyle(const unsigned long& p_nIndex, const int& p_nStyle);
  virtual void SetCurveLineStyle(const wxString& p_sName, const int& p_nStyle);
  virtual int GetCurveLineStyle(const unsigned long& p_nIndex);
  virtual int GetCurveLineStyle(const wxString& p_sName);
  // Showing appends the index (again if already shown); hiding removes every occurrence. An
  // index outside the curve list, or a name no curve has, changes nothing.
  virtual void ShowCurve(const unsigned long& p_nIndex, const bool& p_bShow);
  virtual void ShowCurve(const wxString& p_sName, const bool& p_bShow);

  // Writes nothing: chart pictures go through the chart viewers' image export.
  virtual void SaveOutput(const wxString& p_sFile, const int& p_nType) {}
  virtual void SaveViewToServerFormat(krsa::ModelView* p_pcView);
  virtual void LoadViewFromServerFormat(krsa::ModelView* p_pcView);
  virtual void SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView);
  virtual void LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView);

  const wxString& GetTitle() const { return m_sTitle; }
  void SetTitle(const wxString& p_sTitle) { m_sTitle = p_sTitle; }
  const std::list<unsigned int>& GetShownCurves() const { return m_lnShownCurves; }
  size_t GetCurveCount() const { return m_apcCurves.size(); }
  // Null for an index outside the curve list.
  KR_DS_ViewerCurve* GetCurve(size_t p_nIndex) const {
    return p_nIndex < m_apcCurves.size() ? m_apcCurves[p_nIndex] : nullptr;
  }
  // The file-dialog wildcard the viewer windows offer for exporting this view.
  wxString m_sExportFileFilter;

 protected:
  // Write or read the fields in order; the first key the element lacks is reported (the check
  // on l_pcAttribute) and ends the walk, so later fields are neither written nor read.
  void SaveViewFields(KR_DS_Metadata* p_pcView, const std::vector<KR_DS_ViewField>& p_aFields);
  void LoadViewFields(KR_DS_Metadata* p_pcView, const std::vector<KR_DS_ViewField>& p_aFields);

  void AppendAttribute(KR_DS_ViewerAttribute* p_pcAttribute) {
    m_plAttributes->push_back(p_pcAttribute);
  }
  // Null when the name was never added since the last ClearCurves.
  KR_DS_ViewerCurve* CurveByName(const wxString& p_sName);
  KR_DS_ViewerCurve* FirstCurveNamed(const wxString& p_sName);

  wxWindow* m_pcParent;
  wxSizer* m_pcSizer;
  const std::vector<double>* m_pcXAxisValues = nullptr;
  std::list<unsigned int> m_lnShownCurves;
  std::vector<KR_DS_ViewerCurve*> m_apcCurves;
  wxString m_sViewerName;
  std::list<KR_DS_ViewerAttribute*>* m_plAttributes;
  std::vector<wxString> m_asCategories;
  wxString m_sTitle;
  std::map<wxString, long> m_mCurveNameIndex;
};
