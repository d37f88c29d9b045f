// A skin button's looks: each is, bit for bit, what the button drew before
// looks were kept (a new white picture, the state picture composed and
// drawn over it, the caption centred on top), over the skin's own pictures
// and the caption settings the panels use; and a kept look is shown again
// only while nothing it is drawn from has changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/GeneratedPictures.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "skin/ButtonLooks.h"
#include "skin/SkinMath.h"

namespace {

using platform::Picture;

// The look drawn directly, as the button always drew it.
QImage DrawnDirectly(const ButtonLook& look) {
  Picture picture(look.width, look.height);
  if (look.picture) {
    const QImage composed = Picture(*look.picture).Composed();
    QPainter painter(&picture.Image());
    painter.drawImage(QRect(0, 0, composed.width(), composed.height()), composed,
                      QRect(0, 0, composed.width(), composed.height()));
  }
  if (!look.caption.text.empty()) {
    const ButtonCaption& caption = look.caption;
    platform::Graphics& g = picture.Graphics();
    g.SetTextFont(caption.font);
    g.SetTextSize(caption.size);
    g.SetBold(caption.bold);
    g.SetItalic(caption.italic);
    g.SetUnderline(caption.underline);
    const int32_t x = RoundToInt32((look.width - g.StringWidth(caption.text)) / 2.0);
    const int32_t y =
        RoundToInt32(look.drop + (look.height - g.TextHeight()) / 2.0 + g.TextAscent());
    g.SetForeColor(look.colour);
    g.DrawString(caption.text, x, y);
  }
  return picture.Image();
}

const QColor kNearBlack = QColor::fromHsvF(0, 0, 0.1);
const QColor kGrey = QColor::fromHsvF(0, 0, 0.5);
const QColor kBlack = QColor::fromHsvF(0, 0, 0);

ButtonLook Look(std::shared_ptr<const Picture> picture, int width, int height) {
  return ButtonLook{width, height, std::move(picture), {"VIBR", "Arial", 10, true}, kNearBlack};
}

TEST(ButtonLooks, EachLookIsWhatTheButtonDrewDirectly) {
  // The captions and settings of the panels' buttons: the section names,
  // the numbers of the drag-value fields, the small arrows' empty caption,
  // the system font; pressed captions drop a pixel, disabled ones are grey.
  struct Case {
    ButtonCaption caption;
    QColor colour;
    int drop;
  };
  const std::vector<Case> cases = {
      {{"VIBR", "Arial", 10, true}, kNearBlack, 0},
      {{"PANIC!", "Arial", 9, true}, kBlack, 1},
      {{"-12", "Arial", 12}, kGrey, 0},
      {{"", "Arial", 12}, kNearBlack, 0},
      {{"SWAP TUN", "System", 0, false, true, true}, kGrey, 1},
  };
  ButtonLooks looks;  // one scratch image for every look, as a button has
  for (const auto& named : drawing_test::GeneratedPictures()) {
    const int w = named.picture->Width(), h = named.picture->Height();
    if (w > 100 || h > 100) continue;  // the panels' own backdrops are no button's
    // The button at the picture's size, and larger (white shows around it).
    for (const auto& [width, height] : {std::pair{w, h}, std::pair{w + 5, h + 3}}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(named.name + " at " + std::to_string(width) + "x" + std::to_string(height) +
                     ", caption \"" + c.caption.text + "\" " + c.caption.font);
        const ButtonLook look{width, height, named.picture, c.caption, c.colour, c.drop};
        const auto drawn = looks.Get(look);
        ASSERT_TRUE(drawn);
        EXPECT_TRUE(drawn->Image() == DrawnDirectly(look));
      }
    }
  }
}

TEST(ButtonLooks, ALookIsShownAgainOnlyWhileNothingItIsDrawnFromHasChanged) {
  auto state = std::make_shared<Picture>(*Picture::Open(
      std::filesystem::path(HALVO_TEST_BINARY_DIR) / "Resources" / "BUTTON_42_GRAY_OFF.jpg"));
  const ButtonLook base = Look(state, 42, 18);
  ButtonLooks looks;
  const auto first = looks.Get(base);
  EXPECT_EQ(looks.Get(base), first);  // the same look again: nothing drawn

  // Each change of what the look is drawn from, made and undone.
  struct Change {
    const char* name;
    std::function<void(ButtonLook&)> make;
  };
  const std::vector<Change> changes = {
      {"caption", [](ButtonLook& l) { l.caption.text = "WAH"; }},
      {"font", [](ButtonLook& l) { l.caption.font = "System"; }},
      {"size", [](ButtonLook& l) { l.caption.size = 11; }},
      {"bold", [](ButtonLook& l) { l.caption.bold = false; }},
      {"italic", [](ButtonLook& l) { l.caption.italic = true; }},
      {"underline", [](ButtonLook& l) { l.caption.underline = true; }},
      {"colour", [](ButtonLook& l) { l.colour = kGrey; }},
      {"drop", [](ButtonLook& l) { l.drop = 1; }},
      {"width", [](ButtonLook& l) { l.width = 44; }},
      {"height", [](ButtonLook& l) { l.height = 20; }},
      {"another picture", [](ButtonLook& l) { l.picture = std::make_shared<Picture>(42, 18); }},
      {"no picture", [](ButtonLook& l) { l.picture = nullptr; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    ButtonLook changed = base;
    change.make(changed);
    const auto drawn = looks.Get(changed);
    EXPECT_NE(drawn, first);
    EXPECT_TRUE(drawn->Image() == DrawnDirectly(changed));
    EXPECT_TRUE(looks.Get(base)->Image() == DrawnDirectly(base));
  }

  // The state picture's pixels, then its mask, changed in place.
  const auto before = looks.Get(base);
  state->Graphics().SetForeColor(Qt::red);
  state->Graphics().FillRect(0, 0, 10, 18);
  const auto repainted = looks.Get(base);
  EXPECT_NE(repainted, before);
  EXPECT_TRUE(repainted->Image() == DrawnDirectly(base));
  state->Mask()->Graphics().SetForeColor(Qt::white);
  state->Mask()->Graphics().FillRect(30, 0, 12, 18);
  const auto masked = looks.Get(base);
  EXPECT_NE(masked, repainted);
  EXPECT_TRUE(masked->Image() == DrawnDirectly(base));

  // The application's font, which "System" names.
  ButtonLook system = base;
  system.caption.font = "System";
  const auto sans = looks.Get(system);
  const QFont applicationFont = QApplication::font();
  QFont serif = applicationFont;
  serif.setFamilies({"DejaVu Serif"});
  QApplication::setFont(serif);
  const auto inSerif = looks.Get(system);
  QApplication::setFont(applicationFont);
  EXPECT_FALSE(inSerif->Image() == sans->Image());
  QApplication::setFont(serif);
  EXPECT_TRUE(inSerif->Image() == DrawnDirectly(system));
  QApplication::setFont(applicationFont);
  EXPECT_EQ(looks.Get(system), sans);
}

}  // namespace
