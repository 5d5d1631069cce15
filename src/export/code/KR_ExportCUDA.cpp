#include "export/code/KR_ExportCUDA.h"

#include "kr_core/kr_defines.h"

KR_ExportCUDA::KR_ExportCUDA()
    : KR_ExportCode({KR_DS_SPN_CLASS}) {}

bool KR_ExportCUDA::DoWrite() {
  PrintNames();
  m_file.Write(wxT("// ") + GetNetName(m_fileName) + wxT("\n"));
  m_file.Write(wxString::Format(wxT("#define num_places %lu\n"), static_cast<unsigned long>(m_mPlaceIds.size())));
  m_file.Write(wxString::Format(wxT("#define num_trans %lu\n\n\n"), static_cast<unsigned long>(m_mTransitionIds.size())));
  // The constants and parameters in the order of their names, unlike the C++ file.
  WriteConstants(true);
  WritePlaces();
  WriteTransitions();
  m_file.Write(wxT("\n"));
  return !IsError();
}

bool KR_ExportCUDA::WritePlaces() {
  m_file.Write(wxT("// place vector\nconst char* places[] = {") + NameList(m_mPlacePrinted, true) + wxT("};\n"));
  m_file.Write(wxT("// marking vector\nunsigned int initMarking[] = {") + MarkingList(false) + wxT("};\n"));
  return true;
}

bool KR_ExportCUDA::WriteTransitions() {
  m_file.Write(wxT("// transition vector\nconst char* trans[] = {") + NameList(m_mTransitionPrinted, true) + wxT("};\n"));
  // These two declarations are the format's own text, kept as its readers know it.
  m_file.Write(wxT("struct delta = {\n\tbool reset;\n\tint val;\n};\n"));
  m_file.Write(wxT("struct pre = {\n\tint lower;\n\tint upper;\n};\n\n"));
  return true;
}
