#pragma once
// The stand-in for what the game took from Win32: the executable's path and
// version, message boxes, the per-user data folder. The only code that reads
// /proc or calls fork and exec.
#include <string>

namespace platform {

// Full path of the running executable; empty when it can't be read.
std::wstring executablePath();

// "V%d.%d.%d.%d" from the build's project version.
std::wstring versionText();

// One line on stderr, "caption: text".
void showMessageBox(const std::wstring& caption, const std::wstring& text);

// $XDG_DATA_HOME (default ~/.local/share) / company / game, each level created
// when missing. Ends with "/". Empty when no base folder can be found.
std::wstring dataFolder(const std::wstring& company, const std::wstring& game);

// Hands an http:// or https:// link to xdg-open, as its one argument, with
// no shell in between; the program is not waited for. False for any other
// link and when no process could be started.
bool openLink(const std::wstring& link);

// The system's text for an error code (errno here); empty when it has none.
std::string errorText(int code);

// Structured exceptions. SIGSEGV, SIGBUS, SIGILL and SIGFPE stand in for
// them, with the codes of an access violation (0xC0000005), a misalignment
// (0x80000002), an illegal instruction (0xC000001D) and an integer divide by
// zero (0xC0000094). On such a signal the translator runs, then the entry
// handler, both on the faulting thread inside the signal handler (so they may
// only do async-signal-safe work), and the process ends with status 1.
using StructuredExceptionHandler = void (*)(unsigned code);
void setStructuredExceptionTranslator(StructuredExceptionHandler translator);
void setStructuredExceptionEntryHandler(StructuredExceptionHandler handler);
// Gives the calling thread an alternate signal stack for the rest of its life,
// so that a stack overflow on it still reaches the handlers. Every thread that
// runs our code calls it first (setting a handler does it for its thread);
// later calls on the same thread do nothing.
void prepareThreadForStructuredExceptions();

// showMessageBox for signal handlers: no allocation, one write to stderr.
void showMessageBoxFromSignal(const char* caption, const char* text);

// Stops in the debugger when one is attached; does nothing otherwise.
// Safe in a signal handler.
void debugBreak();

}  // namespace platform
