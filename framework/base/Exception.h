#pragma once
// The failures the engine and the game report. Each carries an 8-bit message
// and the throw site's source text and line; the run routine shows
// getDescription() and ends the program. They stand outside namespace lum.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    Exception(const char* file, int line, const std::string& message);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override = default;

    // The class name.
    const char* what() const noexcept override { return "Exception"; }
    // "<what> : '<message>'[ <extra>] in <shortened file> line <line>"
    std::string getDescription() const;
    std::string& getDescription(std::string& out) const { return out = getDescription(); }

    const std::string& message() const { return message_; }
    const char* file() const { return file_; }
    int line() const { return line_; }

    // A file text of 26 characters or more becomes "..." and its last 22.
    static std::string shortenFileName(const std::string& file);

protected:
    std::string message_;
    const char* extra_ = nullptr;  // no thrower sets it
    const char* file_;             // static text of the throw site
    int line_;
};

class ArgumentException : public Exception {
public:
    using Exception::Exception;
    const char* what() const noexcept override { return "ArgumentException"; }
};

class ArgumentNullException : public Exception {
public:
    explicit ArgumentNullException(const std::string& message);
    const char* what() const noexcept override { return "ArgumentNullException"; }
};

class IOException : public Exception {
public:
    // The runtime's text for the error number; the application's source, line 7823.
    explicit IOException(int errorNumber);
    // The runtime's text for the current errno followed by "\n".
    IOException(const char* file, int line);
    // A message of the thrower's own, for faults errno doesn't describe.
    IOException(const char* file, int line, const std::string& message);
    const char* what() const noexcept override { return "IOException"; }
};

class Win32Exception : public Exception {
public:
    // The system's text for the calling thread's last error (errno here).
    Win32Exception(const char* file, int line);
    Win32Exception(const char* file, int line, int code);
    const char* what() const noexcept override { return "Win32Exception"; }
};

class OutOfMemoryException : public Exception {
public:
    explicit OutOfMemoryException(int line);
    const char* what() const noexcept override { return "OutOfMemoryException"; }
};
