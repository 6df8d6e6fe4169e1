/*
 * Plays key-frame tracks on a node tree and reports the events passed on the way.
 * startWithTarget() maps timeline tags to nodes, step() turns elapsed time into a frame number,
 * arrive() moves there and fires callbacks, and apply() writes track values to the nodes. Time
 * counts from start_, so the methods that move start_ reset time_ too. Callbacks can pause,
 * restart or stop the action, so step() checks playing_ and target_ again after arrive().
 */
#include "engine/editor/action_timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/math.h"
#include "engine/base/node.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/log.h"
#include "engine/ui/image_view.h"

namespace eng {

ActionTimeline* ActionTimeline::create(std::shared_ptr<const EditorTimeline> data) {
    // Null input becomes an empty timeline, so data_ is never null and the other methods read it
    // unchecked.
    auto* t = new ActionTimeline(data ? std::move(data) : std::make_shared<EditorTimeline>());
    t->autorelease();
    return t;
}

ActionTimeline::ActionTimeline(std::shared_ptr<const EditorTimeline> data) : data_(std::move(data)) {
    end_ = data_->duration;
}

ActionTimeline* ActionTimeline::clone() const {
    // The copy shares the key-frame data but not the callbacks, speed or position.
    return create(data_);
}

bool ActionTimeline::isAnimationInfoExists(const std::string& name) const {
    return getAnimationInfo(name) != nullptr;
}

const TimelineAnimation* ActionTimeline::getAnimationInfo(const std::string& name) const {
    for (const auto& a : data_->animations)
        if (a.name == name) return &a;
    return nullptr;
}

void ActionTimeline::setAnimationEndCallFunc(const std::string& name, std::function<void()> fn) {
    animationEnd_[name] = std::move(fn);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    nodes_.clear();
    // The first node in draw order wins when a tag repeats.
    target->walkInDrawOrder([this](Node* n) {
        // The map's RefPtr keeps a matched node alive even if it leaves the tree while the
        // timeline still animates it.
        if (n->getTimelineTag() != Node::kNoTag) nodes_.try_emplace(n->getTimelineTag(), n);
    });
    apply(current_);
}

void ActionTimeline::gotoFrameAndPlay(int start, int end, bool loop) {
    start_ = std::clamp(start, 0, data_->duration);
    // Clamping to start_ rather than 0 keeps the range from running backwards: start 20 with end 5
    // gives frame 20 alone.
    end_ = std::clamp(end, start_, data_->duration);
    current_ = start_;
    time_ = 0;
    loop_ = loop;
    playing_ = true;
    if (target_) apply(current_);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    current_ = std::clamp(frame, 0, data_->duration);
    start_ = current_;
    // A later resume() plays on from here, to the end of the file if the old range ended earlier.
    if (end_ < start_) end_ = data_->duration;
    time_ = 0;
    playing_ = false;
    if (target_) apply(current_);
}

bool ActionTimeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* a = getAnimationInfo(name);
    if (!a) {
        logWarn("ActionTimeline: no animation named '", name, "'");
        return false;
    }
    gotoFrameAndPlay(a->start, a->end, loop);
    return true;
}

void ActionTimeline::step(float dt) {
    if (!playing_ || !target_) return;
    time_ += static_cast<double>(dt) * speed_;
    const double frameTime = 1.0 / data_->fps;
    const int length = end_ - start_;
    // Loops whose whole length passed in one frame are skipped rather than replayed.
    for (int guard = 0; playing_ && target_ && guard < 1000; ++guard) {
        // Counts frames from start_: at 10 fps, 0.25 s past frame 20 gives 22. The epsilon admits
        // a frame whose time falls just short through rounding.
        int reached = start_ + static_cast<int>(std::floor(time_ / frameTime + kTimeEpsilon));
        if (reached < end_) {
            if (reached != current_) arrive(current_, reached);
            return;
        }
        arrive(current_, end_);
        if (!playing_ || !target_) return;  // a callback paused or restarted it
        // A range of length 0 ends even when looping, as subtracting it from time_ would never use
        // the time up.
        if (!loop_ || length <= 0) {
            playing_ = false;
            time_ = length * frameTime;
            return;
        }
        // The overshoot carries into the next pass: a 1 s loop at 1.25 s restarts with 0.25 s,
        // which the next turn converts to frames.
        time_ -= length * frameTime;
        current_ = start_;
        apply(current_);
        if (time_ < frameTime - kTimeEpsilon) return;
    }
}

// Moves to frame `to`, firing the events of the frames passed and the end callbacks of `to`.
void ActionTimeline::arrive(int from, int to) {
    current_ = to;
    apply(to);
    Node* root = target_;
    for (const TimelineEvent& e : data_->events) {
        // Takes the frames after from, up to and including to: a move from 3 to 5 fires events on
        // 4 and 5, since 3 belonged to the previous move.
        if (e.frame > from && e.frame <= to && frameEvent_) {
            auto it = nodes_.find(e.actionTag);
            FrameEvent fe{e.frame, e.name, it != nodes_.end() ? it->second.get() : root};
            // Calling a copy lets the callback replace or clear the handler without destroying the
            // function being run.
            auto fn = frameEvent_;
            fn(fe);
        }
    }
    for (const TimelineAnimation& a : data_->animations) {
        if (a.end > from && a.end <= to) {
            auto it = animationEnd_.find(a.name);
            if (it != animationEnd_.end() && it->second) {
                auto fn = it->second;
                fn();
            }
        }
    }
    if (to == end_ && lastFrame_) {
        auto fn = lastFrame_;
        fn();
    }
}

namespace {

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The value of a track at a frame: the key frame's, or between two tweened key frames.
const KeyFrame* valueAt(const TimelineTrack& track, int frame, float out[3]) {
    const auto& f = track.frames;
    auto next =
        std::upper_bound(f.begin(), f.end(), frame, [](int v, const KeyFrame& k) { return v < k.frame; });
    // Before its first key frame a track holds that key's value.
    if (next == f.begin()) {
        std::copy(f.front().values, f.front().values + 3, out);
        return &f.front();
    }
    // The last key at or before frame; of several keys on one frame, the last in the list wins.
    const KeyFrame& k = *(next - 1);
    if (next == f.end() || !k.tween || next->frame == k.frame) {
        std::copy(k.values, k.values + 3, out);
        return &k;
    }
    // Keys at 10 and 20 with values 0 and 100 give t = 0.4 at frame 14, so 40.
    float t = static_cast<float>(frame - k.frame) / static_cast<float>(next->frame - k.frame);
    for (int i = 0; i < 3; ++i) out[i] = lerp(k.values[i], next->values[i], t);
    return &k;
}

std::uint8_t toByte(float v) {
    // Key values come from the file unclamped: 300 becomes 255 and -5 becomes 0.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

void ActionTimeline::apply(int frame) {
    if (!target_) return;
    for (const TimelineTrack& track : data_->tracks) {
        auto it = nodes_.find(track.actionTag);
        if (it == nodes_.end()) continue;
        Node* n = it->second.get();
        float v[3];
        const KeyFrame* key = valueAt(track, frame, v);
        switch (track.property) {
            case TimelineProperty::Position:
                n->setPosition(v[0], v[1]);
                break;
            case TimelineProperty::Scale:
                n->setScale(v[0], v[1]);
                break;
            case TimelineProperty::Rotation:
                n->setRotation(v[0]);
                break;
            case TimelineProperty::Opacity:
                n->setOpacity(toByte(v[0]));
                break;
            case TimelineProperty::Visible:
                n->setVisible(v[0] != 0);
                break;
            case TimelineProperty::Color:
                n->setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
                break;
            case TimelineProperty::SpriteFrame:
                // Images do not blend; the key chosen by valueAt() supplies its own. Node types
                // other than these two ignore the track.
                if (auto* s = dynamic_cast<Sprite*>(n)) {
                    if (key->image.fromSheet)
                        s->setSpriteFrame(key->image.name);
                    else
                        s->setTexture(key->image.name);
                } else if (auto* iv = dynamic_cast<ui::ImageView*>(n)) {
                    iv->loadTexture(key->image.name, key->image.fromSheet ? ui::TextureResType::PLIST
                                                                          : ui::TextureResType::LOCAL);
                }
                break;
        }
    }
}

}  // namespace eng
