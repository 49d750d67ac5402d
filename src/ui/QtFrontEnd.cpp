/*
 * Creates the Qt application and the window platform on first need and runs them for start-up's
 * requests. Each request goes through ensureApplication first, because no widget can exist before
 * the application object. The exported C function checks that program and module have the same
 * version and then hands a front end over to the program.
 */
#include "ui/QtFrontEnd.h"

#include <QApplication>

#include <type_traits>

#include "app/Settings.h"
#include "base/Version.h"
#include "ui/AboutWindow.h"
#include "ui/SourceEditorWindow.h"
#include "ui/WindowPlatform.h"

namespace veltro {
namespace {

// The command line as received: the arguments joined by single blanks.
std::string CommandLineOf(int argc, char** argv) {
  std::string text;
  // Starts at 1 to leave out the program's name: "p a b" gives "a b".
  for (int index = 1; index < argc; ++index) {
    if (index > 1) text += ' ';
    text += argv[index];
  }
  return text;
}

class QtFrontEnd : public FrontEnd {
 public:
  QtFrontEnd(int& argc, char** argv, const ProgramLocation& location)
      : argc_(argc),
        argv_(argv),
        facts_{CommandLineOf(argc, argv), location.programDirectory, location.programName},
        settingsDirectory_(location.settingsDirectory),
        settings_(location) {}

  int runAbout() override {
    ensureApplication();
    AboutWindow about;
    // QDialog emits finished however the dialog is dismissed, and that ends the event loop below.
    QObject::connect(&about, &QDialog::finished, qApp, &QCoreApplication::quit);
    about.show();
    return QApplication::exec();
  }

  int runEditor() override {
    ensureApplication();
    // The editor borrows settings_ and the platform; as a local it is gone before either of them.
    SourceEditorWindow editor(settings_, settingsDirectory_, *platform_);
    editor.show();
    // Runs until the last window (editor or listing) is closed.
    return QApplication::exec();
  }

  void showMessage(const std::string& text, MessageKind kind, const std::string& title) override {
    ensureApplication();
    // The box runs its own modal loop, so no exec is needed here.
    ShowMessageBox(text, kind, title);
  }

  void showListing(const std::string& path) override {
    ensureApplication();
    platform_->showListing(path);
    // Blocks until the last window is closed; without the loop the listing could not react to the
    // user.
    QApplication::exec();
  }

 private:
  void ensureApplication() {
    // An application object that already exists is used as it is, and application_ then stays
    // null.
    if (QApplication::instance() == nullptr) application_ = std::make_unique<QApplication>(argc_, argv_);
    if (platform_ == nullptr) platform_ = std::make_unique<WindowPlatform>(facts_, settings_);
  }

  // A reference, because QApplication itself keeps a reference to the count.
  int& argc_;
  char** argv_;
  ProcessFacts facts_;
  std::string settingsDirectory_;
  // Must stay declared before platform_, which refers to it and so has to be destroyed first.
  Settings settings_;
  // Declared first so the windows go before the application does.
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<WindowPlatform> platform_;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeQtFrontEnd(int& argc, char** argv, const ProgramLocation& location) {
  return std::make_unique<QtFrontEnd>(argc, argv, location);
}

}  // namespace veltro

extern "C" veltro::FrontEnd* veltro_windows_front_end(const char* versionText, int* argc, char** argv,
                                                      const veltro::ProgramLocation* location) {
  // Nothing is thrown across the module's edge: the program and the module
  // each carry their own C++ runtime.
  try {
    if (versionText == nullptr || veltro::VersionText() != versionText) return nullptr;
    // release() passes ownership to the caller as a raw pointer, the form a C entry point can
    // return.
    return veltro::MakeQtFrontEnd(*argc, argv, *location).release();
  } catch (...) {
    return nullptr;
  }
}

// A symbol looked up by name carries no type, so a signature that drifted apart would go unnoticed
// without this check.
static_assert(std::is_same_v<decltype(&veltro_windows_front_end), veltro::WindowModuleEntry>,
              "the entry point has the type the program looks it up as");
