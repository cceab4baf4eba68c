// The records a child process sends its parent over the channel: one kind of record a line,
// each a tagged list of text fields, with one writer (the child's) and one reader (the
// parent's). Every record also carries how many bytes the child's standard output held when it
// was written, so that the parent can show the module's output and the records in the order
// they happened.
//
// A line is the kind's name, the output mark, then the fields, separated by tabs; a backslash,
// tab, carriage return or line feed inside a field is written as \\, \t, \r or \n.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

enum class RecordKind {
    // A session (`run`, `session`): a line of its report on the standard output or error, a
    // file it began writing as the session goes (which holds what happened so far, should the
    // session end early), a file it finished writing, and its exit status once it is over.
    Out,
    Err,
    Begun,
    Written,
    End,
    // A check (`validate`): the host call a sweep run fails, before the run; what the check
    // found; the faults that fired; the sweep run that first found a problem; how it ended
    // ("pass", "fail", "skip").
    SweepRun,
    Problem,
    Warning,
    Note,
    Skipped,
    Fired,
    FailingAt,
    CheckEnd,
    // Any child that ends early: where the module stopped (last_words.h), and each violation
    // the host saw before the end.
    LastWords,
    ViolationSoFar,
};

struct ChannelRecord {
    RecordKind kind = RecordKind::Out;
    uint64_t outputMark = 0; // bytes of the child's output written before this record
    std::vector<std::string> fields;
};

// ----- the child's side (child_channel.cpp)
// Writes one record to the parent's channel with a single system call, from a buffer on the
// stack: it allocates nothing, so a crash handler may call it, and a record is on the channel
// whole or not at all. A record longer than the buffer loses the end of its last fields.
void WriteRecord(RecordKind kind, std::initializer_list<std::string_view> fields);

// ----- the parent's side
// The record a channel line (without its line end) holds; nullopt for a line that is not one.
std::optional<ChannelRecord> ReadRecord(std::string_view line);

// The kind's name on the channel, for messages about a record.
const char* RecordKindName(RecordKind kind);

// The field at index, or "" when the record has fewer.
const std::string& Field(const ChannelRecord& record, size_t index);

} // namespace simhost
