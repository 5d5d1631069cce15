// The program's own net classes in their fixed order: the one list a new class joins with a
// line. Start-up registers a class of each; tests go through the list to reach every class.
#pragma once
#include <vector>

class KR_DS_Netclass;

// Makes a new net class of the program's own (owned by the caller).
using KR_NetclassMaker = KR_DS_Netclass* (*)();
const std::vector<KR_NetclassMaker>& KR_NetclassMakers();
