// One declared colour set of a coloured net: its name, kind, colours (texts in declaration or
// generation order; an int set of successive numbers held as a run) and, for products and
// unions, its component sets. Colours are equal exactly when their texts are. The declaration loader owns the sets; component pointers are
// not owned.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorList.h"

class KR_CPN_ColorSetClass;

#ifndef KR_CPN_MAX_COLORS
#define KR_CPN_MAX_COLORS 1000000
#endif

// The kind of a colour set and of a coloured value.
enum KR_CPN_DATATYPE {
  CPN_DOT = 0,
  CPN_INTEGER = 1,
  CPN_STRING = 2,
  CPN_BOOLEAN = 3,
  CPN_ENUM = 4,
  CPN_INDEX = 5,
  CPN_PRODUCT = 6,
  CPN_UNION = 7,
  CPN_NULL = 8
};

class KR_CPN_ColorSet {
 public:
  // The most colours one set may hold: a longer range, a larger product or union is refused
  // with a message before anything is generated. The fuzz build lowers it to keep its runs
  // short.
  static constexpr size_t MAX_COLORS = KR_CPN_MAX_COLORS;

  KR_CPN_ColorSet() = default;

  bool IsColor(const wxString& p_sColor) const;
  // The next / previous colour, cyclic; for a colour not in the set the message box
  // "<colour>is not found in the colorset." (caption "Expression checking") and "".
  wxString Successor(const wxString& p_sColor);
  wxString Predecessor(const wxString& p_sColor);

  // Appends the tuples of the components, the last component varying fastest. False with a
  // message for fewer than two components or more than MAX_COLORS tuples.
  bool GenerateProduct();
  // Appends the colours of the leaf members in member-name order, duplicates kept. False with
  // a message (nothing appended) for more than MAX_COLORS colours.
  bool GenerateUnionValues();
  // Appends the members of a union tree, depth first in key order; nested unions themselves
  // only when p_bWithUnions. True.
  bool TraverseUnionComponents(const std::map<wxString, KR_CPN_ColorSet*>& p_mComponents,
                               std::vector<KR_CPN_ColorSet*>& p_vOut, bool p_bWithUnions);
  bool IsUnionComponent(const wxString& p_sName);
  // The common kind of the members, CPN_NULL when they differ (a nested union always
  // differs) and for a union without members.
  KR_CPN_DATATYPE GetUnionDataType();
  // The kind of the first leaf member (in name order) holding the colour; CPN_UNION for none.
  KR_CPN_DATATYPE GetUnionDataType(const wxString& p_sColor);
  // The n-th (from 1) top-level element of a tuple text; "" beyond the last and below 1.
  static wxString GetProductElement(const wxString& p_sTuple, int p_nPosition);
  // Splits a text at the commas outside parentheses; one (possibly empty) part at least.
  static std::vector<wxString> SplitTopLevel(const wxString& p_sText);
  // Appends every set of a component tree, depth first in key order. True.
  bool TraverseComponents(const std::map<wxString, KR_CPN_ColorSet*>& p_mComponents,
                          std::vector<KR_CPN_ColorSet*>& p_vOut);
  bool IsVariableofColorSet(const wxString& p_sName);
  // The set a subset is declared over, followed to its end (the set itself for any other).
  const KR_CPN_ColorSet* Root() const;
  // Whether both are enumerations over one declared enumeration (a subset over the other, or
  // both over a third); false for a null set.
  static bool SameEnumeration(const KR_CPN_ColorSet* p_pcFirst, const KR_CPN_ColorSet* p_pcSecond);

  bool CheckVariableInSubset(const wxString& p_sName) const;
  // Whether a tuple type text such as "(E,1)" fits this product; surplus elements fail.
  bool CheckProductSyntax(const wxString& p_sType, const wxString& p_sPosition);
  bool Check(const wxString& p_sType, KR_CPN_ColorSet* p_pcSet, const wxString& p_sPosition);
  // Whether a tuple element typed by the set of that name fits the component.
  bool ComponentOfKind(const wxString& p_sElementSet, const KR_CPN_ColorSet* p_pcComponent) const;
  // Candidate colours under a binding of colour-set names to colours; a bound set gives its
  // colour, an unbound one all its colours.
  std::vector<wxString> GenerateColorsForMarkingPredicat(std::map<wxString, wxString> p_mBinding);
  // The candidates that are colours of this set, in generation order.
  std::vector<wxString> GetColorsForMarkingPredicat(std::map<wxString, wxString> p_mBinding);

  wxString m_sName;
  KR_CPN_DATATYPE m_DataType = CPN_NULL;
  KR_CPN_ColorList m_vColors;
  bool m_bSuccessive = false;
  std::vector<wxString> m_vAliasNames;
  wxString m_sParentColorSet;
  std::vector<wxString> m_vSubsetNames;
  wxString m_sIndexName;
  std::map<wxString, KR_CPN_ColorSet*> m_mComponents;
  std::vector<wxString> m_vComponentNames;
  KR_CPN_ColorSetClass* m_pcColorSetClass = nullptr;

 private:
  std::vector<wxString> UnionContribution(KR_CPN_ColorSet* p_pcUnion,
                                          const std::map<wxString, wxString>& p_mBinding);
};
