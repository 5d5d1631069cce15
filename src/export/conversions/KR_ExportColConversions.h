// The conversions among the five coloured net classes (place/transition, extended, stochastic,
// continuous and hybrid), one routine for every ordered pair. Each is a table on the conversion
// frame: which node and edge classes are written under which name, merged or left out, which
// attributes stay behind, which edges are drawn in their class's colour and which are doubled.
// Declarations and all other metadata pass through unchanged.
// What the frame adds for coloured nets is the place writer: a place's markings are written in
// exactly the layout of the target class. The place/transition and extended classes keep one
// marking set in two columns ("Color/Predicate/Function", "Marking"); the stochastic,
// continuous and hybrid classes keep every set in two columns of its own, the main set first
// ("Main: Color(s)", "Main: Marking"). Into the first two, a place keeps the set that is active
// (its colours and its markings) and its "Marking" is that set's first marking; into the other
// three, a single set becomes the main set. The source place is never changed, not even while
// it is written.
#pragma once
#include <vector>

#include "export/conversions/KR_ExportConversion.h"

class KR_DS_Attribute;
class KR_DS_ColListAttribute;

class KR_ExportColConversion : public KR_ExportConversion {
 public:
  // How a place's marking sets reach the file.
  enum class Markings {
    // As the source holds them: the target has the source's layout.
    kKept,
    // The active set alone, as the one set of the place/transition layout.
    kActiveSet,
    // The one set of a place/transition layout as the main set of the simulated layout.
    kMainSet,
  };

  // A marking table as the file receives it.
  struct MarkingTable {
    std::vector<wxString> m_vLabels;
    std::vector<std::vector<wxString>> m_vRows;
    unsigned m_nActiveRow = 0;
    unsigned m_nActiveColumn = 0;
    // The place's "Marking" for the file; m_bMarking false: the place's own.
    bool m_bMarking = false;
    wxString m_sMarking;
  };
  // What the file receives for a place with that marking table; false when the table (and
  // "Marking") go to the file as they are.
  static bool ConvertedMarkings(KR_DS_ColListAttribute* p_pcList, Markings p_eMarkings, MarkingTable* p_pcTable);

  // The table as the place holds it.
  static MarkingTable TableAsItIs(KR_DS_ColListAttribute* p_pcList);

  // A continuous place of a discrete target gets its markings rounded up to whole numbers.
  bool WriteNode(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteAttribute(KR_DS_Attribute* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // A class the palette names is drawn in its colour; every other class keeps its own colours.
  bool WriteColourInformation(KR_Graphic* p_pcVal, KR_XmlWriterElement* p_pcNode) override;

 protected:
  KR_ExportColConversion(const wxString& p_sSource, const wxString& p_sTarget, Markings p_eMarkings,
                         const Texts& p_rTexts);
  // Attributes left out of places only.
  std::vector<wxString> m_vPlaceLeftOut;

 private:
  // Rounds up every marking of the table the file receives, and the place's "Marking".
  void RoundMarkings(KR_DS_Node* p_pcPlace, KR_DS_Attribute* p_pcMarking);

  Markings m_eMarkings;
  // The place under way: its own table and "Marking", and what the file receives instead.
  KR_DS_ColListAttribute* m_pcList = nullptr;
  KR_DS_Attribute* m_pcMarking = nullptr;
  MarkingTable m_cWritten;
};

// Into the coloured place/transition net.
class KR_ExportColCPN2ColPT : public KR_ExportColConversion {
 public:
  KR_ExportColCPN2ColPT();
};
class KR_ExportColStPN2ColPT : public KR_ExportColConversion {
 public:
  KR_ExportColStPN2ColPT();
};
class KR_ExportColExtPT2ColPN : public KR_ExportColConversion {
 public:
  KR_ExportColExtPT2ColPN();
};
class KR_ExportColHPN2ColPN : public KR_ExportColConversion {
 public:
  KR_ExportColHPN2ColPN();
};

// Into the coloured extended net.
class KR_ExportColCPN2ColExtPT : public KR_ExportColConversion {
 public:
  KR_ExportColCPN2ColExtPT();
};
class KR_ExportColPT2ColExtPT : public KR_ExportColConversion {
 public:
  KR_ExportColPT2ColExtPT();
};
class KR_ExportColStPN2ColExPN : public KR_ExportColConversion {
 public:
  KR_ExportColStPN2ColExPN();
};
class KR_ExportColHPN2ColEPN : public KR_ExportColConversion {
 public:
  KR_ExportColHPN2ColEPN();
};

// Into the coloured stochastic net.
class KR_ExportColPT2ColStPN : public KR_ExportColConversion {
 public:
  KR_ExportColPT2ColStPN();
};
class KR_ExportColExtPT2ColStPN : public KR_ExportColConversion {
 public:
  KR_ExportColExtPT2ColStPN();
};
class KR_ExportColCPN2ColSPN : public KR_ExportColConversion {
 public:
  KR_ExportColCPN2ColSPN();
};
class KR_ExportColHPN2ColSPN : public KR_ExportColConversion {
 public:
  KR_ExportColHPN2ColSPN();
};

// Into the coloured continuous net.
class KR_ExportColPT2ColCPN : public KR_ExportColConversion {
 public:
  KR_ExportColPT2ColCPN();
};
class KR_ExportColExtPT2ColCPN : public KR_ExportColConversion {
 public:
  KR_ExportColExtPT2ColCPN();
};
class KR_ExportColSPN2ColCPN : public KR_ExportColConversion {
 public:
  KR_ExportColSPN2ColCPN();
};
class KR_ExportColHPN2ColCPN : public KR_ExportColConversion {
 public:
  KR_ExportColHPN2ColCPN();
};

// Into the coloured hybrid net.
class KR_ExportColSPN2ColHPN : public KR_ExportColConversion {
 public:
  KR_ExportColSPN2ColHPN();
};
class KR_ExportColCPN2ColHPN : public KR_ExportColConversion {
 public:
  KR_ExportColCPN2ColHPN();
};
class KR_ExportColEPN2ColHPN : public KR_ExportColConversion {
 public:
  KR_ExportColEPN2ColHPN();
};
class KR_ExportColPN2ColHPN : public KR_ExportColConversion {
 public:
  KR_ExportColPN2ColHPN();
};
