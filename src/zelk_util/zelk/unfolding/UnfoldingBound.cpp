/*
 * Builds sentences and sentence parts from their arguments alone, with no state shared between
 * calls. Nothing here compares a figure with a bound or throws, so the caller decides beforehand
 * that a refusal is due. Text from placeNode or transitionNode fits the p_at that ends a
 * tooLargeText, and outsideText extends what arcText returns.
 */
#include "zelk/unfolding/UnfoldingBound.h"

#include <cstdio>

namespace zelkmc {
namespace unfolding {

namespace {

std::string whole(double p_value) {
  char l_text[64];
  // Prints no decimals and no exponent, so 2000001.0 reads "2000001"; a fraction is rounded.
  std::snprintf(l_text, sizeof l_text, "%.0f", p_value);
  return l_text;
}

const char kStart[] = "the unfolding is too large: it would ";

}  // namespace

std::string tooLargeText(double p_figure, double p_bound, const std::string& p_at) {
  // The std::string is needed because two character arrays cannot be added with +.
  return kStart + std::string("make at least ") + whole(p_figure) + " instances, more than the bound of " +
         whole(p_bound) + ", at " + p_at;
}

std::string tooLargeText(const std::string& p_verb, double p_figure, const std::string& p_what, double p_perInstance,
                         double p_bound, const std::string& p_at) {
  // The limit appears as its two factors, not their product: 8000001 arcs are set against 4 and
  // 2000000, not 8000000.
  return kStart + p_verb + " at least " + whole(p_figure) + " " + p_what + ", more than " + whole(p_perInstance) +
         " for each of the " + whole(p_bound) + " instances the bound allows, at " + p_at;
}

std::string placeNode(const std::string& p_place, double p_colours, const std::string& p_colorset) {
  // A negative count is left out just as 0 is.
  if (p_colours <= 0) return "place " + p_place + " of colour set " + p_colorset;
  return "place " + p_place + " (" + whole(p_colours) + " colours of colour set " + p_colorset + ")";
}

std::string transitionNode(const std::string& p_transition, double p_bindings, bool p_upTo) {
  // The inner parentheses matter, as + binds tighter than ?:.
  return "transition " + p_transition + " (" + (p_upTo ? "up to " : "") + whole(p_bindings) + " bindings)";
}

std::string arcText(const std::string& p_opening, const std::string& p_transition, const std::string& p_place,
                    const std::string& p_inscription) {
  return p_opening + " arc between the transition '" + p_transition + "' and the place '" + p_place +
         "' is inscribed '" + p_inscription + "'";
}

std::string outsideText(const std::string& p_opening, const std::string& p_transition, const std::string& p_place,
                        const std::string& p_inscription, const std::string& p_value, const std::string& p_colorset) {
  // arcText ends without a full stop so that this clause can follow.
  return arcText(p_opening, p_transition, p_place, p_inscription) + ", which gives the value '" + p_value +
         "' under a binding the transition can fire with, and '" + p_value +
         "' is not a colour of the place's colour set '" + p_colorset + "'.";
}

std::string markingOutsideText(const std::string& p_opening, const std::string& p_place, const std::string& p_colour,
                               const std::string& p_colorset) {
  return p_opening + " marking of the place '" + p_place + "' gives the colour '" + p_colour + "', and '" + p_colour +
         "' is not a colour of the place's colour set '" + p_colorset + "'.";
}

}  // namespace unfolding
}  // namespace zelkmc
