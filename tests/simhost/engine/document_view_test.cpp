// The document and the view answer from their state: matching art, the tree walk, bounds,
// mappings and zoom limits.
#include "simhost/text/pointer_text.h"
#include "tests/simhost/support/simhost_fixture.h"

namespace simhost_self {
namespace {

class DocumentHost : public BareHost {
protected:
    void SetUp() override {
        art = Acquire<ArtSuite>("AI Art Suite", 21);
        matching = Acquire<MatchingArtSuite>("AI Matching Art Suite", 7);
        memory = Acquire<MdMemorySuite>("AI MdMemory Suite", 3);
        simhost::Document& doc = host.document();
        group = &doc.AddGroup("group");
        clip = &doc.AddClipGroup("clip", group);
        mask = &doc.AddClipPath("mask", {0, 10, 10, 0}, *clip);
        hidden = &doc.AddPath("hidden", {-100, 100, 100, -100}, clip);
        text = &doc.AddTextFrame("text", {20, 30, 40, 20});
        doc.Select(*group);
        doc.Select(*text);
    }

    std::vector<std::string> Find(const simhost::Art* within, std::vector<ArtMatchSpec> specs) {
        ArtList list = nullptr;
        int32_t count = -1;
        const Result result =
            within == nullptr
                ? matching->MatchingFindArt(specs.data(), static_cast<int16_t>(specs.size()), &list,
                                            &count)
                : matching->MatchingFindArtInArt(within->handle(), specs.data(),
                                                 static_cast<int16_t>(specs.size()), &list, &count);
        EXPECT_EQ(result, 0);
        std::vector<std::string> names;
        for (int32_t i = 0; i < count; ++i)
            names.push_back(host.document().FromHandle((*list)[i])->name);
        EXPECT_EQ(host.liveArtLists(), 1u);
        EXPECT_EQ(memory->MemoryReleaseHandle(list), 0);
        return names;
    }

    const ArtSuite* art = nullptr;
    const MatchingArtSuite* matching = nullptr;
    const MdMemorySuite* memory = nullptr;
    simhost::Art* group = nullptr;
    simhost::Art* clip = nullptr;
    simhost::Art* mask = nullptr;
    simhost::Art* hidden = nullptr;
    simhost::Art* text = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(DocumentHost, MatchingArtFollowsTypesMasksAndScope) {
    EXPECT_EQ(Find(nullptr, {{-1, 0, 0x20, 0x20}}), (Names{"group", "text"}));
    EXPECT_EQ(Find(nullptr, {{-1, 0, 0, 0}}), (Names{"group", "clip", "mask", "hidden", "text"}));
    EXPECT_EQ(Find(group, {{2, 0, 0x1000, 0x1000}, {12, 0, 0x1000, 0x1000}}), (Names{"mask"}));
    EXPECT_EQ(Find(group, {{1, 0, 0, 0}}), (Names{"clip"})); // not the group itself
    EXPECT_EQ(Find(nullptr, {{3, 0, 0, 0}}), Names{});
    EXPECT_TRUE(host.violations().empty());
}

// The log names each list by the order it was made in, as the report and the comparison of two
// traces do: a list made at the address of one given back is another list.
TEST_F(DocumentHost, TheLogNamesArtListsByTheOrderTheyWereMadeIn) {
    const ArtMatchSpec selected{-1, 0, 0x20, 0x20};
    const size_t setUpCalls = host.log().calls().size();
    ArtList first = nullptr, second = nullptr, third = nullptr;
    int32_t count = 0;
    ASSERT_EQ(matching->MatchingFindArt(&selected, 1, &first, &count), 0);
    ASSERT_EQ(matching->MatchingFindArtInArt(group->handle(), &selected, 1, &second, &count), 0);
    ASSERT_EQ(memory->MemoryReleaseHandle(first), 0);
    ASSERT_EQ(matching->MatchingFindArt(&selected, 1, &third, &count), 0);
    ASSERT_EQ(memory->MemoryReleaseHandle(third), 0);
    ASSERT_EQ(memory->MemoryReleaseHandle(second), 0);
    Handle* neverMade = nullptr;
    memory->MemoryReleaseHandle(&neverMade);

    std::vector<std::string> lines;
    for (size_t i = setUpCalls; i < host.log().calls().size(); ++i)
        lines.push_back(host.log().calls()[i].operation + "(" + host.log().calls()[i].arguments +
                        ")");
    const std::string unknown = "MemoryReleaseHandle(" + simhost::PointerText(&neverMade) + ")";
    const std::vector<std::string> expected = {
        "MatchingFindArt([{type -1, mask 0x20, value 0x20}] -> art list 1: 2 [group, text])",
        "MatchingFindArtInArt(art 'group', [{type -1, mask 0x20, value 0x20}] -> art list 2: "
        "0 [])",
        "MemoryReleaseHandle(art list 1)",
        "MatchingFindArt([{type -1, mask 0x20, value 0x20}] -> art list 3: 2 [group, text])",
        "MemoryReleaseHandle(art list 3)",
        "MemoryReleaseHandle(art list 2)",
        unknown,
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(DocumentHost, ReleasingAnUnknownMemoryHandleIsAViolation) {
    Handle* fake = nullptr;
    EXPECT_EQ(memory->MemoryReleaseHandle(&fake), simhost::kUnknownHandle);
    EXPECT_EQ(host.violations().size(), 1u);
}

TEST_F(DocumentHost, TreeWalkAndBoundsComeFromTheDocument) {
    Handle child = nullptr;
    Handle next = &child;
    ASSERT_EQ(art->ArtGetFirstChild(clip->handle(), &child), 0);
    EXPECT_EQ(child, mask->handle());
    ASSERT_EQ(art->ArtGetNextSibling(child, &next), 0);
    EXPECT_EQ(next, hidden->handle());
    ASSERT_EQ(art->ArtGetNextSibling(next, &next), 0);
    EXPECT_EQ(next, nullptr);
    ASSERT_EQ(art->ArtGetFirstChild(text->handle(), &child), 0);
    EXPECT_EQ(child, nullptr);

    uint32_t attributes = 0;
    art->ArtGetAttributes(mask->handle(), 0x1000, &attributes);
    EXPECT_EQ(attributes, 0x1000u);
    RealRect bounds{};
    art->ArtGetBounds(clip->handle(), &bounds); // a clipping group: its clipping path
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 10);
    hidden->transformedBounds = RealRect{1, 2, 3, 4};
    art->ArtGetTransformedBounds(hidden->handle(), nullptr, 0, &bounds);
    EXPECT_EQ(bounds.right, 3);
    art->ArtGetBounds(hidden->handle(), &bounds);
    EXPECT_EQ(bounds.right, 100);

    int16_t type = 0;
    EXPECT_EQ(art->ArtGetType(&type, &type), simhost::kUnknownHandle);
    EXPECT_EQ(host.violations().size(), 1u);
}

TEST_F(BareHost, ViewPairsAreInversesAndDifferByTheAltOrigin) {
    const auto* view = Acquire<DocumentViewSuite>("AI Document View Suite", 16);
    simhost::View& v = host.view();
    v.center = {100, 50};
    v.zoom = 2;
    RealRect visible{};
    ASSERT_EQ(view->ViewGetBounds(nullptr, &visible), 0);
    IntRect main{};
    IntRect alt{};
    view->ViewMapRectToView(nullptr, &visible, &main);
    view->ViewMapRectToViewAlt(nullptr, &visible, &alt);
    EXPECT_EQ(main.left, 0);
    EXPECT_EQ(main.top, 0);
    EXPECT_EQ(main.right, v.width);
    EXPECT_EQ(main.bottom, v.height);
    EXPECT_EQ(alt.left - main.left, v.altOrigin.x);
    EXPECT_EQ(alt.bottom - main.bottom, v.altOrigin.y);
    ASSERT_NE(v.altOrigin.x, 0);

    const IntRect probe{13, -7, 250, 91};
    RealRect back{};
    IntRect again{};
    view->ViewMapRectToArtwork(nullptr, &probe, &back);
    view->ViewMapRectToView(nullptr, &back, &again);
    EXPECT_EQ(std::tie(again.left, again.top, again.right, again.bottom),
              std::tie(probe.left, probe.top, probe.right, probe.bottom));
    view->ViewMapRectToArtworkAlt(nullptr, &probe, &back);
    view->ViewMapRectToViewAlt(nullptr, &back, &again);
    EXPECT_EQ(std::tie(again.left, again.top, again.right, again.bottom),
              std::tie(probe.left, probe.top, probe.right, probe.bottom));

    view->ViewSetZoom(nullptr, 1000);
    double zoom = 0;
    view->ViewGetZoom(nullptr, &zoom);
    EXPECT_EQ(zoom, v.maxZoom);
    EXPECT_EQ(v.zoomsRequested, std::vector<double>{1000});
    EXPECT_TRUE(host.violations().empty());
}

TEST_F(BareHost, UpdateFlagsReflectTheKindsOfArtPresentAndSelected) {
    const auto* menu = Acquire<MenuSuite>("AI Menu Suite", 11);
    simhost::Art& path = host.document().AddPath("p", {0, 1, 1, 0});
    host.document().AddTextFrame("t", {0, 1, 1, 0});
    host.document().Select(path);
    uint32_t inDocument = 0, selected = 0, other = 1;
    ASSERT_EQ(menu->MenuGetUpdateFlags(&inDocument, &selected, &other), 0);
    EXPECT_EQ(inDocument,
              simhost::ArtKindBit(kArtTypePath) | simhost::ArtKindBit(kArtTypeTextFrame));
    EXPECT_EQ(selected, simhost::ArtKindBit(kArtTypePath));
    EXPECT_EQ(other, 0u);
}

TEST_F(BareHost, UniteRectsMayWriteOverItsFirstArgument) {
    const auto* math = Acquire<RealMathSuite>("AI Real Math Suite", 5);
    RealRect a{0, 10, 10, 0};
    const RealRect b{-5, 3, 2, -8};
    ASSERT_EQ(math->MathUniteRects(&a, &b, &a), 0);
    EXPECT_EQ(std::tie(a.left, a.top, a.right, a.bottom), std::make_tuple(-5.0, 10.0, 10.0, -8.0));
}

} // namespace
} // namespace simhost_self
