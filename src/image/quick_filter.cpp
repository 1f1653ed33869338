/*
 * Keeps the state of a filter dialog and shows its current choice on a copy of the canvas. List
 * clicks, bar moves, "Show" and preset clicks change that state and then go through Apply:
 * goFilterClick turns the grid's texts into numbers and takes over the bar's value, then
 * ApplyQuickFilter filters the copy and hands it to the preview. Presets stay in memory as text
 * lines, which FormCreate reads and Save writes back whole after an add, delete or update.
 * FormCreate resets the grid, the channels and the presets, so it belongs before the other
 * handlers.
 */
#include "image/quick_filter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <new>

#include "image/image_state.h"
#include "image/work.h"
#include "shell/kolvi.h"
#include "shell/preview.h"
#include "shell/user_file.h"

namespace kolvi {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The combo's order: whole lines, without regard to ASCII case.
bool Before(std::string_view a, std::string_view b) {
  // The casts are needed because std::tolower is undefined for negative values, which bytes above
  // 127 are where char is signed. A line that is a prefix of another sorts first.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// The values of a preset line: the text after the first "=", split at ",",
// each with the blanks around it taken off.
std::vector<std::string> Values(const std::string& line) {
  std::vector<std::string> out;
  const std::size_t eq = line.find('=');
  // With nothing after the "=" the list is empty, not one empty value. Elsewhere empty values
  // count: "A=1,,2" gives "1", "" and "2".
  if (eq == std::string::npos || eq + 1 >= line.size()) return out;
  std::string_view rest = std::string_view(line).substr(eq + 1);
  for (;;) {
    const std::size_t comma = rest.find(',');
    std::string_view v = rest.substr(0, comma);
    while (!v.empty() && Blank(v.front())) v.remove_prefix(1);
    while (!v.empty() && Blank(v.back())) v.remove_suffix(1);
    out.emplace_back(v);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace

QuickFilter::QuickFilter(Kolvi& doc, Preview& preview, const ImageState& image, const DataPaths& paths)
    : doc_(doc), preview_(preview), image_(image), paths_(paths) {
  // ParseCell refuses an empty text, so default-constructed cells would make goFilterClick fail if
  // it ran before FormCreate.
  cells_.fill("1");
}

void QuickFilter::Changed() {
  if (window_) window_->FiltersChanged();
}

void QuickFilter::FormCreate() {
  cells_.fill("1");
  filters_.fill(effects::kReduceKernel);
  listIndex_ = effects::kReduceKernel;
  presets_.clear();
  selected_ = -1;
  const std::optional<std::string> text = file_.Read(paths_, doc_.host());
  if (text) {
    // A zero byte marks the whole text as unusable: it is reported through file_ and the list
    // stays empty.
    if (text->find('\0') != std::string::npos) {
      file_.Damaged(doc_.host(), "it holds binary data, not lines of text");
    } else {
      std::size_t at = 0;
      while (at < text->size()) {
        std::size_t end = text->find_first_of("\r\n", at);
        if (end == std::string::npos) end = text->size();
        if (end > at) presets_.push_back(text->substr(at, end - at));
        at = end;
        // Steps over one line end, be it CR, LF or CR LF. With "a\r\nb" the first line ends at 1,
        // the two tests move on to 3, and "b" starts there. Empty lines are dropped by the test
        // above.
        if (at < text->size() && (*text)[at] == '\r') ++at;
        if (at < text->size() && (*text)[at] == '\n') ++at;
      }
      std::stable_sort(presets_.begin(), presets_.end(), [](const std::string& a, const std::string& b) { return Before(a, b); });
    }
  }
  Changed();
}

void QuickFilter::QuickFilterClick() {
  shown_ = true;
  if (window_) window_->ShowFilters();
}

// The index is not checked here, so radio must be 0 .. 2.
std::string QuickFilter::RadioCaption(int radio) const {
  return std::string(effects::FilterKernelName(filters_[std::size_t(radio)]));
}

void QuickFilter::QFListClick(int index) {
  if (index < 0 || index >= effects::kFilterKernels) return;
  // The channel's entry must be set before Apply, because for the per-channel kernels
  // ApplyQuickFilter reads filters_ and not the clicked index.
  filters_[std::size_t(checked_)] = index;
  listIndex_ = index;
  Changed();
  Apply();
}

void QuickFilter::RadioClick(int radio) {
  if (radio < 0 || radio > 2) return;
  checked_ = radio;
  listIndex_ = filters_[std::size_t(radio)];
  Changed();
}

void QuickFilter::trkredChange(int position) {
  position = std::clamp(position, kTrackMin, kTrackMax);
  // Compared after clamping, so pushing the bar past an end it already rests on does not filter
  // again.
  if (position == track_) return;
  track_ = position;
  Apply();
}

void QuickFilter::SetCell(int col, int row, std::string text) {
  if (col < 0 || col > 4 || row < 0 || row > 4) return;
  cells_[std::size_t(5 * row + col)] = std::move(text);
}

void QuickFilter::btnshowClick() {
  // Only the list's index moves; filters_ keeps the three channel kernels, and a later RadioClick
  // brings the checked channel's kernel back into the list.
  listIndex_ = effects::kUserMatrixKernel;
  Changed();
  Apply();
}

std::string QuickFilter::PresetName(int i) const {
  const std::string& line = PresetLine(i);
  return line.substr(0, line.find('='));
}

void QuickFilter::FilterPresetsClick(int item) {
  if (item < 0 || item >= PresetCount()) return;
  // Selected even if the line is then refused for too few values, so Delete and Update can act on
  // it. Values beyond the 25th are ignored.
  selected_ = item;
  const std::vector<std::string> values = Values(PresetLine(item));
  if (int(values.size()) < kCells) {
    // The original filled the cells it had and then failed on the next.
    doc_.host().ShowMessage("The filter \"" + PresetName(item) + "\" has " + std::to_string(values.size()) +
                            " values; a filter needs " + std::to_string(kCells) + ". The grid is left as it was.");
    Changed();
    return;
  }
  for (int i = 0; i < kCells; ++i) cells_[std::size_t(i)] = values[std::size_t(i)];
  listIndex_ = effects::kUserMatrixKernel;
  Changed();
  Apply();
}

std::string QuickFilter::CleanName(std::string_view answer) { return EntryNameOf(answer); }

// Joins the cell texts as typed, not the parsed numbers, so a cell holding "$FF" is stored as
// "$FF".
std::string QuickFilter::MakeLine(std::string_view answer) const {
  std::string line = CleanName(answer);
  line += '=';
  for (int i = 0; i < kCells; ++i) {
    if (i) line += ',';
    line += cells_[std::size_t(i)];
  }
  return line;
}

int QuickFilter::Insert(std::string line) {
  const auto at = std::upper_bound(presets_.begin(), presets_.end(), line,
                                   [](const std::string& a, const std::string& b) { return Before(a, b); });
  const int index = int(at - presets_.begin());
  presets_.insert(at, std::move(line));
  // With item 3 selected, an insert at 1 moves the selection to 4. With no selection, -1 is below
  // any index and stays.
  if (selected_ >= index) ++selected_;  // the selected item stays selected
  return index;
}

void QuickFilter::Save() {
  std::string text;
  for (const std::string& line : presets_) {
    text += line;
    text += "\r\n";
  }
  file_.Write(paths_, doc_.host(), text);
}

void QuickFilter::AddClick() {
  const std::string answer = doc_.host().InputBox("Kolvi User Filter", "Enter Filter Name:", "");
  if (CleanName(answer).empty()) return;
  if (!file_.MayWrite(doc_.host())) return;
  Insert(MakeLine(answer));
  Save();
  Changed();
}

void QuickFilter::DeleteClick() {
  if (selected_ < 0 || selected_ >= PresetCount()) return;
  // Asked before the list changes, so a refusal leaves the list in memory as it was; AddClick and
  // UpdateClick keep the same order.
  if (!file_.MayWrite(doc_.host())) return;
  presets_.erase(presets_.begin() + selected_);
  selected_ = -1;
  Save();
  Changed();
}

void QuickFilter::UpdateClick() {
  if (selected_ < 0 || selected_ >= PresetCount()) return;
  const std::string answer = doc_.host().InputBox("Kolvi User Filter", "Enter Filter Name:", PresetName(selected_));
  if (CleanName(answer).empty()) return;
  if (!file_.MayWrite(doc_.host())) return;
  // In place, as the combo replaces an item: sorted again when next read.
  presets_[std::size_t(selected_)] = MakeLine(answer);
  Save();
  Changed();
}

// Works inwards: trims blanks, takes one sign, then a base prefix, and demands that the digits
// reach the end of the trimmed text. On failure *value is left untouched.
bool QuickFilter::ParseCell(const std::string& text, int* value) {
  std::size_t a = 0, z = text.size();
  while (a < z && Blank(text[a])) ++a;
  while (z > a && Blank(text[z - 1])) --z;
  if (a == z) return false;
  bool negative = false;
  if (text[a] == '+' || text[a] == '-') {
    negative = text[a] == '-';
    ++a;
  }
  if (a < z && (text[a] == '+' || text[a] == '-')) return false;
  int base = 10;
  if (a < z && text[a] == '$') {
    base = 16;
    ++a;
  } else if (z - a > 2 && text[a] == '0' && (text[a + 1] == 'x' || text[a + 1] == 'X')) {
    base = 16;
    a += 2;
  }
  // std::from_chars accepts a "-" of its own, so without this test "$-5" would pass as a number.
  if (a == z || text[a] == '-' || text[a] == '+') return false;
  long long v = 0;
  const auto r = std::from_chars(text.data() + a, text.data() + z, v, base);
  if (r.ec != std::errc() || r.ptr != text.data() + z) return false;
  if (negative) v = -v;
  // Unsigned hexadecimal above 0x7FFFFFFF is read as a 32-bit pattern: $80000000 becomes
  // -2147483648. With a minus sign there is no wrapping, so "-$FFFFFFFF" fails the range test
  // below.
  if (base == 16 && !negative && v > 0x7FFFFFFFLL && v <= 0xFFFFFFFFLL) v -= 0x100000000LL;  // $FFFFFFFF is -1
  if (v < -2147483648LL || v > 2147483647LL) return false;
  *value = int(v);
  return true;
}

bool QuickFilter::goFilterClick() {
  // The whole grid is parsed whichever kernel is selected, so one bad cell stops any filter from
  // being applied.
  for (int i = 0; i < kCells; ++i) {
    int v = 0;
    if (!ParseCell(cells_[std::size_t(i)], &v)) {
      doc_.host().ShowMessage("invalid integer in UserMatrix");
      return false;
    }
    // Matrix entries are 16 bits wide and keep the low half of the number: 40000 is stored as
    // -25536 and 65535 as -1.
    userMatrix_[std::size_t(i)] = std::int16_t(std::uint16_t(std::uint32_t(v) & 0xFFFF));
  }
  filterValue_ = track_;
  ApplyQuickFilter(listIndex_);
  return true;
}

void QuickFilter::Apply() { goFilterClick(); }

// The index only decides between the 5 x 5 matrix and the per-channel kernels; which kernels those
// are comes from filters_. If memory runs out or the graphics layer throws, Guarded reports it and
// the preview is not shown.
void QuickFilter::ApplyQuickFilter(int index) {
  Kolvi& k = doc_;
  image::Guarded(k, k.canvas.Width(), k.canvas.Height(), [&] {
    k.GrabCanvas();
    // Brings the copy to 24 bits per pixel before either filter works on it in place; the canvas
    // itself keeps its format.
    k.ClipImage.Convert(24);
    if (index == effects::kUserMatrixKernel) {
      effects::Convolve5x5(k.ClipImage, userMatrix_);
    } else {
      effects::FilterValues v;
      v.value = filterValue_;
      v.traceValue = image_.TraceValue;
      effects::ApplyFilterKernels(k.ClipImage, filters_, v);
    }
    preview_.Show(k.ClipImage);
  });
}

std::vector<CommandRow<QuickFilter>> QuickFilterCommands() {
  CommandRow<QuickFilter> row{"&Image > Quick > Quick &Filter...", "F4"};
  row.run = [](Kolvi&, QuickFilter& q) { q.QuickFilterClick(); };
  return {row};
}

}  // namespace kolvi
