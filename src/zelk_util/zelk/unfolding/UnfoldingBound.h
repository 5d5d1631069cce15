// The words with which every engine, the program's own and the library's, refuses an unfolding
// beyond the bound on its instances, or an arc or a marking that gives a value outside its
// place's colour set, so that one net gets one text whichever engine (or Check Net) judges it.
// A refusal beyond the bound names the bound once and the one figure that exceeds it.
#pragma once
#include <string>

namespace zelkmc {
namespace unfolding {

// "the unfolding is too large: it would make at least 2000001 instances, more than the bound of
// 2000000, at place P (10000000 colours of colour set C)".
std::string tooLargeText(double p_figure, double p_bound, const std::string& p_at);
// A count of something else that the bound allows so many of for each instance: "the unfolding
// is too large: it would make at least 8000001 arcs, more than 4 for each of the 2000000
// instances the bound allows, at transition T (up to 16 bindings)"; p_verb "make" or "try".
std::string tooLargeText(const std::string& p_verb, double p_figure, const std::string& p_what, double p_perInstance,
                         double p_bound, const std::string& p_at);
// "place P (1000 colours of colour set C)", or without a count when p_colours is 0 (not known):
// "place P of colour set C".
std::string placeNode(const std::string& p_place, double p_colours, const std::string& p_colorset);
// "transition T (16 bindings)", or "transition T (up to 16 bindings)" where a guard or the
// tokens may leave fewer.
std::string transitionNode(const std::string& p_transition, double p_bindings, bool p_upTo);
// How a refusal names an arc: "<p_opening> arc between the transition 'T' and the place 'P' is
// inscribed 'a+1'", p_opening "The" where the text opens a sentence.
std::string arcText(const std::string& p_opening, const std::string& p_transition, const std::string& p_place,
                    const std::string& p_inscription);
// An arc whose value no instance of its place can hold: arcText followed by ", which gives the
// value '4' under a binding the transition can fire with, and '4' is not a colour of the place's
// colour set 'I'."
std::string outsideText(const std::string& p_opening, const std::string& p_transition, const std::string& p_place,
                        const std::string& p_inscription, const std::string& p_value, const std::string& p_colorset);

// A marking that gives its place a colour outside the place's colour set: "<p_opening> marking
// of the place 'P' gives the colour '5', and '5' is not a colour of the place's colour set 'I'."
std::string markingOutsideText(const std::string& p_opening, const std::string& p_place, const std::string& p_colour,
                               const std::string& p_colorset);

}  // namespace unfolding
}  // namespace zelkmc
