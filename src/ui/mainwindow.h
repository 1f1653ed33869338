// The main window `TKolviF`: menus, tool bar, the scroll box with the
// canvas and the status bar around the core, which holds all state.
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <string>

#include "shell/kolvi.h"
#include "shell/window_state.h"

class QLabel;
class QToolButton;
class QActionGroup;

namespace kolvi::ui {

class CanvasWidget;
class QtHost;
class ScrollBox;

struct KolviOptions {
  Host* host = nullptr;   // none: Qt dialogs
  std::string iniPath;    // none: beside the program or in the config folder
  std::string dataDir;    // none: the build's data folder or the installed one
};

class TKolviF : public QMainWindow, private CanvasObserver {
  Q_OBJECT
 public:
  explicit TKolviF(const KolviOptions& options = {});
  ~TKolviF() override;

  Kolvi& Core() { return *core_; }
  CanvasWidget* Canvas() const;
  ScrollBox* Scroll() const { return scroll_; }
  QLabel* StatusPanel(int i) const { return panels_[std::size_t(i)]; }
  QToolButton* ShapeButton() const { return shapeButton_; }
  const std::string& IniPath() const { return iniPath_; }
  // The placement read from the ini file at creation.
  const WindowPlacement& Placement() const { return placement_; }
  // Shows the window as the ini file says (maximized, or at its bounds).
  void ShowPlaced();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  // CanvasObserver
  void Repaint(const gdi::Rect& dirty) override;
  void CanvasReplaced() override;
  void StatusChanged(int panel) override;
  void MovePointerTo(int x, int y) override;
  void ToolChanged() override;

  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void ReadWindowState();
  void WriteWindowState();
  // Runs a core command; the window shows what it changed.
  template <class F>
  void Run(F&& f);

  std::unique_ptr<QtHost> qtHost_;
  std::unique_ptr<Kolvi> core_;
  ScrollBox* scroll_ = nullptr;
  std::array<QLabel*, 4> panels_{};
  QToolButton* shapeButton_ = nullptr;
  QTimer timer1_;
  std::string iniPath_;
  WindowPlacement placement_;
  bool shown_ = false;
};

}  // namespace kolvi::ui
