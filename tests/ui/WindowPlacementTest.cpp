// Where the editor and listing windows open and what they store on closing.
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <memory>

#include "UiTestSupport.h"
#include "ui/ListingWindow.h"
#include "ui/SourceEditorWindow.h"
#include "ui/WindowPlacement.h"
#include "ui/WindowPlatform.h"

using namespace veltro;

// Checks how pixel positions and twips (1440 to the inch) convert into each other, and where the
// two windows open and what they write to veltro.INI on closing. Before each test, init builds
// fresh scratch settings and a window platform on top of them, and makeEditor passes both to the
// editor. Tests seed the INI file before constructing a window, since the stored place is checked
// right after construction, and read the file back after closing. Expected values are derived from
// the primary screen's size and logical resolution, so they hold on different displays.
class WindowPlacementTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testing::ScratchSettings> scratch_;
  std::unique_ptr<WindowPlatform> platform_;

  // Needs init to have run, because it dereferences both members. The editor is given the platform
  // by reference, so it must be gone before cleanup; the tests ensure this by keeping it in a
  // local.
  std::unique_ptr<SourceEditorWindow> makeEditor() {
    return std::make_unique<SourceEditorWindow>(scratch_->settings(), scratch_->directory(), *platform_);
  }

  static QSize screenSize() { return QGuiApplication::primaryScreen()->geometry().size(); }
  static double dpiX() { return QGuiApplication::primaryScreen()->logicalDotsPerInchX(); }
  static double dpiY() { return QGuiApplication::primaryScreen()->logicalDotsPerInchY(); }

  // Within a pixel of the expected value: twips are whole numbers.
  static void expectNear(int actual, double expected, const char* what) {
    QVERIFY2(std::abs(actual - expected) <= 1.0,
             qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(actual).arg(expected)));
  }

 private slots:
  void init() {
    scratch_ = std::make_unique<testing::ScratchSettings>();
    platform_ = testing::SilentWindowPlatform(scratch_->settings());
  }

  void cleanup() {
    // The platform was built from the scratch settings, so it is released before them.
    platform_.reset();
    scratch_.reset();
  }

  void twipsFollowTheLogicalResolution() {
    const TwipScale at96(96, 96);
    QCOMPARE(at96.twipsX(100), 1500);
    QCOMPARE(at96.pixelsY(1500), 100);
    const TwipScale at144(144, 120);
    QCOMPARE(at144.twipsX(100), 1000);
    QCOMPARE(at144.twipsY(100), 1200);
    // Pixels survive the way through twips at any resolution up to 1440 dpi.
    for (double dpi : {72.0, 96.0, 110.0, 144.0, 192.0, 250.0}) {
      const TwipScale scale(dpi, dpi);
      // At 250 dpi, 7 pixels are 40.32 twips, stored as 40, which convert back to 6.94 pixels.
      // Rounding gives 7 again, where truncating would give 6.
      for (int pixels : {0, 1, 7, 333, 1919, -40}) QCOMPARE(scale.pixelsX(scale.twipsX(pixels)), pixels);
    }
  }

  void withoutSettingsTheWindowsTakeShareOfTheScreen() {
    const auto editor = makeEditor();
    const QSize screen = screenSize();
    expectNear(editor->pos().x(), 0.02 * screen.width(), "editor left");
    expectNear(editor->pos().y(), 0.05 * screen.height(), "editor top");
    expectNear(editor->width(), 0.47 * screen.width(), "editor width");
    expectNear(editor->height(), 0.85 * screen.height(), "editor height");

    // On a screen 1000 pixels wide the editor spans 20 to 490 and the listing 500 to 970, so by
    // default they sit side by side.
    ListingWindow listing(scratch_->settings());
    expectNear(listing.pos().x(), 0.5 * screen.width(), "listing left");
    expectNear(listing.pos().y(), 0.05 * screen.height(), "listing top");
    expectNear(listing.width(), 0.47 * screen.width(), "listing width");
    QVERIFY(!scratch_->exists("veltro.INI"));  // loading writes nothing
  }

  void storedPositionsAreReadBackInTwips() {
    scratch_->writeIni(
        "[RoruRari Window]\nLeft=1440\nTop=720\nWidth=7200\nHeight=5760\n"
        "[VedaRuda Window]\nLeft=-2880\nTop=\nWidth=4320\nHeight=2880\n");
    const auto editor = makeEditor();
    // 1440 twips are one inch and 720 half an inch, so at 96 dpi the editor opens at 96, 48.
    QCOMPARE(editor->pos(), QPoint(qRound(dpiX()), qRound(dpiY() / 2)));
    QCOMPARE(editor->size(), QSize(qRound(5 * dpiX()), qRound(4 * dpiY())));

    // Off the screen is used as it is; an empty value takes the default.
    ListingWindow listing(scratch_->settings());
    QCOMPARE(listing.pos().x(), qRound(-2 * dpiX()));
    expectNear(listing.pos().y(), 0.05 * screenSize().height(), "listing top");
    QCOMPARE(listing.size(), QSize(qRound(3 * dpiX()), qRound(2 * dpiY())));
  }

  void closingANormalWindowStoresItsPlace() {
    {
      const auto editor = makeEditor();
      editor->show();
      editor->move(48, 96);
      editor->resize(480, 192);
      // Closing is what stores the place; the block then destroys this editor before the file is
      // read.
      QVERIFY(editor->close());
    }
    const QByteArray ini = scratch_->read("veltro.INI");
    // The comparison is byte for byte, so key order and CRLF line ends count too. At 96 dpi a
    // pixel is 15 twips, giving 720, 1440, 7200 and 2880.
    const QByteArray expected = "[RoruRari Window]\r\nLeft=" + QByteArray::number(qRound(48 * 1440 / dpiX())) +
                                "\r\nTop=" + QByteArray::number(qRound(96 * 1440 / dpiY())) + "\r\nWidth=" +
                                QByteArray::number(qRound(480 * 1440 / dpiX())) + "\r\nHeight=" +
                                QByteArray::number(qRound(192 * 1440 / dpiY())) + "\r\n";
    QCOMPARE(ini, expected);

    const auto again = makeEditor();
    QCOMPARE(again->pos(), QPoint(48, 96));
    QCOMPARE(again->size(), QSize(480, 192));
  }

  void closingAMaximisedOrMinimisedWindowKeepsTheStoredPlace() {
    // Written with CRLF and in the order the editor itself uses, so any difference after closing
    // means that a value changed.
    const QByteArray stored = "[RoruRari Window]\r\nLeft=100\r\nTop=200\r\nWidth=3000\r\nHeight=4000\r\n";
    scratch_->writeIni(stored);
    {
      const auto editor = makeEditor();
      editor->showMaximized();
      QVERIFY(editor->isMaximized());
      QVERIFY(editor->close());
    }
    QCOMPARE(scratch_->read("veltro.INI"), stored);
    {
      const auto editor = makeEditor();
      editor->showMinimized();
      QVERIFY(editor->close());
    }
    QCOMPARE(scratch_->read("veltro.INI"), stored);
  }

  void theListingWindowStoresItsOwnSection() {
    // The editor's section holds a single key, which shows that closing the listing neither
    // completes nor drops it, and that the new section goes after it.
    scratch_->writeIni("[RoruRari Window]\r\nLeft=15\r\n");
    {
      ListingWindow listing(scratch_->settings());
      listing.show();
      listing.move(10, 20);
      QVERIFY(listing.close());
    }
    const QByteArray ini = scratch_->read("veltro.INI");
    QVERIFY(ini.startsWith("[RoruRari Window]\r\nLeft=15\r\n[VedaRuda Window]\r\nLeft="));
    QVERIFY(ini.contains("\r\nHeight="));
  }
};

VELTRO_UI_TEST_MAIN(WindowPlacementTest)
#include "WindowPlacementTest.moc"
