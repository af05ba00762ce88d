// A picture's compressed size: the size of the LH5 archive that holds it as its one member,
// which the space check compares with a target's free space.
#ifndef LUMORA_SKIN_PICTURE_MEASURE_H
#define LUMORA_SKIN_PICTURE_MEASURE_H

#include <cstdint>
#include <string>
#include <vector>

// Packs the picture at path (its path as given is the stored name) into the archive work file
// "~!00qq#.tmp" of the current directory, reads the archive's size and deletes it again; an
// earlier run's archive is never measured anew. 0 when the path is too long to be stored,
// the picture cannot be read, or no archive was written. When the packer itself failed (its
// memory cannot be had, its temporary file cannot be written) it is 0 with the packer's text in
// `fault` ("Out of memory.", ...): the caller decides whether that ends the program.
uint32_t MeasurePictureArchive(const char* path, std::string& fault);

// The same for the picture's bytes as read from path (the stored name): the archive is built
// from them and written whole, not read from the file again.
uint32_t MeasurePictureArchive(const char* path, const std::vector<uint8_t>& bytes, std::string& fault);

// The size MeasurePictureArchive finds for the bytes stored as path, the archive built in memory
// and never written: for sizing a picture before it is kept. 0 and `fault` as there.
uint32_t PictureArchiveSize(const char* path, const std::vector<uint8_t>& bytes, std::string& fault);

#endif
