// The picture exports: each lets every shape of the document's diagram draw itself into a
// device context of its own, which writes the picture file (EPS, TikZ, MIF, FIG). They know
// nothing of nets and add no page to the export dialog.
#pragma once
#include <wx/cmndata.h>
#include <wx/gdicmn.h>

#include <memory>

#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Error.h"

class wxDiagram;

class wxDC;

// The frame the four share: print data, device context, the document, every shape in
// stacking order, the end of the document.
class KR_ExportPicture : public KR_ExportRoutine, public KR_Error {
 public:
  // Every document; false only for none.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // False, with the path in the error text, when the file could not be written; the error
  // text of an earlier call does not count.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_fileName) override;

  // The extent of the drawing's picture in logical units: the canvas's extent or, beyond it
  // or without a canvas, the far corner of the farthest shape.
  static wxSize PictureExtent(wxDiagram* p_pcDiagram);

 protected:
  // The print settings besides the file name.
  virtual void SetUpPrintData(wxPrintData& p_rData, const KR_ExportContext& p_rContext) = 0;
  virtual std::unique_ptr<wxDC> MakeDC(const wxPrintData& p_rData, const KR_ExportContext& p_rContext) = 0;
  // Whether the shapes are deselected before they draw, so that no selection handle reaches
  // the picture (which leaves them deselected).
  virtual bool DeselectsShapes() const { return false; }
};

class KR_ExportEPS : public KR_ExportPicture {
 public:
  wxString GetName() override { return wxT("Export to EPS"); }
  wxString GetDescr() override { return wxT("Export document in Encapsulated Postscript Format"); }
  wxString GetExtension() override { return wxT("eps"); }
  wxString GetFileDescr() override { return wxT("Encapsulated Postscript Files"); }

 protected:
  void SetUpPrintData(wxPrintData& p_rData, const KR_ExportContext& p_rContext) override;
  std::unique_ptr<wxDC> MakeDC(const wxPrintData& p_rData, const KR_ExportContext& p_rContext) override;
  bool DeselectsShapes() const override { return true; }
};

class KR_ExportLatex : public KR_ExportPicture {
 public:
  wxString GetName() override { return wxT("Export to LaTex"); }
  wxString GetDescr() override { return wxT("Export document in LaTex Format"); }
  wxString GetExtension() override { return wxT("tex"); }
  wxString GetFileDescr() override { return wxT("LaTex Files"); }

 protected:
  void SetUpPrintData(wxPrintData& p_rData, const KR_ExportContext& p_rContext) override;
  std::unique_ptr<wxDC> MakeDC(const wxPrintData& p_rData, const KR_ExportContext& p_rContext) override;
};

class KR_ExportMIF : public KR_ExportPicture {
 public:
  wxString GetName() override { return wxT("Export to MIF"); }
  wxString GetDescr() override { return wxT("Export document to FrameMaker Interchange Format"); }
  wxString GetExtension() override { return wxT("mif"); }
  wxString GetFileDescr() override { return wxT("FrameMaker File "); }

 protected:
  void SetUpPrintData(wxPrintData&, const KR_ExportContext&) override {}
  // Asks whether to export colours.
  std::unique_ptr<wxDC> MakeDC(const wxPrintData& p_rData, const KR_ExportContext& p_rContext) override;
};

class KR_ExportXfig : public KR_ExportPicture {
 public:
  wxString GetName() override { return wxT("Export to Xfig"); }
  wxString GetDescr() override { return wxT("Export document in Xfig Format"); }
  wxString GetExtension() override { return wxT("fig"); }
  wxString GetFileDescr() override { return wxT("Xfig Files"); }
  // Units per inch of the files written.
  static constexpr int kResolution = 1200;

 protected:
  void SetUpPrintData(wxPrintData& p_rData, const KR_ExportContext& p_rContext) override;
  std::unique_ptr<wxDC> MakeDC(const wxPrintData& p_rData, const KR_ExportContext& p_rContext) override;
};
