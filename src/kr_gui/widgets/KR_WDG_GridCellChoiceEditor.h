// A grid cell editor with a drop-down of choices that can grow after the editor was made.
#pragma once
#include <wx/grid.h>

class KR_WDG_GridCellChoiceEditor : public wxGridCellChoiceEditor {
 public:
  KR_WDG_GridCellChoiceEditor(const wxArrayString& p_asChoices, bool p_bAllowOthers = false)
      : wxGridCellChoiceEditor(p_asChoices, p_bAllowOthers) {}
  // Appends a choice; the drop-down, when it already exists, gets it at once.
  void AddItem(const wxString& p_sText);
  const wxArrayString& GetChoices() const { return m_choices; }
};
