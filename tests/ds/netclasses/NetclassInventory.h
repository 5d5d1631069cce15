// A text dump of what a net class builds into a fresh graph: the element classes with their
// names and listing flags, the prototype attributes with kind, initial value and global flag,
// the dialog widgets registered for them, the element shapes and the attributes' labels, the
// animators registered for each class and the net class's animation. One inventory file per
// registered net class (tests/data/netclasses/).
#pragma once
#include <string>

class KR_DS_Graph;

namespace ds_test {
std::string NetclassInventory(KR_DS_Graph* p_pcGraph);
}
