/*
 * Composes the messages and the one-line description of the exceptions. The constructors without
 * an error number read errno as they run, so nothing that may change it should come between the
 * failing call and the throw.
 */
#include "base/Exception.h"

#include <cerrno>

#include "Win32.h"

// The message is copied but file is kept as a pointer, so its text must outlive the exception and
// its copies.
Exception::Exception(const char* file, int line, const std::string& message)
    : message_(message), file_(file ? file : ""), line_(line) {}

std::string Exception::getDescription() const {
    std::string text = what();
    text += " : '" + message_ + "'";
    if (extra_) text += std::string(" ") + extra_;
    text += " in " + shortenFileName(file_);
    text += " line " + std::to_string(line_);
    return text;
}

std::string Exception::shortenFileName(const std::string& file) {
    if (file.size() < 26) return file;
    return "..." + file.substr(file.size() - 22);
}

ArgumentNullException::ArgumentNullException(const std::string& message)
    : Exception("src\\kaApplication", 6094, message) {}

IOException::IOException(int errorNumber) : Exception("src\\kaApplication", 7823, platform::errorText(errorNumber)) {}

IOException::IOException(const char* file, int line) : Exception(file, line, platform::errorText(errno) + "\n") {}

IOException::IOException(const char* file, int line, const std::string& message) : Exception(file, line, message) {}

Win32Exception::Win32Exception(const char* file, int line) : Exception(file, line, platform::errorText(errno)) {}

Win32Exception::Win32Exception(const char* file, int line, int code)
    : Exception(file, line, platform::errorText(code)) {}

OutOfMemoryException::OutOfMemoryException(int line) : Exception("tzvfs", line, "Out of memory!") {}
