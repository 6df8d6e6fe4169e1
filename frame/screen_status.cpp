#include "frame/screen_status.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/action.h"
#include "engine/base/action_manager.h"
#include "engine/base/director.h"
#include "engine/base/node.h"

namespace {

std::string className(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

void collect(const eng::Node& node, const eng::ActionManager& actions,
             const std::vector<const eng::Node*>& idle, bool top, std::vector<std::string>& out) {
    if (!top && dynamic_cast<const ScreenStatus*>(&node)) return;
    if (std::find(idle.begin(), idle.end(), &node) != idle.end()) return;
    std::size_t running = 0;
    for (const eng::Action* a : actions.runningActions(&node))
        if (!a->endless()) ++running;
    if (running > 0) {
        std::string line = className(node);
        if (node.getTag() != eng::Node::kNoTag) line += "#" + std::to_string(node.getTag());
        if (!node.getName().empty()) line += " \"" + node.getName() + "\"";
        out.push_back(line + ": " + std::to_string(running) + (running == 1 ? " action" : " actions") +
                      " running");
    }
    for (const eng::Node* child : node.getProtectedChildren()) collect(*child, actions, idle, false, out);
    for (const eng::Node* child : node.getChildren()) collect(*child, actions, idle, false, out);
}

}  // namespace

std::vector<std::string> runningActionsBelow(const eng::Node& root,
                                             const std::vector<const eng::Node*>& idle) {
    std::vector<std::string> out;
    collect(root, eng::Director::instance().getActionManager(), idle, true, out);
    return out;
}
