#include "skin/BackImage.h"

#include <memory>

#include "platform/Picture.h"
#include "platform/Window.h"
#include "skin/FrontPanelPainter.h"
#include "skin/MidiImplementationChart.h"
#include "skin/SkinWindowHooks.h"

void BackImage::RefreshBackdrop() { DrawBackdrop(); }

void BackImage::DrawBackdrop() {
  // No picture can be made for an empty canvas: the old backdrop stays.
  if (Width() <= 0 || Height() <= 0) return;
  auto picture = std::make_shared<platform::Picture>(Width(), Height());
  platform::Graphics& g = picture->Graphics();
  platform::Window& window = ParentWindow();
  switch (SkinnedWindowKindOf(window)) {
    case SkinnedWindowKind::MainWindow:
      PaintFrontPanel(g, window);
      break;
    case SkinnedWindowKind::RearPanel:
      PaintRearPanel(g);
      break;
    case SkinnedWindowKind::Other:
      break;
  }
  // An error while painting leaves the previous backdrop in place.
  SetBackdrop(picture);
}
