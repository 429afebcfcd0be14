#pragma once

#include <string>
#include <string_view>

namespace Lumora::Content {

// A pool of distinct, commonly used Chinese characters for the games that draw characters at random: the
// characters of `begin` in their order, then the first level of the national standard character set (the 3,755
// most used characters, in its own order), each character once, until there are `count`. Throws
// std::invalid_argument when `begin` holds anything but Chinese characters, or when `count` is more than the
// characters there are.
class CommonHanZi {
public:
    static constexpr int kLevelOneCount = 3755;

    static std::string Generate(std::string_view begin, int count);
};

}  // namespace Lumora::Content
