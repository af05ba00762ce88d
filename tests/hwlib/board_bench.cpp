// The program's ROM traffic on the simulated board: a dump in 16-byte reads and a flash of
// 64 KB erases and 16-byte writes, on a 512 KB ROM; and the region runs of a skin picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board.h"
#include "board_dir.h"
#include "pixel_runs.h"

namespace {

const uint32_t kRomSize = 0x80000;
const uint32_t kStart = 0xFFF80000;

std::string BenchBoard() { return "[board]\nrom_size=524288\ndual_rom=1\n"; }

void DumpRom(benchmark::State& state) {
  BoardDir dir(BenchBoard(), 2, kRomSize);
  auto board = hwsim::Board::Open(dir.Path(), nullptr);
  std::vector<uint8_t> image(kRomSize);
  for (auto _ : state) {
    uint32_t address = board->StartAddress();
    for (uint32_t offset = 0; offset < board->Size(); offset += 16, address += 16)
      board->Read(address, image.data() + offset, 16);
    benchmark::DoNotOptimize(image.data());
  }
  state.SetBytesProcessed(state.iterations() * kRomSize);
}
BENCHMARK(DumpRom)->Unit(benchmark::kMillisecond);

void FlashRom(benchmark::State& state) {
  BoardDir dir(BenchBoard(), 2, kRomSize);
  auto board = hwsim::Board::Open(dir.Path(), nullptr);
  std::vector<uint8_t> image(kRomSize, 0x5A);
  board->SetWriteEnabled(true);
  for (auto _ : state) {
    for (uint32_t offset = 0; offset < board->Size(); offset += 16) {
      if ((offset & 0xFFFF) == 0) board->Erase(kStart + offset, 0x10000);
      board->Write(image.data() + offset, kStart + offset);
    }
  }
  state.SetBytesProcessed(state.iterations() * kRomSize);
}
BENCHMARK(FlashRom)->Unit(benchmark::kMillisecond);

// A tab-shaped outline like the skin's: mask colour in rounded corners and a notch.
void SkinRuns(benchmark::State& state) {
  const int w = 516, h = 383;
  std::vector<uint32_t> pixels(w * h, 0x203040);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int dx = x < 40 ? 40 - x : x > w - 41 ? x - (w - 41) : 0;
      int dy = y < 40 ? 40 - y : y > h - 41 ? y - (h - 41) : 0;
      if (dx * dx + dy * dy > 1600 || (y < 30 && x > 150 && x < 366)) pixels[y * w + x] = 0xFCFEFC;
    }
  const hwsim::ColourRange mask = {0xFCFEFC, 0xFCFEFC};
  size_t runs = 0;
  for (auto _ : state) runs = hwsim::PixelRuns(pixels.data(), w, h, {0, 0, w, h}, mask, false).size();
  state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(SkinRuns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
