// The skin pictures: one accessor per picture file of the resources folder.
// Each reads its file on the first call that finds it and returns that same
// picture from then on; while the file is missing or unreadable it returns
// nullptr, keeps nothing and tries again on the next call. The hand cursor
// is kept the same way, until the exit sequence releases it.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/MouseCursor.h"
#include "platform/Picture.h"

using SkinPicture = std::shared_ptr<platform::Picture>;

SkinPicture LedOFF();
SkinPicture LedON();
SkinPicture Led_OFF_Green_2();
SkinPicture Led_ON_Green_2();
SkinPicture Led_OFF_Blue();
SkinPicture Led_ON_Blue();
SkinPicture Led_OFF_Purple();
SkinPicture Led_ON_Purple();
SkinPicture BUTTON_42_GRAY_OFF();
SkinPicture BUTTON_42_GRAY_PRESSED();
SkinPicture BUTTON_42_RED_ON();
SkinPicture BUTTON_70_OFF();
SkinPicture BUTTON_70_PRESSED();
SkinPicture BUTTON_71_OFF();
SkinPicture BUTTON_71_PRESSED();
SkinPicture ARROW_RIGHT_67();
SkinPicture ARROW_RIGHT_67_PRESSED();
SkinPicture ARROW_LEFT_67();
SkinPicture ARROW_LEFT_67_PRESSED();
SkinPicture ARROW_42_UP_OFF();
SkinPicture ARROWS_42_UP_PRESSED();
SkinPicture ARROW_42_DOWN_OFF();
SkinPicture ARROWS_42_DOWN_PRESSED();
SkinPicture ARROW_UP_18x20();
SkinPicture ARROW_UP_18x20_PRESSED();
SkinPicture ARROW_UP_DISABLED();
SkinPicture ARROW_DOWN_18x20();
SkinPicture ARROW_DOWN_18x20_PRESSED();
SkinPicture ARROW_DOWN_DISABLED();
SkinPicture FOLDER_18x20();
SkinPicture FOLDER_18x20_PRESSED();
SkinPicture FOLDER_DISABLED();
SkinPicture DISK_18x20();
SkinPicture DISK_18x20_PRESSED();
SkinPicture DISK_DISABLED();
SkinPicture REC_BUTTON_18x18();
SkinPicture REC_BUTTON_18x18_ON();
SkinPicture REC_BUTTON_DISABLED();
SkinPicture Display_42x22();
SkinPicture Display_31x22();
SkinPicture Display_31x22_ON();
SkinPicture SineWave_Small();
SkinPicture TriangleWave_Small();
SkinPicture SquareWave_Small();
SkinPicture SawWave1_Small();
SkinPicture SawWave2_Small();
SkinPicture RandomWave_Small();
SkinPicture PEL_LOGO_gold();
SkinPicture PEL_LOGO_mask();
SkinPicture RivurAvoruMask2();
SkinPicture REARPanel_851();
SkinPicture large_editfield_shadow();
SkinPicture small_editdield_shadow();

// Every accessor's name and file name, in table order.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 53> kSkinPictureFiles = {
    {
        {"LedOFF", "Led_OFF.pct"},
        {"LedON", "Led_ON.pct"},
        {"Led_OFF_Green_2", "Led_OFF_Green_2.pct"},
        {"Led_ON_Green_2", "Led_ON_Green_2.pct"},
        {"Led_OFF_Blue", "Led_OFF_Blue.pct"},
        {"Led_ON_Blue", "Led_ON_Blue.pct"},
        {"Led_OFF_Purple", "Led_OFF_Purple.pct"},
        {"Led_ON_Purple", "Led_ON_Purple.pct"},
        {"BUTTON_42_GRAY_OFF", "BUTTON_42_GRAY_OFF.jpg"},
        {"BUTTON_42_GRAY_PRESSED", "BUTTON_42_GRAY_PRESSED.jpg"},
        {"BUTTON_42_RED_ON", "BUTTON_42_RED_ON.jpg"},
        {"BUTTON_70_OFF", "BUTTON_70_OFF.jpg"},
        {"BUTTON_70_PRESSED", "BUTTON_70_PRESSED.jpg"},
        {"BUTTON_71_OFF", "BUTTON_71_OFF.jpg"},
        {"BUTTON_71_PRESSED", "BUTTON_71_PRESSED.jpg"},
        {"ARROW_RIGHT_67", "ARROW_RIGHT_67.jpg"},
        {"ARROW_RIGHT_67_PRESSED", "ARROW_RIGHT_67_PRESSED.jpg"},
        {"ARROW_LEFT_67", "ARROW_LEFT_67.jpg"},
        {"ARROW_LEFT_67_PRESSED", "ARROW_LEFT_67_PRESSED.jpg"},
        {"ARROW_42_UP_OFF", "ARROW_42_UP_OFF.jpg"},
        {"ARROWS_42_UP_PRESSED", "ARROWS_42_UP_PRESSED.jpg"},
        {"ARROW_42_DOWN_OFF", "ARROW_42_DOWN_OFF.jpg"},
        {"ARROWS_42_DOWN_PRESSED", "ARROWS_42_DOWN_PRESSED.jpg"},
        {"ARROW_UP_18x20", "ARROW_UP_18x20.jpg"},
        {"ARROW_UP_18x20_PRESSED", "ARROW_UP_18x20_PRESSED.jpg"},
        {"ARROW_UP_DISABLED", "ARROW_UP_DISABLED.jpg"},
        {"ARROW_DOWN_18x20", "ARROW_DOWN_18x20.jpg"},
        {"ARROW_DOWN_18x20_PRESSED", "ARROW_DOWN_18x20_PRESSED.jpg"},
        {"ARROW_DOWN_DISABLED", "ARROW_DOWN_DISABLED.jpg"},
        {"FOLDER_18x20", "FOLDER_18x20.jpg"},
        {"FOLDER_18x20_PRESSED", "FOLDER_18x20_PRESSED.jpg"},
        {"FOLDER_DISABLED", "FOLDER_DISABLED.jpg"},
        {"DISK_18x20", "DISK_18x20.jpg"},
        {"DISK_18x20_PRESSED", "DISK_18x20_PRESSED.jpg"},
        {"DISK_DISABLED", "DISK_DISABLED.jpg"},
        {"REC_BUTTON_18x18", "REC_BUTTON_18x18.jpg"},
        {"REC_BUTTON_18x18_ON", "REC_BUTTON_18x18_ON.jpg"},
        {"REC_BUTTON_DISABLED", "REC_BUTTON_DISABLED.jpg"},
        {"Display_42x22", "Display_42x22.pict"},
        {"Display_31x22", "Display_31x22.pict"},
        {"Display_31x22_ON", "Display_31x22_ON.jpg"},
        {"SineWave_Small", "SineWave_Small.jpg"},
        {"TriangleWave_Small", "TriangleWave_Small.jpg"},
        {"SquareWave_Small", "SquareWave_Small.jpg"},
        {"SawWave1_Small", "SawWave1_Small.jpg"},
        {"SawWave2_Small", "SawWave2_Small.jpg"},
        {"RandomWave_Small", "RandomWave_Small.jpg"},
        {"PEL_LOGO_gold", "PEL_LOGO_gold.jpg"},
        {"PEL_LOGO_mask", "PEL_LOGO_mask.jpg"},
        {"RivurAvoruMask2", "RivurAvoruMask2.jpg"},
        {"REARPanel_851", "REARPanel_851.jpg"},
        {"large_editfield_shadow", "large_editfield_shadow.png"},
        {"small_editdield_shadow", "small_editdield_shadow.png"},
    }};

// The hand cursor, number 168 of the resources; the same object on every
// call once it has been read. While the cursor file is missing it answers a
// stand-in pointing hand and keeps nothing, so the next call reads again.
std::shared_ptr<const platform::MouseCursor> FingerPointer();
// The exit sequence's release of the kept hand cursor.
void ReleaseFingerPointer();
// Whether the hand cursor has been read and is kept.
bool FingerPointerLoaded();
