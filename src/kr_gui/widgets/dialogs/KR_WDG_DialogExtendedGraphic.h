// The graphic editor of the extended node shapes and edges: besides the colours, sizes and
// line thickness it edits the line design of nodes and edges, the arrow heads at both ends of
// an edge and their thickness. With several graphics a control whose values differ shows the
// marker (-1, or no list entry chosen); OK writes only the controls the user changed.
#pragma once
#include <wx/arrstr.h>

#include <functional>
#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogGraphic.h"

class wxListBox;

class KR_WDG_DialogExtendedGraphic : public KR_WDG_DialogGraphic {
 public:
  explicit KR_WDG_DialogExtendedGraphic(const wxString& p_sPage,
                                        unsigned p_nOrdering = 4294967295u);
  KR_WDG_DialogBase* Clone() override;

  wxListBox* GetNodeDesignControl() const { return m_pcNodeDesign; }
  wxListBox* GetEdgeDesignControl() const { return m_pcEdgeDesign; }
  wxListBox* GetArrowLeftControl() const { return m_pcArrowLeft; }
  wxListBox* GetArrowRightControl() const { return m_pcArrowRight; }
  wxSpinCtrl* GetArrowLeftThicknessControl() const { return m_pcArrowLeftThickness; }
  wxSpinCtrl* GetArrowRightThicknessControl() const { return m_pcArrowRightThickness; }

 protected:
  void AddShapeRows(KR_WDG_NotebookPage* p_pcPage) override;
  void WriteShape(KR_Graphic* p_pcGraphic) override;

 private:
  // One edited value: how the control reads, what it showed, the least value it may write,
  // and how a graphic takes the value.
  struct Field {
    std::function<int()> m_fRead;
    int m_nShown;
    int m_nLeast;
    std::function<void(KR_Graphic*, int)> m_fWrite;
  };
  // The value all graphics agree on, else -1.
  int Common(const std::function<long(KR_Graphic*)>& p_fGet) const;
  // A list of the labels showing the common value (values beyond the last show the last).
  wxListBox* NewList(KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcSizer, const wxArrayString& p_asLabels,
                     const std::function<long(KR_Graphic*)>& p_fGet);
  void AddListField(wxListBox* p_pcList, std::function<void(KR_Graphic*, int)> p_fWrite);
  void AddSpinField(wxSpinCtrl* p_pcSpin, std::function<void(KR_Graphic*, int)> p_fWrite);
  // A spin control from 1 up showing the common value, or the marker -1.
  wxSpinCtrl* NewCommonSpin(KR_WDG_NotebookPage* p_pcPage, wxSizer* p_pcRow,
                            const std::function<long(KR_Graphic*)>& p_fGet);

  wxListBox* m_pcNodeDesign = nullptr;
  wxArrayString m_asNodeDesigns;
  wxListBox* m_pcEdgeDesign = nullptr;
  wxArrayString m_asEdgeDesigns;
  wxListBox* m_pcArrowLeft = nullptr;
  wxListBox* m_pcArrowRight = nullptr;
  wxArrayString m_asArrowTypes;
  wxSpinCtrl* m_pcArrowLeftThickness = nullptr;
  wxSpinCtrl* m_pcArrowRightThickness = nullptr;
  // In the order they are written.
  std::vector<Field> m_vFields;
};
