/*
 * Builds a tree of nodes from a JSON editor file, and reads a timeline's duration from the same
 * kind of file. The file is read and parsed first, then each object becomes a node and its
 * children are built by recursion. Bad parts are dropped with a warning where possible, so one
 * faulty child does not cost the rest of the tree.
 */
#include "frame/standin/editor_loader.h"

#include <rapidjson/document.h>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "frame/standin/label.h"
#include "frame/standin/widget.h"

namespace standin {
namespace {

// Bounds the recursion on deeply nested files. The root has depth 0, so a node at depth 32 is
// still built and one at 33 is dropped with all below it.
constexpr int kMaxDepth = 32;

// The value must be an object, which build() checks before it reads any field. A field of the
// wrong type counts as missing: "x": "12" gives the fallback, not 12.
float number(const rapidjson::Value& v, const char* key, float fallback) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : fallback;
}

std::string text(const rapidjson::Value& v, const char* key) {
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString()) : std::string();
}

eng::Node* build(const rapidjson::Value& v, const std::string& source, int depth) {
    if (!v.IsObject() || depth > kMaxDepth) {
        eng::logWarn("editor file ", source, ": a node that is not an object, skipped");
        return nullptr;
    }
    const std::string type = text(v, "type");
    eng::Node* node = nullptr;
    if (type == "Text") {
        node = Label::create(text(v, "text"), "", number(v, "fontSize", 30));
    } else if (type == "Button" || type == "Image") {
        Widget* w = Widget::create(text(v, "image"));
        w->setTouchEnabled(type == "Button");
        node = w;
    } else {
        // An unknown or missing type still gives a plain node, so its position and children are
        // kept.
        node = eng::Node::create();
    }
    auto tag = v.FindMember("tag");
    if (tag != v.MemberEnd() && tag->value.IsInt()) node->setTag(tag->value.GetInt());
    node->setName(text(v, "name"));
    node->setPosition(number(v, "x", 0), number(v, "y", 0));
    node->setContentSize({number(v, "width", 0), number(v, "height", 0)});
    auto children = v.FindMember("children");
    if (children != v.MemberEnd() && children->value.IsArray()) {
        int z = 0;
        for (const auto& c : children->value.GetArray()) {
            // The order in the file becomes the drawing order. The counter moves on only for a
            // child that was built: if the second of three is dropped, the others get 0 and 1.
            if (eng::Node* child = build(c, source, depth + 1)) node->addChild(child, z++);
        }
    }
    return node;
}

}  // namespace

// The source name serves only the warnings; nothing is read from it here.
eng::Node* EditorLoader::createNodeFromText(const std::string& content, const std::string& source) {
    rapidjson::Document doc;
    doc.Parse(content.c_str(), content.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        eng::logWarn("editor file ", source, ": not a node tree");
        return nullptr;
    }
    return build(doc, source, 0);
}

eng::Node* EditorLoader::createNode(const std::string& file) {
    auto content = eng::fileUtils().readText(file);
    if (!content) {
        eng::logWarn("editor file ", file, " is missing");
        return nullptr;
    }
    return createNodeFromText(*content, file);
}

Timeline* EditorLoader::createTimeline(const std::string& file) {
    // Stays 0 when the file, the timeline or a whole-number duration is missing. Unlike
    // createNode(), this logs nothing and still creates a timeline.
    int duration = 0;
    if (auto content = eng::fileUtils().readText(file)) {
        rapidjson::Document doc;
        doc.Parse(content->c_str(), content->size());
        if (!doc.HasParseError() && doc.IsObject()) {
            auto tl = doc.FindMember("timeline");
            if (tl != doc.MemberEnd() && tl->value.IsObject()) {
                auto d = tl->value.FindMember("duration");
                if (d != tl->value.MemberEnd() && d->value.IsInt()) duration = d->value.GetInt();
            }
        }
    }
    return Timeline::create(duration);
}

}  // namespace standin
