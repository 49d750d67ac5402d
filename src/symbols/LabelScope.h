// The scopes that label names are read in: the open module, the last global
// label (the owner of local labels), the return addresses that a RET left
// for the automatic " (ret)" labels, and the label of the statement being
// read. Owned by the Compilation, reset before each pass.
#pragma once

#include <cstdint>
#include <string>

namespace veltro {

struct LabelScope {
  std::string moduleName;
  // Where the open module's MODULE statement stands, for the note of a
  // missing END MODULE.
  int moduleLine = 0;
  int moduleColumn = 0;
  int anonymousModuleCount = 0;
  std::string lastGlobalLabel;
  // The cog address of the first RET in the scope; -1 for none, -2 for more
  // than one (then no " (ret)" label is defined).
  std::int32_t labelRetOrg = -1;
  std::int32_t moduleRetOrg = -1;

  // The label of the statement being read, or of the reference just read
  // (but for the plain name of a register operand; see
  // LabelReader::readAndFindReference).
  std::string lineLabel;
  bool lineLabelIsLocal = false;
  int lineLabelColumn = 0;  // where the label read last starts; 0 when none

  void resetForPass() { *this = LabelScope{}; }
};

}  // namespace veltro
