// simhost diff: both traces read in turn (each let go of as JSON before the next is read), then
// compared and the comparison printed.
#include "simhost/tool/diff_command.h"

#include <fstream>
#include <optional>

#include "simhost/diff/diff_page.h"
#include "simhost/diff/diff_printout.h"
#include "simhost/diff/session_reader.h"

namespace simhost_tool {

int DiffTraces(const DiffOptions& options, std::ostream& out, std::ostream& err) {
    simhost::InternedText texts;
    std::optional<simhost::diff::SessionRecord> records[2];
    const std::string* paths[2] = {&options.a, &options.b};
    for (int i = 0; i < 2; ++i) {
        simhost::diff::SessionReadResult read = simhost::diff::ReadSessionTrace(*paths[i], texts);
        if (!read.record)
            err << "simhost: " << *paths[i] << ": " << read.error << "\n";
        records[i] = std::move(read.record);
    }
    if (!records[0] || !records[1])
        return 2;
    const simhost::diff::TraceDiff diff =
        simhost::diff::CompareSessions(*records[0], *records[1], texts);
    // The page first, so that the verdict stays the last line.
    bool pageWritten = true;
    if (!options.html.empty()) {
        std::ofstream page(options.html, std::ios::binary | std::ios::trunc);
        if (page)
            simhost::diff::WriteDiffPage(diff, *records[0], *records[1], texts, page);
        page.close();
        pageWritten = static_cast<bool>(page);
        if (pageWritten)
            out << "Page " << options.html << "\n";
    }
    simhost::diff::PrintTraceDiff(diff, out);
    if (!pageWritten) {
        err << "simhost: cannot write the page " << options.html << "\n";
        return 2;
    }
    switch (simhost::diff::Judge(diff)) {
    case simhost::diff::Verdict::Same:
        return 0;
    case simhost::diff::Verdict::Differs:
        return 1;
    case simhost::diff::Verdict::CannotTell:
        return 2;
    }
    return 2;
}

} // namespace simhost_tool
