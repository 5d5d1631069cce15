/*
 * Turns PNML elements into builder calls. A table maps element names to rules; a rule either adds
 * something to the builder or returns text for its parent to use. NetStream picks one of two
 * paths: a net whose type ends in /ptnet is built element by element during reading, another one
 * by visitNet from the finished tree. Both work on the shared ReadState, where references, places
 * and transitions have to be recorded before an arc can be resolved. finish() has to come last, as
 * it adds the postponed arcs and delivers failures held back until then.
 */
#include "zelk/pnml/PnmlVisitor.h"

#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"
#include "zelk/pnml/PnmlParser.h"

namespace zelkmc {
namespace pnml {
namespace detail {

namespace {

[[noreturn]] void refuse(const std::string& p_msg) { throw exc::ParseExc(ZELK_FILELINE, "PNML: " + p_msg); }

// A text node without a text counts as blank too; an element never does, even when it is empty.
bool blank(const xml::midi_xml_node& p_node) {
  return p_node.kind_ == xml::midi_xml_node::TEXT &&
         (!p_node.text_ || p_node.text_->find_first_not_of(" \t\n\v\f\r") == std::string::npos);
}

// The length is compared first, since the subtraction on unsigned sizes would wrap for a text
// shorter than the suffix.
bool endsWith(const std::string& p_s, const std::string& p_suffix) {
  return p_s.size() >= p_suffix.size() && p_s.compare(p_s.size() - p_suffix.size(), p_suffix.size(), p_suffix) == 0;
}

// The pages of the element, and the pages nested in those, in document order.
void collectPages(const xml::midi_xml& p_e, std::vector<const xml::midi_xml*>& p_pages) {
  for (const xml::midi_xml* l_child : elements(p_e))
    if (l_child->name_ == "page") {
      p_pages.push_back(l_child);
      collectPages(*l_child, p_pages);
    }
}

// The node an id stands for, through reference nodes.
std::string resolve(const ReadState& p_state, std::string p_id) {
  // A chain without a circle takes at most one step per reference, plus one round to see that the
  // last id is no reference. With r1 to r2 to p, the third round returns p; with r1 and r2 naming
  // each other, the three rounds run out and the circle is reported.
  for (size_t i = 0; i <= p_state.references.size(); ++i) {
    auto l_it = p_state.references.find(p_id);
    if (l_it == p_state.references.end()) return p_id;
    p_id = l_it->second;
  }
  refuse("the reference nodes around \"" + p_id + "\" refer to each other in a circle");
}

std::string visitNet(ReadState& p_state, const xml::midi_xml& p_e) {
  p_state.builder.setName(normalized(p_e, "id"));
  // A missing type also counts as high-level, because the test is for the one place/transition
  // ending.
  p_state.colored = !endsWith(attribute(p_e, "type"), "/ptnet");
  p_state.builder.setType(p_state.colored ? andl::COLPN : andl::PN);
  // Arcs may join nodes of any page, so every page's nodes are known before the first arc.
  std::vector<const xml::midi_xml*> l_containers;
  collectPages(p_e, l_containers);
  l_containers.push_back(&p_e);
  // The order matters: markings and inscriptions use partition elements from the declarations, and
  // arcs need the nodes and references. Each pass covers all containers before the next begins.
  for (const char* l_pass : {"declaration", "referencePlace", "referenceTransition", "place", "transition", "arc",
                             "toolspecific"}) {
    if (!p_state.colored && std::string(l_pass) == "declaration") continue;
    for (const xml::midi_xml* l_container : l_containers) children(p_state, *l_container, l_pass);
  }
  // No arc follows, so the lookup lets go of its share in the transitions.
  p_state.lookupTrans.clear();
  return std::string();
}

// Pages are read through their net.
std::string visitPage(ReadState&, const xml::midi_xml&) { return std::string(); }

std::string visitReference(ReadState& p_state, const xml::midi_xml& p_e) {
  // Places and transitions share one map, so resolve() need not know which kind of node an arc's
  // end is.
  p_state.references[normalized(p_e, "id")] = normalized(p_e, "ref");
  return std::string();
}

// A node without id could be joined by no arc and would have no name in any net text.
std::string nodeName(const xml::midi_xml& p_e) {
  const std::string l_name = normalized(p_e, "id");
  if (l_name.empty()) refuse("a " + p_e.name_ + " without id");
  return l_name;
}

// The text of the node's first "name" label, which names it for the reader of the file.
std::string label(ReadState& p_state, const xml::midi_xml& p_e) {
  // Returns at the first "name" element, even if its text is empty.
  for (const xml::midi_xml* l_child : elements(p_e))
    if (l_child->name_ == "name") return children(p_state, *l_child, "text");
  return std::string();
}

std::string visitPlace(ReadState& p_state, const xml::midi_xml& p_e) {
  const std::string l_name = nodeName(p_e);
  std::string l_colorset, l_marking;
  if (p_state.colored) {
    l_colorset = children(p_state, p_e, "type");
    l_marking = children(p_state, p_e, "hlinitialMarking");
    // A place without a marking still needs one: zero tokens, written as a multiset here and as a
    // plain 0 in the uncoloured case.
    if (l_marking.empty()) l_marking = "0`all";
  } else {
    l_marking = children(p_state, p_e, "initialMarking");
    if (l_marking.empty()) l_marking = "0";
  }
  auto l_place = std::make_shared<andl::Place>(andl::PL_DISCRETE, l_name, l_marking, l_colorset);
  l_place->label_ = label(p_state, p_e);
  p_state.builder.addPlace(std::move(l_place));
  // addArc and the streaming path recognise a place by this set, so an id has to be entered before
  // its arcs are resolved.
  p_state.places.insert(l_name);
  return std::string();
}

std::string visitTransition(ReadState& p_state, const xml::midi_xml& p_e) {
  auto l_trans = std::make_shared<andl::Transition>(andl::TR_NONE, nodeName(p_e));
  l_trans->label_ = label(p_state, p_e);
  // emplace keeps the first transition when an id occurs twice, so arcs with that id go to the
  // first.
  p_state.lookupTrans.emplace(l_trans->name_, l_trans);
  if (p_state.colored) {
    const std::string l_guard = children(p_state, p_e, "condition");
    // Guards are written in square brackets, as in [(x)==(y)]; without a condition the guard stays
    // as constructed.
    if (!l_guard.empty()) l_trans->guard_ = "[" + l_guard + "]";
  }
  // The pointer is shared with lookupTrans, so arcs read later add their updates to the very
  // object handed over here.
  p_state.builder.addTransition(l_trans);
  return std::string();
}

// An arc joins a place and a transition; any other pair, or an end that names no node, would
// make an update of something that is no place.
// The arc of the ends (ids as in the file) and inscription into its transition.
void addArc(ReadState& p_state, const std::string& p_source, const std::string& p_target, std::string p_inscription) {
  const std::string l_source = resolve(p_state, p_source);
  const std::string l_target = resolve(p_state, p_target);
  std::string& l_inscription = p_inscription;
  // An arc without an inscription moves one token.
  if (l_inscription.empty()) l_inscription = "1";
  auto l_from = p_state.lookupTrans.find(l_source);
  auto l_to = p_state.lookupTrans.find(l_target);
  // Seen from the transition, an arc from t to p increases p and an arc from p to t decreases it.
  // Place to place, transition to transition and unknown ids fall through to the exception.
  if (l_from != p_state.lookupTrans.end() && p_state.places.count(l_target))
    l_from->second->addUpdate(l_target, l_inscription, andl::UPD_INCREASE);
  else if (l_to != p_state.lookupTrans.end() && p_state.places.count(l_source))
    l_to->second->addUpdate(l_source, l_inscription, andl::UPD_DECREASE);
  else
    throw exc::ParseExc(ZELK_FILELINE, "error creating arc from " + l_source + " to " + l_target);
}

std::string arcInscription(ReadState& p_state, const xml::midi_xml& p_e) {
  return children(p_state, p_e, p_state.colored ? "hlinscription" : "inscription");
}

std::string visitArc(ReadState& p_state, const xml::midi_xml& p_e) {
  addArc(p_state, normalized(p_e, "source"), normalized(p_e, "target"), arcInscription(p_state, p_e));
  return std::string();
}

std::string textChildren(ReadState& p_state, const xml::midi_xml& p_e) { return children(p_state, p_e, "text"); }

// Returns the text of the one child that is not blank. With none, or with two or more, the result
// is empty, so mixed content is not joined into one text.
std::string onlyChild(ReadState& p_state, const xml::midi_xml& p_e) {
  const xml::midi_xml_node* l_only = nullptr;
  for (const xml::midi_xml_node& l_child : p_e.children_) {
    if (blank(l_child)) continue;
    if (l_only) return std::string();
    l_only = &l_child;
  }
  if (!l_only) return std::string();
  const std::string l_noFilter;
  return midi_xml_node_visitor(&p_state, &l_noFilter)(*l_only);
}

std::string structureChildren(ReadState& p_state, const xml::midi_xml& p_e) {
  return children(p_state, p_e, "structure");
}

std::string structure(ReadState& p_state, const xml::midi_xml& p_e) {
  // While the count is above 0, walkThrough refuses unknown elements. It is a count and not a flag
  // because structures can nest.
  ++p_state.structureDepth;
  std::string l_text;
  try {
    l_text = children(p_state, p_e, "");
  } catch (...) {
    // The state lives on after a failure, so the count has to be restored before the exception
    // travels on.
    --p_state.structureDepth;
    throw;
  }
  --p_state.structureDepth;
  return l_text;
}

std::string toolspecific(ReadState& p_state, const xml::midi_xml& p_e) {
  // Called for its side effect: unit elements inside add coarse nodes to the builder, and the text
  // is dropped. The tool name has to match exactly.
  if (attribute(p_e, "tool") == "nupn") children(p_state, p_e, "");
  return std::string();
}

void appendPieces(ReadState& p_state, const xml::midi_xml& p_e, const std::string& p_filter,
                  std::vector<std::string>& p_members, std::string& p_last) {
  for (const xml::midi_xml_node& l_child : p_e.children_) {
    if (blank(l_child)) continue;
    // A child of another name gives an empty text through the filter. For "p1 p2 p3" the pieces
    // are p1, p2 and p3, appended after the members already collected.
    const std::string l_text = midi_xml_node_visitor(&p_state, &p_filter)(l_child);
    p_last = l_text;
    std::vector<std::string> l_pieces;
    aux::tokenize(l_text, l_pieces, " ");
    // Members name places and units by their ids, which are normalized like every id.
    for (std::string& l_piece : l_pieces) {
      aux::normalizeString(l_piece);
      p_members.push_back(l_piece);
    }
  }
}

std::string unit(ReadState& p_state, const xml::midi_xml& p_e) {
  std::vector<std::string> l_members;
  std::string l_last;
  // Two passes over the same children, so places come before subunits in the member list whatever
  // their order in the file.
  appendPieces(p_state, p_e, "places", l_members, l_last);
  appendPieces(p_state, p_e, "subunits", l_members, l_last);
  p_state.builder.addCoarse(std::make_shared<andl::Coarse>(andl::COARSE_PLACE, normalized(p_e, "id"), l_members));
  return l_last;
}

// Elements of no meaning to the net (the root, graphics, names of pages) are walked through.
std::string walkThrough(ReadState& p_state, const xml::midi_xml& p_e) {
  // Inside a structure an unknown element is part of a sort or term, and skipping it would change
  // the meaning unnoticed.
  if (p_state.structureDepth > 0) refuse("the element \"" + p_e.name_ + "\" is not supported");
  // The children's rules still run, so a known element below an unknown one takes effect; only the
  // text is dropped.
  children(p_state, p_e, "");
  return std::string();
}

const std::map<std::string, Rule>& rules() {
  // Built at the first call and constant afterwards.
  static const std::map<std::string, Rule> s_rules = [] {
    std::map<std::string, Rule> l_rules = {
        {"net", visitNet},
        {"page", visitPage},
        {"referencePlace", visitReference},
        {"referenceTransition", visitReference},
        {"place", visitPlace},
        {"transition", visitTransition},
        {"arc", visitArc},
        {"name", textChildren},
        {"initialMarking", textChildren},
        {"inscription", textChildren},
        {"text", onlyChild},
        {"places", onlyChild},
        {"subunits", onlyChild},
        {"condition", structureChildren},
        {"declaration", structureChildren},
        {"type", structureChildren},
        {"hlinitialMarking", structureChildren},
        {"hlinscription", structureChildren},
        {"structure", structure},
        {"declarations", structure},
        {"toolspecific", toolspecific},
        {"unit", unit},
    };
    addTermRules(l_rules);
    return l_rules;
  }();
  return s_rules;
}

}  // namespace

NetStream::NetStream(ReadState& p_state) : m_state(p_state) {}

NetStream::~NetStream() = default;

// The path starts with the root, so the net is its second entry. m_nets counts the nets opened so
// far, hence 1 means that the first is the current one.
bool NetStream::inFirstNet(const std::vector<std::string>& p_path) const {
  return p_path.size() >= 2 && p_path[1] == "net" && m_nets == 1;
}

// True for the net itself and for pages at any depth: pnml/net/page/page is a container,
// pnml/net/place is not.
bool NetStream::isContainer(const std::vector<std::string>& p_path) const {
  if (!inFirstNet(p_path)) return false;
  for (size_t i = 2; i < p_path.size(); ++i)
    if (p_path[i] != "page") return false;
  return true;
}

void NetStream::open(const std::vector<std::string>& p_path, const std::string& p_name,
                     const std::vector<xml::midi_xml_attribute>& p_attributes) {
  if (p_path.empty()) {
    m_rootName = p_name;
    m_root = true;
    return;
  }
  // Only a net directly below the root counts. Further nets are counted too, although they are not
  // read, so that finish() can report how many there are.
  if (p_path.size() != 1 || p_name != "net") return;
  ++m_nets;
  if (m_nets != 1 || m_rootName != "pnml") return;
  m_colored = !endsWith(getAttrValue(p_attributes, "type"), "/ptnet");
  // m_streaming stays false, so take() leaves this net's elements in the tree for visitNet.
  if (m_colored) return;
  // A place/transition net is read as the file goes; a high-level one once the whole file is read.
  m_streaming = true;
  try {
    std::string l_name = getAttrValue(p_attributes, "id");
    aux::normalizeString(l_name);
    m_state.builder.setName(l_name);
    m_state.colored = false;
    m_state.builder.setType(andl::PN);
  } catch (...) {
    // Kept until finish() instead of thrown, so the reader goes on to the end of the file and its
    // own errors and the net count come first.
    if (!m_failure) m_failure = std::current_exception();
  }
}

bool NetStream::take(const std::vector<std::string>& p_path, std::unique_ptr<xml::midi_xml>& p_element) {
  // What is not read is not kept: the elements of a second net, or of a file that is no PNML.
  if (m_rootName != "pnml" || (p_path.size() >= 2 && p_path[1] == "net" && m_nets > 1)) return true;
  // The return value tells whether the element was dealt with here; false leaves it in the tree.
  if (!m_streaming || !isContainer(p_path)) return false;
  // After a failure nothing more goes to the builder, and the remaining elements are not kept
  // either.
  if (m_failure) return true;
  const xml::midi_xml& l_e = *p_element;
  try {
    if (l_e.name_ == "place") {
      visitPlace(m_state, l_e);
    } else if (l_e.name_ == "transition") {
      visitTransition(m_state, l_e);
    } else if (l_e.name_ == "referencePlace" || l_e.name_ == "referenceTransition") {
      visitReference(m_state, l_e);
    } else if (l_e.name_ == "arc") {
      // An arc between nodes read already goes in at once; one that names a later node or a
      // reference waits for the end of the file.
      const std::string l_source = normalized(l_e, "source");
      const std::string l_target = normalized(l_e, "target");
      // An id listed as a reference counts as unknown even if its target has been read, so such
      // arcs are resolved at the end.
      const auto l_known = [this](const std::string& p_id) {
        return !m_state.references.count(p_id) && (m_state.places.count(p_id) || m_state.lookupTrans.count(p_id));
      };
      // Once one arc waits, all later ones wait as well, which keeps the arcs in file order. The
      // inscription of a waiting arc is rendered right away, because the element itself is not
      // kept.
      if (l_known(l_source) && l_known(l_target) && m_laterArcs.empty())
        addArc(m_state, l_source, l_target, arcInscription(m_state, l_e));
      else
        m_laterArcs.push_back({l_source, l_target, arcInscription(m_state, l_e)});
    } else if (l_e.name_ == "toolspecific") {
      // Takes the element over from the caller, as it is read only after the postponed arcs. l_e
      // stays valid, since only the pointer moves.
      m_tools.push_back(std::move(p_element));
    }
  } catch (...) {
    m_failure = std::current_exception();
  }
  // Elements without a branch above, such as a page or a name, are dropped here.
  return true;
}

bool NetStream::keepsText(const std::vector<std::string>& p_path) {
  if (m_rootName != "pnml" || (p_path.size() >= 2 && p_path[1] == "net" && m_nets > 1)) return false;
  // Text directly inside a net or page carries nothing for the net, while deeper text may be a
  // marking or an inscription.
  return !isContainer(p_path);
}

void NetStream::finish(const xml::midi_xml* p_root) {
  // Anything but one net would be an empty success or several nets merged into one.
  if (!p_root || !m_root) refuse("the file holds no document");
  if (p_root->name_ != "pnml") throw exc::ParseExc(ZELK_FILELINE, "PNML: the root element is \"" + p_root->name_ + "\", not \"pnml\"");
  if (m_nets == 0) refuse("the file holds no net");
  if (m_nets > 1) refuse("the file holds " + aux::toString(m_nets) + " nets; only one net per file can be read");
  // Passes the held failure on with its original type, after the checks on the file as a whole.
  if (m_failure) std::rethrow_exception(m_failure);
  // High-level path: the tree still holds the whole net, and exactly one is known to exist.
  if (!m_streaming) {
    for (const xml::midi_xml* l_child : elements(*p_root))
      if (l_child->name_ == "net") return void(visitNet(m_state, *l_child));
    return;
  }
  // Every node and reference has been read by now, so an end that still cannot be found is an
  // error thrown by addArc.
  for (const LaterArc& l_arc : m_laterArcs) addArc(m_state, l_arc.source, l_arc.target, l_arc.inscription);
  m_laterArcs.clear();
  const std::string l_noFilter;
  // Comes after the arcs, matching the last pass of visitNet.
  for (const auto& l_tool : m_tools) visitChild(m_state, *l_tool, l_noFilter);
  m_tools.clear();
  m_state.lookupTrans.clear();
}

std::string children(ReadState& p_state, const xml::midi_xml& p_e, const std::string& p_filter,
                     const std::string& p_separator) {
  std::string l_text;
  bool l_bFirst = true;
  for (const xml::midi_xml_node& l_child : p_e.children_) {
    // Blank text is skipped before the separator, so indentation in the file adds none. A child
    // rejected by the filter does count and contributes an empty text, and text nodes pass
    // whatever the filter says.
    if (blank(l_child)) continue;
    if (!l_bFirst) l_text += p_separator;
    l_bFirst = false;
    l_text += midi_xml_node_visitor(&p_state, &p_filter)(l_child);
  }
  return l_text;
}

// The pointers lead into the given element's own children and are valid only as long as that tree
// is unchanged.
std::vector<const xml::midi_xml*> elements(const xml::midi_xml& p_e) {
  std::vector<const xml::midi_xml*> l_elements;
  for (const xml::midi_xml_node& l_child : p_e.children_)
    if (l_child.kind_ == xml::midi_xml_node::ELEMENT && l_child.element_) l_elements.push_back(l_child.element_.get());
  return l_elements;
}

std::string visitChild(ReadState& p_state, const xml::midi_xml& p_child, const std::string& p_filter) {
  // An empty filter admits every name. The caller cannot tell a rejected element from an accepted
  // one without text.
  if (!p_filter.empty() && p_filter != p_child.name_) return std::string();
  return midi_xml_visitor(&p_state, &p_filter)(p_child);
}

std::string attribute(const xml::midi_xml& p_e, const std::string& p_name) {
  return getAttrValue(p_e.attributes_, p_name);
}

// Used for ids and for attributes naming ids alike, so both sides of a reference are changed in
// the same way.
std::string normalized(const xml::midi_xml& p_e, const std::string& p_name) {
  std::string l_value = attribute(p_e, p_name);
  aux::normalizeString(l_value);
  return l_value;
}

}  // namespace detail

// Keeps the pointers without owning them, so the state and the filter must outlive the visitor;
// callers use it as a temporary within one expression.
midi_xml_visitor::midi_xml_visitor(detail::ReadState* p_state, const std::string* p_filter)
    : m_state(p_state), m_filter(p_filter) {}

std::string midi_xml_visitor::operator()(const xml::midi_xml& p_element) const {
  const auto& l_rules = detail::rules();
  auto l_it = l_rules.find(p_element.name_);
  // A name without a rule is no error by itself: walkThrough decides by the structure depth.
  if (l_it == l_rules.end()) return detail::walkThrough(*m_state, p_element);
  return l_it->second(*m_state, p_element);
}

midi_xml_node_visitor::midi_xml_node_visitor(detail::ReadState* p_state, const std::string* p_filter)
    : m_state(p_state), m_filter(p_filter) {}

std::string midi_xml_node_visitor::operator()(const xml::midi_xml_node& p_node) const {
  if (p_node.kind_ == xml::midi_xml_node::TEXT) {
    if (!p_node.text_) return std::string();
    const size_t l_first = p_node.text_->find_first_not_of(" \t\n\v\f\r");
    if (l_first == std::string::npos) return std::string();
    // Only the ends are trimmed: a text of 3 between line breaks gives 3, while blanks inside stay
    // and let appendPieces split a member list.
    return p_node.text_->substr(l_first, p_node.text_->find_last_not_of(" \t\n\v\f\r") - l_first + 1);
  }
  if (!p_node.element_) return std::string();
  return detail::visitChild(*m_state, *p_node.element_, m_filter ? *m_filter : std::string());
}

}  // namespace pnml
}  // namespace zelkmc
