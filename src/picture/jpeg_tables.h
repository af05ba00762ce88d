// A check of a JPEG's Huffman tables before the decoder builds them: the decoder's tables
// hold 256 codes, and a table that claims more would be written past their end.
#ifndef PICTURE_JPEG_TABLES_H
#define PICTURE_JPEG_TABLES_H

#include <cstddef>
#include <cstdint>

// False when a table-defining segment, anywhere before the end of the image, has a table of
// more than 256 codes or overruns its segment. Other damage is left to the decoder.
bool JpegHuffmanTablesFit(const uint8_t* data, size_t size);

#endif
