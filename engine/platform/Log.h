#pragma once
#include <string>
#include <vector>

// The engine's debug log and the stand-in for the system log.
// Lines go to stderr, or to a file once setLogFile was called; a LogCapture
// in a test collects them instead. Formats are always literals of the
// caller: a text from elsewhere is passed as an argument ("%s"), never as the
// format.
namespace eng {

enum class LogChannel { Debug, System };

void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One line of the system log with its priority (Android's numbers: 3 debug,
// 4 info, ...) and tag.
void logSystem(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Writes `text` as one debug line, as it stands.
void logDebugText(const std::string& text);

// Sends every later line to `path` (appending); an empty path means stderr.
// Answers false, and keeps the current target, when the file cannot be opened.
bool setLogFile(const std::string& path);
// Silences stderr output (captures still receive lines).
void setLogQuiet(bool quiet);

struct LogLine {
    LogChannel channel;
    std::string text;  // for system lines: "<priority> <tag>: <text>"
};

// Collects every line written while it lives (nested captures each get all
// lines). Safe to use while other threads log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> debugLines() const;
    std::vector<std::string> systemLines() const;
    // True when some debug line contains `fragment`.
    bool containsDebug(const std::string& fragment) const;
    void clear();

private:
    friend struct LogSinkAccess;
    void push(LogChannel channel, const std::string& text);
    struct Impl;
    Impl* m_impl;
};

}  // namespace eng
