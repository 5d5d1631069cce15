// Keys pressed on one window of the test program, delivered by the toolkit as a key the user
// pressed there would be: to the window's top-level window, which hands it to its focused
// child and then to its menus' accelerators. Nothing leaves the program, so tests that share
// a display do not type into each other's windows.
#pragma once

class wxWindow;

namespace korvel_test {

// Presses and releases the key (a wx key code such as 'P', WXK_F5) with the modifiers
// (wxMOD_ flags) on the window's top-level window, then lets the toolkit handle it.
void PressKey(wxWindow* p_pcWindow, int p_nKeyCode, int p_nModifiers = 0);

}  // namespace korvel_test
