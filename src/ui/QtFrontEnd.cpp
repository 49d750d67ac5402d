#include "ui/QtFrontEnd.h"

#include <QApplication>

#include <cstdlib>

#include "ui/AboutWindow.h"
#include "ui/SourceEditorWindow.h"
#include "ui/WindowPlatform.h"

namespace veltro {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The command line as received: the arguments joined by single blanks.
std::string CommandLineOf(int argc, char** argv) {
  std::string text;
  for (int index = 1; index < argc; ++index) {
    if (index > 1) text += ' ';
    text += argv[index];
  }
  return text;
}

class QtFrontEnd : public FrontEnd {
 public:
  QtFrontEnd(int& argc, char** argv, const ProgramLocation& location, Settings& settings)
      : argc_(argc),
        argv_(argv),
        facts_{CommandLineOf(argc, argv), location.programDirectory, location.programName},
        settings_(settings) {}

  bool hasDisplay() override {
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  }

  int runAbout() override {
    ensureApplication();
    AboutWindow about;
    QObject::connect(&about, &QDialog::finished, qApp, &QCoreApplication::quit);
    about.show();
    return QApplication::exec();
  }

  int runEditor(const std::string& settingsDirectory) override {
    ensureApplication();
    SourceEditorWindow editor(settings_, settingsDirectory, *platform_);
    editor.show();
    // Runs until the last window (editor or listing) is closed.
    return QApplication::exec();
  }

  void showMessage(const std::string& text, MessageKind kind, const std::string& title) override {
    ensureApplication();
    ShowMessageBox(text, kind, title);
  }

  void showListing(const std::string& path) override {
    ensureApplication();
    platform_->showListing(path);
    QApplication::exec();
  }

 private:
  void ensureApplication() {
    if (QApplication::instance() == nullptr) application_ = std::make_unique<QApplication>(argc_, argv_);
    if (platform_ == nullptr) platform_ = std::make_unique<WindowPlatform>(facts_, settings_);
  }

  int& argc_;
  char** argv_;
  ProcessFacts facts_;
  Settings& settings_;
  // Declared first so the windows go before the application does.
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<WindowPlatform> platform_;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeQtFrontEnd(int& argc, char** argv, const ProgramLocation& location,
                                         Settings& settings) {
  return std::make_unique<QtFrontEnd>(argc, argv, location, settings);
}

}  // namespace veltro
