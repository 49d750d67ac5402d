// The listing window's contents and the one-window rule of ShowListing.
#include <QPlainTextEdit>
#include <QTextBlock>

#include <memory>

#include "UiTestSupport.h"
#include "ui/ListingWindow.h"
#include "ui/WindowPlatform.h"

using namespace veltro;

// Checks ListingDisplayText directly and showListing through a WindowPlatform, on listing files
// written into a scratch directory. init gives each slot new settings and a platform built on
// them. A slot then writes a file, has the platform show it and inspects the window that
// listingWindow returns.
class ListingWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ScratchSettings> scratch_;
  std::unique_ptr<WindowPlatform> platform_;

  std::string writeListing(const std::string& name, const QByteArray& text) {
    // ScratchSettings only composes this path, so the directory is made before the file is opened;
    // mkpath also succeeds when it already exists.
    QDir().mkpath(QString::fromStdString(scratch_->directory()));
    QFile file(QString::fromStdString(scratch_->directory() + name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return scratch_->directory() + name;
  }

 private slots:
  void init() {
    scratch_ = std::make_unique<testing::ScratchSettings>();
    platform_ = testing::SilentWindowPlatform(scratch_->settings());
  }

  void cleanup() {
    // The platform was given the settings that scratch_ owns, so it is destroyed while they still
    // exist.
    platform_.reset();
    scratch_.reset();
  }

  void theTextIsThePathThenTheFilesLines() {
    LocalFileSystem files;
    // The leading CR LF gives the empty second line of the display. The CRs vanish, the tab stays
    // and the final line break adds no empty line.
    const std::string path = writeListing("PROG.LST", "\r\nline one\r\n\tline two\n");
    QCOMPARE(ListingDisplayText(files, path),
             QString::fromStdString(path) + QStringLiteral("\n\nline one\n\tline two"));

    const std::string missing = scratch_->directory() + "NONE.LST";
    QCOMPARE(ListingDisplayText(files, missing),
             QString::fromStdString(missing) + QStringLiteral("\nThe listing file was not found."));
  }

  void showListingReusesOneWindowInItsNormalState() {
    const std::string first = writeListing("A.LST", "\r\nfirst\r\n");
    const std::string second = writeListing("B.LST", "\r\nsecond\r\n");
    platform_->showListing(first);
    ListingWindow* window = platform_->listingWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Listing of ") + QString::fromStdString(first));
    QVERIFY(window->textArea().isReadOnly());

    // Maximizing first gives the isMaximized check after the second call something to prove.
    window->showMaximized();
    platform_->showListing(second);
    QCOMPARE(platform_->listingWindow(), window);
    QVERIFY(!window->isMaximized());
    QCOMPARE(window->windowTitle(), QStringLiteral("Listing of ") + QString::fromStdString(second));
    QCOMPARE(window->textArea().document()->firstBlock().text(), QString::fromStdString(second));
    QVERIFY(window->textArea().toPlainText().endsWith(QStringLiteral("\nsecond")));
  }

  void closingUnloadsTheWindowAndANewOneIsPlacedAgain() {
    const std::string path = writeListing("A.LST", "\r\nx\r\n");
    platform_->showListing(path);
    // A QPointer turns null when the window is deleted, where a plain pointer would dangle.
    QPointer<ListingWindow> window = platform_->listingWindow();
    window->move(30, 40);
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull());  // deleted on close
    // Closing wrote the window's section to the settings file; the next window must come up at the
    // same (30, 40).
    QVERIFY(scratch_->read("veltro.INI").contains("[VedaRuda Window]"));

    platform_->showListing(path);
    QVERIFY(platform_->listingWindow() != nullptr);
    QCOMPARE(platform_->listingWindow()->pos(), QPoint(30, 40));
  }
};

VELTRO_UI_TEST_MAIN(ListingWindowTest)
#include "ListingWindowTest.moc"
