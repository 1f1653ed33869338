// Repainting the window's view of a 4000 x 3000 canvas at several view
// zooms: one frame is the canvas widget's repaint of what the viewport
// shows (only that part is scaled), painted into the window's backing
// store on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <cstdlib>

#include "../tests/app/fake_host.h"
#include "ui/canvas_widget.h"
#include "ui/mainwindow.h"

namespace {

kolvi::test::FakeHost host;

void Repaint(benchmark::State& st, kolvi::ViewZoom zoom) {
  kolvi::ui::KolviOptions o;
  o.host = &host;
  o.iniPath = "/dev/null/none.ini";  // nothing read, nothing written
  o.dataDir = KOLVI_DATA;
  o.userDataDir = "/tmp";
  kolvi::ui::TKolviF w(o);
  w.resize(1600, 1000);
  w.show();
  host.answers = {"3000", "4000"};
  w.Action("&File > &New")->trigger();
  // Something to show: stripes of colour.
  gdi::Bitmap& b = w.Core().doc.canvas;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); x += 7) b.SetPixel(x, y, gdi::RGB(x & 255, y & 255, 128));
  w.Core().shell.zoom = zoom;
  w.Refresh();
  QScrollBar* h = w.Scroll()->horizontalScrollBar();
  QScrollBar* v = w.Scroll()->verticalScrollBar();
  h->setValue(h->maximum() / 2);
  v->setValue(v->maximum() / 2);
  QCoreApplication::processEvents();
  kolvi::ui::CanvasWidget* c = w.Canvas();
  const QRect shown = c->visibleRegion().boundingRect();
  for (auto _ : st) c->repaint();
  st.counters["shown_px"] = double(shown.width()) * shown.height();
  st.counters["canvas_px_shown"] = double(zoom.ToControl(shown.width())) * zoom.ToControl(shown.height());
  w.close();
}

void BM_Repaint_100pct(benchmark::State& st) { Repaint(st, {1, 1}); }
void BM_Repaint_300pct(benchmark::State& st) { Repaint(st, {3, 1}); }
void BM_Repaint_800pct_grid(benchmark::State& st) { Repaint(st, {8, 1}); }
void BM_Repaint_3200pct(benchmark::State& st) { Repaint(st, {32, 1}); }
void BM_Repaint_66pct(benchmark::State& st) { Repaint(st, {2, 3}); }
void BM_Repaint_12_5pct(benchmark::State& st) { Repaint(st, {1, 8}); }
BENCHMARK(BM_Repaint_100pct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint_300pct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint_800pct_grid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint_3200pct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint_66pct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint_12_5pct)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
