// Finds the palette entry nearest to a colour (squared distance in RGB), fast enough to ask
// once a pixel.
#ifndef PICTURE_NEAREST_COLOUR_H
#define PICTURE_NEAREST_COLOUR_H

#include <cstdint>
#include <vector>

class NearestColour {
 public:
  NearestColour(const uint8_t (*palette)[3], int count);
  // The index of the nearest entry; of equally near ones the lowest index.
  int Find(int red, int green, int blue);

 private:
  struct Entry {
    int red, green, blue, index;
  };
  int Search(int red, int green, int blue) const;

  std::vector<Entry> byRed_;  // the palette sorted by red, so a search can stop early
  std::vector<uint32_t> cacheKeys_;
  std::vector<uint8_t> cacheIndexes_;
};

#endif
