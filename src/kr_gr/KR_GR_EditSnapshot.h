// What the property dialog's writes can change in a set of elements, kept so that it can be put
// back: the value of every attribute (with the attributes elsewhere that a rename rewrites), the
// shown state and place of the attribute labels, and the colours, size, design and place of the
// elements' graphics with the lines at their nodes. The elements are not owned and must outlive
// the snapshot; joins and splits of elements are outside it.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <set>
#include <utility>
#include <vector>

class KR_Data;
class KR_DS_Attribute;
class KR_DS_ColListAttribute;
class KR_Graphic;
class wxBrush;
class wxLineShape;
class wxPen;

class KR_GR_EditSnapshot {
 public:
  // p_vElements: nodes, edges and metadata, or attributes that belong to no element.
  explicit KR_GR_EditSnapshot(const std::vector<KR_Data*>& p_vElements);

  // Puts back everything that changed since, then updates the elements concerned, which
  // redraws them. True when anything had changed.
  bool Restore();
  // Whether anything it keeps has changed since in what the net's file holds (places and sizes
  // to its two decimals), leaving everything as it is.
  bool Differs() const;
  // Unless anything else it keeps has changed in what the net's file holds, puts the lines at
  // its nodes back on the points they held and redraws them; true when any had moved. Drawing
  // a node anew lays its lines' ends out again onto the outlines, where the file may have held
  // them elsewhere (between the nodes' centres): a change of nothing moves nothing.
  bool KeepLinesIfUnchanged();

 private:
  // A table's columns, labels, rows and choice.
  struct Table {
    unsigned m_nColumns = 0;
    std::vector<wxString> m_vLabels;
    std::vector<std::vector<wxString>> m_vRows;
    unsigned m_nActiveList = 0;
    unsigned m_nActiveColumn = 0;
    bool operator==(const Table& p_rOther) const;
  };
  // One attribute's value and its labels' shown state and place.
  struct Value {
    KR_DS_Attribute* m_pcAttr = nullptr;
    wxString m_sText;
    // Kept as it is held: its text has fewer digits.
    long double m_nDouble = 0;
    bool m_bTable = false;
    Table m_cTable;
    struct Label {
      KR_Graphic* m_pcGraphic;
      bool m_bShown;
      wxRealPoint m_cPos;
    };
    std::vector<Label> m_vLabels;
  };
  // One graphic of an element: what the graphic widgets write.
  struct Look {
    KR_Graphic* m_pcGraphic = nullptr;
    const wxPen* m_pcPen = nullptr;
    const wxBrush* m_pcBrush = nullptr;
    bool m_bPenSet = false;
    bool m_bBrushSet = false;
    double m_nWidth = 0, m_nHeight = 0;
    int m_nThickness = 0;
    long m_nDesign = 0, m_nArrowLeft = 0, m_nArrowRight = 0;
    unsigned long m_nArrowLeftThickness = 0, m_nArrowRightThickness = 0;
    wxRealPoint m_cPos;
  };

  void TakeElement(KR_Data* p_pcElement);
  void TakeAttribute(KR_DS_Attribute* p_pcAttr);
  void TakeGraphic(KR_Graphic* p_pcGraphic);
  void TakeLine(wxLineShape* p_pcLine);
  static Value ValueOf(KR_DS_Attribute* p_pcAttr);
  static Table TableOf(KR_DS_ColListAttribute* p_pcTable);
  static Look LookOf(KR_Graphic* p_pcGraphic);
  // Whether one kept state differs from the present one.
  static bool Differs(const Value& p_rValue);
  static bool Differs(const Look& p_rLook);
  // Each puts one kept state back; true when it had changed.
  static bool PutBack(const Value& p_rValue);
  static bool PutBack(const Look& p_rLook);
  static void PutBack(KR_DS_ColListAttribute* p_pcTable, const Table& p_rTable);
  // Differs() but for the lines' points.
  bool DiffersBesideLines() const;
  // The lines given back the points they held; true when any had moved.
  bool PutLinesBack();
  // The canvases of the elements' graphics drawn anew.
  void RefreshCanvases();

  std::vector<KR_Data*> m_vElements;
  std::vector<Value> m_vValues;
  std::vector<Look> m_vLooks;
  std::vector<std::pair<wxLineShape*, std::vector<wxRealPoint>>> m_vLines;
  std::set<const void*> m_sTaken;
};
