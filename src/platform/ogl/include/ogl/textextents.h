// Sizes of texts as they were measured, kept by font, scale and the kind of measure that made
// them: measuring is the dearest part of sizing and drawing a label, and the labels of a net
// repeat a few texts (weights, markings) and are drawn again on every paint. Main thread only.
// Each font is kept with its sizes, so that its data cannot pass to another font meanwhile.
#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <deque>
#include <unordered_map>

class wxTextExtents {
 public:
  // At most that many texts are kept; the one after them lets all of them go.
  explicit wxTextExtents(size_t maxTexts) : m_maxTexts(maxTexts) {}

  // The size kept for the text in the font at that scale by that kind of measure (any pointer
  // telling the kinds apart, or NULL); NULL when none is kept.
  const wxSize* Find(const wxFont& font, double scaleX, double scaleY, const void* kind,
                     const wxString& text);
  void Keep(const wxFont& font, double scaleX, double scaleY, const void* kind,
            const wxString& text, const wxSize& size);

 private:
  using Sizes = std::unordered_map<wxString, wxSize>;
  struct FontSizes {
    wxFont font;
    double scaleX, scaleY;
    const void* kind;
    Sizes sizes;
  };
  Sizes* SizesOf(const wxFont& font, double scaleX, double scaleY, const void* kind, bool make);

  std::deque<FontSizes> m_fonts;
  size_t m_count = 0;
  size_t m_maxTexts;
};
