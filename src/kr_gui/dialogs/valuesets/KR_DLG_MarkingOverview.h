// "Marking overview": the initial marking of every place of a net in one grid column, the
// discrete places first, then the continuous ones. Each edited text must parse with the net's
// function registry and evaluate to 0 or more (whole numbers for discrete places); OK writes
// the texts into the places' "Marking" attributes.
#pragma once
#include "kr_gui/dialogs/valuesets/KR_DLG_PlaceGridEditor.h"

class KR_DLG_MarkingOverview : public KR_DLG_PlaceGridEditor {
 public:
  // Edits p_pcGraph, or the current document's net when null.
  KR_DLG_MarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Marking overview"),
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  void LoadData();
  void SaveData() override;
  wxString CheckValue(int p_nRow, int p_nCol, const wxString& p_sText) override;
};
