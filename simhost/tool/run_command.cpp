// simhost run: read the scene, run start-up, the application-started notification, menu
// updates, the chosen item and shut-down, then show what a user would have seen.
#include "simhost/tool/run_command.h"

#include <fstream>
#include <vector>

#include "simhost/engine/simulated_host.h"
#include "simhost/picture/picture.h"
#include "simhost/scene/scene.h"
#include "simhost/tool/session_report.h"

namespace simhost_tool {

namespace {

std::vector<simhost::MenuItem*> ItemsOfTheModule(simhost::SimHost& host) {
    std::vector<simhost::MenuItem*> items;
    for (simhost::MenuItem* item : host.menus().items()) {
        if (item->plugin == host.pluginRef())
            items.push_back(item);
    }
    return items;
}

// The host asks for the state of every item that wants update messages (option 1).
void UpdateMenus(simhost::SimHost& host) {
    for (simhost::MenuItem* item : ItemsOfTheModule(host)) {
        if ((item->options & 1) != 0)
            host.MenuUpdate(item->handle());
    }
}

void PrintMenuItems(simhost::SimHost& host, std::ostream& out) {
    const std::vector<simhost::MenuItem*> items = ItemsOfTheModule(host);
    out << "Menu items the module added:" << (items.empty() ? " none" : "") << "\n";
    for (const simhost::MenuItem* item : items)
        out << "  " << MenuPath(*item) << (item->enabled ? "  (enabled)" : "  (disabled)") << "\n";
}

simhost::MenuItem* FindByLabel(simhost::SimHost& host, const std::string& label) {
    for (simhost::MenuItem* item : ItemsOfTheModule(host)) {
        if (item->label == label)
            return item;
    }
    return nullptr;
}

void PrintList(const char* title, const std::vector<std::string>& lines, std::ostream& out) {
    out << title << ":" << (lines.empty() ? " none" : "") << "\n";
    for (const std::string& line : lines) {
        out << "  \"";
        for (char c : line)
            out << (c == '\n'   ? std::string("\\n")
                    : c == '\r' ? std::string("\\r")
                                : std::string(1, c));
        out << "\"\n";
    }
}

int Describe(int status, simhost::SimHost& host, const simhost::BalanceReport& balance,
             std::ostream& out) {
    PrintList("Messages shown", host.messageBox().shown, out);
    PrintList("Pages opened", host.url().pagesOpened, out);
    const std::vector<std::string>& violations = host.violations();
    out << "Violations: " << (violations.empty() ? "none" : std::to_string(violations.size()))
        << "\n";
    for (const std::string& violation : violations)
        out << "  " << violation << "\n";
    out << "Balance at the end: " << (balance.ok ? "ok" : "broken") << "\n";
    for (const std::string& problem : balance.problems)
        out << "  " << problem << "\n";
    if (!violations.empty() || !balance.ok)
        return 1;
    return status;
}

size_t CountArt(const std::vector<simhost::SceneArt>& art, bool selectedOnly) {
    size_t count = 0;
    for (const simhost::SceneArt& object : art)
        count +=
            (!selectedOnly || object.targeted ? 1 : 0) + CountArt(object.children, selectedOnly);
    return count;
}

} // namespace

int RunSession(const RunOptions& options, std::ostream& out, std::ostream& err) {
    const simhost::SceneReadResult read = simhost::ReadSceneFile(options.scene);
    if (read.error) {
        err << "simhost: " << read.error->Describe() << "\n";
        return 2;
    }
    const simhost::Scene& scene = *read.scene;
    std::ofstream picture;
    if (!options.picture.empty()) {
        picture.open(options.picture, std::ios::binary | std::ios::trunc);
        if (!picture) {
            err << "simhost: cannot write the picture " << options.picture << "\n";
            return 2;
        }
    }

    simhost::SimHost host;
    if (!host.LoadModule(options.module)) {
        err << "simhost: " << host.module().error() << "\n";
        return 2;
    }
    simhost::ApplyScene(scene, host);
    out << "Scene " << options.scene << ": " << CountArt(scene.art, false) << " objects, "
        << CountArt(scene.art, true) << " selected, window " << scene.view.width << " x "
        << scene.view.height << " view units\n";
    out << "Module " << options.module << "\n";

    const Result started = host.Startup();
    out << "Start-up: " << simhost::FormatResult(started) << "\n";
    int status = 0;
    const RealRect before = host.view().VisibleBounds();
    if (started == 0) {
        host.ApplicationStarted();
        UpdateMenus(host);
        PrintMenuItems(host, out);
        out << "View before: " << DescribeView(host.view()) << "\n";
        simhost::MenuItem* chosen = FindByLabel(host, options.choose);
        if (chosen == nullptr) {
            err << "simhost: the module added no menu item labelled \"" << options.choose << "\"\n";
            status = 2;
        } else if (!chosen->enabled) {
            out << "\"" << options.choose << "\" is disabled, so a user cannot choose it\n";
        } else {
            out << "Chose \"" << options.choose
                << "\": " << simhost::FormatResult(host.MenuGo(chosen->handle())) << "\n";
            UpdateMenus(host);
        }
        out << "View after: " << DescribeView(host.view()) << "\n";
        host.Shutdown();
    } else {
        // A host gives up on a module whose start-up fails: no further message reaches it.
        status = 1;
    }
    if (options.log)
        PrintCallLog(host, out);
    if (picture.is_open()) {
        simhost::WriteSvgPicture(host.document(), {before, host.view().VisibleBounds()}, picture);
        out << "Picture " << options.picture << "\n";
    }
    const simhost::BalanceReport balance = started == 0 ? host.lastBalance() : host.CheckBalance();
    const int described = Describe(status == 2 ? 0 : status, host, balance, out);
    return status == 2 ? 2 : described;
}

} // namespace simhost_tool
