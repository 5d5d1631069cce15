// The chart's fixed look: fonts, text colour and the spacing of axes, labels and titles.
#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>

namespace chart_style {

constexpr int kTickLength = 5;
constexpr int kLabelGap = 3;   // between a tick and its label
constexpr int kTitleGap = 4;   // between the labels and the axis title
constexpr int kOuterMargin = 6;  // around the plot inside the chart
constexpr int kLegendGap = 8;  // between the legend and the axes or data area

wxFont LabelFont();
wxFont TitleFont();

// Text drawn in black: the pen is set too, since some export DCs drop text drawn while the pen
// is transparent.
void PrepareText(wxDC& dc, const wxFont& font);

// The colour of series number n when it has no pen or area of its own.
wxColour SerieColour(size_t n);

}  // namespace chart_style
