// The signature side file of a net: "<net file>.sgn" holds the net file's name, the time of
// signing and two MD5 digests of the net's XML document, one of the whole document and one of
// the document without its layout (every "graphics" element removed). Comparing them with fresh
// digests tells whether a net is unchanged, changed only in its layout, or changed.
//
// This is a change detector, not an authentication: anyone who edits the net can sign it again.
//
// Digests are taken over the UTF-8 bytes of the re-serialised document. Signature files written
// by earlier versions digested a text in which every character outside ASCII was folded to "_";
// verification still accepts those and says so through UsedFoldedDigest().
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "kr_core/KR_Error.h"

class wxXmlDocument;
class wxXmlNode;

class KR_Signer : public KR_Error {
 public:
  // MD5 (RFC 1321) of a byte string; the digest text is 32 upper-case hexadecimal digits.
  class MD5Hasher {
   public:
    explicit MD5Hasher(const std::string& p_sData = std::string());
    virtual ~MD5Hasher() = default;

    const std::string& hash();
    const std::string& getDigest();
    bool dataEmpty() const { return m_sData.empty(); }
    void setData(const std::string& p_sData);

   private:
    void Transform(const uint8_t* p_pBlock);

    std::string m_sData;
    std::string m_sDigest;
    uint32_t m_aState[4];
    uint8_t m_aBlock[64];
  };

  explicit KR_Signer(const wxString& p_sPath);
  virtual ~KR_Signer();

  const wxString& getKRFileName() const { return m_sPath; }
  void setKRFileName(const wxString& p_sPath);
  static wxString getFileNameFromPath(const wxString& p_sPath);
  // The path of the signature file that belongs to the net file.
  wxString GetSignaturePath() const { return m_sPath + wxT(".sgn"); }

  // Writes the signature file. False, with the reason in the error text, when the net could
  // not be read as a document or the signature file could not be written.
  bool updateSignatureFile();

  // The digests of the net file; empty (and the error text set) when the net could not be read.
  wxString getSignatureOfFile();
  wxString getSignatureOfStructure();

  // The values of the signature file; they are read on first use. False, with the reason in
  // the error text, when the file cannot be read or seems to be corrupted.
  bool getSignatureOfFileInSgnFile(wxString* p_psValue);
  bool getSignatureOfStructureInSgnFile(wxString* p_psValue);
  bool getTimeStampInSgnFile(wxString* p_psValue);

  // Whether the net still has the digest the signature file holds. False when the answer could
  // not be found (error text set); the answer is then untouched.
  bool verifyFile(bool* p_pbUnchanged);
  bool verifyStructure(bool* p_pbUnchanged);
  // Whether a verification was accepted through the folded digest of earlier versions.
  bool UsedFoldedDigest() const { return m_bUsedFolded; }

  // The document text that is digested; with the flag set, the layout is removed first (in the
  // signer's own copy, for good). Empty when the net could not be read.
  wxString serialize(bool p_bWithoutGraphics);

  // The time stamp form of a signature file: the C library's asctime without its line end.
  static wxString FormatTimeStamp(const struct tm& p_tTime);
  // The digest text of earlier versions: every character outside ASCII counted as "_".
  static std::string FoldedBytes(const wxString& p_sText);

 private:
  void Clear();
  void readXMLFile();
  bool readSignatureFile();
  bool createSignatureOfFile();
  bool createSignatureOfStructure();
  bool Digest(bool p_bWithoutGraphics, std::string* p_psDigest, std::string* p_psFolded);
  void filterGraphicNodes(wxXmlNode* p_pcNode);
  bool Verify(bool p_bStructure, bool* p_pbUnchanged);

  wxString m_sPath;
  std::unique_ptr<wxXmlDocument> m_pcDocument;
  wxString m_sReadError;
  std::string m_sFileDigest;
  std::string m_sStructureDigest;
  std::string m_sFileFolded;
  std::string m_sStructureFolded;
  wxString m_sSgnTimeStamp;
  wxString m_sSgnFileDigest;
  wxString m_sSgnStructureDigest;
  bool m_bUsedFolded = false;
};
