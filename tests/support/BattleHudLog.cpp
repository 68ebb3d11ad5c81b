/*
 * Turns the HUD's reports into text lines through a listener installed on the HUD, and answers
 * questions about the lines gathered so far. The listener and the log share one list, and an
 * optional sink gets each line after it is stored.
 */
#include "tests/support/BattleHudLog.h"

namespace harness {

void HudReportLog::listenTo(InGameInterface* hud, Sink sink) {
    if (!hud) return;
    // Captured by value, so the HUD's listener keeps the list alive even after the log is gone.
    std::shared_ptr<std::vector<std::string>> lines = m_lines;
    hud->m_ReportListener = [lines, sink](InGameInterface::Report report, int value) {
        const std::string made = line(report, value);
        lines->push_back(made);
        if (sink) sink(made);
    };
}

std::string HudReportLog::line(InGameInterface::Report report, int value) {
    switch (report) {
    case InGameInterface::Report::Score: return "SetScore " + std::to_string(value);
    case InGameInterface::Report::Wave: return "SetWave " + std::to_string(value);
    case InGameInterface::Report::Ally: return "SetAlly " + std::to_string(value);
    case InGameInterface::Report::KillCombo: return "CreateKillCombo";
    case InGameInterface::Report::Result: return "CreateResult";
    }
    return "?";
}

int HudReportLog::count(const std::string& line) const {
    int n = 0;
    // The comparison is added as 0 or 1.
    for (const std::string& l : *m_lines) n += l == line;
    return n;
}

std::vector<std::string> HudReportLog::linesOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : *m_lines)
        if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
}

}  // namespace harness
