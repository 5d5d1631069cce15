/*
 * Keeps the curves, attributes and title that the concrete viewers share, and moves settings
 * between the viewer's fields, its attribute list and a saved view. Curves are addressed by their
 * position in m_apcCurves; the name map and the shown list hold such positions, so the three
 * containers have to be emptied together. For an element-based view, a list of KR_DS_ViewField
 * records ties keys to viewer fields: saving passes each record to PutField and loading passes it
 * to TakeField, so both directions can share one description. A steering view record takes only
 * the title from this class.
 */
#include "kr_gui/viewers/KR_DS_ResultViewer.h"

#include <wx/sizer.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <krsa/ds/modelviews/ModelView.h>

#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_gui/viewers/KR_DS_ViewerAttribute.h"

namespace {

// GetColourString reduces its index modulo 10, so a change to the number of entries has to be made
// there as well.
const wxChar* const g_asPalette[10] = {wxT("#FF0000"), wxT("#00FF00"), wxT("#0000FF"),
                                       wxT("#C86464"), wxT("#C8C864"), wxT("#00C864"),
                                       wxT("#C80064"), wxT("#C8C800"), wxT("#C8C8C8"),
                                       wxT("#000000")};

// These three values are the answers of the curve getters when no curve matches. A curve added
// with an empty colour doesn't get this one but a palette entry, see AddCurve.
const wxChar* const g_sDefaultColour = wxT("rgb(0,0,0)");
const int g_nDefaultWidth = 2;
const int g_nDefaultStyle = 100;

// Typed access where the element holds the kind the net classes give it; an attribute of
// another kind is written and read through its text.
void PutField(KR_DS_Attribute* p_pcAttribute, KR_DS_ViewField::Kind p_nKind, const void* p_pField) {
  // The field arrives as an untyped pointer, so the kind must name its real type: INT on an
  // int64_t field, for instance, would read only part of it. TakeField depends on the same match
  // when it writes.
  switch (p_nKind) {
    case KR_DS_ViewField::BOOL: {
      const bool l_bValue = *static_cast<const bool*>(p_pField);
      if (auto* l_pcBool = dynamic_cast<KR_DS_BoolAttribute*>(p_pcAttribute))
        l_pcBool->SetValue(l_bValue);
      else
        p_pcAttribute->SetValueString(l_bValue ? wxT("1") : wxT("0"), true);
      break;
    }
    case KR_DS_ViewField::INT:
    case KR_DS_ViewField::INT64: {
      // Both integer widths are widened to long long here, so one branch serves them without
      // losing a value.
      const long long l_nValue = p_nKind == KR_DS_ViewField::INT ? *static_cast<const int*>(p_pField)
                                              : *static_cast<const int64_t*>(p_pField);
      if (auto* l_pcNumber = dynamic_cast<KR_DS_NumberAttribute*>(p_pcAttribute))
        l_pcNumber->SetValue(l_nValue);
      else
        p_pcAttribute->SetValueString(wxString::Format(wxT("%lld"), l_nValue), true);
      break;
    }
    case KR_DS_ViewField::DOUBLE: {
      const double l_nValue = *static_cast<const double*>(p_pField);
      // The text fallback uses KR_RoundTripText so that saving and loading again gives exactly the
      // same double; a fixed short format would drop digits.
      if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleAttribute*>(p_pcAttribute))
        l_pcDouble->SetValue(l_nValue);
      else
        p_pcAttribute->SetValueString(KR_RoundTripText(l_nValue), true);
      break;
    }
    case KR_DS_ViewField::TEXT:
      p_pcAttribute->SetValueString(*static_cast<const wxString*>(p_pField), true);
  }
}

void TakeField(KR_DS_Attribute* p_pcAttribute, KR_DS_ViewField::Kind p_nKind, void* p_pField) {
  switch (p_nKind) {
    case KR_DS_ViewField::BOOL:
      // The text fallback accepts exactly "1", which is what PutField writes for true. Any other
      // text, "true" included, loads as false.
      if (auto* l_pcBool = dynamic_cast<KR_DS_BoolAttribute*>(p_pcAttribute))
        *static_cast<bool*>(p_pField) = l_pcBool->GetValue();
      else
        *static_cast<bool*>(p_pField) = p_pcAttribute->GetValueString() == wxT("1");
      break;
    case KR_DS_ViewField::INT:
    case KR_DS_ViewField::INT64: {
      long long l_nValue = 0;
      if (auto* l_pcNumber = dynamic_cast<KR_DS_NumberAttribute*>(p_pcAttribute))
        l_nValue = l_pcNumber->GetValue();
      else if (!p_pcAttribute->GetValueString().ToLongLong(&l_nValue))
        break;  // a text that is no number leaves the field as it was
      // An int field gets the nearest value it can hold instead of a wrapped one: a stored
      // 3000000000 loads as 2147483647 where int has 32 bits.
      if (p_nKind == KR_DS_ViewField::INT)
        *static_cast<int*>(p_pField) = static_cast<int>(
            std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, l_nValue)));
      else
        *static_cast<int64_t*>(p_pField) = l_nValue;
      break;
    }
    case KR_DS_ViewField::DOUBLE: {
      if (auto* l_pcDouble = dynamic_cast<KR_DS_DoubleAttribute*>(p_pcAttribute)) {
        *static_cast<double*>(p_pField) = static_cast<double>(l_pcDouble->GetValue());
      } else {
        // Parsing goes into a local first, so a text that is no number leaves the viewer's field
        // at its previous value. ToCDouble expects a decimal point whatever the user's locale is.
        double l_nValue = 0;
        if (p_pcAttribute->GetValueString().ToCDouble(&l_nValue))
          *static_cast<double*>(p_pField) = l_nValue;
      }
      break;
    }
    case KR_DS_ViewField::TEXT:
      *static_cast<wxString*>(p_pField) = p_pcAttribute->GetValueString();
  }
}

}  // namespace

wxString KR_RoundTripText(double p_nValue) {
  // The shortest of 15 to 17 significant digits that reads back as the same double, so a
  // setting shown in a dialog and confirmed unchanged keeps its stored value.
  for (int l_nDigits = 15; l_nDigits <= 17; ++l_nDigits) {
    // The longest result, with sign, point, 17 digits and an exponent such as e-308, takes 24
    // characters plus the terminator, so it fits.
    char l_acBuffer[40];
    std::snprintf(l_acBuffer, sizeof l_acBuffer, "%.*g", l_nDigits, p_nValue);
    // 0.1 already reads back from 15 digits and gives "0.1", while the sum 0.1 + 0.2 needs all 17
    // and gives "0.30000000000000004". The last pass returns without comparing, which also ends
    // the search for NaN, since that never equals itself.
    if (l_nDigits == 17 || std::strtod(l_acBuffer, nullptr) == p_nValue)
      return wxString::FromAscii(l_acBuffer);
  }
  return wxEmptyString;
}

bool KR_LeadingInteger(const wxString& p_sText, long long* p_pnValue) {
  const std::string l_sText = p_sText.ToStdString();
  char* l_pchEnd = nullptr;
  const long long l_nValue = std::strtoll(l_sText.c_str(), &l_pchEnd, 10);
  // No character was consumed, so there is no number and the caller's value stays untouched.
  // Trailing text is accepted: "12abc" gives 12.
  if (l_pchEnd == l_sText.c_str()) return false;
  *p_pnValue = l_nValue;  // out of range: the nearest long long, which every bound refuses
  return true;
}

double KR_DS_ViewerCurve::GetValue(size_t p_nRow) const {
  // The row is checked before it is taken, and the column is then checked against that row's own
  // length, because the rows of a matrix may differ in length.
  if (!m_pcMatrix || p_nRow >= m_pcMatrix->size()) return 0.0;
  const std::vector<double>& l_anRow = (*m_pcMatrix)[p_nRow];
  return m_nColumn < l_anRow.size() ? l_anRow[m_nColumn] : 0.0;
}

KR_DS_ResultViewer::KR_DS_ResultViewer(wxWindow* p_pcParent, wxSizer* p_pcSizer)
    : m_sExportFileFilter(wxT("Comma-separated values(*.csv)|*.csv")),
      m_pcParent(p_pcParent),
      m_pcSizer(p_pcSizer),
      m_plAttributes(new std::list<KR_DS_ViewerAttribute*>) {
  // The attribute list must already exist here, which is why it is allocated in the initialiser
  // list. Attributes appended later by subclasses join the same list and are deleted with it.
  AppendAttribute(KR_DS_ViewerAttributeText::New(wxT("TITLE"), wxT("General"), wxT("Title"), m_sTitle));
  AddViewerAttributeCategory(wxT("General"));
}

KR_DS_ResultViewer::~KR_DS_ResultViewer() {
  // The list holds plain pointers, so its elements are deleted before the list itself. The
  // ClearCurves call below runs this class's version even if a subclass overrides it, because the
  // subclass part is already destroyed.
  for (KR_DS_ViewerAttribute* l_pcAttribute : *m_plAttributes) delete l_pcAttribute;
  delete m_plAttributes;
  ClearCurves();
}

wxString KR_DS_ResultViewer::GetColourString(unsigned int p_nIndex) {
  // Indices beyond the table wrap around: 12 gives entry 2, "#0000FF".
  return g_asPalette[p_nIndex % 10];
}

void KR_DS_ResultViewer::AddCurve(const wxString& p_sName, const unsigned long& p_nColumn,
                                  const std::vector<std::vector<double>>* p_pcMatrix,
                                  const wxString& p_sColour, const int& p_nWidth,
                                  const int& p_nStyle) {
  // The palette follows the column, not the position in the curve list, so curves of the same
  // column from different matrices get the same default colour.
  const wxString l_sColour =
      p_sColour.IsEmpty() ? GetColourString(static_cast<unsigned int>(p_nColumn)) : p_sColour;
  // The size before the append is the new curve's index, so this must come before push_back. A
  // repeated name overwrites the entry and from then on leads to the newest curve.
  m_mCurveNameIndex[p_sName] = long(m_apcCurves.size());
  m_apcCurves.push_back(
      new KR_DS_ViewerCurve(p_sName, p_nColumn, l_sColour, p_nWidth, p_nStyle, p_pcMatrix));
}

void KR_DS_ResultViewer::ClearCurves() {
  // Only the curve objects are deleted; the matrices they point to are borrowed. The name map and
  // shown list go too, as their old indices would otherwise refer to whatever curves are added
  // next.
  for (KR_DS_ViewerCurve* l_pcCurve : m_apcCurves) delete l_pcCurve;
  m_apcCurves.clear();
  m_mCurveNameIndex.clear();
  m_lnShownCurves.clear();
}

void KR_DS_ResultViewer::Destroy() {
  // Clear(true) also destroys the windows the sizer managed, so an override that keeps a pointer
  // to one of them must drop it. Although the method is pure virtual, it has this body for
  // subclasses to call explicitly.
  if (m_pcSizer) m_pcSizer->Clear(true);
}

std::list<KR_DS_ViewerAttribute*> KR_DS_ResultViewer::GetAttributesByCategory(
    const wxString& p_sCategory) {
  std::list<KR_DS_ViewerAttribute*> l_lResult;
  // Only the list is new. The attributes in it still belong to the viewer and must not be deleted
  // by the caller.
  for (KR_DS_ViewerAttribute* l_pcAttribute : *m_plAttributes)
    if (l_pcAttribute->GetCategory() == p_sCategory) l_lResult.push_back(l_pcAttribute);
  return l_lResult;
}

KR_DS_ViewerAttribute* KR_DS_ResultViewer::GetAttributeByName(const wxString& p_sName) {
  for (KR_DS_ViewerAttribute* l_pcAttribute : *m_plAttributes)
    if (l_pcAttribute->GetName() == p_sName) return l_pcAttribute;
  return nullptr;
}

void KR_DS_ResultViewer::UpdateAttributes() {
  // The attribute's text replaces the title held in the field; LoadCurrentAttributeValues copies
  // the other way. Without a TITLE attribute neither changes anything.
  if (KR_DS_ViewerAttribute* l_pcTitle = GetAttributeByName(wxT("TITLE")))
    m_sTitle = l_pcTitle->GetValueString();
}

void KR_DS_ResultViewer::LoadCurrentAttributeValues() {
  if (KR_DS_ViewerAttribute* l_pcTitle = GetAttributeByName(wxT("TITLE")))
    l_pcTitle->SetValueString(m_sTitle);
}

KR_DS_ViewerCurve* KR_DS_ResultViewer::CurveByName(const wxString& p_sName) {
  // Uses find because operator[] would insert an unknown name with index 0 and so answer with the
  // first curve.
  const auto l_it = m_mCurveNameIndex.find(p_sName);
  return l_it == m_mCurveNameIndex.end() ? nullptr : GetCurve(size_t(l_it->second));
}

KR_DS_ViewerCurve* KR_DS_ResultViewer::FirstCurveNamed(const wxString& p_sName) {
  // Walks the curves in the order they were added. If curves 0 and 3 share a name, this returns
  // curve 0, while CurveByName returns curve 3.
  for (KR_DS_ViewerCurve* l_pcCurve : m_apcCurves)
    if (l_pcCurve->GetName() == p_sName) return l_pcCurve;
  return nullptr;
}

void KR_DS_ResultViewer::SetCurveColor(const unsigned long& p_nIndex, const wxString& p_sColour) {
  if (KR_DS_ViewerCurve* l_pcCurve = GetCurve(p_nIndex)) l_pcCurve->SetColour(p_sColour);
}
void KR_DS_ResultViewer::SetCurveColor(const wxString& p_sName, const wxString& p_sColour) {
  if (KR_DS_ViewerCurve* l_pcCurve = FirstCurveNamed(p_sName)) l_pcCurve->SetColour(p_sColour);
}
wxString KR_DS_ResultViewer::GetCurveColor(const unsigned long& p_nIndex) {
  KR_DS_ViewerCurve* l_pcCurve = GetCurve(p_nIndex);
  return l_pcCurve ? l_pcCurve->GetColour() : wxString(g_sDefaultColour);
}
wxString KR_DS_ResultViewer::GetCurveColor(const wxString& p_sName) {
  KR_DS_ViewerCurve* l_pcCurve = CurveByName(p_sName);
  return l_pcCurve ? l_pcCurve->GetColour() : wxString(g_sDefaultColour);
}

void KR_DS_ResultViewer::SetCurveLineWidth(const unsigned long& p_nIndex, const int& p_nWidth) {
  if (KR_DS_ViewerCurve* l_pcCurve = GetCurve(p_nIndex)) l_pcCurve->SetLineWidth(p_nWidth);
}
void KR_DS_ResultViewer::SetCurveLineWidth(const wxString& p_sName, const int& p_nWidth) {
  if (KR_DS_ViewerCurve* l_pcCurve = FirstCurveNamed(p_sName)) l_pcCurve->SetLineWidth(p_nWidth);
}
int KR_DS_ResultViewer::GetCurveLineWidth(const unsigned long& p_nIndex) {
  KR_DS_ViewerCurve* l_pcCurve = GetCurve(p_nIndex);
  return l_pcCurve ? l_pcCurve->GetLineWidth() : g_nDefaultWidth;
}
int KR_DS_ResultViewer::GetCurveLineWidth(const wxString& p_sName) {
  KR_DS_ViewerCurve* l_pcCurve = CurveByName(p_sName);
  return l_pcCurve ? l_pcCurve->GetLineWidth() : g_nDefaultWidth;
}

void KR_DS_ResultViewer::SetCurveLineStyle(const unsigned long& p_nIndex, const int& p_nStyle) {
  if (KR_DS_ViewerCurve* l_pcCurve = GetCurve(p_nIndex)) l_pcCurve->SetLineStyle(p_nStyle);
}
void KR_DS_ResultViewer::SetCurveLineStyle(const wxString& p_sName, const int& p_nStyle) {
  if (KR_DS_ViewerCurve* l_pcCurve = FirstCurveNamed(p_sName)) l_pcCurve->SetLineStyle(p_nStyle);
}
int KR_DS_ResultViewer::GetCurveLineStyle(const unsigned long& p_nIndex) {
  KR_DS_ViewerCurve* l_pcCurve = GetCurve(p_nIndex);
  return l_pcCurve ? l_pcCurve->GetLineStyle() : g_nDefaultStyle;
}
int KR_DS_ResultViewer::GetCurveLineStyle(const wxString& p_sName) {
  KR_DS_ViewerCurve* l_pcCurve = CurveByName(p_sName);
  return l_pcCurve ? l_pcCurve->GetLineStyle() : g_nDefaultStyle;
}

void KR_DS_ResultViewer::ShowCurve(const unsigned long& p_nIndex, const bool& p_bShow) {
  // The range check must come before the narrowing below; otherwise, where unsigned long has 64
  // bits, 4294967297 would turn into index 1 and show a wrong curve.
  if (p_nIndex >= m_apcCurves.size()) return;
  const unsigned int l_nIndex = static_cast<unsigned int>(p_nIndex);
  if (p_bShow)
    m_lnShownCurves.push_back(l_nIndex);
  else
    m_lnShownCurves.remove(l_nIndex);
}

void KR_DS_ResultViewer::ShowCurve(const wxString& p_sName, const bool& p_bShow) {
  // A name without a curve must not fall back to curve 0: that would show another node's
  // results under this name.
  const auto l_it = m_mCurveNameIndex.find(p_sName);
  if (l_it == m_mCurveNameIndex.end()) return;
  ShowCurve(static_cast<unsigned long>(l_it->second), p_bShow);
}

void KR_DS_ResultViewer::SaveViewFields(KR_DS_Metadata* p_pcView,
                                        const std::vector<KR_DS_ViewField>& p_aFields) {
  if (!p_pcView) return;  // the base part has reported it
  for (const KR_DS_ViewField& l_field : p_aFields) {
    KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(l_field.key);
    KR_CHECK_POINTER(l_pcAttribute, return);
    // The record holds the field's address, so the value is read from the viewer at this moment.
    // Fields handled before a missing key stay written.
    PutField(l_pcAttribute, l_field.kind, l_field.field);
  }
}

void KR_DS_ResultViewer::LoadViewFields(KR_DS_Metadata* p_pcView,
                                        const std::vector<KR_DS_ViewField>& p_aFields) {
  if (!p_pcView) return;
  for (const KR_DS_ViewField& l_field : p_aFields) {
    KR_DS_Attribute* l_pcAttribute = p_pcView->GetAttribute(l_field.key);
    KR_CHECK_POINTER(l_pcAttribute, return);
    TakeField(l_pcAttribute, l_field.kind, l_field.field);
  }
}

void KR_DS_ResultViewer::SaveViewToServerFormat(krsa::ModelView* p_pcView) {
  if (p_pcView) p_pcView->SetTitle(m_sTitle);
}

void KR_DS_ResultViewer::LoadViewFromServerFormat(krsa::ModelView* p_pcView) {
  if (!p_pcView) return;
  // Only the selection is emptied; the curves stay. ShowCurve appends, so curves shown earlier
  // would otherwise remain in the list beside those shown after loading.
  m_lnShownCurves.clear();
  m_sTitle = p_pcView->GetTitle();
}

void KR_DS_ResultViewer::SaveViewToKorvelFormat(KR_DS_Metadata* p_pcView) {
  // A null element is reported here, while SaveViewFields returns silently for it, so a subclass
  // that runs this part before saving its own fields causes a single report.
  KR_CHECK_POINTER(p_pcView, return);
  SaveViewFields(p_pcView, {{wxT("ViewTitle"), KR_DS_ViewField::TEXT, &m_sTitle}});
}

void KR_DS_ResultViewer::LoadViewFromKorvelFormat(KR_DS_Metadata* p_pcView) {
  KR_CHECK_POINTER(p_pcView, return);
  // The key and kind must stay the same as in SaveViewToKorvelFormat, or a saved title is not
  // found again.
  LoadViewFields(p_pcView, {{wxT("ViewTitle"), KR_DS_ViewField::TEXT, &m_sTitle}});
}
