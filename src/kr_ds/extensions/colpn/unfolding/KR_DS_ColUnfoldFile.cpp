// Writing the unfolding file, and reading one into a holder.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

namespace {

// Works on the UTF-8 bytes rather than on characters: the three escaped signs are ASCII and never
// occur inside a multi-byte sequence. For example a{1}\b comes out as a\{1\}\\b, which
// Reader::Value turns back into the same text.
void Escape(const wxString& p_sValue, std::string& p_rsOut) {
  const wxScopedCharBuffer l_cUtf8 = p_sValue.utf8_str();
  const char* l_pch = l_cUtf8.data();
  for (size_t l_n = 0; l_n < l_cUtf8.length(); ++l_n) {
    if (l_pch[l_n] == '\\' || l_pch[l_n] == '{' || l_pch[l_n] == '}') p_rsOut += '\\';
    p_rsOut += l_pch[l_n];
  }
}

// "\keyword{value}" with the value escaped.
void Put(std::string& p_rsOut, const char* p_pchKeyword, const wxString& p_sValue) {
  p_rsOut += '\\';
  // The keyword goes out unescaped, so it must consist of ASCII letters; Reader::NextKeyword stops
  // at the first other character.
  p_rsOut += p_pchKeyword;
  p_rsOut += '{';
  Escape(p_sValue, p_rsOut);
  p_rsOut += '}';
}

// Asked with the units of work done (records written) since it was last asked; false stops
// the writing.
typedef std::function<bool(uint64_t)> GoOn;

// Each colour counts as one unit and is announced before it is written. A refusal leaves a
// half-finished text in p_rsOut, which Text throws away.
bool WritePlaces(const KR_CPN_UnfoldedPlaces& p_mmPlaces, std::string& p_rsOut, const GoOn& p_fGoOn) {
  for (const auto& l_rPlace : p_mmPlaces) {
    p_rsOut += "\\place \n";
    Put(p_rsOut, "name", l_rPlace.first);
    p_rsOut += " \n";
    for (const auto& l_rColor : l_rPlace.second) {
      if (!p_fGoOn(1)) return false;
      const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rColor.second;
      Put(p_rsOut, "color", l_rColor.first);
      Put(p_rsOut, "nodetype", l_rcInfo.m_sNodeType);
      Put(p_rsOut, "colorset", l_rcInfo.m_sColorSet);
      p_rsOut += l_rcInfo.m_bIsolated ? "\\isolated{1}" : "\\isolated{0}";
      // The markings follow the node type because ParsePlace picks integer or real by the type it
      // has read so far. A node type other than these two gets no "\init" at all.
      if (l_rcInfo.m_sNodeType == KR_DS_DISCRETE_PLACE)
        for (int64_t l_nValue : l_rcInfo.m_anNetMarkings) Put(p_rsOut, "init", KR_DS_ColUnfoldFile::IntText(l_nValue));
      else if (l_rcInfo.m_sNodeType == KR_DS_CONTINUOUS_PLACE)
        for (double l_dValue : l_rcInfo.m_adNetMarkings) Put(p_rsOut, "init", KR_DS_ColUnfoldFile::RealText(l_dValue));
      p_rsOut += '\n';
    }
    p_rsOut += '\n';
  }
  return true;
}

void WriteArcs(const std::vector<KR_CPN_UnfoldedArcInfo>& p_vArcs, bool p_bInput, std::string& p_rsOut) {
  for (const KR_CPN_UnfoldedArcInfo& l_rcArc : p_vArcs) {
    p_rsOut += p_bInput ? "\\inputarc \n" : "\\outputarc \n";
    Put(p_rsOut, "coloredplacename", l_rcArc.m_sColPlaceName);
    Put(p_rsOut, "placecolor", l_rcArc.m_sColor);
    // This must come before the multiplicity: ParseArc reads that number as an integer or a real
    // according to the "\arctypedc" already seen.
    Put(p_rsOut, "arctypedc", l_rcArc.m_sDiscContType);
    Put(p_rsOut, "arctypespecial", l_rcArc.m_sArcType);
    // ParseArc calls the same function when the text is left out, so a weight equal to this form
    // survives the round trip. An integer weight of 3 with the text "3" needs only
    // "\multiplicity{3}".
    const wxString l_sDerived = KR_DS_ColUnfoldFile::DerivedMultiplicityText(l_rcArc);
    Put(p_rsOut, "multiplicity", l_sDerived);
    // The text only where the number does not give it: a marking-dependent weight.
    if (l_rcArc.m_sMultiplicity != l_sDerived) Put(p_rsOut, "multiplicitytext", l_rcArc.m_sMultiplicity);
    p_rsOut += '\n';
  }
}

bool WriteTransitions(const KR_CPN_UnfoldedTransitions& p_mmTransitions, std::string& p_rsOut, const GoOn& p_fGoOn) {
  for (const auto& l_rTransition : p_mmTransitions) {
    p_rsOut += "\\transition \n";
    Put(p_rsOut, "name", l_rTransition.first);
    p_rsOut += " \n";
    for (const auto& l_rBinding : l_rTransition.second) {
      const KR_CPN_UnfoldedTransInfo& l_rcInfo = l_rBinding.second;
      // WriteArcs does not ask by itself, so a binding is counted here together with its arcs:
      // three inputs and two outputs make 6 units.
      if (!p_fGoOn(1 + l_rcInfo.m_vInputArcs.size() + l_rcInfo.m_vOutputArcs.size())) return false;
      Put(p_rsOut, "binding", l_rBinding.first);
      Put(p_rsOut, "nodetype", l_rcInfo.m_sNodeType);
      Put(p_rsOut, "animationname", l_rcInfo.m_sAnimationName);
      for (const wxString& l_sFunction : l_rcInfo.m_vsRateFunctions) Put(p_rsOut, "function", l_sFunction);
      p_rsOut += '\n';
      WriteArcs(l_rcInfo.m_vInputArcs, true, p_rsOut);
      WriteArcs(l_rcInfo.m_vOutputArcs, false, p_rsOut);
    }
    p_rsOut += '\n';
  }
  return true;
}

// Replaces whole entries: a place or transition present in both maps ends up with only the colours
// or bindings of p_rmFrom, not a union. The values are moved out, so p_rmFrom is used up
// afterwards.
template <typename MAP>
void Merge(MAP& p_rmFrom, MAP& p_rmInto) {
  for (auto& l_rEntry : p_rmFrom) p_rmInto[l_rEntry.first] = std::move(l_rEntry.second);
}

}  // namespace

wxString KR_DS_ColUnfoldFile::GetNetName(const wxString& p_sPath) {
  // Only the last extension goes, so "my-net.v2.ufd" gives "my-net.v2" here and "my_net_v2" after
  // the loop.
  wxString l_sName = wxFileName(p_sPath).GetName();
  for (wxString::iterator l_it = l_sName.begin(); l_it != l_sName.end(); ++l_it) {
    const wxUniChar l_ch = *l_it;
    const bool l_bKeep = (l_ch >= 'a' && l_ch <= 'z') || (l_ch >= 'A' && l_ch <= 'Z') || (l_ch >= '0' && l_ch <= '9');
    if (!l_bKeep) *l_it = '_';
  }
  return l_sName;
}

std::string KR_DS_ColUnfoldFile::Text(const wxString& p_sNetName, bool* p_pbAborted) const {
  std::string l_sOut;
  const KR_DS_UnfoldedNet& l_rcNet = m_pcUnfolding->GetUnfolded();
  KR_DS_ColPN_Unfolding::Pace& l_cPace = KR_DS_ColPN_Unfolding::ThreadPace();
  // The holder is asked only when Due says so; otherwise the writing simply goes on.
  const GoOn l_fGoOn = [this, &l_cPace](uint64_t p_nUnits) {
    return !l_cPace.Due(p_nUnits) || m_pcUnfolding->PlacesGoOn();
  };
  // Set in advance so that each early return below reports an abort; only the complete text clears
  // it.
  if (p_pbAborted) *p_pbAborted = true;
  Put(l_sOut, "beginnet", p_sNetName);
  l_sOut += "\n\n";
  if (!WritePlaces(l_rcNet.UnfoldedDiscPlaces(), l_sOut, l_fGoOn) ||
      !WritePlaces(l_rcNet.UnfoldedContPlaces(), l_sOut, l_fGoOn))
    return std::string();
  // No heading tells the five maps apart in the file. ParseTransition finds the right one from
  // "\nodetype", so their order carries no meaning for reading.
  for (const KR_CPN_UnfoldedTransitions* l_pmMap :
       {&l_rcNet.UnfoldedStochTransitions(), &l_rcNet.UnfoldedContTransitions(),
        &l_rcNet.UnfoldedImmTransitions(), &l_rcNet.UnfoldedDetTransitions(),
        &l_rcNet.UnfoldedSchedTransitions()})
    if (!WriteTransitions(*l_pmMap, l_sOut, l_fGoOn)) return std::string();
  l_sOut += "\n\\endnet\n";
  if (p_pbAborted) *p_pbAborted = false;
  return l_sOut;
}

bool KR_DS_ColUnfoldFile::DoWrite(const wxString& p_sPath) {
  m_sError.clear();
  bool l_bAborted = false;
  const std::string l_sText = Text(GetNetName(p_sPath), &l_bAborted);
  // An abort leaves the file as it was.
  if (l_bAborted) {
    m_sError = wxT("the writing was aborted");
    return false;
  }
  KR_AtomicFile::Session l_cSession;
  if (!l_cSession.Open(p_sPath, &m_sError)) return false;
  if (std::fwrite(l_sText.data(), 1, l_sText.size(), l_cSession.GetStream()) != l_sText.size()) {
    m_sError = KR_AtomicFile::ErrorText(errno);
    return false;
  }
  return l_cSession.Commit(&m_sError);
}

bool KR_DS_ColUnfoldFile::DoRead(const wxString& p_sPath) {
  m_sError.clear();
  // A named pipe, a device or a socket is refused before anything opens it.
  wxString l_sNotPlain;
  if (!KR_CheckPlainFile(p_sPath, &l_sNotPlain)) {
    m_sError = l_sNotPlain;
    return false;
  }
  FILE* l_pFile = KR_OpenPlainFile(p_sPath, nullptr);
  if (!l_pFile) {
    m_sError = KR_AtomicFile::ErrorText(errno);
    return false;
  }
  std::string l_sBytes;
  char l_achBuffer[65536];
  size_t l_nRead;
  while ((l_nRead = std::fread(l_achBuffer, 1, sizeof l_achBuffer, l_pFile)) > 0) l_sBytes.append(l_achBuffer, l_nRead);
  // fread returns 0 at the end of the file as well as on an error, so ferror decides. errno is
  // saved now because fclose may change it.
  const int l_nError = std::ferror(l_pFile) ? errno : 0;
  std::fclose(l_pFile);
  if (l_nError) {
    m_sError = KR_AtomicFile::ErrorText(l_nError);
    return false;
  }
  // The conversion comes first because Reader takes values as UTF-8 without checking them.
  return Parse(Utf8Text(std::move(l_sBytes)));
}

bool KR_DS_ColUnfoldFile::Parse(const std::string& p_sText) {
  m_sError.clear();
  KR_CPN_UnfoldingMaps l_cMaps;
  if (!ParseText(p_sText, l_cMaps, &m_sError)) return false;
  // Reached only after the whole text parsed; until then the entries collect in l_cMaps and the
  // holder is untouched.
  KR_DS_UnfoldedNet& l_rNet = m_pcUnfolding->EditUnfolded();
  Merge(l_cMaps.m_mmDiscPlaces, l_rNet.m_mmUnfoldedDiscPlaces);
  Merge(l_cMaps.m_mmContPlaces, l_rNet.m_mmUnfoldedContPlaces);
  Merge(l_cMaps.m_mmStochTransitions, l_rNet.m_mmUnfoldedStochTransitions);
  Merge(l_cMaps.m_mmContTransitions, l_rNet.m_mmUnfoldedContTransitions);
  Merge(l_cMaps.m_mmImmTransitions, l_rNet.m_mmUnfoldedImmTransitions);
  Merge(l_cMaps.m_mmDetTransitions, l_rNet.m_mmUnfoldedDetTransitions);
  Merge(l_cMaps.m_mmSchedTransitions, l_rNet.m_mmUnfoldedSchedTransitions);
  return true;
}
