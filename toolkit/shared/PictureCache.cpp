#include "toolkit/shared/PictureMaking.h"

#include <map>

namespace tk {

Picture LoadResPicture(int id)
{
    // Pictures are loaded once per run and shared by everyone who asks.
    static std::map<int, std::shared_ptr<const Picture::Impl>> cache;
    auto it = cache.find(id);
    if (it == cache.end()) it = cache.emplace(id, MakePicture(id)).first;
    return Picture(it->second);
}

}
