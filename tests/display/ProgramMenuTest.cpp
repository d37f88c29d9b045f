// The program menu that the main window's display carries: its entries, the
// click region of the program row, and how a choice becomes a program step.
#include <gtest/gtest.h>

#include <QPoint>
#include <memory>
#include <vector>

#include "DisplayTestSupport.h"
#include "display/HalvoDisplay.h"
#include "display/ProgramMenu.h"
#include "platform/MenuItem.h"
#include "platform/Window.h"

namespace {

using namespace display_test;
using platform::MenuItem;

// Builds one name per program as the prefix followed by the index, so names("Bank ")[64] is "Bank
// 64". The tests overwrite single entries afterwards.
std::array<std::string, kProgramCount> names(const std::string& prefix) {
  std::array<std::string, kProgramCount> n;
  for (int i = 0; i < kProgramCount; ++i) n[i] = prefix + std::to_string(i);
  return n;
}

class ProgramMenu : public ::testing::Test {
 protected:
  ProgramMenu() : display_(window_.AddControl<HalvoDisplay>("Display")) {
    // The window's left and top (100, 120) are the origin of the pop-up point checked in the
    // choice test, which is this origin plus 241 and 14.
    window_.SetBounds(100, 120, 851, 590);
    configureMainDisplay(display_);
    display_.Event_Open();
    // Every step the display hands out is recorded in order. If nothing is chosen, steps_ stays
    // empty.
    display_.UpdateCurrentProgram = [this](int32_t step) { steps_.push_back(step); };
  }
  // The pop-up hook captures this fixture, so it is cleared here so that no later pop-up calls
  // into a destroyed test.
  ~ProgramMenu() override { MenuItem::SetPopUpHook(nullptr); }

  // Answers the next pop-up with the child of that index (-1: dismissed).
  void answerWith(int index) {
    // Stands in for the real pop-up. It records where the menu was shown and which entries were
    // checked, then returns the answer as if the user had picked it.
    MenuItem::SetPopUpHook([this, index](const MenuItem& menu, QPoint at) {
      shownAt_ = at;
      // Cleared on every pop-up, so ticked_ shows only the last menu shown. With no entry checked
      // it ends up empty.
      ticked_.clear();
      for (int i = 0; i < menu.Count(); ++i) {
        if (menu.Child(i)->Checked()) ticked_.push_back(i);
      }
      // A negative index means the menu was dismissed, which is reported as no chosen child.
      return index < 0 ? nullptr : menu.Child(index);
    });
  }

  platform::Window window_;
  HalvoDisplay& display_;
  std::vector<int32_t> steps_;
  QPoint shownAt_;
  std::vector<int> ticked_;
};

// A default-constructed display has no menu and selection 0. The fixture's display_ has not been
// given a menu yet, so showing it fails.
TEST_F(ProgramMenu, ANewDisplayHasNoMenuAndSelectsProgramZero) {
  HalvoDisplay fresh;
  EXPECT_EQ(fresh.Menu, nullptr);
  EXPECT_EQ(fresh.MenuSelection, 0);
  // Without a menu a click shows nothing and changes nothing.
  EXPECT_FALSE(ShowProgramMenu(display_, [] { return 0; }));
  EXPECT_TRUE(steps_.empty());
}

// Each entry's text is "Program NNN: name", with the number zero-padded to three digits. Its tag
// is the same padded number, and a name with non-ASCII bytes is kept unchanged.
TEST_F(ProgramMenu, EntriesHoldNumberAndNameWithTheNumberAsTag) {
  auto n = names("Patch ");
  n[7] = "Brass";
  n[100] = "\xC3\x89tude";
  BuildProgramMenu(display_, n, 5);
  ASSERT_NE(display_.Menu, nullptr);
  ASSERT_EQ(display_.Menu->Count(), 128);
  // The selection comes from the third argument to BuildProgramMenu.
  EXPECT_EQ(display_.MenuSelection, 5);
  EXPECT_EQ(display_.Menu->Child(0)->Text(), "Program 000: Patch 0");
  EXPECT_EQ(display_.Menu->Child(7)->Text(), "Program 007: Brass");
  EXPECT_EQ(display_.Menu->Child(7)->Tag(), "007");
  EXPECT_EQ(display_.Menu->Child(100)->Text(), "Program 100: \xC3\x89tude");
  EXPECT_EQ(display_.Menu->Child(127)->Text(), "Program 127: Patch 127");
  EXPECT_EQ(display_.Menu->Child(127)->Tag(), "127");
  // Every entry is a plain leaf: it has no submenu and no icon.
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(display_.Menu->Child(i)->Count(), 0);
    EXPECT_EQ(display_.Menu->Child(i)->Icon(), nullptr);
  }
}

// Retexting rewrites texts in place. The root and the child objects stay the same pointers, and
// the tags keep their numbers.
TEST_F(ProgramMenu, RetextingChangesTextsOnly) {
  BuildProgramMenu(display_, names("Old "), 0);
  const auto root = display_.Menu;
  const auto child9 = display_.Menu->Child(9);
  RetextProgramMenuEntry(display_, 9, "New name");
  EXPECT_EQ(child9->Text(), "Program 009: New name");
  EXPECT_EQ(child9->Tag(), "009");
  // Indices outside the menu, here 128 and -1, change nothing.
  RetextProgramMenuEntry(display_, 128, "nowhere");  // no such entry: ignored
  RetextProgramMenuEntry(display_, -1, "nowhere");

  RetextProgramMenu(display_, names("Bank "));
  EXPECT_EQ(display_.Menu, root);
  EXPECT_EQ(display_.Menu->Child(9), child9);
  EXPECT_EQ(child9->Text(), "Program 009: Bank 9");
  EXPECT_EQ(display_.Menu->Child(64)->Text(), "Program 064: Bank 64");
  EXPECT_EQ(display_.Menu->Child(64)->Tag(), "064");
}

// The click region is inclusive at both ends. It spans x from 0 to the width 367 and y from 0 to
// 18, so x 368, y 19 and negative coordinates do not open the menu.
TEST_F(ProgramMenu, OnlyTheProgramRowOpensTheMenu) {
  ASSERT_EQ(display_.Width(), 367);
  struct Click {
    int x, y;
    bool opens;
  };
  const Click clicks[] = {{0, 0, true},    {367, 18, true}, {200, 18, true}, {200, 19, false},
                          {368, 5, false}, {-1, 5, false},  {5, -1, false},  {5, 82, false}};
  for (const Click& c : clicks) {
    EXPECT_EQ(IsProgramMenuClick(display_, c.x, c.y), c.opens) << c.x << "," << c.y;
  }
}

// The pre-show selection is what gets ticked. The step is the chosen program minus the current
// one, here 42 - 5 = 37, and the chosen index becomes the new selection.
TEST_F(ProgramMenu, AChoiceTicksTheSelectionOpensAtTheDisplayAndStepsToTheChosenProgram) {
  BuildProgramMenu(display_, names("P"), 5);
  answerWith(42);
  EXPECT_TRUE(ShowProgramMenu(display_, [] { return 5; }));
  EXPECT_EQ(ticked_, std::vector<int>{5});
  EXPECT_EQ(shownAt_, QPoint(100 + 241, 120 + 14));
  EXPECT_EQ(display_.MenuSelection, 42);
  EXPECT_EQ(steps_, std::vector<int32_t>{37});

  // From 127 to 0 the step is plain arithmetic, no wrap-around.
  display_.MenuSelection = 127;
  answerWith(0);
  EXPECT_TRUE(ShowProgramMenu(display_, [] { return 127; }));
  EXPECT_EQ(ticked_, std::vector<int>{127});
  EXPECT_EQ(steps_.back(), -127);
  EXPECT_EQ(display_.MenuSelection, 0);

  // The current program again: a step of 0 (the caller reloads it).
  answerWith(0);
  EXPECT_TRUE(ShowProgramMenu(display_, [] { return 0; }));
  EXPECT_EQ(steps_.back(), 0);
}

// A program change may arrive while the menu is open: the step is taken from
// the program current when the menu returns, so the choice still lands on
// the chosen program.
TEST_F(ProgramMenu, TheStepCountsFromTheProgramCurrentWhenTheMenuCloses) {
  // The hook moves the current program from 5 to 9 while the menu is open. The expected step is
  // therefore 42 - 9 = 33 rather than 37.
  BuildProgramMenu(display_, names("P"), 5);
  int32_t current = 5;
  MenuItem::SetPopUpHook([&current](const MenuItem& menu, QPoint) {
    current = 9;
    return menu.Child(42);
  });
  EXPECT_TRUE(ShowProgramMenu(display_, [&current] { return current; }));
  EXPECT_EQ(steps_, std::vector<int32_t>{33});
}

TEST_F(ProgramMenu, DismissingChangesNothingAndAnOutOfRangeSelectionTicksNothing) {
  BuildProgramMenu(display_, names("P"), 12);
  answerWith(-1);
  EXPECT_FALSE(ShowProgramMenu(display_, [] { return 12; }));
  EXPECT_EQ(ticked_, std::vector<int>{12});
  EXPECT_EQ(display_.MenuSelection, 12);
  EXPECT_TRUE(steps_.empty());

  // A selection of 300 matches no entry, so nothing is ticked. The hook still dismisses, so the
  // call fails and the selection stays 300.
  display_.MenuSelection = 300;
  EXPECT_FALSE(ShowProgramMenu(display_, [] { return 12; }));
  EXPECT_TRUE(ticked_.empty());
  EXPECT_EQ(display_.MenuSelection, 300);
}

// A plain DotMatrixDisplay with the same configuration and the same row text must show exactly the
// same dots.
TEST_F(ProgramMenu, TheDisplayDrawsExactlyAsItsBase) {
  DotMatrixDisplay plain;
  configureMainDisplay(plain);
  plain.Event_Open();
  writeRow(plain, 0, "Prog 005: P5");
  writeRow(display_, 0, "Prog 005: P5");
  EXPECT_EQ(shown(display_), shown(plain));
}

}  // namespace
