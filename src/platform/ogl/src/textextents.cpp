/*
 * Remembers measured text sizes in one table for each font, scale and kind of context. Find and
 * Keep both reach their table through SizesOf, which makes a new one only for Keep.
 */
#include "ogl/textextents.h"

const wxSize* wxTextExtents::Find(const wxFont& font, double scaleX, double scaleY,
                                  const void* kind, const wxString& text) {
  Sizes* sizes = SizesOf(font, scaleX, scaleY, kind, false);
  if (!sizes) return NULL;
  auto it = sizes->find(text);
  return it == sizes->end() ? NULL : &it->second;
}

void wxTextExtents::Keep(const wxFont& font, double scaleX, double scaleY, const void* kind,
                         const wxString& text, const wxSize& size) {
  // Bounded: the distinct texts of a net (its names) would otherwise all stay.
  if (m_count >= m_maxTexts) {
    // The limit counts texts across all tables. Emptying them ends every pointer Find returned
    // earlier.
    m_fonts.clear();
    m_count = 0;
  }
  if (SizesOf(font, scaleX, scaleY, kind, true)->emplace(text, size).second) ++m_count;
}

wxTextExtents::Sizes* wxTextExtents::SizesOf(const wxFont& font, double scaleX, double scaleY,
                                             const void* kind, bool make) {
  // Fonts match by shared data, not attributes; equal fonts made separately get separate tables.
  for (FontSizes& kept : m_fonts)
    if (kept.scaleX == scaleX && kept.scaleY == scaleY && kept.kind == kind &&
        kept.font.GetRefData() == font.GetRefData())
      return &kept.sizes;
  if (!make) return NULL;
  m_fonts.push_back(FontSizes{font, scaleX, scaleY, kind, Sizes()});
  return &m_fonts.back().sizes;
}
