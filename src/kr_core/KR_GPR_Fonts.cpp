/*
 * Keeps one font for each pair of net class and font kind and derives bold and italic variants on
 * request. UpdateFromConfig gets the net class names first and then fills the pairs from the file;
 * the getters go through Stored and fall back to a default font, and WriteToConfig puts out the
 * usable entries. The map holds plain pointers to fonts that the toolkit's shared font list owns,
 * so neither this code nor its callers may delete them.
 */
#include "kr_core/KR_GPR_Fonts.h"

#include <wx/fileconf.h>
#include <wx/gdicmn.h>

namespace {
// The three lists only serve to find the family of a face, so the order within a list and a
// repeated name have no effect.
const wxChar* const g_apchSerif[] = {
    wxT("Cambria"), wxT("Hoefler Text"), wxT("Utopia"), wxT("Liberation Serif"),
    wxT("Nimbus Roman No9 L Regular"), wxT("Times"), wxT("Times New Roman"), wxT("serif"),
    wxT("Constantia"), wxT("Lucida Bright"), wxT("Lucidabright"), wxT("Lucida Serif"),
    wxT("Lucida"), wxT("DejaVu Serif"), wxT("Bitstream Vera Serif"), wxT("Liberation Serif"),
    wxT("Georgia")};
const wxChar* const g_apchSans[] = {
    wxT("Frutiger"), wxT("Frutiger Linotype"), wxT("Univers"), wxT("Calibri"), wxT("Gill Sans"),
    wxT("Gill Sans MT"), wxT("Myriad Pro"), wxT("Myriad"), wxT("DejaVu Sans Condensed"),
    wxT("Liberation Sans"), wxT("Nimbus Sans L"), wxT("Tahoma"), wxT("Geneva"),
    wxT("Helvetica Neue"), wxT("Helvetica"), wxT("Arial"), wxT("sans serif"), wxT("Corbel"),
    wxT("Lucida Grande"), wxT("Lucida Sans Unicode"), wxT("Lucida Sans"), wxT("DejaVu Sans"),
    wxT("Bitstream Vera Sans"), wxT("Liberation Sans"), wxT("Verdana"), wxT("Verdana Ref"),
    wxT("Segoe UI"), wxT("Candara"), wxT("Trebuchet MS")};
const wxChar* const g_apchMono[] = {
    wxT("Consolas"), wxT("Andale Mono WT"), wxT("Andale Mono"), wxT("Lucida Console"),
    wxT("Lucida Sans Typewriter"), wxT("DejaVu Sans Mono"), wxT("Bitstream Vera Sans Mono"),
    wxT("Liberation Mono"), wxT("Nimbus Mono L"), wxT("Monaco"), wxT("Courier New"),
    wxT("Courier"), wxT("monospace")};

// The length is taken from the array, so a face can be added without changing a count. The
// comparison is exact: "Arial" is found, "arial" is not.
template <size_t N>
bool InList(const wxChar* const (&p_apchList)[N], const wxString& p_sFace) {
  for (const wxChar* l_pch : p_apchList)
    if (p_sFace == l_pch) return true;
  return false;
}
}  // namespace

// Gives the shared font with the same looks and a family that suits the face: "Georgia" gets
// roman, "Consolas" modern, an unlisted face the default family. The family guides the toolkit's
// substitute when the face is not installed.
wxFont* GetCorrectFont(const wxFont& p_cFont) {
  wxString l_sFace = p_cFont.GetFaceName();
  wxFontFamily l_eFamily = wxFONTFAMILY_DEFAULT;
  if (InList(g_apchSerif, l_sFace))
    l_eFamily = wxFONTFAMILY_ROMAN;
  else if (InList(g_apchSans, l_sFace))
    l_eFamily = wxFONTFAMILY_SWISS;
  else if (InList(g_apchMono, l_sFace))
    l_eFamily = wxFONTFAMILY_MODERN;
  return wxTheFontList->FindOrCreateFont(p_cFont.GetPointSize(), l_eFamily, p_cFont.GetStyle(),
                                         p_cFont.GetWeight(), p_cFont.GetUnderlined(), l_sFace);
}

KR_GPR_Fonts::KR_GPR_Fonts() {
  // The kinds are also part of the keys in the file, so renaming one would leave its saved fonts
  // unread.
  m_sFontKinds.insert(wxT("Default"));
  m_sFontKinds.insert(wxT("Comments"));
  KR_GPR_Current<KR_GPR_Fonts>::Enter(this);
}

KR_GPR_Fonts::~KR_GPR_Fonts() { KR_GPR_Current<KR_GPR_Fonts>::Leave(this); }

wxString KR_GPR_Fonts::Key(const wxString& p_sNetclass, const wxString& p_sKind) {
  return wxString::Format(wxT("%s|%s"), p_sNetclass, p_sKind);
}

// Takes the weight before the style, while the toolkit call wants the style first. No face is
// named, so the toolkit picks one of the fixed-width family.
wxFont* KR_GPR_Fonts::DefaultFont(wxFontWeight p_eWeight, wxFontStyle p_eStyle) {
  return wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_MODERN, p_eStyle, p_eWeight, false);
}

// Null for an unknown net class or kind, a missing entry or an invalid font, so callers need a
// single test.
wxFont* KR_GPR_Fonts::Stored(const wxString& p_sNetclass, const wxString& p_sKind) {
  if (!IsKnown(p_sNetclass) || !m_sFontKinds.count(p_sKind)) return nullptr;
  auto l_it = m_mFonts.find(Key(p_sNetclass, p_sKind));
  return l_it != m_mFonts.end() && l_it->second && l_it->second->IsOk() ? l_it->second : nullptr;
}

// A usable font replaces the entry. A null or invalid one leaves a usable entry alone and puts the
// default only where there is none; indexing gives a new key a null pointer, which counts as none.
void KR_GPR_Fonts::SetFont(const wxString& p_sNetclass, const wxString& p_sKind,
                           wxFont* p_pcFont) {
  if (!IsKnown(p_sNetclass)) return;
  wxFont*& l_rpcEntry = m_mFonts[Key(p_sNetclass, p_sKind)];
  if (p_pcFont && p_pcFont->IsOk())
    l_rpcEntry = GetCorrectFont(*p_pcFont);
  else if (!l_rpcEntry || !l_rpcEntry->IsOk())
    l_rpcEntry = DefaultFont(wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL);
}

wxFont* KR_GPR_Fonts::GetNormalFont(const wxString& p_sNetclass, const wxString& p_sKind) {
  wxFont* l_pcFont = Stored(p_sNetclass, p_sKind);
  return l_pcFont ? l_pcFont : DefaultFont(wxFONTWEIGHT_NORMAL, wxFONTSTYLE_NORMAL);
}

// Only the weight changes, so a stored italic font comes back bold and italic. The stored font
// itself is not touched.
wxFont* KR_GPR_Fonts::GetSelectFont(const wxString& p_sNetclass, const wxString& p_sKind) {
  wxFont* l_pcFont = Stored(p_sNetclass, p_sKind);
  if (!l_pcFont) return DefaultFont(wxFONTWEIGHT_BOLD, wxFONTSTYLE_NORMAL);
  return wxTheFontList->FindOrCreateFont(l_pcFont->GetPointSize(), l_pcFont->GetFamily(),
                                         l_pcFont->GetStyle(), wxFONTWEIGHT_BOLD,
                                         l_pcFont->GetUnderlined(), l_pcFont->GetFaceName());
}

// Keeps the stored weight, so a bold font comes back bold and italic.
wxFont* KR_GPR_Fonts::GetItalicFont(const wxString& p_sNetclass, const wxString& p_sKind) {
  wxFont* l_pcFont = Stored(p_sNetclass, p_sKind);
  if (!l_pcFont) return DefaultFont(wxFONTWEIGHT_NORMAL, wxFONTSTYLE_ITALIC);
  return wxTheFontList->FindOrCreateFont(l_pcFont->GetPointSize(), l_pcFont->GetFamily(),
                                         wxFONTSTYLE_ITALIC, l_pcFont->GetWeight(),
                                         l_pcFont->GetUnderlined(), l_pcFont->GetFaceName());
}

wxString KR_GPR_Fonts::DetermineStyle(wxFont* p_pcFont) {
  if (!p_pcFont || !p_pcFont->IsOk()) return wxT("Normal");
  bool l_bBold = p_pcFont->GetWeight() == wxFONTWEIGHT_BOLD;
  bool l_bItalic = p_pcFont->GetStyle() == wxFONTSTYLE_ITALIC;
  // Tested first, since either single test below would also match a font that is both. Weights
  // other than bold and a slanted style count as neither.
  if (l_bBold && l_bItalic) return wxT("Bold-Italic");
  if (l_bBold) return wxT("Bold");
  if (l_bItalic) return wxT("Italic");
  return wxT("Normal");
}

bool KR_GPR_Fonts::UpdateFromConfig(wxFileConfig& p_cConfig) {
  // Must come before the loop, which runs over these names.
  ReadNetclassNames();
  for (const wxString& l_sNetclass : m_sNetclasses)
    for (const wxString& l_sKind : m_sFontKinds) {
      wxString l_sDescription;
      // The toolkit turns any other text into some font, but an empty one names none.
      if (p_cConfig.Read(l_sNetclass + wxT("//Font_") + l_sKind, &l_sDescription) &&
          !l_sDescription.IsEmpty()) {
        // A text that describes no font gives an invalid font, which stores the default.
        wxFont l_cFont(l_sDescription);
        // The local font may go out of scope afterwards, because SetFont keeps a font from the
        // shared list and not this pointer.
        SetFont(l_sNetclass, l_sKind, &l_cFont);
      } else {
        // On a repeated read, a missing key therefore keeps the font in use instead of resetting
        // it.
        SetFont(l_sNetclass, l_sKind, nullptr);
      }
    }
  return true;
}

// Pairs without a usable font are skipped, which leaves their keys in the file as they were. The
// text written is the toolkit's native description, the form UpdateFromConfig builds a font from.
bool KR_GPR_Fonts::WriteToConfig(wxFileConfig& p_cConfig) {
  for (const wxString& l_sNetclass : m_sNetclasses)
    for (const wxString& l_sKind : m_sFontKinds)
      if (wxFont* l_pcFont = Stored(l_sNetclass, l_sKind))
        p_cConfig.Write(l_sNetclass + wxT("//Font_") + l_sKind, l_pcFont->GetNativeFontInfoDesc());
  return true;
}
