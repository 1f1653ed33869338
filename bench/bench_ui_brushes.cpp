// The pixel brushes on a 4000 x 3000 canvas in the program's window: one
// pointer move of a recorded drag, sent to the canvas widget, with the
// repaint of what it changed (one frame: the widget paints the dirty part
// the viewport shows into the window's backing store, on the offscreen
// platform).  Each brush replays the same drag over and over; the time is
// the mean of one move, the counter max_ms the slowest move seen.  The
// texture brushes are timed by their release (press, one move, release).
// Every case runs several times (KOLVI_BENCH_RUNS, 3 by default); at the
// end a table gives each brush's best of them: the mean move (or release),
// the slowest first move after a press and the slowest move of all, each
// the lowest any run had, against the goal of one frame (8 ms) for a move
// and 300 ms for a texture's release, with the machine's load average.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <memory>
#include <thread>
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

// Each case's best of its runs: the lowest mean (a move, or the release),
// the lowest of the runs' slowest first moves after a press, and the lowest
// of the runs' slowest events.
struct Best {
  double mean = 1e300, first = 1e300, worst = 1e300;
  bool release = false;
};
std::map<std::string, Best>& Results() {
  static std::map<std::string, Best> r;
  return r;
}
void Record(const std::string& name, double mean, double first, double worst, bool release) {
  Best& b = Results()[name];
  b.release = release;
  b.mean = std::min(b.mean, mean);
  b.first = std::min(b.first, first);
  b.worst = std::min(b.worst, worst);
}

void Moves(benchmark::State& st, const std::string& name, const char* tool, int penWidth,
           Qt::KeyboardModifiers mods = {}) {
  Window& win = TheWindow();
  kolvi::App& app = win.w->Core();
  app.tools.DrawMode = tool;
  app.doc.dc.pen.width = penWidth;
  const QPoint start = win.centre;
  // The range the paste tools take: 400 x 300 beside the drag.
  app.doc.RangeRect = gdi::Rect{start.x() - 600, start.y() - 150, start.x() - 200, start.y() + 150};
  const std::vector<QPoint> drag = RecordedDrag(start);
  std::size_t next = 0;
  double worst = 0, total = 0, first = 0;
  const int paintsBefore = win.counter.paints;
  std::int64_t moves = 0;
  win.Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start, mods);
  win.Frame();
  for (auto _ : st) {
    if (next == drag.size()) {
      st.PauseTiming();
      win.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, drag.back(), mods);
      app.Run("Undo");  // the picture as it was, for the next replay
      app.tools.DrawMode = tool;  // "zoomkeepbrush" hands over to the freehand pen
      app.doc.dc.pen.width = penWidth;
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
    if (next == 1) first = std::max(first, ms);
    total += ms;
    ++moves;
  }
  win.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, drag[next == 0 ? 0 : next - 1], mods);
  win.Frame();
  app.Run("Undo");
  app.doc.copyMode = gdi::SRCCOPY;  // the floating range leaves source invert
  const double frames = double(win.counter.paints - paintsBefore) / double(std::max<std::int64_t>(moves, 1));
  st.counters["max_ms"] = worst;
  st.counters["frames_per_move"] = frames;
  st.counters["first_ms"] = first;
  Record(name, total / double(std::max<std::int64_t>(moves, 1)), first, worst, false);
}

void Release(benchmark::State& st, const std::string& name, const char* tool, QPoint drag) {
  Window& win = TheWindow();
  kolvi::App& app = win.w->Core();
  app.tools.DrawMode = tool;
  app.doc.dc.pen.width = 1;
  const QPoint start = win.centre;
  double worst = 0, total = 0;
  std::int64_t n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    win.Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, start);
    win.Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, start + drag);
    win.Frame();
    st.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    win.Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, start + drag);
    win.Frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    worst = std::max(worst, ms);
    total += ms;
    ++n;
    st.PauseTiming();
    app.Run("Undo");
    win.Frame();
    st.ResumeTiming();
  }
  st.counters["max_ms"] = worst;
  Record(name, total / double(std::max<std::int64_t>(n, 1)), worst, worst, true);
}

struct MoveCase {
  const char* tool;
  int pen;
  Qt::KeyboardModifiers mods = {};
  const char* suffix = "";
};

// Every brush of the Shape menu that works at each move, and the paste
// tools that do: the colour brushes with a 50-pixel pen (a 100 x 100
// dab), the lens brushes with a dab as large as the drag is long (up to
// 130 pixels of radius), the floating fisheye and the zooms with 50.
const MoveCase kMoves[] = {
    {"bluebrush", 50},       {"greenbrush", 50},     {"redbrush", 50},        {"notbluebrush", 50},
    {"notgreenbrush", 50},   {"notredbrush", 50},    {"halfbluebrush", 50},   {"halfgreenbrush", 50},
    {"halfredbrush", 50},    {"darkerbrush", 50},    {"lighterbrush", 50},    {"graybrush", 50},
    {"rollmixbrush", 50},    {"smoothbrush", 50},    {"brightnessbrush", 1},  {"contrastbrush", 1},
    {"saturationbrush", 1},  {"fisheyebrush", 50},   {"fisheyefixbrush", 1},  {"twistbrush", 1},
    {"twistbrush", 1, Qt::AltModifier, "+Alt"},      {"rotatebrush", 1},      {"rimplebrush", 1},
    {"mbHorOval", 1},        {"mbVerOval", 1},       {"mbHorBox", 1},         {"mbVerBox", 1},
    {"mbHor", 1},            {"mbTop", 1},           {"mbBottom", 1},         {"mbDiamond", 1},
    {"mbWaste", 1},          {"mbRound", 1},         {"mbRound2", 1},         {"mbSplitRound", 1},
    {"mbSplitWaste", 1},     {"zoombrush", 50},      {"zoomkeepbrush", 50},   {"paste", 1, Qt::ShiftModifier, "+Shift"},
    {"rangemove", 1},        {"rangesmear", 1},
};

struct ReleaseCase {
  const char* tool;
  int dx, dy;
  const char* suffix;
};
// A 40 x 30 drag (5 x 4 cells on 200 x 100; 100 x 100 cells here), and
// clicks (the line textures in one-pixel cells, held to one element a
// pixel; the others in cells of 3).
const ReleaseCase kReleases[] = {
    {"texlines", 40, 30, " 40x30"},   {"blurlines", 40, 30, " 40x30"}, {"texovals", 40, 30, " 40x30"},
    {"blurovals", 40, 30, " 40x30"},  {"texrects", 40, 30, " 40x30"},  {"blurrects", 40, 30, " 40x30"},
    {"texcurves", 40, 30, " 40x30"},  {"blurcurves", 40, 30, " 40x30"}, {"texpoly", 40, 30, " 40x30"},
    {"blurpoly", 40, 30, " 40x30"},   {"texlines", 0, 0, " click"},    {"blurlines", 0, 0, " click"},
    {"texovals", 0, 0, " click"},     {"texcurves", 0, 0, " click"},   {"blurpoly", 0, 0, " click"},
    // The shortest drags that are not clicks: a cell a pixel (lines) or
    // three pixels (the others) wide, as many elements as the canvas holds.
    {"texlines", 1, 0, " 1x0"},       {"texpoly", 1, 1, " 1x1"},       {"texovals", 1, 1, " 1x1"},
    // A little longer: elements of a few pixels, still as many as fit.
    {"texlines", 2, 0, " 2x0"},       {"texlines", 2, 1, " 2x1"},      {"texlines", 1, 2, " 1x2"},
    {"texlines", 3, 3, " 3x3"},       {"texpoly", 3, 3, " 3x3"},       {"texcurves", 3, 3, " 3x3"},
    {"texovals", 3, 3, " 3x3"},       {"texrects", 3, 3, " 3x3"},      {"texovals", 4, 3, " 4x3"},
};

std::string LoadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

void PrintTable(const std::string& loadBefore, int repetitions) {
  std::printf("\nOn 4000 x 3000, best of %d runs; load average %s before, %s after, on %u cores\n",
              repetitions, loadBefore.c_str(), LoadAverage().c_str(), std::thread::hardware_concurrency());
  std::printf("%-24s %10s %10s %10s %8s\n", "brush", "mean ms", "first ms", "slowest ms", "goal ms");
  auto row = [](const std::string& name, const Best& b) {
    const double goal = b.release ? 300 : 8;
    std::printf("%-24s %10.2f %10.2f %10.2f %8.0f %s\n", name.c_str(), b.mean, b.first, b.worst, goal,
                b.worst < goal ? "ok" : b.mean < goal ? "(mean ok)" : "SLOW");
  };
  std::printf("-- a pointer move, with the view's update\n");
  for (const MoveCase& m : kMoves) {
    const std::string name = std::string(m.tool) + m.suffix;
    if (auto it = Results().find(name); it != Results().end()) row(name, it->second);
  }
  std::printf("-- a texture's release, with the view's update\n");
  for (const ReleaseCase& r : kReleases) {
    const std::string name = std::string(r.tool) + r.suffix;
    if (auto it = Results().find(name); it != Results().end()) row(name, it->second);
  }
  if (auto it = Results().find("texlines 40x30 one thread"); it != Results().end()) row(it->first, it->second);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication qapp(argc, argv);
  const int repetitions = std::getenv("KOLVI_BENCH_RUNS") ? std::max(1, std::atoi(std::getenv("KOLVI_BENCH_RUNS"))) : 3;
  for (const MoveCase& m : kMoves) {
    const std::string name = std::string(m.tool) + m.suffix;
    benchmark::RegisterBenchmark(("Move/" + name).c_str(),
                                 [m, name](benchmark::State& st) { Moves(st, name, m.tool, m.pen, m.mods); })
        ->Unit(benchmark::kMillisecond)
        ->MinTime(0.3)
        ->Repetitions(repetitions);
  }
  for (const ReleaseCase& r : kReleases) {
    const std::string name = std::string(r.tool) + r.suffix;
    benchmark::RegisterBenchmark(("Release/" + name).c_str(),
                                 [r, name](benchmark::State& st) { Release(st, name, r.tool, QPoint(r.dx, r.dy)); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->Repetitions(repetitions);
  }
  benchmark::RegisterBenchmark("Release/texlines 40x30 one thread", [](benchmark::State& st) {
    effects::SetThreads(1);
    Release(st, "texlines 40x30 one thread", "texlines", QPoint(40, 30));
    effects::SetThreads(0);
  })->Unit(benchmark::kMillisecond)->Iterations(2);
  const std::string load = LoadAverage();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable(load, repetitions);
  return 0;
}
