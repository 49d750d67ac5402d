// Where the compilation stands in the source: the pass (1 or 2, 0 before the
// first), the line read last and the statement it holds. Owned by the
// Compilation, which advances it; every layer above the lexer may read it.
#pragma once

namespace veltro {

struct SourcePosition {
  int pass = 0;
  int lineNumber = 0;       // 0 before the first line and after the last
  int statementNumber = 0;  // lines that are not control lines
};

}  // namespace veltro
