// The main window `TKolviF`: the menus and the tool bar made from the
// core's command registry, the scroll box with the canvas and the status
// bar around the core, which holds all state.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "shell/window_state.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace kolvi::ui {

class CanvasWidget;
class CommandActions;
class QtHost;
class ScrollBox;

struct KolviOptions {
  Host* host = nullptr;     // none: Qt dialogs
  std::string iniPath;      // none: the user's configuration folder
  std::string dataDir;      // none: the installed data folder or the build's
  std::string userDataDir;  // none: the user's data folder ($XDG_DATA_HOME/kolvi)
};

// The program's icon: the installed PNGs beside the program, those of the
// build tree, or the desktop theme's.
QIcon ApplicationIcon();

class TKolviF : public QMainWindow, private CanvasObserver {
  Q_OBJECT
 public:
  explicit TKolviF(const KolviOptions& options = {});
  ~TKolviF() override;

  App& Core() { return *app_; }
  // The action of a command path ("&File > &New", "Solid/Clear > Solid").
  QAction* Action(const std::string& path);
  CanvasWidget* Canvas() const;
  ScrollBox* Scroll() const { return scroll_; }
  QLabel* StatusPanel(int i) const { return panels_[std::size_t(i)]; }
  // The view zoom's field at the end of the status bar.
  QComboBox* ZoomField() const { return zoomField_; }
  QToolButton* ShapeButton() const { return shapeButton_; }
  const std::string& IniPath() const { return iniPath_; }
  // The placement read from the ini file at creation.
  const WindowPlacement& Placement() const { return placement_; }
  // Shows the window as the ini file says (maximized, or at its bounds).
  void ShowPlaced();
  // Opens a file as File > Open does once it has the name (with the
  // question when the picture is modified): the command line, a drop.
  bool OpenFile(const QString& path);
  // The title, the menus' marks and texts, the tool-bar faces and the
  // canvas cursor from the core's state.
  void Refresh();
  // Where the shipped data, the user's data and the ini file are, one line
  // each, and a "missing: NAME" line for a shipped file not found.
  std::string DataFolderReport() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  // CanvasObserver
  void Repaint(const gdi::Rect& dirty) override;
  void CanvasReplaced() override;
  void StatusChanged(int panel) override;
  void MovePointerTo(int x, int y) override;
  void CloseWindow() override;

  void BuildToolBar();
  void BuildStatusBar();
  void ReadWindowState();
  void WriteWindowState();
  // What the tool-bar buttons show, after every command and click.
  void RefreshFaces();
  void Chosen(const Command& c);
  // A button whose caption changes keeps the width of its longest one.
  void FixWidth(QToolButton* b, const std::string& menu);

  struct FaceButton {
    ToolBarItem item;
    QToolButton* button;
  };

  std::unique_ptr<QtHost> qtHost_;
  std::unique_ptr<App> app_;
  CommandActions* actions_ = nullptr;
  ScrollBox* scroll_ = nullptr;
  std::array<QLabel*, 4> panels_{};
  QComboBox* zoomField_ = nullptr;
  QToolButton* shapeButton_ = nullptr;
  std::vector<FaceButton> faces_;
  QTimer timer1_;
  std::string iniPath_;
  WindowPlacement placement_;
  bool shown_ = false;
};

}  // namespace kolvi::ui
