/*
 * Gives each skin picture a getter that loads it through the platform's resource cache, keeping
 * its file name in a function-local static string built on the first call. PEL_LOGO_gold also
 * draws PEL_LOGO_mask into the loaded picture's mask, once for each picture object it returns.
 * FingerPointer keeps the hand cursor loaded from its resource in a shared static.
 * ReleaseFingerPointer drops that cursor, and FingerPointerLoaded reports whether it is held.
 */
#include "skin/SkinPictures.h"

#include <string>

#include "platform/Graphics.h"
#include "platform/Resources.h"

namespace {

// The file names live in static strings so that a cached call neither reads
// a file nor allocates.
SkinPicture Load(const std::string& fileName) {
  // Returns whatever the cache gives, a null picture included; only PEL_LOGO_gold here tests the
  // result before using it.
  return platform::Resources::CachedPicture(fileName);
}

}  // namespace

// Every getter below follows the same pattern: a static name built once, then a cache lookup on
// every call. A new picture copies that pattern.
SkinPicture LedOFF() {
  // The name is passed exactly as written, extension included, so it has to match the resource's
  // file name.
  static const std::string kFile = "Led_OFF.pct";
  return Load(kFile);
}

SkinPicture LedON() {
  static const std::string kFile = "Led_ON.pct";
  return Load(kFile);
}

SkinPicture Led_OFF_Green_2() {
  static const std::string kFile = "Led_OFF_Green_2.pct";
  return Load(kFile);
}

SkinPicture Led_ON_Green_2() {
  static const std::string kFile = "Led_ON_Green_2.pct";
  return Load(kFile);
}

SkinPicture Led_OFF_Blue() {
  static const std::string kFile = "Led_OFF_Blue.pct";
  return Load(kFile);
}

SkinPicture Led_ON_Blue() {
  static const std::string kFile = "Led_ON_Blue.pct";
  return Load(kFile);
}

SkinPicture Led_OFF_Purple() {
  static const std::string kFile = "Led_OFF_Purple.pct";
  return Load(kFile);
}

SkinPicture Led_ON_Purple() {
  static const std::string kFile = "Led_ON_Purple.pct";
  return Load(kFile);
}

SkinPicture BUTTON_42_GRAY_OFF() {
  static const std::string kFile = "BUTTON_42_GRAY_OFF.jpg";
  return Load(kFile);
}

SkinPicture BUTTON_42_GRAY_PRESSED() {
  static const std::string kFile = "BUTTON_42_GRAY_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture BUTTON_42_RED_ON() {
  static const std::string kFile = "BUTTON_42_RED_ON.jpg";
  return Load(kFile);
}

SkinPicture BUTTON_70_OFF() {
  static const std::string kFile = "BUTTON_70_OFF.jpg";
  return Load(kFile);
}

SkinPicture BUTTON_70_PRESSED() {
  static const std::string kFile = "BUTTON_70_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture BUTTON_71_OFF() {
  static const std::string kFile = "BUTTON_71_OFF.jpg";
  return Load(kFile);
}

SkinPicture BUTTON_71_PRESSED() {
  static const std::string kFile = "BUTTON_71_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_RIGHT_67() {
  static const std::string kFile = "ARROW_RIGHT_67.jpg";
  return Load(kFile);
}

SkinPicture ARROW_RIGHT_67_PRESSED() {
  static const std::string kFile = "ARROW_RIGHT_67_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_LEFT_67() {
  static const std::string kFile = "ARROW_LEFT_67.jpg";
  return Load(kFile);
}

SkinPicture ARROW_LEFT_67_PRESSED() {
  static const std::string kFile = "ARROW_LEFT_67_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_42_UP_OFF() {
  static const std::string kFile = "ARROW_42_UP_OFF.jpg";
  return Load(kFile);
}

SkinPicture ARROWS_42_UP_PRESSED() {
  static const std::string kFile = "ARROWS_42_UP_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_42_DOWN_OFF() {
  static const std::string kFile = "ARROW_42_DOWN_OFF.jpg";
  return Load(kFile);
}

SkinPicture ARROWS_42_DOWN_PRESSED() {
  static const std::string kFile = "ARROWS_42_DOWN_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_UP_18x20() {
  static const std::string kFile = "ARROW_UP_18x20.jpg";
  return Load(kFile);
}

SkinPicture ARROW_UP_18x20_PRESSED() {
  static const std::string kFile = "ARROW_UP_18x20_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_UP_DISABLED() {
  static const std::string kFile = "ARROW_UP_DISABLED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_DOWN_18x20() {
  static const std::string kFile = "ARROW_DOWN_18x20.jpg";
  return Load(kFile);
}

SkinPicture ARROW_DOWN_18x20_PRESSED() {
  static const std::string kFile = "ARROW_DOWN_18x20_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture ARROW_DOWN_DISABLED() {
  static const std::string kFile = "ARROW_DOWN_DISABLED.jpg";
  return Load(kFile);
}

SkinPicture FOLDER_18x20() {
  static const std::string kFile = "FOLDER_18x20.jpg";
  return Load(kFile);
}

SkinPicture FOLDER_18x20_PRESSED() {
  static const std::string kFile = "FOLDER_18x20_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture FOLDER_DISABLED() {
  static const std::string kFile = "FOLDER_DISABLED.jpg";
  return Load(kFile);
}

SkinPicture DISK_18x20() {
  static const std::string kFile = "DISK_18x20.jpg";
  return Load(kFile);
}

SkinPicture DISK_18x20_PRESSED() {
  static const std::string kFile = "DISK_18x20_PRESSED.jpg";
  return Load(kFile);
}

SkinPicture DISK_DISABLED() {
  static const std::string kFile = "DISK_DISABLED.jpg";
  return Load(kFile);
}

SkinPicture REC_BUTTON_18x18() {
  static const std::string kFile = "REC_BUTTON_18x18.jpg";
  return Load(kFile);
}

SkinPicture REC_BUTTON_18x18_ON() {
  static const std::string kFile = "REC_BUTTON_18x18_ON.jpg";
  return Load(kFile);
}

SkinPicture REC_BUTTON_DISABLED() {
  static const std::string kFile = "REC_BUTTON_DISABLED.jpg";
  return Load(kFile);
}

// The two display backgrounds use the .pict extension, unlike the .pct of the LEDs; the lookup
// does not adjust extensions.
SkinPicture Display_42x22() {
  static const std::string kFile = "Display_42x22.pict";
  return Load(kFile);
}

SkinPicture Display_31x22() {
  static const std::string kFile = "Display_31x22.pict";
  return Load(kFile);
}

SkinPicture Display_31x22_ON() {
  static const std::string kFile = "Display_31x22_ON.jpg";
  return Load(kFile);
}

SkinPicture SineWave_Small() {
  static const std::string kFile = "SineWave_Small.jpg";
  return Load(kFile);
}

SkinPicture TriangleWave_Small() {
  static const std::string kFile = "TriangleWave_Small.jpg";
  return Load(kFile);
}

SkinPicture SquareWave_Small() {
  static const std::string kFile = "SquareWave_Small.jpg";
  return Load(kFile);
}

SkinPicture SawWave1_Small() {
  static const std::string kFile = "SawWave1_Small.jpg";
  return Load(kFile);
}

SkinPicture SawWave2_Small() {
  static const std::string kFile = "SawWave2_Small.jpg";
  return Load(kFile);
}

SkinPicture RandomWave_Small() {
  static const std::string kFile = "RandomWave_Small.jpg";
  return Load(kFile);
}

SkinPicture PEL_LOGO_mask() {
  static const std::string kFile = "PEL_LOGO_mask.jpg";
  return Load(kFile);
}

SkinPicture RivurAvoruMask2() {
  static const std::string kFile = "RivurAvoruMask2.jpg";
  return Load(kFile);
}

SkinPicture REARPanel_851() {
  static const std::string kFile = "REARPanel_851.jpg";
  return Load(kFile);
}

SkinPicture large_editfield_shadow() {
  // The edit-field shadows are the only PNG files in the list.
  static const std::string kFile = "large_editfield_shadow.png";
  return Load(kFile);
}

SkinPicture small_editdield_shadow() {
  static const std::string kFile = "small_editdield_shadow.png";
  return Load(kFile);
}

SkinPicture PEL_LOGO_gold() {
  static const std::string kFile = "PEL_LOGO_gold.jpg";
  // The picture that last got its mask; a new picture object (the first
  // load, or one after the resources were looked up afresh) gets it once.
  static const platform::Picture* masked = nullptr;
  SkinPicture logo = Load(kFile);
  // A null result and a picture already masked both skip the masking, so the mask is drawn at most
  // once per picture object and never on a null.
  if (logo && logo.get() != masked) {
    masked = logo.get();
    // The mask's black shows the logo, its white lets the panel through.
    logo->Mask(true)->Graphics().DrawPicture(PEL_LOGO_mask(), 0, 0);
  }
  // Callers get the same shared picture the cache holds, mask included.
  return logo;
}

namespace {

// The resource number handed to FromResource.
constexpr int kHandCursorId = 168;

// The one cursor shared by FingerPointer, ReleaseFingerPointer and FingerPointerLoaded, created
// empty on first use.
std::shared_ptr<const platform::MouseCursor>& keptHand() {
  static std::shared_ptr<const platform::MouseCursor> cursor;
  return cursor;
}

}  // namespace

std::shared_ptr<const platform::MouseCursor> FingerPointer() {
  auto& kept = keptHand();
  // A cursor that is already kept is returned without reading the resource again.
  if (kept) return kept;
  // If loading fails, kept stays null, so the next call tries the resource again.
  kept = platform::MouseCursor::FromResource(kHandCursorId);
  if (kept) return kept;
  // No cursor file: the platform's pointing hand stands in, so the controls
  // still show a hand, and the file is tried again next time.
  return platform::MouseCursor::Hand();
}

// After a release, the next FingerPointer call loads the resource again; shared pointers handed
// out earlier keep their cursor alive.
void ReleaseFingerPointer() { keptHand().reset(); }

// Also false when FingerPointer fell back to the platform hand, because that cursor is never kept.
bool FingerPointerLoaded() { return keptHand() != nullptr; }
