// The class inventory of a net class told against that of its base class: every element class
// in the graph's order, in full where it differs from the base's class of the same name (or
// the base lacks it), as one "unchanged" line where it does not. The creation stamp of the
// "General" object is masked. Goldens of derived net classes then show what their tables add.
#pragma once
#include <string>

class KR_DS_Graph;

namespace ds_test {
std::string InventoryChanges(KR_DS_Graph* p_pcGraph, KR_DS_Graph* p_pcBase);
}
