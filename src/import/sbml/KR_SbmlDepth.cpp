#include "import/sbml/KR_SbmlDepth.h"

#include <sbml/xml/XMLErrorLog.h>
#include <sbml/xml/XMLHandler.h>
#include <sbml/xml/XMLParser.h>

#include <memory>

LIBSBML_CPP_NAMESPACE_USE

namespace {

// Counts the elements open, and nothing else: no level of the text makes it
// call itself.
class DepthCount : public XMLHandler {
public:
  explicit DepthCount(unsigned p_nDepth) : m_nMax(p_nDepth) {}
  void startElement(const XMLToken &) override {
    if (++m_nDepth > m_nMax)
      m_bTooDeep = true;
  }
  void endElement(const XMLToken &) override { --m_nDepth; }
  bool TooDeep() const { return m_bTooDeep; }

private:
  unsigned m_nMax;
  unsigned m_nDepth = 0;
  bool m_bTooDeep = false;
};

} // namespace

bool KR_SbmlDepthFits(const wxString &p_sPath, unsigned p_nDepth,
                      wxString *p_psReason) {
  DepthCount l_cCount(p_nDepth);
  // The parser libSBML's reader runs, on the file as that reader opens it: the
  // name decides whether and how it is unpacked, and the parser decodes the
  // text in its own encoding, a piece at a time.
  std::unique_ptr<XMLParser> l_pcParser(XMLParser::create(l_cCount));
  if (!l_pcParser) {
    if (p_psReason)
      *p_psReason = wxString::Format(
          wxT("The file %s cannot be read: no XML parser."), p_sPath);
    return false;
  }
  // Its faults are the reader's to tell: they are kept here, unshown.
  XMLErrorLog l_cFaults;
  l_pcParser->setErrorLog(&l_cFaults);
  // libSBML is given the name as the file system's bytes, UTF-8.
  const wxScopedCharBuffer l_cName = p_sPath.utf8_str();
  // A file the parser cannot open or read on, or a fault in its text, stops the
  // reader where it stops the parser: what was read so far fits.
  for (bool l_bMore =
           l_pcParser->parseFirst(l_cName.data() ? l_cName.data() : "", true);
       l_bMore && !l_cCount.TooDeep(); l_bMore = l_pcParser->parseNext()) {
  }
  l_pcParser->parseReset();
  if (!l_cCount.TooDeep())
    return true;
  if (p_psReason)
    *p_psReason = wxString::Format(wxT("The file %s is not read: its elements "
                                       "are nested more than %u deep."),
                                   p_sPath, p_nDepth);
  return false;
}
