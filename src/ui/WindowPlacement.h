// Where the editor and the listing window stand: left, top, width and
// height in twips (1440 per inch of the screen's logical resolution) in the
// window's settings section, with defaults derived from the screen size.
#pragma once

#include <string>

#include "app/Settings.h"

class QScreen;
class QWidget;

namespace veltro {

// Fractions of the screen's width and height.
struct DefaultPlacement {
  double left;
  double top;
  double width;
  double height;
};

inline constexpr const char* kEditorSection = "RoruRari Window";
inline constexpr const char* kListingSection = "VedaRuda Window";
inline constexpr DefaultPlacement kEditorDefault{0.02, 0.05, 0.47, 0.85};
inline constexpr DefaultPlacement kListingDefault{0.5, 0.05, 0.47, 0.85};

// Converts between pixels and twips with a screen's logical resolution.
class TwipScale {
 public:
  TwipScale(double dotsPerInchX, double dotsPerInchY);
  explicit TwipScale(const QScreen& screen);

  int twipsX(int pixels) const;
  int twipsY(int pixels) const;
  int pixelsX(int twips) const;
  int pixelsY(int twips) const;

 private:
  double twipsPerPixelX_;
  double twipsPerPixelY_;
};

class WindowPlacement {
 public:
  WindowPlacement(Settings& settings, std::string section, DefaultPlacement defaults);

  // The load step: left, top, width and height, in that order, from the
  // settings; positions off the screen are used as they are.
  void restore(QWidget& window) const;

  // The unload step: stores the window's place, unless it is minimised or
  // maximised, so such a window leaves the stored values alone.
  void save(const QWidget& window) const;

 private:
  void selectSection() const;

  Settings& settings_;
  std::string section_;
  DefaultPlacement defaults_;
};

}  // namespace veltro
