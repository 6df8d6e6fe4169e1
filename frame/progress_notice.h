// The notice that progress is not being kept: when the player's folder cannot be written (a save of
// the settings store failed, or the store could not read its file and keeps its values in memory
// only), a bar over the running scene says so, once a run, and goes away after a few seconds. The
// game plays on in memory, as the store does.
#pragma once

namespace eng {
class Node;
}

namespace progress_notice {

// Its text in the text table (English and Chinese).
inline constexpr int kTextId = 600;
// Its tag on the running scene, above every popup.
inline constexpr int kTag = 7310;
inline constexpr int kZOrder = 100000;
// How long it stays before it fades out (seconds), and the fade.
inline constexpr float kShowSeconds = 5.0f;
inline constexpr float kFadeSeconds = 0.5f;

// Checks the store every frame from now on and forgets an earlier run's notice (the app calls it
// at start-up, after the director is made).
void install();
// Shows the notice on the running scene when the store keeps nothing and it has not been shown in
// this run; the notice it added, else nullptr.
eng::Node* check();

}  // namespace progress_notice
