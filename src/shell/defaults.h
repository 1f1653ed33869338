// Application-wide state and its start values: the one place where the
// program's defaults are fixed.  Every member below gets its start value
// here and nowhere else; FormCreate starts from a fresh AppState.
#pragma once

#include <string>

#include "gdi/geometry.h"
#include "gdi/pixel.h"

namespace kolvi {

inline constexpr int kUndoSlots = 10;

struct AppState {
  // Canvas and its drawing state.
  int canvasWidth = 256, canvasHeight = 256;
  gdi::Color canvasColor = gdi::RGB(255, 255, 255);
  gdi::Color penColor = gdi::RGB(0, 0, 0);
  int penWidth = 1;
  gdi::Color brushColor = gdi::RGB(255, 255, 255);
  std::string fontName = "Arial";
  int fontSize = 24;  // points

  // Undo ring.
  int undoWidth = 250, undoHeight = 250;
  int UndoIndex = 1;

  // Tools.
  std::string DrawMode = "line";
  gdi::Rect RangeRect{0, 0, 0, 0};  // Left, Top, Right, Bottom as dragged
  int AnchorX = 0, AnchorY = 0;
  std::string PasteMode = "paste";
  gdi::Rect ZoomRect{0, 0, 50, 50};
  int LineTolerance = 5;
  int Rounding = 10;
  int ShapeCount = 1;
  int StarPoints = 5;
  int SpiralCount = 3;
  double SpiralFactor = 0.99;
  int SpiralDirection = 1;
  int SpiroTurns = 40;
  int BlockSize = 32;
  gdi::Color TransColor = gdi::RGB(255, 255, 255);

  // Image operations.
  double projectionFactor = 0.75;
  int whirlAngle = 90;
  int frameCount = 1, currentFrame = 0;
  int traceColor = 0, traceByte1 = 255, traceByte2 = 0;

  // Range transitions and splitting.
  gdi::Color transitionStart = gdi::RGB(0, 0, 0);
  gdi::Color transitionEnd = gdi::RGB(0, 0, 128);
  int transitionBands = 20, transitionStepX = 0, transitionStepY = 0;
  int splitOffset = 20;

  // Quick Background and split save.
  int qbFactor = 255;
  int qbOffsetR = 0, qbOffsetG = 0, qbOffsetB = 0;
  int qbFormulaR = 0, qbFormulaG = 0, qbFormulaB = 0;
  int splitCount = 2;

  // Gadget styles.
  int buttonTextStyle = 1, buttonPaintStyle = 1;
  gdi::Color buttonHighlight = gdi::RGB(255, 255, 255), buttonShadow = gdi::RGB(128, 128, 128);
  int labelTextStyle = 1;
  gdi::Color labelHighlight = gdi::RGB(255, 255, 255), labelShadow = gdi::RGB(128, 128, 128);
  int labelShadowOffset = 1;
  gdi::Color ovalHighlight = gdi::RGB(255, 255, 255), ovalShadow = gdi::RGB(128, 128, 128);
  int gadgetDragState = 3;

  // The two colours of the colour picker beside the canvas.
  gdi::Color pickerColor1 = gdi::RGB(0, 0, 0), pickerColor2 = gdi::RGB(255, 255, 255);

  // Help > About and Help > WebSite.
  std::string aboutText = "Kolvi 22h by kolvi@example.org";
  std::string webSite = "https://example.org/kolvi/";
  std::string helpPage = "Kolvi.html";

  // Timer1.
  int timerInterval = 60;
};

}  // namespace kolvi
