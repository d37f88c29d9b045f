// Cursors: the standard arrow, the hand cursor from the resources, and the
// application-wide cursor.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>

#include "platform/MouseCursor.h"
#include "platform/Resources.h"

namespace {

using platform::MouseCursor;

TEST(Cursor, StandardPointerIsOneSharedArrow) {
  // StandardPointer returns the same shared pointer on each call, so comparing pointers is enough.
  EXPECT_EQ(MouseCursor::StandardPointer(), MouseCursor::StandardPointer());
  EXPECT_EQ(MouseCursor::StandardPointer()->Cursor().shape(), Qt::ArrowCursor);
}

TEST(Cursor, HandComesFromTheResourcesWithAStandInWhileMissing) {
  // Naming the folder after the process id keeps separate test processes from sharing resource
  // files.
  const auto folder =
      std::filesystem::temp_directory_path() / ("halvo-cursor-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Resource lookups now go to the empty folder, so the cursor file is absent at first.
  platform::Resources::SetFolderForTesting(folder);

  // With no Cursor_168.png, FromResource yields nullptr and Hand falls back to Qt's pointing-hand
  // shape.
  EXPECT_EQ(MouseCursor::FromResource(168), nullptr);
  const auto standIn = MouseCursor::Hand();
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->Cursor().shape(), Qt::PointingHandCursor);
  // While the file is still missing, Hand returns that same object again.
  EXPECT_EQ(MouseCursor::Hand(), standIn);

  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  image.setPixel(6, 1, qRgba(0, 0, 0, 255));
  // The hot spot travels as PNG text keys HotSpotX and HotSpotY and is read back as QPoint(6, 1).
  image.setText("HotSpotX", "6");
  image.setText("HotSpotY", "1");
  const auto file = folder / MouseCursor::ResourceFileName(168);
  EXPECT_EQ(file.filename(), "Cursor_168.png");
  ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));

  // Once the file exists, Hand loads it as a bitmap cursor, so the fallback from the earlier call
  // is not kept.
  const auto hand = MouseCursor::Hand();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->Cursor().shape(), Qt::BitmapCursor);
  EXPECT_EQ(hand->Cursor().hotSpot(), QPoint(6, 1));

  // The resource folder is reset before it is deleted, so later tests use the normal location.
  platform::Resources::SetFolderForTesting(std::nullopt);
  std::filesystem::remove_all(folder);
}

TEST(Cursor, ApplicationCursorIsOneOverride) {
  platform::SetApplicationCursor(nullptr);
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  const auto hand = std::make_shared<const MouseCursor>(QCursor(Qt::PointingHandCursor));
  platform::SetApplicationCursor(hand);
  // Setting the same cursor twice must still leave only one override on Qt's stack, as the single
  // clear below shows.
  platform::SetApplicationCursor(hand);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

  // Setting another cursor replaces the override rather than stacking a second one.
  platform::SetApplicationCursor(MouseCursor::StandardPointer());
  EXPECT_EQ(platform::ApplicationCursor(), MouseCursor::StandardPointer());
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);

  // Only one override is ever stacked: clearing it once leaves none.
  platform::SetApplicationCursor(nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(platform::ApplicationCursor(), nullptr);
}

}  // namespace
