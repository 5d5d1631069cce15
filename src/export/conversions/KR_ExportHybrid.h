// The conversions into and out of hybrid nets: a place/transition, extended, stochastic or
// continuous net written as a hybrid net (only the class's name changes), and a hybrid net
// written as a continuous net (all places and all transitions in one class each) or as a
// stochastic net (all places in one class, stochastic and continuous transitions in one).
#pragma once
#include "export/conversions/KR_ExportConversion.h"

class KR_Export2HPN : public KR_ExportConversion {
 public:
  KR_Export2HPN();
};

// The two conversions out of hybrid nets: places, and transitions, of several source classes
// go into the class element that the first class of the group made.
class KR_ExportHybridMerge : public KR_ExportConversion {
 public:
  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  // The node as the writer writes it.
  bool WritePlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);
  // The node without its delay and period sets.
  bool WriteTransition(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);

 protected:
  // p_bAllTransitions: every transition class merges into the continuous one (else only the
  // stochastic and the continuous transitions merge).
  KR_ExportHybridMerge(const wxString& p_sTarget, const Texts& p_rTexts, const wxString& p_sPlaceClass,
                       const wxString& p_sTransitionClass, bool p_bAllTransitions);
  void Prepare() override;

 private:
  wxString m_sPlaceClass;
  wxString m_sTransitionClass;
  bool m_bAllTransitions;
  size_t m_nPlaceCount = 0;
  size_t m_nTransitionCount = 0;
};

class KR_ExportHPN2CPN : public KR_ExportHybridMerge {
 public:
  KR_ExportHPN2CPN();
};

class KR_ExportHPN2SPN : public KR_ExportHybridMerge {
 public:
  KR_ExportHPN2SPN();
};
