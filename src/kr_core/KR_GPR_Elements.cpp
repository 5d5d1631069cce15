/*
 * Holds the default look of new net elements in maps and moves it to and from the options file.
 * Node settings are keyed by a pair of net class and node class, the rest by net class alone,
 * apart from one edge design and one unfolding bound. Registration has to come first: setters
 * other than those of the spline flag and the bound ignore unregistered names, and the file is
 * read and written for registered net classes only. Values from the file enter the maps unchecked,
 * so the getters of sizes, colours and designs test them again and answer with a default for an
 * unusable one.
 */
#include "kr_core/KR_GPR_Elements.h"

#include <wx/colour.h>
#include <wx/fileconf.h>
#include <wx/gdicmn.h>

#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

namespace {
// Stands in for a missing size and for one outside the two limits below; the limits themselves are
// allowed sizes.
const int g_nDefaultSize = 20;
const int g_nMinSize = 5;
const int g_nMaxSize = 250;
// A 0 in the map means that no design was chosen, and GetNodeDesignType turns it into this number.
const int g_nDefaultNodeDesign = 4;
// The default colours must be names the toolkit's colour database knows, since SetColour and
// Colour hand them on without testing them.
const wxChar* const g_pchColorSet = wxT("BROWN");
const wxChar* const g_pchMarking = wxT("RED");
const wxChar* const g_pchGuard = wxT("PURPLE");
const wxChar* const g_pchExpression = wxT("BLUE");
// Has no net class in front, so the bound is stored once for the whole program.
const wxChar* const g_pchUnfoldingBoundKey = wxT("UnfoldingBound");

wxArrayString List(std::initializer_list<const wxChar*> p_lEntries) {
  wxArrayString l_as;
  for (const wxChar* l_pch : p_lEntries) l_as.Add(l_pch);
  return l_as;
}

// "A" and "DesignType" give "A//DesignType". Reading and writing both build their keys here, so a
// change of this form would leave settings saved earlier unread.
wxString ConfigKey(const wxString& p_sNetclass, const wxString& p_sName) {
  return p_sNetclass + wxT("//") + p_sName;
}

// Reads a value into the entry, or writes the entry (made with its zero value when missing).
void TransferLong(wxFileConfig& p_cConfig, bool p_bWrite, const wxString& p_sKey, int& p_rnValue,
                  long p_nDefault) {
  // The value is a reference to the stored setting, so a read changes that setting directly and
  // takes the number as it stands, without the range tests of the setters.
  if (p_bWrite)
    p_cConfig.Write(p_sKey, long(p_rnValue));
  else
    p_rnValue = int(p_cConfig.ReadLong(p_sKey, p_nDefault));
}

// The fixed and spline flags live in the file as the numbers 1 and 0.
void TransferFlag(wxFileConfig& p_cConfig, bool p_bWrite, const wxString& p_sKey, bool& p_rbValue) {
  // Any number but 0 reads as true, a missing key as false.
  if (p_bWrite)
    p_cConfig.Write(p_sKey, long(p_rbValue ? 1 : 0));
  else
    p_rbValue = p_cConfig.ReadLong(p_sKey, 0) != 0;
}

void TransferText(wxFileConfig& p_cConfig, bool p_bWrite, const wxString& p_sKey,
                  wxString& p_rsValue) {
  // A missing key reads as empty text, which Colour later answers with the default colour. A
  // colour never set is likewise written as empty text.
  if (p_bWrite)
    p_cConfig.Write(p_sKey, p_rsValue);
  else
    p_rsValue = p_cConfig.Read(p_sKey, wxEmptyString);
}
}  // namespace

// The lists follow the order of the stored numbers, so moving or inserting a text changes what
// saved settings mean. The two arrow lists agree only in their first four entries: the fifth is
// "Single Oblique" in one and "Double Arrow" in the other, so a number must be read with its own
// list.
KR_GPR_Elements::KR_GPR_Elements()
    : m_asEdgeDesigns(List({wxT("undirected edge"), wxT("directed edge")})),
      m_asNodeDesigns(List({wxT("solid line"), wxT("double solid line"), wxT("dotted line"),
                            wxT("dotted-dashed line"), wxT("dashed line")})),
      m_asLineEdgeDesigns(List(
          {wxT("solid line"), wxT("dotted line"), wxT("dotted-dashed line"), wxT("dashed line")})),
      m_asArrowTypesR(List({wxT("None"), wxT("Empty Circle"), wxT("Filled Circle"), wxT("Arrow"),
                            wxT("Single Oblique"), wxT("Double Oblique")})),
      m_asArrowTypesL(List({wxT("None"), wxT("Empty Circle"), wxT("Filled Circle"), wxT("Arrow"),
                            wxT("Double Arrow"), wxT("Double Circle"), wxT("Circle Arrow")})) {
  // Entered last, when the lists are built, so that Instance() does not hand out a half-made
  // object.
  KR_GPR_Current<KR_GPR_Elements>::Enter(this);
}

KR_GPR_Elements::~KR_GPR_Elements() { KR_GPR_Current<KR_GPR_Elements>::Leave(this); }

// The bar keeps apart pairs whose names would run together: "AB" with "C" gives "AB|C", "A" with
// "BC" gives "A|BC".
wxString KR_GPR_Elements::Key(const wxString& p_sNetclass, const wxString& p_sNodeclass) {
  return wxString::Format(wxT("%s|%s"), p_sNetclass, p_sNodeclass);
}

// The database pointer is tested because it is null before the toolkit has started; every name
// then counts as unknown and the colour getters answer with their defaults.
bool KR_GPR_Elements::IsValidColour(const wxString& p_sColour) {
  return !p_sColour.IsEmpty() && wxTheColourDatabase && wxTheColourDatabase->Find(p_sColour).IsOk();
}

void KR_GPR_Elements::RegisterNodeclass(const wxString& p_sNetclass, const wxString& p_sNodeclass) {
  // Indexing creates the net class along with its first node class, and that entry is what makes
  // the net class registered.
  m_mNodeclasses[p_sNetclass].insert(p_sNodeclass);
}

// Counting leaves the map as it is; a name added by a mere question would count as registered from
// then on.
bool KR_GPR_Elements::IsRegistered(const wxString& p_sNetclass) const {
  return m_mNodeclasses.count(p_sNetclass) > 0;
}

bool KR_GPR_Elements::IsRegistered(const wxString& p_sNetclass,
                                   const wxString& p_sNodeclass) const {
  auto l_it = m_mNodeclasses.find(p_sNetclass);
  return l_it != m_mNodeclasses.end() && l_it->second.count(p_sNodeclass) > 0;
}

// Null for an unregistered net class, so callers must test the result. Otherwise it points to the
// live set, which grows with later registrations and ends with this object.
const std::set<wxString>* KR_GPR_Elements::GetNodeclasses(const wxString& p_sNetclass) const {
  auto l_it = m_mNodeclasses.find(p_sNetclass);
  return l_it == m_mNodeclasses.end() ? nullptr : &l_it->second;
}

// Returns a copy. A stored value wins over the default even when it is unusable, such as the 0
// that Transfer leaves for a size never set, so callers that care test the result again.
template <class VALUE>
VALUE KR_GPR_Elements::Lookup(const std::map<wxString, VALUE>& p_mValues, const wxString& p_sKey,
                              const VALUE& p_cDefault) {
  auto l_it = p_mValues.find(p_sKey);
  return l_it == p_mValues.end() ? p_cDefault : l_it->second;
}

// A size out of range is replaced, not clamped: 300 stores 20 rather than 250, even over a good
// size set before.
void KR_GPR_Elements::SetSize(std::map<wxString, int>& p_mSizes, const wxString& p_sNetclass,
                              const wxString& p_sNodeclass, int p_nSize) {
  if (!IsRegistered(p_sNetclass, p_sNodeclass)) return;
  bool l_bInRange = p_nSize >= g_nMinSize && p_nSize <= g_nMaxSize;
  p_mSizes[Key(p_sNetclass, p_sNodeclass)] = l_bInRange ? p_nSize : g_nDefaultSize;
}

// For a registered pair an unknown name is not simply ignored: the default overwrites the colour
// chosen earlier.
void KR_GPR_Elements::SetColour(std::map<wxString, wxString>& p_mColours,
                                const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                const wxString& p_sColour, const wxString& p_sDefault) {
  if (!IsRegistered(p_sNetclass, p_sNodeclass)) return;
  p_mColours[Key(p_sNetclass, p_sNodeclass)] = IsValidColour(p_sColour) ? p_sColour : p_sDefault;
}

// The name is tested at each lookup because text from the file is stored as read. An empty or
// misspelt name gives the default, while the map keeps the text.
wxString KR_GPR_Elements::Colour(const std::map<wxString, wxString>& p_mColours,
                                 const wxString& p_sKey, const wxString& p_sDefault) {
  wxString l_sColour = Lookup(p_mColours, p_sKey, wxString());
  return IsValidColour(l_sColour) ? l_sColour : p_sDefault;
}

void KR_GPR_Elements::SetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                   int p_nWidth) {
  SetSize(m_mWidth, p_sNetclass, p_sNodeclass, p_nWidth);
}

void KR_GPR_Elements::SetNodeHeight(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                    int p_nHeight) {
  SetSize(m_mHeight, p_sNetclass, p_sNodeclass, p_nHeight);
}

void KR_GPR_Elements::SetNodeFixed(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                   bool p_bFixed) {
  if (IsRegistered(p_sNetclass, p_sNodeclass)) m_mFixed[Key(p_sNetclass, p_sNodeclass)] = p_bFixed;
}

void KR_GPR_Elements::SetColorSetColor(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                       const wxString& p_sColour) {
  SetColour(m_mColorSetColor, p_sNetclass, p_sNodeclass, p_sColour, g_pchColorSet);
}

void KR_GPR_Elements::SetMarkingColor(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                      const wxString& p_sColour) {
  SetColour(m_mMarkingColor, p_sNetclass, p_sNodeclass, p_sColour, g_pchMarking);
}

void KR_GPR_Elements::SetGuardColor(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                    const wxString& p_sColour) {
  SetColour(m_mGuardColor, p_sNetclass, p_sNodeclass, p_sColour, g_pchGuard);
}

// The test catches the 0 left for a pair never sized and small numbers from the file: a stored 3
// comes back as 20.
int KR_GPR_Elements::GetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass) const {
  int l_nSize = Lookup(m_mWidth, Key(p_sNetclass, p_sNodeclass), g_nDefaultSize);
  return l_nSize < g_nMinSize ? g_nDefaultSize : l_nSize;
}

int KR_GPR_Elements::GetNodeHeight(const wxString& p_sNetclass,
                                   const wxString& p_sNodeclass) const {
  int l_nSize = Lookup(m_mHeight, Key(p_sNetclass, p_sNodeclass), g_nDefaultSize);
  return l_nSize < g_nMinSize ? g_nDefaultSize : l_nSize;
}

bool KR_GPR_Elements::GetNodeFixed(const wxString& p_sNetclass,
                                   const wxString& p_sNodeclass) const {
  return Lookup(m_mFixed, Key(p_sNetclass, p_sNodeclass), false);
}

wxString KR_GPR_Elements::GetColorSetColor(const wxString& p_sNetclass,
                                           const wxString& p_sNodeclass) const {
  return Colour(m_mColorSetColor, Key(p_sNetclass, p_sNodeclass), g_pchColorSet);
}

wxString KR_GPR_Elements::GetMarkingColor(const wxString& p_sNetclass,
                                          const wxString& p_sNodeclass) const {
  return Colour(m_mMarkingColor, Key(p_sNetclass, p_sNodeclass), g_pchMarking);
}

wxString KR_GPR_Elements::GetGuardColor(const wxString& p_sNetclass,
                                        const wxString& p_sNodeclass) const {
  return Colour(m_mGuardColor, Key(p_sNetclass, p_sNodeclass), g_pchGuard);
}

void KR_GPR_Elements::SetExpressionColor(const wxString& p_sNetclass, const wxString& p_sColour) {
  // The explicit wxString gives both branches of the choice the same type.
  if (IsRegistered(p_sNetclass))
    m_mExpressionColor[p_sNetclass] = IsValidColour(p_sColour) ? p_sColour : wxString(g_pchExpression);
}

void KR_GPR_Elements::SetExpressionShowOption(const wxString& p_sNetclass, bool p_bShow) {
  if (IsRegistered(p_sNetclass)) m_mExpressionShow[p_sNetclass] = p_bShow;
}

// A call with -2 stores 0, and GetNodeDesignType then answers 4, not 0.
void KR_GPR_Elements::SetNodeDesignType(const wxString& p_sNetclass, int p_nType) {
  if (IsRegistered(p_sNetclass)) m_mNodeDesign[p_sNetclass] = p_nType < 1 ? 0 : p_nType;
}

void KR_GPR_Elements::SetLineEdgeDesignType(const wxString& p_sNetclass, int p_nType) {
  if (IsRegistered(p_sNetclass)) m_mLineEdgeDesign[p_sNetclass] = p_nType < 1 ? 0 : p_nType;
}

void KR_GPR_Elements::SetArrowEdgeTypeR(const wxString& p_sNetclass, int p_nType) {
  if (IsRegistered(p_sNetclass)) m_mArrowR[p_sNetclass] = p_nType < 1 ? 0 : p_nType;
}

void KR_GPR_Elements::SetArrowEdgeTypeL(const wxString& p_sNetclass, int p_nType) {
  if (IsRegistered(p_sNetclass)) m_mArrowL[p_sNetclass] = p_nType < 1 ? 0 : p_nType;
}

// Transfer runs for registered net classes only, so the flag of any other name is not saved and
// lasts no longer than this object.
void KR_GPR_Elements::SetEdgeSpline(const wxString& p_sNetclass, bool p_bSpline) {
  m_mEdgeSpline[p_sNetclass] = p_bSpline;
}

void KR_GPR_Elements::SetEdgeDesignType(const wxString& p_sNetclass, int p_nType) {
  if (IsRegistered(p_sNetclass)) m_nEdgeDesign = p_nType < 1 ? 0 : p_nType;
}

wxString KR_GPR_Elements::GetExpressionColor(const wxString& p_sNetclass) const {
  return Colour(m_mExpressionColor, p_sNetclass, g_pchExpression);
}

bool KR_GPR_Elements::GetExpressionShowOption(const wxString& p_sNetclass) const {
  return Lookup(m_mExpressionShow, p_sNetclass, true);
}

int KR_GPR_Elements::GetNodeDesignType(const wxString& p_sNetclass) const {
  int l_nType = Lookup(m_mNodeDesign, p_sNetclass, g_nDefaultNodeDesign);
  return l_nType < 1 ? g_nDefaultNodeDesign : l_nType;
}

// The setter stores no negative number, but the file may hold one: -1 read from there comes back
// as 0. The two arrow getters work the same way.
int KR_GPR_Elements::GetLineEdgeDesignType(const wxString& p_sNetclass) const {
  int l_nType = Lookup(m_mLineEdgeDesign, p_sNetclass, 0);
  return l_nType < 0 ? 0 : l_nType;
}

int KR_GPR_Elements::GetArrowEdgeTypeR(const wxString& p_sNetclass) const {
  int l_nType = Lookup(m_mArrowR, p_sNetclass, 0);
  return l_nType < 0 ? 0 : l_nType;
}

int KR_GPR_Elements::GetArrowEdgeTypeL(const wxString& p_sNetclass) const {
  int l_nType = Lookup(m_mArrowL, p_sNetclass, 0);
  return l_nType < 0 ? 0 : l_nType;
}

bool KR_GPR_Elements::GetEdgeSpline(const wxString& p_sNetclass) const {
  return Lookup(m_mEdgeSpline, p_sNetclass, false);
}

// One routine serves both directions, so keys and conditions cannot drift apart. Indexing the maps
// creates missing entries: reading fills them, while writing puts out their zero value, which the
// getters later treat as unset, so a width of 0 gives 20.
void KR_GPR_Elements::Transfer(wxFileConfig& p_cConfig, const wxString& p_sNetclass,
                               bool p_bWrite) {
  bool l_bColoured = KR_DS_NetclassFlags::ForName(p_sNetclass).m_bColored;
  // UpdateFromConfig and WriteToConfig pass names taken from this same map, so the indexing finds
  // an entry and adds none while they loop over it.
  for (const wxString& l_sNode : m_mNodeclasses[p_sNetclass]) {
    wxString l_sPair = Key(p_sNetclass, l_sNode);
    // For net class "A" and node class "B" this key is "A//B_Width".
    TransferLong(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, l_sNode + wxT("_Width")), m_mWidth[l_sPair],
                 g_nDefaultSize);
    TransferLong(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, l_sNode + wxT("_Height")),
                 m_mHeight[l_sPair], g_nDefaultSize);
    TransferFlag(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, l_sNode + wxT("_Fixed")), m_mFixed[l_sPair]);
    // The colour keys of an uncoloured net class are neither read nor written; its node classes
    // have just the three settings above.
    if (!l_bColoured) continue;
    const KR_DS_NodeKind l_eKind = KR_DS_Nodeclass::KindOfName(l_sNode);
    // The kind is derived from the node class name. Kinds other than place and transition have no
    // colour keys.
    if (l_eKind == KR_DS_NodeKind::Place) {
      TransferText(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, l_sNode + wxT("_ColorSetColor")),
                   m_mColorSetColor[l_sPair]);
      TransferText(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, l_sNode + wxT("_MarkingColor")),
                   m_mMarkingColor[l_sPair]);
    }
    if (l_eKind == KR_DS_NodeKind::Transition)
      TransferText(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, l_sNode + wxT("_GuardColor")),
                   m_mGuardColor[l_sPair]);
  }
  // The 0 read for a missing key means different things afterwards: the node design getter turns
  // it into 4, the line design and arrow getters return it as it is.
  TransferLong(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, wxT("DesignType")),
               m_mNodeDesign[p_sNetclass], 0);
  TransferLong(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, wxT("LineDesignType")),
               m_mLineEdgeDesign[p_sNetclass], 0);
  TransferLong(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, wxT("ARLineDesignType")),
               m_mArrowR[p_sNetclass], 0);
  TransferLong(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, wxT("ALLineDesignType")),
               m_mArrowL[p_sNetclass], 0);
  // One design for all net classes: on reading, the class read last decides.
  TransferLong(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, wxT("EdgeDesignType")), m_nEdgeDesign, 0);
  TransferFlag(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, wxT("EdgeSpline")),
               m_mEdgeSpline[p_sNetclass]);
  if (!l_bColoured) return;
  TransferText(p_cConfig, p_bWrite, ConfigKey(p_sNetclass, wxT("ExpressionColor")),
               m_mExpressionColor[p_sNetclass]);
  // Kept apart from TransferFlag, which takes a missing key as false; here a missing key has to
  // read as true.
  wxString l_sShowKey = ConfigKey(p_sNetclass, wxT("DotExpressionShow"));
  // A flag made here for a class never read shows the expressions, as the reading default does.
  auto l_itShow = m_mExpressionShow.emplace(p_sNetclass, true).first;
  if (p_bWrite)
    p_cConfig.Write(l_sShowKey, l_itShow->second);
  else
    l_itShow->second = p_cConfig.ReadBool(l_sShowKey, true);
}

// A number out of range is ignored, not replaced by the default: with 5000 in use, a call with 0
// leaves 5000. The upper limit still fits a 32-bit long.
void KR_GPR_Elements::SetUnfoldingBound(long p_nBound) {
  if (p_nBound >= 1 && p_nBound <= kMaxUnfoldingBound) m_nUnfoldingBound = p_nBound;
}

// Node classes must be registered before this runs, since a net class not yet in the map is not
// read. The map is ordered by name, so of "A" and "B" the shared edge design of "B" is the one
// that stays.
bool KR_GPR_Elements::UpdateFromConfig(wxFileConfig& p_cConfig) {
  for (auto& l_rEntry : m_mNodeclasses) Transfer(p_cConfig, l_rEntry.first, false);
  // A missing key brings back the default bound, whereas a number out of range in the file leaves
  // the bound in use unchanged.
  SetUnfoldingBound(p_cConfig.ReadLong(g_pchUnfoldingBoundKey, kDefaultUnfoldingBound));
  return true;
}

// Writes the raw values of the maps, not the answers of the getters, so an unknown colour name
// read earlier goes back unchanged.
bool KR_GPR_Elements::WriteToConfig(wxFileConfig& p_cConfig) {
  for (auto& l_rEntry : m_mNodeclasses) Transfer(p_cConfig, l_rEntry.first, true);
  p_cConfig.Write(g_pchUnfoldingBoundKey, long(m_nUnfoldingBound));
  return true;
}
