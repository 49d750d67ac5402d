/*
 * Keeps a window's place in the settings as four numbers in twips, so that it stands for the same
 * logical size when the screen's resolution differs next time. Restoring and saving both pick the
 * scale from the window's screen and then select the settings section before touching a value.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace veltro {
namespace {

constexpr double kTwipsPerInch = 1440.0;

// Halves round away from zero, so negative positions, as on a screen left of the main one, mirror
// positive ones.
int Rounded(double value) { return static_cast<int>(std::lround(value)); }

const QScreen& ScreenOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  // A window without a screen is measured by the primary one, so a QGuiApplication must exist.
  return screen != nullptr ? *screen : *QGuiApplication::primaryScreen();
}

}  // namespace

// At 96 dots per inch a pixel is 1440 / 96 = 15 twips, so 100 pixels are stored as 1500.
TwipScale::TwipScale(double dotsPerInchX, double dotsPerInchY)
    : twipsPerPixelX_(kTwipsPerInch / dotsPerInchX), twipsPerPixelY_(kTwipsPerInch / dotsPerInchY) {}

TwipScale::TwipScale(const QScreen& screen)
    : TwipScale(screen.logicalDotsPerInchX(), screen.logicalDotsPerInchY()) {}

int TwipScale::twipsX(int pixels) const { return Rounded(pixels * twipsPerPixelX_); }
int TwipScale::twipsY(int pixels) const { return Rounded(pixels * twipsPerPixelY_); }
int TwipScale::pixelsX(int twips) const { return Rounded(twips / twipsPerPixelX_); }
int TwipScale::pixelsY(int twips) const { return Rounded(twips / twipsPerPixelY_); }

WindowPlacement::WindowPlacement(Settings& settings, std::string section, DefaultPlacement defaults)
    : settings_(settings), section_(std::move(section)), defaults_(defaults) {}

void WindowPlacement::selectSection() const {
  settings_.setSettingsFile("");
  // The Settings object is shared with other windows, so the section is chosen anew before each
  // group of reads or writes.
  settings_.setSettingsSection(section_);
}

void WindowPlacement::restore(QWidget& window) const {
  const QScreen& screen = ScreenOf(window);
  const TwipScale scale(screen);
  const double screenWidth = scale.twipsX(screen.geometry().width());
  const double screenHeight = scale.twipsY(screen.geometry().height());
  selectSection();
  // The fallback is a fraction of the screen: 1920 pixels at 96 dots per inch are 28800 twips, so
  // the editor's 0.02 gives 576 twips, or 38 pixels.
  const int left = settings_.readSettingNumber("Left", Rounded(defaults_.left * screenWidth));
  const int top = settings_.readSettingNumber("Top", Rounded(defaults_.top * screenHeight));
  const int width = settings_.readSettingNumber("Width", Rounded(defaults_.width * screenWidth));
  const int height = settings_.readSettingNumber("Height", Rounded(defaults_.height * screenHeight));
  // move and pos() count the window frame, while resize and width() leave it out. save uses the
  // matching getters, so a window does not creep or grow from one run to the next.
  window.move(scale.pixelsX(left), scale.pixelsY(top));
  window.resize(scale.pixelsX(width), scale.pixelsY(height));
}

void WindowPlacement::save(const QWidget& window) const {
  if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const TwipScale scale(ScreenOf(window));
  selectSection();
  settings_.writeSettingNumber("Left", scale.twipsX(window.pos().x()));
  settings_.writeSettingNumber("Top", scale.twipsY(window.pos().y()));
  settings_.writeSettingNumber("Width", scale.twipsX(window.width()));
  settings_.writeSettingNumber("Height", scale.twipsY(window.height()));
}

}  // namespace veltro
