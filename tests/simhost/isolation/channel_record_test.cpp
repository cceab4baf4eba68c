// The child contract's two encodings, each written and read back by the one writer and reader:
// a channel record whatever bytes its fields hold, cut whole at the writer's limit, and a line
// that is no record refused; the child's arguments, and arguments that are not a child's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/isolation/child_arguments.h"
#include "simhost/isolation/record_encoding.h"

namespace simhost_self {
namespace {

using simhost::ChannelRecord;
using simhost::RecordKind;

std::optional<ChannelRecord> RoundTrip(RecordKind kind, uint64_t mark,
                                       std::initializer_list<std::string_view> fields,
                                       size_t capacity = 4096) {
    std::vector<char> buffer(capacity);
    const size_t size = simhost::EncodeRecord(buffer.data(), capacity, kind, mark, fields);
    EXPECT_LE(size, capacity);
    EXPECT_EQ(buffer[size - 1], '\n');
    // One record a line: no line end inside it.
    EXPECT_EQ(std::string_view(buffer.data(), size - 1).find('\n'), std::string_view::npos);
    return simhost::ReadRecord(std::string_view(buffer.data(), size - 1));
}

TEST(ChannelRecord, CarriesAnyTextInItsFieldsAndItsOutputMark) {
    const std::string awkward = "tab\there, line\nend, CR\r, back\\slash \\t not a tab, \xFF\x01";
    const std::optional<ChannelRecord> record =
        RoundTrip(RecordKind::LastWords, 123456789012345ull, {"", awkward, "plain"});

    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->kind, RecordKind::LastWords);
    EXPECT_EQ(record->outputMark, 123456789012345ull);
    EXPECT_EQ(record->fields, (std::vector<std::string>{"", awkward, "plain"}));
}

// What does not fit is cut at the end: the earlier fields whole, no escape split in two, no
// later field moved into the place of a cut one.
TEST(ChannelRecord, TooLongIsCutAtItsEnd) {
    const std::string escapes(100, '\t');
    const std::optional<ChannelRecord> record =
        RoundTrip(RecordKind::Problem, 7, {"first", escapes, "never"}, 64);

    ASSERT_TRUE(record.has_value());
    ASSERT_EQ(record->fields.size(), 2u);
    EXPECT_EQ(record->fields[0], "first");
    EXPECT_EQ(record->fields[1], std::string(record->fields[1].size(), '\t'));
    EXPECT_GT(record->fields[1].size(), 10u);
}

TEST(ChannelRecord, ALineThatIsNoRecordIsRefused) {
    for (const char* line :
         {"", "out", "unknown\t0\tx", "out\t-1\tx", "out\tseven\tx", "end pass", "out\t12x\ttext"})
        EXPECT_FALSE(simhost::ReadRecord(line).has_value()) << line;
}

TEST(ChildArguments, AreReadBackAsTheParentWroteThem) {
    simhost::ChildArguments child;
    child.role = "run-check";
    child.channel = "3";
    child.parentId = 4242;
    child.messageSeconds = 0.1;
    child.work = {"lifecycle/menu-go", "/a path/with spaces.so", "5", "1"};
    std::vector<std::string> arguments{"simhost", "misbehave"};
    for (const std::string& argument : child.List())
        arguments.push_back(argument);
    std::string error;

    const std::optional<simhost::ChildArguments> read =
        simhost::ReadChildArguments(arguments, 2, error);

    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->role, child.role);
    EXPECT_EQ(read->channel, child.channel);
    EXPECT_EQ(read->parentId, child.parentId);
    EXPECT_EQ(read->messageSeconds, child.messageSeconds);
    EXPECT_EQ(read->work, child.work);
}

TEST(ChildArguments, ThatAreNotAChildsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    const Case cases[] = {
        {{"simhost", "run", "x.json"}, "expected --child ROLE CHANNEL PARENT-ID MESSAGE-SECONDS"},
        {{"simhost", "--child", "run-check", "3", "4242"}, "expected --child"},
        {{"simhost", "--child", "run-check", "3", "0", "5"}, "PARENT-ID is not a process id: 0"},
        {{"simhost", "--child", "run-check", "3", "12ab", "5"}, "PARENT-ID is not a process id"},
        {{"simhost", "--child", "run-check", "3", "4242", "-1"},
         "MESSAGE-SECONDS is not a number of seconds: -1"},
        {{"simhost", "--child", "run-check", "3", "4242", "soon"}, "MESSAGE-SECONDS"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(simhost::ReadChildArguments(c.arguments, 1, error).has_value()) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

} // namespace
} // namespace simhost_self
