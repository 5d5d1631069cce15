// The pictures compiled into the program: the product picture (128 x 128, the frames' and the
// About box's icon) and the tool bar tools (16 x 16).
#pragma once
#include <wx/bitmap.h>
#include <wx/icon.h>

wxBitmap KR_ProductBitmap();
wxIcon KR_ProductIcon();

enum KR_TOOL_PICTURE { KR_TOOL_NEW, KR_TOOL_OPEN, KR_TOOL_SAVE, KR_TOOL_SELECT };
wxBitmap KR_ToolBitmap(KR_TOOL_PICTURE p_ePicture);
