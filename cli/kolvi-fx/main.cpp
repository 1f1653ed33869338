// kolvi-fx: applies Quick Effects panel entries to a picture, without a
// window.
//
//   kolvi-fx INPUT -o OUTPUT [--seed N] [--threads N] [--center X,Y] [--with FILE] EFFECT...
//   kolvi-fx --list
//
// EFFECT is an entry's path in the panel's tree ("/" between levels) with
// optional values, NAME[:SLIDER[,TURB]]: SLIDER is the panel's slider
// (default: the position the entry sets), TURB its "turb" bar (default 1).
// Image menu commands are steps too, by their menu paths: Image/Flip/Right,
// Image/Turn, Image/Resize/Smart/Square:64, Image/Whirl/Whirl In,
// Image/Projection/Globe (image_steps.h; --list shows them all); the
// projections take --factor F (0.1 .. 1, default 0.75), --retain-borders
// and --no-sinus; the patterns of Image/Effects take --colors FIRST,SECOND
// (RRGGBB each, default 000000,FFFFFF) and --block-size N (2 .. 50, 32).
// The Quick Filter's kernels are steps too: Filter/Reduce,Or,Reduce:16
// (one kernel per channel button, or one for all three, with the value bar)
// and Filter/UserMatrix, the 5 x 5 convolution of --matrix a,b,... (25
// whole numbers, row by row; every weight 1 by default) (filter_steps.h).
// A Quick Background replaces the picture by a backdrop of its size:
// Background/PRESET (KolviQB.txt) or Background:F1,F2,F3,L1,L2,L3,FACTOR
// (background_steps.h).
// Bad arguments, unknown names, values outside the panel's ranges and
// unreadable or unwritable files exit with status 2; nothing is written then.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "effects/effect_table.h"
#include "effects/engine.h"
#include "formats/imagefile.h"
#include "formats/limits.h"
#include "gdi/pixel.h"
#include "image/distort_commands.h"
#include "filter_steps.h"
#include "background_steps.h"
#include "image_steps.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

int Fail(const std::string& why) {
  std::cerr << "kolvi-fx: " << why << "\n";
  return 2;
}

int Usage(const char* why) {
  if (why) std::cerr << "kolvi-fx: " << why << "\n";
  std::cerr << "usage: kolvi-fx INPUT -o OUTPUT [--seed N] [--threads N] [--center X,Y] [--with FILE] "
               "[--factor F] [--retain-borders] [--no-sinus] [--colors RRGGBB,RRGGBB] [--block-size N] [--matrix a,b,...]\n"
               "       EFFECT[:SLIDER[,TURB]]|Image/COMMAND[:VALUES]|Filter/KERNEL[,KERNEL,KERNEL][:T]...\n"
               "       kolvi-fx --list\n";
  return 2;
}

// A whole decimal integer in [lo, hi], in the C locale's digits.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  std::size_t i = 0;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    i = 1;
  }
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    if (v > 1'000'000'000'000LL) return false;
  }
  if (neg) v = -v;
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

struct Step {
  std::string text;
  const effects::EffectEntry* entry = nullptr;
  int slider = 0, turb = effects::kTurbStart;
  bool image = false;  // an Image menu command instead of an effect
  kolvifx::ImageStep imageStep;
  bool filter = false;  // a Quick Filter step
  kolvifx::FilterStep filterStep;
  bool background = false;  // a Quick Background step
  kolvifx::BackgroundStep backgroundStep;
};

// RRGGBB as a colour.
bool ParseColour(const std::string& s, gdi::Color& c) {
  if (s.size() != 6) return false;
  unsigned v = 0;
  for (char ch : s) {
    const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + unsigned(d);
  }
  c = gdi::RGB(int(v >> 16), int((v >> 8) & 255), int(v & 255));
  return true;
}

std::string Groups(const std::string& group) {
  std::string names;
  for (const effects::EffectEntry& e : effects::EffectTree())
    if (e.IsEffect() && e.path.size() > group.size() + 1 && e.path.substr(0, group.size() + 1) == group + "/") {
      if (!names.empty()) names += ", ";
      names += std::string(e.path);
    }
  return names;
}

// Reads NAME[:SLIDER[,TURB]]; an empty string when it is good.
std::string ParseStep(const std::string& text, Step& step) {
  step.text = text;
  const std::size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  const effects::EffectEntry* e = effects::FindEffect(name);
  if (!e) return "unknown effect \"" + name + "\" (kolvi-fx --list shows them)";
  if (!e->IsEffect()) return "\"" + std::string(e->path) + "\" is a group; choose one of " + Groups(std::string(e->path));
  step.entry = e;
  step.slider = e->sliderPosition;
  if (colon == std::string::npos) return "";
  const std::string values = text.substr(colon + 1);
  const std::size_t comma = values.find(',');
  const std::string slider = values.substr(0, comma);
  long long v = 0;
  if (!ParseInt(slider, -(1LL << 40), 1LL << 40, v))
    return text + ": the slider value \"" + slider + "\" is not a whole number";
  if (v < e->sliderMin || v > e->sliderMax)
    return text + ": the slider value " + slider + " is outside " + std::string(e->path) + "'s range " +
           std::to_string(e->sliderMin) + ".." + std::to_string(e->sliderMax);
  step.slider = int(v);
  if (comma == std::string::npos) return "";
  const std::string turb = values.substr(comma + 1);
  if (!e->usesTurb) return text + ": " + std::string(e->path) + " has no turb value";
  if (!ParseInt(turb, -(1LL << 40), 1LL << 40, v))
    return text + ": the turb value \"" + turb + "\" is not a whole number";
  if (v < effects::kTurbMin || v > effects::kTurbMax)
    return text + ": the turb value " + turb + " is outside " + std::to_string(effects::kTurbMin) + ".." +
           std::to_string(effects::kTurbMax);
  step.turb = int(v);
  return "";
}

void List() {
  for (const effects::EffectEntry& e : effects::EffectTree()) {
    if (!e.IsEffect()) continue;
    std::string line = std::string(e.path);
    line.resize(std::max<std::size_t>(line.size() + 2, 24), ' ');
    line += "SLIDER " + std::to_string(e.sliderMin) + ".." + std::to_string(e.sliderMax) + " (default " +
            std::to_string(e.sliderPosition) + ")";
    if (e.usesTurb)
      line += ", TURB " + std::to_string(effects::kTurbMin) + ".." + std::to_string(effects::kTurbMax) +
              " (default " + std::to_string(effects::kTurbStart) + ")";
    if (e.usesCenter) line += ", --center X,Y";
    if (e.usesSecond) line += ", --with FILE (a picture of the same size)";
    if (e.Depth() == 0 && !Groups(std::string(e.path)).empty()) line += ", the same as Contrast";
    std::cout << line << "\n";
  }
  kolvifx::ListImageSteps(std::cout);
  kolvifx::ListFilterSteps(std::cout);
  kolvifx::ListBackgroundSteps(std::cout);
}

bool ReadPicture(const std::string& path, gdi::Bitmap& pic, std::string& error) {
  // The program's start canvas: what an icon is drawn over.
  pic = gdi::Bitmap(256, 256, 24, gdi::RGB(255, 255, 255));
  formats::OpenOptions o;
  o.maxSide = formats::kMaxSide;
  o.maxPixels = formats::kMaxPixels;
  const formats::OpenResult r = formats::OpenImageFile(path, pic, o);
  if (!r.ok) {
    error = path + ": " + r.error;
    return false;
  }
  pic.Convert(24);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // The picture's copies come and go: their memory is kept for the next
  // one instead of mapping (and faulting in) fresh pages every time.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
  std::string input, output, with;
  std::optional<std::uint32_t> seed;
  std::optional<std::pair<int, int>> center;
  int threads = 0;
  double factor = 0.75;
  bool retainBorders = false, sinus = true;
  gdi::Color firstColour = gdi::RGB(0, 0, 0), secondColour = gdi::RGB(255, 255, 255);
  int blockSize = 32;
  effects::Matrix5 matrix = effects::BoxMatrix();
  std::vector<Step> steps;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long long v = 0;
    if (a == "-o" || a == "--output") {
      const char* s = value();
      if (!s) return Usage("-o needs a file name");
      output = s;
    } else if (a == "--seed") {
      const char* s = value();
      if (!s || !ParseInt(s, 0, 4294967295LL, v)) return Usage("--seed needs a whole number 0..4294967295");
      seed = std::uint32_t(v);
    } else if (a == "--threads") {
      const char* s = value();
      if (!s || !ParseInt(s, 0, 1024, v)) return Usage("--threads needs a number 0..1024 (0: every core)");
      threads = int(v);
    } else if (a == "--center") {
      const char* s = value();
      const std::string c = s ? s : "";
      const std::size_t comma = c.find(',');
      long long x = 0, y = 0;
      if (comma == std::string::npos || !ParseInt(c.substr(0, comma), -(1LL << 40), 1LL << 40, x) ||
          !ParseInt(c.substr(comma + 1), -(1LL << 40), 1LL << 40, y))
        return Usage("--center needs X,Y, for example 400,300");
      if (x < 0 || y < 0 || x > formats::kMaxSide || y > formats::kMaxSide)
        return Fail("--center " + c + " lies outside the picture");
      center = std::make_pair(int(x), int(y));
    } else if (a == "--with") {
      const char* s = value();
      if (!s) return Usage("--with needs a file name");
      with = s;
    } else if (a == "--factor") {
      const char* s = value();
      if (!s || !kolvi::ParseFactor(s, &factor) || !(factor >= 0.1 && factor <= 1))
        return Usage("--factor needs a number from 0.1 to 1");
    } else if (a == "--retain-borders") {
      retainBorders = true;
    } else if (a == "--no-sinus") {
      sinus = false;
    } else if (a == "--colors") {
      const char* s = value();
      const std::string c = s ? s : "";
      const std::size_t comma = c.find(',');
      if (comma == std::string::npos || !ParseColour(c.substr(0, comma), firstColour) || !ParseColour(c.substr(comma + 1), secondColour))
        return Usage("--colors needs two colours RRGGBB,RRGGBB, for example FF0000,0000FF");
    } else if (a == "--block-size") {
      const char* s = value();
      if (!s || !ParseInt(s, 2, 50, v)) return Usage("--block-size needs a number 2..50");
      blockSize = int(v);
    } else if (a == "--matrix") {
      const char* s = value();
      if (!s) return Usage("--matrix needs 25 whole numbers a,b,...");
      const std::string error = kolvifx::ParseMatrix(s, matrix);
      if (!error.empty()) return Usage(error.c_str());
    } else if (a == "--list") {
      List();
      return 0;
    } else if (a == "-h" || a == "--help") {
      Usage(nullptr);
      return 0;
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage(("unknown option " + a).c_str());
    } else if (input.empty()) {
      input = a;
    } else {
      Step step;
      step.image = kolvifx::IsImageStep(a);
      step.filter = kolvifx::IsFilterStep(a);
      step.background = kolvifx::IsBackgroundStep(a);
      const std::string error = step.image        ? kolvifx::ParseImageStep(a, step.imageStep)
                                : step.filter     ? kolvifx::ParseFilterStep(a, step.filterStep)
                                : step.background ? kolvifx::ParseBackgroundStep(a, step.backgroundStep)
                                                  : ParseStep(a, step);
      if (!error.empty()) return Fail(error);
      steps.push_back(step);
    }
  }
  if (input.empty() || output.empty()) return Usage(nullptr);
  if (steps.empty()) return Usage("no effect given");
  if (!formats::CanSave(output)) return Fail("cannot write this kind of file: " + output);

  gdi::Bitmap pic, second;
  std::string error;
  if (!ReadPicture(input, pic, error)) return Fail(error);
  bool needsSecond = false;
  for (const Step& s : steps) needsSecond = needsSecond || (s.entry && s.entry->usesSecond);
  if (needsSecond) {
    if (with.empty()) return Fail("Blend needs a second picture: --with FILE");
    if (!ReadPicture(with, second, error)) return Fail(error);
    if (second.Width() != pic.Width() || second.Height() != pic.Height())
      return Fail("Blend needs a picture of the same size: " + input + " is " + std::to_string(pic.Width()) + " x " +
                  std::to_string(pic.Height()) + ", " + with + " is " + std::to_string(second.Width()) + " x " +
                  std::to_string(second.Height()));
  }
  // The rotation centre bars run from 0 to the canvas's width and height
  // and start at its middle.
  effects::EffectValues values;
  values.centerX = pic.Width() / 2;
  values.centerY = pic.Height() / 2;
  if (center) {
    if (center->first > pic.Width() || center->second > pic.Height())
      return Fail("--center " + std::to_string(center->first) + "," + std::to_string(center->second) +
                  " lies outside the picture (0..0 to " + std::to_string(pic.Width()) + "," +
                  std::to_string(pic.Height()) + ")");
    values.centerX = center->first;
    values.centerY = center->second;
  }
  values.second = needsSecond ? &second : nullptr;

  effects::SetThreads(threads);
  effects::SetClockSeed(seed);
  kolvifx::SetProjection(factor, retainBorders, sinus);
  kolvifx::SetPatterns(firstColour, secondColour, blockSize);
  gdi::RandSeed(seed ? *seed : effects::ClockSeed());

  const auto started = std::chrono::steady_clock::now();
  for (const Step& s : steps) {
    if (s.image) {
      const std::string failed = kolvifx::RunImageStep(s.imageStep, pic);
      if (!failed.empty()) return Fail(failed);
      continue;
    }
    if (s.filter) {
      kolvifx::RunFilterStep(s.filterStep, pic, matrix);
      continue;
    }
    if (s.background) {
      kolvifx::RunBackgroundStep(s.backgroundStep, pic);
      continue;
    }
    values.slider = s.slider;
    values.turb = s.turb;
    gdi::Bitmap result;
    if (!s.entry->apply(pic, values, result)) return Fail(s.text + ": nothing to show");
    pic = std::move(result);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  const formats::SaveResult saved = formats::SaveImageFile(output, pic);
  if (!saved.ok) return Fail(output + ": " + saved.error);
  std::printf("%s: %d x %d, %zu effect%s in %.3f s\n", output.c_str(), pic.Width(), pic.Height(), steps.size(),
              steps.size() == 1 ? "" : "s", seconds);
  return 0;
}
