/*
 * Keeps the stored choices and an existing drop-down in step.
 */
#include "kr_gui/widgets/KR_WDG_GridCellChoiceEditor.h"

#include <wx/combobox.h>

void KR_WDG_GridCellChoiceEditor::AddItem(const wxString& p_sText) {
  m_choices.Add(p_sText);
  if (m_control) Combo()->Append(p_sText);
}
