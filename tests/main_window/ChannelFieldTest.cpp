// The receive-channel field and its arrows: the sixteen-channel menu with
// the current channel ticked, a choice silencing the voices and setting the
// channel, the arrows' steps within 1..16, Command-C, and the hover cursor.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <string>
#include <vector>

#include "MainWindowTestSupport.h"
#include "midi/MyMidiPort.h"
#include "platform/Keyboard.h"
#include "platform/MouseCursor.h"
#include "skin/MenuControls.h"
#include "skin/SkinPictures.h"

namespace {

class ChannelField : public MainWindowTest {
 protected:
  ChannelField() { app_->RivurAvoru = window_; }
  ~ChannelField() override { platform::SetApplicationCursor(nullptr); }

  MenuField& Field() { return W().ChannelField(); }
  int32_t Channel() const { return app_->port->CurrentChannel; }
  // The channel the window's opening shows, and a key held meanwhile.
  void Show(int32_t channel) {
    app_->port->CurrentChannel = channel;
    W().ChannelField_Open();
    Field().SetText(std::to_string(channel));
    app_->KeyPressedArray = {60};
  }
  bool Silenced() const { return app_->KeyPressedArray.empty(); }
  // Clicks the field; the menu answers with the entry at `choice` (-1:
  // dismissed) and reports which entries were ticked and where it opened.
  void Click(int choice) {
    ticks_.clear();
    platform::MenuItem::SetPopUpHook([this, choice](const platform::MenuItem& menu, QPoint at) {
      for (int i = 0; i < menu.Count(); ++i) ticks_.push_back(menu.Child(i)->Checked());
      at_ = at;
      return choice < 0 ? nullptr : menu.Child(choice);
    });
    EXPECT_TRUE(W().ChannelField_MouseDown(3, 4));
  }
  int Ticked() const {
    for (std::size_t i = 0; i < ticks_.size(); ++i) {
      if (ticks_[i]) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<bool> ticks_;
  QPoint at_;
};

TEST_F(ChannelField, TheMenuListsTheSixteenChannelsAndTicksTheCurrentOne) {
  Show(1);
  ASSERT_NE(Field().Menu, nullptr);
  ASSERT_EQ(Field().Menu->Count(), 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(Field().Menu->Child(i)->Text(), "MIDI Channel: " + std::to_string(i + 1));
    EXPECT_EQ(Field().Menu->Child(i)->Tag(), std::to_string(i + 1));
  }
  EXPECT_EQ(Field().MenuSelection, 0);
  Click(-1);
  EXPECT_EQ(ticks_.size(), 16u);
  EXPECT_EQ(Ticked(), 0);
  EXPECT_EQ(at_, QPoint(W().Left() + Field().Left(), W().Top() + Field().Top()));
  EXPECT_EQ(Channel(), 1);
  EXPECT_FALSE(Silenced());
}

TEST_F(ChannelField, AChoiceSilencesTheVoicesAndSetsTheChannel) {
  Show(1);
  Click(9);
  EXPECT_TRUE(Silenced());
  EXPECT_EQ(Field().Text(), "10");
  EXPECT_EQ(Field().MenuSelection, 9);
  EXPECT_EQ(Channel(), 10);
  Click(-1);
  EXPECT_EQ(Ticked(), 9);

  // The channel already set, or a dismissal: nothing happens.
  app_->KeyPressedArray = {60};
  Click(9);
  Click(-1);
  EXPECT_FALSE(Silenced());
  EXPECT_EQ(Channel(), 10);
}

TEST_F(ChannelField, WithAllChannelsNothingIsTickedAndAnyChoiceSetsOne) {
  Show(0);
  EXPECT_EQ(Field().MenuSelection, -1);
  Click(6);
  EXPECT_EQ(Ticked(), -1);
  EXPECT_EQ(Channel(), 7);
  EXPECT_EQ(Field().Text(), "7");
  EXPECT_TRUE(Silenced());
}

TEST_F(ChannelField, TheArrowsStepTheShownChannelWithinOneToSixteen) {
  struct Case {
    int32_t shown;
    bool up;
    int32_t channel;  // after; the same as shown when nothing happens
  };
  for (const Case& c : {Case{4, true, 5}, Case{4, false, 3}, Case{16, true, 16}, Case{1, false, 1},
                        Case{0, false, 0}, Case{0, true, 1}, Case{15, true, 16}}) {
    SCOPED_TRACE(std::to_string(c.shown) + (c.up ? " up" : " down"));
    Show(c.shown);
    if (c.up) {
      W().ChannelArrows_Up();
    } else {
      W().ChannelArrows_Down();
    }
    const bool acted = c.channel != c.shown;
    EXPECT_EQ(Silenced(), acted);
    EXPECT_EQ(Channel(), c.channel);
    EXPECT_EQ(Field().Text(), std::to_string(c.channel));
    EXPECT_EQ(Field().MenuSelection, c.channel - 1);
  }
  // The next click ticks the channel the arrows set.
  Show(4);
  W().ChannelArrows_Up();
  Click(-1);
  EXPECT_EQ(Ticked(), 4);
}

TEST_F(ChannelField, CommandCCopiesAndOtherCommandKeysAreSwallowed) {
  Show(12);
  Field().SetSelStart(0);
  Field().SetSelLength(2);
  QGuiApplication::clipboard()->setText("before");
  EXPECT_FALSE(W().ChannelField_KeyDown("c"));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "before");
  const QKeyEvent command(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
  const platform::Keyboard::Scope held(command);
  EXPECT_TRUE(W().ChannelField_KeyDown("c"));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "12");
  EXPECT_TRUE(W().ChannelField_KeyDown("x"));
  EXPECT_EQ(Channel(), 12);
}

TEST_F(ChannelField, TheArrowsShowTheHandWhileTheMouseIsOverThem) {
  W().ChannelArrows_MouseEnter();
  EXPECT_EQ(platform::ApplicationCursor(), FingerPointer());
  W().ChannelArrows_MouseExit();
  EXPECT_EQ(platform::ApplicationCursor(), platform::MouseCursor::StandardPointer());
}

}  // namespace
