// Net classes as data: a net class declares what its CreateGraph adds to a graph as a table of
// element-class descriptors, each with its table of attribute descriptors, and one builder
// fills the graph from it. A table describes what a class adds on top of its base class: an
// entry names a new element class, or one the base built (renamed when it says from which),
// and its attributes are appended to what the base gave the prototype.
#pragma once
#include <wx/string.h>

#include <utility>
#include <vector>

class KR_Data;
class KR_DS_Animation;
class KR_DS_Animator;
class KR_DS_Attribute;
class KR_DS_Graph;
class KR_Graphic;
class KR_WDG_DialogBase;

// The editors of the property dialog. The model names the kind only; the window floor installs
// the factory that turns a kind into its widget.
enum class KR_DS_EditorKind {
  None, Text, Multiline, ShowOnly, Bool, Filename, ColList, Graphic, Unsigned, SoundList,
  // Function and weight sets, a look-up table's rows, a look-up table's unique name.
  FunctionList, LookupTable, LookupTableName,
  // A parameter's value sets (real numbers only), a list of values with a chosen one, a value
  // picked from the net's colour sets, and an editor that shows nothing (it replaces the editor
  // a class inherits, where None would leave it in place).
  ParameterList, List, Colorset, NoEditor,
  // The pages of coloured nets: a place's markings per colour (token-game and simulated
  // classes), a transition's guards, an arc's inscriptions and a transition's value table with
  // a predicate per row; a coloured place's token total, shown as its markings give it.
  ColMarkingList, ColStMarkingList, Guard, ArcInscription, ColStFunctionList, ColMarkingTotal,
};

// Makes the widget of an editor kind for the page and its ordering, with the bounds of a number
// editor; null for None.
typedef KR_WDG_DialogBase* (*KR_DS_EditorFactory)(KR_DS_EditorKind p_eKind, const wxString& p_sPage,
                                                  unsigned p_nOrdering, unsigned p_nMinimum,
                                                  unsigned p_nMaximum);
// Without a factory (a program without windows) no widgets are registered.
void KR_DS_SetEditorFactory(KR_DS_EditorFactory p_fFactory);
KR_DS_EditorFactory KR_DS_GetEditorFactory();

// Pages of the property dialog without an ordering sort after the ordered ones.
constexpr unsigned KR_DS_UNORDERED = 4294967295u;

// One attribute of an element class's prototype: how it is made and with which initial text,
// its editor and page, whether the global show settings list it, and its label.
struct KR_DS_AttributeDesc {
  typedef KR_DS_Attribute* (*Maker)(const wxString& p_sName, const wxString& p_sInitial);
  typedef KR_Graphic* (*LabelMaker)(KR_DS_Attribute* p_pcAttr, const wxString& p_sFormat);
  // Changes the attribute after it is made or found (labels and rows of a base's table).
  typedef void (*Adjuster)(KR_DS_Attribute* p_pcAttr);

  // A new attribute made by the maker; a null maker names an attribute the base class added:
  // the entry switches its global flag on, registers its editor in place of the base's, gives
  // it its label in place of all the base's and adjusts it, as far as it says.
  KR_DS_AttributeDesc(const wxChar* p_pchName, Maker p_fMake, const wxChar* p_pchInitial = wxT(""))
      : m_pchName(p_pchName), m_fMake(p_fMake), m_pchInitial(p_pchInitial) {}
  KR_DS_AttributeDesc& Editor(KR_DS_EditorKind p_eKind, const wxChar* p_pchPage,
                              unsigned p_nOrdering = KR_DS_UNORDERED) {
    m_eEditor = p_eKind;
    m_pchPage = p_pchPage;
    m_nOrdering = p_nOrdering;
    return *this;
  }
  KR_DS_AttributeDesc& Global() {
    m_bGlobal = true;
    return *this;
  }
  KR_DS_AttributeDesc& Adjust(Adjuster p_fAdjust) {
    m_fAdjust = p_fAdjust;
    return *this;
  }
  // The bounds a number editor accepts.
  KR_DS_AttributeDesc& Range(unsigned p_nMinimum, unsigned p_nMaximum) {
    m_nMinimum = p_nMinimum;
    m_nMaximum = p_nMaximum;
    return *this;
  }
  // A label (or symbol) at the offset from its element, shown or hidden at first.
  KR_DS_AttributeDesc& Label(LabelMaker p_fMake, double p_nX, double p_nY, bool p_bShow,
                             const wxChar* p_pchFormat = wxT("%")) {
    m_fLabel = p_fMake;
    m_nLabelX = p_nX;
    m_nLabelY = p_nY;
    m_bLabelShown = p_bShow;
    m_pchFormat = p_pchFormat;
    return *this;
  }

  const wxChar* m_pchName;
  Maker m_fMake;
  const wxChar* m_pchInitial;
  KR_DS_EditorKind m_eEditor = KR_DS_EditorKind::None;
  const wxChar* m_pchPage = wxT("");
  unsigned m_nOrdering = KR_DS_UNORDERED;
  unsigned m_nMinimum = 0;
  unsigned m_nMaximum = 2147483647u;
  bool m_bGlobal = false;
  Adjuster m_fAdjust = nullptr;
  LabelMaker m_fLabel = nullptr;
  double m_nLabelX = 0, m_nLabelY = 0;
  bool m_bLabelShown = false;
  const wxChar* m_pchFormat = wxT("%");
};

enum class KR_DS_ClassSort { Node, Edge, Metadata };

// One element class: its names, the tree lists it appears in, its shape, its attributes, the
// coarse link of its subnets, its graphic editor and its animators.
struct KR_DS_ClassDesc {
  // The shape of new elements, made on the prototype; the net class's name picks preferences.
  typedef KR_Graphic* (*ShapeMaker)(KR_Data* p_pcPrototype, const wxString& p_sNetclass);
  typedef KR_DS_Animator* (*AnimatorMaker)();

  KR_DS_ClassDesc(KR_DS_ClassSort p_eSort, const wxChar* p_pchName)
      : m_eSort(p_eSort), m_pchName(p_pchName) {}
  static KR_DS_ClassDesc Node(const wxChar* p_pchName) { return {KR_DS_ClassSort::Node, p_pchName}; }
  static KR_DS_ClassDesc Edge(const wxChar* p_pchName) { return {KR_DS_ClassSort::Edge, p_pchName}; }
  static KR_DS_ClassDesc Metadata(const wxChar* p_pchName) {
    return {KR_DS_ClassSort::Metadata, p_pchName};
  }

  // The base's class of that name becomes this class, display name included.
  KR_DS_ClassDesc& From(const wxChar* p_pchOld) {
    m_pchFrom = p_pchOld;
    return *this;
  }
  // The entry changes a class the base built; a graph without it fails the build.
  KR_DS_ClassDesc& Existing() {
    m_bExisting = true;
    return *this;
  }
  // The base's figure of the class is removed: its elements are not drawn.
  KR_DS_ClassDesc& NoFigure() {
    m_bNoFigure = true;
    return *this;
  }
  KR_DS_ClassDesc& Display(const wxChar* p_pchName) {
    m_pchDisplayName = p_pchName;
    return *this;
  }
  KR_DS_ClassDesc& Abbreviation(const wxChar* p_pchAbbr) {
    m_pchAbbreviation = p_pchAbbr;
    return *this;
  }
  KR_DS_ClassDesc& Shortcut(const wxChar* p_pchShortcut) {
    m_pchShortcut = p_pchShortcut;
    return *this;
  }
  // "EDC": element tree, declaration tree, colour-set tree, each "1" or "0".
  KR_DS_ClassDesc& Lists(const char* p_pchFlags) {
    m_pchLists = p_pchFlags;
    return *this;
  }
  KR_DS_ClassDesc& SharesCounterOf(const wxChar* p_pchClass) {
    m_pchCounterOf = p_pchClass;
    return *this;
  }
  KR_DS_ClassDesc& Shape(ShapeMaker p_fShape) {
    m_fShape = p_fShape;
    return *this;
  }
  KR_DS_ClassDesc& Attributes(std::vector<KR_DS_AttributeDesc> p_vAttributes) {
    m_vAttributes = std::move(p_vAttributes);
    return *this;
  }
  // Attributes the base class gave the prototype that this class does not have.
  KR_DS_ClassDesc& Removes(std::vector<const wxChar*> p_vNames) {
    m_vRemoved = std::move(p_vNames);
    return *this;
  }
  // Its nodes hold subnets of nodes of the inner class, labelled by the node's "Name".
  KR_DS_ClassDesc& Coarse(const wxChar* p_pchInner) {
    m_pchCoarseInner = p_pchInner;
    return *this;
  }
  KR_DS_ClassDesc& GraphicEditor() {
    m_bGraphicEditor = true;
    return *this;
  }
  // Another prototype animator of the class, after those named before.
  KR_DS_ClassDesc& Animator(AnimatorMaker p_fMake) {
    m_vAnimators.push_back(p_fMake);
    return *this;
  }

  KR_DS_ClassSort m_eSort;
  const wxChar* m_pchName;
  const wxChar* m_pchFrom = nullptr;
  bool m_bExisting = false;
  bool m_bNoFigure = false;
  const wxChar* m_pchDisplayName = nullptr;
  const wxChar* m_pchAbbreviation = nullptr;
  const wxChar* m_pchShortcut = nullptr;
  const char* m_pchLists = nullptr;
  const wxChar* m_pchCounterOf = nullptr;
  ShapeMaker m_fShape = nullptr;
  std::vector<KR_DS_AttributeDesc> m_vAttributes;
  std::vector<const wxChar*> m_vRemoved;
  const wxChar* m_pchCoarseInner = nullptr;
  bool m_bGraphicEditor = false;
  std::vector<AnimatorMaker> m_vAnimators;
};

// What a net class adds to a graph: its element classes in order and its animation.
struct KR_DS_ClassTable {
  typedef KR_DS_Animation* (*AnimationMaker)(const wxString& p_sNetclass);
  std::vector<KR_DS_ClassDesc> m_vClasses;
  AnimationMaker m_fAnimation = nullptr;
};

// Adds or changes the table's element classes in the graph, in table order, and registers
// their widgets, animators and the animation under the graph's net class. False (with the
// graph's error text) when the graph is null, an entry names a class or base attribute the
// graph lacks, or a class or attribute cannot be made; the other entries are built.
bool KR_DS_BuildClasses(KR_DS_Graph* p_pcGraph, const KR_DS_ClassTable& p_cTable);

// Makers for the tables: attributes built from name and initial text, labels from attribute
// and format.
template <class ATTRIBUTE>
KR_DS_Attribute* KR_DS_NewAttribute(const wxString& p_sName, const wxString& p_sInitial) {
  return new ATTRIBUTE(p_sName, p_sInitial);
}
// The visible "ID", numbered by the class's counter.
KR_DS_Attribute* KR_DS_NewIdAttribute(const wxString& p_sName, const wxString& p_sInitial);
// The logic flag of a node, which pairs nodes of one "Name"; initially off.
KR_DS_Attribute* KR_DS_NewLogicAttribute(const wxString& p_sName, const wxString& p_sInitial);

// A label showing the value through the format (text, number, weight, table labels).
template <class LABEL>
KR_Graphic* KR_DS_FormatLabel(KR_DS_Attribute* p_pcAttr, const wxString& p_sFormat) {
  return new LABEL(p_pcAttr, p_sFormat, 0.0, 0.0);
}
// A label or symbol that takes no format (comments, images, tokens).
template <class LABEL>
KR_Graphic* KR_DS_PlainLabel(KR_DS_Attribute* p_pcAttr, const wxString&) {
  return new LABEL(p_pcAttr);
}
// A symbol drawn at its own size (the tokens of a marking).
template <class LABEL>
KR_Graphic* KR_DS_SizedLabel(KR_DS_Attribute* p_pcAttr, const wxString&) {
  return new LABEL(p_pcAttr, 0.0, 0.0);
}
