/*
 * Writes values into attributes of the processed elements and remembers what they held. Do tries
 * each element's value markers first and falls back to the template, with Set recording the old
 * value on the way. Undo uses these records, keyed by attribute pointer, and both directions end
 * by refreshing the target document.
 */
#include "kr_gui/interaction/KR_IA_Command_SetAttribute.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include <set>

#include "kr_ds/KR_Data.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

KR_IA_Command_SetAttribute::KR_IA_Command_SetAttribute()
    : KR_IA_Command(KR_IA_CMD_SETATTRIBUTE, wxT("Command: SetAttribute <Default Name>"), true,
                    true) {}

KR_IA_Command_SetAttribute::KR_IA_Command_SetAttribute(const wxString& p_sName,
                                                       KR_DS_Attribute* p_pcTemplate,
                                                       bool p_bConfigurable, bool p_bCanUndo)
    : KR_IA_Command(KR_IA_CMD_SETATTRIBUTE, p_sName, p_bConfigurable, p_bCanUndo),
      m_pcTemplate(p_pcTemplate) {}

KR_IA_Command_SetAttribute::~KR_IA_Command_SetAttribute() { delete m_pcTemplate; }

KR_IA_Command* KR_IA_Command_SetAttribute::Copy(bool p_bBind) {
  // The template is cloned because each command deletes its own; a shared one would be deleted
  // twice.
  return CopyBase(new KR_IA_Command_SetAttribute(GetName(),
                                                 m_pcTemplate ? m_pcTemplate->Clone(true) : nullptr,
                                                 GetConfigurable(), CanUndo()),
                  p_bBind);
}

void KR_IA_Command_SetAttribute::Set(KR_DS_Attribute* p_pcAttr, const wxString& p_sValue) {
  m_mOldValues[p_pcAttr] = p_pcAttr->GetValueString();
  p_pcAttr->SetValueString(p_sValue, true);
}

void KR_IA_Command_SetAttribute::RefreshDocument() {
  // Looked up again each time: the document may have closed since the last run.
  m_pcDoc = KR_MDI_Doc::FindDocument(GetTargetGraph());
  if (m_pcDoc) m_pcDoc->Refresh();
}

bool KR_IA_Command_SetAttribute::Do(KR_IA_DataList* p_plElements) {
  KR_IA_DataList* l_plList = DoDataProcessing(p_plElements);
  if (!l_plList || l_plList->empty()) return false;
  // Undo reaches back one run only: the values recorded by an earlier Do are dropped here.
  m_mOldValues.clear();
  const wxString l_sValueMarker = KR_IA_MARKER_VALUE;
  for (KR_Data* l_pcElement : *l_plList) {
    bool l_bSet = false;
    if (KR_AttributeList* l_plAttrs = l_pcElement->GetAttributes()) {
      // Walks a copy of the list, so the loop stays valid should the element's own list change
      // while values are set.
      KR_AttributeList l_lOwn = *l_plAttrs;
      for (KR_DS_Attribute* l_pcMarker : l_lOwn) {
        if (!l_pcMarker->GetName().StartsWith(l_sValueMarker)) continue;
        wxString l_sWanted = l_pcMarker->GetName().Mid(l_sValueMarker.length());
        // A template narrows the markers to its own attribute: with template "Weight", the marker
        // "#IA#VALUE#Weight" is used and "#IA#VALUE#Name" is skipped. Without a template all
        // markers apply.
        if (m_pcTemplate && m_pcTemplate->GetName() != l_sWanted) continue;
        if (KR_DS_Attribute* l_pcAttr = l_pcElement->GetAttribute(l_sWanted)) {
          Set(l_pcAttr, l_pcMarker->GetValueString());
          l_bSet = true;
        }
        l_pcElement->Update(true);
      }
    }
    // Reached when no marker set a value. Without a template as well, the element stays unchanged.
    if (!l_bSet && m_pcTemplate) {
      if (KR_DS_Attribute* l_pcAttr = l_pcElement->GetAttribute(m_pcTemplate->GetName()))
        Set(l_pcAttr, m_pcTemplate->GetValueString());
      l_pcElement->Update(true);
    }
  }
  RefreshDocument();
  ReleaseAll(l_plList);
  return true;
}

bool KR_IA_Command_SetAttribute::Undo() {
  // Only attributes still held by an element of the target net are set back: the user may
  // have deleted elements since.
  std::set<KR_DS_Attribute*> l_setLive;
  KR_IA_DataProcessor::ForEachElement(
      GetTargetGraph(),
      [&](KR_Data* p_pcElement) {
        if (KR_AttributeList* l_plAttrs = p_pcElement->GetAttributes())
          l_setLive.insert(l_plAttrs->begin(), l_plAttrs->end());
      },
      true);
  for (auto& l_rEntry : m_mOldValues) {
    // The stored pointer is only compared here, which is harmless even if its attribute no longer
    // exists; it is dereferenced after this test.
    if (!l_setLive.count(l_rEntry.first)) continue;
    l_rEntry.first->SetValueString(l_rEntry.second, true);
    l_rEntry.first->Update(true);
  }
  m_mOldValues.clear();
  RefreshDocument();
  return true;
}

void KR_IA_Command_SetAttribute::AddToConfigDialog(wxWindow* p_pcDialog, wxSizer* p_pcSizer) {
  m_pcPreserve = new wxCheckBox(p_pcDialog, wxID_ANY, wxT("Preserve original attribute values"));
  // Ticked means undoable, so the box follows CanUndo directly, unlike the inverted box of the
  // colorize command.
  m_pcPreserve->SetValue(CanUndo());
  p_pcSizer->Add(m_pcPreserve, 0, wxLEFT | wxTOP, 10);
}

void KR_IA_Command_SetAttribute::OnConfigDialogOk() {
  if (m_pcPreserve) SetCanUndo(m_pcPreserve->GetValue());
}
