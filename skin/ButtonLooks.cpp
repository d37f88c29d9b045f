/*
 * Keeps drawn button pictures in a short most-recently-used list keyed by every input that changes
 * their pixels. Get searches the list and moves a hit to the front; on a miss it draws, drops the
 * last entry once six are held and inserts the new one at the front. Draw reuses one scratch image
 * until the size changes and copies each look out. CaptionOrigin reuses its last measurements
 * while the caption settings and application font stay the same.
 */
#include "skin/ButtonLooks.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "skin/SkinMath.h"

namespace {

// A toggle's five looks (normal and disabled, on and off; pressed) and one
// more.
constexpr std::size_t kKeptLooks = 6;

}  // namespace

struct ButtonLooks::Scratch {
  Scratch(int width, int height)
      : image(width, height, QImage::Format_ARGB32),
        painter(&image),
        graphics(painter, width, height) {}

  // Members are built in declaration order: the painter needs the image, the graphics the painter,
  // and they are destroyed in reverse.
  QImage image;
  QPainter painter;
  platform::Graphics graphics;
};

ButtonLooks::ButtonLooks() = default;

ButtonLooks::~ButtonLooks() = default;

std::shared_ptr<const platform::Picture> ButtonLooks::Get(const ButtonLook& look,
                                                          const ButtonLook* ahead) {
  Key key{look.width,
          look.height,
          look.picture ? look.picture->DrawnKey() : 0,
          Text{look.caption, QApplication::font()},
          look.colour.rgba64(),
          look.drop};
  const auto found =
      std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) { return kept.key == key; });
  if (found != kept_.end()) {
    // The hit moves to the front and the ones before it shift back: [A, B, C] with C found becomes
    // [C, A, B].
    std::rotate(kept_.begin(), found, found + 1);
    return kept_.front().picture;
  }
  auto picture = Draw(look, key.text);
  if (kept_.size() == kKeptLooks) kept_.pop_back();
  kept_.insert(kept_.begin(), Kept{std::move(key), picture});
  // No ahead is passed on, so at most one more look is drawn; one already kept just moves to the
  // front, before the look drawn now.
  if (ahead != nullptr) Get(*ahead);
  return picture;
}

std::shared_ptr<const platform::Picture> ButtonLooks::Draw(const ButtonLook& look,
                                                           const Text& text) {
  if (!scratch_ || scratch_->image.width() != look.width ||
      scratch_->image.height() != look.height) {
    scratch_ = std::make_unique<Scratch>(look.width, look.height);
    // The measurements were taken on the old scratch's context, so they must be taken again.
    measured_.reset();
  }
  platform::Graphics& g = scratch_->graphics;
  // As a new picture starts: opaque white.
  g.ClearRect(0, 0, look.width, look.height);
  // A missing skin picture draws nothing: the caption stands on the blank.
  g.DrawPicture(look.picture.get(), 0, 0);
  if (!look.caption.text.empty()) {
    const QPoint origin = CaptionOrigin(look, text);
    g.SetForeColor(look.colour);
    g.DrawString(look.caption.text, origin.x(), origin.y());
  }
  // A copy, so that later drawing into the scratch never reaches a returned picture.
  return std::make_shared<const platform::Picture>(scratch_->image.copy());
}

QPoint ButtonLooks::CaptionOrigin(const ButtonLook& look, const Text& text) {
  platform::Graphics& g = scratch_->graphics;
  if (measured_ != text) {
    const ButtonCaption& caption = text.caption;
    g.SetTextFont(caption.font);
    g.SetTextSize(caption.size);
    g.SetBold(caption.bold);
    g.SetItalic(caption.italic);
    g.SetUnderline(caption.underline);
    captionWidth_ = g.StringWidth(caption.text);
    textHeight_ = g.TextHeight();
    textAscent_ = g.TextAscent();
    measured_ = text;
  }
  // For width 80, caption width 40, height 20, text height 14, ascent 11 and drop 1 the origin is
  // (20, 15).
  return {RoundToInt32((look.width - captionWidth_) / 2.0),
          RoundToInt32(look.drop + (look.height - textHeight_) / 2.0 + textAscent_)};
}
