/*
 * Parses Filter steps and the --matrix option, and runs a step as either per-channel kernels or
 * one 5 x 5 convolution. ParseFilterStep settles which of the two it is, and RunFilterStep only
 * follows the flag. The text must have passed IsFilterStep first, since the parser skips the
 * prefix by its length. The matrix is not part of the step: the caller hands it over at run time,
 * so every UserMatrix step given the same matrix convolves alike.
 */
#include "filter_steps.h"

#include <cctype>
#include <ostream>
#include <vector>

#include "image/quick_filter.h"
#include "image_steps.h"

namespace kolvifx {
namespace {

std::string Lower(const std::string& s) {
  std::string out;
  for (char c : s) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Empty pieces are kept, so n separators give n + 1 pieces: "a,,b" yields "a", "" and "b", and an
// empty string yields one empty piece. The count checks of the callers depend on this.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

std::string Names() {
  std::string names;
  for (int i = 0; i < effects::kFilterKernels; ++i) names += (i ? ", " : "") + std::string(effects::FilterKernelName(i));
  return names;
}

}  // namespace

bool IsFilterStep(const std::string& text) { return Lower(text).rfind("filter/", 0) == 0; }

std::string ParseFilterStep(const std::string& text, FilterStep& step) {
  step = FilterStep{};
  step.text = text;
  const std::size_t colon = text.find(':');
  // 7 is the length of "Filter/". "Filter/Reduce,Or,Reduce:16" leaves "Reduce,Or,Reduce" here and
  // "16" for the value.
  const std::string names = text.substr(7, colon == std::string::npos ? std::string::npos : colon - 7);
  const std::vector<std::string> parts = Split(names, ',');
  if (parts.size() != 1 && parts.size() != 3)
    return text + ": give one kernel or three (for the red, green and blue buttons), for example Filter/Reduce,Or,Reduce:16";
  // The count check above keeps i within the three slots of step.kernels.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const int k = effects::FindFilterKernel(parts[i]);
    if (k < 0) return text + ": unknown kernel \"" + parts[i] + "\"; the kernels are " + Names();
    step.kernels[i] = k;
  }
  if (parts.size() == 1) {
    step.kernels.fill(step.kernels[0]);
    // Only a lone UserMatrix means the convolution; inside a triple the flag stays false and the
    // kernel goes to ApplyFilterKernels like the others.
    step.convolution = step.kernels[0] == effects::kUserMatrixKernel;
  }
  // Without a colon the default value of FilterStep stays. A value after UserMatrix is checked
  // too, though the convolution doesn't use it.
  if (colon != std::string::npos) {
    int v = 0;
    if (!kolvi::QuickFilter::ParseCell(text.substr(colon + 1), &v) || v < kolvi::QuickFilter::kTrackMin ||
        v > kolvi::QuickFilter::kTrackMax)
      return text + ": the value \"" + text.substr(colon + 1) + "\" is not a whole number from 16 to 255";
    step.value = v;
  }
  return "";
}

std::string ParseMatrix(const std::string& text, effects::Matrix5& matrix) {
  const std::vector<std::string> cells = Split(text, ',');
  if (cells.size() != 25) return "--matrix needs 25 whole numbers, row by row, not " + std::to_string(cells.size());
  for (std::size_t i = 0; i < 25; ++i) {
    int v = 0;
    if (!kolvi::QuickFilter::ParseCell(cells[i], &v)) return "--matrix: invalid integer \"" + cells[i] + "\"";
    // Keeps the low 16 bits as a signed number: 65535 becomes -1 and 70000 becomes 4464. Cells are
    // stored as they are read, so a later bad cell leaves the matrix partly changed.
    matrix[i] = std::int16_t(std::uint16_t(std::uint32_t(v) & 0xFFFF));
  }
  return "";
}

void RunFilterStep(const FilterStep& step, gdi::Bitmap& picture, const effects::Matrix5& matrix) {
  picture.Convert(24);
  if (step.convolution) {
    effects::Convolve5x5(picture, matrix);
    return;
  }
  effects::FilterValues v;
  v.value = step.value;
  // Read when the step runs, not when it is parsed, so that an Image/Trace/Color Byte step earlier
  // in the same run takes effect.
  v.traceValue = TraceValue();
  effects::ApplyFilterKernels(picture, step.kernels, v);
}

void ListFilterSteps(std::ostream& out) {
  for (int i = 0; i < effects::kFilterKernels; ++i) {
    // UserMatrix gets its own line at the end, as it takes the matrix and not T.
    if (i == effects::kUserMatrixKernel) continue;
    out << "Filter/" << effects::FilterKernelName(i) << "[:T]  (T 16..255, default 16)\n";
  }
  out << "Filter/KERNEL,KERNEL,KERNEL[:T]  (one kernel for each of the red, green and blue buttons, which act on the "
         "blue, green and red bytes)\n";
  out << "Filter/UserMatrix  (the 5 x 5 convolution of --matrix a,b,... 25 numbers row by row, every 1 by default)\n";
}

}  // namespace kolvifx
