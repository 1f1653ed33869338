// The pixel brushes on a 4000 x 3000 canvas in the program's window: one
// pointer move of a recorded drag, sent to the canvas widget, with the
// repaint of what it changed (one frame: the widget paints the dirty part
// the viewport shows into the window's backing store, on the offscreen
// platform).  Each brush replays the same drag over and over; the time is
// the mean of one move, the counter max_ms the slowest move seen.  The
// texture brushes are timed by their release (press, one move, release).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "../tests/app/fake_host.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"
#include "effects/engine.h"

namespace {

kolvi::test::FakeHost host;

// Counts the paint events of the canvas widget, to be sure every move was
// shown before the clock stops.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct Window {
  Window() {
    kolvi::ui::KolviOptions o;
    o.host = &host;
    o.iniPath = "/dev/null/none.ini";
    o.dataDir = KOLVI_DATA;
    o.userDataDir = "/tmp";
    w = std::make_unique<kolvi::ui::TKolviF>(o);
    w->resize(1600, 1000);
    w->show();
    host.answers = {"3000", "4000"};
    w->Action("&File > &New")->trigger();
    // A picture with detail everywhere.
    gdi::Bitmap& b = w->Core().doc.canvas;
    for (int y = 0; y < b.Height(); ++y) {
      std::uint8_t* row = b.Row(y);
      for (int x = 0; x < b.Width(); ++x) {
        row[3 * x] = std::uint8_t((x * 7 + y) & 255);
        row[3 * x + 1] = std::uint8_t((y * 3) & 255);
        row[3 * x + 2] = std::uint8_t(((x ^ y) * 5) & 255);
      }
    }
    w->Core().doc.InvalidateAll();
    w->Core().doc.FlushRepaint();
    QScrollBar* h = w->Scroll()->horizontalScrollBar();
    QScrollBar* v = w->Scroll()->verticalScrollBar();
    h->setValue(h->maximum() / 2);
    v->setValue(v->maximum() / 2);
    QCoreApplication::processEvents();
    canvas = w->Canvas();
    canvas->installEventFilter(&counter);
    const QRect shown = canvas->visibleRegion().boundingRect();
    centre = shown.center();
  }
  ~Window() { w->close(); }

  void Send(QEvent::Type t, Qt::MouseButton b, Qt::MouseButtons held, QPoint p, Qt::KeyboardModifiers m = {}) {
    QMouseEvent e(t, p, canvas->mapToGlobal(p), b, held, m);
    QApplication::sendEvent(canvas, &e);
  }
  // The event, then the frame it asks for.
  void Frame() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

  std::unique_ptr<kolvi::ui::TKolviF> w;
  kolvi::ui::CanvasWidget* canvas = nullptr;
  PaintCounter counter;
  QPoint centre;
};

Window& TheWindow() {
  static Window* w = new Window;  // kept to the end, like the application
  return *w;
}

// The recorded drag: away from the press point along a widening curve,
// 60 moves about 4 pixels apart, ending some 130 pixels out.
std::vector<QPoint> RecordedDrag(QPoint from) {
  std::vector<QPoint> pts;
  for (int i = 1; i <= 60; ++i) {
    const double a = i * 0.09, r = 10 + i * 2.0;
    pts.push_back(from + QPoint(int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))));
  }
  return pts;
}

void Moves(benchmark::State& st, const char* tool, int penWidth, Qt::KeyboardModifiers mods = {}) {
  Window& win = TheWindow();
  kolvi::App& app = win.w->Core();
  app.tools.DrawMode = tool;
  app.doc.dc.pen.width = penWidth;
  const QPoint start = win.centre;
  // The floating range: 400 x 300 beside the drag.
  app.doc.RangeRect = gdi::Rect{start.x() - 600, start.y() - 150, start.x() - 200, start.y() + 150};
  const std::vector<QPoint> drag = RecordedDrag(start);
  std::size_t next = 0;
  double worst = 0;
  const int paintsBefore = win.counter.paints;
  std::int64_t moves = 0;
  win.Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start, mods);
  win.Frame();
  for (auto _ : st) {
    if (next == drag.size()) {
      st.PauseTiming();
      win.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, drag.back(), mods);
      app.Run("Undo");  // the picture as it was, for the next replay
      win.Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start, mods);
      win.Frame();
      next = 0;
      st.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    win.Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, drag[next++], mods);
    win.Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    worst = std::max(worst, ms);
    ++moves;
  }
  win.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, drag[next == 0 ? 0 : next - 1], mods);
  win.Frame();
  app.Run("Undo");
  st.counters["max_ms"] = worst;
  st.counters["frames_per_move"] = double(win.counter.paints - paintsBefore) / double(std::max<std::int64_t>(moves, 1));
}

void Release(benchmark::State& st, const char* tool, QPoint drag) {
  Window& win = TheWindow();
  kolvi::App& app = win.w->Core();
  app.tools.DrawMode = tool;
  app.doc.dc.pen.width = 1;
  const QPoint start = win.centre;
  double worst = 0;
  for (auto _ : st) {
    st.PauseTiming();
    win.Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    win.Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + drag);
    win.Frame();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    win.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + drag);
    win.Frame();
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    st.PauseTiming();
    app.Run("Undo");
    win.Frame();
    st.ResumeTiming();
  }
  st.counters["max_ms"] = worst;
}

#define MOVES(name, tool, width)                                             \
  void BM_Move_##name(benchmark::State& st) { Moves(st, tool, width); }    \
  BENCHMARK(BM_Move_##name)->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The colour brushes with a 50-pixel pen (a 100 x 100 dab).
MOVES(bluebrush, "bluebrush", 50)
MOVES(halfredbrush, "halfredbrush", 50)
MOVES(darkerbrush, "darkerbrush", 50)
MOVES(lighterbrush, "lighterbrush", 50)
MOVES(graybrush, "graybrush", 50)
MOVES(rollmixbrush, "rollmixbrush", 50)
MOVES(smoothbrush, "smoothbrush", 50)
// The lens brushes: the dab's radius is the drag's length (up to 130).
MOVES(fisheyebrush, "fisheyebrush", 50)
MOVES(fisheyefixbrush, "fisheyefixbrush", 1)
MOVES(twistbrush, "twistbrush", 1)
MOVES(rotatebrush, "rotatebrush", 1)
MOVES(rimplebrush, "rimplebrush", 1)
MOVES(mbHor, "mbHor", 1)
MOVES(mbRound2, "mbRound2", 1)
MOVES(mbSplitRound, "mbSplitRound", 1)
MOVES(brightnessbrush, "brightnessbrush", 1)
MOVES(contrastbrush, "contrastbrush", 1)
MOVES(saturationbrush, "saturationbrush", 1)
MOVES(mbHorOval, "mbHorOval", 1)
MOVES(mbVerBox, "mbVerBox", 1)
// The zoom brush redraws the whole canvas at every move.
MOVES(zoombrush, "zoombrush", 50)
MOVES(rangemove, "rangemove", 1)

void BM_Move_twistbrush_Alt(benchmark::State& st) { Moves(st, "twistbrush", 1, Qt::AltModifier); }
BENCHMARK(BM_Move_twistbrush_Alt)->Unit(benchmark::kMillisecond)->MinTime(0.5);

#define RELEASE(name, tool, dx, dy)                                                    \
  void BM_Release_##name(benchmark::State& st) { Release(st, tool, QPoint(dx, dy)); } \
  BENCHMARK(BM_Release_##name)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 40 x 30 drag (5 x 4 cells on 200 x 100, 100 x 100 cells here).
RELEASE(texlines_40x30, "texlines", 40, 30)
RELEASE(texovals_40x30, "texovals", 40, 30)
RELEASE(texrects_40x30, "texrects", 40, 30)
RELEASE(texcurves_40x30, "texcurves", 40, 30)
RELEASE(texpoly_40x30, "texpoly", 40, 30)
// A click: lines in one-pixel cells, held to one element a pixel.
RELEASE(texlines_click, "texlines", 0, 0)
RELEASE(texovals_click, "texovals", 0, 0)

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
namespace {
void BM_Release_texlines_40x30_one_thread(benchmark::State& st) {
  effects::SetThreads(1);
  Release(st, "texlines", QPoint(40, 30));
  effects::SetThreads(0);
}
BENCHMARK(BM_Release_texlines_40x30_one_thread)->Unit(benchmark::kMillisecond)->Iterations(3);
}
