/*
 * Gathers the failures met while a user's command runs and tells them once, when the outermost
 * command ends. The constructor puts that command into a single slot, the static notes add to
 * whatever sits there, from any depth of calls, and the destructor empties the slot and hands the
 * text to the user services. The shared state has no lock, so notes from other threads are
 * dropped.
 */
#include "kr_core/KR_UserCommand.h"

#include <wx/defs.h>
#include <wx/thread.h>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"

namespace {
// The most failures a box lists; the log window holds them all.
constexpr size_t kListed = 10;

// Never reset: a caller compares the count before and after a part to see whether a box came up.
unsigned long& ErrorBoxes() {
  static unsigned long s_nShown = 0;
  return s_nShown;
}

// A count, not a flag, so that parts can nest: with two alive, the end of the inner one leaves 1
// and notes stay off.
int& HushedParts() {
  static int s_nParts = 0;
  return s_nParts;
}
}  // namespace

KR_UserCommand*& KR_UserCommand::Running() {
  static KR_UserCommand* s_pcRunning = nullptr;
  return s_pcRunning;
}

KR_UserCommand::KR_UserCommand(const wxString& p_sName) : m_sName(p_sName) {
  // A command that another runs is part of it: the outer one tells.
  if (!wxThread::IsMain() || Running()) return;
  Running() = this;
  m_bOutermost = true;
}

KR_UserCommand::~KR_UserCommand() {
  if (!m_bOutermost) return;
  // Emptied before anything is told, so that a failure while telling is not noted into this dying
  // object.
  Running() = nullptr;
  if (m_bCancelled) return;
  const wxArrayString& l_asTold = m_asWords.IsEmpty() ? m_asLines : m_asWords;
  // A box shown meanwhile has told the user already; a verdict still brings the log window up.
  const wxString l_sFailure = l_asTold.IsEmpty() || m_bBoxShown ? wxString() : Describe(m_sName, l_asTold);
  if (m_bVerdict || !l_sFailure.IsEmpty()) KR_UserServices::Get()->TellOutcome(m_sName, l_sFailure);
}

bool KR_UserCommand::Noting() { return wxThread::IsMain() && Running() && HushedParts() == 0; }

KR_UserCommand::Hushed::Hushed() {
  if (wxThread::IsMain()) ++HushedParts();
}

KR_UserCommand::Hushed::~Hushed() {
  if (wxThread::IsMain()) --HushedParts();
}

void KR_UserCommand::Note(const wxString& p_sWords) {
  if (!Noting() || p_sWords.IsEmpty()) return;
  if (Running()->m_asWords.Index(p_sWords) == wxNOT_FOUND) Running()->m_asWords.Add(p_sWords);
}

void KR_UserCommand::Cancelled() {
  if (wxThread::IsMain() && Running()) Running()->m_bCancelled = true;
}

bool KR_UserCommand::HasWords() { return wxThread::IsMain() && Running() && !Running()->m_asWords.IsEmpty(); }

void KR_UserCommand::NoteErrorLine(const wxString& p_sLine) {
  if (!Noting()) return;
  // Stripped before the comparison, so that the same message from two source places counts once.
  const wxString l_sLine = KR_WithoutSourcePlaces(p_sLine).Strip(wxString::both);
  if (!l_sLine.IsEmpty() && Running()->m_asLines.Index(l_sLine) == wxNOT_FOUND) Running()->m_asLines.Add(l_sLine);
}

void KR_UserCommand::NoteBoxShown(long p_nStyle) {
  if (!wxThread::IsMain()) return;
  if (p_nStyle & wxICON_ERROR) ++ErrorBoxes();
  if (Running()) Running()->m_bBoxShown = true;
}

unsigned long KR_UserCommand::ErrorBoxesShown() { return ErrorBoxes(); }

wxString KR_UserCommand::Describe(const wxString& p_sName, const wxArrayString& p_asWords) {
  // Twelve entries give the plural heading, ten listed lines and "- and 2 more".
  wxString l_sText = p_sName + wxT(" met ") + (p_asWords.size() == 1 ? wxT("this problem:") : wxT("these problems:"));
  for (size_t l_n = 0; l_n < p_asWords.size() && l_n < kListed; ++l_n) l_sText << wxT("\n- ") << p_asWords[l_n];
  if (p_asWords.size() > kListed) l_sText << wxString::Format(wxT("\n- and %zu more"), p_asWords.size() - kListed);
  return l_sText + wxT("\n\nThe Log window (Alt+3) shows what happened.");
}
