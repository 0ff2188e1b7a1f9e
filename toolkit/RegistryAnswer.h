#pragma once
// How RegQueryValueExA answers for a value it found, on every platform: its type, its size, and
// its bytes when the caller's buffer holds them.
#include <cstdint>
#include <vector>

namespace tk {
int32_t AnswerValueQuery(uint32_t valueType, const std::vector<uint8_t>& value, uint32_t* type, uint8_t* data,
                         uint32_t* dataSize);
}
