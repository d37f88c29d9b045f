// Test entry shared by every test program: one QApplication for the whole
// run (Qt allows only one), created before any test, on the offscreen
// platform that CTest sets. Listing the tests (CTest's discovery at build
// time) needs no application and no platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> qtApp;
  if (!::testing::GTEST_FLAG(list_tests)) {
    qtApp = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  return RUN_ALL_TESTS();
}
