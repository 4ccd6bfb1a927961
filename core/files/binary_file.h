// The binary model file (".ZOR"): the byte images of the records in list order, every link
// written as the name of the record it points to, and a what-if block at the end.
#pragma once

namespace zor {

// Sizes of the parts of the layout, in bytes. Numbers are little-endian 32-bit ints and floats.
constexpr int kBinaryHeaderSize = 252;
constexpr int kBinaryMarkerSize = 20; // "DONE" and 16 zero bytes
constexpr int kLaborImageSize = 140;
constexpr int kEquipmentImageSize = 216;
constexpr int kPartImageSize = 208;
constexpr int kOperationImageSize = 184;
constexpr int kRoutingImageSize = 20;
constexpr int kComponentImageSize = 20;
// Files of record generation 11 (versions 1.1 to 1.3) have shorter part and row images.
constexpr int kPartImageSizeGen11 = 156;
constexpr int kOperationImageSizeGen11 = 144;

// Writes the whole model to Files.output_file, which save_model_file has opened (it also
// closes it and appends the disk check). Numbers the labor and equipment groups' list_position
// first: the sentinel -1, the real groups from 0.
void binary_write_model();

// Reads the binary model file named by Program.model_file_name into the cleared model.
// 1 when the whole file down to its final marker was read. 0 after a message, after a refusal
// of the version check or of the free-memory guard; whatever had been read is then dropped and
// the model is left cleared, its sentinels as they were before the read.
int binary_read_model();

} // namespace zor
