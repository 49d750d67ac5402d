// The About window's texts and its fixed size.
#include <QLabel>
#include <QPushButton>

#include "UiTestSupport.h"
#include "base/Version.h"
#include "ui/AboutWindow.h"

using namespace veltro;

// Each slot builds its own AboutWindow, so no state passes from one test to the next. The texts
// are read from a window that is not shown; the size and the OK button are tried on a shown one.
class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheVersionAndTheNotices() {
    AboutWindow about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About the Veltro Compiler"));
    QCOMPARE(about.versionLabel().text(),
             QString::fromStdString(BuildLabel() + " Version " + VersionText()));
    QCOMPARE(about.supportLabel().text(),
             QStringLiteral("This program is not provided by, not supported by, nor\nendorsed by Parallax Inc."));
    QStringList texts;
    // Searches the child labels by text, so the notice may sit in any of them.
    for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Propeller (TM) is a Trademark of Parallax Inc.")));
  }

  void undoesEveryResize() {
    AboutWindow about;
    about.show();
    const QSize loaded = about.size();
    // Growing catches a window with only a minimum size; the 20 by 20 request below catches one
    // with only a maximum.
    about.resize(loaded.width() + 200, loaded.height() + 100);
    QCOMPARE(about.size(), loaded);
    about.resize(20, 20);
    QCOMPARE(about.size(), loaded);
  }

  void okCloses() {
    AboutWindow about;
    about.show();
    // Stays null when no button has the text OK, and the check below then ends the slot before the
    // click.
    QPushButton* okay = nullptr;
    for (QPushButton* button : about.findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("OK")) okay = button;
    }
    QVERIFY(okay != nullptr);
    QTest::mouseClick(okay, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
  }
};

VELTRO_UI_TEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
