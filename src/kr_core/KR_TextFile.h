// Text files read whole as lines, bounded like a net's text.
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class wxTextFile;

// Opens the file as lines (automatic encoding detection) without the toolkit's own message;
// false, with an error log line naming it and the reason given where asked, when it cannot be
// read or is larger than a net's text may be (KR_NetFileContainer::MAX_TEXT_SIZE). The toolkit
// holds such a file several times over: the imports read through KR_TextLines instead.
bool KR_OpenTextFile(wxTextFile& p_cFile, const wxString& p_sPath, wxString* p_psReason = nullptr);

// Whether a file of that many bytes can be read where the reading takes p_nFactor times its
// size: false, with the reason, when that is more than a net's text may be or more memory than
// the program can still take (its address space and data limits, the memory the system has
// free, the memory its allocator holds free).
bool KR_TextFits(const wxString& p_sPath, unsigned long long p_nSize, unsigned p_nFactor, wxString* p_psReason);
// Whether the work on the file, which takes that many bytes, fits into the memory the program
// can still take: false, with the reason naming the file, when it does not.
bool KR_MemoryFits(const wxString& p_sPath, unsigned long long p_nNeeded, wxString* p_psReason);

// The first part of a text file (HEAD_SIZE bytes or fewer), read before anything else: false,
// with the reason, when the file cannot be opened, is too large (KR_TextFits with the factor),
// or is no text (a NUL byte in a file without a byte order mark of a 16 or 32 bit encoding).
// The head is given without a UTF-8 byte order mark (a mark of 16 or 32 bit units is kept);
// *p_pbWhole tells whether it is the file.
bool KR_ReadTextHead(const wxString& p_sPath, unsigned p_nFactor, std::string* p_psHead, bool* p_pbWhole,
                     wxString* p_psReason);

// A text file held as its bytes and given out line by line, so that it costs about its own size:
// the lines as the toolkit's text files have them (ended by "\n", "\r\n" or "\r"; a last line
// without an end counts), the encoding as the toolkit detects it (a byte order mark, else UTF-8
// when the whole file is valid UTF-8, else Latin-1). Lines are best read in order: one far behind
// the last one read is found again from the nearest of the marks kept every MARK_STEP lines.
class KR_TextLines {
 public:
  static const size_t HEAD_SIZE;
  static const size_t MARK_STEP;
  // A look at the file's first part (as KR_ReadTextHead gives it, never for a file of 16 or 32
  // bit units, and before it is found to be no text) before the rest is read: false refuses the file, with the reason it gives (none
  // where the caller reports the refusal itself).
  using HeadCheck = std::function<bool(const std::string& p_sHead, bool p_bWhole, wxString* p_psReason)>;

  // Reads the file: false, with an error log line and the reason where asked, when it cannot be
  // read, is no text, is too large or cannot be held (memory running out while it is read), or
  // the head check refuses it. A refusal from the first part is given before the rest is read.
  // The factor is what the caller's work on the file costs, in bytes a byte of it (KR_TextFits);
  // the held bytes alone are one.
  bool Open(const wxString& p_sPath, wxString* p_psReason = nullptr, const HeadCheck& p_fnHead = HeadCheck(),
            unsigned p_nFactor = 2);
  void Close();

  size_t GetLineCount() const { return m_nLines; }
  // The bytes held: the file's, without a byte order mark.
  size_t GetSize() const { return m_sBytes.size(); }
  // The line (counted from 0), empty past the last.
  wxString GetLine(size_t p_nLine) const;
  const wxString& GetName() const { return m_sName; }

 private:
  bool Load(const wxString& p_sPath, wxString* p_psReason, const HeadCheck& p_fnHead, unsigned p_nFactor);
  void Index();
  // The byte offset where the line after the one beginning at p_nAt begins.
  size_t NextLine(size_t p_nAt, size_t* p_pnEnd) const;

  wxString m_sName;
  std::string m_sBytes;  // UTF-8 or Latin-1, without byte order mark
  bool m_bUtf8 = true;
  size_t m_nLines = 0;
  std::vector<size_t> m_vMarks;  // the offset of every MARK_STEP-th line
  mutable size_t m_nCursorLine = 0;
  mutable size_t m_nCursorAt = 0;
};
