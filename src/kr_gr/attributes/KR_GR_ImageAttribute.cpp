#include "kr_gr/attributes/KR_GR_ImageAttribute.h"

#include <memory>
#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/attributes/KR_GR_AttributeText.h"

namespace {
// clang-format off
const char* const c_apchQuestion[] = {
    "20 20 2 1",
    "  c #C0C0C0",
    ". c #000000",
    "                    ",
    "                    ",
    "      ........      ",
    "     ..........     ",
    "    ...      ...    ",
    "    ...      ...    ",
    "             ...    ",
    "            ...     ",
    "          ....      ",
    "         ...        ",
    "         ...        ",
    "         ...        ",
    "         ...        ",
    "                    ",
    "                    ",
    "         ...        ",
    "         ...        ",
    "         ...        ",
    "                    ",
    "                    "};
// clang-format on

// The first picture of the file at the screen's depth; an invalid bitmap when the file is
// missing or is no picture the toolkit reads. Reading errors are not shown to the user.
wxBitmap LoadPicture(const wxString& p_sPath) {
  if (!wxFileName::FileExists(p_sPath)) return wxBitmap();
  wxLogNull l_cQuiet;
  wxImage l_cImage;
  if (!l_cImage.LoadFile(p_sPath, wxBITMAP_TYPE_ANY, 0) || !l_cImage.IsOk()) return wxBitmap();
  return wxBitmap(l_cImage);
}
}  // namespace

wxBitmap KR_GR_ImageAttribute::Placeholder() { return wxBitmap(c_apchQuestion); }

KR_GR_ImageAttribute::KR_GR_ImageAttribute(KR_DS_Attribute* p_pcAttribute)
    : KR_GR_Attribute(p_pcAttribute) {
  // The shape is held until it is registered: memory running out before frees it, as the
  // destructor does not run then.
  std::unique_ptr<KR_GR_BaseBitmap> l_pcShape(new KR_GR_BaseBitmap);
  l_pcShape->SetPassive(true);
  KR_GR_HandUpward(l_pcShape.get());
  // Left click, right click and right drag: the picture is no target of its own.
  l_pcShape->SetSensitivityFilter(11, false);
  RegisterShape(l_pcShape.get());
  m_pcPrimitive = l_pcShape.release();
}

KR_GR_ImageAttribute::~KR_GR_ImageAttribute() { DestroyShape(m_pcPrimitive); }

bool KR_GR_ImageAttribute::Update(bool) {
  KR_DS_Attribute* l_pcAttr = GetAttribute();
  if (!m_pcPrimitive || !m_pcPrimitive->GetCanvas() || !l_pcAttr) return true;
  m_pcPrimitive->Show(GetShow());
  wxString l_sPath = l_pcAttr->GetValueString();
  wxBitmap l_cBitmap = l_sPath.IsEmpty() ? Placeholder() : LoadPicture(l_sPath);
  if (l_cBitmap.IsOk()) {
    m_pcPrimitive->SetBitmap(l_cBitmap);
    FitParent();
  }
  return true;
}

KR_Graphic* KR_GR_ImageAttribute::Clone(KR_Data* p_pcParent) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_ATTRIBUTE) return nullptr;
  std::unique_ptr<KR_GR_ImageAttribute> l_pcClone(
      new KR_GR_ImageAttribute(static_cast<KR_DS_Attribute*>(p_pcParent)));
  CloneBase(l_pcClone.get());
  return l_pcClone.release();
}
