// The application object's wave memory: the sample block, the split text and
// the names after loading, and the waveform selector with its source values.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/App.h"
#include "platform/Exceptions.h"
#include "platform/MemoryBlock.h"
#include "voice/WaveMemoryTables.h"
#include "voice/WaveMemoryText.h"

namespace {

// Google Test builds a new fixture for each test, so every test starts from its own freshly
// constructed App.
class WaveMemoryApp : public ::testing::Test {
 protected:
  std::unique_ptr<App> app_ = std::make_unique<App>();
};

TEST_F(WaveMemoryApp, LoadingFillsTheBlockTheSplitTextAndTheNames) {
  app_->LoadWaveformFile();

  ASSERT_NE(app_->mWaveMemory, nullptr);
  // 90 cycles × 512 floats × 4 bytes = 184320, and the bytes must equal DecodeWaveMemory of the
  // built-in text.
  ASSERT_EQ(app_->mWaveMemory->Size(), 184320u);
  const std::vector<float> expected = DecodeWaveMemory(BuiltInWaveText());
  EXPECT_EQ(std::memcmp(app_->mWaveMemory->Data(), expected.data(), 184320), 0);
  // Negative and positive text values use different divisors: "-103" becomes -103/32768 =
  // -0.003143310546875, while "32660" becomes 32660/32767.
  EXPECT_EQ(app_->mWaveMemory->Single(0), -0.003143310546875f);
  EXPECT_EQ(app_->mWaveMemory->Single(4 * 128), 32660.0f / 32767.0f);
  // Cycle 88 starts at float 88×512 = 45056, and the 1024 floats run to 46079, the last entry of
  // the split text.
  for (int j = 0; j < 2 * 512; ++j) {  // stored cycles 88 and 89
    ASSERT_EQ(app_->mWaveMemory->Single(4 * (88 * 512 + j)), 0.0f) << j;
  }

  EXPECT_EQ(app_->WaveMemoryString[0], "-103");
  EXPECT_EQ(app_->WaveMemoryString[128], "32660");
  EXPECT_EQ(app_->WaveMemoryString[46079], "0");

  EXPECT_EQ(app_->WaveformName[0], "SINE");
  EXPECT_EQ(app_->WaveformName[87], "WHITE NOISE");
  EXPECT_EQ(app_->WaveformName[89], "MORPH_2");
}

// Each non-negative index is a multiple of 512 (25600 = 50×512), the first float of a stored
// cycle. Selectors 0, 1, 2 and 87 map to negative codes, and the voice tests use -3 for the square
// table.
TEST_F(WaveMemoryApp, WaveIndexFollowsTheSelector) {
  app_->InitWaveArray();
  const struct {
    int32_t number;
    int32_t index;
  } cases[] = {
      {0, -1},     {1, -2},   {2, -3},     {3, 25600},  {12, 30208}, {13, 22016},
      {18, 24576}, {19, 512}, {60, 21504}, {61, 30720}, {86, 43520}, {87, -4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app_->GetWaveIndex(c.number), c.index) << c.number;
  }
  for (int32_t n = 88; n <= 99; ++n) {
    EXPECT_EQ(app_->GetWaveIndex(n), 0) << n;
  }
}

TEST_F(WaveMemoryApp, WaveIndexOutsideTheSelectorThrowsAndChangesNothing) {
  app_->InitWaveArray();
  // This snapshot shows that a throwing lookup leaves the selector table unchanged.
  const auto before = app_->WaveArray;
  for (int32_t n : {-1, 100, INT32_MIN, INT32_MAX}) {
    EXPECT_THROW(app_->GetWaveIndex(n), platform::OutOfBoundsException) << n;
  }
  EXPECT_EQ(app_->WaveArray, before);
}

}  // namespace
