// The program and its window module together: the module is opened only
// for a window, from beside the program; a missing or broken module, or a
// display that cannot be reached, leaves the command-line behaviour.
#include <sys/socket.h>
#include <sys/un.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include "UiTestSupport.h"
#include "app/AboutText.h"
#include "app/DisplayProbe.h"
#include "app/WindowModule.h"
#include "base/Version.h"
#include "ui/QtFrontEnd.h"

using namespace veltro;

namespace {

// Runs the program as a child process and the window module inside the test process, and checks
// exit status, output streams and loader results. RunProgram serves the runs that end by
// themselves, with an environment from WithoutDisplay to which a slot adds an unreachable X
// display or Qt's offscreen platform. The slot that opens the About window keeps its own QProcess,
// because that child has to be killed. The child compilations share PROG.ASM, which initTestCase
// writes into work_, and leave their output beside it. The last three slots start no child.
const QString kProgram = QStringLiteral(VELTRO_PROGRAM);
const QString kModule = QStringLiteral(VELTRO_MODULE);
// The reason follows this prefix on the same line, so slots match the start of the text and count
// line breaks to see that the note comes once.
const QString kNote = QStringLiteral("veltro: note: windows unavailable: ");

// The defaults describe a run that did not finish: status -1 and empty texts, which fail a
// comparison with an expected status of 0 or 2.
struct Run {
  int status = -1;
  bool crashed = false;
  QString out;
  QString err;
};

// An X display number nothing listens on.
QString FreeDisplay() {
  // Tries 917 to 1016 and takes the first number that DisplayReachable turns down, so a display
  // that does answer is passed over.
  for (int number = 917; number < 1017; ++number) {
    DisplayEnvironment environment;
    environment.x11Display = ":" + std::to_string(number);
    if (!DisplayReachable(environment)) return QString::fromStdString(environment.x11Display);
  }
  // An empty result means that every number tried was reachable; the caller checks for it.
  return {};
}

QProcessEnvironment WithoutDisplay() {
  // Starts from the whole environment so that the child keeps its other variables, and drops the
  // three that could lead it to a display. Slots then insert just the one they need.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.remove(QStringLiteral("DISPLAY"));
  return environment;
}

Run RunProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& directory) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(directory);
  process.start(program, arguments);
  Run run;
  // False covers both the 30 second limit and a program that could not be started. A child still
  // running is killed and waited for before the QProcess is destroyed.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // An exit code means nothing after a crash, so the kind of exit is kept beside it.
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.status = process.exitCode();
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

// Closes the top-level windows once the event loop runs.
void CloseWindowsSoon() {
  // Has to be queued before the call that blocks in the event loop. The timer of 0 ms fires only
  // when that loop runs, and the windows open by then are closed.
  QTimer::singleShot(0, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
  });
}

}  // namespace

class ProgramWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A failed check in initTestCase makes Qt Test skip the other slots, so none runs without its
    // source file.
    QVERIFY(work_.isValid());
    QFile source(work_.filePath(QStringLiteral("PROG.ASM")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // The QFile flushes and closes on leaving this function, before a child reads the source.
    source.write("        NOP\n");
  }

  // DISPLAY names a display number nothing listens on: every window path
  // does what it does without a display, and nothing aborts.
  void anUnreachableDisplayIsNoDisplay() {
    QProcessEnvironment environment = WithoutDisplay();
    const QString display = FreeDisplay();
    QVERIFY(!display.isEmpty());
    environment.insert(QStringLiteral("DISPLAY"), display);

    const Run view = RunProgram(kProgram, {QStringLiteral("PROG.ASM"), QStringLiteral("/LIST/LIST:VIEW")},
                                environment, work_.path());
    QVERIFY(!view.crashed);
    QCOMPARE(view.status, 0);
    // The exact comparison also shows that no note about windows is printed: the listing's name
    // takes the place of its window, and the result follows.
    QCOMPARE(view.err, QStringLiteral("PROG.LST\nCompilation Successful\n"));

    const Run about = RunProgram(kProgram, {QStringLiteral("/?")}, environment, work_.path());
    QVERIFY(!about.crashed);
    QCOMPARE(about.status, 0);
    QVERIFY(about.out.contains(QString::fromUtf8(kChipTrademark)));
    QVERIFY(about.out.contains(QString::fromStdString(AboutVersionText())));
    QCOMPARE(about.err, QString());

    const Run editor = RunProgram(kProgram, {QStringLiteral("/DEBUG:EDIT")}, environment, work_.path());
    QVERIFY(!editor.crashed);
    // The editor has no text form to fall back on, so this run ends with 2 where the listing and
    // About runs end with 0.
    QCOMPARE(editor.status, 2);
    QVERIFY(editor.err.startsWith(QStringLiteral("The source editor needs a display")));
  }

  // A copied program without its module compiles as before and, where a
  // window was asked for, says once why there is none.
  void aLoneCopyCompilesAndNotesTheMissingModule() {
    QTemporaryDir alone;
    const QString copy = alone.filePath(QStringLiteral("veltro"));
    // In a fresh directory the copy has no module beside it.
    QVERIFY(QFile::copy(kProgram, copy));
    QProcessEnvironment environment = WithoutDisplay();
    // With the offscreen platform windows count as possible, so the program goes on to look for
    // its module and has something to report. With the unreachable display above, the About run
    // left standard error empty.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const Run compile = RunProgram(copy, {QStringLiteral("PROG.ASM")}, environment, work_.path());
    QCOMPARE(compile.status, 0);
    // No window was asked for, so the absent module is not mentioned.
    QCOMPARE(compile.err, QString());
    QCOMPARE(QFileInfo(work_.filePath(QStringLiteral("PROG.EEP"))).size(), qint64(32768));

    const Run view = RunProgram(copy, {QStringLiteral("PROG.ASM"), QStringLiteral("/LIST/LIST:VIEW")},
                                environment, work_.path());
    QCOMPARE(view.status, 0);
    QVERIFY2(view.err.startsWith(kNote), qPrintable(view.err));
    QVERIFY(view.err.endsWith(QStringLiteral("\nPROG.LST\nCompilation Successful\n")));
    // One line break each for the note, the listing's name and the result, so the note takes a
    // single line and is not repeated.
    QCOMPARE(view.err.count(QLatin1Char('\n')), 3);

    const Run about = RunProgram(copy, {QStringLiteral("/?")}, environment, work_.path());
    QCOMPARE(about.status, 0);
    QVERIFY(about.out.contains(QString::fromUtf8(kChipTrademark)));
    QVERIFY(about.err.startsWith(kNote));
    QCOMPARE(about.err.count(QLatin1Char('\n')), 1);

    const Run editor = RunProgram(copy, {QStringLiteral("/DEBUG:EDIT")}, environment, work_.path());
    QCOMPARE(editor.status, 2);
    QVERIFY(editor.err.startsWith(kNote));
    QCOMPARE(editor.err.count(QLatin1Char('\n')), 1);
  }

  // A file of that name that is no module: the loader's reason, the About text.
  void aBrokenModuleFallsBack() {
    QTemporaryDir alone;
    const QString copy = alone.filePath(QStringLiteral("veltro"));
    QVERIFY(QFile::copy(kProgram, copy));
    QFile broken(alone.filePath(QStringLiteral("veltro-windows.so")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a shared object\n");
    // Closed explicitly because the object is still in scope while the child runs; buffered text
    // might otherwise not have reached the disk.
    broken.close();
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const Run about = RunProgram(copy, {QStringLiteral("/?")}, environment, work_.path());
    QVERIFY(!about.crashed);
    QCOMPARE(about.status, 0);
    QVERIFY(about.out.contains(QString::fromUtf8(kChipTrademark)));
    // The reason begins with the path in the copy's directory, which shows that the file there was
    // tried.
    QVERIFY2(about.err.startsWith(kNote + alone.path()), qPrintable(about.err));
    QCOMPARE(about.err.count(QLatin1Char('\n')), 1);
  }

  // The program in the build tree finds its module beside it and opens the
  // About window (which stays until it is closed).
  void theProgramOpensTheAboutWindowFromTheModule() {
    QProcessEnvironment environment = WithoutDisplay();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(kProgram, {QStringLiteral("/?")});
    QVERIFY(process.waitForStarted());
    // A program that fell back to the text would print it and exit; still running after 1.5
    // seconds is taken as the window being open.
    QVERIFY(!process.waitForFinished(1500));
    process.kill();
    process.waitForFinished();
    // Empty output rules out the text form of About, and the check below rules out the note.
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QVERIFY(!QString::fromLocal8Bit(process.readAllStandardError()).contains(kNote));
  }

  // The loader, in this process: the entry point gives a front end whose
  // About window runs in the test's own application.
  void theLoaderFindsTheEntryPoint() {
    const std::string directory = QFileInfo(kModule).absolutePath().toStdString() + "/";
    int argc = 1;
    char name[] = "veltro";
    // Ends with a null pointer like the argv of main, so argc is 1 while the array holds two
    // entries.
    char* argv[] = {name, nullptr};
    std::string failure;
    std::unique_ptr<FrontEnd> frontEnd = LoadWindowModule(
        QFileInfo(kModule).fileName().toStdString(), argc, argv,
        ProgramLocation{directory, "veltro", settings_.directory()}, failure);
    QVERIFY2(frontEnd != nullptr, failure.c_str());
    // Comes before runAbout, which would otherwise wait for somebody to close the window.
    CloseWindowsSoon();
    QCOMPARE(frontEnd->runAbout(), 0);

    const std::unique_ptr<FrontEnd> missing = LoadWindowModule(
        "no-such-module.so", argc, argv, ProgramLocation{directory, "veltro", settings_.directory()}, failure);
    QVERIFY(missing == nullptr);
    // A failed load returns null and puts the reason, with both places searched, into the string
    // the caller passed.
    QCOMPARE(failure, std::string("no-such-module.so is neither beside the program nor in ../lib/veltro/"));
  }

  void aModuleOfAnotherVersionGivesNoFrontEnd() {
    int argc = 1;
    char name[] = "veltro";
    char* argv[] = {name, nullptr};
    const ProgramLocation location{"/nonexistent/", "veltro", settings_.directory()};
    // The version text has to match the module's own. Another version and a null pointer both give
    // null, and the third call, with the same other arguments and VersionText, shows that the
    // version made the difference.
    QVERIFY(veltro_windows_front_end("0.0.0 (00000)", &argc, argv, &location) == nullptr);
    QVERIFY(veltro_windows_front_end(nullptr, &argc, argv, &location) == nullptr);
    // The entry point returns a raw pointer that the caller owns, hence the unique_ptr.
    const std::unique_ptr<FrontEnd> own(veltro_windows_front_end(VersionText().c_str(), &argc, argv, &location));
    QVERIFY(own != nullptr);
  }

  void theModulesPlacesBesideTheProgram() {
    // The order is part of the result: beside the program first, then ../lib/veltro/. The name is
    // appended directly, so the directory must end in a slash.
    QCOMPARE(WindowModuleCandidates("/usr/bin/", "veltro-windows.so"),
             (std::vector<std::string>{"/usr/bin/veltro-windows.so", "/usr/bin/../lib/veltro/veltro-windows.so"}));
  }

 private:
  // Lives as long as the test object, so files from one slot's runs are still there in the next.
  QTemporaryDir work_;
  testing::ScratchSettings settings_;
};

VELTRO_UI_TEST_MAIN(ProgramWindowsTest)
#include "ProgramWindowsTest.moc"
