// Turns the scene's quads into triangles for SDL_RenderGeometry. Quads arrive already carried into
// design space by their node's world transform; the renderer maps design units (origin bottom-left,
// 768 high) to pixels (origin top-left) and batches consecutive quads of one texture into one call.
//
// A frame is first recorded (triangles, textures, clip rectangles) and only sent to SDL by submit().
// Comparing the record with the frame sent last tells whether anything on screen changed, so a
// frame at rest costs a walk of the scene and no drawing at all. Its buffers are kept between
// frames, so recording and sending a frame allocate nothing once warm.
//
// The software renderer (a machine without a GPU) pays per pixel, and blending is what costs: so
// quads of wholly opaque textures drawn untinted go without blending (a memory copy), opaque
// single-colour rectangles are filled without blending, opaque gradient rectangles are drawn once
// into a texture kept while the frames use it, and quads wholly off the target are dropped. Each
// takes its place in the frame's order, between the batches around it.
//
// There a turned, tilted or scaled picture drawn as triangles costs ten times a plain copy, so
// such a quad is drawn as a copy: once two frames running draw the same shape (wherever it stands
// and however opaque), it is drawn once into a picture of its own, which pixman then blends, tinted
// and faded as the quad is; a turned quad whose shape changes every frame is turned by pixman.
// Those pictures are few, bounded in size, and go when no frame has drawn them for a while. Where
// the target's pixels can be reached, images are pixman's pictures to begin with (see
// texturesAsPictures), and pixman draws every quad of them.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/render/KeptPicture.h"

namespace engine {

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* r = nullptr) : sdl_(r) {}
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  void setTarget(SDL_Renderer* r);
  SDL_Renderer* sdl() const { return sdl_; }

  // Starts recording a frame and sets the design-to-pixel mapping.
  void begin(float pixelsPerUnit, int pixelHeight);
  // Ends the record.
  void end();
  // True when the recorded frame differs from the one last submitted (or none was).
  bool frameChanged() const;
  // Clears the target to black and draws the recorded frame on it (the caller presents). On a
  // software target that still holds the frame submitted last (`whole` false: nothing spoilt it and
  // no texture changed its pixels), only the parts where the two frames differ are drawn again.
  void submit(bool whole = true);
  // Pixels the last submit drew (for tests and benchmarks).
  long long drawnPixels() const { return drawnPixels_; }
  // How many of the frame's first commands the underlay holds (0: none), for tests.
  std::size_t underlayCommands() const { return underlay_.pixels.empty() ? 0 : underlay_.upTo; }
  // The pixels the underlay holds (for tests).
  std::size_t underlayPixels() const { return underlay_.pixels.size(); }
  // Off, every submit draws the whole frame (tests compare the two).
  void setPartialRedraw(bool on) { partial_ = on; }
  // Forgets the frame last submitted, so the next one counts as changed (a new target, a lost
  // window picture).
  void forgetSubmitted() { submittedValid_ = false; }

  // A textured quad: the local rectangle `rect` carried by `m`, texture coordinates u0..u1, v0..v1
  // (v0 at the rectangle's top), one vertex colour. A null texture draws nothing.
  void drawTexturedQuad(SDL_Texture* tex, const Affine& m, const Rect& rect, float u0, float v0, float u1, float v1,
                        Color4B colour);
  // An untextured quad with a colour per corner: bottom-left, bottom-right, top-left, top-right.
  void drawColourQuad(const Affine& m, const Rect& rect, const Color4B corners[4]);

  // Limits drawing to a rectangle of design space (intersected with the current limit) until the
  // matching popClip.
  void pushClip(const Rect& designRect);
  void popClip();

  // Draw calls of the frame recorded last, submitted or not (for benchmarks and tests of batching).
  int drawCalls() const { return drawCalls_; }
  // Off, every quad goes through the batched triangles with blending, as drawn before the faster
  // paths existed: tests and benchmarks compare the two pictures of one frame.
  void setFastPaths(bool on) {
    fastPaths_ = on;
    submittedValid_ = false;
  }
  // Gradient rectangles kept as textures (for tests of the cache).
  int cachedGradients() const { return static_cast<int>(gradients_.size()); }
  // Turned or scaled quads kept as textures, and the bytes of their pixels (for tests and benchmarks).
  int cachedShapes() const { return static_cast<int>(shapes_.size()); }
  // Upright pictures pixman turns quads from (for tests of the cache).
  int turnSources() const { return static_cast<int>(turnSources_.size()); }
  std::size_t cachedShapeBytes() const;
  // Drops every kept texture and the underlay (a scene replaced by another, whose quads are others).
  void dropCached() {
    dropGradients();
    dropShapes();
    underlay_ = Underlay{};
  }
  // On (the default), turned and scaled quads take the cheaper forms above when the target is
  // drawn in software, and upright quads at their texture's size are copied; off, they are drawn
  // as the batched triangles they are recorded as (tests compare the two).
  void setShapeCopies(bool on) {
    shapeCopies_ = on;
    submittedValid_ = false;
  }
  // The pixels of the target SDL's software renderer draws a frame into, when the caller can reach
  // them (null: it cannot). Kept shapes are then blended straight into them by pixman, which costs
  // a fraction of SDL's blit; they are drawn by SDL otherwise.
  void setTargetPixels(SDL_Surface* pixels) { pixels_ = pixels; }

 private:
  // One step of a frame: a batch of triangles of one texture, a change of the clip rectangle, an
  // opaque rectangle of one colour, an opaque gradient rectangle, or a turned or scaled quad of one
  // texture drawn by copying.
  enum class Kind : std::uint8_t { Triangles, Clip, Fill, Gradient, Shape };
  struct Command {
    Kind kind = Kind::Triangles;
    bool clipOn = false;
    SDL_Rect clip{};  // the clip, or the rectangle a fill or gradient covers
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    // A gradient's corners relative to its rectangle (a fill's colour is corner 0's); a shape's
    // corners relative to its box, in white (its colour is `colour`).
    SDL_Vertex corners[4]{};
    // A shape: its texture's serial, its tint, and what SDL's rotated copy needs (`rotatable`
    // false when the quad is sheared or takes a part of its texture that is not whole pixels).
    unsigned long long serial = 0;
    SDL_Color colour{};
    bool rotatable = false;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect source{};
    SDL_FRect target{};
    double angle = 0.;
    bool kept = false;  // drawn from a kept texture (set when submitted)
    // Set when submitted: how many frames running this shape was drawn, whether pixman turns it, and
    // whether the shape its texture had before this one stood for frames (a turn taken in steps).
    unsigned held = 1;
    bool turned = false;
    bool stepping = false;
    bool operator==(const Command& o) const;
    bool sameShape(const Command& o) const;
    // The corners of a gradient or shape back in the target's pixels.
    void cornersOnTarget(SDL_Vertex out[4]) const;
  };
  struct Frame {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // relative to their command's first vertex
    std::vector<Command> commands;
    void clear();
  };

  // Compares the recorded frame with the one submitted last, command by command: notes which
  // commands changed now and the rectangles of the target each change touches (false: the frames
  // differ in their commands, and the frame is drawn whole).
  bool collectDamage();
  // The collected rectangles of the commands before `last`, on the target and merged with their
  // neighbours; false when so much changed that a whole frame is cheaper (`out` holds them still).
  bool mergedDamage(std::size_t last, std::vector<SDL_Rect>& out) const;
  // Draws the recorded frame's commands `first` up to `last`, all of them limited to `area` when
  // there is one.
  void drawCommands(const SDL_Rect* area, std::size_t first = 0, std::size_t last = static_cast<std::size_t>(-1));
  // Where the commands that changed in every recent frame start: those before it are the underlay.
  std::size_t underlayEnd() const;
  // The underlay's pixels copied from the target (`save`) or back onto it, within `r`.
  void copyUnderlay(const SDL_Rect& r, bool save);
  // The box on the target of what the recorded commands first..last-1 draw (empty: nothing).
  SDL_Rect boxOfCommands(std::size_t first, std::size_t last) const;
  void flush();
  // True when the frame's first drawing is an opaque rectangle or picture over the whole target.
  bool firstCoversTarget() const;
  // Draws a batch of triangles of one texture, its upright quads at the texture's size copied.
  void drawQuadsAsCopies(const Command& c, const SDL_Rect* area);
  void push(SDL_Texture* tex, const Affine& m, const Rect& rect, const float uv[4], const Color4B c[4]);
  // Cuts a quad many times the target's size down to the target (false: nothing of it to draw).
  bool fitGiantQuad(Vec2 p[4], float us[4], float vs[4], Color4B cs[4]) const;
  void recordClip();
  void appendQuad(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex v[4]);
  void recordRect(Kind kind, const SDL_Vertex v[4]);
  // A new target texture of w x h, cleared to transparent and made the render target, with
  // blending off: what the kept gradients and shapes are drawn into once. Null when SDL refuses.
  SDL_Texture* beginKeptTexture(int w, int h);
  // The kept texture of a gradient, made now when the frame before drew the same one (nullptr: draw
  // its triangles).
  SDL_Texture* gradientTexture(const Command& c);
  SDL_Texture* findGradient(const Command& c);
  void dropGradients();
  void forgetOldGradients();
  // A textured quad that is not an upright copy at its texture's size, recorded as a shape (false:
  // it stays triangles).
  bool recordShape(SDL_Texture* tex, const SDL_Vertex v[4], const Vec2 p[4], const float us[4], const float vs[4],
                   Color4B colour);
  void drawShape(const Command& c);
  struct CachedShape;
  // Keeps the shape of a quad the frame before drew too (false: not kept).
  bool keepShape(const Command& c);
  CachedShape* findShape(const Command& c);
  void dropShapes();
  // Counts how long each shape of the recorded frame has been drawn (set before keeping any).
  void noteHeldShapes();
  void forgetPassedTurns();
  // Where the target's pixels can be reached and pixman draws.
  bool ownPixels() const;
  // The upright picture of the part of its texture a turned quad shows, read back once for pixman
  // to turn (`made` set when it was made now, with the render target switched); null when there is
  // no room for it.
  KeptPicture* turnSource(const Command& c, bool* made);
  std::size_t turnSourceBytes() const;
  // Draws into the kept texture being made, with the texture's own blending off (its very texels).
  void drawUnblended(SDL_Texture* texture, const std::function<void()>& draw);
  // The render target's w x h pixels, read back as a picture for pixman.
  std::unique_ptr<KeptPicture> readBack(int w, int h);
  // The map from the target's pixels to that picture's texels for a shape.
  bool turnMap(const Command& c, KeptPicture::Map& m) const;
  // For a texture kept as a picture: the texels a quad (its corners on the target) shows, and the
  // map from the target to them.
  bool pictureMap(SDL_Texture* texture, const SDL_Vertex v[4], KeptPicture::Map& m, SDL_Rect& part) const;
  // Readies the target for pixman to draw on straight (its pixels reached, no texture drawn into,
  // what SDL queued sent) and gives SDL's clip there, or the whole target; false when pixman cannot.
  bool readyForPixman(SDL_Rect& clip);
  // Draws a batch of quads of a texture kept as a picture.
  void drawPictureQuads(const Command& c, const SDL_Rect* area, const KeptPicture& image);
  void forgetOldShapes();

  SDL_Renderer* sdl_;
  Affine toPixels_;
  float targetWidth_ = 0.f, targetHeight_ = 0.f;
  SDL_Texture* batchTexture_ = nullptr;
  SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
  int batchFirstVertex_ = 0, batchFirstIndex_ = 0;
  Frame frame_;
  Frame submitted_;
  bool submittedValid_ = false;
  std::vector<SDL_Rect> clips_;
  int drawCalls_ = 0;
  struct CachedGradient {
    SDL_Vertex corners[4];
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
    unsigned generation = 0;  // the renderer generation that made it
    unsigned lastUsed = 0;
  };
  std::vector<CachedGradient> gradients_;
  struct CachedShape {
    SDL_Texture* source = nullptr;
    unsigned long long serial = 0;
    SDL_Vertex corners[4];
    int w = 0, h = 0;
    bool turned = false;  // a picture pixman turned (kept only while no other turn of it is drawn)
    // One of the two: the texture SDL copies, or the picture pixman blends.
    SDL_Texture* texture = nullptr;
    std::unique_ptr<KeptPicture> picture;
    unsigned generation = 0;
    unsigned lastUsed = 0;
  };
  std::vector<CachedShape> shapes_;
  struct TurnSource {
    SDL_Texture* texture = nullptr;
    unsigned long long serial = 0;
    SDL_Rect source{};
    std::unique_ptr<KeptPicture> picture;
    unsigned lastUsed = 0;
  };
  std::vector<TurnSource> turnSources_;
  unsigned submits_ = 0;
  bool fastPaths_ = true;
  bool shapeCopies_ = true;
  bool software_ = false;  // the target is drawn by SDL's software renderer
  bool partial_ = true;
  SDL_Surface* pixels_ = nullptr;
  long long drawnPixels_ = 0;
  std::vector<SDL_Rect> damage_;
  // What collectDamage found: each changed command's rectangles, and when each command last changed.
  struct Change {
    std::size_t command = 0;
    SDL_Rect rect{};
  };
  std::vector<Change> changes_;
  std::vector<unsigned> changedAt_;
  // The underlay: on a software target whose frames change only in part for a while (a menu whose
  // animals bob over a still picture), the target as it stands once the commands before `upTo` are
  // drawn. A frame in parts then copies it back where something changed and draws only the commands
  // from `upTo` on there; the underlay itself is drawn again only where its own commands changed.
  // It holds only the box where the commands from `upTo` on draw (a run's countdown bar: a strip).
  struct Underlay {
    std::vector<Uint32> pixels;  // box.w x box.h
    int w = 0, h = 0;            // the target it was made for
    SDL_Rect box{};
    std::size_t upTo = 0;  // 0: none
  };
  Underlay underlay_;
  std::vector<SDL_Rect> underDamage_;
  unsigned partialRun_ = 0, wholeRun_ = 0;  // frames running drawn in parts, and drawn whole
};

}  // namespace engine
