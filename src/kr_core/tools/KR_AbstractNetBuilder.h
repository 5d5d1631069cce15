// The translation of one graph into the utility library's net model: the calling protocol
// that both builders share, the naming of the net and what reading the graph needs on the way.
// A builder is made on the caller's stack, run once and read through m_pcNet.
#pragma once
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KR_Data;
class KR_DS_Graph;
class KR_DS_Node;
class KR_DS_Nodeclass;
class KR_DS_ColListAttribute;

namespace zelkmc {
namespace andl {
class Net;
class simple_net_builder;
}  // namespace andl
}  // namespace zelkmc

class KR_AbstractNetBuilder {
 public:
  KR_AbstractNetBuilder();
  virtual ~KR_AbstractNetBuilder();
  KR_AbstractNetBuilder(const KR_AbstractNetBuilder&) = delete;
  KR_AbstractNetBuilder& operator=(const KR_AbstractNetBuilder&) = delete;

  // Translates the graph. True: m_pcNet holds the new net. False: the reason was logged and
  // what m_pcNet holds is not to be read.
  virtual bool operator()(KR_DS_Graph* p_pcGraph) = 0;

  KR_DS_Graph* m_pcGraph = nullptr;
  std::shared_ptr<zelkmc::andl::Net> m_pcNet;

  // The user-readable name of the document that holds a graph (its title, else its file name),
  // which names a net without a name of its own; the window floor installs it. Without one, or
  // for a graph without a document, the name is empty.
  typedef std::function<wxString(KR_DS_Graph*)> DocumentNameSource;
  static DocumentNameSource& DocumentNames();

 protected:
  // The library's net type of the graph's class (the stochastic classes refined by their
  // deterministic, scheduled and immediate transitions); -1 when the class has none.
  int NetType() const;
  // The "General" "Name", else the name part of the document's name, made an identifier.
  wxString NetName() const;
  // Runs the body; a library exception (or any other) is logged as an error and gives false.
  static bool Guarded(const std::function<bool()>& p_fBody);

  // Whether the node class holds at least one node.
  bool HasNodes(const wxString& p_sNodeClass) const;
  // 1 discrete, 2 continuous, 0 unlabelled, from the first word of a display name with a blank.
  static int PlaceKind(const wxString& p_sDisplayName);
  // 1 stochastic, 2 immediate, 3 scheduled, 4 deterministic, 5 continuous, else 0.
  static int TransitionKind(const wxString& p_sDisplayName);
  // Whether the node class holds places (transitions) to translate: not coarse ones.
  static bool IsPlaceClass(const KR_DS_Nodeclass* p_pcClass);
  static bool IsTransitionClass(const KR_DS_Nodeclass* p_pcClass);

  // The node's name; empty with a log line when it has no name attribute.
  static wxString NameOf(KR_Data* p_pcElement);
  // The value text of the attribute; empty with a log line naming element and attribute when
  // the element lacks it.
  static wxString TextOf(KR_Data* p_pcElement, const wxString& p_sAttribute);
  // The boolean attribute's value; false without one.
  static bool FlagOf(KR_Data* p_pcElement, const wxString& p_sAttribute, bool& p_rbValue);
  static KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sTable);
  // The set names of column 0 of the elements' value tables (made identifiers, a leading digit
  // prefixed), each once, in the order they first come: groups may have sets of their own.
  // Registered, and returned, when there are two or more; a single set names none.
  static std::vector<std::string> RegisterValueSets(zelkmc::andl::simple_net_builder& p_rcBuilder,
                                                    const std::vector<KR_Data*>& p_vElements,
                                                    const wxString& p_sTable);
  // The element's values, one per set registered: the value of its row of that set's name, or,
  // for a set its group has not, the value in force. Without sets, column 1 of every row. Empty,
  // logged, without the table.
  static std::vector<std::string> SetValues(KR_Data* p_pcElement, const wxString& p_sTable,
                                            const std::vector<std::string>& p_vSets);

  // The toolkit's text as the library's.
  static std::string Narrow(const wxString& p_sText);
};
