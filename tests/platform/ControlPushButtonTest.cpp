/*
 * Tests of the platform controls as a window hosts them: push buttons that Return, keypad Enter
 * and Escape press, a text field with a character limit and its change and key events, static
 * text, group-box fonts, up/down arrows, and the settings every control shares. Each test builds a
 * Window, adds controls with AddControl and finds them again by name with Find. It then drives
 * them with synthetic Qt key, mouse and enter/leave events from the test support. Finally it
 * checks the actions that were recorded or the state of the underlying Qt widget.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/GroupBox.h"
#include "platform/Keyboard.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TextField.h"
#include "platform/UpDownArrows.h"
#include "platform/Window.h"

namespace platform {
namespace {

using testing::sendKey;

// The program-name window's arrangement: a name field, Cancel and OK.
class NameWindow : public Window {
 public:
  // Construct runs in this constructor rather than in Window's, so its virtual calls reach this
  // class's Layout and CreateControls overrides, which a base constructor's calls would not.
  NameWindow() : Window(WindowKind::Floating) { Construct(); }
  // Records each button action in order; the OK entry carries the field's text at the moment of
  // pressing, so a test can tell which button fired and what it saw.
  std::vector<std::string> pressed;

 protected:
  void Layout() override { SetBounds(100, 100, 330, 95); }
  void CreateControls() override {
    auto& field = AddControl<TextField>("ProgName");
    field.SetBounds(10, 27, 310, 22);
    // Limit of 20 characters, which the limit test probes with a 21-character string and then with
    // a typed 21st key.
    field.SetLimitText(20);
    auto& cancel = AddControl<PushButton>("Canc_Button");
    cancel.SetBounds(71, 61, 80, 20);
    cancel.SetCaption("Cancel");
    // Cancel makes this the button Escape presses.
    cancel.SetCancel(true);
    cancel.Action = [this] { pressed.push_back("Cancel"); };
    auto& ok = AddControl<PushButton>("OK_Button");
    ok.SetBounds(179, 61, 80, 20);
    ok.SetCaption("OK");
    // Default makes Return and keypad Enter press OK.
    ok.SetDefault(true);
    // The field is looked up by name when the button is pressed, so the action reports the current
    // text and not the text at creation.
    ok.Action = [this] { pressed.push_back("OK:" + Find<TextField>("ProgName").Text()); };
  }
};

TEST(ControlPushButtonTest, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  NameWindow window;
  window.Show();
  auto& field = window.Find<TextField>("ProgName");
  field.SetText("Strings");
  // Keys typed in the field reach the window when the field leaves them.
  sendKey(field.Widget(), Qt::Key_Return);
  sendKey(field.Widget(), Qt::Key_Escape);
  // Keypad Enter arrives with KeypadModifier and must count as Return, giving the third entry.
  sendKey(window.Frame(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(window.pressed, (std::vector<std::string>{"OK:Strings", "Cancel", "OK:Strings"}));
  // A disabled default button is not pressed.
  window.pressed.clear();
  // OK is the only default button, so once it is disabled Return presses nothing and the list
  // stays empty.
  window.Find<PushButton>("OK_Button").SetEnabled(false);
  sendKey(window.Frame(), Qt::Key_Return);
  EXPECT_TRUE(window.pressed.empty());
}

TEST(ControlPushButtonTest, OneButtonMayBeBothDefaultAndCancel) {
  Window window;
  auto& ok = window.AddControl<PushButton>("OKButton");
  // Both roles on one button: Return and Escape each press it once, so the count reaches 2.
  ok.SetDefault(true);
  ok.SetCancel(true);
  int presses = 0;
  ok.Action = [&] { ++presses; };
  window.Show();
  sendKey(window.Frame(), Qt::Key_Return);
  sendKey(window.Frame(), Qt::Key_Escape);
  EXPECT_EQ(presses, 2);
}

TEST(ControlPushButtonTest, ATextFieldTakesAtMostItsLimitAndReportsChanges) {
  NameWindow window;
  auto& field = window.Find<TextField>("ProgName");
  int changes = 0;
  field.TextChange = [&] { ++changes; };
  // 21 characters: the field keeps the first 20 and fires TextChange once, for the truncated
  // result.
  field.SetText("12345678901234567890X");
  EXPECT_EQ(field.Text(), "12345678901234567890");
  EXPECT_EQ(changes, 1);
  field.SetText("12345678901234567890");  // unchanged: nothing
  EXPECT_EQ(changes, 1);
  // TextLength is 20 here, so the caret moves to just after the last character.
  field.SetSelStart(field.TextLength());
  EXPECT_EQ(field.SelStart(), 20);
  // Lengths and positions count characters, not bytes.
  field.SetText(
      "\xC3\x9C"
      "ber");  // "Über"
  EXPECT_EQ(field.TextLength(), 4);
  // Refill to exactly the limit, so that the key typed below would be the 21st character.
  field.SetText("12345678901234567890");
  // Typing: a 21st character is refused.
  sendKey(field.Widget(), Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(field.Text(), "12345678901234567890");
}

TEST(ControlPushButtonTest, KeyDownSeesCommandLettersAndMaySwallowThem) {
  Window window;
  auto& field = window.AddControl<TextField>("ChannelField");
  // Read-only, so the typed "x" cannot change the text; only what KeyDown sees matters here.
  field.SetReadOnly(true);
  std::vector<std::string> keys;
  std::vector<bool> command;
  // KeyDown gets each key as a string and returns whether it swallows it; this handler swallows a
  // key only while Keyboard::CommandKey reports the command key held during the call.
  field.KeyDown = [&](const std::string& key) {
    keys.push_back(key);
    command.push_back(Keyboard::CommandKey());
    return Keyboard::CommandKey();
  };
  // Ctrl+C carries a control character as its event text, yet KeyDown receives the letter "c",
  // with CommandKey true at that moment.
  sendKey(field.Widget(), Qt::Key_C, Qt::ControlModifier, QString(QChar(3)));
  sendKey(field.Widget(), Qt::Key_X, Qt::NoModifier, "x");
  // Return, sent with no text, reaches KeyDown as a carriage return "\r".
  sendKey(field.Widget(), Qt::Key_Return);
  EXPECT_EQ(keys, (std::vector<std::string>{"c", "x", "\r"}));
  EXPECT_EQ(command, (std::vector<bool>{true, false, false}));
}

TEST(ControlPushButtonTest, FontsAreInPixelsAndAGroupBoxSizeDoesNotLeakIntoItsControls) {
  Window window;
  auto& box = window.AddControl<GroupBox>("VolumeBox1");
  box.SetBounds(10, 10, 200, 100);
  // Text sizes are pixel sizes: SetTextSize(9) shows up as font().pixelSize() of 9.
  box.SetTextSize(9);
  auto& plain = window.AddControl<StaticText>("L");
  plain.SetBounds(20, 30, 20, 20);
  // This label sits in the box but sets no font, so it keeps the application font rather than the
  // box's 9 pixels.
  plain.SetContainer(&box);
  auto& sized = window.AddControl<StaticText>("InfoLabel");
  sized.SetBounds(20, 60, 100, 20);
  sized.SetContainer(&box);
  sized.SetTextFont("Arial");
  sized.SetTextSize(12);
  sized.SetItalic(true);
  EXPECT_EQ(box.Widget().font().pixelSize(), 9);
  EXPECT_EQ(sized.Widget().font().pixelSize(), 12);
  EXPECT_TRUE(sized.Widget().font().italic());
  EXPECT_EQ(sized.Widget().font().family(), "Arial");
  EXPECT_NE(plain.Widget().font().pixelSize(), 9);
  EXPECT_EQ(plain.Widget().font().family(), QApplication::font().family());
}

TEST(ControlPushButtonTest, StaticTextWrapsAlignsAndRaisesItsMouseEvents) {
  Window window;
  auto& label = window.AddControl<StaticText>("MessageText");
  label.SetBounds(67, 14, 283, 20);
  label.SetMultiline(true);
  // Align 0 gives left alignment; align 1 further down gives horizontal centring.
  label.SetTextAlign(0);
  // With multiline set the label word-wraps, and the carriage return is stored as a line feed.
  label.SetText("line one\rline two");
  auto& qlabel = static_cast<QLabel&>(label.Widget());
  EXPECT_TRUE(qlabel.wordWrap());
  EXPECT_EQ(label.Text(), "line one\nline two");  // CR breaks a line as well
  EXPECT_TRUE(qlabel.alignment() & Qt::AlignLeft);
  // Height of the text laid out at the label's width; the two-line text serves as the yardstick.
  const int twoLines = label.TextHeightAtWidth();
  // 400 'w' characters with a space at 200 form two long words; the wrapped height must still
  // exceed half the two-line height.
  label.SetText(std::string(400, 'w').insert(200, " "));
  EXPECT_GT(label.TextHeightAtWidth(), twoLines / 2);
  label.SetTextAlign(1);
  EXPECT_TRUE(qlabel.alignment() & Qt::AlignHCenter);

  std::vector<std::string> events;
  // MouseDown receives coordinates local to the label and returns true to claim the press.
  label.MouseDown = [&](int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  };
  label.MouseEnter = [&] { events.push_back("enter"); };
  label.MouseExit = [&] { events.push_back("exit"); };
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  // The event is sent straight to the label's widget, so MouseEnter fires without a real pointer.
  QApplication::sendEvent(&label.Widget(), &enter);
  testing::sendMouse(label.Widget(), QEvent::MouseButtonPress, 5, 6);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&label.Widget(), &leave);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "down 5,6", "exit"}));
}

TEST(ControlPushButtonTest, UpDownArrowsRaiseUpAndDownAndTakeNoFocus) {
  Window window;
  auto& arrows = window.AddControl<UpDownArrows>("ChannelArrows");
  arrows.SetBounds(80, 40, 13, 23);
  std::vector<std::string> events;
  arrows.Up = [&] { events.push_back("Up"); };
  arrows.Down = [&] { events.push_back("Down"); };
  // Clicking the Qt buttons directly drives the Up and Down callbacks, once per click.
  arrows.UpButton().click();
  arrows.DownButton().click();
  arrows.DownButton().click();
  EXPECT_EQ(events, (std::vector<std::string>{"Up", "Down", "Down"}));
  // The arrows report a help tag of their own without SetHelpTag being called.
  EXPECT_EQ(arrows.HelpTag(), "Up/Down");
  // With NoFocus, clicking an arrow leaves keyboard focus where it was.
  EXPECT_EQ(arrows.UpButton().focusPolicy(), Qt::NoFocus);
  // The up button's bottom edge is at or above the down button's top, so the two halves do not
  // overlap.
  EXPECT_LE(arrows.UpButton().geometry().bottom(), arrows.DownButton().geometry().top());
}

TEST(ControlPushButtonTest, CommonSettingsAndTabOrderFollowCreation) {
  Window window;
  auto& first = window.AddControl<TextField>("First");
  auto& second = window.AddControl<TextField>("Second");
  auto& third = window.AddControl<TextField>("Third");
  // Tab order follows AddControl order: each widget's next in the focus chain is the control added
  // after it.
  EXPECT_EQ(first.Widget().nextInFocusChain(), &second.Widget());
  EXPECT_EQ(second.Widget().nextInFocusChain(), &third.Widget());
  second.SetTabStop(false);
  // Without a tab stop the widget's focus policy loses TabFocus, so Tab skips it.
  EXPECT_FALSE(second.Widget().focusPolicy() & Qt::TabFocus);
  second.SetHelpTag("MIDI Channel");
  EXPECT_EQ(second.Widget().toolTip(), "MIDI Channel");
  second.SetEnabled(false);
  EXPECT_FALSE(second.Enabled());
  second.SetVisible(false);
  EXPECT_FALSE(second.Visible());
  // The field was hidden before Show, so showing the window makes the first field visible and
  // leaves the second one hidden.
  window.Show();
  EXPECT_TRUE(first.Widget().isVisible());
  EXPECT_FALSE(second.Widget().isVisible());
  // Later controls lie above earlier ones.
  const auto children = window.Content().children();
  EXPECT_LT(children.indexOf(&first.Widget()), children.indexOf(&third.Widget()));
}

}  // namespace
}  // namespace platform
