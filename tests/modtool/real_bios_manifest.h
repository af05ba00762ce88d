// The real images the tests read (../shared/real-bios, never changed there) as the manifest in
// real_bios/manifest.tsv lists them, each with the facts the module tool must find in it, and
// the folder's own MANIFEST.tsv (what each image is: its size, generation and module types).
#ifndef MODTOOL_TEST_REAL_BIOS_MANIFEST_H
#define MODTOOL_TEST_REAL_BIOS_MANIFEST_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "modtool/award_rom.h"

namespace fixture {

// One line of real_bios/manifest.tsv. Offsets are modtool::kNone where the column says "none".
struct RealImage {
  std::string path;  // under REAL_BIOS_DIR
  size_t checksumByte = modtool::kNone;
  size_t romSumByte = modtool::kNone;
  size_t lastEndByte = modtool::kNone;
  size_t tailFirst = modtool::kNone, tailLast = modtool::kNone;  // the leftover tail
  size_t startsWithoutEndByte = modtool::kNone;
};

// One line of REAL_BIOS_DIR/MANIFEST.tsv.
struct ListedImage {
  std::string path, generation, layout, types;
  size_t size = 0, modules = 0;
};

inline std::vector<std::vector<std::string>> ReadTsv(const std::string& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(file);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {  // the column names
      header = false;
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// "124A9h" or "none"; an offset that does not read is kNone - 1, which no fact equals.
inline size_t OffsetField(const std::string& field) {
  if (field == "none") return modtool::kNone;
  char* end = nullptr;
  const unsigned long value = std::strtoul(field.c_str(), &end, 16);
  return end != field.c_str() && std::string(end) == "h" ? value : modtool::kNone - 1;
}

// The manifest's images; empty (and a reason) when it cannot be read.
inline std::vector<RealImage> RealImages(std::string& problem) {
  std::vector<RealImage> images;
  const std::string file = std::string(REAL_BIOS_MANIFEST);
  for (const std::vector<std::string>& row : ReadTsv(file)) {
    if (row.size() != 6) {
      problem = file + ": a line of " + std::to_string(row.size()) + " columns, not 6";
      return {};
    }
    RealImage image;
    image.path = row[0];
    image.checksumByte = OffsetField(row[1]);
    image.romSumByte = OffsetField(row[2]);
    image.lastEndByte = OffsetField(row[3]);
    const size_t dash = row[4].find('-');
    if (dash != std::string::npos) {
      image.tailFirst = OffsetField(row[4].substr(0, dash));
      image.tailLast = OffsetField(row[4].substr(dash + 1));
    } else if (row[4] != "none") {
      image.tailFirst = modtool::kNone - 1;
    }
    image.startsWithoutEndByte = OffsetField(row[5]);
    images.push_back(image);
  }
  if (images.empty()) problem = "no images in " + file;
  return images;
}

inline std::vector<ListedImage> ListedImages() {
  std::vector<ListedImage> images;
  for (const std::vector<std::string>& row : ReadTsv(std::string(REAL_BIOS_DIR) + "/MANIFEST.tsv")) {
    if (row.size() != 7) continue;
    images.push_back({row[0], row[3], row[4], row[6], std::strtoul(row[1].c_str(), nullptr, 10),
                      std::strtoul(row[5].c_str(), nullptr, 10)});
  }
  return images;
}

inline std::string RealImagePath(const std::string& path) { return std::string(REAL_BIOS_DIR) + "/" + path; }

// The image's bytes; empty when it cannot be read.
inline std::vector<uint8_t> ReadRealImage(const std::string& path) {
  std::ifstream in(RealImagePath(path), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fixture

#endif
