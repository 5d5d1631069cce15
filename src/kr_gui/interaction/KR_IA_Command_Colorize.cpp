/*
 * Recolours the node and edge graphics of the processed elements and can take the colouring back.
 * Do settles the colour first, either the stored one or the brush colour of the first incoming
 * graphic, then builds one colouring command per graphic and runs them all. Those commands stay in
 * m_plColorings until Undo or the destructor deletes them. The dialog methods edit the same colour
 * and source flag that Do reads, and Copy carries both over to the new command.
 */
#include "kr_gui/interaction/KR_IA_Command_Colorize.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_ds/KR_Data.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/commands/KR_CMD_ColorizeGraphic.h"

wxBEGIN_EVENT_TABLE(KR_IA_Command_Colorize, wxEvtHandler)
  EVT_COLOURPICKER_CHANGED(wxID_ANY, KR_IA_Command_Colorize::OnChooseColor)
wxEND_EVENT_TABLE()

KR_IA_Command_Colorize::KR_IA_Command_Colorize()
    : KR_IA_Command(KR_IA_CMD_COLORIZE, wxT("Command: Colorize <Default Name>"), true, true) {}

// A null colour switches to source mode: Do then replaces it with a real colour as soon as the
// first incoming element has a graphic.
KR_IA_Command_Colorize::KR_IA_Command_Colorize(const wxString& p_sName, const wxColour& p_cColour,
                                               bool p_bConfigurable, bool p_bCanUndo)
    : KR_IA_Command(KR_IA_CMD_COLORIZE, p_sName, p_bConfigurable, p_bCanUndo),
      m_bUseSourceColour(p_cColour == wxNullColour) {
  m_cColourData.SetColour(p_cColour);
}

// The list exists only once Do has run, and it holds plain pointers, so each colouring is deleted
// before the list itself.
KR_IA_Command_Colorize::~KR_IA_Command_Colorize() {
  if (!m_plColorings) return;
  for (KR_CMD_ColorizeGraphic* l_pcColoring : *m_plColorings) delete l_pcColoring;
  delete m_plColorings;
}

KR_IA_Command* KR_IA_Command_Colorize::Copy(bool p_bBind) {
  auto* l_pcCopy = new KR_IA_Command_Colorize(GetName(), GetColour(), GetConfigurable(), CanUndo());
  // The constructor derives the flag from the colour alone. A command in source mode may already
  // hold a valid colour from an earlier run, which would make the copy a fixed-colour command
  // without this line.
  l_pcCopy->m_bUseSourceColour = m_bUseSourceColour;
  return CopyBase(l_pcCopy, p_bBind);
}

bool KR_IA_Command_Colorize::Do(KR_IA_DataList* p_plElements) {
  if (!m_plColorings) m_plColorings = new std::list<KR_CMD_ColorizeGraphic*>;
  // Reads the list as passed in, before DoDataProcessing, so the colour comes from the source
  // element and not from a processed result. If that element has no graphics, the stored colour
  // stays in use.
  if (m_bUseSourceColour && p_plElements && !p_plElements->empty()) {
    KR_GraphicList* l_plGraphics = p_plElements->front()->GetGraphics();
    if (l_plGraphics && !l_plGraphics->empty())
      m_cColourData.SetColour(l_plGraphics->front()->GetBrushColour());
  }
  KR_IA_DataList* l_plList = DoDataProcessing(p_plElements);
  if (!l_plList || l_plList->empty()) return false;
  const wxColour l_cColour = GetColour();
  for (KR_Data* l_pcElement : *l_plList)
    if (KR_GraphicList* l_plGraphics = l_pcElement->GetGraphics())
      for (KR_Graphic* l_pcGraphic : *l_plGraphics)
        if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE ||
            l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
          m_plColorings->push_back(new KR_CMD_ColorizeGraphic(l_pcGraphic, l_cColour, l_cColour));
  // Runs after the whole list is built. Graphics of other types were left out above, so Do can
  // return true without having coloured anything.
  for (KR_CMD_ColorizeGraphic* l_pcColoring : *m_plColorings) l_pcColoring->Do();
  ReleaseAll(l_plList);
  return true;
}

bool KR_IA_Command_Colorize::Undo() {
  if (!m_plColorings || m_plColorings->empty()) return false;
  for (KR_CMD_ColorizeGraphic* l_pcColoring : *m_plColorings) {
    l_pcColoring->Undo();
    delete l_pcColoring;
  }
  // The deleted pointers must leave the list, or the next Undo or the destructor would delete them
  // again.
  m_plColorings->clear();
  return true;
}

void KR_IA_Command_Colorize::AddToConfigDialog(wxWindow* p_pcDialog, wxSizer* p_pcSizer) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcDialog, wxID_ANY, wxT("Color:")), 0, wxALIGN_CENTER_VERTICAL);
  m_pcPicker = new wxColourPickerCtrl(p_pcDialog, 1, GetColour());
  l_pcRow->Add(m_pcPicker, 0, wxLEFT, 10);
  p_pcSizer->Add(l_pcRow, 0, wxALL, 10);
  m_pcUseSource = new wxCheckBox(p_pcDialog, 2, wxT("Use color of source elements"));
  m_pcUseSource->SetValue(m_bUseSourceColour);
  p_pcSizer->Add(m_pcUseSource, 0, wxLEFT | wxBOTTOM, 10);
  m_pcPreserve = new wxCheckBox(p_pcDialog, wxID_ANY, wxT("Preserve previous coloring (don't undo)"));
  // The box is the inverse of CanUndo: ticked means that the colouring stays, and OnConfigDialogOk
  // negates it again.
  m_pcPreserve->SetValue(!CanUndo());
  p_pcSizer->Add(m_pcPreserve, 0, wxLEFT | wxRIGHT | wxTOP, 10);
}

void KR_IA_Command_Colorize::OnChooseColor(wxColourPickerEvent& p_cEvent) {
  m_cColourData.SetColour(p_cEvent.GetColour());
  RefreshColor();
  // Picking a colour means a fixed colour, so box and flag are cleared together; a box left ticked
  // would turn source mode on again in OnConfigDialogOk.
  if (m_pcUseSource) m_pcUseSource->SetValue(false);
  m_bUseSourceColour = false;
}

void KR_IA_Command_Colorize::RefreshColor() {
  if (m_pcPicker) m_pcPicker->Refresh();
}

void KR_IA_Command_Colorize::OnConfigDialogOk() {
  if (m_pcUseSource) m_bUseSourceColour = m_pcUseSource->GetValue();
  if (m_pcPreserve) SetCanUndo(!m_pcPreserve->GetValue());
}
