#include "huffman_code.h"

#include <cstdio>

#include "lzh/messages.h"

namespace lzh {
namespace {

// Min-heap on frequency; on equal children the left one wins.
void SiftDown(HuffmanWorkspace& ws, const uint16_t* freq, int size, int i) {
  const uint16_t entry = ws.heap[i];
  while (2 * i <= size) {
    int j = 2 * i;
    if (j < size && freq[ws.heap[j]] > freq[ws.heap[j + 1]]) ++j;
    if (freq[entry] <= freq[ws.heap[j]]) break;
    ws.heap[i] = ws.heap[j];
    i = j;
  }
  ws.heap[i] = entry;
}

void CountLeafDepths(HuffmanWorkspace& ws, int n, int root) {
  for (uint16_t& count : ws.lengthCount) count = 0;
  struct Pending {
    uint16_t node;
    uint16_t depth;
  } stack[kMaxTreeNodes];
  int top = 0;
  stack[top++] = {static_cast<uint16_t>(root), 0};
  while (top > 0) {
    const Pending p = stack[--top];
    if (p.node < n) {
      ws.lengthCount[p.depth < kMaxCodeLength ? p.depth : kMaxCodeLength]++;
    } else {
      stack[top++] = {ws.right[p.node], static_cast<uint16_t>(p.depth + 1)};
      stack[top++] = {ws.left[p.node], static_cast<uint16_t>(p.depth + 1)};
    }
  }
}

// Leaves deeper than 16 were counted at 16; trade lengths until the code is complete again.
void LimitLengths(HuffmanWorkspace& ws) {
  uint32_t cum = 0;
  for (int i = 1; i <= kMaxCodeLength; ++i)
    cum += static_cast<uint32_t>(ws.lengthCount[i]) << (kMaxCodeLength - i);
  while (cum != (1u << kMaxCodeLength)) {
    std::fputs(kLengthLimitNotice, stderr);
    ws.lengthCount[kMaxCodeLength]--;
    for (int i = kMaxCodeLength - 1; i > 0; --i) {
      if (ws.lengthCount[i] != 0) {
        ws.lengthCount[i]--;
        ws.lengthCount[i + 1] += 2;
        break;
      }
    }
    --cum;
  }
}

void AssignCodes(const HuffmanWorkspace& ws, int n, const uint8_t* lengths, uint16_t* codes) {
  uint32_t start[kMaxCodeLength + 2];
  start[1] = 0;
  for (int i = 1; i <= kMaxCodeLength; ++i) start[i + 1] = (start[i] + ws.lengthCount[i]) << 1;
  for (int s = 0; s < n; ++s) {
    if (lengths[s] != 0) codes[s] = static_cast<uint16_t>(start[lengths[s]]++);
  }
}

}  // namespace

int BuildHuffmanCode(HuffmanWorkspace& ws, int n, uint16_t* freq, uint8_t* lengths, uint16_t* codes) {
  int size = 0;
  ws.heap[1] = 0;
  for (int s = 0; s < n; ++s) {
    lengths[s] = 0;
    if (freq[s] != 0) ws.heap[++size] = static_cast<uint16_t>(s);
  }
  if (size < 2) {
    codes[ws.heap[1]] = 0;
    return ws.heap[1];
  }
  for (int i = size / 2; i >= 1; --i) SiftDown(ws, freq, size, i);

  int leaves = 0;
  int nextNode = n;
  int node = n;
  do {
    const int i = ws.heap[1];
    if (i < n) ws.leafOrder[leaves++] = static_cast<uint16_t>(i);
    ws.heap[1] = ws.heap[size--];
    SiftDown(ws, freq, size, 1);
    const int j = ws.heap[1];
    if (j < n) ws.leafOrder[leaves++] = static_cast<uint16_t>(j);
    node = nextNode++;
    freq[node] = static_cast<uint16_t>(freq[i] + freq[j]);
    ws.heap[1] = static_cast<uint16_t>(node);
    SiftDown(ws, freq, size, 1);
    ws.left[node] = static_cast<uint16_t>(i);
    ws.right[node] = static_cast<uint16_t>(j);
  } while (size > 1);

  CountLeafDepths(ws, n, node);
  LimitLengths(ws);
  // The least frequent symbols, first in leaf order, take the longest codes.
  int next = 0;
  for (int length = kMaxCodeLength; length > 0; --length) {
    for (int k = ws.lengthCount[length]; k > 0; --k)
      lengths[ws.leafOrder[next++]] = static_cast<uint8_t>(length);
  }
  AssignCodes(ws, n, lengths, codes);
  return node;
}

}  // namespace lzh
