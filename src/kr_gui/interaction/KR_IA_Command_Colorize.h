// The interaction command that colours the node and edge graphics of the processed elements,
// in every view, with a fixed colour or with the brush colour of the event's first element.
// It keeps the colourings it made (owned) and undoes them in order.
#pragma once
#include <wx/clrpicker.h>
#include <wx/colourdata.h>

#include "kr_gui/interaction/KR_IA_Command.h"

class KR_CMD_ColorizeGraphic;
class wxCheckBox;

class KR_IA_Command_Colorize : public KR_IA_Command {
 public:
  KR_IA_Command_Colorize();
  // The null colour means: the colour of the source elements.
  KR_IA_Command_Colorize(const wxString& p_sName, const wxColour& p_cColour, bool p_bConfigurable,
                         bool p_bCanUndo);
  ~KR_IA_Command_Colorize() override;

  KR_IA_Command* Copy(bool p_bBind) override;
  using KR_IA_Command::Do;
  bool Do(KR_IA_DataList* p_plElements) override;
  // Restores the colours each graphic had; false when nothing was coloured.
  bool Undo() override;
  void AddToConfigDialog(wxWindow* p_pcDialog, wxSizer* p_pcSizer) override;
  void OnConfigDialogOk() override;
  void OnChooseColor(wxColourPickerEvent& p_cEvent);
  void RefreshColor();

  wxColour GetColour() const { return m_cColourData.GetColour(); }
  bool GetUseSourceColour() const { return m_bUseSourceColour; }

 private:
  wxColourPickerCtrl* m_pcPicker = nullptr;
  wxCheckBox* m_pcUseSource = nullptr;
  wxCheckBox* m_pcPreserve = nullptr;
  wxColourData m_cColourData;
  bool m_bUseSourceColour = true;
  std::list<KR_CMD_ColorizeGraphic*>* m_plColorings = nullptr;

  wxDECLARE_EVENT_TABLE();
};
