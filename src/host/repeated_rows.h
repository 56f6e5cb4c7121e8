#pragma once
// Deflate data for runs of image rows that each filter to one filter byte
// and zeros, as rows the same as the one above do under PNG's "up" filter.
// Most rows of a page image are such rows: written here straight as
// back-references, they cost the compressor nothing.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavlen::host {

// Appends, at a byte boundary of a raw deflate stream, a block that holds
// `rows` rows of `filter` then `zeros` zero bytes, and an empty stored
// block that ends on a byte boundary again (as a zlib full flush does). The
// block refers back only within itself.
void PutRepeatedRows(std::string& out, uint8_t filter, size_t zeros, size_t rows);

// The Adler-32 checksum `adler` continued over those same rows.
uint32_t AdlerOfRepeatedRows(uint32_t adler, uint8_t filter, size_t zeros, size_t rows);

}  // namespace tavlen::host
