#pragma once
// A zlib stream of the given bytes: repeats found within the last 32 KiB, coded with deflate's
// fixed codes. Enough to keep the large icons small without a compression library.
#include <cstdint>
#include <vector>

std::vector<uint8_t> ZlibCompress(const std::vector<uint8_t>& data);
