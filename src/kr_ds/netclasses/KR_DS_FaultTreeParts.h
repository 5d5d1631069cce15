// The pieces both fault-tree classes build their tables from: the attribute rows of events,
// gates and edges, and the sizes their shapes take from the preferences.
#pragma once
#include <vector>

#include "kr_ds/netclasses/KR_DS_ClassTable.h"

class KR_GR_Node;

namespace KR_DS_FTreeParts {

// The preferred width and height under the key (20 when none is stored or it is below 5).
int Width(const wxString& p_sNetclass, const wxChar* p_pchKey);
int Height(const wxString& p_sNetclass, const wxChar* p_pchKey);
// Gives the shape the fixed-size flag stored under the key and returns it.
KR_Graphic* Fixed(KR_GR_Node* p_pcShape, const wxString& p_sNetclass, const wxChar* p_pchKey);

// A gate box of the "Gates" size with its sign: 0 "&", 1 ">=1", 2 "1", 3 "=1", 4 ">=M".
template <int SIGN>
KR_Graphic* GateShape(KR_Data* p_pcProto, const wxString& p_sNetclass);
extern template KR_Graphic* GateShape<0>(KR_Data*, const wxString&);
extern template KR_Graphic* GateShape<1>(KR_Data*, const wxString&);
extern template KR_Graphic* GateShape<2>(KR_Data*, const wxString&);
extern template KR_Graphic* GateShape<3>(KR_Data*, const wxString&);
extern template KR_Graphic* GateShape<4>(KR_Data*, const wxString&);

// The top event's fourteen attributes; the intermediate event shows its "ID" in the dialog and
// orders its last four measures irreparable first.
std::vector<KR_DS_AttributeDesc> UpperEventAttributes(bool p_bIntermediate);
std::vector<KR_DS_AttributeDesc> CoarseEventAttributes();
std::vector<KR_DS_AttributeDesc> BasicEventAttributes();
// "Comment" and "Failure-Status" of the gates "AND", "OR", "NEG" and "XOR".
std::vector<KR_DS_AttributeDesc> GateAttributes();
std::vector<KR_DS_AttributeDesc> EdgeAttributes();
// The voting gate's comment, "N", status and "M".
std::vector<KR_DS_AttributeDesc> VotingGateAttributes();
std::vector<KR_DS_AttributeDesc> ConditionAttributes();
std::vector<KR_DS_AttributeDesc> ConditionParameterAttributes();
std::vector<KR_DS_AttributeDesc> UndevelopedEventAttributes();

}  // namespace KR_DS_FTreeParts
