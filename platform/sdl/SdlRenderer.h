#pragma once
// Draws the director's frame with an SDL renderer: every node as textured triangles with its full
// world transform, displayed colour and opacity, in drawing order; colour layers, sprites and atlas
// frames (rotated ones included), bitmap- and system-font labels, radial and bar progress nodes,
// particles, and rectangle clipping. The design area is placed by the view's policy (letterboxed
// for show-all, black around it); during a cross-fade the outgoing scene is drawn at 1 − progress
// over the incoming one. The same code draws into a window and into an off-screen picture.
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Geometry.h"
#include "platform/sdl/SdlTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Director;
class Node;
class View;
class Sprite;
class Label;
class ProgressTimer;
class ParticleSystemQuad;

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the output to black and draws what `director` shows now (nothing without a scene).
    void drawFrame(Director& director);
    // Draws `node` and its visible subtree over the present output, placed by `view`.
    void drawTree(Node* node, const View& view);

    SdlTextureCache& textures() { return textures_; }

private:
    struct Vertex;
    struct PixelRect {
        int x0, y0, x1, y1;  // output pixels, half-open, y down
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    void beginTree(const View& view);
    void visit(Node* node, const AffineTransform& parentToOutput);
    void drawNode(Node* node, const AffineTransform& toOutput);
    void drawSprite(Sprite& s, const AffineTransform& toOutput, Color4F tint);
    void drawLabel(Label& l, const AffineTransform& toOutput, Color4F tint);
    void drawProgress(ProgressTimer& p, const AffineTransform& toOutput, Color4F tint);
    void drawParticles(ParticleSystemQuad& p, const AffineTransform& toOutput, Color4F tint);
    // Adds the quad `local` (a rectangle of node space) mapped by `toOutput`, textured through
    // `localToTexel` (texel coordinates, y down) unless `texture` is null.
    void addQuad(Texture* texture, bool additive, const AffineTransform& toOutput, Rect local,
                 const AffineTransform& localToTexel, Color4F tint);
    // Draws an upright quad as a rectangle copy or fill; false when its texels are not a whole
    // rectangle of the texture (it then goes as triangles).
    bool copyUpright(Texture* texture, bool additive, const AffineTransform& toOutput, Rect local,
                     const AffineTransform& localToTexel, Color4F tint);
    // Switches the batch to `texture` and blending, drawing what was gathered before; false when
    // the texture cannot be drawn.
    bool use(Texture* texture, bool additive);
    void flush();
    void pushClip(PixelRect r);
    void popClip();
    void applyClip();
    PixelRect toPixels(Rect outputRect) const;
    SDL_Texture* fadeTarget(int width, int height);

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    // Design units (y up) -> output pixels (y down).
    AffineTransform designToOutput_;
    std::vector<PixelRect> clips_;
    // The batch: triangles sharing one texture and blend mode.
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchAdditive_ = false;
    SDL_Texture* fade_ = nullptr;
    int fadeWidth_ = 0, fadeHeight_ = 0;
};

}  // namespace platform
