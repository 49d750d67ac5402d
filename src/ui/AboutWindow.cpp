/*
 * Builds the About dialog entirely in its constructor: a drawn chip beside the title, a separator,
 * a column of text labels and an OK button. The labels appear in the order of the addLabel()
 * calls, which need the vertical layout to be installed already. The size is fixed last, once
 * everything is in place.
 */
#include "ui/AboutWindow.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AboutText.h"
#include "base/Platform.h"
#include "ui/WindowFonts.h"

namespace veltro {
namespace {

// A small drawing of a 40-pin chip, the window's picture.
QPixmap ChipPicture() {
  constexpr int kSize = 64;
  constexpr int kPinsPerSide = 10;
  QPixmap picture(kSize, kSize);
  // A new pixmap's contents are undefined until filled; transparency lets the window show around
  // the chip.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF body(14, 4, kSize - 28, kSize - 8);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xB0, 0xB0, 0xB8));
  // The body is 56 high, so the pitch is 5.6: each pin is 2.8 high and starts 1.4 into its share,
  // which centres it.
  const double pitch = body.height() / kPinsPerSide;
  for (int pin = 0; pin < kPinsPerSide; ++pin) {
    const double y = body.top() + pitch * pin + pitch * 0.25;
    painter.drawRect(QRectF(body.left() - 7, y, 7, pitch * 0.5));
    painter.drawRect(QRectF(body.right(), y, 7, pitch * 0.5));
  }
  painter.setBrush(QColor(0x30, 0x30, 0x38));
  painter.drawRoundedRect(body, 3, 3);
  painter.setBrush(QColor(0x60, 0x60, 0x6A));
  // Centred one pixel below the body's top edge with a vertical radius of 4, so it reaches 3
  // pixels above the body.
  painter.drawEllipse(QPointF(body.center().x(), body.top() + 1), 5, 4);
  // Text is drawn with the pen, which was switched off for the shapes.
  painter.setPen(QColor(0xE0, 0xE0, 0xE0));
  QFont font = painter.font();
  font.setPixelSize(8);
  painter.setFont(font);
  painter.drawText(body, Qt::AlignCenter, QStringLiteral("P8X32A"));
  return picture;
}

QString WithPlainLineBreaks(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(kAboutCaption));

  auto* picture = new QLabel(this);
  picture->setPixmap(ChipPicture());
  picture->setAlignment(Qt::AlignTop);
  auto* title = new QLabel(QString::fromLatin1(kAppTitle), this);
  QFont titleFont = AboutLabelFont();
  titleFont.setBold(true);
  title->setFont(titleFont);
  auto* heading = new QHBoxLayout;
  heading->addWidget(picture);
  // The stretch of 1 gives the title the spare width.
  heading->addWidget(title, 1);

  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);

  // Constructed with the dialog as parent, the layout becomes the one layout() returns to
  // addLabel().
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(heading);
  layout->addWidget(separator);
  versionLabel_ = addLabel(QString::fromStdString(AboutVersionText()));
  addLabel(QString::fromLatin1(kMakerTrademark));
  addLabel(QString::fromLatin1(kChipTrademark));
  supportLabel_ = addLabel(WithPlainLineBreaks(QString::fromLatin1(kSupportNotice)));

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* okay = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  okay->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // Must come before the size is fixed, as sizeHint() covers only what the layout holds by then.
  layout->addWidget(buttons);

  // The window keeps the size it loads with: every resize is undone.
  setFixedSize(sizeHint());
}

// The cast relies on the constructor having installed a QVBoxLayout. The dialog owns the label as
// its parent.
QLabel* AboutWindow::addLabel(const QString& text) {
  auto* label = new QLabel(text, this);
  label->setFont(AboutLabelFont());
  static_cast<QVBoxLayout*>(layout())->addWidget(label);
  return label;
}

}  // namespace veltro
