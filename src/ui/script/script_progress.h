// The progress window of a long script run: it appears when a run takes
// longer than about a second and offers "Stop" (or Esc).  While the run
// goes on, Poll keeps the windows alive by handling their events.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QPushButton;

namespace kolvi::ui {

class ScriptProgress : public QDialog {
  Q_OBJECT
 public:
  explicit ScriptProgress(QWidget* parent = nullptr);

  void Begin();
  // The interpreter's cancel check: shows the window once the run is old
  // enough, handles pending events now and then; true once stopped.
  bool Poll();
  void End();

  bool Stopped() const { return stopped_; }
  QPushButton* StopButton() const { return stop_; }
  int showAfterMs = 1000;

 protected:
  void reject() override;  // Esc and the close box stop the run

 private:
  QPushButton* stop_;
  QElapsedTimer started_, pumped_;
  bool stopped_ = false;
  bool running_ = false;
};

}  // namespace kolvi::ui
