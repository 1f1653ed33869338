// The preview window `TQuickPreviewF` ("Kolvi Preview"): a stay-on-top tool
// window over the core's shared preview.  It shows the picture in a scroll
// box, draws it onto the canvas with "Use", and saves it as a series of
// numbered GIF frames with "Save..." and the counter button.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "gdi/bitmap.h"
#include "shell/preview.h"

class QCheckBox;
class QPushButton;
class QScrollArea;

namespace kolvi {
class App;
}

namespace kolvi::ui {

// An image control that sizes itself to its picture (`Image1`).
class PictureView : public QWidget {
  Q_OBJECT
 public:
  explicit PictureView(QWidget* parent = nullptr);
  void SetPicture(const gdi::Bitmap& picture);
  const QImage& Image() const { return image_; }
  QSize sizeHint() const override { return image_.size(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage image_;
};

class TQuickPreviewF : public QWidget, private Preview::Observer {
  Q_OBJECT
 public:
  TQuickPreviewF(App& app, QWidget* parent);
  ~TQuickPreviewF() override;

  PictureView* Image1() const { return image_; }
  QScrollArea* Scroll() const { return scroll_; }
  QPushButton* btnUse() const { return use_; }
  QCheckBox* trans() const { return trans_; }
  QPushButton* goSave() const { return save_; }
  QPushButton* goNext() const { return next_; }

  // Called after "Use" changed the canvas (the main window refreshes).
  std::function<void()> afterUse;
  // The core is going: stop observing it.
  void Detach();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void PreviewChanged() override;

  App* app_;
  QScrollArea* scroll_;
  PictureView* image_;
  QPushButton* use_;
  QCheckBox* trans_;
  QPushButton* save_;
  QPushButton* next_;
  std::uint64_t shownVersion_ = 0;
  bool placed_ = false;
};

}  // namespace kolvi::ui
