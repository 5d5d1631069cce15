// The colour-set steps of the declaration loader: one colour set per row of the simple and the
// compound colour-set tables, registered in table order together with the variables declared
// over it.
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

namespace {

// Turns each row of the two colour-set tables into a registered colour set in three steps:
// StartColorSet makes an empty set and checks its name, a Build method gives it a kind and
// colours, and RegisterColorSet hands it over. The set under construction is shared through
// m_pcBuilding, which owns it, and m_pcColorSet, through which the Build methods write. The simple
// table has to be done before the compound one, because products, unions and subsets refer to sets
// that are already registered. A row that fails ends its table, and the sets of earlier rows stay.
const wxString CAPTION_COLORSET = wxT("Colorset definition checking");
const wxString CAPTION_SEPARATOR = wxT("Color set definition checking");
const wxString CAPTION_SYNTAX = wxT("Syntax checking of Colorset Definition");
const wxString EMPTY_COLORS = wxT("The colors should not be empty.");

}  // namespace

bool KR_CPN_GenerateSubSetColorSet(const wxString& p_sName, const wxString& p_sPredicate,
                                   const wxString& p_sParent, KR_CPN_ColorSetClass& p_rRegistry,
                                   std::vector<wxString>& p_vColors) {
  // The checker lives for this one call and works on the registry handed in. Its Initialize is not
  // called here, so the parent set must be registered before the subset's row is reached.
  KR_CPN_SyntaxChecking l_cChecker;
  return l_cChecker.GenerateSubSetColorSet(p_sName, p_sPredicate, p_sParent, p_rRegistry, p_vColors);
}

bool KR_CPN_ValueAssign::RegisterColorSet() {
  // The plain pointer is taken before the move empties m_pcBuilding. It stays valid, because only
  // the owner changes and the object stays where it is. The variables come last, since they are
  // declared over the finished set; if one of them fails, the set is already in the list.
  KR_CPN_ColorSet* l_pcSet = m_pcBuilding.get();
  m_vOwnedSets.push_back(std::move(m_pcBuilding));
  m_vColorSet.push_back(l_pcSet);
  return Incremental_Init_Variable(l_pcSet);
}

bool KR_CPN_ValueAssign::StartColorSet(const wxString& p_sNameCell, const wxString& p_sSuffix) {
  // The assignment frees whatever a failed row left in m_pcBuilding. Such a half-built set is not
  // in m_vColorSet, since a set is registered only after its build has succeeded.
  m_pcBuilding = std::make_unique<KR_CPN_ColorSet>();
  m_pcColorSet = m_pcBuilding.get();
  m_pcColorSet->m_pcColorSetClass = m_pcColorSetClass;
  wxString l_sMessage;
  if (!CheckName(p_sNameCell, l_sMessage)) {
    KR_CPN_ERROR(l_sMessage + p_sSuffix, CAPTION_COLORSET);
    return false;
  }
  m_pcColorSet->m_sName = KR_CPN_Text::Stripped(p_sNameCell);
  return true;
}

bool KR_CPN_ValueAssign::InitializeBasicColorset() {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("ColorsetList"))) {
    if (!StartColorSet(l_rRow.m_sName, wxT("in the colorset definition"))) return false;
    if (!BuildSimpleColors(l_rRow.m_sType, l_rRow.m_sColors) || !RegisterColorSet()) return false;
  }
  return true;
}

bool KR_CPN_ValueAssign::BuildSimpleColors(const wxString& p_sType, const wxString& p_sColors) {
  KR_CPN_ColorSet& l_rSet = *m_pcColorSet;
  const wxString& l_rsName = l_rSet.m_sName;
  const bool l_bEmpty = KR_CPN_Text::Stripped(p_sColors).IsEmpty();
  if (p_sType == wxT("dot")) {
    if (l_rsName != wxT("Dot")) {
      KR_CPN_ERROR(wxT("The colorset name for type dot should be Dot in the colorset definition."),
                   CAPTION_COLORSET);
      return false;
    }
    l_rSet.m_DataType = CPN_DOT;
    if (KR_CPN_Text::Stripped(p_sColors) != wxT("dot")) {
      KR_CPN_ERROR(wxT("The color name for type dot should be dot in the colorset definition."),
                   CAPTION_COLORSET);
      return false;
    }
    l_rSet.m_vColors = {wxT("dot")};
    return true;
  }
  if (p_sType == wxT("bool")) {
    l_rSet.m_DataType = CPN_BOOLEAN;
    return m_cColorProcessing.ProcessingBool(p_sColors, l_rSet.m_vColors.Edit());
  }
  if (p_sType == wxT("----Basic types----") || p_sType == wxT("----User-defined colorsets----")) {
    KR_CPN_ERROR(wxT("Please select data type"), CAPTION_SEPARATOR);
    return false;
  }
  const bool l_bInt = p_sType == wxT("int");
  const bool l_bString = p_sType == wxT("string");
  const bool l_bEnum = p_sType == wxT("enum");
  const bool l_bIndex = p_sType == wxT("index");
  // Any other type names the parent of a subset, and the colour text is its predicate.
  if (!l_bInt && !l_bString && !l_bEnum && !l_bIndex)
    return BuildSubset(l_rsName, p_sColors, p_sType, false);
  // Only int, string, enum and index rows get this far: dot and bool have judged their own text
  // above, and an empty predicate is left to the subset source.
  if (l_bEmpty) {
    KR_CPN_LOGERROR(EMPTY_COLORS);
    return false;
  }
  if (l_bInt) {
    l_rSet.m_DataType = CPN_INTEGER;
    // From the first int set on, names in definitions are the registry's constants.
    m_cColorProcessing.SetColorSetClass(m_pcColorSetClass);
    KR_CPN_ColorProcessing::IntRanges l_vRanges;
    bool l_bSuccessive = false;
    if (!m_cColorProcessing.ProcessingIntRanges(l_rsName, p_sColors, l_vRanges, l_bSuccessive))
      return false;
    l_rSet.m_bSuccessive = l_bSuccessive;
    // One unbroken range is held by its bounds.
    if (l_vRanges.size() == 1) {
      // Both bounds belong to the range: 3 to 7 gives 7 - 3 + 1 = 5 colours starting at 3.
      // Widening to size_t before the subtraction keeps the count of the full 32-bit range from
      // wrapping to 0 where size_t has 64 bits.
      l_rSet.m_vColors.AssignRun(l_vRanges.front().first,
                                 size_t(l_vRanges.front().second) - l_vRanges.front().first + 1);
      return true;
    }
    std::vector<wxString>& l_rvColors = l_rSet.m_vColors.Edit();
    // The ranges 1 to 3 and 7 to 8 are written out as 1, 2, 3, 7, 8. The counter has 64 bits so
    // that a range ending at 4294967295 can step past its bound and stop; a 32-bit counter would
    // wrap to 0 and run on.
    for (const auto& l_rRange : l_vRanges)
      for (uint64_t l_nValue = l_rRange.first; l_nValue <= l_rRange.second; ++l_nValue)
        KR_CPN_ColorList::AppendDecimal(l_rvColors, static_cast<uint32_t>(l_nValue));
    return true;
  }
  if (l_bIndex) {
    l_rSet.m_DataType = CPN_INDEX;
    std::vector<uint32_t> l_vValues;
    wxString l_sIndexName;
    if (!m_cColorProcessing.ProcessingIndex(l_rsName, p_sColors, l_sIndexName, l_vValues))
      return false;
    l_rSet.m_sIndexName = l_sIndexName;
    // Index name P with the values 1 and 2 gives the colours P[1] and P[2].
    for (uint32_t l_nValue : l_vValues)
      l_rSet.m_vColors.push_back(l_sIndexName + wxString::Format(wxT("[%u]"), l_nValue));
    return true;
  }
  l_rSet.m_DataType = l_bString ? CPN_STRING : CPN_ENUM;
  std::vector<wxString> l_vTexts;
  if (!m_cColorProcessing.ProcessingString(l_rsName, p_sColors, l_vTexts)) return false;
  for (const wxString& l_rsText : l_vTexts) {
    if (l_bString) {
      // A string colour keeps its quotes as part of its text, so red is stored as "red", while an
      // enum colour is stored bare.
      l_rSet.m_vColors.push_back(wxT("\"") + l_rsText + wxT("\""));
      continue;
    }
    // An empty text has no first character to read, so 0 stands in for it and fails the identifier
    // test below.
    const wxUniChar l_cFirst = l_rsText.IsEmpty() ? wxUniChar(0) : wxUniChar(l_rsText[0]);
    if (!KR_CPN_Text::IsLetter(l_cFirst) && l_cFirst != wxT('_')) {
      KR_CPN_ERROR(wxT("The color with the enum type should be an identifier."), CAPTION_COLORSET);
      return false;
    }
    l_rSet.m_vColors.push_back(l_rsText);
  }
  return true;
}

bool KR_CPN_ValueAssign::BuildSubset(const wxString& p_sName, const wxString& p_sPredicate,
                                     const wxString& p_sParent, bool p_bCompound) {
  std::vector<wxString> l_vColors;
  // An empty std::function would throw when called, so a missing source fails the row instead.
  if (!m_fSubsetColors || !m_fSubsetColors(p_sName, p_sPredicate, p_sParent, *m_pcColorSetClass, l_vColors))
    return false;
  KR_CPN_ColorSet* l_pcParent = m_pcColorSetClass->LookupColorSet(p_sParent);
  if (!l_pcParent) return false;
  KR_CPN_ColorSet& l_rSet = *m_pcColorSet;
  l_rSet.m_DataType = l_pcParent->m_DataType;
  l_rSet.m_vColors = l_vColors;
  l_rSet.m_sParentColorSet = l_pcParent->m_sName;
  // The parent lists the subset by name, before the subset itself is registered.
  l_pcParent->m_vSubsetNames.push_back(p_sName);
  if (p_bCompound) {
    // The components are copied links, not copied sets: parent and subset point at the same
    // component sets, which m_vOwnedSets keeps alive for the whole load.
    l_rSet.m_vComponentNames = l_pcParent->m_vComponentNames;
    l_rSet.m_mComponents = l_pcParent->m_mComponents;
  }
  return true;
}

bool KR_CPN_ValueAssign::BuildCompound(const wxString& p_sType,
                                       const std::vector<wxString>& p_vComponents) {
  KR_CPN_ColorSet& l_rSet = *m_pcColorSet;
  for (const wxString& l_rsComponent : p_vComponents) {
    KR_CPN_ColorSet* l_pcFound = nullptr;
    // The search covers the sets built so far, so a component must stand in an earlier row or in
    // the simple table; a set cannot contain itself.
    for (KR_CPN_ColorSet* l_pcCandidate : m_vColorSet) {
      if (l_pcCandidate->m_sName == l_rsComponent) {
        l_pcFound = l_pcCandidate;
        break;
      }
    }
    if (!l_pcFound) {
      KR_CPN_ERROR(l_rsComponent + wxT(" is not found in defined colorset."), CAPTION_SYNTAX);
      return false;
    }
    // A component used twice, as in a product of A and A, gets one entry in the map but two in the
    // name list, which keeps the positions.
    l_rSet.m_mComponents[l_rsComponent] = l_pcFound;
    l_rSet.m_vComponentNames.push_back(l_rsComponent);
  }
  if (p_sType == wxT("product")) {
    l_rSet.m_DataType = CPN_PRODUCT;
    return l_rSet.GenerateProduct();
  }
  // A union whose colours cannot be generated (too many) fails its row too.
  l_rSet.m_DataType = CPN_UNION;
  return l_rSet.GenerateUnionValues();
}

bool KR_CPN_ValueAssign::InitializeStructuredColorset() {
  for (const KR_CPN_Collist_Declarations& l_rRow : Rows(wxT("StructuredColorsetList"))) {
    if (!StartColorSet(l_rRow.m_sName, wxT(" in the colorset definition"))) return false;
    const wxString l_sName = m_pcColorSet->m_sName;
    const wxString& l_rsType = l_rRow.m_sType;
    // A component list that does not split fails its row (the splitter has reported why).
    std::vector<wxString> l_vComponents;
    // The split runs before the type is looked at. A subset row passes its cell on whole and does
    // not use the pieces.
    if (!m_cColorProcessing.ProcessingComponent(l_sName, l_rRow.m_sComponents, l_vComponents))
      return false;
    bool l_bBuilt = false;
    if (l_rsType == wxT("product") || l_rsType == wxT("union")) {
      l_bBuilt = BuildCompound(l_rsType, l_vComponents);
    } else if (l_rsType == wxT("----Structured types----") ||
               l_rsType == wxT("----User-defined colorsets----")) {
      KR_CPN_ERROR(wxT("Please select data type"), CAPTION_SEPARATOR);
    } else {
      l_bBuilt = BuildSubset(l_sName, l_rRow.m_sComponents, l_rsType, true);
    }
    if (!l_bBuilt || !RegisterColorSet()) return false;
  }
  return true;
}
