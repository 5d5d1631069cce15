// The names of a coloured net as the CANDL reader takes them back, checked before the net is
// written: the writer prints names as they are, and a name the reader cannot take would make a
// file that cannot be opened again.
#pragma once
#include <string>

namespace zelkmc {
namespace andl {
class Net;
}
}  // namespace zelkmc

// The first name of the net that the reader would not take, as the ANDL writer words it
// ("<part> is not an identifier: <name>", "Net::output - name_ is not a net name: <name>");
// empty when every name reads back.
std::string KR_CandlNameProblem(const zelkmc::andl::Net& p_rNet);
