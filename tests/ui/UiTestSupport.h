// Shared pieces of the window tests: a settings file in a fresh directory,
// a message recorder that stands in for the modal message box, and a main
// that runs on the offscreen platform.
#pragma once

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "app/ProgramLocation.h"
#include "app/Settings.h"
#include "base/Platform.h"
#include "ui/WindowPlatform.h"

namespace veltro::testing {

// Settings of a program "veltro" whose settings directory is a fresh
// directory, with a blank in its name as users' directories may have.
class ScratchSettings {
 public:
  ScratchSettings()
      : directory_(root_.path().toStdString() + "/my settings/"),
        settings_(ProgramLocation{directory_, "veltro", directory_}) {}

  Settings& settings() { return settings_; }
  const std::string& directory() const { return directory_; }
  std::string iniPath() const { return directory_ + "veltro.INI"; }

  // A file of the directory, or "" when it does not exist.
  QByteArray read(const std::string& name) const {
    QFile file(QString::fromStdString(directory_ + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool exists(const std::string& name) const { return QFile::exists(QString::fromStdString(directory_ + name)); }
  void writeIni(const QByteArray& text) const {
    QDir().mkpath(QString::fromStdString(directory_));
    QFile file(QString::fromStdString(iniPath()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

 private:
  QTemporaryDir root_;
  std::string directory_;
  Settings settings_;
};

// A window platform without process facts whose message box shows nothing.
inline std::unique_ptr<WindowPlatform> SilentWindowPlatform(Settings& settings) {
  return std::make_unique<WindowPlatform>(ProcessFacts{}, settings,
                                          [](const std::string&, MessageKind, const std::string&) {});
}

struct RecordedMessage {
  std::string text;
  MessageKind kind;
  std::string title;
};

}  // namespace veltro::testing

// Runs one Qt Test class on the offscreen platform unless a platform is set.
#define VELTRO_UI_TEST_MAIN(TestClass)                                             \
  int main(int argc, char** argv) {                                                \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication application(argc, argv);                                          \
    TestClass test;                                                                \
    return QTest::qExec(&test, argc, argv);                                        \
  }
