// Writes a node vector system as a node-set file, in UTF-8, through a temporary file that
// replaces the target only when everything was written. It visits the vectors twice: once for
// the value blocks, once for the name lines.
#pragma once
#include <wx/string.h>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_NodeVector.h"

class KR_DS_NodeVectorSystem;

class KR_VectorWriter : public KR_Error, public KR_DS_Visitor {
 public:
  KR_VectorWriter() = default;
  virtual ~KR_VectorWriter() = default;

  // Appends the vector's block (value phase) or name line (name phase) to the text.
  bool Visit(KR_DS_NodeVector* p_pcVector) override;
  // False, with the reason in the error text and the file as it was, for a null system, an
  // empty path, a name or comment holding a bar (the file has no way to write it) or a file
  // that cannot be written.
  virtual bool Write(KR_DS_NodeVectorSystem* p_pcNvs, const wxString& p_sPath);
  // The text that Write puts in the file; false as Write for a bar in a name or comment.
  bool Format(KR_DS_NodeVectorSystem* p_pcNvs, wxString* p_psText);

 private:
  bool m_bNamePhase = false;
  KR_DS_NodeVectorSystem* m_pcNvs = nullptr;
  wxString m_sText;
  bool m_bRefused = false;
};
