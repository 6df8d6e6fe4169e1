/*
 * Turns parsed editor documents into live node trees and timelines. createNode and createTimeline
 * both go through load, which parses a file on first use and keeps either the shared document or a
 * failure mark in one process-wide cache. buildNode then walks the description depth first:
 * makeOfType picks the class and sets what belongs to that class, and buildNode applies the
 * general properties and attaches the children. A failed file stays failed until clearCache or a
 * Director reset empties the cache.
 */
#include "engine/editor/editor_loader.h"

#include <map>

#include "engine/base/director.h"
#include "engine/base/node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace eng {

namespace {

// Both maps are keyed by the exact string passed to load, so two spellings of one path are read
// and parsed separately.
struct Cache {
    std::map<std::string, std::shared_ptr<const EditorDocument>> documents;
    std::map<std::string, bool> failed;
};

Cache& cache() {
    // The cache is never deleted, so the pointer held by the reset hook stays valid until the
    // process ends. The static initializer runs once, so the hook is registered once.
    static Cache* c = [] {
        auto* made = new Cache();
        Director::addResetHook([made] {
            made->documents.clear();
            made->failed.clear();
        });
        return made;
    }();
    return *c;
}

ui::TextureResType resType(const EditorImage& i) {
    return i.fromSheet ? ui::TextureResType::PLIST : ui::TextureResType::LOCAL;
}

Node* makeOfType(const EditorNode& d) {
    const std::string& t = d.type;
    if (t == "Sprite") {
        // A sprite without an image takes the plain create, so no empty name is looked up as a
        // file or frame.
        Sprite* s = d.image.empty()     ? Sprite::create()
                    : d.image.fromSheet ? Sprite::createWithSpriteFrameName(d.image.name)
                                        : Sprite::create(d.image.name);
        return s;
    }
    if (t == "ImageView") {
        ui::ImageView* v = ui::ImageView::create();
        v->loadTexture(d.image.name, resType(d.image));
        if (d.scale9) {
            v->setScale9Enabled(true);
            v->setCapInsets(d.capInsets);
        }
        return v;
    }
    if (t == "Button") {
        ui::Button* b = ui::Button::create();
        b->loadTextureNormal(d.image.name, resType(d.image));
        b->loadTexturePressed(d.pressed.name, resType(d.pressed));
        b->loadTextureDisabled(d.disabled.name, resType(d.disabled));
        if (d.scale9) {
            b->setScale9Enabled(true);
            b->setCapInsets(d.capInsets);
        }
        b->setTitleText(d.text);
        b->setTitleFontName(d.fontName);
        b->setTitleFontSize(d.fontSize);
        b->setTitleColor(d.textColor.rgb());
        // Buttons take touches even when the description leaves touchEnabled false, because
        // buildNode only turns touch on and never off.
        b->setTouchEnabled(true);
        return b;
    }
    if (t == "Text") {
        ui::Text* x = ui::Text::create(d.text, d.fontName, d.fontSize);
        x->setTextColor(d.textColor);
        x->setTextHorizontalAlignment(d.hAlign);
        x->setTextVerticalAlignment(d.vAlign);
        if (d.textArea) x->setTextAreaSize(*d.textArea);
        return x;
    }
    if (t == "Label") {
        // Without a text area a default Size goes in. Label lets only positive dimensions override
        // the measured box.
        Label* l = Label::createWithSystemFont(d.text, d.fontName, d.fontSize, d.textArea.value_or(Size()),
                                               d.hAlign, d.vAlign);
        l->setTextColor(d.textColor);
        return l;
    }
    if (t == "Layout") {
        ui::Layout* l = ui::Layout::create();
        if (d.backgroundColor) {
            l->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
            l->setBackGroundColor(*d.backgroundColor);
            l->setBackGroundColorOpacity(d.backgroundOpacity);
        }
        l->setClippingEnabled(d.clipping);
        return l;
    }
    if (t == "LoadingBar") {
        ui::LoadingBar* b = ui::LoadingBar::create(d.image.name, resType(d.image), d.percent);
        // Only "right" is tested, so an empty or unknown direction fills from the left.
        b->setDirection(d.direction == "right" ? ui::LoadingBar::Direction::RIGHT
                                               : ui::LoadingBar::Direction::LEFT);
        return b;
    }
    if (t == "ScrollView" || t == "ListView") {
        // A list view is handled through its ScrollView base so both types share this setup; the
        // cast below singles it out again for the item margin.
        ui::ScrollView* s = t == "ListView" ? ui::ListView::create() : ui::ScrollView::create();
        s->setDirection(d.direction == "horizontal" ? ui::ScrollView::Direction::HORIZONTAL
                                                    : ui::ScrollView::Direction::VERTICAL);
        s->setBounceEnabled(d.bounce);
        if (auto* list = dynamic_cast<ui::ListView*>(s)) list->setItemsMargin(d.itemsMargin);
        if (d.backgroundColor) {
            s->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
            s->setBackGroundColor(*d.backgroundColor);
            s->setBackGroundColorOpacity(d.backgroundOpacity);
        }
        return s;
    }
    // An unknown type still yields a node, so its position and its children are kept.
    if (t != "Node") logWarn("EditorLoader: unknown node type '", t, "', making a plain node");
    return Node::create();
}

}  // namespace

// Builds one node and, by recursion, everything below it. A node's z order is applied by its
// parent when it is added, so the zOrder of the description passed in first has no effect here.
Node* EditorLoader::buildNode(const EditorNode& d) {
    Node* n = makeOfType(d);
    n->setName(d.name);
    if (d.tag) n->setTag(*d.tag);
    if (d.actionTag) n->setTimelineTag(*d.actionTag);
    // The description defaults to an anchor of (0.5, 0.5) even when the file gives none. Applying
    // it unasked would overwrite the default of classes that start with another anchor.
    if (d.anchorSet) n->setAnchorPoint(d.anchor);
    if (d.size) {
        // Adapting to the content is switched off before the size is set, so that the widget keeps
        // the size from the file.
        if (auto* w = dynamic_cast<ui::Widget*>(n); w && d.type != "Text")
            w->ignoreContentAdaptWithSize(false);
        // Text, labels and sprites keep the size they get from their content; for the two text
        // types the file's textArea sets the box instead.
        if (d.type != "Text" && d.type != "Label" && d.type != "Sprite") n->setContentSize(*d.size);
    }
    n->setPosition(d.position);
    n->setScale(d.scaleX, d.scaleY);
    n->setRotation(d.rotation);
    n->setVisible(d.visible);
    n->setOpacity(d.opacity);
    n->setColor(d.color);
    n->setFlippedX(d.flipX);
    n->setFlippedY(d.flipY);
    if (auto* w = dynamic_cast<ui::Widget*>(n)) {
        if (d.touchEnabled) w->setTouchEnabled(true);
        if (d.swallowTouches) w->setSwallowTouches(*d.swallowTouches);
    }
    if (auto* s = dynamic_cast<ui::ScrollView*>(n); s && d.innerSize) s->setInnerContainerSize(*d.innerSize);
    auto* list = dynamic_cast<ui::ListView*>(n);
    for (const EditorNode& c : d.children) {
        Node* child = buildNode(c);
        auto* item = dynamic_cast<ui::Widget*>(child);
        // List items follow the order of the children in the file, and their zOrder is not used. A
        // child that is not a widget cannot be an item and becomes an ordinary child with its z
        // order.
        if (list && item)
            list->pushBackCustomItem(item);
        else
            n->addChild(child, c.zOrder);
    }
    return n;
}

// The result shares ownership with the cache, so a caller can go on using it after clearCache.
std::shared_ptr<const EditorDocument> EditorLoader::load(const std::string& file) {
    Cache& c = cache();
    if (auto it = c.documents.find(file); it != c.documents.end()) return it->second;
    // This check comes before the read, so a bad file costs one read and one log line. A file that
    // is put in place later is not noticed until the cache is cleared.
    if (c.failed.count(file)) return nullptr;
    auto text = fileUtils().readText(file, kMaxDataFileBytes);
    if (!text) {
        logMissingAsset("EditorLoader: cannot read '", file, "', using an empty node");
        c.failed[file] = true;
        return nullptr;
    }
    std::string error;
    int ignored = 0;
    auto doc = parseEditorDocument(*text, &error, &ignored);
    if (!doc) {
        logWarn("EditorLoader: '", file, "' is malformed: ", error, "; using an empty node");
        c.failed[file] = true;
        return nullptr;
    }
    // Ignored fields do not make the load fail. The document is cached below, so the warning is
    // not repeated on later loads from the cache.
    if (ignored) logWarn("EditorLoader: '", file, "': ", ignored, " fields of a wrong type were ignored");
    auto shared = std::make_shared<const EditorDocument>(std::move(*doc));
    c.documents[file] = shared;
    return shared;
}

// Drops only the cache's own references. Timelines already created keep their document alive, and
// the next load of a name reads the file again, including names that had failed.
void EditorLoader::clearCache() {
    cache().documents.clear();
    cache().failed.clear();
}

Node* EditorLoader::createNode(const std::string& file) {
    auto doc = load(file);
    if (!doc) return Node::create();
    return buildNode(doc->root);
}

ActionTimeline* EditorLoader::createTimeline(const std::string& file) {
    auto doc = load(file);
    if (!doc) return ActionTimeline::create(nullptr);
    // This pointer points at the timeline member but shares ownership of the whole document, so
    // the timeline data stays valid after the cache lets go of it.
    return ActionTimeline::create(std::shared_ptr<const EditorTimeline>(doc, &doc->timeline));
}

}  // namespace eng
