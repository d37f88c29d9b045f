// The program-name window on its own: its frame and controls, what its two
// buttons hand over, the name limit, and the one instance its accessor keeps.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPixmap>
#include <filesystem>

#include "MainWindowTestSupport.h"
#include "main_window/ProgramNameWindow.h"
#include "platform/PushButton.h"
#include "platform/StaticText.h"
#include "platform/TextField.h"

namespace {

using ProgramNameWindowTest = MainWindowTest;

// The window comes fresh from the accessor, so these values are its defaults before any store sets
// a title or name. The title's "000" is the default that the accessor test below expects again
// after a close.
TEST_F(ProgramNameWindowTest, IsASmallHiddenFloatingWindowWithFourControls) {
  const std::shared_ptr<ProgramNameWindow> w = programNameWindow();
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(w->Kind(), platform::WindowKind::Floating);
  EXPECT_EQ(w->Title(), "Store current patch as Program 000");
  EXPECT_EQ(w->Width(), 330);
  EXPECT_EQ(w->Height(), 95);
  EXPECT_FALSE(w->Resizable());
  EXPECT_TRUE(w->CloseBox());
  EXPECT_TRUE(w->MinimizeBox());
  EXPECT_FALSE(w->MaximizeBox());

  // The control order is pinned by index: field, Cancel, OK, label. Inserting or reordering
  // controls in the window breaks these identity checks.
  ASSERT_EQ(w->ControlCount(), 4);
  EXPECT_EQ(&w->ControlAt(0), &w->ProgName());
  EXPECT_EQ(&w->ControlAt(1), &w->Canc_Button());
  EXPECT_EQ(&w->ControlAt(2), &w->OK_Button());
  EXPECT_EQ(&w->ControlAt(3), &w->InfoLabel());

  const platform::TextField& name = w->ProgName();
  EXPECT_EQ(name.Left(), 10);
  EXPECT_EQ(name.Top(), 27);
  EXPECT_EQ(name.Width(), 310);
  EXPECT_EQ(name.Height(), 22);
  EXPECT_EQ(name.Text(), "");
  // The limit of 20 matches the "20 char. max." wording checked on the label below, so the two
  // change together.
  EXPECT_EQ(name.LimitText(), 20);
  EXPECT_TRUE(name.Bold());
  EXPECT_TRUE(name.Border());
  EXPECT_FALSE(name.ReadOnly());

  EXPECT_EQ(w->Canc_Button().Caption(), "Cancel");
  EXPECT_TRUE(w->Canc_Button().Cancel());
  EXPECT_EQ(w->Canc_Button().Left(), 71);
  EXPECT_EQ(w->OK_Button().Caption(), "OK");
  EXPECT_TRUE(w->OK_Button().Default());
  EXPECT_EQ(w->OK_Button().Left(), 179);
  EXPECT_EQ(w->OK_Button().Top(), 61);
  EXPECT_EQ(w->InfoLabel().Text(), "Enter Program Name (20 char. max.):");
  EXPECT_TRUE(w->InfoLabel().Italic());
  EXPECT_EQ(w->InfoLabel().Width(), 330);
}

// UserOK starts true and the name starts as "before", so Cancel's effect can be seen. Cancel must
// turn UserOK false and leave the name untouched.
TEST_F(ProgramNameWindowTest, OkHandsTheNameOverAsTypedAndCancelOnlySaysNo) {
  app_->UserProgramName = "before";
  app_->UserOK = true;
  std::shared_ptr<ProgramNameWindow> w = programNameWindow();
  w->ProgName().SetText("  Padded  ");
  w->Canc_Button().Push();
  EXPECT_FALSE(app_->UserOK);
  EXPECT_EQ(app_->UserProgramName, "before");
  // Each button closes its window. The accessor then makes a new one, which is why w is fetched
  // again before each push.
  EXPECT_TRUE(w->IsClosed());

  w = programNameWindow();
  w->ProgName().SetText("  Padded  ");
  w->OK_Button().Push();
  EXPECT_TRUE(app_->UserOK);
  // OK hands the text over as typed, with no trimming of the padding.
  EXPECT_EQ(app_->UserProgramName, "  Padded  ");

  w = programNameWindow();
  w->ProgName().SetText("");
  w->OK_Button().Push();
  EXPECT_TRUE(app_->UserOK);
  // An empty field is still accepted, with UserOK true and an empty name.
  EXPECT_EQ(app_->UserProgramName, "");
}

// Twenty characters go in, the twenty-first is refused by the field.
TEST_F(ProgramNameWindowTest, TheFieldTakesTwentyCharacters) {
  const std::shared_ptr<ProgramNameWindow> w = programNameWindow();
  auto* edit = dynamic_cast<QLineEdit*>(&w->ProgName().Widget());
  ASSERT_NE(edit, nullptr);
  // Typing through the QLineEdit, rather than SetText, goes through the widget's own length limit.
  // Of 21 characters only 20 stay, and OK then passes exactly those 20.
  edit->insert(QString(21, QChar('x')));
  EXPECT_EQ(w->ProgName().Text(), std::string(20, 'x'));
  w->OK_Button().Push();
  EXPECT_EQ(app_->UserProgramName, std::string(20, 'x'));
}

// One window while it lasts; a closed one is replaced by a new one with
// nothing of the old.
TEST_F(ProgramNameWindowTest, TheAccessorKeepsOneWindowUntilItCloses) {
  const std::shared_ptr<ProgramNameWindow> first = programNameWindow();
  EXPECT_EQ(programNameWindow(), first);
  // The title and text are changed before the close to prove that the replacement window inherits
  // neither.
  first->SetTitle("Store current patch as Program 042");
  first->ProgName().SetText("old");
  first->Close();
  const std::shared_ptr<ProgramNameWindow> second = programNameWindow();
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Title(), "Store current patch as Program 000");
  EXPECT_EQ(second->ProgName().Text(), "");
  EXPECT_FALSE(second->Visible());
}

}  // namespace

namespace {

// The window is grabbed after Show with a sample title and name. Its content must measure 330 by
// 95, and the image is saved to an artifacts folder under the test binary directory; a failed save
// fails the test.
TEST_F(ProgramNameWindowTest, Screenshot) {
  const std::shared_ptr<ProgramNameWindow> w = programNameWindow();
  w->SetTitle("Store current patch as Program 003");
  w->ProgName().SetText("Warm Pad");
  w->Show();
  const QPixmap shot = w->Content().grab();
  EXPECT_EQ(shot.width(), 330);
  EXPECT_EQ(shot.height(), 95);
  const std::filesystem::path folder = std::filesystem::path(HALVO_TEST_BINARY_DIR) / "artifacts";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(shot.save(QString::fromStdString((folder / "program_name_window.png").string())));
  w->Hide();
}

}  // namespace
