/*
 * Walks a node tree and describes the finite actions still running, one line for each node that
 * has some. The walk goes depth first and writes a node's line before those of its children. It
 * reads the director's action manager and changes nothing in the tree.
 */
#include "frame/screen_status.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/action.h"
#include "engine/base/action_manager.h"
#include "engine/base/director.h"
#include "engine/base/node.h"

namespace {

template <typename T>
std::string className(const T& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

void collect(const eng::Node& node, const eng::ActionManager& actions,
             const std::vector<const eng::Node*>& idle, bool top, std::vector<std::string>& out) {
    // Only the root may be a screen itself. Without the exception for it, a screen asking about
    // its own tree would get an empty list.
    if (!top && dynamic_cast<const ScreenStatus*>(&node)) return;
    // Skips the whole subtree, not just the idle node's own actions.
    if (std::find(idle.begin(), idle.end(), &node) != idle.end()) return;
    std::size_t running = 0;
    double left = 0;
    std::string kinds;
    for (const eng::Action* a : actions.runningActions(&node)) {
        if (a->endless()) continue;
        ++running;
        const std::string kind = className(*a);
        // Each kind is named once although every action counts: three fades give "3 actions" and a
        // single class name.
        if (kinds.find(kind) == std::string::npos) kinds += (kinds.empty() ? "" : ", ") + kind;
        // Keeps the longest time left among the timed actions. At a duration of 0.4 with 0.1
        // elapsed, 0.3 is left, which the line rounds up to "1 s to go".
        if (const auto* timed = dynamic_cast<const eng::ActionInterval*>(a))
            left = std::max(left, static_cast<double>(timed->getDuration()) - timed->getElapsed());
    }
    if (running > 0) {
        // The node under its parent, enough to find it in a node tree.
        std::string line = className(node);
        if (const eng::Node* p = node.getParent()) {
            std::string up = className(*p);
            if (!p->getName().empty()) up += " \"" + p->getName() + "\"";
            line = up + "/" + line;
        }
        if (node.getTag() != eng::Node::kNoTag) line += "#" + std::to_string(node.getTag());
        if (!node.getName().empty()) line += " \"" + node.getName() + "\"";
        out.push_back(line + ": " + std::to_string(running) + (running == 1 ? " action" : " actions") +
                      " running" +
                      (left > 0 ? ", " + std::to_string(static_cast<int>(std::ceil(left))) + " s to go"
                                : std::string()) +
                      " (" + kinds + ")");
    }
    // Protected children are held in a separate list, so walking only the ordinary children would
    // miss their actions.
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
