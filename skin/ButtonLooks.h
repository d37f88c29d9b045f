// The looks of one skin button: a look is the button's size filled white,
// one of its state pictures drawn over it and its caption centred on top.
// The few looks a button shows in turn (normal, pressed, disabled; on and
// off) are kept, so that showing one of them again draws nothing: a window
// switches all its buttons at every activation, while the audio waits for
// the main thread.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Picture;
}

// A caption and the settings of its text.
struct ButtonCaption {
  std::string text;
  std::string font;
  int32_t size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const ButtonCaption& other) const = default;
};

// Everything a look is drawn from.
struct ButtonLook {
  int width = 0;
  int height = 0;
  // Drawn first at the top-left corner; none leaves the white.
  std::shared_ptr<const platform::Picture> picture;
  ButtonCaption caption;
  QColor colour;
  // Pixels the caption stands lower than centred.
  int drop = 0;
};

class ButtonLooks {
 public:
  ButtonLooks();
  ~ButtonLooks();
  ButtonLooks(const ButtonLooks&) = delete;
  ButtonLooks& operator=(const ButtonLooks&) = delete;

  // The picture of the look, of the look's size (which must not be empty):
  // a kept one when the same look was shown lately (the same settings, and
  // a state picture with the same pixels, mask and application font as
  // then), else one drawn now and kept. Never drawn into afterwards. When
  // the look had to be drawn, `ahead` (one the button may well show next)
  // is drawn and kept too, unless it is kept already.
  std::shared_ptr<const platform::Picture> Get(const ButtonLook& look,
                                               const ButtonLook* ahead = nullptr);

 private:
  // The caption, and the font its settings start from.
  struct Text {
    ButtonCaption caption;
    QFont applicationFont;
    bool operator==(const Text& other) const = default;
  };
  // A look as drawn: its size, the state picture's drawn key (its pixels
  // and mask), the caption with its settings and colour.
  struct Key {
    int width = 0;
    int height = 0;
    int64_t picture = 0;
    Text text;
    quint64 colour = 0;
    int drop = 0;
    bool operator==(const Key& other) const = default;
  };
  struct Kept {
    Key key;
    std::shared_ptr<const platform::Picture> picture;
  };
  // An image of the looks' size with a painter kept on it, so that drawing
  // a look neither makes a painter's engine nor begins one.
  struct Scratch;

  std::shared_ptr<const platform::Picture> Draw(const ButtonLook& look, const Text& text);
  // Where the caption's baseline starts: measured once per caption and text
  // settings, which the scratch's context then keeps.
  QPoint CaptionOrigin(const ButtonLook& look, const Text& text);

  // The most recently shown first.
  std::vector<Kept> kept_;
  std::unique_ptr<Scratch> scratch_;
  std::optional<Text> measured_;
  int captionWidth_ = 0;
  int textHeight_ = 0;
  int textAscent_ = 0;
};
