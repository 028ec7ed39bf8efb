#pragma once
// Draws a node tree onto a Canvas in drawing order, each node with its full world transform
// (world origin at the canvas's lower-left corner), its displayed colour and opacity: colour
// layers, sprites, bitmap- and system-font labels, progress timers and particles; rectangle
// clipping nodes clip their subtree; invisible nodes hide theirs. Particles without a texture
// show as plain squares of their colour. Render textures use it, and so
// can any off-screen renderer (screenshots of a whole scene).
#include "platform/scene/Canvas.h"

namespace platform {

class Node;
class Sprite;
class Label;
class ProgressTimer;
class ParticleSystemQuad;
class LayerColor;

class SoftwareRenderer {
public:
    explicit SoftwareRenderer(Canvas& canvas) : canvas_(canvas) {}
    // Draws `node` and its visible subtree.
    void draw(Node* node);

private:
    void visit(Node* node);
    void drawNode(Node* node, const AffineTransform& toDevice);
    void drawSprite(const Sprite& s, const AffineTransform& toDevice, Color4F tint);
    void drawLabel(const Label& l, const AffineTransform& toDevice, Color4F tint);
    void drawProgress(const ProgressTimer& p, const AffineTransform& toDevice, Color4F tint);
    void drawParticles(const ParticleSystemQuad& p, const AffineTransform& toDevice, Color4F tint);

    Canvas& canvas_;
};

}  // namespace platform
