// The parsed, checked content of an editor file: a node tree and its timeline. The format is
// described in docs/editor_files.md.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/draw_commands.h"

namespace eng {

struct EditorImage {
    std::string name;
    bool fromSheet = false;  // a sheet frame name rather than a file
    bool empty() const { return name.empty(); }
};

struct EditorNode {
    std::string type = "Node";
    std::string name;
    std::optional<int> tag;
    std::optional<int> actionTag;
    Vec2 position;
    Vec2 anchor{0.5f, 0.5f};
    bool anchorSet = false;
    std::optional<Size> size;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int zOrder = 0;
    bool visible = true;
    std::uint8_t opacity = 255;
    Color3B color;
    bool flipX = false, flipY = false;
    bool touchEnabled = false;
    std::optional<bool> swallowTouches;
    // Images: the one image of sprites and image views; normal/pressed/disabled of buttons.
    EditorImage image, pressed, disabled;
    bool scale9 = false;
    Rect capInsets;
    // Text of labels, text widgets and button titles.
    std::string text;
    std::string fontName = "Arial";
    float fontSize = 20;
    Color4B textColor = Color4B::WHITE;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    std::optional<Size> textArea;
    // Layouts.
    std::optional<Color3B> backgroundColor;
    std::uint8_t backgroundOpacity = 255;
    bool clipping = false;
    // Loading bars: "left" or "right"; scroll and list views: "vertical" or "horizontal".
    float percent = 0;
    std::string direction;
    // Scroll and list views.
    std::optional<Size> innerSize;
    float itemsMargin = 0;
    bool bounce = false;
    std::vector<EditorNode> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Color, SpriteFrame };

struct KeyFrame {
    int frame = 0;
    bool tween = true;            // interpolate towards the next key frame; false holds the value
    float values[3] = {0, 0, 0};  // x/y, sx/sy, angle, opacity, flag, r/g/b as numbers
    EditorImage image;            // SpriteFrame keys
};

struct TimelineTrack {
    int actionTag = 0;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<KeyFrame> frames;  // sorted by frame
};

struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineEvent {
    int frame = 0;
    int actionTag = 0;  // the node the event belongs to (0: the root)
    std::string name;
};

struct EditorTimeline {
    float fps = 60;
    int duration = 0;  // the last frame index
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineAnimation> animations;
    std::vector<TimelineEvent> events;
};

struct EditorDocument {
    EditorNode root;
    EditorTimeline timeline;
};

// Parses and checks JSON text. A document that is not JSON, or whose root is not a node object,
// gives nothing and an error text; fields of a wrong type are skipped and counted in `ignored`.
std::optional<EditorDocument> parseEditorDocument(std::string_view json, std::string* error, int* ignored);

}  // namespace eng
