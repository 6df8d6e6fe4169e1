// Runs the actions of all nodes each frame, in the order the nodes first got an action.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Holds a reference to each action while it runs. Actions added during a frame first step on the
// next one. An action removed while it is stepping (for instance by its own callback) stops at once.
class ActionManager {
  public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t totalActionCount() const;
    // The actions that step on `target` (none while it is paused).
    std::vector<const Action*> runningActions(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);
    void clear();

  private:
    struct Entry {
        Node* target;
        std::vector<Action*> actions;  // nullptr marks a removed slot until the frame ends
        bool paused = false;
    };
    Entry* find(const Node* target) const;
    void removeAt(Entry& e, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
