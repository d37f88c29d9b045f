/*
 * Tests a PopupMenu added to a Window, through its row and index methods and through the QComboBox
 * it wraps. The fixture appends ListIndex to changes_ each time Change fires, so each test can
 * compare the exact run of Change calls a step caused. Selections made from code raise Change only
 * when the index really moves, and a handler's exception reaches the caller. Each user pick
 * (activated) raises Change, even a repeated one, and the handler's exception goes to the sink.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/PopupMenu.h"
#include "platform/Window.h"

namespace platform {
namespace {

class PopupMenuTest : public ::testing::Test {
 protected:
  // popup_ is built from window_, so window_ must stay declared above popup_, because members are
  // initialised in declaration order.
  PopupMenuTest() : popup_(window_.AddControl<PopupMenu>("Spopup")) {
    // ListIndex is read inside the handler, so changes_ records the index as it stands while
    // Change runs, not after the call returns.
    popup_.Change = [this] { changes_.push_back(popup_.ListIndex()); };
  }
  // Gives the wrapped QComboBox, so tests can compare its currentIndex with ListIndex and emit its
  // activated signal as a user would.
  QComboBox& Combo() { return static_cast<QComboBox&>(popup_.Widget()); }

  Window window_;
  PopupMenu& popup_;
  std::vector<int> changes_;  // ListIndex as each Change handler saw it
};

TEST_F(PopupMenuTest, ListIndexRulesFromCode) {
  EXPECT_EQ(popup_.ListIndex(), 0);  // even with no rows
  EXPECT_EQ(popup_.Text(), "");
  struct Step {
    const char* what;
    std::function<void(PopupMenu&)> act;
    int listIndex;
    std::vector<int> changes;
  };
  // Each row carries the expected ListIndex after the act and the Change calls it raised. For
  // example, with row 1 selected, RemoveRow(0) moves the selection to 0 and raises Change once.
  const std::vector<Step> steps = {
      {"add to an empty menu", [](PopupMenu& p) { p.AddRow("IAC Bus 1"); }, 0, {}},
      {"add more", [](PopupMenu& p) { p.AddRow("ALL SOURCES"); }, 0, {}},
      {"set the current value", [](PopupMenu& p) { p.SetListIndex(0); }, 0, {}},
      {"set a new value", [](PopupMenu& p) { p.SetListIndex(1); }, 1, {1}},
      {"delete all", [](PopupMenu& p) { p.DeleteAllRows(); }, -1, {-1}},
      {"delete all again", [](PopupMenu& p) { p.DeleteAllRows(); }, -1, {}},
      {"add after delete", [](PopupMenu& p) { p.AddRow("A"); }, -1, {}},
      {"add another", [](PopupMenu& p) { p.AddRow("B"); }, -1, {}},
      {"select", [](PopupMenu& p) { p.SetListIndex(1); }, 1, {1}},
      {"remove a row above", [](PopupMenu& p) { p.RemoveRow(0); }, 0, {0}},
      {"remove the selected row", [](PopupMenu& p) { p.RemoveRow(0); }, -1, {-1}},
  };
  // changes_ is cleared first so that only this step's Change calls are compared.
  for (const Step& step : steps) {
    changes_.clear();
    step.act(popup_);
    EXPECT_EQ(popup_.ListIndex(), step.listIndex) << step.what;
    EXPECT_EQ(changes_, step.changes) << step.what;
    // The widget shows the same selection (none for -1).
    EXPECT_EQ(Combo().currentIndex(), popup_.ListIndex()) << step.what;
  }
}

TEST_F(PopupMenuTest, TextListAndBounds) {
  popup_.AddRow("Port A");
  popup_.AddRow("ALL SOURCES");
  popup_.SetListIndex(1);
  EXPECT_EQ(popup_.Text(), "ALL SOURCES");
  EXPECT_EQ(popup_.List(0), "Port A");
  EXPECT_EQ(popup_.ListCount(), 2);
  // With two rows, 2 is past the end, and -2 is below the -1 that means no selection.
  EXPECT_THROW(popup_.List(2), OutOfBoundsException);
  EXPECT_THROW(popup_.SetListIndex(2), OutOfBoundsException);
  EXPECT_THROW(popup_.SetListIndex(-2), OutOfBoundsException);
  EXPECT_THROW(popup_.RemoveRow(5), OutOfBoundsException);
  // The refused calls leave the earlier selection in place.
  EXPECT_EQ(popup_.ListIndex(), 1);
}

TEST_F(PopupMenuTest, EveryUserPickRaisesChangeAlsoTheSelectedRow) {
  popup_.AddRow("A");
  popup_.AddRow("B");
  changes_.clear();
  // QComboBox reports the user's choice through activated.
  emit Combo().activated(1);
  // This repeats the row that is already selected, yet still raises Change, unlike SetListIndex(0)
  // in the first test.
  emit Combo().activated(1);
  emit Combo().activated(0);
  EXPECT_EQ(changes_, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(popup_.ListIndex(), 0);
}

TEST_F(PopupMenuTest, AThrowingHandlerOfAUserPickReachesTheSink) {
  testing::SinkCapture sink;
  popup_.AddRow("A");
  popup_.Change = [] { throw NilObjectException("no port"); };
  emit Combo().activated(0);
  // The exception from a user pick is caught and its message recorded, so it does not escape the
  // signal.
  EXPECT_EQ(sink.messages, std::vector<std::string>{"no port"});
  // From code it reaches the caller.
  EXPECT_THROW(popup_.DeleteAllRows(), NilObjectException);
}

}  // namespace
}  // namespace platform
