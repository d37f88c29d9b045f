// The group box paints what the style draws for it, and a changed caption or
// state is painted anew (it keeps its drawing between repaints).
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include "WindowTestSupport.h"
#include "platform/GroupBox.h"
#include "platform/Window.h"

namespace platform {
namespace {

// What the style draws for the box, on the same background as a grab.
QImage StyleDrawing(QGroupBox& box) {
  QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(box.palette().color(QPalette::Window));
  QPainter painter(&image);
  painter.setFont(box.font());
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.lineWidth = 1;
  option.midLineWidth = 0;
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.features = QStyleOptionFrame::None;
  option.textColor = box.palette().color(QPalette::WindowText);
  box.style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, &box);
  return image;
}

QImage Grab(QGroupBox& box) {
  QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(box.palette().color(QPalette::Window));
  box.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

TEST(GroupBoxTest, PaintsTheStylesDrawingAndRedrawsAChangedCaption) {
  Window window;
  window.SetBounds(0, 0, 300, 200);
  auto& box = window.AddControl<GroupBox>("Box");
  box.SetBounds(10, 10, 200, 150);
  box.SetCaption("Filter Env");
  window.Show();
  testing::spin(10);
  auto& widget = static_cast<QGroupBox&>(box.Widget());

  const QImage first = Grab(widget);
  EXPECT_EQ(first, StyleDrawing(widget));
  EXPECT_EQ(Grab(widget), first);  // drawn again from what it kept

  box.SetCaption("Master");
  const QImage renamed = Grab(widget);
  EXPECT_NE(renamed, first);
  EXPECT_EQ(renamed, StyleDrawing(widget));

  box.SetEnabled(false);
  const QImage disabled = Grab(widget);
  EXPECT_EQ(disabled, StyleDrawing(widget));

  box.SetBounds(10, 10, 120, 90);
  EXPECT_EQ(Grab(widget), StyleDrawing(widget));
}

}  // namespace
}  // namespace platform
