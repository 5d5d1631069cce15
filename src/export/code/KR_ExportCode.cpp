/*
 * Turns the records of a net into identifiers, declarations and comma-separated lists for the
 * generated source text. PrintNames has to run first: it fills the maps of printed names from
 * which Expression, WriteConstants and the callers of NameList read. Expression rewrites a text
 * name by name through those maps, and both constant values and typed markings pass through it.
 * The lists follow the order of the record ids, so entries at the same position in two lists
 * belong to the same record.
 */
#include "export/code/KR_ExportCode.h"

#include <set>

namespace {

// The words of C, C++ and CUDA and the names the generated code gives its own tables and types.
const wxChar* const kReserved[] = {
    wxT("alignas"), wxT("alignof"), wxT("and"), wxT("and_eq"), wxT("asm"), wxT("auto"), wxT("bitand"),
    wxT("bitor"), wxT("bool"), wxT("break"), wxT("case"), wxT("catch"), wxT("char"), wxT("char16_t"),
    wxT("char32_t"), wxT("char8_t"), wxT("class"), wxT("compl"), wxT("concept"), wxT("const"),
    wxT("consteval"), wxT("constexpr"), wxT("constinit"), wxT("const_cast"), wxT("continue"),
    wxT("co_await"), wxT("co_return"), wxT("co_yield"), wxT("decltype"), wxT("default"), wxT("delete"),
    wxT("do"), wxT("double"), wxT("dynamic_cast"), wxT("else"), wxT("enum"), wxT("explicit"),
    wxT("export"), wxT("extern"), wxT("false"), wxT("float"), wxT("for"), wxT("friend"), wxT("goto"),
    wxT("if"), wxT("inline"), wxT("int"), wxT("long"), wxT("mutable"), wxT("namespace"), wxT("new"),
    wxT("noexcept"), wxT("not"), wxT("not_eq"), wxT("nullptr"), wxT("operator"), wxT("or"),
    wxT("or_eq"), wxT("private"), wxT("protected"), wxT("public"), wxT("register"),
    wxT("reinterpret_cast"), wxT("requires"), wxT("restrict"), wxT("return"), wxT("short"),
    wxT("signed"), wxT("sizeof"), wxT("static"), wxT("static_assert"), wxT("static_cast"),
    wxT("struct"), wxT("switch"), wxT("template"), wxT("this"), wxT("thread_local"), wxT("throw"),
    wxT("true"), wxT("try"), wxT("typedef"), wxT("typeid"), wxT("typename"), wxT("union"),
    wxT("unsigned"), wxT("using"), wxT("virtual"), wxT("void"), wxT("volatile"), wxT("wchar_t"),
    wxT("while"), wxT("xor"), wxT("xor_eq"), wxT("main"), wxT("std"), wxT("m"),
    // the generated code's own
    wxT("infti"), wxT("placeCount"), wxT("transCount"), wxT("Token"), wxT("Marking"), wxT("places_t"),
    wxT("trans_t"), wxT("placeNames"), wxT("initMarking"), wxT("transNames"), wxT("transRates"),
    wxT("transToUpdate"), wxT("delta"), wxT("delta_t"), wxT("VectorDelta"), wxT("pre"), wxT("pre_t"),
    wxT("VectorPre"), wxT("place"), wxT("reset"), wxT("val"), wxT("lower"), wxT("upper"),
    wxT("num_places"), wxT("num_trans"), wxT("places"), wxT("trans"),
    // the wrappers of the rate texts, which a program defines
    wxT("MassAction"), wxT("ImmediateFiring"), wxT("TimedFiring"), wxT("FixedTimedFiring_Periodic"),
    wxT("FixedTimedFiring_Single"),
};

}  // namespace

// The dot and the underscore do not cut, so 0.5 and k_1 stay whole pieces.
bool KR_ExportCode::IsDelimiter(wxUniChar p_cChar) {
  static const wxString s_sDelimiters = wxT("()+*/^=<>!%&|,-");
  return s_sDelimiters.Find(p_cChar) != wxNOT_FOUND;
}

// One set of taken names runs through all three calls, which keeps a place from getting the name
// of a constant or a transition that of a place. The order of the calls is part of the result, as
// later kinds have to avoid what earlier ones took.
void KR_ExportCode::PrintNames() {
  std::set<wxString> l_sTaken(std::begin(kReserved), std::end(kReserved));
  SettleValueNames(l_sTaken, &m_mConstantPrinted, &m_mParameterPrinted, &m_mValueNames);
  m_mPlacePrinted = SettledNames(m_mPlaceIds, wxT("place"), l_sTaken);
  m_mTransitionPrinted = SettledNames(m_mTransitionIds, wxT("tr"), l_sTaken);
}

wxString KR_ExportCode::Expression(const wxString& p_sText, const std::map<wxString, wxString>& p_rPlaces) const {
  wxString l_sText;
  // Blanks go before the text is cut, so that the piece in "k * P1" is looked up as P1 and not
  // with a blank in front.
  for (wxUniChar l_cChar : p_sText)
    if (l_cChar != ' ' && l_cChar != '\t' && l_cChar != '\r' && l_cChar != '\n') l_sText += l_cChar;
  wxString l_sExpression, l_sPiece;
  // Ends the current piece and translates it. A place wins over a constant or parameter of the
  // same name. An empty piece, as between the two characters of ")*", is not looked up and adds
  // nothing.
  auto l_fnPiece = [&]() {
    auto l_itPlace = l_sPiece.IsEmpty() ? p_rPlaces.end() : p_rPlaces.find(l_sPiece);
    auto l_itValue = l_sPiece.IsEmpty() ? m_mValueNames.end() : m_mValueNames.find(l_sPiece);
    if (l_itPlace != p_rPlaces.end())
      l_sExpression += wxT("m[") + l_itPlace->second + wxT("]");
    else if (l_itValue != m_mValueNames.end())
      l_sExpression += l_itValue->second;
    else
      l_sExpression += l_sPiece;
    l_sPiece.clear();
  };
  // With k a constant printed as k and P1 a place printed as P1, "2*k+P1" is cut into 2, k and P1
  // and becomes "2*k+m[P1]". A number such as 1e-3 is cut at the minus too, but its pieces 1e and
  // 3 are put together again unchanged unless one of them is a known name.
  for (wxUniChar l_cChar : l_sText) {
    if (IsDelimiter(l_cChar)) {
      l_fnPiece();
      l_sExpression += l_cChar;
    } else {
      l_sPiece += l_cChar;
    }
  }
  // The last piece has no delimiter behind it; without this call "k*P1" would lose P1.
  l_fnPiece();
  return l_sExpression;
}

void KR_ExportCode::WriteConstants(bool p_bByName) {
  auto l_fnConstant = [this](const KR_Constant* p_pcConstant) {
    // The type is a word of the language; anything else would carry text into the declaration.
    wxString l_sType = p_pcConstant->m_sType;
    if (l_sType.IsEmpty() || KR_NormalizeString(l_sType, true) != l_sType) {
      KR_LOGWARNING_(wxT("constant type ") + l_sType + wxT(" is printed as double"));
      l_sType = wxT("double");
    }
    // The place map is empty here, so a value can refer to other constants and parameters but
    // never to the marking.
    m_file.Write(wxT("const ") + l_sType + wxT(" ") + m_mConstantPrinted[p_pcConstant->m_nId] + wxT(" = ") +
                 Expression(p_pcConstant->m_sValue, {}) + wxT(";\n"));
  };
  auto l_fnParameter = [this](const KR_Parameter* p_pcParameter) {
    // %g keeps six significant digits: 0.12345678 is printed as 0.123457.
    m_file.Write(wxString::Format(wxT("const double %s = %g;\n"), m_mParameterPrinted[p_pcParameter->m_nId],
                                  p_pcParameter->m_dValue));
  };
  if (p_bByName) {
    for (const auto& l_rEntry : m_mConstantNames) l_fnConstant(l_rEntry.second);
  } else {
    for (const auto& l_rEntry : m_mConstantIds) l_fnConstant(l_rEntry.second);
  }
  m_file.Write(wxT("\n"));
  if (p_bByName) {
    for (const auto& l_rEntry : m_mParameterNames) l_fnParameter(l_rEntry.second);
  } else {
    for (const auto& l_rEntry : m_mParameterIds) l_fnParameter(l_rEntry.second);
  }
  m_file.Write(wxT("\n"));
}

// The names are identifiers by then, so the quoted form needs no escaping.
wxString KR_ExportCode::NameList(const std::map<long, wxString>& p_rNames, bool p_bQuoted) const {
  wxString l_sList;
  for (const auto& l_rEntry : p_rNames) {
    if (!l_sList.IsEmpty()) l_sList += wxT(", ");
    l_sList += p_bQuoted ? wxT("\"") + l_rEntry.second + wxT("\"") : l_rEntry.second;
  }
  return l_sList;
}

// Walks the places in the same id order as NameList, which pairs each marking with its name by
// position. A marking typed as the constant N is printed as N's printed name, an untyped one as
// its number.
wxString KR_ExportCode::MarkingList(bool p_bTyped) const {
  wxString l_sList;
  for (const auto& l_rEntry : m_mPlaceIds) {
    if (!l_sList.IsEmpty()) l_sList += wxT(", ");
    const KR_Place* l_pcPlace = l_rEntry.second;
    l_sList += p_bTyped && !l_pcPlace->m_sMarking.IsEmpty()
                   ? Expression(l_pcPlace->m_sMarking, {})
                   : wxString::Format(wxT("%u"), unsigned(l_pcPlace->m_nMarking));
  }
  return l_sList;
}
