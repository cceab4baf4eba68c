// Reading what the fit measured, and any nested value as facts by path. The calls and the
// message the fit points at are links, which compare by the alignment and not by number.
#include <array>

#include "simhost/diff/call_key.h"
#include "simhost/diff/record_readers.h"
#include "simhost/diff/trace_shape.h"
#include "simhost/diff/value_text.h"

namespace simhost::diff {

namespace {

constexpr std::array<const char*, 5> kCallLinks = {"call", "firstCall", "failedCall", "readCall",
                                                   "selectionCall"};
constexpr const char* kMessageLink = "message";

std::optional<Link> LinkNamed(std::string_view name) {
    for (const char* link : kCallLinks) {
        if (name == link)
            return Link{link, LinkKind::Call, kNoLink};
    }
    if (name == kMessageLink)
        return Link{kMessageLink, LinkKind::Message, kNoLink};
    return std::nullopt;
}

std::string PointerOf(const std::string& prefix, const std::string& path) {
    std::string pointer = prefix;
    for (char c : path)
        pointer += c == '.' ? '/' : c;
    return pointer;
}

} // namespace

void AddFacts(JsonValue value, const std::string& path, std::vector<Fact>& facts, bool withLinks,
              std::string_view skip) {
    if (!value.is(JsonType::Object) || value.size() == 0) {
        facts.push_back(Fact{path, PlainText(value), std::nullopt});
        return;
    }
    for (auto member = value.members().begin(); member != value.members().end(); ++member) {
        if (member.key() == skip)
            continue;
        const std::string inner =
            path.empty() ? std::string(member.key()) : path + "." + std::string(member.key());
        std::optional<Link> link = withLinks ? LinkNamed(member.key()) : std::nullopt;
        if (!link) {
            AddFacts(*member, inner, facts, withLinks);
            continue;
        }
        const std::string pointer = PointerOf("/fit/", inner);
        link->target = ExpectLink(*member, Where{pointer});
        facts.push_back(Fact{inner, PlainText(*member), link});
    }
}

void ReadFit(JsonValue fit, SessionRecord& record) {
    if (fit.is(JsonType::Null))
        return;
    Expect(fit, JsonType::Object, Where{"/fit"});
    record.fitRead = true;
    AddFacts(fit, "", record.fit, true, "targets");
    if (fit["targets"].present())
        Expect(fit["targets"], JsonType::Array, Where{"/fit/targets"});
}

void ReadTarget(JsonValue target, size_t index, SessionRecord& record, InternedText& texts) {
    const Where where{"/fit/targets", index};
    Expect(target, JsonType::Object, where);
    Item item{0, texts.Id("object " + PlainText(target["art"])), {}};
    std::string key;
    for (auto member = target.members().begin(); member != target.members().end(); ++member) {
        if (std::optional<Link> link = LinkNamed(member.key())) {
            link->target = ExpectLink(*member, where.Member(member.key()));
            item.links.push_back(*link);
            continue;
        }
        if (!key.empty())
            key += kValueSeparator;
        AppendPrintable(key, member.key());
        key.append(1, kNameSeparator).append(PlainText(*member));
    }
    item.key = texts.Id(key);
    record.targets.push_back(std::move(item));
}

} // namespace simhost::diff
