// simhost diff: both traces read in turn (each let go of as JSON before the next is read), then
// compared and the comparison printed.
#include "simhost/tool/diff_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "simhost/diff/diff_page.h"
#include "simhost/diff/diff_printout.h"
#include "simhost/diff/session_reader.h"

namespace simhost_tool {

namespace {

std::string Reason(int error, int otherwise) {
    return std::strerror(error != 0 ? error : otherwise);
}

// The page's path tried before the traces are read, so that one that cannot be written is named
// at once with the system's reason, rather than after the comparison in place of its verdict.
// Tried without emptying the file: the path may be one of the traces. A file made only to try
// is taken away again.
bool PageWritable(const std::string& path, std::ostream& err) {
    std::error_code ignored;
    const bool existed = std::filesystem::exists(path, ignored);
    errno = 0;
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    if (!probe) {
        err << "simhost: cannot write the page " << path << ": " << Reason(errno, EACCES) << "\n";
        return false;
    }
    probe.close();
    if (!existed)
        std::filesystem::remove(path, ignored);
    return true;
}

bool WritePage(const std::string& path, const simhost::diff::TraceDiff& diff,
               const simhost::diff::SessionRecord& a, const simhost::diff::SessionRecord& b,
               const simhost::InternedText& texts, std::ostream& out, std::ostream& err) {
    errno = 0;
    std::ofstream page(path, std::ios::binary | std::ios::trunc);
    if (page)
        simhost::diff::WriteDiffPage(diff, a, b, texts, page);
    page.close();
    if (!page) {
        err << "simhost: cannot write the page " << path << ": " << Reason(errno, EIO) << "\n";
        return false;
    }
    out << "Page " << path << "\n";
    return true;
}

} // namespace

int DiffTraces(const DiffOptions& options, std::ostream& out, std::ostream& err) {
    const bool pageWanted = !options.html.empty();
    const bool pageRefused = pageWanted && !PageWritable(options.html, err);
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
    const bool pageWritten =
        !pageWanted ||
        (!pageRefused && WritePage(options.html, diff, *records[0], *records[1], texts, out, err));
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
