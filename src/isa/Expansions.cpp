#include "isa/Expansions.h"

#include "driver/ErrorReporter.h"

namespace veltro {

void Expansions::expandMarked(std::uint32_t, std::string_view marker) {
  parts_.errors.reportErrorAbout(marker, "Internal Error : Unsupported special opcode");
}

void Expansions::parsePicOperands(std::uint32_t&, std::string_view pattern, std::string&) {
  parts_.errors.reportErrorAbout(pattern, "Internal Error : Unsupported special opcode");
}

}  // namespace veltro
