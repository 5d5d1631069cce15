// The device context that writes what is drawn into it as a MIF 6.00 file: one graphic object
// (ellipse, arc, text line, polyline, polygon, rounded rectangle) per drawing call. Asked at
// construction whether to export colours: with colours, object colours are snapped to a table
// of 24 named colours that the file's colour catalogue declares; colours outside it, and all
// colours without colour export, are black with a tint from their brightness.
#pragma once
#include <wx/dc.h>

#include <map>

#include "export/picture/KR_VectorDCImpl.h"

class KR_EXP_MIFDC : public wxDC {
 public:
  KR_EXP_MIFDC();
  explicit KR_EXP_MIFDC(const wxPrintData& p_rData);

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_EXP_MIFDC);
};

class KR_EXP_MIFDCImpl : public KR_VectorDCImpl {
 public:
  // Both ask the colour question through the program's message box.
  explicit KR_EXP_MIFDCImpl(KR_EXP_MIFDC* p_pcOwner);
  KR_EXP_MIFDCImpl(KR_EXP_MIFDC* p_pcOwner, const wxPrintData& p_rData);

  // Opens the file (a temporary "mif" file without a name), writes the header and, with
  // colour export, the colour catalogue; false when the file cannot be opened.
  bool StartDoc(const wxString& p_sMessage) override;
  // Writes the trailer and closes the file.
  void EndDoc() override;

  void DoDrawArc(wxCoord, wxCoord, wxCoord, wxCoord, wxCoord, wxCoord) override;
  void DoDrawEllipticArc(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nStart,
                         double p_nEnd) override;
  void DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nRadius) override;
  void DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawRotatedText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY, double p_nAngle) override;
  void DoDrawLines(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset) override;
  void DoDrawPolygon(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset,
                     wxPolygonFillMode p_nFillStyle) override;

  bool IsColourExport() const { return m_nColourAnswer == wxYES; }
  // The cyan, magenta and yellow percentages of a colour key "r,g,b".
  static int GetCyan(const wxString& p_sKey);
  static int GetMagenta(const wxString& p_sKey);
  static int GetYellow(const wxString& p_sKey);
  // A channel snapped to 0, 128 or 255.
  static int Approx(int p_nValue);
  int GetFillStyle() const;
  wxString GetObColor() const;
  int GetObTint() const;
  // The text as a MIF string: quotes, ">", backslashes and tabs escaped.
  static wxString EscapeText(const wxString& p_sText);

 private:
  void Init();
  wxColour ObjectColour() const;
  void WriteObjectProperties(double p_nAngle);
  void WriteFontProperties();
  wxString Pt(double p_nValue) const;

  std::map<wxString, wxString> m_mColours;
  int m_nColourAnswer = wxNO;
};
