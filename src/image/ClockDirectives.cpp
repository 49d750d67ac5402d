/*
 * The three directive handlers only report "Unavailable directive" and leave the current token
 * where it is; the end-of-pass check and the frequency setter do nothing.
 */
#include "image/ClockDirectives.h"

#include "driver/ErrorReporter.h"

namespace veltro {

void ClockDirectives::clockMode() { parts_.errors.reportError("Unavailable directive"); }
void ClockDirectives::inputFrequency() { parts_.errors.reportError("Unavailable directive"); }
void ClockDirectives::clockFrequency() { parts_.errors.reportError("Unavailable directive"); }
void ClockDirectives::checkEndOfPass() {}
void ClockDirectives::setClockFrequency(std::int32_t) {}

}  // namespace veltro
