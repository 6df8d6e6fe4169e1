// The key-frame animation of an editor file, run as an action on the file's root node. Frames are
// whole numbers at the file's frame rate; values between key frames are interpolated.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/actions/action.h"
#include "engine/base/ref.h"
#include "engine/editor/editor_document.h"

namespace eng {

class Node;

struct FrameEvent {
    int frame;
    std::string name;
    Node* node;  // the node the event belongs to
};

// Never done by itself: once a play without loop ends it holds the last frame until it is stopped
// or told to play again. Calls made before it runs take effect when it starts.
class ActionTimeline : public Action {
  public:
    static ActionTimeline* create(std::shared_ptr<const EditorTimeline> data);

    // From `start` to the last frame of the file (or `end`), looping or not.
    void gotoFrameAndPlay(int start) { gotoFrameAndPlay(start, true); }
    void gotoFrameAndPlay(int start, bool loop) { gotoFrameAndPlay(start, getDuration(), loop); }
    void gotoFrameAndPlay(int start, int end, bool loop);
    void gotoFrameAndPause(int frame);
    // Plays a named animation's range; false (and a log line) when the name is unknown.
    bool play(const std::string& animationName, bool loop);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDuration() const { return data_->duration; }
    float getFrameRate() const { return data_->fps; }
    void setTimeSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    float getTimeSpeed() const { return speed_; }
    bool isAnimationInfoExists(const std::string& name) const;
    const TimelineAnimation* getAnimationInfo(const std::string& name) const;

    // Called each time a play reaches its end frame.
    void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }
    // Called when the named animation's end frame is reached.
    void setAnimationEndCallFunc(const std::string& name, std::function<void()> fn);
    void setFrameEventCallFunc(std::function<void(const FrameEvent&)> fn) { frameEvent_ = std::move(fn); }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    // A looping play, a paused one and one holding its last frame are idle; a single play on its
    // way to the end is not, unless the timeline is marked as idle motion (a screen replays it
    // from a timer for good, as an idle wiggle).
    bool endless() const override { return idleMotion_ || loop_ || !playing_ || current_ >= end_; }
    void setIdleMotion(bool on) { idleMotion_ = on; }
    ActionTimeline* clone() const override;

  private:
    explicit ActionTimeline(std::shared_ptr<const EditorTimeline> data);
    void apply(int frame);
    void arrive(int from, int to);

    std::shared_ptr<const EditorTimeline> data_;
    std::unordered_map<int, RefPtr<Node>> nodes_;  // by action tag
    int start_ = 0;
    int end_ = 0;
    int current_ = 0;
    bool idleMotion_ = false;
    double time_ = 0;  // seconds since start_
    float speed_ = 1;
    bool playing_ = false;
    bool loop_ = false;
    std::function<void()> lastFrame_;
    std::map<std::string, std::function<void()>> animationEnd_;
    std::function<void(const FrameEvent&)> frameEvent_;
};

}  // namespace eng
