// Subnet windows of a hierarchical net: opening a coarse node, their titles, the shared
// modified flag, saving through the net, and closing that only hides.
#include <wx/filefn.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"

using korvel_test::ReadFile;

namespace {

class CoarseDocumentTest : public DocumentTest {
 protected:
  // Opens the example and Shift+double-clicks its first coarse node; the subnet document.
  KR_MDI_CoarseDoc* OpenSubnet() {
    EXPECT_TRUE(Start({CopyExample("refined_consumer.pn")}));
    if (Docs().empty()) return nullptr;
    m_pcDoc = Docs().at(0);
    m_pcDoc->Modify(false);
    m_pcNode = m_pcDoc->GetGraph()->GetCoarseNode(2);
    if (!m_pcNode || m_pcNode->GetGraphics()->empty()) return nullptr;
    EXPECT_TRUE(m_pcNode->OnDoubleClick(m_pcNode->GetGraphics()->front(), 1));
    Settle();
    return KR_MDI_CoarseDoc::FindSubnet(m_pcNode->GetCoarse());
  }
  static wxWindow* FrameOf(wxDocument* p_pcDoc) {
    return p_pcDoc->GetFirstView() ? p_pcDoc->GetFirstView()->GetFrame() : nullptr;
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
};

}  // namespace

TEST_F(CoarseDocumentTest, ShiftDoubleClickShowsTheSubnetWindowTitledAfterTheNet) {
  KR_MDI_CoarseDoc* l_pcSub = OpenSubnet();
  ASSERT_NE(l_pcSub, nullptr);
  wxString l_sTitle = wxT("refined_consumer.pn: ") + m_pcNode->GetCoarse()->GetLabelAttributeLabel();
  EXPECT_TRUE(m_pcNode->GetCoarse()->GetLabelAttributeLabel().EndsWith(wxT(" (2)")));
  EXPECT_EQ(l_pcSub->GetTitle(), l_sTitle);
  ASSERT_NE(FrameOf(l_pcSub), nullptr);
  EXPECT_EQ(FrameOf(l_pcSub)->GetLabel(), l_sTitle);
  EXPECT_TRUE(FrameOf(l_pcSub)->IsShown());
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcSub->GetFirstView());
  ASSERT_NE(l_pcView, nullptr);
  EXPECT_EQ(l_pcView->GetNetnumber(), 2u);
  // The window draws the subnet's shapes, on its own diagram.
  EXPECT_GT(l_pcSub->GetDiagram()->GetCount(), 0);
  EXPECT_NE(l_pcSub->GetDiagram(), m_pcDoc->GetDiagram());
  EXPECT_EQ(l_pcSub->GetGraph(), m_pcDoc->GetGraph());
  EXPECT_EQ(l_pcSub->GetFilename(), m_pcDoc->GetFilename());
  // Opening a subnet changes nothing in the net: closing it asks no save question.
  EXPECT_FALSE(m_pcDoc->IsModified());
  EXPECT_FALSE(l_pcSub->IsModified());
  // The net keeps one document per subnet: a second opening raises the same one.
  EXPECT_TRUE(m_pcNode->GetCoarse()->Show(true));
  EXPECT_EQ(KR_MDI_CoarseDoc::FindSubnet(m_pcNode->GetCoarse()), l_pcSub);
  EXPECT_EQ(m_pcDoc->GetCoarseDocs().size(), 1u);
  // The net's own document is still the one found for its graph.
  EXPECT_EQ(KR_MDI_Doc::FindDocument(m_pcDoc->GetGraph()), m_pcDoc);
}

TEST_F(CoarseDocumentTest, ModifiedFlagIsSharedAndSavingWritesTheNetsFile) {
  KR_MDI_CoarseDoc* l_pcSub = OpenSubnet();
  ASSERT_NE(l_pcSub, nullptr);
  m_pcDoc->Modify(false);
  EXPECT_FALSE(l_pcSub->IsModified());
  l_pcSub->Modify(true);
  EXPECT_TRUE(m_pcDoc->IsModified());

  std::string l_sFile = m_pcDoc->GetFilename().ToStdString();
  wxRemoveFile(m_pcDoc->GetFilename());
  ASSERT_TRUE(l_pcSub->Save());
  EXPECT_FALSE(ReadFile(l_sFile).empty());
  EXPECT_FALSE(m_pcDoc->IsModified());
  EXPECT_FALSE(l_pcSub->IsModified());

  // Save As of the net renames the subnet window.
  std::string l_sNew = m_cDir.file("renamed.pn");
  ASSERT_TRUE(m_pcDoc->SaveAsPath(wxString::FromUTF8(l_sNew)));
  EXPECT_TRUE(l_pcSub->GetTitle().StartsWith(wxT("renamed.pn: ")));
  EXPECT_EQ(FrameOf(l_pcSub)->GetLabel(), l_pcSub->GetTitle());
  EXPECT_EQ(l_pcSub->GetFilename(), wxString::FromUTF8(l_sNew));
}

TEST_F(CoarseDocumentTest, ClosingTheSubnetWindowOnlyHidesItUntilTheNetCloses) {
  KR_MDI_CoarseDoc* l_pcSub = OpenSubnet();
  ASSERT_NE(l_pcSub, nullptr);
  EXPECT_FALSE(l_pcSub->GetFirstView()->Close());
  Settle();
  ASSERT_EQ(KR_MDI_CoarseDoc::FindSubnet(m_pcNode->GetCoarse()), l_pcSub);
  EXPECT_FALSE(FrameOf(l_pcSub)->IsShown());
  EXPECT_TRUE(m_pcNode->GetCoarse()->Show(true));
  EXPECT_TRUE(FrameOf(l_pcSub)->IsShown());

  // File/Close on the subnet window of a modified net hides it without a save question.
  korvel_test::TakeShownDialogs();
  l_pcSub->Modify(true);
  EXPECT_FALSE(wxDocManager::GetDocumentManager()->CloseDocument(l_pcSub));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_FALSE(FrameOf(l_pcSub)->IsShown());
  EXPECT_TRUE(m_pcDoc->IsModified());

  // Closing the net takes its subnet windows along.
  m_pcDoc->Modify(false);
  ASSERT_TRUE(m_pcDoc->GetDocumentManager()->CloseDocument(m_pcDoc));
  Settle();
  EXPECT_TRUE(Docs().empty());
  EXPECT_TRUE(wxDocManager::GetDocumentManager()->GetDocumentsVector().empty());
}

TEST_F(CoarseDocumentTest, DeletingTheCoarseNodeClosesItsSubnetWindowAndUndoBringsTheNodeBack) {
  KR_MDI_CoarseDoc* l_pcSub = OpenSubnet();
  ASSERT_NE(l_pcSub, nullptr);
  KR_DS_Coarse* l_pcCoarse = m_pcNode->GetCoarse();
  unsigned l_nNet = l_pcCoarse->GetNetnumber();
  wxCommandProcessor* l_pcProcessor = m_pcDoc->GetCommandProcessor();
  ASSERT_TRUE(l_pcProcessor->Submit(
      new KR_CMD_Edit(KR_CMD_Edit::KR_EDIT_DELETE, m_pcNode->GetGraphics()->front(), wxT("Delete"))));
  Settle();
  EXPECT_EQ(m_pcDoc->GetGraph()->GetCoarseNode(l_nNet), nullptr);
  EXPECT_TRUE(m_pcDoc->GetCoarseDocs().empty());
  EXPECT_EQ(KR_MDI_CoarseDoc::FindSubnet(m_pcDoc, l_nNet), nullptr);

  ASSERT_TRUE(l_pcProcessor->Undo());
  Settle();
  ASSERT_EQ(m_pcDoc->GetGraph()->GetCoarseNode(l_nNet), m_pcNode);
  // The subnet opens again in a new window.
  EXPECT_TRUE(m_pcNode->GetCoarse()->Show(true));
  EXPECT_NE(KR_MDI_CoarseDoc::FindSubnet(m_pcDoc, l_nNet), nullptr);
}
