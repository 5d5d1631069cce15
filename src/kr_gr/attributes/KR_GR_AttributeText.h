// Small pieces shared by the graphics that show an attribute as a text label.
#pragma once
#include <wx/string.h>

#include "kr_ds/KR_SharedText.h"
#include "kr_gr/primitives/KR_GR_BaseText.h"
#include "ogl/ogl.h"

class KR_DS_Attribute;

// The shape of a text label.
using KR_GR_LabelShape = KR_GR_BaseText;

// The format with every "%" replaced by the value.
wxString KR_GR_ApplyFormat(const wxString& p_sFormat, const wxString& p_sValue);
// A text longer than p_nMax characters is cut to its first p_nKeep characters and the suffix.
wxString KR_GR_CutText(const wxString& p_sText, size_t p_nMax, size_t p_nKeep,
                       const wxString& p_sSuffix);
// Shows or hides the shape when there is one.
void KR_GR_ShowShape(wxShape* p_pcShape, bool p_bShow);
// Puts the text into the label and, on a canvas, sizes the label to it.
void KR_GR_PutText(KR_GR_LabelShape* p_pcShape, const wxString& p_sText);
// Replaces the shape's event handler by one that hands every event to the parent's shape.
void KR_GR_HandUpward(wxShape* p_pcShape);

// The names a label remembers of its attribute: the attribute's own, the class of the element
// that owns it and the net class of that class's graph (empty when unavailable). Every label of
// a class repeats the same three, so a label keeps one pointer to a kept, shared set of them.
class KR_GR_LabelNames {
 public:
  const wxString& Attribute() const;
  const wxString& ElementClass() const;
  const wxString& Netclass() const;
  void Take(KR_DS_Attribute* p_pcAttribute);
  // True for the four coloured net classes whose labels take configured colours.
  bool IsColoredNetclass() const;
  bool IsColoredContinuous() const;

 private:
  struct Names;
  // The one kept set equal to the given names.
  static const Names* Share(const wxString& p_sAttribute, const wxString& p_sElementClass,
                            const wxString& p_sNetclass);

  const Names* m_pcNames = nullptr;  // null: all three empty
};

// Label colours and options of coloured nets. Until preferences exist these are the defaults.
struct KR_GR_LabelColours {
  static wxString ColorSet(const wxString& p_sNetclass, const wxString& p_sElementClass);
  static wxString Marking(const wxString& p_sNetclass, const wxString& p_sElementClass);
  static wxString Guard(const wxString& p_sNetclass, const wxString& p_sElementClass);
  static wxString Expression(const wxString& p_sNetclass);
  static bool ExpressionShowOption(const wxString& p_sNetclass);
};
