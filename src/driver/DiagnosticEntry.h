// One line of what a compilation has to say beside the error file: the
// error, the notes that explain it, and the warnings. Standard error and the
// language server both show exactly these.
#pragma once

#include <string>
#include <vector>

namespace veltro {

enum class DiagnosticSeverity { Error, Warning, Note };

struct DiagnosticEntry {
  DiagnosticSeverity severity = DiagnosticSeverity::Error;
  int line = 0;    // 1-based source line; 0 for a report after the last line
  int column = 0;  // 1-based byte column (a tab counts as one); 0 with line 0
  std::string text;
  bool aboutCommandLine = false;  // shown as the program's, not the source's
};

// In the order of reporting; the notes of the error follow it directly.
using DiagnosticList = std::vector<DiagnosticEntry>;

inline const char* SeverityWord(DiagnosticSeverity severity) {
  switch (severity) {
    case DiagnosticSeverity::Error: return "error";
    case DiagnosticSeverity::Warning: return "warning";
    case DiagnosticSeverity::Note: return "note";
  }
  return "error";
}

// "FILE:LINE:COL: error: TEXT", "FILE: error: TEXT" without a line, or
// "veltro: warning: TEXT" about the command line.
inline std::string FormatDiagnostic(const std::string& sourceName, const DiagnosticEntry& entry) {
  std::string text = entry.aboutCommandLine ? "veltro" : sourceName;
  if (entry.line > 0) {
    text += ':' + std::to_string(entry.line) + ':' + std::to_string(entry.column);
  }
  text += ": ";
  text += SeverityWord(entry.severity);
  text += ": ";
  text += entry.text;
  return text;
}

}  // namespace veltro
