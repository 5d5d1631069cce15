// The control of a check that takes an outside program's exit status or silence as its verdict on
// a file: the program is first shown a file of the same kind known to be bad, which it must
// refuse. A program that refuses nothing would let such a check pass on anything; its checks are
// skipped with the reason instead. (Debian's maria crashes once it has read a model, whether good
// or bad, but it prints the syntax errors and undefined names it finds before: its verdict is
// what it prints.)
#pragma once
#include <functional>
#include <string>

namespace korvel_test {

// A file of one kind that every reader of the kind must refuse.
struct BadFile {
  const char* m_pchEnding;  // the file's ending, without the dot
  const char* m_pchText;
};
extern const BadFile kBadXml;         // an element never closed
extern const BadFile kBadNet;         // a net file cut off inside a node
extern const BadFile kBadLatex;       // a document calling a command nobody defined
extern const BadFile kBadPostScript;  // an operator nobody defined
extern const BadFile kBadFig;         // a header and no figure
extern const BadFile kBadOctave;      // a function file with a syntax error
extern const BadFile kBadMaria;       // a model with a line that is no declaration
extern const BadFile kBadStandardML;  // a value of the wrong type
extern const BadFile kBadSbml;        // a reaction of a species the model lacks

// The verdict of a command line: empty when it ends with 0, else its exit status in words.
std::string CommandVerdict(const std::string& p_sCommand);
// xmllint's verdict on the file (well-formed XML), as CommandVerdict gives it.
std::string XmllintVerdict(const std::string& p_sPath);

// Empty when the consumer refuses the bad file, as the verdict reads it (an empty verdict: the
// file is taken); else why its checks say nothing, for GTEST_SKIP. The bad file is written as
// "control.<ending>" into a folder of its own; the verdict on a consumer is taken once in a test
// program.
std::string ControlTaken(const std::string& p_sConsumer, const BadFile& p_rFile,
                         const std::function<std::string(const std::string& p_sPath)>& p_fVerdict);

}  // namespace korvel_test

// Skips the test when the consumer takes its known-bad file.
#define KORVEL_SKIP_WHEN_CONTROL_TAKEN(p_sConsumer, p_rFile, p_fVerdict)                        \
  do {                                                                                         \
    const std::string l_sControlTaken = korvel_test::ControlTaken(p_sConsumer, p_rFile, p_fVerdict); \
    if (!l_sControlTaken.empty()) GTEST_SKIP() << l_sControlTaken;                             \
  } while (0)
