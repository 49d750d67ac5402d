// The source editor ("/DEBUG:EDIT"): one text area and the menu commands Run
// and About. Run saves the text to "${CODE}.ASM" in the settings directory
// and compiles it in the same process.
#pragma once

#include <QMainWindow>

#include <string>

#include "app/Settings.h"
#include "base/Platform.h"
#include "driver/Compile.h"
#include "ui/WindowPlacement.h"

class QPlainTextEdit;

namespace veltro {

inline constexpr const char* kWorkFileName = "${CODE}.ASM";

// " /DEBUG /STRICT /LIST/LIST:CODE /LIST:SYMBOLS/LIST:VIEW": errors in a
// message box, a listing with code and symbols, shown after a success.
std::string RunSwitches();

// The text as it stands with every line break written as CR LF and no line
// break added at the end.
std::string WorkFileText(const QString& editorText);

class SourceEditorWindow : public QMainWindow {
 public:
  // `settingsDirectory` ends with "/"; the work file goes there. Places
  // itself from the settings (the load step).
  SourceEditorWindow(Settings& settings, std::string settingsDirectory, Platform& platform,
                     QWidget* parent = nullptr);

  QPlainTextEdit& textArea() { return *textArea_; }
  std::string workFilePath() const { return settingsDirectory_ + kWorkFileName; }

  // The Run command. After a failed compilation the cursor stands on the
  // line of the error. A work file that cannot be written is reported and
  // counts as a file-name failure.
  CompileResult run();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool saveWorkFile(const std::string& path);
  void showAbout();
  void markErrorLine(int lineNumber);

  Platform& platform_;
  std::string settingsDirectory_;
  WindowPlacement placement_;
  QPlainTextEdit* textArea_;
};

}  // namespace veltro
