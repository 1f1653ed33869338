// Image > Move, Flip, Mirror and Pixelize, and the tool bar's Turn: the
// picture keeps its size (Turn swaps width and height) and every command
// works on the canvas at once, without an undo image of its own.
#include <string>

#include "effects/picture_geometry.h"
#include "effects/warps.h"
#include "gdi/blit.h"
#include "image/image_state.h"
#include "image/work.h"

namespace kolvi {
namespace {

using image::Guarded;
using image::ShowChanged;

// A pixel operation on the canvas in place.
void InPlace(Kolvi& k, void (*op)(gdi::Bitmap&)) {
  const int bpp = k.canvas.Bpp();
  if (!Guarded(k, k.canvas.Width(), k.canvas.Height(), [&] { op(k.canvas); })) return;
  ShowChanged(k, bpp);
}

ImageRow InPlaceRow(std::string path, void (*op)(gdi::Bitmap&), std::string shortcut = "") {
  ImageRow r{std::move(path), std::move(shortcut)};
  r.run = [op](Kolvi& k, ImageState&) { InPlace(k, op); };
  return r;
}

void WedgeClick(Kolvi& k, ImageState&) {
  if (k.canvas.Width() != k.canvas.Height()) {
    k.host().ShowMessage("image must be square");
    return;
  }
  InPlace(k, [](gdi::Bitmap& b) { effects::MirrorWedge(b); });
}

// Pixelize (n): the canvas stretch-drawn into (W div n) x (H div n) cells
// (at least one), then the cells stretch-drawn back over the whole canvas,
// which keeps its size and pixel format.
void PixelizeClick(Kolvi& k, int n) {
  const int w = k.canvas.Width(), h = k.canvas.Height();
  Guarded(k, w, h, [&] {
    const gdi::Bitmap cells = effects::PixelizeCells(k.canvas, n);
    k.RequireState();
    gdi::StretchDraw(k.dc, 0, 0, w, h, cells, 0, 0, cells.Width(), cells.Height(), k.copyMode);
  });
  k.InvalidateAll();
}

// Tool bar Turn: a quarter turn clockwise; the image control takes the
// turned size.
void btnturnClick(Kolvi& k, ImageState&) {
  gdi::Bitmap turned;
  if (!Guarded(k, k.canvas.Height(), k.canvas.Width(), [&] { effects::TurnClockwise(k.canvas, turned); })) return;
  if (turned.Empty()) return;
  k.canvas = std::move(turned);
  k.mypaint.width = k.canvas.Width();
  k.mypaint.height = k.canvas.Height();
  k.CanvasReplaced();
}

}  // namespace

void AddMoveFlipRows(std::vector<ImageRow>& rows) {
  rows.push_back(InPlaceRow("&Image > Move > Left", effects::RollLeft, "Ctrl+L"));
  rows.push_back(InPlaceRow("&Image > Move > Right", effects::RollRight, "Ctrl+R"));
  rows.push_back(InPlaceRow("&Image > Move > Up", effects::RollUp, "Ctrl+U"));
  rows.push_back(InPlaceRow("&Image > Move > Down", effects::RollDown, "Ctrl+D"));
  rows.push_back(InPlaceRow("&Image > Flip > Right", effects::FlipRight));
  rows.push_back(InPlaceRow("&Image > Flip > Down", effects::FlipDown));
  rows.push_back(InPlaceRow("&Image > Mirror > &Down", effects::MirrorDown));
  rows.push_back(InPlaceRow("&Image > Mirror > &Up", effects::MirrorUp));
  rows.push_back(InPlaceRow("&Image > Mirror > &Left", effects::MirrorLeft));
  rows.push_back(InPlaceRow("&Image > Mirror > &Right", effects::MirrorRight));
  rows.push_back(InPlaceRow("&Image > Mirror > Quad Top Left", effects::MirrorQuadTopLeft));
  rows.push_back({"&Image > Mirror > &Wedge", "", "", WedgeClick});
  for (int n : {2, 3, 4, 5, 10, 15, 20}) {
    ImageRow r{"&Image > Pixelize > " + std::to_string(n)};
    r.run = [n](Kolvi& k, ImageState&) { PixelizeClick(k, n); };
    rows.push_back(std::move(r));
  }
}

void AddTurnRow(std::vector<ImageRow>& rows) {
  rows.push_back({"Turn", "", "Turn", btnturnClick, {}, {}, "turn"});
}

}  // namespace kolvi
