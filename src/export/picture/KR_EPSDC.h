// The device context that writes what is drawn into it as an Encapsulated PostScript file.
// The toolkit's PostScript context does the drawing into a temporary file; this one keeps a
// bounding box in points while drawing, keeps shapes drawn with an invisible pen out of the
// picture, lightens black hatch brushes, and at the end copies the temporary file under an EPS
// header that carries the bounding box into a new file beside the target, which takes the
// target's place only when all of it was written.
#pragma once
#include <wx/dcprint.h>
#include <wx/generic/dcpsg.h>

#include <climits>

#include "kr_core/KR_Error.h"

class KR_EPSDC : public wxPrinterDC {
 public:
  KR_EPSDC();
  explicit KR_EPSDC(const wxPrintData& p_rData);

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_EPSDC);
};

class KR_EPSDCImpl : public wxPostScriptDCImpl, public KR_Error {
 public:
  explicit KR_EPSDCImpl(KR_EPSDC* p_pcOwner);
  KR_EPSDCImpl(KR_EPSDC* p_pcOwner, const wxPrintData& p_rData);
  // Removes the temporary file when it is still there.
  ~KR_EPSDCImpl() override;

  // The base's document, then the EPS file at the target unless the context's error is set; a
  // failure is the context's error (logged at error level), the target is then untouched, and
  // the temporary files are removed on every path.
  void EndDoc() override;
  void CalcBoundingBox(wxCoord p_nX, wxCoord p_nY) override;
  void SetBrush(const wxBrush& p_rBrush) override;

  const wxString& GetTargetFile() const { return m_sTarget; }
  const wxString& GetTemporaryFile() const { return m_sTemporary; }
  // The bounding box in points, y upwards; minima above maxima while nothing was drawn.
  wxRect GetPointBox() const;

 protected:
  void DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nRadius) override;
  void DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawBitmap(const wxBitmap& p_rBitmap, wxCoord p_nX, wxCoord p_nY, bool p_bUseMask) override;
  void DoDrawText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY) override;
  void DoDrawSpline(const wxPointList* p_pcPoints) override;

 private:
  void Init();
  bool PenInvisible() const { return m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT; }
  void Fail(const wxString& p_sText);
  bool WriteEps();

  wxString m_sTarget;
  wxString m_sTemporary;
  int m_nMinX = INT_MAX;
  int m_nMinY = INT_MAX;
  int m_nMaxX = INT_MIN;
  int m_nMaxY = INT_MIN;
};
