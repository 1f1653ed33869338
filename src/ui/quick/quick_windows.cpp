/*
 * Creates the four tool windows as children of the main window, which therefore owns them, and
 * cuts the surviving ones off from the core when this holder is destroyed.
 */
#include "ui/quick/quick_windows.h"

#include <QMainWindow>

#include "app/app.h"
#include "ui/image/effects_window.h"
#include "ui/quick/gif_optimizer_window.h"
#include "ui/quick/quick_background_window.h"
#include "ui/quick/quick_preview.h"

namespace kolvi::ui {

QuickWindows::QuickWindows(QMainWindow* window, App& app, std::function<void()> afterChange) : QObject(window) {
  setObjectName("QuickWindows");
  preview_ = new TQuickPreviewF(app, window);
  preview_->afterUse = afterChange;
  effects_ = new TKolviEffectsF(app.effectsPanel, window);
  reduce_ = new TKolviReduceF(app.gifOptimizer, window);
  background_ = new TKolviQBF(app.quickBackground, window);  // reads its presets
}

// A QPointer turns null once its window is deleted, so the checks skip windows that the main
// window destroyed first.
QuickWindows::~QuickWindows() {
  // The windows may outlive us by a moment while the main window goes.
  if (effects_) effects_->Detach();
  if (reduce_) reduce_->Detach();
  if (background_) background_->Detach();
  if (preview_) preview_->Detach();
}

QuickWindows* AttachQuickWindows(QMainWindow* window, App& app, std::function<void()> afterChange) {
  return new QuickWindows(window, app, std::move(afterChange));
}

}  // namespace kolvi::ui
