/*
 * Opens and saves pictures by the extension of the file name, through one table that holds the
 * functions for each format. Opening builds the new picture apart from the canvas, checks its size
 * and moves it in as the last step, so a failed open leaves the canvas as it was. Saving encodes
 * the whole file in memory before the file on disk is touched. Errors thrown on the way come back
 * as text in the result, and an empty text means success.
 */
#include "formats/imagefile.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "formats/bmpfile.h"
#include "formats/fileio.h"
#include "formats/giffile.h"
#include "formats/iconfile.h"
#include "formats/jpegfile.h"
#include "formats/limits.h"
#include "formats/metafile.h"
#include "formats/pngfile.h"
#include "formats/tifffile.h"

namespace formats {

namespace {

// Says what the canvas has to do with opening: Replace ignores its old content, while Icon and
// Metafile draw over it.
enum class OpenKind { Replace, Icon, Metafile };

// An empty function means the format cannot do that. A Replace format that can be opened needs
// `read`, and a Metafile one needs both `drawOver` and `size`, since OpenImageFile calls them by
// kind without another test.
struct Format {
  std::string_view ext;
  OpenKind kind;
  std::function<gdi::Bitmap(ByteView)> read;  // Replace
  std::function<gdi::Bitmap(ByteView, const gdi::Bitmap&)> drawOver;  // Metafile
  std::function<Bytes(const gdi::Bitmap&, const SaveOptions&)> write;
  MetafileSize (*size)(ByteView) = nullptr;  // Metafile
};

Bytes SaveJpeg(const gdi::Bitmap& b, const SaveOptions&) { return WriteJpeg(b, kSaveJpegQuality); }

// Built on the first call and never changed, so the pointers Find returns stay valid. Extensions
// are listed in capitals with their dot, the form UpperExtension gives.
const std::vector<Format>& Formats() {
  static const std::vector<Format> table = {
      {".BMP", OpenKind::Replace, ReadBmp, nullptr, [](const gdi::Bitmap& b, const SaveOptions&) { return WriteBmp(b); }},
      {".GIF", OpenKind::Replace, ReadGif, nullptr, [](const gdi::Bitmap& b, const SaveOptions& o) { return SaveGif(b, o.gifTransparent, o.gif); }},
      {".ICO", OpenKind::Icon, nullptr, nullptr, [](const gdi::Bitmap& b, const SaveOptions&) { return SaveIcon(b); }},
      {".JPG", OpenKind::Replace, ReadJpeg, nullptr, SaveJpeg},
      {".JPEG", OpenKind::Replace, ReadJpeg, nullptr, SaveJpeg},
      {".PNG", OpenKind::Replace, ReadPng, nullptr, [](const gdi::Bitmap& b, const SaveOptions&) { return WritePng(b); }},
      {".WMF", OpenKind::Metafile, nullptr, OpenWmfOver, nullptr, WmfSize},
      {".EMF", OpenKind::Metafile, nullptr, OpenEmfOver, nullptr, EmfSize},
      {".TIF", OpenKind::Replace, nullptr, nullptr, [](const gdi::Bitmap& b, const SaveOptions&) { return WriteTiff(b); }},
  };
  return table;
}

// Null for an unknown extension and for a name without one, as no table entry is empty.
const Format* Find(std::string_view path) {
  std::string ext = UpperExtension(path);
  for (const Format& f : Formats())
    if (f.ext == ext) return &f;
  return nullptr;
}

std::string BaseName(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Unsupported(std::string_view path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a folder: "pics.old/photo" has no extension. The
  // extension is quoted as the user typed it, not in capitals.
  std::string ext = dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)
                        ? std::string() : std::string(path.substr(dot));
  return ext.empty() ? "Unsupported file type: the name \"" + BaseName(path) + "\" has no extension"
                     : "Unsupported file type: " + ext;
}

// Runs f; the error it throws, with the verb and the file name, or "".
template <class F>
std::string Attempt(const char* verb, std::string_view path, F&& f) {
  // Only these two kinds of exception become text; any other passes through to the caller.
  try {
    f();
    return {};
  } catch (const gdi::Error& e) {
    return std::string(verb) + " \"" + BaseName(path) + "\": " + e.what();
  } catch (const std::bad_alloc&) {
    return std::string(verb) + " \"" + BaseName(path) + "\": not enough memory";
  }
}

// The canvas limits, or the smaller ones a caller asked for, with the
// message File > New gives.
void CheckCanvasLimits(long long w, long long h, const OpenOptions& o) {
  // A caller can only tighten the limits: a larger value is cut to the program's own, and 0 or
  // less means no wish.
  const int side = o.maxSide > 0 ? std::min(o.maxSide, kMaxSide) : kMaxSide;
  const long long pixels = o.maxPixels > 0 ? std::min(o.maxPixels, kMaxPixels) : kMaxPixels;
  // The sides are tested before the product, so w * h is only formed from values already within
  // the side limit.
  if (w >= 1 && h >= 1 && w <= side && h <= side && w * h <= pixels) return;
  if (side == kMaxSide && pixels == kMaxPixels) throw FormatError(CanvasSizeError(w, h));
  throw FormatError("Invalid image size " + std::to_string(w) + " x " + std::to_string(h) +
                    ": width and height must be 1 to " + std::to_string(side) + ", at most " + std::to_string(pixels) +
                    " pixels");
}

}  // namespace

// Names and pattern lists alternate between the bars: "Pictures|*.bmp;*.gif|All|*.*" gives
// "Pictures" with two patterns and "All" with one.
std::vector<FilterEntry> ParseFilter(std::string_view filter) {
  std::vector<FilterEntry> out;
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = filter.find('|', start);
    parts.emplace_back(filter.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  // A last name without a pattern list is dropped, so an empty filter, which splits into one empty
  // part, gives no entries.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    FilterEntry e{parts[i], {}};
    std::string_view pats = parts[i + 1];
    std::size_t s = 0;
    for (;;) {
      std::size_t semi = pats.find(';', s);
      e.patterns.emplace_back(pats.substr(s, semi == std::string_view::npos ? semi : semi - s));
      if (semi == std::string_view::npos) break;
      s = semi + 1;
    }
    out.push_back(std::move(e));
  }
  return out;
}

// Only the last dot counts, so "a.b.gif" gives ".GIF"; the dot is part of the result.
std::string UpperExtension(std::string_view path) {
  std::size_t dot = path.rfind('.');
  std::size_t slash = path.rfind('/');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot));
  // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  for (char& c : ext) c = char(std::toupper(static_cast<unsigned char>(c)));
  return ext;
}

bool CanOpen(std::string_view path) {
  const Format* f = Find(path);
  // Icons have neither `read` nor `drawOver`, so they are recognised by their kind. TIFF has only
  // a writer and gives false here.
  return f && (f->read || f->drawOver || f->kind == OpenKind::Icon);
}

bool CanSave(std::string_view path) {
  const Format* f = Find(path);
  return f && f->write;
}

OpenResult OpenImageFile(const std::string& path, gdi::Bitmap& canvas, const OpenOptions& options) {
  OpenResult res;
  const Format* f = Find(path);
  // CanOpen is asked as well because a format can be in the table and still be write-only.
  if (!f || !CanOpen(path)) {
    res.error = Unsupported(path);
    return res;
  }
  res.error = Attempt("Cannot open", path, [&] {
    Bytes data = ReadWholeFile(path);
    gdi::Bitmap next;
    switch (f->kind) {
      case OpenKind::Replace:
        next = f->read(data);
        // Set only for formats that replace the canvas; icons and metafiles are drawn over it and
        // leave this unset. It counts only together with `ok`, as the size check is still to come.
        res.freshDrawingState = true;
        break;
      case OpenKind::Icon:
        next = OpenIconOver(ReadIcon(data), canvas, options.stretchIcons);
        // The result started from the old canvas, so no transparency mark may carry over from it;
        // pictures opened by Replace keep the mark their reader set.
        next.transparent = false;
        break;
      case OpenKind::Metafile: {
        const MetafileSize s = f->size(data);
        // The size is read from the file and checked before drawing, so an oversized metafile is
        // refused before a bitmap is made for it.
        CheckCanvasLimits(s.width, s.height, options);
        next = f->drawOver(data, canvas);
        next.transparent = false;
        break;
      }
    }
    // Applies to all kinds, and comes before the move because the canvas must not change once an
    // error is possible.
    CheckCanvasLimits(next.Width(), next.Height(), options);
    canvas = std::move(next);
  });
  res.ok = res.error.empty();
  return res;
}

SaveResult SaveImageFile(const std::string& path, const gdi::Bitmap& canvas, const SaveOptions& options) {
  SaveResult res;
  const Format* f = Find(path);
  if (!f || !f->write) {
    res.error = Unsupported(path);
    return res;
  }
  // The encoder runs to its end before ReplaceFile is entered, so an encoding error leaves an
  // existing file as it is.
  res.error = Attempt("Cannot save", path, [&] { ReplaceFile(path, f->write(canvas, options)); });
  res.ok = res.error.empty();
  return res;
}

}  // namespace formats
