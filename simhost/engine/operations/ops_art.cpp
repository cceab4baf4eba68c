// "AI Art Suite", "AI Matching Art Suite", "AI MdMemory Suite", "AI Group Suite" and
// "AI Real Math Suite": reading the document's art.
#include "simhost/engine/host_call.h"
#include "simhost/engine/operations/operations.h"

#include <cstdint>
#include <cstdio>

#include "simhost/text/pointer_text.h"

namespace simhost::ops {

using detail::HostCall;
using detail::Rect;

Result ArtGetType(Handle art, int16_t* type) {
    HostCall call(ArtSuite(), "ArtGetType");
    if (call.host() == nullptr)
        return kNoActiveHost;
    Art* found = nullptr;
    auto describe = [&] {
        return call.host()->Describe(art) +
               (found != nullptr ? " -> " + std::to_string(found->type) : "");
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(type, "type destination"))
        return call.Finish(bad, describe);
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad, describe);
    *type = found->type;
    return call.Finish(0, describe);
}

Result ArtGetAttributes(Handle art, uint32_t mask, uint32_t* value) {
    HostCall call(ArtSuite(), "ArtGetAttributes");
    if (call.host() == nullptr)
        return kNoActiveHost;
    Art* found = nullptr;
    auto describe = [&] {
        char text[64];
        std::snprintf(text, sizeof text, ", mask 0x%X -> 0x%X", mask,
                      found != nullptr ? found->attributes & mask : 0u);
        return call.host()->Describe(art) + text;
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(value, "value destination"))
        return call.Finish(bad, describe);
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad, describe);
    *value = found->attributes & mask;
    return call.Finish(0, describe);
}

namespace {

// First member, or the member after art in its parent (or at top level).
Result Walk(const char* operation, Handle art, Handle* out, bool firstChild) {
    HostCall call(ArtSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    Art* next = nullptr;
    auto describe = [&] {
        return call.host()->Describe(art) + " -> " +
               call.host()->Describe(next != nullptr ? next->handle() : nullptr);
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(out, "art destination"))
        return call.Finish(bad, describe);
    Art* found = nullptr;
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad, describe);
    if (firstChild) {
        if (found->isGroup() && !found->members.empty())
            next = found->members.front();
    } else {
        const std::vector<Art*>& siblings =
            found->parent != nullptr ? found->parent->members : call.host()->document().topLevel();
        for (size_t i = 0; i + 1 < siblings.size(); ++i) {
            if (siblings[i] == found)
                next = siblings[i + 1];
        }
    }
    *out = next != nullptr ? next->handle() : nullptr;
    return call.Finish(0, describe);
}

Result Bounds(const char* operation, Handle art, RealRect* bounds, bool transformed,
              const std::string& extra) {
    HostCall call(ArtSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    std::optional<RealRect> answer;
    auto describe = [&] {
        return call.host()->Describe(art) + extra +
               (answer ? " -> " + Rect(*answer) : std::string());
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(bounds, "bounds destination"))
        return call.Finish(bad, describe);
    Art* found = nullptr;
    if (Result bad = call.ResolveArt(art, &found))
        return call.Finish(bad, describe);
    answer = transformed ? found->TransformedBounds() : found->PlainBounds();
    *bounds = *answer;
    return call.Finish(0, describe);
}

} // namespace

Result ArtGetFirstChild(Handle art, Handle* child) {
    return Walk("ArtGetFirstChild", art, child, true);
}

Result ArtGetNextSibling(Handle art, Handle* sibling) {
    return Walk("ArtGetNextSibling", art, sibling, false);
}

Result ArtGetBounds(Handle art, RealRect* bounds) {
    return Bounds("ArtGetBounds", art, bounds, false, "");
}

Result ArtGetTransformedBounds(Handle art, const void* matrix, int32_t flags, RealRect* bounds) {
    const std::string extra = std::string(", matrix ") + (matrix != nullptr ? "set" : "null") +
                              ", flags " + std::to_string(flags);
    return Bounds("ArtGetTransformedBounds", art, bounds, true, extra);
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

Result Find(const char* operation, Handle within, const ArtMatchSpec* specs, int16_t specCount,
            ArtList* list, int32_t* count) {
    HostCall call(MatchingArtSuite(), operation);
    if (call.host() == nullptr)
        return kNoActiveHost;
    SimHost& host = *call.host();
    std::vector<Art*> matched;
    auto describe = [&] {
        std::string text = within != nullptr ? host.Describe(within) + ", " : std::string();
        text += Specs(specs, specCount) + " -> " + std::to_string(matched.size()) + " [";
        for (size_t i = 0; i < matched.size(); ++i)
            text += (i > 0 ? ", " : "") + matched[i]->name;
        return text + "]";
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(list, "list destination"))
        return call.Finish(bad, describe);
    if (Result bad = call.Require(count, "count destination"))
        return call.Finish(bad, describe);
    if (specCount < 0 || (specCount > 0 && specs == nullptr)) {
        call.Violation(std::string(operation) + ": bad match record array");
        return call.Finish(kBadArgument, describe);
    }
    Art* inside = nullptr;
    if (within != nullptr || std::string(operation) == "MatchingFindArtInArt") {
        if (Result bad = call.ResolveArt(within, &inside))
            return call.Finish(bad, describe);
    }
    matched = host.document().Match(specs, specCount, inside);
    *list = host.NewArtList(matched);
    *count = static_cast<int32_t>(matched.size());
    return call.Finish(0, describe);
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
    auto describe = [&] { return PointerText(handle); };
    if (call.failsBeforeOutputs() || handle == nullptr)
        return call.Finish(0, describe);
    if (!call.host()->ReleaseArtList(handle)) {
        call.Violation("MemoryReleaseHandle: not a live memory handle");
        return call.Finish(kUnknownHandle, describe);
    }
    return call.Finish(0, describe);
}

Result GroupGetClipped(Handle group, int32_t* clipped) {
    HostCall call(GroupSuite(), "GroupGetClipped");
    if (call.host() == nullptr)
        return kNoActiveHost;
    Art* found = nullptr;
    auto describe = [&] {
        return call.host()->Describe(group) +
               (found != nullptr ? (found->clipped ? " -> 1" : " -> 0") : "");
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    if (Result bad = call.Require(clipped, "clipped destination"))
        return call.Finish(bad, describe);
    if (Result bad = call.ResolveArt(group, &found))
        return call.Finish(bad, describe);
    *clipped = found->isGroup() && found->clipped ? 1 : 0;
    return call.Finish(0, describe);
}

Result MathUniteRects(const RealRect* a, const RealRect* b, RealRect* out) {
    HostCall call(RealMathSuite(), "MathUniteRects");
    if (call.host() == nullptr)
        return kNoActiveHost;
    std::optional<RealRect> united;
    auto describe = [&] {
        return Rect(a) + ", " + Rect(b) + (united ? " -> " + Rect(*united) : std::string());
    };
    if (call.failsBeforeOutputs())
        return call.Finish(0, describe);
    for (const void* pointer : {static_cast<const void*>(a), static_cast<const void*>(b),
                                static_cast<const void*>(out)}) {
        if (Result bad = call.Require(pointer, "rectangle"))
            return call.Finish(bad, describe);
    }
    united = UniteRects(*a, *b); // computed before writing: out may be a or b
    *out = *united;
    return call.Finish(0, describe);
}

} // namespace simhost::ops
