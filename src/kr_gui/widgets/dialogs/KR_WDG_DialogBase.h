// The base of the property dialog's attribute-editing widgets. Prototypes are registered with
// the core registry per net class, element class and attribute; the dialog works on clones.
#pragma once
#include <wx/event.h>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_IdCounter.h"
#include "kr_ds/KR_Name.h"

class KR_WDG_DialogBase : public wxEvtHandler, public KR_Error, public KR_Name, public KR_IdCounter {
 public:
  // p_sName is the title of the page the widget asks for; ordering sorts the pages.
  KR_WDG_DialogBase(const wxString& p_sName, unsigned p_nOrdering = 4294967295u);
  ~KR_WDG_DialogBase() override = default;

  // A new widget of the same class and construction arguments, owned by the caller.
  virtual KR_WDG_DialogBase* Clone();

  unsigned GetOrdering() const { return m_nOrdering; }
  int GetDialogID() const { return m_nDialogID; }

 private:
  int m_nDialogID;
  unsigned m_nOrdering;
};

// Every widget constructed takes the next block of ten window ids from this counter.
extern int g_nDialogID;
