// The settings of the twin-net generator. Under the title "Settings for generating twin nets"
// it asks for everything the twin nets need; under any other title (colourising a subnet) only
// for the colour set and the variable. Above its buttons it says what OK will overwrite. Nothing
// is trimmed or checked; the generator checks the names against the net.
#pragma once
#include <wx/dialog.h>

#include "kr_ds/extensions/colpn/folding/KR_CPN_GenTwinNet.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class KR_DLG_TwinNetSetting : public wxDialog {
 public:
  KR_DLG_TwinNetSetting(wxWindow* p_pcParent, const wxString& p_sTitle);

  // The results, filled by OK: empty texts and no side conditions until then, and the fields
  // of the full form stay empty in the short form.
  const KR_CPN_TwinNetSettings& GetSettings() const { return m_cResults; }
  bool IsFullForm() const { return m_pcFusion != nullptr; }

  wxTextCtrl* GetField(int p_nId) const;
  wxChoice* GetTypeChoice() const { return m_pcType; }
  wxCheckBox* GetSideConditionsBox() const { return m_pcSideConditions; }

  // The control ids.
  enum {
    ID_COLORSET = 2,
    ID_VARIABLE = 3,
    ID_TYPE = 4,
    ID_COLORS = 5,
    ID_FUSION = 6,
    ID_COARSE = 7,
    ID_SCHEDULE = 8,
    ID_PLACES = 9,
    ID_TRANSITIONS = 10,
    ID_VALUE = 11,
    ID_PARAMETER = 12,
    ID_SIDE_CONDITIONS = 13,
  };

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgClose(wxCommandEvent& p_cEvent);
  // Writes the colours that suit the chosen type over the colours field.
  void OnComboBoxSelected(wxCommandEvent& p_cEvent);

  wxTextCtrl* m_pcColorSet = nullptr;
  wxTextCtrl* m_pcVariable = nullptr;
  wxTextCtrl* m_pcColors = nullptr;
  wxTextCtrl* m_pcFusion = nullptr;
  wxTextCtrl* m_pcSchedule = nullptr;
  wxTextCtrl* m_pcCoarse = nullptr;
  wxTextCtrl* m_pcPlaces = nullptr;
  wxTextCtrl* m_pcTransitions = nullptr;
  wxChoice* m_pcType = nullptr;
  wxTextCtrl* m_pcParameter = nullptr;
  wxTextCtrl* m_pcValue = nullptr;
  wxCheckBox* m_pcSideConditions = nullptr;
  KR_CPN_TwinNetSettings m_cResults;

  wxDECLARE_CLASS(KR_DLG_TwinNetSetting);
  wxDECLARE_EVENT_TABLE();
};
