// The first showing of a top-level window. The window system makes a window shown for the first
// time at a stand-in size of a pixel or two before it gets its own; the toolkit lays out what the
// window holds in that room and complains on the terminal about every part with a least size of
// its own (a menu bar, a field with scroll bars) that does not fit.
#pragma once

class wxTopLevelWindow;

// Before the window is shown for the first time: gives it its own size as the room it is made
// in. Nothing for a window that was shown before.
void KR_GUI_PrepareFirstShow(wxTopLevelWindow* p_pcWindow);

// Makes the window at least as wide as its title needs in the window manager's title bar,
// beside the bar's icon and buttons (close, maximise, minimise): the bar shows a title that
// does not fit cut in the middle. The title is measured in a bold form of the window's font,
// which the bars' fonts do not exceed.
void KR_GUI_WidenForTitle(wxTopLevelWindow* p_pcWindow);
// The width of the window's inside that its title needs, measured so.
int KR_GUI_TitleWidth(wxTopLevelWindow* p_pcWindow);
