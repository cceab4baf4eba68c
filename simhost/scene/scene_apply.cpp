// Putting a scene into the simulated host before the module starts.
#include "simhost/engine/simulated_host.h"
#include "simhost/scene/scene.h"

namespace simhost {

void ApplyScene(Scene&& scene, SimHost& host) {
    host.document() = std::move(scene.document);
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
