// What a failed call writes and answers, for every operation that writes something back: with
// its outputs written it does its whole work (a module must not trust them, but a sweep sees
// what it does with them); with its outputs not written every destination keeps what the module
// put there. Either way it answers the planned code.
#include <cstring>
#include <functional>

#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

using simhost::Outputs;

// What the call answered, and the bytes of its destinations before and after it.
struct Observed {
    Result result = 0;
    std::string before;
    std::string after;
};

// A destination filled with a pattern no operation writes.
template <class T> T Untouched() {
    T value;
    std::memset(static_cast<void*>(&value), 0xA5, sizeof value);
    return value;
}

template <class... T> std::string Bytes(const T&... values) {
    std::string bytes;
    (bytes.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
    return bytes;
}

// The suites and the art a call works on.
struct World {
    simhost::SimHost& host;
    const AccessSuite* access;
    const NotifierSuite* notifier;
    const ContextSuite* context;
    const UnicodeStringSuite* strings;
    const MenuSuite* menu;
    const ArtSuite* art;
    const MatchingArtSuite* matching;
    const GroupSuite* group;
    const RealMathSuite* math;
    const DocumentViewSuite* view;
    Handle aGroup;
    Handle aMember;
    Handle anItem;
    HostTextHandle aText;
};

struct OutputCall {
    const char* operation;
    // Each call answers the same (a query): the written outputs of a failed call equal those of
    // a call that succeeds. Otherwise each call makes something new (a handle, a list).
    bool query;
    std::function<Observed(World&)> call;
};

void PrintTo(const OutputCall& c, std::ostream* out) {
    *out << c.operation;
}

// One destination of type T, untouched before the call.
template <class T, class Call> Observed Into(Call call) {
    T out = Untouched<T>();
    const std::string before = Bytes(out);
    const Result result = call(&out);
    return {result, before, Bytes(out)};
}

const RealRect kArtworkRect{10, 40, 30, 20};
const IntRect kViewRect{10, 20, 30, 40};
const ArtMatchSpec kAnyArt{kArtTypeAny, 0, 0, 0};

const OutputCall kOutputCalls[] = {
    {"SuiteAcquire", true,
     [](World& w) {
         return Into<const void*>([&](const void** out) {
             return w.host.basicSuite()->SuiteAcquire("AI URL Suite", 3, out);
         });
     }},
    {"AccessAcquirePlugin", false,
     [](World& w) {
         return Into<Handle>(
             [&](Handle* out) { return w.access->AccessAcquirePlugin(w.host.pluginRef(), out); });
     }},
    {"NotifierAdd", false,
     [](World& w) {
         return Into<Handle>([&](Handle* out) {
             return w.notifier->NotifierAdd(w.host.pluginRef(), "n", "k", out);
         });
     }},
    {"ContextPushApp", false,
     [](World& w) {
         return Into<Handle>(
             [&](Handle* out) { return w.context->ContextPushApp(w.host.pluginRef(), out); });
     }},
    {"TextCreateFromBytes", false,
     [](World& w) {
         return Into<HostTextHandle>(
             [&](HostTextHandle* out) { return w.strings->TextCreateFromBytes(out, "x", 1, 0); });
     }},
    // Its output is the text of its target.
    {"TextAppend", false,
     [](World& w) {
         HostTextHandle tail = nullptr;
         w.strings->TextCreateFromBytes(&tail, "+", 1, 0);
         const std::string before = *w.host.strings().Find(w.aText);
         const Result result = w.strings->TextAppend(&w.aText, &tail);
         return Observed{result, before, *w.host.strings().Find(w.aText)};
     }},
    {"MenuAddItem", false,
     [](World& w) {
         const MenuItemSpec spec{"View", nullptr};
         return Into<Handle>([&](Handle* out) {
             return w.menu->MenuAddItem(w.host.pluginRef(), "another", &spec, 0, out);
         });
     }},
    {"MenuGetUpdateFlags", true,
     [](World& w) {
         uint32_t flags[3];
         std::memset(flags, 0xA5, sizeof flags);
         const std::string before = Bytes(flags);
         const Result result = w.menu->MenuGetUpdateFlags(&flags[0], &flags[1], &flags[2]);
         return Observed{result, before, Bytes(flags)};
     }},
    {"MenuAddSubmenuGroup", false,
     [](World& w) {
         return Into<Handle>(
             [&](Handle* out) { return w.menu->MenuAddSubmenuGroup("submenu", 0, w.anItem, out); });
     }},
    {"MenuGetGroupName", true,
     [](World& w) {
         Handle first = nullptr;
         w.menu->MenuGetNthGroup(0, &first);
         return Into<const char*>(
             [&](const char** out) { return w.menu->MenuGetGroupName(first, out); });
     }},
    {"MenuCountGroups", true,
     [](World& w) {
         return Into<int32_t>([&](int32_t* out) { return w.menu->MenuCountGroups(out); });
     }},
    {"MenuGetNthGroup", true,
     [](World& w) {
         return Into<Handle>([&](Handle* out) { return w.menu->MenuGetNthGroup(1, out); });
     }},
    {"ArtGetType", true,
     [](World& w) {
         return Into<int16_t>([&](int16_t* out) { return w.art->ArtGetType(w.aMember, out); });
     }},
    {"ArtGetAttributes", true,
     [](World& w) {
         return Into<uint32_t>(
             [&](uint32_t* out) { return w.art->ArtGetAttributes(w.aMember, 0xFFFFFFFF, out); });
     }},
    {"ArtGetFirstChild", true,
     [](World& w) {
         return Into<Handle>([&](Handle* out) { return w.art->ArtGetFirstChild(w.aGroup, out); });
     }},
    {"ArtGetNextSibling", true,
     [](World& w) {
         return Into<Handle>([&](Handle* out) { return w.art->ArtGetNextSibling(w.aMember, out); });
     }},
    {"ArtGetBounds", true,
     [](World& w) {
         return Into<RealRect>([&](RealRect* out) { return w.art->ArtGetBounds(w.aMember, out); });
     }},
    {"ArtGetTransformedBounds", true,
     [](World& w) {
         return Into<RealRect>([&](RealRect* out) {
             return w.art->ArtGetTransformedBounds(w.aMember, nullptr, 0, out);
         });
     }},
    {"MatchingFindArt", false,
     [](World& w) {
         ArtList list = Untouched<ArtList>();
         int32_t count = Untouched<int32_t>();
         const std::string before = Bytes(list, count);
         const Result result = w.matching->MatchingFindArt(&kAnyArt, 1, &list, &count);
         return Observed{result, before, Bytes(list, count)};
     }},
    {"MatchingFindArtInArt", false,
     [](World& w) {
         ArtList list = Untouched<ArtList>();
         int32_t count = Untouched<int32_t>();
         const std::string before = Bytes(list, count);
         const Result result =
             w.matching->MatchingFindArtInArt(w.aGroup, &kAnyArt, 1, &list, &count);
         return Observed{result, before, Bytes(list, count)};
     }},
    {"GroupGetClipped", true,
     [](World& w) {
         return Into<int32_t>(
             [&](int32_t* out) { return w.group->GroupGetClipped(w.aGroup, out); });
     }},
    {"MathUniteRects", true,
     [](World& w) {
         const RealRect other{0, 10, 5, 0};
         return Into<RealRect>(
             [&](RealRect* out) { return w.math->MathUniteRects(&kArtworkRect, &other, out); });
     }},
    {"ViewGetBounds", true,
     [](World& w) {
         return Into<RealRect>([&](RealRect* out) { return w.view->ViewGetBounds(nullptr, out); });
     }},
    {"ViewGetZoom", true,
     [](World& w) {
         return Into<double>([&](double* out) { return w.view->ViewGetZoom(nullptr, out); });
     }},
    {"ViewMapRectToView", true,
     [](World& w) {
         return Into<IntRect>(
             [&](IntRect* out) { return w.view->ViewMapRectToView(nullptr, &kArtworkRect, out); });
     }},
    {"ViewMapRectToArtwork", true,
     [](World& w) {
         return Into<RealRect>(
             [&](RealRect* out) { return w.view->ViewMapRectToArtwork(nullptr, &kViewRect, out); });
     }},
    {"ViewMapRectToViewAlt", true,
     [](World& w) {
         return Into<IntRect>([&](IntRect* out) {
             return w.view->ViewMapRectToViewAlt(nullptr, &kArtworkRect, out);
         });
     }},
    {"ViewMapRectToArtworkAlt", true,
     [](World& w) {
         return Into<RealRect>([&](RealRect* out) {
             return w.view->ViewMapRectToArtworkAlt(nullptr, &kViewRect, out);
         });
     }},
};

class FailedCallOutputs : public BareHost,
                          public ::testing::WithParamInterface<std::tuple<OutputCall, Outputs>> {
protected:
    World MakeWorld() {
        simhost::Document& d = host.document();
        simhost::Art& group = d.AddGroup("group");
        simhost::Art& member = d.AddPath("member", {0, 100, 100, 0}, &group);
        d.AddPath("sibling", {200, 300, 300, 200}, &group);
        World w{host,
                Acquire<AccessSuite>("SP Access Suite", 3),
                Acquire<NotifierSuite>("AI Notifier Suite", 4),
                Acquire<ContextSuite>("AI Context Suite", 10),
                Acquire<UnicodeStringSuite>("AI Unicode String Suite", 9),
                Acquire<MenuSuite>("AI Menu Suite", 11),
                Acquire<ArtSuite>("AI Art Suite", 21),
                Acquire<MatchingArtSuite>("AI Matching Art Suite", 7),
                Acquire<GroupSuite>("AI Group Suite", 5),
                Acquire<RealMathSuite>("AI Real Math Suite", 5),
                Acquire<DocumentViewSuite>("AI Document View Suite", 16),
                group.handle(),
                member.handle(),
                nullptr,
                nullptr};
        const MenuItemSpec spec{"View", nullptr};
        EXPECT_EQ(w.menu->MenuAddItem(host.pluginRef(), "item", &spec, 0, &w.anItem), 0);
        EXPECT_EQ(w.strings->TextCreateFromBytes(&w.aText, "text", 4, 0), 0);
        return w;
    }
};

TEST_P(FailedCallOutputs, AnswersThePlannedCodeAndWritesOnlyWhenItsOutputsAreWritten) {
    const auto& [c, outputs] = GetParam();
    World w = MakeWorld();
    Observed succeeded;
    if (c.query) {
        succeeded = c.call(w);
        ASSERT_EQ(succeeded.result, 0) << "unfailed";
    }
    host.faults().FailCall(c.operation, 1, simhost::kInjectedCallFailure, outputs);

    const Observed failed = c.call(w);

    EXPECT_EQ(failed.result, simhost::kInjectedCallFailure);
    ASSERT_EQ(host.faults().firedFaults().size(), 1u);
    EXPECT_EQ(host.faults().firedFaults()[0].operation, c.operation);
    if (outputs == Outputs::NotWritten) {
        EXPECT_EQ(failed.after, failed.before) << "a destination was written";
        return;
    }
    EXPECT_NE(failed.after, failed.before) << "nothing was written";
    if (c.query) {
        EXPECT_EQ(failed.after, succeeded.after) << "not what the call writes when it succeeds";
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, FailedCallOutputs,
                         ::testing::Combine(::testing::ValuesIn(kOutputCalls),
                                            ::testing::Values(Outputs::Written,
                                                              Outputs::NotWritten)),
                         [](const ::testing::TestParamInfo<std::tuple<OutputCall, Outputs>>& info) {
                             return std::string(std::get<0>(info.param).operation) +
                                    (std::get<1>(info.param) == Outputs::Written ? "_Written"
                                                                                 : "_NotWritten");
                         });

} // namespace
} // namespace simhost_self
