// The tool windows over the core's previews: the preview window, the Quick
// Effects panel, the GIF optimizer and the Quick Background.  A child of
// the main window, made at its creation; the windows are shown on demand.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "ui/image/effects_window.h"
#include "ui/quick/gif_optimizer_window.h"
#include "ui/quick/quick_background_window.h"
#include "ui/quick/quick_preview.h"

class QMainWindow;

namespace kolvi {
class App;
}

namespace kolvi::ui {

class QuickWindows : public QObject {
  Q_OBJECT
 public:
  // afterChange: the main window shows what a window changed on the canvas.
  QuickWindows(QMainWindow* window, App& app, std::function<void()> afterChange);
  ~QuickWindows() override;

  TQuickPreviewF* Preview() const { return preview_; }
  TKolviEffectsF* Effects() const { return effects_; }
  TKolviReduceF* Reduce() const { return reduce_; }
  TKolviQBF* Background() const { return background_; }

 private:
  QPointer<TQuickPreviewF> preview_;
  QPointer<TKolviEffectsF> effects_;
  QPointer<TKolviReduceF> reduce_;
  QPointer<TKolviQBF> background_;
};

QuickWindows* AttachQuickWindows(QMainWindow* window, App& app, std::function<void()> afterChange);

}  // namespace kolvi::ui
