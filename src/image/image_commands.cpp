// The Image menu's tables: each family adds its rows in menu order.
#include "image/image_state.h"

namespace kolvi {

std::vector<ImageRow> ImageCommandsFirst() {
  std::vector<ImageRow> rows;
  AddMoveFlipRows(rows);
  AddCropRow(rows);
  return rows;
}

std::vector<ImageRow> ImageCommands() {
  std::vector<ImageRow> rows;
  AddResizeRows(rows);
  AddDistortRows(rows);
  AddColourRows(rows);
  AddFrameRows(rows);
  AddTurnRow(rows);
  AddEffectsButtonRows(rows);
  return rows;
}

}  // namespace kolvi
