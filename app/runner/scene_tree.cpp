/*
 * Writes a node tree as text, one line per node, parents before their children and each level
 * indented two spaces more. The recursive printer takes each node's class from its runtime type
 * and quotes names and label texts so that they can't break the line layout.
 */
#include "app/runner/scene_tree.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "engine/base/node.h"
#include "engine/nodes/label.h"

namespace {

// Escapes quotes, backslashes and newlines. Since backslashes are doubled, a real newline and a
// typed backslash followed by n stay distinct in the output.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void print(const eng::Node& node, int depth, std::ostringstream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << nodeClassName(node) << " tag=";
    if (node.getTag() == eng::Node::kNoTag)
        out << '-';
    else
        out << node.getTag();
    const eng::Vec2 p = node.getPosition();
    const eng::Size s = node.getContentSize();
    out << " name=" << quoted(node.getName()) << " z=" << node.getLocalZOrder() << " pos=(" << p.x << ','
        << p.y << ") size=(" << s.width << ',' << s.height << ") visible=" << (node.isVisible() ? 1 : 0);
    // Label and classes derived from it also show their text.
    if (const auto* label = dynamic_cast<const eng::Label*>(&node))
        out << " text=" << quoted(label->getString());
    out << '\n';
    // Widgets keep their own parts (a list view's inner container) as protected children: print them first.
    for (const eng::Node* child : node.getProtectedChildren()) print(*child, depth + 1, out);
    for (const eng::Node* child : node.getChildren()) print(*child, depth + 1, out);
}

}  // namespace

std::string nodeClassName(const eng::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer releases it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // Falls back to the raw type name if demangling fails.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Strips the namespace only at the start: "eng::Label" becomes "Label".
    if (name.rfind("eng::", 0) == 0) name.erase(0, 5);
    return name;
}

// A null root gives an empty string.
std::string sceneTreeText(const eng::Node* root) {
    std::ostringstream out;
    if (root) print(*root, 0, out);
    return out.str();
}
