// What the model and the graphics need of the canvas that shows a net: its net number, marking
// the document modified, moving shapes, the clicks and drags its handlers forward, the edge being
// drawn and its bend points, the logical extent, and recording a changed line in the document's
// history. KR_GUI_Canvas implements it on the window floor; code below the windows works
// through this class and never sees the window class.
#pragma once
#include <wx/gdicmn.h>

#include <vector>

#include "ogl/canvas.h"

class KR_GUI_Canvas;
class wxLineShape;

class KR_GR_Canvas : public wxShapeCanvas {
 public:
  KR_GR_Canvas(wxWindow* p_pcParent, wxWindowID p_nId, const wxPoint& p_cPos, const wxSize& p_cSize,
               long p_nStyle)
      : wxShapeCanvas(p_pcParent, p_nId, p_cPos, p_cSize, p_nStyle) {}

  // The window class behind this interface and back; null in, null out. Interfaces whose
  // parameters name the window class cross here.
  static KR_GR_Canvas* FromWindow(KR_GUI_Canvas* p_pcCanvas);
  static KR_GUI_Canvas* ToWindow(KR_GR_Canvas* p_pcCanvas);
  // The net canvas the shape lies on; null for no shape, no canvas or another kind of canvas.
  static KR_GR_Canvas* OfShape(wxShape* p_pcShape);

  virtual unsigned GetNetnumber() const = 0;
  virtual void Modify(bool p_bModified) = 0;

  virtual long GetVirtualWidth() const = 0;
  virtual long GetVirtualHeight() const = 0;
  virtual void SetVirtualWidth(long p_nWidth) = 0;
  virtual void SetVirtualHeight(long p_nHeight) = 0;

  virtual bool MoveShape(wxShape* p_pcShape, double p_nDX, double p_nDY) = 0;
  virtual bool MoveShapes(double p_nDX, double p_nDY) = 0;
  virtual void SelectAll(bool p_bSelect) = 0;
  virtual bool DrawOutlineShapes(double p_nDX, double p_nDY) = 0;

  virtual bool OnClickOnShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                              int p_nAttachment) = 0;
  virtual bool OnBeginDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                                    int p_nAttachment) = 0;
  virtual bool OnDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                               int p_nAttachment) = 0;
  virtual bool OnEndDragLeftShape(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                                  int p_nAttachment) = 0;

  virtual bool OnStartLine(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                           int p_nAttachment) = 0;
  virtual bool OnDrawLine(wxShape* p_pcShape, double p_nX, double p_nY, int p_nKeys,
                          int p_nAttachment) = 0;
  virtual bool DrawTempEdge(double p_nX, double p_nY) = 0;
  // The bend points of the edge being drawn, owned by the canvas; null when none is drawn.
  virtual wxRealPointList* GetControlPoints() const = 0;
  virtual void AddControlPoint(double p_nX, double p_nY) = 0;

  // The line's points were changed from p_vBefore to those it holds now (a bend inserted,
  // moved or removed): records that as one undoable step named p_sName on the document's
  // command processor, without doing it again. Nothing without a change or a processor.
  virtual void RecordLinePoints(wxLineShape* p_pcLine, const std::vector<wxRealPoint>& p_vBefore,
                                const wxString& p_sName) = 0;
};
