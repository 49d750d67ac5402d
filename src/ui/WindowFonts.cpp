#include "ui/WindowFonts.h"

#include <QApplication>
#include <QFontDatabase>

namespace veltro {
namespace {

// Only a family that is really installed counts; font substitution would
// otherwise answer "yes" for any name.
bool IsInstalled(const QString& family) {
  return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

QFont TextAreaFont() {
  const QString family = QStringLiteral("Courier New");
  if (!IsInstalled(family)) return QFontDatabase::systemFont(QFontDatabase::FixedFont);
  QFont font(family);
  font.setPointSizeF(9.75);
  font.setStyleHint(QFont::Monospace);
  return font;
}

QFont AboutLabelFont() {
  const QString family = QStringLiteral("MS Sans Serif");
  if (!IsInstalled(family)) return QApplication::font();
  return QFont(family);
}

}  // namespace veltro
