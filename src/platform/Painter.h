#pragma once
#include <cstddef>
#include <vector>

#include "engine/Math.h"
#include "platform/Occlusion.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Vertex;

namespace platform {

class TextureCache;

// The drawing primitives on one SDL renderer: textured rectangles, nine-sliced boxes,
// rounded boxes, radial fills and meshes, all in an object's local units through its
// frame, placed on the target by the view.
class Painter {
public:
  // A rectangle in an object's local units with y growing downwards on screen.
  struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float W() const { return x1 - x0; }
    float H() const { return y1 - y0; }
  };
  // Maps an object's local units to target pixels with y growing down the screen (world
  // objects are flipped so every drawing routine works top-down).
  struct Frame {
    engine::Affine m;
    float scale = 1.0f;  // target pixels per local unit
    bool world = false;
  };
  // Where the 1080x1920 canvas lands on the target: its top-left corner and target pixels
  // per canvas pixel. Drawing goes straight to that size, and nothing is drawn outside
  // the canvas's rectangle.
  struct View {
    float x = 0, y = 0, scale = 1.0f;
    bool operator==(const View&) const = default;
    engine::Affine ToTarget() const { return {scale, 0, 0, scale, x, y}; }
  };
  static constexpr int kCanvasW = 1080, kCanvasH = 1920;

  Painter(SDL_Renderer* renderer, TextureCache& textures);

  void SetView(const View& view) { view_ = view; }
  const View& GetView() const { return view_; }

  // Fills the canvas with the colour (the target around it black) and starts counting.
  void Clear(engine::Color color);
  void Blit(SDL_Texture* texture, const SDL_Rect* src, const Frame& frame, Rect dst, engine::Color tint,
            bool flipX = false);
  // Neither turned nor mirrored: boxes are drawn as separate upright pieces.
  static bool Upright(const Frame& frame);
  // The border widths a nine-sliced box of a w x h source is drawn with, in source
  // texels and in the box's units: a box smaller than its corners shrinks them evenly.
  struct Borders {
    float src = 0, dst = 0;
  };
  static Borders SliceBorders(int w, int h, float srcBorder, Rect dst, float dstBorder);
  void NineSlice(SDL_Texture* texture, const SDL_Rect& src, float srcBorder, const Frame& frame, Rect dst,
                 float dstBorder, engine::Color tint);
  void RoundedRect(const Frame& frame, Rect dst, float radius, engine::Color color);
  void RadialFill(SDL_Texture* texture, const SDL_Rect& src, const Frame& frame, Rect dst, float amount,
                  engine::Color tint);
  // Triangles of the texture, untinted (the vertices carry the colour).
  void Mesh(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

  // What the rest of the frame will cover. Straight copies are cut by the occluders that
  // come after the draw index (the place in the draw order of what is being drawn).
  Occlusion& GetOcclusion() { return occlusion_; }
  void SetDrawIndex(size_t index) { drawIndex_ = index; }
  // Off: every draw is made whole (to compare against). On by default where the pieces
  // come out as the whole copy would: not on SDL's software renderer, whose meshes sample
  // a stretched texture unlike its copies (headless screenshots, a window without GL).
  bool cutHidden = true;

  // Since the last Clear: copies and meshes sent to SDL, and the target pixels their
  // shapes cover (overlaps counted every time).
  size_t DrawCalls() const { return drawCalls_; }
  double CoveredPixels() const { return coveredPixels_; }

private:
  // Sets the tint, and copies opaque textures drawn at full alpha without blending.
  void Tint(SDL_Texture* texture, const engine::Color& c, bool mayCopy);
  // Draws what the occluders leave of a straight copy as one mesh; false when they hide
  // nothing of it.
  bool CopyVisiblePart(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& target, int flip,
                       engine::Color tint);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  View view_;
  Occlusion occlusion_;
  size_t drawIndex_ = 0;
  std::vector<Occlusion::Box> pieces_;
  size_t drawCalls_ = 0;
  double coveredPixels_ = 0;
};

}  // namespace platform
