#include "source/DataDirectives.h"

#include "driver/ErrorReporter.h"

namespace veltro {

void DataDirectives::dataStatement() { parts_.errors.reportError("Unavailable directive"); }

void DataDirectives::linkStatement() { parts_.errors.reportError("Unavailable directive"); }

}  // namespace veltro
