#pragma once
// Unpacks a zlib stream: how the page's large pictures travel inside its packed file, each
// unpacked only when it is first shown.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tk {

// The bytes the stream holds; nothing when it is damaged, cut short or fails its checksum.
std::optional<std::string> Inflate(const uint8_t* data, size_t size);

}
