// The document at scale: art in many blocks is still recognised by its handle (and nothing
// else is), siblings follow one another, and groups nested as deep as a scene may hold are
// measured, searched and walked without exhausting the stack.
#include "tests/simhost/support/simhost_fixture.h"

#include <cmath>
#include <tuple>

namespace simhost_self {
namespace {

TEST_F(BareHost, EveryObjectOfALargeDocumentIsKnownByItsHandleAndNothingElseIs) {
    simhost::Document& doc = host.document();
    std::vector<simhost::Art*> added;
    for (int i = 0; i < 20'000; ++i)
        added.push_back(&doc.AddPath("p" + std::to_string(i), {0, 1, 1, 0}));

    for (simhost::Art* art : added)
        ASSERT_EQ(doc.FromHandle(art->handle()), art);
    auto* inside = reinterpret_cast<char*>(added[123]) + 8;
    EXPECT_EQ(doc.FromHandle(inside), nullptr);
    EXPECT_EQ(doc.FromHandle(added.back() + 1), nullptr);
    int local = 0;
    EXPECT_EQ(doc.FromHandle(&local), nullptr);
}

TEST_F(BareHost, NextSiblingFollowsTheOrderOfMembersAndTopLevel) {
    const auto* art = Acquire<ArtSuite>("AI Art Suite", 21);
    simhost::Document& doc = host.document();
    simhost::Art& group = doc.AddGroup("group");
    for (int i = 0; i < 5'000; ++i)
        doc.AddPath("m" + std::to_string(i), {0, 1, 1, 0}, &group);
    simhost::Art& after = doc.AddPath("after", {0, 1, 1, 0});

    Handle member = nullptr;
    ASSERT_EQ(art->ArtGetFirstChild(group.handle(), &member), 0);
    for (int i = 0; i < 5'000; ++i) {
        ASSERT_NE(member, nullptr) << i;
        ASSERT_EQ(doc.FromHandle(member)->name, "m" + std::to_string(i));
        ASSERT_EQ(art->ArtGetNextSibling(member, &member), 0);
    }
    EXPECT_EQ(member, nullptr);
    Handle next = nullptr;
    ASSERT_EQ(art->ArtGetNextSibling(group.handle(), &next), 0);
    EXPECT_EQ(next, after.handle());
    EXPECT_TRUE(host.violations().empty());
}

TEST_F(BareHost, GroupsNestedAsDeepAsAllowedAreMeasuredSearchedAndWalked) {
    simhost::Document& doc = host.document();
    simhost::Art* outer = &doc.AddGroup("level 1");
    simhost::Art* group = outer;
    for (int level = 2; level < 100'000; ++level)
        group = &doc.AddGroup("level", group);
    simhost::Art& clip = doc.AddClipGroup("clip", group);
    doc.AddClipPath("mask", {0, 10, 10, 0}, clip);
    doc.Select(doc.AddPath("hidden", {-500, 500, 500, -500}, &clip));

    const RealRect plain = outer->PlainBounds();
    const RealRect transformed = outer->TransformedBounds();
    for (const RealRect& r : {plain, transformed})
        EXPECT_EQ(std::tie(r.left, r.top, r.right, r.bottom),
                  std::make_tuple(0.0, 10.0, 10.0, 0.0));
    const ArtMatchSpec clipPaths{kArtTypePath, 0, kArtAttrClipMask, kArtAttrClipMask};
    EXPECT_EQ(doc.Match(&clipPaths, 1, outer).size(), 1u);
    EXPECT_EQ(doc.Selection().size(), 1u);
    EXPECT_EQ(doc.Find("hidden")->name, "hidden");
    const simhost::TransformedBoundsTable table(doc);
    EXPECT_EQ(table.Of(*outer).right, 10.0);
}

TEST_F(BareHost, TheViewSaysWhetherTheLastZoomWasHeldAtALimit) {
    simhost::View& v = host.view();
    EXPECT_FALSE(v.LastZoomClamped());
    const std::pair<double, bool> cases[] = {
        {1000, true}, {2, false}, {1.0 / 64, true}, {v.minZoom, false}, {std::nan(""), false},
    };
    for (const auto& [requested, clamped] : cases) {
        v.SetZoom(requested);
        EXPECT_EQ(v.LastZoomClamped(), clamped) << requested;
    }
}

} // namespace
} // namespace simhost_self
