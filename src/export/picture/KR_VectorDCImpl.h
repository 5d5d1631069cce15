// The shared part of the device contexts that write a picture as text (TikZ, FIG, MIF): the
// output file, written beside the target and put in its place only when all of it was written, the paper size, the character metrics and text
// estimates, and the operations that a text picture cannot carry, which only log. Each
// context adds the writing of its own objects.
#pragma once
#include <wx/cmndata.h>
#include <wx/dc.h>

#include <cstdio>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_Error.h"

class KR_VectorDCImpl : public wxDCImpl, public KR_Error {
 public:
  explicit KR_VectorDCImpl(wxDC* p_pcOwner);
  KR_VectorDCImpl(wxDC* p_pcOwner, const wxPrintData& p_rData);
  // A file still open is dropped; the target stays as it was.
  ~KR_VectorDCImpl() override;

  bool CanDrawBitmap() const override { return false; }
  bool CanGetTextExtent() const override { return true; }
  // The paper of the print data (else A4, else 595 x 842) in points times the scale, or in
  // millimetres; swapped for landscape.
  void DoGetSize(int* p_pnWidth, int* p_pnHeight) const override;
  void DoGetSizeMM(int* p_pnWidth, int* p_pnHeight) const override;
  int GetDepth() const override { return 24; }
  wxSize GetPPI() const override { return wxSize(m_nResolution, m_nResolution); }

  void StartPage() override;
  void EndPage() override;
  void SetFont(const wxFont& p_rFont) override { m_font = p_rFont; }
  // An invalid pen or brush is ignored.
  void SetPen(const wxPen& p_rPen) override;
  void SetBrush(const wxBrush& p_rBrush) override;
  void SetBackground(const wxBrush& p_rBrush) override;
  void SetBackgroundMode(int) override {}
  void SetPalette(const wxPalette&) override {}
  void SetLogicalFunction(wxRasterOperationMode) override;

  // The font's point size + 1 for a valid font, else 12.
  wxCoord GetCharHeight() const override;
  // Character height x 72 / 120, truncated.
  wxCoord GetCharWidth() const override;
  // Nothing is measured: the extent is estimated as one character height high and one
  // character width per character wide, so that callers laying out text read defined values.
  void DoGetTextExtent(const wxString& p_sText, wxCoord* p_pnX, wxCoord* p_pnY, wxCoord* p_pnDescent,
                       wxCoord* p_pnLeading, const wxFont* p_pcFont) const override;
  void Clear() override;
  void DoSetClippingRegion(wxCoord, wxCoord, wxCoord, wxCoord) override {}
  void DoSetDeviceClippingRegion(const wxRegion&) override {}
  void DestroyClippingRegion() override {}
  void SetDeviceOrigin(wxCoord p_nX, wxCoord p_nY) override;
  void SetAxisOrientation(bool p_bXLeftRight, bool p_bYBottomUp) override;
  bool DoFloodFill(wxCoord p_nX, wxCoord p_nY, const wxColour& p_rColour, wxFloodFillStyle p_nStyle) override;
  bool DoGetPixel(wxCoord p_nX, wxCoord p_nY, wxColour* p_pcColour) const override;
  void DoDrawPoint(wxCoord p_nX, wxCoord p_nY) override;
  void DoDrawLine(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2) override;
  void DoCrossHair(wxCoord p_nX, wxCoord p_nY) override;
  void DoDrawIcon(const wxIcon& p_rIcon, wxCoord p_nX, wxCoord p_nY) override;
  void DoDrawBitmap(const wxBitmap& p_rBitmap, wxCoord p_nX, wxCoord p_nY, bool p_bUseMask) override;
  void DoDrawText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY) override;
  bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode, bool, wxCoord,
              wxCoord) override;
  int GetResolution() const override { return m_nResolution; }

  bool Ok() const { return IsOk(); }
  void BeginDrawing() {}
  void EndDrawing() {}
  // Sets the resolution and the scale (dpi / 72).
  void SetResolution(int p_nDpi);
  const wxPrintData& GetPrintData() const { return m_cPrintData; }
  // Whether the document is open for drawing.
  bool IsWriting() const { return m_ok && m_pcFile != nullptr; }

 protected:
  void Defaults();
  // Starts the print data's file, or a new temporary file with the prefix when the print data
  // names none: the text goes to a new file beside it. On failure the text (translated) is
  // logged at error level and kept as the error with the path, the context is no longer
  // ready, and the result is false.
  bool OpenOutput(const wxString& p_sPrefix, const wxString& p_sFailure);
  // Writes the text as UTF-8.
  void Put(const wxString& p_sText);
  // Puts the written file in the target's place, unless the context's error is set; a failed
  // write, close or rename becomes the context's error. The target is untouched on failure
  // and the file written beside it removed.
  void CloseOutput();
  // "%g" with a point, whatever the C library's locale.
  static wxString Num(double p_nValue);
  // "%f" with a point.
  static wxString Fixed(double p_nValue);

  FILE* m_pcFile = nullptr;  // the aside file's stream while writing; the session owns it
  KR_AtomicFile::Session m_cOutput;
  wxPrintData m_cPrintData;
  float m_nScale = 1.0f;
  int m_nResolution = 72;
};
