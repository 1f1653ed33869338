// The GIF optimizer `TKolviReduceF` ("GIF Optimizer"): the canvas copy and
// its GIF side by side, the &Palette and &Dithering menus, "Convert" with
// its progress bar, the size label and "GIFSave", laid out over the core's
// GifOptimizer.
#pragma once

#include <QWidget>
#include <map>

#include "quick/gif_optimizer.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;

namespace kolvi::ui {

class PictureView;

class TKolviReduceF : public QWidget, private GifOptimizer::Window {
  Q_OBJECT
 public:
  TKolviReduceF(GifOptimizer& model, QWidget* parent);
  ~TKolviReduceF() override;

  PictureView* ImageBitmap() const { return bitmap_; }
  PictureView* ImageGIF() const { return gif_; }
  QCheckBox* ckTransparent() const { return transparent_; }
  QPushButton* ButtonConvert() const { return convert_; }
  QPushButton* btnsave() const { return save_; }
  QLabel* sizecap() const { return sizecap_; }
  QProgressBar* ProgressBar1() const { return progress_; }
  QMenuBar* Menu() const { return menu_; }
  // The menu items: by palette code, by bit count, by dither code.
  QAction* PaletteItem(int code) const { return paletteItems_.at(code); }
  QAction* BitsItem(int bits) const { return bitsItems_.at(bits); }
  QAction* DitherItem(int code) const { return ditherItems_.at(code); }
  void Detach();

 private:
  void ShowOptimizer() override;
  void OptimizerChanged() override;
  void Progress(int percent) override;

  GifOptimizer* model_;
  QMenuBar* menu_;
  PictureView* bitmap_;
  PictureView* gif_;
  QCheckBox* transparent_;
  QPushButton* convert_;
  QLabel* sizecap_;
  QPushButton* save_;
  QProgressBar* progress_;
  std::map<int, QAction*> paletteItems_, bitsItems_, ditherItems_;
  bool placed_ = false;
};

}  // namespace kolvi::ui
