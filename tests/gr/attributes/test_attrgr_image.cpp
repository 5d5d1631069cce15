// Pictures named by an attribute: the placeholder, a readable picture, and files that cannot
// be read, which keep the picture shown before.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "../../ds/DsFixtures.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/attributes/KR_GR_CommentAttribute.h"
#include "kr_gr/attributes/KR_GR_ImageAttribute.h"
#include "TestPaths.h"

namespace {

// A box that takes the size it is given, like a metadata element's shape.
class BoxGraphic : public ds_test::ShapeOwner<KR_Graphic, wxRectangleShape> {
 public:
  // The 40 by 40 start differs from the sizes the tests expect, 20 by 20 for the placeholder and
  // 33 by 17 for the good picture, so a matching size proves that the child resized the box.
  BoxGraphic() : ShapeOwner(new wxRectangleShape(40, 40), KR_GRAPHIC_METADATA) {}
  KR_Graphic* Clone(KR_Data*) override { return nullptr; }
  bool SetWidth(double p_nWidth) override {
    // The shape takes both sizes in one call, so each setter passes the current value of the other
    // side and changes one axis only.
    m_pcShape->SetSize(p_nWidth, GetHeight());
    return true;
  }
  bool SetHeight(double p_nHeight) override {
    m_pcShape->SetSize(GetWidth(), p_nHeight);
    return true;
  }
  double GetWidth() override { return m_pcShape->GetWidth(); }
  double GetHeight() override { return m_pcShape->GetHeight(); }
};

// Each test drives one image graphic through the path attribute it was built on. Show writes a
// path into m_cPath and updates the graphic, Shown reads back the size of the bitmap now held, and
// m_cBox, the graphic's parent, shows whether the size was passed on. The graphic sits on a canvas
// from SetUp on; without one it loads no bitmap.
class ImageTest : public ds_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Picture saves PNG files, and wxImage can neither write nor read them without a registered
    // handler. The check keeps the handlers from being set up again for each test.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxInitAllImageHandlers();
    m_pcCanvas = std::make_unique<ds_test::CanvasFixture>(1);
    m_pcImage = std::make_unique<KR_GR_ImageAttribute>(&m_cPath);
    m_pcImage->GetPrimitive()->SetCanvas(m_pcCanvas->Canvas());
    ASSERT_TRUE(m_cBox.AddGraphicChildren(m_pcImage.get()));
  }
  // The graphic leaves the box and the canvas before it is destroyed, and the canvas goes last. In
  // another order the box or the canvas could be left with a pointer to a graphic that is gone.
  void TearDown() override {
    m_cBox.RemoveGraphicChildren(m_pcImage.get());
    m_pcImage->GetPrimitive()->SetCanvas(nullptr);
    m_pcImage.reset();
    m_pcCanvas.reset();
    CoreTest::TearDown();
  }
  // Writes a PNG of one plain colour into the temporary folder and returns its full path. Only the
  // size matters to the tests, so each picture gets one that cannot be taken for the
  // placeholder's.
  std::string Picture(const std::string& p_sName, int p_nWidth, int p_nHeight) {
    std::string l_sPath = m_cDir.file(p_sName);
    wxImage l_cImage(p_nWidth, p_nHeight);
    l_cImage.SetRGB(wxRect(0, 0, p_nWidth, p_nHeight), 10, 200, 30);
    EXPECT_TRUE(l_cImage.SaveFile(wxString::FromUTF8(l_sPath), wxBITMAP_TYPE_PNG));
    return l_sPath;
  }
  // Update is expected to succeed for every path given here, unreadable ones included: a file that
  // cannot be loaded is not reported as a failed update.
  void Show(const std::string& p_sPath) {
    m_cPath.SetValueString(wxString::FromUTF8(p_sPath), false);
    EXPECT_TRUE(m_pcImage->Update(true));
  }
  wxSize Shown() { return static_cast<wxBitmapShape*>(m_pcImage->GetPrimitive())->GetBitmap().GetSize(); }

  korvel_test::TempDir m_cDir;
  KR_DS_TextAttribute m_cPath{wxT("Filename"), wxEmptyString};
  BoxGraphic m_cBox;
  std::unique_ptr<ds_test::CanvasFixture> m_pcCanvas;
  std::unique_ptr<KR_GR_ImageAttribute> m_pcImage;
};

// An empty path is no error: the graphic shows a 20 by 20 placeholder and the box shrinks from 40
// to 20 on both sides.
TEST_F(ImageTest, EmptyPathShowsThePlaceholder) {
  Show("");
  EXPECT_EQ(Shown(), wxSize(20, 20));
  EXPECT_DOUBLE_EQ(m_cBox.GetWidth(), 20);
  EXPECT_DOUBLE_EQ(m_cBox.GetHeight(), 20);
}

TEST_F(ImageTest, UnreadableFilesKeepThePreviousPicture) {
  std::string l_sGood = Picture("good.png", 33, 17);
  // The first 40 bytes of a picture.
  std::string l_sCut = m_cDir.file("cut.png");
  {
    // Binary mode keeps the bytes unchanged on every platform. A PNG starts with 8 signature bytes
    // and a 25-byte header chunk, so 40 bytes hold the picture's size (33 bytes) but stop before
    // any pixel data.
    std::ifstream l_cIn(l_sGood, std::ios::binary);
    std::string l_sBytes((std::istreambuf_iterator<char>(l_cIn)), std::istreambuf_iterator<char>());
    std::ofstream(l_sCut, std::ios::binary) << l_sBytes.substr(0, 40);
    std::ofstream(m_cDir.file("text.png")) << "no picture at all";
  }
  struct Case {
    const char* name;
    std::string path;
  } l_aCases[] = {
      {"missing file", m_cDir.file("missing.png")},
      {"cut-off picture", l_sCut},
      {"text file", m_cDir.file("text.png")},
      {"folder", m_cDir.path()},
  };
  // Each bad path is tried from two starting points: after the placeholder, which must stay at 20
  // by 20, and after the good picture, which must stay at 33 by 17. Show("") brings the
  // placeholder back, so no case depends on the one before.
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    Show("");
    Show(l_case.path);
    EXPECT_EQ(Shown(), wxSize(20, 20));
    Show(l_sGood);
    EXPECT_EQ(Shown(), wxSize(33, 17));
    EXPECT_DOUBLE_EQ(m_cBox.GetWidth(), 33);
    EXPECT_DOUBLE_EQ(m_cBox.GetHeight(), 17);
    Show(l_case.path);
    EXPECT_EQ(Shown(), wxSize(33, 17));
    EXPECT_DOUBLE_EQ(m_cBox.GetWidth(), 33);
  }
}

TEST_F(ImageTest, HiddenGraphicStillTakesNewPictures) {
  // The cleared show flag keeps the shape invisible through an update, yet the new bitmap is
  // loaded, so its size is right as soon as the graphic is shown.
  m_pcImage->SetShow(false);
  Show(Picture("a.png", 12, 8));
  EXPECT_FALSE(m_pcImage->GetPrimitive()->IsShown());
  EXPECT_EQ(Shown(), wxSize(12, 8));
}

TEST_F(ImageTest, OffCanvasNothingHappens) {
  // SetUp never updates the graphic, so its bitmap is still unset here. Without a canvas the
  // update succeeds but does not even load the placeholder.
  m_pcImage->GetPrimitive()->SetCanvas(nullptr);
  Show("");
  EXPECT_FALSE(static_cast<wxBitmapShape*>(m_pcImage->GetPrimitive())->GetBitmap().IsOk());
  KR_DS_TextAttribute l_cOther(wxT("Filename"), wxEmptyString);
  std::unique_ptr<KR_Graphic> l_pcClone(m_pcImage->Clone(&l_cOther));
  EXPECT_TRUE(dynamic_cast<KR_GR_ImageAttribute*>(l_pcClone.get()));
  EXPECT_EQ(m_pcImage->Clone(nullptr), nullptr);
}

// A comment's box takes the size of its text.
TEST_F(ImageTest, CommentBoxFollowsItsText) {
  // The picture leaves the box first, so that the comment is the only child that sets its size.
  m_cBox.RemoveGraphicChildren(m_pcImage.get());
  KR_DS_TextAttribute l_cText(wxT("Comment"), wxT("short"));
  KR_GR_CommentAttribute l_cComment(&l_cText);
  l_cComment.GetPrimitive()->SetCanvas(m_pcCanvas->Canvas());
  ASSERT_TRUE(m_cBox.AddGraphicChildren(&l_cComment));
  EXPECT_TRUE(l_cComment.Update(true));
  EXPECT_EQ(l_cComment.FormatText(), wxT("short"));
  double l_nShortWidth = m_cBox.GetWidth();
  EXPECT_GT(l_nShortWidth, 0);
  EXPECT_DOUBLE_EQ(l_nShortWidth, l_cComment.GetWidth());
  l_cText.SetValueString(wxT("a much longer comment\nover two lines"), false);
  EXPECT_TRUE(l_cComment.Update(true));
  EXPECT_GT(m_cBox.GetWidth(), l_nShortWidth);
  EXPECT_DOUBLE_EQ(m_cBox.GetHeight(), l_cComment.GetHeight());
  l_cText.SetValueString(wxEmptyString, false);
  l_cComment.Update(true);
  EXPECT_FALSE(l_cComment.GetPrimitive()->IsShown());
  // The comment is a local object, so it must leave the box and the canvas before the test ends.
  m_cBox.RemoveGraphicChildren(&l_cComment);
  l_cComment.GetPrimitive()->SetCanvas(nullptr);
  // TearDown removes the picture from the box, so the state that SetUp left is restored here.
  ASSERT_TRUE(m_cBox.AddGraphicChildren(m_pcImage.get()));
}

}  // namespace
