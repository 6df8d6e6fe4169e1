// Small animations every colour-link board shows on its dots and cells, whatever its cell shape:
// the pulse of a pressed colour's dots, the completion ripple, the settling of a completed path's
// dots, the hint marker and the red blink of an empty cell.
#pragma once

#include "engine/base/math.h"
#include "engine/base/node.h"

namespace colorlink {

// Grows and shrinks a dot twice around its rest scale; a dot already moving is left alone.
void pulseDot(eng::Node* dot, float restScale);
// A circle in the colour's main colour that grows and fades from the dot, on `board` at z 0.
void rippleFrom(eng::Node* board, eng::Node* dot, int colour);
// Stops the dot's pulse and puts it back to its rest scale.
void settleDot(eng::Node* dot, float restScale);
// The hint marker at a cell centre, 0.7 of the cell width across, on `board` at z 6.
void addHintMarker(eng::Node* board, eng::Vec2 at, float cellWidth);
// Blinks the node 5 times in 1 s, then removes it.
void blinkAndRemove(eng::Node* mark);

}  // namespace colorlink
