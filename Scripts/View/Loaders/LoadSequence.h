#pragma once

#include <cstdint>

// Numbers the loads of one loader component. Loads are never cancelled, so each result carries its number and is
// shown only while it is still the latest: a slow reply never covers what the screen asked for afterwards.
class LoadSequence {
public:
    // The number of a load that starts now; every earlier one is overtaken.
    uint64_t Next() { return ++_latest; }
    bool IsLatest(uint64_t load) const { return load == _latest; }

private:
    uint64_t _latest = 0;
};
