// The fonts of the windows: "Courier New" 9.75 points for the text areas and
// "MS Sans Serif" for the About labels where the system has them.
#pragma once

#include <QFont>

namespace veltro {

// "Courier New" 9.75 pt, else the system's fixed-width font.
QFont TextAreaFont();

// "MS Sans Serif", else the application's default font.
QFont AboutLabelFont();

}  // namespace veltro
