// The one entry point of the assembler: compiles the source that the option
// string names and leaves the .ERR, .EEP and (on request) .LST files beside it.
#pragma once

#include <string>

#include "base/OptionString.h"
#include "base/Platform.h"
#include "driver/CompileSummary.h"
#include "driver/DiagnosticEntry.h"

namespace veltro {

class CompileObserver;

enum class CompileOutcome {
  Success,
  Failed,         // the source had an error; the .ERR file holds the report
  FileNameError,  // no file named, a missing file, not a regular file, or a source
                  // that one of its outputs would overwrite
};

struct CompileResult {
  CompileOutcome outcome = CompileOutcome::Success;
  std::string sourceName;
  int errorLine = 0;      // source line of the recorded error; 0 after the last line
  std::string errorText;  // the composed text of the recorded error
  int errorColumn = 0;    // 1-based byte column of the token it names; 0 with line 0
  // The error with its notes and the warnings, in the order reported, as
  // standard error shows them.
  DiagnosticList diagnostics{};
  CompileSummary summary{};  // after success
};

// `options` is the run's option string; OPTION directives change it and the
// changes outlast the call, as the option string outlasts a compilation.
// An observer, when given, is told what the passes look up and define.
CompileResult Compile(OptionString& options, Platform& platform, CompileObserver* observer = nullptr);

}  // namespace veltro
