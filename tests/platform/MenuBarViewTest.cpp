// The application's menu bar in Qt: one action per item shared by every
// window's bar, shortcuts that act application-wide from whichever window
// shows, and the enabling event run before a menu opens and before a
// shortcut is matched.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/ApplicationBase.h"
#include "platform/MenuBarView.h"
#include "platform/MenuItem.h"
#include "platform/Window.h"

namespace platform {
namespace {

using testing::spin;

// Counts each enabling run and each close. When rule is set, it runs inside the enabling, so a
// test decides what is enabled at that moment.
class RecordingApplication : public ApplicationBase {
 public:
  void Event_EnableMenuItems() override {
    ++enablingRuns;
    if (rule) rule();
  }
  void Event_Close() override { ++closes; }
  int enablingRuns = 0;
  int closes = 0;
  std::function<void()> rule;
};

// Fills in an item's name, caption and shortcut text and turns on auto-enable, returning the same
// pointer so calls can nest.
std::shared_ptr<MenuItem> Item(std::shared_ptr<MenuItem> item, const std::string& name,
                               const std::string& text, const std::string& shortcut) {
  item->SetName(name);
  item->SetText(text);
  item->SetKeyboardShortcut(shortcut);
  item->SetAutoEnable(true);
  return item;
}

// File holds a Quit item of its own class, a caption containing "&", a "-" separator and a
// two-modifier shortcut; Program holds one arrow-key shortcut.
std::shared_ptr<MenuItem> TestBar() {
  auto bar = std::make_shared<MenuItem>();
  auto file = Item(std::make_shared<MenuItem>(), "File", "&File", "");
  file->Append(Item(std::make_shared<QuitMenuItem>(), "FileQuit", "Quit", "Cmd+Q"));
  file->Append(Item(std::make_shared<MenuItem>(), "FileSave", "Save & Go", "Cmd+S"));
  file->Append(Item(std::make_shared<MenuItem>(), "Separator", "-", ""));
  file->Append(Item(std::make_shared<MenuItem>(), "Panic", "Panic", "Cmd+Option+."));
  auto program = Item(std::make_shared<MenuItem>(), "Program", "Program", "");
  program->Append(Item(std::make_shared<MenuItem>(), "Up", "Program Up", "Cmd+Up"));
  bar->Append(file);
  bar->Append(program);
  return bar;
}

// showsBar_ is read by the window test the fixture installs, so only windows built with true get a
// bar.
class BarWindow : public Window {
 public:
  explicit BarWindow(bool showsBar) : showsBar_(showsBar) { Construct(); }
  bool showsBar_;

 protected:
  // A fixed content size of 300 by 200, checked later to stay that way under the bar.
  void Layout() override {
    SetWidth(300);
    SetHeight(200);
  }
};

// Each test gets the test bar on the application, plus handlers for three commands that record the
// chosen name and answer true, and its own collection of Qt messages.
class MenuBarViewTest : public ::testing::Test {
 protected:
  MenuBarViewTest() {
    app_.SetMenuBar(bar_);
    app_.SetMenuBarWindowTest([](const Window& w) {
      const auto* barred = dynamic_cast<const BarWindow*>(&w);
      return barred != nullptr && barred->showsBar_;
    });
    for (const char* name : {"FileSave", "Panic", "Up"}) {
      const std::string n = name;
      app_.AddMenuHandler(n, [this, n] {
        chosen_.push_back(n);
        return true;
      });
    }
    // The old handler is put back in the destructor, so messages from other tests are not
    // collected here.
    previousHandler_ = qInstallMessageHandler(&MenuBarViewTest::CollectWarning);
    warnings().clear();
  }
  ~MenuBarViewTest() override { qInstallMessageHandler(previousHandler_); }

  // A function-local static, because a Qt message handler is a plain function pointer and cannot
  // reach the fixture.
  static std::vector<std::string>& warnings() {
    static std::vector<std::string> collected;
    return collected;
  }
  static void CollectWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
    warnings().push_back(text.toStdString());
  }

  // The front window as a user has it: shown and active.
  static void Front(Window& w) {
    w.Show();
    // Making the frame active lets Qt match key presses against that window's bar; spinning lets
    // the show and activation events run.
    QApplication::setActiveWindow(&w.Frame());
    spin(10);
  }
  static void Press(Window& w, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&w.Frame(), key, modifiers);
    spin(5);
  }

  RecordingApplication app_;
  std::shared_ptr<MenuItem> bar_ = TestBar();
  std::vector<std::string> chosen_;
  QtMessageHandler previousHandler_ = nullptr;
};

// "Cmd" maps to Ctrl and "Option" to Alt; "Cmd++" means the plus key, and empty text gives an
// empty sequence.
TEST(MenuShortcutKeys, CommandIsCtrlAndOptionIsAlt) {
  const std::vector<std::pair<std::string, QKeySequence>> cases = {
      {"Cmd+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"Cmd+Option+O", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O)},
      {"Cmd+Up", QKeySequence(Qt::CTRL | Qt::Key_Up)},
      {"Cmd+Down", QKeySequence(Qt::CTRL | Qt::Key_Down)},
      {"Cmd+Option+.", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Period)},
      {"Cmd++", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {"", QKeySequence()},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(MenuShortcutKeys(text), expected) << text;
  }
}

TEST_F(MenuBarViewTest, EveryBarredWindowSharesTheSameActions) {
  BarWindow a(true), b(true), plain(false);
  ASSERT_NE(a.MenuBar(), nullptr);
  ASSERT_NE(b.MenuBar(), nullptr);
  // A window whose test answers false gets no bar at all.
  EXPECT_EQ(plain.MenuBar(), nullptr);
  EXPECT_EQ(a.MenuBar()->sizeHint().height(), b.MenuBar()->sizeHint().height());

  const QList<QAction*> menusA = a.MenuBar()->actions();
  ASSERT_EQ(menusA.size(), 2);
  // Menu titles keep "&" as the mnemonic; item captions show it.
  EXPECT_EQ(menusA[0]->text(), "&File");
  const QList<QAction*> fileA = menusA[0]->menu()->actions();
  const QList<QAction*> fileB = b.MenuBar()->actions()[0]->menu()->actions();
  ASSERT_EQ(fileA.size(), 4);
  ASSERT_EQ(fileB.size(), 4);
  // Each bar draws its own separator; every command is one shared action.
  for (int i : {0, 1, 3}) EXPECT_EQ(fileA[i], fileB[i]) << i;
  // An "&" in an item caption is doubled so Qt shows it literally instead of taking it as a
  // mnemonic.
  EXPECT_EQ(fileA[1]->text(), "Save && Go");
  EXPECT_TRUE(fileA[2]->isSeparator());
  // The action in the bar is the very one the view keeps for that item.
  EXPECT_EQ(fileA[1], app_.MenuView()->ActionOf(*bar_->FindItem("FileSave")));
  EXPECT_EQ(fileA[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  // The content area keeps its size under the bar.
  EXPECT_EQ(a.Height(), 200);
}

// Each press must run its handler once, whether one window is shown or two.
TEST_F(MenuBarViewTest, AShortcutActsOnceFromWhicheverWindowShows) {
  BarWindow a(true), b(true);
  Front(a);
  Press(a, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(chosen_, std::vector<std::string>{"FileSave"});

  a.Hide();
  Front(b);
  Press(b, Qt::Key_Period, Qt::ControlModifier | Qt::AltModifier);
  Press(b, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(chosen_, (std::vector<std::string>{"FileSave", "Panic", "Up"}));

  // Both shown: still one command per press, and Qt found nothing ambiguous.
  Front(a);
  Press(a, Qt::Key_S, Qt::ControlModifier);
  // The three commands from before plus this one.
  EXPECT_EQ(chosen_.size(), 4u);
  // Qt warns with "Ambiguous" when several active actions share a key; no such warning may appear.
  for (const auto& w : warnings()) EXPECT_EQ(w.find("Ambiguous"), std::string::npos) << w;
}

TEST_F(MenuBarViewTest, TheEnablingRunsBeforeAShortcutIsMatched) {
  BarWindow a(true);
  bool saveAllowed = false;
  app_.rule = [&] { bar_->FindItem("FileSave")->SetEnabled(saveAllowed); };
  // A first run with saveAllowed false leaves Save disabled before the window shows.
  app_.EnableMenuItems();
  QAction* save = app_.MenuView()->ActionOf(*bar_->FindItem("FileSave"));
  ASSERT_FALSE(save->isEnabled());
  Front(a);

  // The state changed since the last run: the press itself brings it up to
  // date before Qt looks at the action.
  saveAllowed = true;
  const int runsBefore = app_.enablingRuns;
  Press(a, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(chosen_, std::vector<std::string>{"FileSave"});
  // The press itself caused at least one more run.
  EXPECT_GT(app_.enablingRuns, runsBefore);

  saveAllowed = false;
  // With the rule disabling Save again, the press runs no handler and leaves the action disabled.
  Press(a, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(chosen_.size(), 1u);
  EXPECT_FALSE(save->isEnabled());

  // A key that is no shortcut of the bar runs nothing.
  const int runsNow = app_.enablingRuns;
  // Ctrl+X is no shortcut of the bar, so it causes no run.
  Press(a, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(app_.enablingRuns, runsNow);
}

TEST_F(MenuBarViewTest, OpeningAMenuRunsTheEnablingFirst) {
  BarWindow a(true);
  app_.rule = [&] { bar_->FindItem("Up")->SetEnabled(false); };
  QMenu* program = a.MenuBar()->actions()[1]->menu();
  // Emitting the signal by hand acts as the menu being about to open, without showing it.
  emit program->aboutToShow();
  EXPECT_EQ(app_.enablingRuns, 1);
  EXPECT_FALSE(program->actions()[0]->isEnabled());
}

TEST_F(MenuBarViewTest, TheQuitItemQuitsAndANameWithoutHandlerDoesNothing) {
  // "Separator" has no handler, so it is not handled and does not quit.
  EXPECT_FALSE(app_.HandleMenuCommand("Separator"));
  EXPECT_FALSE(app_.QuitRequested());
  EXPECT_TRUE(app_.HandleMenuCommand("FileSave"));
  // The quit item needs no handler: it sets QuitRequested and calls Event_Close exactly once.
  EXPECT_TRUE(app_.HandleMenuCommand("FileQuit"));
  EXPECT_TRUE(app_.QuitRequested());
  EXPECT_EQ(app_.closes, 1);
}

TEST_F(MenuBarViewTest, AFailingHandlerChosenFromTheBarIsReportedNotThrown) {
  testing::SinkCapture sink;
  // The handler throws instead of answering; pressing its shortcut must bring the exception's text
  // to the sink and not let it leave the event loop.
  app_.AddMenuHandler("Up", []() -> bool { throw RuntimeException("broken"); });
  BarWindow a(true);
  Front(a);
  Press(a, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(sink.messages, std::vector<std::string>{"broken"});
}

}  // namespace
}  // namespace platform
