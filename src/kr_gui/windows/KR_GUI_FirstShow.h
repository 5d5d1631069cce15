// The first showing of a top-level window. The window system makes a window shown for the first
// time at a stand-in size of a pixel or two before it gets its own; the toolkit lays out what the
// window holds in that room and complains on the terminal about every part with a least size of
// its own (a menu bar, a field with scroll bars) that does not fit.
#pragma once

class wxTopLevelWindow;

// Before the window is shown for the first time: gives it its own size as the room it is made
// in. Nothing for a window that was shown before.
void KR_GUI_PrepareFirstShow(wxTopLevelWindow* p_pcWindow);
