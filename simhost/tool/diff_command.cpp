// simhost diff: both traces read in turn (each let go of as JSON before the next is read), then
// compared and the comparison printed.
#include "simhost/tool/diff_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "simhost/diff/diff_page.h"
#include "simhost/diff/diff_printout.h"
#include "simhost/diff/session_reader.h"

namespace simhost_tool {

namespace {

// The page's file opened before the traces are read, so that a path that cannot be written is
// named at once with the system's reason, rather than after the comparison in place of its
// verdict.
std::optional<std::ofstream> OpenPage(const std::string& path, std::ostream& err) {
    errno = 0;
    std::ofstream page(path, std::ios::binary | std::ios::trunc);
    if (page)
        return page;
    const int reason = errno != 0 ? errno : EACCES;
    err << "simhost: cannot write the page " << path << ": " << std::strerror(reason) << "\n";
    return std::nullopt;
}

} // namespace

int DiffTraces(const DiffOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<std::ofstream> page;
    if (!options.html.empty())
        page = OpenPage(options.html, err);
    const bool pageRefused = !options.html.empty() && !page;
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
    bool pageWritten = !pageRefused;
    if (page) {
        simhost::diff::WriteDiffPage(diff, *records[0], *records[1], texts, *page);
        page->close();
        pageWritten = static_cast<bool>(*page);
        if (pageWritten)
            out << "Page " << options.html << "\n";
        else
            err << "simhost: cannot write the page " << options.html << ": "
                << std::strerror(errno != 0 ? errno : EIO) << "\n";
    }
    simhost::diff::PrintTraceDiff(diff, out, {simhost::diff::kListedChanges, options.all});
    if (!pageWritten)
        return 2;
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
