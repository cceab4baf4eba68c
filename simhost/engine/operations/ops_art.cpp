// "AI Art Suite", "AI Matching Art Suite", "AI MdMemory Suite", "AI Group Suite" and
// "AI Real Math Suite": reading the document's art.
#include "simhost/engine/host_call.h"
#include "simhost/engine/operations/operations.h"

#include <cstdint>
#include <cstdio>

#include "simhost/text/pointer_text.h"

namespace simhost::ops {

Result ArtGetType(Handle art, int16_t* type) {
    HostCall call(ArtSuite(), "ArtGetType");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(HandleOf(*call.host(), "art", art)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(type, "type destination"))
        return call.Finish(bad);
    Art* found = nullptr;
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad);
    *type = found->type;
    call.SpoilIfFailed(type);
    return call.Finish(0, [&] { return ValuesOf(IntegerValue("type", found->type)); });
}

Result ArtGetAttributes(Handle art, uint32_t mask, uint32_t* value) {
    HostCall call(ArtSuite(), "ArtGetAttributes");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] {
        return ValuesOf(HandleOf(*call.host(), "art", art), BitsValue("mask", mask, true));
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(value, "value destination"))
        return call.Finish(bad);
    Art* found = nullptr;
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad);
    const uint32_t answer = found->attributes & mask;
    *value = answer;
    call.SpoilIfFailed(value);
    return call.Finish(0, [&] { return ValuesOf(BitsValue("value", answer)); });
}

namespace {

// First member, or the member after art in its parent (or at top level).
Result Walk(const char* operation, Handle art, Handle* out, bool firstChild) {
    HostCall call(ArtSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(HandleOf(*call.host(), "art", art)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(out, "art destination"))
        return call.Finish(bad);
    Art* found = nullptr;
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad);
    Art* next = nullptr;
    if (firstChild) {
        if (found->isGroup() && !found->members.empty())
            next = found->members.front();
    } else {
        next = call.host()->document().NextSibling(*found);
    }
    const Handle answer = next != nullptr ? call.host()->ArtHandleFor(*next) : nullptr;
    *out = answer;
    return call.Finish(0, [&] { return ValuesOf(HandleOf(*call.host(), "next", answer)); });
}

Result Bounds(const char* operation, Handle art, RealRect* bounds, bool transformed,
              const void* matrix, int32_t flags) {
    HostCall call(ArtSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] {
        CallValues passed{HandleOf(*call.host(), "art", art)};
        if (transformed) {
            passed.push_back(WordValue("matrix", matrix != nullptr ? "set" : "null", true));
            passed.push_back(IntegerValue("flags", flags, true));
        }
        return passed;
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(bounds, "bounds destination"))
        return call.Finish(bad);
    Art* found = nullptr;
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad);
    const RealRect answer = transformed ? found->TransformedBounds() : found->PlainBounds();
    *bounds = answer;
    call.SpoilIfFailed(bounds);
    return call.Finish(0, [&] { return ValuesOf(ArtRectValue("bounds", &answer)); });
}

} // namespace

Result ArtGetFirstChild(Handle art, Handle* child) {
    return Walk("ArtGetFirstChild", art, child, true);
}

Result ArtGetNextSibling(Handle art, Handle* sibling) {
    return Walk("ArtGetNextSibling", art, sibling, false);
}

Result ArtGetBounds(Handle art, RealRect* bounds) {
    return Bounds("ArtGetBounds", art, bounds, false, nullptr, 0);
}

Result ArtGetTransformedBounds(Handle art, const void* matrix, int32_t flags, RealRect* bounds) {
    return Bounds("ArtGetTransformedBounds", art, bounds, true, matrix, flags);
}

namespace {

std::string Specs(const ArtMatchSpec* specs, int16_t count) {
    if (specs == nullptr)
        return "null";
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        char one[64];
        std::snprintf(one, sizeof one, "%s{type %d, mask 0x%X, value 0x%X}", i > 0 ? ", " : "",
                      specs[i].type, specs[i].mask, specs[i].value);
        text += one;
    }
    return text + "]";
}

// "3 [mask, photo, caption]": the count and the first names; a selection of a million objects
// must not make a line of a million names.
std::string ArtNames(const std::vector<Art*>& matched) {
    constexpr size_t kNamesShown = 20;
    std::string text = std::to_string(matched.size()) + " [";
    for (size_t i = 0; i < matched.size() && i < kNamesShown; ++i)
        text.append(i > 0 ? ", " : "").append(matched[i]->name);
    if (matched.size() > kNamesShown)
        text.append(", ...");
    return text + "]";
}

Result Find(const char* operation, Handle within, const ArtMatchSpec* specs, int16_t specCount,
            ArtList* list, int32_t* count) {
    HostCall call(MatchingArtSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    SimHost& host = *call.host();
    call.Passed([&] {
        CallValues passed;
        if (within != nullptr)
            passed.push_back(HandleOf(host, "art", within));
        passed.push_back(WordValue("specs", Specs(specs, specCount)));
        return passed;
    });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(list, "list destination"))
        return call.Finish(bad);
    if (Result bad = call.Require(count, "count destination"))
        return call.Finish(bad);
    if (specCount < 0 || (specCount > 0 && specs == nullptr)) {
        call.Violation(std::string(operation) + ": bad match record array");
        return call.Finish(kBadArgument);
    }
    Art* inside = nullptr;
    if (within != nullptr || std::string(operation) == "MatchingFindArtInArt") {
        if (Result bad = call.ResolveArt(within, &inside))
            return call.Finish(bad);
    }
    const std::vector<Art*> matched = host.document().Match(specs, specCount, inside);
    *list = host.NewArtList(matched);
    *count = static_cast<int32_t>(matched.size());
    call.SpoilIfFailed(count);
    return call.Finish(0, [&] {
        std::vector<Handle> handles;
        handles.reserve(matched.size());
        for (size_t i = 0; i < matched.size(); ++i)
            handles.push_back((**list)[i]);
        CallValue made = HandleListValue("list", *list, std::move(handles), ArtNames(matched));
        made.role = host.ArtListName(*list);
        return ValuesOf(std::move(made));
    });
}

} // namespace

Result MatchingFindArt(const ArtMatchSpec* specs, int16_t specCount, ArtList* list,
                       int32_t* count) {
    return Find("MatchingFindArt", nullptr, specs, specCount, list, count);
}

Result MatchingFindArtInArt(Handle art, const ArtMatchSpec* specs, int16_t specCount, ArtList* list,
                            int32_t* count) {
    return Find("MatchingFindArtInArt", art, specs, specCount, list, count);
}

Result MemoryReleaseHandle(void* handle) {
    HostCall call(MdMemorySuite(), "MemoryReleaseHandle");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] {
        CallValue given = HandleValue("handle", handle, PointerText(handle));
        given.role = call.host()->ArtListName(handle);
        return ValuesOf(std::move(given));
    });
    if (call.failsBeforeOutputs() || handle == nullptr)
        return call.Finish(0);
    if (!call.host()->ReleaseArtList(handle)) {
        call.Violation("MemoryReleaseHandle: not a live memory handle");
        return call.Finish(kUnknownHandle);
    }
    return call.Finish(0);
}

Result GroupGetClipped(Handle group, int32_t* clipped) {
    HostCall call(GroupSuite(), "GroupGetClipped");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(HandleOf(*call.host(), "group", group)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    if (Result bad = call.Require(clipped, "clipped destination"))
        return call.Finish(bad);
    Art* found = nullptr;
    if (Result bad = call.ResolveArt(group, &found))
        return call.Finish(bad);
    const int32_t answer = found->isGroup() && found->clipped ? 1 : 0;
    *clipped = answer;
    call.SpoilIfFailed(clipped);
    return call.Finish(0, [&] { return ValuesOf(IntegerValue("clipped", answer)); });
}

Result MathUniteRects(const RealRect* a, const RealRect* b, RealRect* out) {
    HostCall call(RealMathSuite(), "MathUniteRects");
    if (call.host() == nullptr)
        return kNoActiveHost;
    call.Passed([&] { return ValuesOf(ArtRectValue("a", a), ArtRectValue("b", b)); });
    if (call.failsBeforeOutputs())
        return call.Finish(0);
    for (const void* pointer : {static_cast<const void*>(a), static_cast<const void*>(b),
                                static_cast<const void*>(out)}) {
        if (Result bad = call.Require(pointer, "rectangle"))
            return call.Finish(bad);
    }
    const RealRect united = UniteRects(*a, *b); // computed before writing: out may be a or b
    *out = united;
    call.SpoilIfFailed(out);
    return call.Finish(0, [&] { return ValuesOf(ArtRectValue("out", &united)); });
}

} // namespace simhost::ops
