// The model without windows: a net is built, edited and written while the user services are a
// recorder. Whatever the model asks goes to the recorder, and no window opens on the way.
#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/toplevel.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

// Records every request as one line and answers text prompts from a queue (none: cancelled).
class RecordingServices : public KR_UserServices {
 public:
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle, wxWindow*,
                 int, int) override {
    m_vCalls.push_back("message " + p_sCaption.utf8_string() + ": " + p_sMessage.utf8_string());
    return (p_nStyle & wxYES_NO) ? wxYES : wxOK;
  }
  bool PromptText(const wxString& p_sCaption, const wxString&, wxString* p_psText) override {
    m_vCalls.push_back("prompt " + p_sCaption.utf8_string() + " " + p_psText->utf8_string());
    if (m_dAnswers.empty()) return false;
    *p_psText = m_dAnswers.front();
    m_dAnswers.pop_front();
    return true;
  }
  bool EditProperties(KR_Graphic*, KR_DialogAttributeMap*, bool*) override {
    m_vCalls.push_back("properties");
    return false;
  }
  bool GetCompress(KR_DS_Graph*) override {
    m_vCalls.push_back("compress?");
    return false;
  }
  void SetCompress(KR_DS_Graph*, bool p_bCompress) override {
    m_vCalls.push_back(std::string("compress ") + (p_bCompress ? "on" : "off"));
  }

  std::vector<std::string> m_vCalls;
  std::deque<wxString> m_dAnswers;
};

// Installs the services for the scope and puts the previous ones back.
class ServicesScope {
 public:
  explicit ServicesScope(KR_UserServices* p_pcServices)
      : m_pcPrevious(KR_UserServices::Install(p_pcServices)) {}
  ~ServicesScope() { KR_UserServices::Install(m_pcPrevious); }

 private:
  KR_UserServices* m_pcPrevious;
};

wxString NameOf(KR_DS_Node* p_pcNode) {
  return p_pcNode->GetAttribute(wxT("Name"))->GetValueString();
}

KR_DS_Node* FindNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName) {
  for (KR_DS_Node* l_pcNode : *p_pcGraph->GetNodeclass(p_sClass)->GetElements())
    if (NameOf(l_pcNode) == p_sName) return l_pcNode;
  return nullptr;
}

}  // namespace

TEST(Headless, BuildEditAndWriteANetThroughARecorder) {
  ASSERT_TRUE(wxTopLevelWindows.IsEmpty());
  korvel_test::TakeShownDialogs();
  RecordingServices l_cRecorder;
  ServicesScope l_cScope(&l_cRecorder);
  korvel_test::TempDir l_cDir;
  const wxString l_sFile = wxString::FromUTF8(l_cDir.file("headless.pn"));
  KR_DS_SimplePed l_cNetclass;

  {
    KR_DS_Graph l_cGraph(&l_cNetclass);
    KR_DS_Nodeclass* l_pcPlaces = l_cGraph.GetNodeclass(wxT("Place"));
    KR_DS_Edgeclass* l_pcArcs = l_cGraph.GetEdgeclass(wxT("Edge"));
    KR_DS_Node* l_pcIn = l_pcPlaces->NewElement(1);
    KR_DS_Node* l_pcOut = l_pcPlaces->NewElement(1);
    KR_DS_Node* l_pcT = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
    l_pcIn->GetAttribute(wxT("Name"))->SetValueString(wxT("in"), true);
    l_pcOut->GetAttribute(wxT("Name"))->SetValueString(wxT("out"), true);
    l_pcT->GetAttribute(wxT("Name"))->SetValueString(wxT("t"), true);
    ASSERT_NE(
        l_pcArcs->NewElement(1, l_pcIn->GetGraphics()->front(), l_pcT->GetGraphics()->front()),
        nullptr);
    ASSERT_NE(
        l_pcArcs->NewElement(1, l_pcT->GetGraphics()->front(), l_pcOut->GetGraphics()->front()),
        nullptr);
    EXPECT_TRUE(l_cRecorder.m_vCalls.empty());

    // A name that does not fit is asked for again: the recorder's answer is taken; with no
    // answer left the old name stays.
    l_cRecorder.m_dAnswers = {wxT("in_2")};
    EXPECT_TRUE(l_pcIn->GetAttribute(wxT("Name"))->SetValueString(wxT("2in"), true));
    EXPECT_EQ(NameOf(l_pcIn), wxT("in_2"));
    EXPECT_TRUE(l_pcOut->GetAttribute(wxT("Name"))->SetValueString(wxT("o ut"), true));
    EXPECT_EQ(NameOf(l_pcOut), wxT("out"));
    // A second arc of the same direction is refused with a message.
    EXPECT_FALSE(l_cNetclass.EdgeRequirement(l_pcArcs, l_pcIn, l_pcT));
    EXPECT_TRUE(l_pcIn->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), true));

    KR_XmlWriter l_cWriter;
    EXPECT_TRUE(l_cWriter.Write(&l_cGraph, l_sFile)) << l_cWriter.GetLastError();
  }
  const std::vector<std::string> l_vAsked = {
      "prompt Change name. 2in",
      "prompt Change name. o ut",
      "message Error: Only one edge of the type \"Edge\" is allowed between these nodes",
      "compress?",
  };
  EXPECT_EQ(l_cRecorder.m_vCalls, l_vAsked);

  // The file reads back into the edited net, and the reader tells the services how it was
  // stored.
  l_cRecorder.m_vCalls.clear();
  KR_DS_Graph l_cRead(&l_cNetclass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(l_cReader.Read(&l_cRead, l_sFile)) << l_cReader.GetLastError();
  EXPECT_EQ(l_cRecorder.m_vCalls, std::vector<std::string>{"compress off"});
  KR_DS_Node* l_pcIn = FindNode(&l_cRead, wxT("Place"), wxT("in_2"));
  ASSERT_NE(l_pcIn, nullptr);
  EXPECT_EQ(l_pcIn->GetAttribute(wxT("Marking"))->GetValueString(), wxT("3"));
  EXPECT_NE(FindNode(&l_cRead, wxT("Place"), wxT("out")), nullptr);
  EXPECT_NE(FindNode(&l_cRead, wxT("Transition"), wxT("t")), nullptr);
  EXPECT_EQ(l_cRead.GetEdgeclass(wxT("Edge"))->GetElements()->size(), 2u);

  EXPECT_TRUE(wxTopLevelWindows.IsEmpty());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

// Nothing installed: the model runs unattended, logs what it would have asked and takes the
// cautious answer instead of waiting for someone.
TEST(Headless, UnattendedServicesAnswerCautiously) {
  KR_UserServices* l_pcPrevious = KR_UserServices::Install(nullptr);
  struct Case {
    long m_nStyle;
    int m_nAnswer;
  } l_aCases[] = {
      {wxOK, wxOK},
      {wxYES_NO, wxNO},
      {wxYES_NO | wxCANCEL, wxCANCEL},
      {wxOK | wxCANCEL, wxCANCEL},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_nStyle);
    EXPECT_EQ(KR_MESSAGEBOX(wxT("Continue?"), wxT("Question"), l_rCase.m_nStyle),
              l_rCase.m_nAnswer);
  }
  wxString l_sText = wxT("kept");
  EXPECT_FALSE(KR_UserServices::Get()->PromptText(wxT("Name"), wxT("Enter"), &l_sText));
  EXPECT_EQ(l_sText, wxT("kept"));
  bool l_bChanged = true;
  EXPECT_FALSE(KR_UserServices::Get()->EditProperties(nullptr, nullptr, &l_bChanged));
  EXPECT_FALSE(l_bChanged);
  EXPECT_FALSE(KR_UserServices::Get()->GetCompress(nullptr));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(KR_UserServices::Install(l_pcPrevious), nullptr);
}
