// The channel's records, written and read.
#include "simhost/isolation/channel_record.h"

#include <charconv>
#include <cstring>

#include "simhost/isolation/record_encoding.h"

namespace simhost {

namespace {

struct KindName {
    RecordKind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    {RecordKind::Out, "out"},
    {RecordKind::Err, "err"},
    {RecordKind::Begun, "begun"},
    {RecordKind::Written, "written"},
    {RecordKind::End, "end"},
    {RecordKind::SweepRun, "at"},
    {RecordKind::Problem, "problem"},
    {RecordKind::Warning, "warning"},
    {RecordKind::Note, "note"},
    {RecordKind::Skipped, "skipped"},
    {RecordKind::Fired, "fired"},
    {RecordKind::FailingAt, "failing-at"},
    {RecordKind::CheckEnd, "check-end"},
    {RecordKind::LastWords, "last-words"},
    {RecordKind::ViolationSoFar, "violation-so-far"},
};

// Appends to a fixed buffer, dropping what does not fit; never splits an escaped character.
class FixedBuffer {
public:
    FixedBuffer(char* bytes, size_t capacity) : bytes_(bytes), capacity_(capacity) {}
    void Put(std::string_view text) {
        if (size_ + text.size() > capacity_) {
            full_ = true;
            return;
        }
        std::memcpy(bytes_ + size_, text.data(), text.size());
        size_ += text.size();
    }
    void PutEscaped(std::string_view text) {
        for (const char c : text) {
            if (full_)
                return;
            switch (c) {
            case '\\':
                Put("\\\\");
                break;
            case '\t':
                Put("\\t");
                break;
            case '\r':
                Put("\\r");
                break;
            case '\n':
                Put("\\n");
                break;
            default:
                Put(std::string_view(&c, 1));
            }
        }
    }
    // Once something did not fit, nothing after it is written, so that a field is cut at its
    // end and no later field moves into its place.
    void StartField() {
        if (!full_)
            Put("\t");
    }
    size_t size() const { return size_; }

private:
    char* bytes_;
    size_t capacity_;
    size_t size_ = 0;
    bool full_ = false;
};

std::string Unescaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const char next = field[++i];
        text += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return text;
}

} // namespace

const char* RecordKindName(RecordKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    return "?";
}

size_t EncodeRecord(char* buffer, size_t capacity, RecordKind kind, uint64_t outputMark,
                    std::initializer_list<std::string_view> fields) {
    // The line end always fits: it is kept out of the room the fields share.
    FixedBuffer line(buffer, capacity - 1);
    line.Put(RecordKindName(kind));
    char digits[24];
    const auto [end, failure] = std::to_chars(digits, digits + sizeof digits, outputMark);
    line.StartField();
    line.Put(std::string_view(digits, failure == std::errc() ? end - digits : 0));
    for (std::string_view field : fields) {
        line.StartField();
        line.PutEscaped(field);
    }
    buffer[line.size()] = '\n';
    return line.size() + 1;
}

std::optional<ChannelRecord> ReadRecord(std::string_view line) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t tab = line.find('\t', start);
        parts.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    if (parts.size() < 2)
        return std::nullopt;
    ChannelRecord record;
    const KindName* found = nullptr;
    for (const KindName& entry : kKindNames) {
        if (parts[0] == entry.name)
            found = &entry;
    }
    const auto [end, failure] =
        std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), record.outputMark);
    if (found == nullptr || failure != std::errc() || end != parts[1].data() + parts[1].size())
        return std::nullopt;
    record.kind = found->kind;
    for (size_t i = 2; i < parts.size(); ++i)
        record.fields.push_back(Unescaped(parts[i]));
    return record;
}

const std::string& Field(const ChannelRecord& record, size_t index) {
    static const std::string kNone;
    return index < record.fields.size() ? record.fields[index] : kNone;
}

} // namespace simhost
