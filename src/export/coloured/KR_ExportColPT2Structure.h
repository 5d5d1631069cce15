// The structure export: a coloured Petri, extended, stochastic or continuous net written as
// the native file of its plain class without unfolding. Every place, transition, arc and
// declaration is written once and as it is; the file names the plain class, and each place's
// colour marking table is left out (Petri and extended nets) or written as the plain class's
// one-row marking table holding the place's marking (stochastic and continuous nets). One
// routine serves the four classes: its texts follow the net it was last asked about, the file
// follows the net it writes. The open net is not changed.
#pragma once
#include "export/conversions/KR_ExportConversion.h"

class KR_ExportColPT2Structure : public KR_ExportConversion {
 public:
  KR_ExportColPT2Structure();

  // Remembers the net's class for the texts (also when it refuses the net) and accepts the
  // four coloured classes; clears the error state of the previous export first.
  bool AcceptsDoc(const KR_ExportContext& p_rContext) override;
  // False, with an error naming the class, for a net of another class.
  bool Write(const KR_ExportContext& p_rContext, const wxString& p_sFileName) override;
  using KR_ExportConversion::Write;
  wxString GetName() override;
  wxString GetDescr() override;
  wxString GetExtension() override;
  wxString GetFileDescr() override;

  bool WriteNetclass(KR_DS_Netclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) override;
  bool WriteData(KR_Data* p_pcData, KR_XmlWriterElement* p_pcNode) override;
  bool WritePlace(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot);

  // What follows from a coloured class: the plain class written, the texts and whether places
  // keep a plain marking table. Null for any other class.
  struct Form {
    wxString m_sColoured;
    wxString m_sPlain;
    const wxChar* m_pchName;
    const wxChar* m_pchDescr;
    const wxChar* m_pchExtension;
    const wxChar* m_pchFileDescr;
    bool m_bPlainMarkings;
  };
  static const Form* FormOf(const wxString& p_sNetclass);

 private:
  // The class of the net last asked about, for the texts.
  wxString m_sNetClassName;
  // The form of the net being written.
  const Form* m_pcWritten = nullptr;
  // While a place's plain marking table is written: the table made for the file, and the
  // place's own table whose labels it takes.
  KR_DS_Attribute* m_pcCopy = nullptr;
  KR_DS_Attribute* m_pcOriginal = nullptr;
};
