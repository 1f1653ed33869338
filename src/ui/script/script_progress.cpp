#include "ui/script/script_progress.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kolvi::ui {

ScriptProgress::ScriptProgress(QWidget* parent) : QDialog(parent) {
  setObjectName("ScriptProgress");
  setWindowTitle("Kolvi Script");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Running the script...", this));
  stop_ = new QPushButton("Stop", this);
  stop_->setObjectName("Stop");
  layout->addWidget(stop_);
  connect(stop_, &QPushButton::clicked, this, [this] { stopped_ = true; });
}

void ScriptProgress::Begin() {
  stopped_ = false;
  running_ = true;
  started_.start();
  pumped_.start();
}

bool ScriptProgress::Poll() {
  if (!running_) return stopped_;
  if (!isVisible() && started_.elapsed() >= showAfterMs) show();
  if (pumped_.elapsed() >= 30) {
    pumped_.restart();
    // Before the window shows, only repaints and timers: no clicks reach
    // the windows behind a run.  Once it shows it is modal.
    QApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  }
  return stopped_;
}

void ScriptProgress::End() {
  running_ = false;
  hide();
}

void ScriptProgress::reject() {
  if (running_) stopped_ = true;
  else QDialog::reject();
}

}  // namespace kolvi::ui
