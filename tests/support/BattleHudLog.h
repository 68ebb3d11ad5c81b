#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/battle/InGameInterface.h"

namespace harness {

// The one log of the battle HUD's reports (InGameInterface::m_ReportListener)
// the tests keep: each report the unit manager and the frame loop make
// becomes a line, in order, "SetScore 36", "SetWave 2", "SetAlly 3",
// "CreateKillCombo", "CreateResult", written when it reaches the HUD and
// before the HUD shows it. The HUD itself does all it does with the report.
class HudReportLog {
public:
    // Where a line goes besides the log's own list.
    using Sink = std::function<void(const std::string& line)>;

    // Listens to `hud` from now on, in place of any listener before; each
    // line is also handed to `sink` when one is given. The lines stay valid
    // however long the HUD lives.
    void listenTo(InGameInterface* hud, Sink sink = nullptr);

    // The line of one report.
    static std::string line(InGameInterface::Report report, int value);

    // Every line so far, how many equal `line`, and those that start with
    // `prefix`.
    const std::vector<std::string>& lines() const { return *m_lines; }
    int count(const std::string& line) const;
    std::vector<std::string> linesOf(const std::string& prefix) const;

private:
    std::shared_ptr<std::vector<std::string>> m_lines = std::make_shared<std::vector<std::string>>();
};

}  // namespace harness
