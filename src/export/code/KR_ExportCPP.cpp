/*
 * Writes a net as C++ source: enumerations of its places and transitions, the initial marking, and
 * for each transition a rate function, its token changes, its preconditions and the transitions to
 * update after it. DoWrite sets the order. WritePlaces has to run before WriteTransitions, because
 * it fills the maps from place id and place name to position that the transitions are resolved
 * with; DoWrite empties both maps at the end. The printed tables are tied together by position
 * alone, so each transition adds one entry to each of them.
 */
#include "export/code/KR_ExportCPP.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"

namespace {

// A place's working values while one transition is written.
struct PlaceEffect {
  // Zero means that no arc set the value. For m_nUpper this makes 0 "no upper bound", printed as
  // infti.
  unsigned long m_nIn = 0;
  unsigned long m_nRead = 0;
  unsigned long m_nUpper = 0;
  unsigned long m_nOut = 0;
  bool m_bReset = false;
  bool m_bModifier = false;
};

wxString Joined(const std::vector<wxString>& p_rItems, const wxString& p_sSeparator) {
  wxString l_sText;
  for (size_t i = 0; i < p_rItems.size(); ++i) {
    if (i) l_sText += p_sSeparator;
    l_sText += p_rItems[i];
  }
  return l_sText;
}

// Whether the text is one word of the rate texts: not empty and free of blanks and delimiters.
bool IsOneWord(const wxString& p_sText) {
  if (p_sText.IsEmpty()) return false;
  for (wxUniChar l_cChar : p_sText)
    if (wxIsspace(l_cChar) || KR_ExportCode::IsDelimiter(l_cChar)) return false;
  return true;
}

}  // namespace

KR_ExportCPP::KR_ExportCPP()
    : KR_ExportCode({KR_DS_SPN_CLASS}) {}

bool KR_ExportCPP::DoWrite() {
  PrintNames();
  m_file.Write(wxT("#include <iosfwd>\n#include <functional>\n#include <string>\n#include <array>\n#include <vector>\n\n"));
  m_file.Write(wxString::Format(wxT("#define infti %u\n"), 4294967295u));
  // The casts make the argument fit %lu where size_t is another type than unsigned long.
  m_file.Write(wxString::Format(wxT("#define placeCount %lu\n"), static_cast<unsigned long>(m_mPlaceIds.size())));
  m_file.Write(wxString::Format(wxT("#define transCount %lu\n\n"), static_cast<unsigned long>(m_mTransitionIds.size())));
  m_file.Write(wxT("typedef unsigned int Token;\n"));
  m_file.Write(wxT("typedef std::array<Token, placeCount> Marking;\n\n"));
  WriteConstants(false);
  WritePlaces();
  // The struct uses places_t, which WritePlaces has just printed, and the tables that
  // WriteTransitions prints need VectorDelta and VectorPre, so the order of these writes is the
  // order of declaration in the generated file.
  m_file.Write(wxT("struct delta_t {\n  places_t place;\n  bool reset;\n  int val;\n};\n"
                   "typedef std::vector<delta_t> VectorDelta;\n\n"));
  m_file.Write(wxT("struct pre_t {\n  places_t place;\n  unsigned int lower;\n  unsigned int upper;\n};\n"
                   "typedef std::vector<pre_t> VectorPre;\n\n"));
  WriteTransitions();
  m_file.Write(wxT("int main( int argc, char** argv)\n{\n}\n"));
  m_placeIndexMap.clear();
  m_mPlacePosition.clear();
  return !IsError();
}

bool KR_ExportCPP::WritePlaces() {
  // Cleared here as well as at the end of DoWrite, so the positions never mix with those of an
  // earlier run.
  m_placeIndexMap.clear();
  m_mPlacePosition.clear();
  unsigned l_nPosition = 0;
  for (const auto& l_rPlace : m_mPlaceIds) {
    const wxString& l_sPrinted = m_mPlacePrinted[l_rPlace.first];
    // Two keys lead to one position: the printed name, for rate texts, and the place's id, for
    // arcs.
    m_placeIndexMap[l_sPrinted] = l_nPosition;
    m_mPlacePosition[l_rPlace.first] = l_nPosition;
    ++l_nPosition;
  }
  // A rate text names a place by its own name; where the printed name differs (a reserved
  // word, a name printed already) the own name still leads to the place, unless it is some
  // place's printed name.
  for (const auto& l_rPlace : m_mPlaceIds) {
    const wxString& l_sName = l_rPlace.second->m_sName;
    // A name with a blank or a delimiter could not be met as one word in a rate text, so it gets
    // no key.
    if (IsOneWord(l_sName) && !m_placeIndexMap.count(l_sName))
      m_placeIndexMap[l_sName] = m_mPlacePosition[l_rPlace.first];
  }
  m_file.Write(wxT("enum places_t {") + NameList(m_mPlacePrinted, false) + wxT("};\n"));
  m_file.Write(wxT("std::array<std::string, placeCount> placeNames{") + NameList(m_mPlacePrinted, true) + wxT("};\n"));
  m_file.Write(wxT("Marking initMarking{") + MarkingList(true) + wxT("};\n\n"));
  return true;
}

bool KR_ExportCPP::WriteTransitions() {
  // The printed place a name in a rate text stands for.
  std::vector<wxString> l_vPrintedPlaces(m_mPlaceIds.size());
  for (const auto& l_rPosition : m_mPlacePosition) l_vPrintedPlaces[l_rPosition.second] = m_mPlacePrinted[l_rPosition.first];
  std::map<wxString, wxString> l_mKeys;
  for (const auto& l_rKey : m_placeIndexMap) l_mKeys[l_rKey.first] = l_vPrintedPlaces[l_rKey.second];

  std::vector<wxString> l_vRates, l_vDelta, l_vPre, l_vUpdate;
  for (const auto& l_rTransition : m_mTransitionIds) {
    const long l_nId = l_rTransition.first;
    // An empty rate keeps its entry, so the rates stay in step with the enumeration.
    wxString l_sExpression = Expression(l_rTransition.second->m_sFunction, l_mKeys);
    if (l_sExpression.IsEmpty()) l_sExpression = wxT("0");
    l_vRates.push_back(wxT(" [](const Marking& m) -> double { return ") + l_sExpression + wxT("; }"));

    // One fresh record per place, indexed by its position. All arcs are gathered here first, since
    // several arcs may join the same place and transition and their effects have to be weighed
    // together.
    std::vector<PlaceEffect> l_vEffects(m_mPlaceIds.size());
    // Finds the position of an arc's place. On false the output is untouched and the caller skips
    // the arc, so an arc to some other node costs a warning and not the export.
    auto l_fnPosition = [this, l_nId](long p_nPlace, unsigned* p_pnPosition) {
      auto l_itPosition = m_mPlacePosition.find(p_nPlace);
      if (l_itPosition == m_mPlacePosition.end()) {
        KR_LOGWARNING_(KR_AT(wxString::Format(wxT("an arc of transition %ld to node %ld, which is no place, is left out"),
                                              l_nId, p_nPlace)));
        return false;
      }
      *p_pnPosition = l_itPosition->second;
      return true;
    };
    auto l_itIn = m_mTransitionInArcs.find(l_nId);
    if (l_itIn != m_mTransitionInArcs.end()) {
      for (const KR_DiscrArc* l_pcArc : *l_itIn->second) {
        unsigned l_nPlace = 0;
        if (!l_fnPosition(l_pcArc->m_nId, &l_nPlace)) continue;
        PlaceEffect& l_rEffect = l_vEffects[l_nPlace];
        // An arc without an edge gets an empty class name, which matches no branch and so has no
        // effect.
        const wxString l_sClass = l_pcArc->m_pcEdge ? l_pcArc->m_pcEdge->GetClassName() : wxString();
        const unsigned long l_nMultiplicity = l_pcArc->m_nMultiplicity;
        if (l_sClass == KR_DS_EDGE) {
          // Plain arcs from the same place add up: multiplicities 2 and 3 take 5 tokens.
          l_rEffect.m_nIn += l_nMultiplicity;
        } else if (l_sClass == KR_DS_READ_EDGE) {
          l_rEffect.m_nRead = l_nMultiplicity;
        } else if (l_sClass == KR_DS_INHIBITOR_EDGE) {
          l_rEffect.m_nUpper = l_nMultiplicity;
        } else if (l_sClass == KR_DS_RESET_EDGE) {
          l_rEffect.m_bReset = true;
        } else if (l_sClass == KR_DS_EQUAL_EDGE) {
          // The upper bound is exclusive: multiplicity 3 gives lower 3 and upper 4, which only
          // exactly 3 tokens meet.
          l_rEffect.m_nRead = l_nMultiplicity;
          l_rEffect.m_nUpper = l_nMultiplicity + 1;
        } else if (l_sClass == KR_DS_MODIFIER_EDGE) {
          l_rEffect.m_bModifier = true;
        }
      }
    }
    auto l_itOut = m_mTransitionOutArcs.find(l_nId);
    if (l_itOut != m_mTransitionOutArcs.end()) {
      for (const KR_DiscrArc* l_pcArc : *l_itOut->second) {
        unsigned l_nPlace = 0;
        if (l_fnPosition(l_pcArc->m_nId, &l_nPlace)) l_vEffects[l_nPlace].m_nOut = l_pcArc->m_nMultiplicity;
      }
    }

    std::vector<wxString> l_vDeltaEntries, l_vPreEntries;
    std::set<wxString> l_setUpdate;
    unsigned l_nPosition = 0;
    for (const auto& l_rPlace : m_mPlaceIds) {
      // The position counts along m_mPlaceIds just as in WritePlaces; another order here would
      // pair a place with the effects of its neighbour.
      const PlaceEffect& l_rEffect = l_vEffects[l_nPosition++];
      const wxString& l_sPlace = m_mPlacePrinted[l_rPlace.first];
      // A place that gets back as many tokens as it gives has no entry, unless it is reset. It
      // then causes no updates either.
      if (l_rEffect.m_bReset || l_rEffect.m_nOut != l_rEffect.m_nIn) {
        // The difference is taken unsigned and wraps when more tokens are taken than given; the
        // conversion to 32 bits makes it negative again. In 3 and out 1 gives -2.
        l_vDeltaEntries.push_back(wxString::Format(wxT("{%s, %s, %d}"), l_sPlace,
                                                   l_rEffect.m_bReset ? wxT("true") : wxT("false"),
                                                   int(int32_t(l_rEffect.m_nOut - l_rEffect.m_nIn))));
        // Each transition with an arc from a changed place has to be updated. The set drops the
        // repeats that arise when one transition reads several changed places.
        auto l_itReaders = m_mPlaceOutArcs.find(l_rPlace.first);
        if (l_itReaders != m_mPlaceOutArcs.end())
          for (const KR_DiscrArc* l_pcArc : *l_itReaders->second) {
            auto l_itName = m_mTransitionPrinted.find(l_pcArc->m_nId);
            if (l_itName != m_mTransitionPrinted.end()) l_setUpdate.insert(l_itName->second);
          }
      }
      // A modifier or reset arc alone changes no bound, yet the place is listed, as {P, 0, infti}.
      if (l_rEffect.m_bModifier || l_rEffect.m_bReset || l_rEffect.m_nIn || l_rEffect.m_nRead || l_rEffect.m_nUpper) {
        // Taking 2 tokens while a read arc asks for 3 needs 3 in all, not 5, hence the larger of
        // the two.
        const unsigned long l_nLower = std::max(l_rEffect.m_nIn, l_rEffect.m_nRead);
        const wxString l_sUpper = l_rEffect.m_nUpper ? wxString::Format(wxT("%lu"), l_rEffect.m_nUpper) : wxString(wxT("infti"));
        l_vPreEntries.push_back(wxString::Format(wxT("{%s, %lu, %s}"), l_sPlace, l_nLower, l_sUpper));
      }
    }
    // Added even when there are no entries, so that the index of a transition stays the same in
    // all tables.
    l_vDelta.push_back(wxT("  {\n    ") + Joined(l_vDeltaEntries, wxT(",")) + wxT("\n  }"));
    l_vPre.push_back(wxT("  {\n    ") + Joined(l_vPreEntries, wxT(",")) + wxT("\n  }"));
    l_vUpdate.push_back(wxT("    {") + Joined(std::vector<wxString>(l_setUpdate.begin(), l_setUpdate.end()), wxT(", ")) +
                        wxT("}"));
  }

  // The enumeration comes before the tables, as transToUpdate names its values.
  m_file.Write(wxT("enum trans_t {") + NameList(m_mTransitionPrinted, false) + wxT("};\n\n"));
  m_file.Write(wxT("std::array<std::string, transCount> transNames{") + NameList(m_mTransitionPrinted, true) +
               wxT("};\n\n"));
  m_file.Write(wxT("std::array<std::function<double(const Marking&)>, transCount> transRates{\n") +
               Joined(l_vRates, wxT(",\n")) + wxT("\n};\n\n"));
  // The outer braces are those of std::array and the inner ones those of the array it wraps; the
  // elements are brace lists themselves, so neither pair can be left out.
  m_file.Write(wxT("std::array<VectorDelta, transCount> delta{{\n") + Joined(l_vDelta, wxT(",\n")) + wxT("\n}};\n\n"));
  m_file.Write(wxT("std::array<VectorPre, transCount> pre{{\n") + Joined(l_vPre, wxT(",\n")) + wxT("\n}};\n\n"));
  m_file.Write(wxT("std::array<std::vector<trans_t>, transCount> transToUpdate{{\n") + Joined(l_vUpdate, wxT(",\n")) +
               wxT("\n}};\n\n"));
  return true;
}
