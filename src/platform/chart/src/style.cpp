/*
 * Supplies the fonts, text state and series colours for drawing a chart; the functions keep no
 * state between calls, and PrepareText changes only the DC it is given.
 */
#include "style.h"

#include <wx/pen.h>

namespace chart_style {

wxFont LabelFont() { return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)); }

wxFont TitleFont() { return wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS).Bold()); }

void PrepareText(wxDC& dc, const wxFont& font) {
  dc.SetFont(font);
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetPen(*wxBLACK_PEN);
}

wxColour SerieColour(size_t n) {
  // Distinct on white and from one another; repeats after the last.
  static const unsigned char kPalette[][3] = {
      {31, 119, 180}, {255, 127, 14}, {44, 160, 44},  {214, 39, 40},  {148, 103, 189},
      {140, 86, 75},  {227, 119, 194}, {127, 127, 127}, {188, 189, 34}, {23, 190, 207}};
  const size_t count = sizeof(kPalette) / sizeof(kPalette[0]);
  // With ten entries, n = 12 picks index 2, {44, 160, 44}, so no n reads past the table.
  const unsigned char* c = kPalette[n % count];
  return wxColour(c[0], c[1], c[2]);
}

}  // namespace chart_style
