// Putting a scene into the simulated host before the module starts.
#include "simhost/engine/simulated_host.h"
#include "simhost/scene/scene.h"

namespace simhost {

namespace {

void AddArt(const SceneArt& scene, Document& document, Art* parent) {
    Art& art = document.Add(scene.type, scene.name, scene.bounds, parent);
    art.transformedBounds = scene.transformedBounds;
    art.clipped = scene.clipped;
    if (scene.clipPath)
        art.attributes |= kArtAttrClipMask;
    document.Select(art, scene.targeted);
    for (const SceneArt& child : scene.children)
        AddArt(child, document, &art);
}

} // namespace

void ApplyScene(const Scene& scene, SimHost& host) {
    for (const SceneArt& art : scene.art)
        AddArt(art, host.document(), nullptr);
    View& view = host.view();
    view.width = scene.view.width;
    view.height = scene.view.height;
    view.center = scene.view.center;
    view.zoom = scene.view.zoom;
    host.url().available = scene.host.pagesCanOpen;
    for (const std::string& group : scene.host.menuGroups)
        host.menus().AddGroup(group);
    for (const SceneFailedCall& failed : scene.host.failCalls)
        host.faults().FailCall(failed.operation, failed.nth, kInjectedCallFailure,
                               failed.outputsWritten ? Outputs::Written : Outputs::NotWritten);
}

} // namespace simhost
