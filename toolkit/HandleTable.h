#pragma once
// Handles as the game sees them: small numbers from a counter, never reused, so that a closed or
// made-up handle is found in no table and fails.
#include <cstdint>
#include <map>
#include <utility>

namespace tk {

template <typename T>
class HandleTable {
public:
    uint32_t Add(T item)
    {
        const uint32_t handle = next_++;
        items_.emplace(handle, std::move(item));
        return handle;
    }
    T* Find(uint32_t handle)
    {
        const auto it = items_.find(handle);
        return it == items_.end() ? nullptr : &it->second;
    }
    bool Remove(uint32_t handle) { return items_.erase(handle) > 0; }

private:
    std::map<uint32_t, T> items_;
    uint32_t next_ = 1;
};

}
