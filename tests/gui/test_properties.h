// What the property dialog's tests share: an attribute that records what it is given, the
// simple widgets by kind, and a fixture on an opened net that builds dialogs over its graphics.
#pragma once
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "ViewFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_toolkit/KR_WDG_Notebook.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBool.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogFilename.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogNumber.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogUnsigned.h"

namespace properties_test {

inline std::vector<std::string>& Writes() {
  static std::vector<std::string> s_v;
  return s_v;
}

// An attribute that records every value and show state it is given, and refuses one text.
class SpyAttribute : public KR_DS_Attribute {
 public:
  SpyAttribute(const wxString& p_sName, const wxString& p_sValue, const wxString& p_sRefused = "")
      : KR_DS_Attribute(p_sName, KR_ATTRIBUTE_TEXT), m_sValue(p_sValue), m_sRefused(p_sRefused) {}
  KR_DS_Attribute* Clone(bool) override { return new SpyAttribute(GetName(), m_sValue, m_sRefused); }
  wxString GetValueString() override { return m_sValue; }
  bool SetValueString(const wxString& p_sValue, bool) override {
    Writes().push_back((GetName() + wxT("=") + p_sValue).utf8_string());
    if (!m_sRefused.empty() && p_sValue == m_sRefused) return false;
    m_sValue = p_sValue;
    return true;
  }
  bool SetShow(bool p_bShow) override {
    Writes().push_back("show " + GetName().utf8_string() + (p_bShow ? "=1" : "=0"));
    return true;
  }

 private:
  wxString m_sValue;
  wxString m_sRefused;
};

// Owns a group of attributes for a test.
struct Group {
  std::vector<std::unique_ptr<KR_DS_Attribute>> m_vOwned;
  KR_AttributeList m_lList;
  void Add(KR_DS_Attribute* p_pcAttr) {
    m_vOwned.emplace_back(p_pcAttr);
    m_lList.push_back(p_pcAttr);
  }
};

// The simple widgets, the unsigned one from 1 to 100, the signed one from -10 to 10.
enum Kind { Text, Bool, Unsigned, Number, Filename };
inline KR_WDG_DialogBase* NewWidget(Kind p_eKind) {
  switch (p_eKind) {
    case Text: return new KR_WDG_DialogText(wxT("General"));
    case Bool: return new KR_WDG_DialogBool(wxT("General"));
    case Unsigned: return new KR_WDG_DialogUnsigned(wxT("General"), 1, 100);
    case Number: return new KR_WDG_DialogNumber(wxT("General"), -10, 10);
    case Filename: return new KR_WDG_DialogFilename(wxT("General"));
  }
  return nullptr;
}

inline std::string Tabs(wxBookCtrlBase* p_pcBook) {
  std::string l_s;
  for (size_t l_n = 0; l_n < p_pcBook->GetPageCount(); ++l_n) {
    if (l_n) l_s += ",";
    if (auto* l_pcTree = dynamic_cast<wxTreebook*>(p_pcBook))
      if (l_pcTree->GetPageParent(l_n) != wxNOT_FOUND) l_s += "  ";
    l_s += p_pcBook->GetPageText(l_n).utf8_string();
  }
  return l_s;
}

class PropertiesTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    Writes().clear();
  }
  void TearDown() override {
    for (const wxString& l_sKey : m_vKeys) KR_Core::Instance()->RegisterDialogWidget(l_sKey, nullptr);
    ViewTest::TearDown();
  }
  // Registers a prototype under a key of the test's own.
  void Register(const wxString& p_sKey, KR_WDG_DialogBase* p_pcWidget) {
    KR_Core::Instance()->RegisterDialogWidget(p_sKey, p_pcWidget);
    m_vKeys.push_back(p_sKey);
  }
  std::vector<KR_Graphic*> GraphicsOf(const wxString& p_sClass, size_t p_nCount) {
    std::vector<KR_Graphic*> l_v;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(p_sClass)->GetElements())
      if (l_v.size() < p_nCount) l_v.push_back(l_pcNode->GetGraphics()->front());
    return l_v;
  }
  // A dialog over the graphics, its pages built.
  KR_DLG_ShapeProperties* Build(const std::vector<KR_Graphic*>& p_vGraphics) {
    auto* l_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), p_vGraphics.size() > 1);
    KR_DialogAttributeMap l_mAttributes;
    for (KR_Graphic* l_pcGraphic : p_vGraphics) {
      l_pcGraphic->CollectDialogAttributes(&l_mAttributes);
      l_pcDialog->AddDialogGraphic(l_pcGraphic);
    }
    EXPECT_TRUE(l_pcDialog->ShowDialogAttributes(&l_mAttributes));
    return l_pcDialog;
  }
  static void Press(wxDialog* p_pcDialog, int p_nId) {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
    l_cEvent.SetEventObject(p_pcDialog->FindWindow(p_nId));
    p_pcDialog->ProcessWindowEvent(l_cEvent);
  }
  // The one widget of that class that edits the attribute of that name.
  template <class T>
  static T* WidgetFor(KR_DLG_ShapeProperties* p_pcDialog, const wxString& p_sAttribute) {
    for (KR_WDG_DialogBase* l_pcWidget : p_pcDialog->GetWidgets())
      if (auto* l_pcTyped = dynamic_cast<T*>(l_pcWidget))
        if (!l_pcTyped->GetAttributes().empty() &&
            l_pcTyped->GetAttributes().front()->GetName() == p_sAttribute)
          return l_pcTyped;
    return nullptr;
  }

  std::vector<wxString> m_vKeys;
};

// Runs a script inside the property dialog's real modal loop. The test main's hook is asked
// first; while this one lives, that hook lets unanswered dialogs run. Should the script leave
// the dialog open, the loop is ended with Cancel so no test can hang.
class ScriptedDialogHook : public wxModalDialogHook {
 public:
  explicit ScriptedDialogHook(std::function<void(KR_DLG_ShapeProperties*)> p_fScript)
      : m_fScript(std::move(p_fScript)) {
    korvel_test::SetDefaultDialogAnswer(wxID_NONE);
    Register();
  }
  ~ScriptedDialogHook() override {
    Unregister();
    korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
  }
  bool Ran() const { return m_bRan; }

 protected:
  int Enter(wxDialog* p_pcDialog) override {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ShapeProperties*>(p_pcDialog);
    if (!l_pcDialog || m_bRan) return wxID_NONE;
    m_bRan = true;
    l_pcDialog->CallAfter([this, l_pcDialog]() {
      m_fScript(l_pcDialog);
      if (l_pcDialog->IsModal()) {
        ADD_FAILURE() << "the script left the dialog open";
        l_pcDialog->EndModal(wxID_CANCEL);
      }
    });
    return wxID_NONE;
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(KR_DLG_ShapeProperties*)> m_fScript;
  bool m_bRan = false;
};

inline wxString NameOf(KR_Graphic* p_pcGraphic) {
  return p_pcGraphic->GetParent()->GetAttribute(wxT("Name"))->GetValueString();
}
inline wxString MarkingOf(KR_Graphic* p_pcGraphic) {
  return p_pcGraphic->GetParent()->GetAttribute(wxT("Marking"))->GetValueString();
}

}  // namespace properties_test
