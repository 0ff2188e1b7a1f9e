/*
 * Answers a registry value query, whether the caller wants the size alone or the bytes too.
 */
#include "toolkit/RegistryAnswer.h"

#include "toolkit/Registry.h"

#include <cstring>

namespace tk {

int32_t AnswerValueQuery(uint32_t valueType, const std::vector<uint8_t>& value, uint32_t* type, uint8_t* data,
                         uint32_t* dataSize)
{
    constexpr int32_t ERROR_INVALID_PARAMETER = 87;
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    if (type) *type = valueType;
    const uint32_t size = uint32_t(value.size());
    if (!data) {
        if (dataSize) *dataSize = size;
        return ERROR_SUCCESS;
    }
    // The caller's room is read before the needed size replaces it: 4 bytes offered for 9 give
    // ERROR_MORE_DATA, size 9, nothing copied.
    const uint32_t room = *dataSize;
    *dataSize = size;
    if (room < size) return ERROR_MORE_DATA;
    if (size) std::memcpy(data, value.data(), size);
    return ERROR_SUCCESS;
}

}
