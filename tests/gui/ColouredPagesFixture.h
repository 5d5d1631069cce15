// The coloured net of the declaration tests with an arc of its own: the place "pc" of the
// int set C, the transition "tc" and the arc between them, made through the canvas. Helpers
// open the property dialog as the view's command does and find its coloured pages.
#pragma once
#include <wx/grid.h>

#include <functional>
#include <list>

#include "ColouredDeclarationsFixture.h"
#include "DialogAnswers.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ArcInscription.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"
#include "kr_gui/widgets/dialogs/KR_WDG_Guard.h"
#include "test_widgets_table_support.h"

class ColouredPages : public ColouredDeclarations {
 protected:
  void SetUp() override {
    ColouredDeclarations::SetUp();
    m_pcArc = PlaceArcTransition(&m_pcPlace, &m_pcTransition);
    ASSERT_NE(nullptr, m_pcArc);
    Node(m_pcPlace)->GetAttribute(wxT("Name"))->SetValueString(wxT("pc"), false);
    Node(m_pcPlace)->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("C"), false);
    Node(m_pcTransition)->GetAttribute(wxT("Name"))->SetValueString(wxT("tc"), false);
    m_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
  }

  static KR_DS_Node* Node(KR_Graphic* p_pcGraphic) { return static_cast<KR_DS_Node*>(p_pcGraphic->GetParent()); }
  static KR_DS_Edge* Edge(KR_Graphic* p_pcGraphic) { return static_cast<KR_DS_Edge*>(p_pcGraphic->GetParent()); }
  // The element's table of that name.
  static KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sTable) {
    return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable));
  }
  // Replaces the table's rows by the given (set, value) rows.
  static void SetRows(KR_Data* p_pcElement, const wxString& p_sTable,
                      const std::vector<std::pair<const char*, const char*>>& p_vRows) {
    KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcElement, p_sTable);
    l_pcTable->Clear();
    for (const auto& l_rRow : p_vRows) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nRow, 0, wxString::FromUTF8(l_rRow.first));
      l_pcTable->SetCell(l_nRow, 1, wxString::FromUTF8(l_rRow.second));
    }
  }
  // The cells of the table, row by row, "set=value".
  static Strings Cells(KR_Data* p_pcElement, const wxString& p_sTable) {
    Strings l_v;
    KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcElement, p_sTable);
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
      l_v.push_back((l_pcTable->GetCell(l_nRow, 0) + wxT("=") + l_pcTable->GetCell(l_nRow, 1)).utf8_string());
    return l_v;
  }

  // The guard page of a transition or the inscription page of an arc, with the ids of its
  // check and assistant buttons; a null page when the dialog has none.
  struct PageIds {
    KR_WDG_ColPage* m_pcPage = nullptr;
    int m_nCheck = 0;
    int m_nAssistent = 0;
  };
  static PageIds ColouredPage(KR_DLG_ShapeProperties* p_pcDialog, bool p_bGuard) {
    if (p_bGuard) {
      auto* l_pcGuard = Page<KR_WDG_Guard>(p_pcDialog, KR_DS_CPN_GUARDLIST);
      return l_pcGuard ? PageIds{l_pcGuard, l_pcGuard->CheckId(), l_pcGuard->AssistentId()} : PageIds{};
    }
    auto* l_pcArc = Page<KR_WDG_ArcInscription>(p_pcDialog, KR_DS_CPN_INSCRIPTION);
    return l_pcArc ? PageIds{l_pcArc, l_pcArc->CheckId(), l_pcArc->AssistentId()} : PageIds{};
  }

  KR_Graphic* m_pcPlace = nullptr;
  KR_Graphic* m_pcTransition = nullptr;
  KR_Graphic* m_pcArc = nullptr;
};
