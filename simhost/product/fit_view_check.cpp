// snugview/fit-view: the fit command chosen on every product document, the view it leaves
// compared with the host's own prediction (fit_oracle.h). It holds the module to the fit as the
// product's description fixes it, numbers included: the centre of the united integer view
// rectangles of the targeted art (a group member by member, a clipping group by its clipping
// paths only, an empty or failed measurement counting for nothing), the zoom that fits them
// less 10 view units a side when the visible area is over 20 units both ways, within the
// host's zoom limits; the view centred once, the zoom read after centring and set at most once.
#include <algorithm>
#include <cmath>

#include "simhost/product/fit_oracle.h"
#include "simhost/product/fit_view_judgement.h"
#include "simhost/product/product_checks.h"
#include "simhost/product/product_documents.h"
#include "simhost/protocol_checks/check_support.h"

namespace simhost {

namespace {

// Centre and zoom agree with the prediction to this part of their size: the same arithmetic
// on the same host answers differs by rounding at most.
constexpr double kRelativeTolerance = 1e-9;

bool Close(double actual, double expected, double scale) {
    if (actual == expected)
        return true;
    const double size = std::max({std::fabs(actual), std::fabs(expected), scale});
    return std::fabs(actual - expected) <= kRelativeTolerance * size;
}

} // namespace

void JudgeViewCalls(const CallLog& log, uint64_t firstCall, std::vector<std::string>& problems) {
    std::vector<const CallRecord*> centred, zoomRead, zoomSet;
    for (const CallRecord& call : log.calls()) {
        if (call.sequence < firstCall)
            continue;
        if (call.operation == "ViewSetCenter")
            centred.push_back(&call);
        else if (call.operation == "ViewGetZoom")
            zoomRead.push_back(&call);
        else if (call.operation == "ViewSetZoom")
            zoomSet.push_back(&call);
    }
    if (centred.size() > 1)
        problems.push_back("the view was centred " + std::to_string(centred.size()) +
                           " times in one command; once, after every object is measured");
    if (zoomSet.size() > 1)
        problems.push_back("the zoom was set " + std::to_string(zoomSet.size()) +
                           " times in one command; at most once");
    if (centred.empty() || zoomRead.empty())
        return;
    if (zoomRead.front()->sequence < centred.front()->sequence)
        problems.push_back("the zoom was read (host call #" +
                           std::to_string(zoomRead.front()->sequence) +
                           " ViewGetZoom) before the view was centred (#" +
                           std::to_string(centred.front()->sequence) +
                           " ViewSetCenter); the zoom multiplied is the one read after centring");
}

void JudgeView(const View& view, const PredictedFit& fit, std::vector<std::string>& problems) {
    const std::string why = DescribePrediction(fit);
    if (fit.viewStays) {
        if (view.center.h != fit.center.h || view.center.v != fit.center.v || view.zoom != fit.zoom)
            problems.push_back("the view moved to centre " + PointText(view.center) + ", zoom " +
                               NumberText(view.zoom) + "; expected it to stay at centre " +
                               PointText(fit.center) + ", zoom " + NumberText(fit.zoom) + ": " +
                               why);
        return;
    }
    const double width = fit.unitedArtwork.right - fit.unitedArtwork.left;
    const double height = fit.unitedArtwork.top - fit.unitedArtwork.bottom;
    if (!Close(view.center.h, fit.center.h, width) || !Close(view.center.v, fit.center.v, height))
        problems.push_back(
            "centre " + PointText(view.center) + ", expected " + PointText(fit.center) +
            ", the centre of the union [" + NumberText(fit.unitedArtwork.left) + ", " +
            NumberText(fit.unitedArtwork.top) + ", " + NumberText(fit.unitedArtwork.right) + ", " +
            NumberText(fit.unitedArtwork.bottom) + "] in artwork units; " + why);
    if (!Close(view.zoom, fit.zoom, 0.0))
        problems.push_back("zoom " + NumberText(view.zoom) + ", expected " + NumberText(fit.zoom) +
                           ": " + why);
}

namespace {

std::string Describe(const ProductDocument& document) {
    std::string name = "document '" + document.name + "'";
    if (document.failed)
        name += " (" + document.failed->operation + " call " + std::to_string(document.failed->k) +
                " of the command failed, outputs " +
                (document.outputs == Outputs::Written ? "written" : "not written") + ")";
    return name;
}

void FitOnDocument(const CheckOptions& options, const ProductDocument& document,
                   CheckFindings& findings) {
    SimHost host;
    document.build(host);
    CheckFindings found;
    if (!StartProduct(host, options, found)) {
        AddProblems(findings, found.problems, Describe(document) + ": ");
        return;
    }
    MenuItem* fit = ProductItem(host, kFitItemLabel);
    const View before = host.view();
    const PredictedFit predicted = PredictFit(host.document(), before, document.failed);
    if (document.failed)
        host.faults().FailCall(document.failed->operation, document.failed->k, kInjectedCallFailure,
                               document.outputs);
    const uint64_t firstCall = host.log().totalCalls() + 1;
    host.MenuGo(fit->handle());
    findings.faultsFired += host.faults().firedFaults().size();
    host.faults().Clear();

    std::vector<std::string> problems;
    JudgeView(host.view(), predicted, problems);
    JudgeViewCalls(host.log(), firstCall, problems);
    StopProduct(host);
    AddProblems(findings, problems, Describe(document) + ": ");
}

CheckFindings FitView(const CheckOptions& options, const SweepProgress&) {
    return ForSnugview(options, [&options](CheckFindings& findings) {
        const std::vector<ProductDocument> documents = ProductDocuments(options.seed);
        for (const ProductDocument& document : documents)
            FitOnDocument(options, document, findings);
        findings.notes.push_back("the fit chosen on " + std::to_string(documents.size()) +
                                 " documents and compared with the host's prediction");
    });
}

} // namespace

void AddFitViewCheck(std::vector<ValidatorCheck>& checks) {
    checks.push_back({"snugview/fit-view",
                      "Snugview chosen on fixed and seeded documents: the view ends centred on the "
                      "united measurements and zoomed to fit them, less the margin, within the "
                      "zoom limits",
                      false, FitView, kSkippedWhenNotTheProduct});
}

} // namespace simhost
