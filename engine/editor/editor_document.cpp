/*
 * Turns an editor file's JSON into an EditorDocument: a node tree plus an optional timeline.
 * parseEditorDocument() checks the size, parses the JSON, then lets parseNode() recurse from the
 * root and parseTimeline() read tracks, animations and events, all through one Reader. Damage is
 * handled at two levels: a malformed or oversized node tree rejects the whole document, while a
 * field of the wrong type is counted and leaves its default in place. Stored tracks are sorted by
 * frame and hold at least one key, which valueAt() relies on during playback.
 */
#include "engine/editor/editor_document.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "util/json_read.h"

namespace eng {

namespace {

// Each level of children nests twice in JSON, an object inside an array, so depth 64 needs 129
// levels, well inside kMaxJsonNesting. This limit bounds parseNode()'s recursion.
constexpr int kMaxDepth = 64;
constexpr int kMaxNodes = 20000;
constexpr int kMaxJsonNesting = 512;
constexpr std::size_t kMaxFileBytes = 16u << 20;

using Json = rapidjson::Value;

// Reads typed fields and counts those present with the wrong type.
class Reader {
  public:
    // ignored may be null, in which case bad fields are still skipped but not counted.
    explicit Reader(int* ignored) : ignored_(ignored) {}

    // o must be a JSON object, since FindMember() requires one; callers test IsObject() first.
    // Null means absent, which the typed readers do not count as bad.
    const Json* member(const Json& o, const char* key) {
        auto it = o.FindMember(key);
        return it == o.MemberEnd() ? nullptr : &it->value;
    }
    void bad() {
        if (ignored_) ++*ignored_;
    }
    // On false, out is untouched, so callers can pass a field that already holds its default; the
    // other scalar readers work the same way.
    bool number(const Json& o, const char* key, float& out) {
        const Json* v = member(o, key);
        if (!v) return false;
        if (!v->IsNumber() || !std::isfinite(v->GetDouble())) {
            bad();
            return false;
        }
        out = static_cast<float>(v->GetDouble());
        return true;
    }
    bool integer(const Json& o, const char* key, int& out) {
        const Json* v = member(o, key);
        if (!v) return false;
        // A number written as 3.0 is a double to RapidJSON and is refused here.
        if (!v->IsInt()) {
            bad();
            return false;
        }
        out = v->GetInt();
        return true;
    }
    bool boolean(const Json& o, const char* key, bool& out) {
        const Json* v = member(o, key);
        if (!v) return false;
        if (!v->IsBool()) {
            bad();
            return false;
        }
        out = v->GetBool();
        return true;
    }
    bool string(const Json& o, const char* key, std::string& out) {
        const Json* v = member(o, key);
        if (!v) return false;
        if (!v->IsString()) {
            bad();
            return false;
        }
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }
    // An array of exactly n finite numbers.
    bool numbers(const Json& v, std::size_t n, float* out) {
        // Failure is counted by the caller, not here, and may leave out partly written: [1, "x"]
        // stores the 1 before returning false.
        if (!v.IsArray() || v.Size() != n) return false;
        for (rapidjson::SizeType i = 0; i < n; ++i) {
            if (!v[i].IsNumber() || !std::isfinite(v[i].GetDouble())) return false;
            out[i] = static_cast<float>(v[i].GetDouble());
        }
        return true;
    }
    bool vec(const Json& o, const char* key, std::size_t n, float* out) {
        const Json* v = member(o, key);
        if (!v) return false;
        if (!numbers(*v, n, out)) {
            bad();
            return false;
        }
        return true;
    }
    static std::uint8_t byte(float v) {
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    }
    bool color3(const Json& o, const char* key, Color3B& out) {
        float c[3];
        // The local array hides a partial write, so out changes only when all three channels are
        // valid.
        if (!vec(o, key, 3, c)) return false;
        out = {byte(c[0]), byte(c[1]), byte(c[2])};
        return true;
    }
    bool image(const Json& o, const char* key, EditorImage& out) {
        const Json* v = member(o, key);
        if (!v) return false;
        std::string s;
        // A sheet frame is tried before a file. An empty or mistyped frame falls through, so
        // {"frame": "", "file": "a.png"} yields the file.
        if (v->IsObject() && string(*v, "frame", s) && !s.empty()) {
            out = {s, true};
            return true;
        }
        if (v->IsObject() && string(*v, "file", s) && !s.empty()) {
            out = {s, false};
            return true;
        }
        bad();
        return false;
    }

  private:
    int* ignored_;
};

// An unknown name counts as a bad field and falls back to left; vAlignOf() does the same with top.
TextHAlign hAlignOf(const std::string& s, Reader& r) {
    if (s == "left") return TextHAlign::Left;
    if (s == "center") return TextHAlign::Center;
    if (s == "right") return TextHAlign::Right;
    r.bad();
    return TextHAlign::Left;
}

TextVAlign vAlignOf(const std::string& s, Reader& r) {
    if (s == "top") return TextVAlign::Top;
    if (s == "center") return TextVAlign::Center;
    if (s == "bottom") return TextVAlign::Bottom;
    r.bad();
    return TextVAlign::Top;
}

// Returns false only for a node that is not an object or an exceeded limit, and that false travels
// up the recursion to reject the document. count is shared by the whole tree, whereas depth
// follows one branch.
bool parseNode(const Json& j, EditorNode& n, Reader& r, int depth, int& count, std::string* error) {
    if (!j.IsObject()) {
        if (error) *error = "a node is not an object";
        return false;
    }
    // The root has depth 0, so depth 64 passes and 65 fails; likewise node 20000 passes and 20001
    // fails.
    if (depth > kMaxDepth || ++count > kMaxNodes) {
        if (error) *error = "the node tree is too deep or too large";
        return false;
    }
    r.string(j, "type", n.type);
    r.string(j, "name", n.name);
    int i = 0;
    if (r.integer(j, "tag", i)) n.tag = i;
    if (r.integer(j, "actionTag", i)) n.actionTag = i;
    float v[4];
    if (r.vec(j, "position", 2, v)) n.position = {v[0], v[1]};
    if (r.vec(j, "anchor", 2, v)) {
        n.anchor = {v[0], v[1]};
        n.anchorSet = true;
    }
    // Negative extents become 0, so [-5, 20] gives 0 by 20; scale below keeps its sign.
    if (r.vec(j, "size", 2, v)) n.size = Size(std::max(0.f, v[0]), std::max(0.f, v[1]));
    if (r.vec(j, "scale", 2, v)) {
        n.scaleX = v[0];
        n.scaleY = v[1];
    }
    r.number(j, "rotation", n.rotation);
    r.integer(j, "zOrder", n.zOrder);
    r.boolean(j, "visible", n.visible);
    float f = 0;
    if (r.number(j, "opacity", f)) n.opacity = Reader::byte(f);
    r.color3(j, "color", n.color);
    r.boolean(j, "flipX", n.flipX);
    r.boolean(j, "flipY", n.flipY);
    r.boolean(j, "touchEnabled", n.touchEnabled);
    bool b = false;
    if (r.boolean(j, "swallowTouches", b)) n.swallowTouches = b;
    r.image(j, "image", n.image);
    // Shares n.image with the line above: a valid normal replaces image, and a missing or bad one
    // leaves it.
    r.image(j, "normal", n.image);
    r.image(j, "pressed", n.pressed);
    r.image(j, "disabled", n.disabled);
    if (r.vec(j, "capInsets", 4, v)) {
        n.scale9 = true;
        n.capInsets = {v[0], v[1], v[2], v[3]};
    }
    // Read after capInsets so the file's own flag has the last word: insets with "scale9": false
    // leave it off.
    r.boolean(j, "scale9", n.scale9);
    if (const Json* t = r.member(j, "text")) {
        if (t->IsObject()) {
            r.string(*t, "string", n.text);
            r.string(*t, "font", n.fontName);
            if (r.number(*t, "size", f) && f > 0) n.fontSize = f;
            // [r, g, b] or [r, g, b, a]; trying one form must not count the other as a bad field.
            const Json* colour = r.member(*t, "color");
            const bool rgb = colour && colour->IsArray() && colour->Size() == 3;
            if (rgb && r.vec(*t, "color", 3, v))
                n.textColor = {Reader::byte(v[0]), Reader::byte(v[1]), Reader::byte(v[2]), 255};
            else if (!rgb && r.vec(*t, "color", 4, v))
                n.textColor = {Reader::byte(v[0]), Reader::byte(v[1]), Reader::byte(v[2]),
                               Reader::byte(v[3])};
            std::string s;
            if (r.string(*t, "hAlign", s)) n.hAlign = hAlignOf(s, r);
            if (r.string(*t, "vAlign", s)) n.vAlign = vAlignOf(s, r);
            if (r.vec(*t, "area", 2, v)) n.textArea = Size(std::max(0.f, v[0]), std::max(0.f, v[1]));
        } else {
            r.bad();
        }
    }
    if (const Json* bg = r.member(j, "background")) {
        Color3B c;
        // The background exists only if its colour does; an opacity alone is counted as bad and
        // dropped.
        if (bg->IsObject() && r.color3(*bg, "color", c)) {
            n.backgroundColor = c;
            if (r.number(*bg, "opacity", f)) n.backgroundOpacity = Reader::byte(f);
        } else {
            r.bad();
        }
    }
    r.boolean(j, "clipping", n.clipping);
    // Out-of-range values are pulled in, not rejected: 140 becomes 100.
    if (r.number(j, "percent", f)) n.percent = std::clamp(f, 0.f, 100.f);
    r.string(j, "direction", n.direction);
    if (r.vec(j, "innerSize", 2, v)) n.innerSize = Size(std::max(0.f, v[0]), std::max(0.f, v[1]));
    r.number(j, "itemsMargin", n.itemsMargin);
    r.boolean(j, "bounce", n.bounce);
    if (const Json* kids = r.member(j, "children")) {
        if (!kids->IsArray()) {
            r.bad();
        } else {
            for (const Json& k : kids->GetArray()) {
                EditorNode child;
                if (!parseNode(k, child, r, depth + 1, count, error)) return false;
                n.children.push_back(std::move(child));
            }
        }
    }
    return true;
}

std::optional<TimelineProperty> propertyOf(const std::string& s) {
    static const std::pair<const char*, TimelineProperty> names[] = {
        {"position", TimelineProperty::Position},      {"scale", TimelineProperty::Scale},
        {"rotation", TimelineProperty::Rotation},      {"opacity", TimelineProperty::Opacity},
        {"visible", TimelineProperty::Visible},        {"color", TimelineProperty::Color},
        {"spriteFrame", TimelineProperty::SpriteFrame}};
    // Names match exactly, case included; without a match the caller drops the track.
    for (const auto& [name, p] : names)
        if (s == name) return p;
    return std::nullopt;
}

// False makes parseTimeline() drop and count this key alone; the rest of its track stays.
bool parseKey(const Json& k, TimelineProperty p, KeyFrame& key, Reader& r) {
    if (!k.IsObject() || !r.integer(k, "frame", key.frame) || key.frame < 0) return false;
    r.boolean(k, "tween", key.tween);
    const Json* v = r.member(k, "value");
    if (!v) return false;
    switch (p) {
        case TimelineProperty::Position:
        case TimelineProperty::Scale:
            return r.numbers(*v, 2, key.values);
        case TimelineProperty::Color:
            return r.numbers(*v, 3, key.values);
        case TimelineProperty::Rotation:
        case TimelineProperty::Opacity:
            if (!v->IsNumber() || !std::isfinite(v->GetDouble())) return false;
            key.values[0] = static_cast<float>(v->GetDouble());
            return true;
        case TimelineProperty::Visible:
            if (!v->IsBool()) return false;
            key.values[0] = v->GetBool() ? 1.f : 0.f;
            // Overrides the file's tween flag, so valueAt() holds the value until the next key
            // instead of blending 1 and 0 into something between.
            key.tween = false;
            return true;
        case TimelineProperty::SpriteFrame:
            key.tween = false;
            return r.image(k, "value", key.image);
    }
    return false;
}

void parseTimeline(const Json& t, EditorTimeline& tl, Reader& r) {
    float fps = 0;
    // ActionTimeline::step() divides by fps, so zero and negative rates must not get through; a
    // rejected rate keeps the default.
    if (r.number(t, "fps", fps) && fps > 0 && fps <= 1000) tl.fps = fps;
    r.integer(t, "duration", tl.duration);
    if (tl.duration < 0) tl.duration = 0;
    if (const Json* tracks = r.member(t, "tracks"); tracks && tracks->IsArray()) {
        for (const Json& tj : tracks->GetArray()) {
            TimelineTrack track;
            std::string prop;
            std::optional<TimelineProperty> p;
            const Json* frames = tj.IsObject() ? r.member(tj, "frames") : nullptr;
            // Each part must be usable before *p and frames are read below; the property name is
            // resolved inside the test itself.
            if (!tj.IsObject() || !r.integer(tj, "actionTag", track.actionTag) ||
                !r.string(tj, "property", prop) || !(p = propertyOf(prop)) || !frames || !frames->IsArray()) {
                r.bad();
                continue;
            }
            track.property = *p;
            for (const Json& k : frames->GetArray()) {
                KeyFrame key;
                if (parseKey(k, *p, key, r))
                    track.frames.push_back(key);
                else
                    r.bad();
            }
            // valueAt() searches by frame and needs ascending order. A stable sort keeps file
            // order among keys on the same frame, so the last one written wins there.
            std::stable_sort(track.frames.begin(), track.frames.end(),
                             [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
            // valueAt() reads the first key unchecked, so an empty track must not be stored.
            if (!track.frames.empty()) {
                // A duration of 30 with a last key at 45 becomes 45, so the track's keys stay
                // within the playable range.
                tl.duration = std::max(tl.duration, track.frames.back().frame);
                tl.tracks.push_back(std::move(track));
            }
        }
    } else if (r.member(t, "tracks")) {
        r.bad();
    }
    if (const Json* anims = r.member(t, "animations"); anims && anims->IsArray()) {
        for (const Json& a : anims->GetArray()) {
            TimelineAnimation anim;
            // The end may lie past the duration; gotoFrameAndPlay() clamps it when the animation
            // plays.
            if (a.IsObject() && r.string(a, "name", anim.name) && r.integer(a, "start", anim.start) &&
                r.integer(a, "end", anim.end) && anim.start >= 0 && anim.end >= anim.start)
                tl.animations.push_back(anim);
            else
                r.bad();
        }
    }
    if (const Json* events = r.member(t, "events"); events && events->IsArray()) {
        for (const Json& e : events->GetArray()) {
            TimelineEvent ev;
            if (e.IsObject() && r.integer(e, "frame", ev.frame) && r.string(e, "name", ev.name) &&
                ev.frame >= 0) {
                // Optional: when no node matches the tag, arrive() reports the event on the root.
                r.integer(e, "actionTag", ev.actionTag);
                tl.events.push_back(ev);
            } else {
                r.bad();
            }
        }
    }
}

}  // namespace

std::optional<EditorDocument> parseEditorDocument(std::string_view json, std::string* error, int* ignored) {
    if (json.size() > kMaxFileBytes) {
        if (error) *error = "too large";
        return std::nullopt;
    }
    rapidjson::Document doc;
    if (!util::parseJson(doc, json, error, {kMaxJsonNesting, true})) return std::nullopt;
    if (!doc.IsObject() || !doc.HasMember("root")) {
        if (error) *error = "no \"root\" node";
        return std::nullopt;
    }
    Reader r(ignored);
    EditorDocument out;
    int count = 0;
    if (!parseNode(doc["root"], out.root, r, 0, count, error)) return std::nullopt;
    // A missing timeline is not an error; out keeps its default one.
    if (const Json* t = r.member(doc, "timeline")) {
        if (t->IsObject())
            parseTimeline(*t, out.timeline, r);
        else
            r.bad();
    }
    // The strings were copied out of doc, so the result does not depend on it.
    return out;
}

}  // namespace eng
