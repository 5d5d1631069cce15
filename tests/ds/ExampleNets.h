// The example nets of examples/, built in memory the way a user would draw them: nodes placed
// with their labels, arcs drawn from node to node with their labels beside the arc's middle,
// and the net's description in its "General" object; each is shown once on a canvas, as a drawn
// net has been.
#pragma once
#include <memory>
#include <string>
#include <vector>

class KR_DS_Graph;
class KR_DS_Netclass;

namespace ds_test {

struct ExampleNet {
  std::string m_sFile;  // the file name in examples/
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

// The example nets of the given net class, which picks them by its name.
std::vector<ExampleNet> BuildExampleNets(KR_DS_Netclass* p_pcNetclass);

}  // namespace ds_test
