// The product checks' documents.
#include "simhost/product/product_documents.h"

#include <array>
#include <cmath>
#include <random>

#include "simhost/protocol_checks/validation_session.h"

namespace simhost {

namespace {

// A clipping group whose own bounds, as the host reports them, take in the art it hides: what a
// module that measures the group whole would fit to.
Art& ClipGroupShowingHidden(Document& d, const std::string& name, const RealRect& hidden,
                            Art* parent = nullptr) {
    Art& clip = d.AddClipGroup(name, parent);
    clip.bounds = hidden;
    return clip;
}

void SeeThrough(SimHost& host, int32_t width, int32_t height, RealPoint center, double zoom) {
    View& view = host.view();
    view.width = width;
    view.height = height;
    view.center = center;
    view.zoom = zoom;
}

void Standard(SimHost& host) {
    SeeThrough(host, 800, 600, {0.0, 0.0}, 1.0);
}

void ObjectsFarApart(SimHost& host) {
    Standard(host);
    Document& d = host.document();
    d.Select(d.AddPath("small path", {100, 400, 300, 200}));
    d.Select(d.AddPath("far path", {4000, 4100, 4050, 4000}));
}

void ClipReportingHidden(SimHost& host) {
    Standard(host);
    Document& d = host.document();
    Art& clip = ClipGroupShowingHidden(d, "clipping group", {-5000, 5000, 5000, -5000});
    d.AddClipPath("clipping path", {100, 300, 400, 100}, clip);
    d.Add(kArtTypeRaster, "hidden photo", RealRect{-5000, 5000, 5000, -5000}, &clip);
    d.Select(clip);
}

void ClipsOfCompoundAndText(SimHost& host) {
    Standard(host);
    Document& d = host.document();
    Art& group = d.AddGroup("plain group");
    d.AddPath("member path", {-400, -100, -300, -200}, &group);
    Art& clip = ClipGroupShowingHidden(d, "clipping group", {-8000, 8000, 8000, -8000}, &group);
    d.AddClipPath("compound clipping path", {0, 200, 100, 100}, clip, kArtTypeCompoundPath);
    d.AddClipPath("text clipping path", {300, 500, 450, 350}, clip, kArtTypeTextFrame);
    d.Add(kArtTypeRaster, "hidden photo", RealRect{-8000, 8000, 8000, -8000}, &clip);
    d.Select(group);
}

void ClipInClip(SimHost& host) {
    Standard(host);
    Document& d = host.document();
    Art& outer = ClipGroupShowingHidden(d, "outer clipping group", {-9000, 9000, 9000, -9000});
    d.AddClipPath("outer clipping path", {1000, 1200, 1100, 1000}, outer);
    Art& inner =
        ClipGroupShowingHidden(d, "inner clipping group", {-9000, 9000, 9000, -9000}, &outer);
    d.AddClipPath("inner clipping path", {5000, 5200, 5100, 5000}, inner);
    d.Add(kArtTypeRaster, "hidden photo", RealRect{-9000, 9000, 9000, -9000}, &inner);
    d.Select(outer);
}

// A clipping group with no clipping path of its own among its members, though one lies deeper:
// it is walked and measures as empty.
void EmptyClipBesidePath(SimHost& host) {
    Standard(host);
    Document& d = host.document();
    d.Select(d.AddPath("path", {3000, 3100, 3200, 3000}));
    Art& empty = ClipGroupShowingHidden(d, "clip without its own path", {-50, 50, 50, -50});
    Art& inner = d.AddClipGroup("inner clipping group", &empty);
    d.AddClipPath("inner clipping path", {-40, 40, 40, -40}, inner);
    d.Select(empty);
}

void EmptyGroupBesidePath(SimHost& host) {
    Standard(host);
    Document& d = host.document();
    d.Select(d.AddGroup("empty group"));
    d.Select(d.AddPath("path", {-3000, -2900, -2800, -3000}));
}

// Each measurement reads one kind of bounds; every object's other kind lies elsewhere.
void TransformedUnlikePlain(SimHost& host) {
    Standard(host);
    Document& d = host.document();
    Art& path = d.AddPath("top-level path", {0, 100, 100, 0});
    path.transformedBounds = RealRect{-1000, 1000, 1000, -1000};
    d.Select(path);
    Art& whole = d.AddGroup("group measured whole");
    d.AddPath("its member", {200, 300, 300, 200}, &whole).transformedBounds =
        RealRect{200, 900, 900, 200};
    d.Select(whole);
    Art& walked = d.AddGroup("group walked member by member");
    d.AddPath("walked member", {-500, -400, -400, -500}, &walked).transformedBounds =
        RealRect{-2000, -400, -400, -2000};
    Art& clip = ClipGroupShowingHidden(d, "clipping group", {-3000, 3000, 3000, -3000}, &walked);
    d.AddClipPath("clipping path", {600, 700, 700, 600}, clip).transformedBounds =
        RealRect{600, 750, 750, 600};
    d.Select(walked);
}

std::function<void(SimHost&)> OnePathIn(int32_t width, int32_t height, RealRect bounds,
                                        double zoom = 1.0) {
    return [=](SimHost& host) {
        SeeThrough(host, width, height, {0.0, 0.0}, zoom);
        host.document().Select(host.document().AddPath("path", bounds));
    };
}

// Targeted in this order: a path, a plain group holding a member and a clipping group, a group
// without clipping (measured whole). All of it lies far from the artwork origin, so that a
// failed query read as a point at the origin moves the fit.
void FailureDocument(SimHost& host, bool pathAlone) {
    Standard(host);
    Document& d = host.document();
    d.Select(d.AddPath("path", {2000, 2300, 2200, 2100}));
    if (pathAlone)
        return;
    Art& group = d.AddGroup("plain group");
    d.AddPath("member", {2400, 2500, 2600, 2050}, &group);
    Art& clip = ClipGroupShowingHidden(d, "clipping group", {-6000, 6000, 6000, -6000}, &group);
    d.AddClipPath("clipping path", {2700, 2800, 2900, 2600}, clip);
    d.Select(group);
    Art& whole = d.AddGroup("group measured whole");
    d.AddPath("whole member", {3000, 2700, 3100, 2650}, &whole);
    d.Select(whole);
}

ProductDocument Failing(std::string name, std::string operation, uint64_t k, Outputs outputs,
                        bool pathAlone = false) {
    return {std::move(name), [pathAlone](SimHost& host) { FailureDocument(host, pathAlone); },
            FailedQuery{std::move(operation), k}, outputs};
}

std::vector<ProductDocument> FixedDocuments() {
    using O = Outputs;
    return {
        {"objects far apart", ObjectsFarApart},
        {"a clipping group that reports the art it hides", ClipReportingHidden},
        {"a plain group holding clips of a compound path and a text frame", ClipsOfCompoundAndText},
        {"a clipping group nested in a clipping group", ClipInClip},
        {"an empty clip beside a path", EmptyClipBesidePath},
        {"an empty group beside a path", EmptyGroupBesidePath},
        {"transformed bounds unlike the plain ones", TransformedUnlikePlain},
        {"a selection that measures as a point", OnePathIn(800, 600, {250, 250, 250, 250}, 2.0)},
        {"a horizontal line", OnePathIn(800, 600, {-200, 50, 600, 50})},
        {"a vertical line", OnePathIn(800, 600, {40, 300, 40, -100})},
        {"a window of 20 x 20 view units", OnePathIn(20, 20, {0, 100, 200, 0})},
        {"a window of 21 x 21 view units", OnePathIn(21, 21, {0, 100, 200, 0})},
        {"a window 20 units wide", OnePathIn(20, 600, {0, 100, 200, 0})},
        {"a window 30 units wide", OnePathIn(30, 400, {0, 100, 200, 0})},
        {"a window of 1 x 1 view unit", OnePathIn(1, 1, {0, 100, 200, 0})},
        {"a window of no width", OnePathIn(0, 600, {300, 500, 400, 200})},
        {"a huge window", OnePathIn(1000000000, 800000000, {-2.5e7, 2e7, 2.5e7, -2e7}, 1.0 / 32)},
        {"a fit beyond the largest zoom", OnePathIn(800, 600, {10, 10.5, 10.5, 10})},
        {"a fit beyond the smallest zoom", OnePathIn(800, 600, {-2e6, 1e6, 2e6, -1e6})},
        Failing("a path's bounds query failing", "ArtGetBounds", 1, O::NotWritten),
        Failing("a path's bounds query failing after writing", "ArtGetBounds", 1, O::Written),
        Failing("a group member's bounds query failing", "ArtGetBounds", 2, O::Written),
        Failing("a clipping path's bounds query failing", "ArtGetTransformedBounds", 1,
                O::NotWritten),
        Failing("the query of a group measured whole failing", "ArtGetTransformedBounds", 2,
                O::Written),
        Failing("the first object's mapping failing", "ViewMapRectToView", 1, O::NotWritten),
        Failing("the last object's mapping failing", "ViewMapRectToView", 3, O::Written),
        Failing("the only object's bounds query failing", "ArtGetBounds", 1, O::NotWritten, true),
    };
}

// Every other query of the fit that the prediction follows, failed once writing nothing and
// once leaving its outputs as the host likes, on the document of failures.
std::vector<ProductDocument> FailedQueryDocuments() {
    struct Query {
        const char* what;
        const char* operation;
        uint64_t k;
    };
    const Query queries[] = {
        {"the selection query", "MatchingFindArt", 1},
        {"the plain group's type query", "ArtGetType", 2},
        {"the clipping path's attribute query", "ArtGetAttributes", 1},
        {"the visible area's query", "ViewGetBounds", 1},
        {"the visible area's mapping to view units", "ViewMapRectToViewAlt", 1},
        {"the margin's mapping back", "ViewMapRectToArtworkAlt", 1},
        {"the union's size mapping", "ViewMapRectToArtworkAlt", 2},
        {"the zoom query", "ViewGetZoom", 1},
    };
    std::vector<ProductDocument> documents;
    for (const Query& query : queries) {
        for (const Outputs outputs : {Outputs::NotWritten, Outputs::Written})
            documents.push_back(
                Failing(std::string(query.what) + " failing", query.operation, query.k, outputs));
    }
    return documents;
}

// ----- documents drawn from the seed

class Drawing {
public:
    explicit Drawing(uint64_t seed) : random_(seed) {}

    void Build(SimHost& host) {
        Document& d = host.document();
        spread_ = Pick(std::array{100.0, 10000.0, 100000.0});
        const int objects = Between(1, 5);
        std::vector<Art*> topLevel;
        topLevel.reserve(static_cast<size_t>(objects));
        for (int i = 0; i < objects; ++i)
            topLevel.push_back(&Object(d, nullptr, 0, "object " + std::to_string(i + 1)));
        bool any = false;
        for (Art* art : topLevel) {
            if (Chance(0.6)) {
                d.Select(*art);
                any = true;
            }
        }
        if (!any)
            d.Select(*topLevel.front());
        constexpr std::array<std::array<int32_t, 2>, 8> windows{{{800, 600},
                                                                 {1920, 1080},
                                                                 {20, 20},
                                                                 {21, 21},
                                                                 {20, 600},
                                                                 {1, 1},
                                                                 {0, 400},
                                                                 {100000000, 80000000}}};
        const auto window = Pick(windows);
        // Zooms from the smallest to the largest the host takes, evenly in scale.
        const double zoom = std::exp2(std::uniform_real_distribution<double>(-5.0, 6.0)(random_));
        SeeThrough(host, window[0], window[1], {Coordinate(), Coordinate()}, zoom);
    }

    std::optional<FailedQuery> Failure(Outputs& outputs) {
        if (!Chance(0.3))
            return std::nullopt;
        outputs = Chance(0.5) ? Outputs::Written : Outputs::NotWritten;
        const std::string operation = Pick(std::array<const char*, 10>{
            "ArtGetBounds", "ArtGetTransformedBounds", "ViewMapRectToView", "MatchingFindArt",
            "ArtGetType", "ArtGetAttributes", "ViewGetBounds", "ViewMapRectToViewAlt",
            "ViewMapRectToArtworkAlt", "ViewGetZoom"});
        return FailedQuery{operation, static_cast<uint64_t>(Between(1, 3))};
    }

private:
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    template <class Array> typename Array::value_type Pick(const Array& choices) {
        return choices[static_cast<size_t>(Between(0, static_cast<int>(choices.size()) - 1))];
    }
    double Coordinate() {
        return std::uniform_real_distribution<double>(-spread_, spread_)(random_);
    }

    RealRect Rect(double largest) {
        const double left = Coordinate();
        const double bottom = Coordinate();
        std::uniform_real_distribution<double> size(0.0, largest);
        return {left, bottom + size(random_), left + size(random_), bottom};
    }

    // A single object, sometimes with transformed bounds unlike its plain ones.
    Art& Single(Document& d, Art* parent, const std::string& name, int16_t type) {
        Art& art = d.Add(type, name, Rect(spread_ / 4), parent);
        if (Chance(0.3))
            art.transformedBounds = Rect(spread_ / 2);
        return art;
    }

    Art& Object(Document& d, Art* parent, int depth, const std::string& name) {
        const int kind = depth >= 3 ? 0 : Between(0, 5);
        if (kind <= 2) {
            constexpr std::array<int16_t, 3> types{kArtTypePath, kArtTypeCompoundPath,
                                                   kArtTypeTextFrame};
            return Single(d, parent, name, types[static_cast<size_t>(kind)]);
        }
        if (kind == 3 || kind == 4) {
            Art& group = d.AddGroup(name, parent);
            const int members = Between(0, 3);
            for (int i = 0; i < members; ++i)
                Object(d, &group, depth + 1, name + "." + std::to_string(i + 1));
            return group;
        }
        return ClipGroup(d, parent, depth, name);
    }

    // Its own bounds take in the hidden art; its clipping paths are of any kind the host finds,
    // or, now and then, none of its own with one deeper (an empty clip).
    Art& ClipGroup(Document& d, Art* parent, int depth, const std::string& name) {
        const RealRect hidden = Rect(spread_ * 8);
        Art& clip = ClipGroupShowingHidden(d, name, hidden, parent);
        if (Chance(0.2) && depth < 2) {
            Art& inner = d.AddClipGroup(name + " inner", &clip);
            d.AddClipPath(name + " inner clipping path", Rect(spread_ / 8), inner);
        } else {
            constexpr std::array<int16_t, 3> types{kArtTypePath, kArtTypeCompoundPath,
                                                   kArtTypeTextFrame};
            const int paths = Between(1, 2);
            for (int i = 0; i < paths; ++i)
                d.AddClipPath(name + " clipping path " + std::to_string(i + 1), Rect(spread_ / 8),
                              clip, Pick(types))
                    .transformedBounds = Rect(spread_ / 8);
        }
        d.Add(kArtTypeRaster, name + " hidden", hidden, &clip);
        if (Chance(0.5))
            Object(d, &clip, depth + 1, name + " member");
        return clip;
    }

    std::mt19937_64 random_;
    double spread_ = 100.0;
};

} // namespace

std::vector<ProductDocument> ProductDocuments(uint64_t seed) {
    // The product's own documents first: each holds one thing to get right, so that the first
    // problem a module shows names it.
    std::vector<ProductDocument> documents = FixedDocuments();
    for (ProductDocument& failing : FailedQueryDocuments())
        documents.push_back(std::move(failing));
    for (ValidationDocument& shared : ValidationDocuments(seed))
        documents.push_back({std::move(shared.name), std::move(shared.build)});
    // One stream of numbers per document, so that a document is the same whatever is drawn
    // before it.
    std::mt19937_64 seeds(seed);
    for (int i = 0; i < kDrawnProductDocuments; ++i) {
        const uint64_t drawn = seeds();
        Drawing failure(drawn ^ 0x5eedULL);
        Outputs outputs = Outputs::NotWritten;
        std::optional<FailedQuery> failed = failure.Failure(outputs);
        documents.push_back(
            {"drawn from seed " + std::to_string(seed) + ", number " + std::to_string(i + 1),
             [drawn](SimHost& host) { Drawing(drawn).Build(host); }, std::move(failed), outputs});
    }
    return documents;
}

} // namespace simhost
