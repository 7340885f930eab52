#pragma once
// A frame's drawing kept as a list of commands instead of drawn at once. The
// frame loop draws the scene into a list, compares it with the list last
// shown (an equal list needs no new frame), marks what later opaque commands
// hide, and replays the rest onto the real target. Sizes, picture sizes and
// text measures are asked of that target while recording.
//
// Commands of a slow idle animation (Node::IdleFrameRate) carry their rate,
// so a change of theirs alone can wait for the next redraw at that rate.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/draw_target.h"

namespace engine {

class DrawList final : public IDrawTarget {
 public:
  explicit DrawList(IDrawTarget& measure) : _measure(&measure) {}

  // Empties the list (keeping its storage) for the next frame.
  void Reset();
  // Commands recorded from now on belong to a slow idle animation redrawn
  // at most `per_second` times a second; 0 for the full rate.
  void SetIdleFrameRate(float per_second) { _idle_rate = per_second; }

  SizeF PixelSize() const override { return _measure->PixelSize(); }
  void DrawRect(const DrawQuad& quad) override;
  void DrawPicture(std::string_view picture, const DrawQuad& quad, const Fill& fill) override;
  void DrawPictureSliced(std::string_view picture, const DrawQuad& quad, float border, float border_pixels) override;
  SizeF PictureSize(std::string_view picture) override { return _measure->PictureSize(picture); }
  bool PictureOpaque(std::string_view picture, const DrawQuad& quad) override {
    return _measure->PictureOpaque(picture, quad);
  }
  void DrawText(std::string_view utf8, const TextStyle& style, const DrawQuad& box) override;
  SizeF MeasureText(std::string_view utf8, const TextStyle& style, float width) override {
    return _measure->MeasureText(utf8, style, width);
  }
  void PushClip(const RectF& pixels) override;
  void PopClip() override;

  // How this list differs from `shown` in what can be seen (commands out
  // of the window or their clip do not count): not at all, only in
  // commands of slow idle animations (`idle_rate` is the highest rate among
  // them), or elsewhere (`full`).
  struct Difference {
    bool same = true;
    bool full = false;
    float idle_rate = 0;
  };
  Difference Compare(const DrawList& shown) const;

  // The pixels in which this list may differ from `shown`: every pixel a
  // changed command (as drawn now or as shown) may touch, in at most
  // MAX_DAMAGE_PARTS rectangles of whole pixels inside the window (they may
  // overlap). Empty when nothing visible differs. None when the lists
  // differ in shape (other commands, other clips): only a whole redraw is
  // sure then.
  static constexpr size_t MAX_DAMAGE_PARTS = 4;
  std::optional<std::vector<RectF>> Damage(const DrawList& shown) const;

  // Marks the commands that later opaque ones cover entirely (an opaque
  // rectangle, or a picture the measuring target calls opaque, unturned and
  // untinted in alpha): replaying them would only be painted over. Whole
  // pixels only, as either kind of renderer fills them, so the replayed
  // frame has the same pixels as the whole list. A picture that is itself
  // covered is not asked about.
  void HideCovered();
  // True when, after HideCovered, an opaque command covers every pixel of
  // the target (clearing it first would be painted over too).
  bool CoversTarget() const { return _covers; }

  // Draws the commands that are not hidden onto `target`, in order.
  void Replay(IDrawTarget& target) const;

  size_t Size() const { return _size; }
  size_t HiddenCount() const;

 private:
  enum class Kind { Rect, Picture, Sliced, Text, PushClip, PopClip };
  struct Command {
    Kind kind = Kind::Rect;
    DrawQuad quad;
    Fill fill;
    float border = 0, border_pixels = 0;
    TextStyle style;
    std::string name;  // the picture, or the text
    RectF clip;
    float idle_rate = 0;
    bool in_sight = true;  // reaches the window inside its clip
    bool hidden = false;
    bool SameDrawing(const Command& other) const;
  };
  Command& Add(Kind kind);
  // Sets whether the command can be seen, from the clips in force.
  void Sight(Command& c);

  IDrawTarget* _measure;
  std::vector<Command> _commands;  // the first _size are this frame's
  size_t _size = 0;
  std::vector<RectF> _clips;  // while recording, each inside its parent
  float _idle_rate = 0;
  bool _covers = false;
};

}  // namespace engine
