// The About window: a picture, a separator line, the version, trademark and
// support labels and an OK button. It keeps the size it loads with.
#pragma once

#include <QDialog>

class QLabel;

namespace veltro {

class AboutWindow : public QDialog {
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // The version, maker trademark, chip trademark and support labels.
  QLabel& versionLabel() { return *versionLabel_; }
  QLabel& supportLabel() { return *supportLabel_; }

 private:
  QLabel* addLabel(const QString& text);

  QLabel* versionLabel_ = nullptr;
  QLabel* supportLabel_ = nullptr;
};

}  // namespace veltro
