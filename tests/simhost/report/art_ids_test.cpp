// The trace's numbering of the document's objects.
#include <gtest/gtest.h>

#include "simhost/report/trace_json.h"

namespace simhost_self {
namespace {

// Objects are numbered as the document was when the trace began: one added later has no number.
TEST(ArtNumbers, AreThoseOfTheDocumentAsItWas) {
    simhost::Document document;
    for (const char* name : {"a", "b", "c"})
        document.AddPath(name, {0, 10, 10, 0});
    const simhost::ArtIds ids(document);
    const simhost::Art& later = document.AddPath("later", {0, 1, 1, 0});
    EXPECT_EQ(ids.Of(document.topLevel()[2]->handle()), 3u);
    EXPECT_EQ(ids.Of(later.handle()), std::nullopt);
    EXPECT_EQ(ids.Of(nullptr), std::nullopt);
}

} // namespace
} // namespace simhost_self
