/*
 * Builds a new wxBitmap or wxIcon on each call from the XPM pictures compiled in through the
 * included headers; the select picture also serves any tool value that has no case of its own.
 */
#include "kr_gui/pictures/KR_GUI_Pictures.h"

#include "kr_gui/pictures/bitmap_new.xpm.h"
#include "kr_gui/pictures/bitmap_open.xpm.h"
#include "kr_gui/pictures/bitmap_save.xpm.h"
#include "kr_gui/pictures/bitmap_select.xpm.h"
#include "kr_gui/pictures/korvel.xpm.h"

wxBitmap KR_ProductBitmap() { return wxBitmap(korvel_xpm); }

wxIcon KR_ProductIcon() { return wxIcon(korvel_xpm); }

wxBitmap KR_ToolBitmap(KR_TOOL_PICTURE p_ePicture) {
  switch (p_ePicture) {
    case KR_TOOL_NEW:
      return wxBitmap(bitmap_new_xpm);
    case KR_TOOL_OPEN:
      return wxBitmap(bitmap_open_xpm);
    case KR_TOOL_SAVE:
      return wxBitmap(bitmap_save_xpm);
    case KR_TOOL_SELECT:
      break;
  }
  return wxBitmap(bitmap_select_xpm);
}
