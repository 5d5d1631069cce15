// A text dump of what a net class builds into a fresh graph: the element classes with their
// names and listing flags, the prototype attributes with kind, initial value and global flag,
// the dialog widgets registered for them, the element shapes and the attributes' labels, the
// animators registered for each class and the net class's animation. One golden text per net
// class.
#pragma once
#include <string>

class KR_DS_Graph;

namespace ds_test {
std::string NetclassInventory(KR_DS_Graph* p_pcGraph);
// The inventory lines of the "Plot" class that the simulating net classes share.
extern const char* const g_sPlotInventory;
}
